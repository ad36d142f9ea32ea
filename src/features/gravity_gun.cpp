#include "features/gravity_gun.h"

#include <cmath>

#include "features/entity_helpers.h"
#include "host/natives.h"

bool gravityGunOn = false;

namespace {
bool holdingEntity = false;  // a hold is in progress; the target is not read again meanwhile
Entity heldEntity = 0;       // the entity the game wrote, held while holdingEntity is set
int flareEffect = 0;         // the looped flare's handle; kept after removal (the game's test decides)

constexpr float HoldDistance = 5.5f;
constexpr float HeldVehicleTurn = 90.0f;  // added to the player's heading
constexpr float DegToRad = 3.14159265358979f / 180.0f;

constexpr Vec3 ThrowForce{0.0f, 350.0f, 2.0f};
constexpr Vec3 ThrowOffset{2.0f, 0.0f, 0.0f};
constexpr int ThrowBone = 0;

constexpr const char* FlareName = "scr_drug_traffic_flare_L";
constexpr float FlareScale = 0.5f;
struct ParticleColour {
    float red, green, blue;  // each 0 to 1
};
constexpr ParticleColour FlareColour{1.0f, 0.84f, 0.0f};

// The point 5.5 units from the gameplay camera along its view, this frame.
Vector3 gravityHoldPoint() {
    const Vector3 rotation = GET_GAMEPLAY_CAM_ROT(2);
    const Vector3 camera = GET_GAMEPLAY_CAM_COORD();
    const float pitch = rotation.x * DegToRad;
    const float yaw = rotation.z * DegToRad;
    Vector3 point{};
    point.x = camera.x - std::sin(yaw) * std::cos(pitch) * HoldDistance;
    point.y = camera.y + std::cos(yaw) * std::cos(pitch) * HoldDistance;
    point.z = camera.z + std::sin(pitch) * HoldDistance;
    return point;
}

// The locked-on target; with none (a mouse's free aim locks on to nothing),
// the entity under the free-aim reticle.
void readTarget() {
    if (!GET_PLAYER_TARGET_ENTITY(PLAYER_ID(), &heldEntity)) GET_ENTITY_PLAYER_IS_FREE_AIMING_AT(PLAYER_ID(), &heldEntity);
}

void turnHeldEntity(float heading) { SET_ENTITY_HEADING(heldEntity, heading); }

void startFlare(const Vector3& at) {
    flareEffect = START_PARTICLE_FX_LOOPED_AT_COORD(FlareName, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, FlareScale, false,
                                                    false, false, false);
}

void colourFlare() { SET_PARTICLE_FX_LOOPED_COLOUR(flareEffect, FlareColour.red, FlareColour.green, FlareColour.blue, false); }

void playThrowSound() {
    PLAY_SOUND_FROM_ENTITY(-1, "Foot_Swish", heldEntity, "docks_heist_finale_2a_sounds", false, 0);
}

// Asked in this order, each only when the ones before passed.
bool holdCondition(Player player, Hash weapon) {
    if (!IS_PLAYER_FREE_AIMING(player) && !IS_PLAYER_TARGETTING_ANYTHING(player)) return false;
    if (!DOES_ENTITY_EXIST(heldEntity)) return false;
    return weapon == PistolWeaponHash;
}

void hold() {
    holdingEntity = true;
    const Vector3 at = gravityHoldPoint();
    // One flare at a time, left burning where the hold began.
    if (!DOES_PARTICLE_FX_LOOPED_EXIST(flareEffect)) {
        REQUEST_PTFX_ASSET();
        if (HAS_PTFX_ASSET_LOADED()) {
            startFlare(at);
            colourFlare();
        }
    }
    requestEntityControl(heldEntity);
    moveEntity(heldEntity, at.x, at.y, at.z);
    if (IS_ENTITY_A_VEHICLE(heldEntity)) turnHeldEntity(entityHeading(PLAYER_PED_ID()) + HeldVehicleTurn);
    if (IS_PED_SHOOTING(PLAYER_PED_ID())) {
        playThrowSound();
        turnHeldEntity(entityHeading(PLAYER_PED_ID()));
        applyForce(heldEntity, ThrowForce, ThrowOffset, ThrowBone);
        holdingEntity = false;
    }
}

void removeFlare() {
    if (!DOES_PARTICLE_FX_LOOPED_EXIST(flareEffect)) return;
    STOP_PARTICLE_FX_LOOPED(flareEffect, false);
    REMOVE_PARTICLE_FX(flareEffect, false);
    REMOVE_PTFX_ASSET();
}
}  // namespace

// Per frame:
//   holding clear         -> the game writes its target into heldEntity, or
//                            with no lock-on the entity free-aimed at
//   aim + live + pistol   -> hold: flare if none, control, move, vehicles turned +90,
//                            firing throws (sound, heading, force) and clears the hold
//   otherwise             -> the flare and the effect asset are removed
//   end of every frame    -> the hold lasts only while the player free-aims at
//                            and targets the held entity
void gravityGunTick() {
    if (!holdingEntity) readTarget();
    const Player player = PLAYER_ID();
    Hash weapon = 0;
    GET_CURRENT_PED_WEAPON(PLAYER_PED_ID(), &weapon, true);
    if (holdCondition(player, weapon)) hold();
    else removeFlare();
    if (!IS_PLAYER_FREE_AIMING_AT_ENTITY(player, heldEntity)) holdingEntity = false;
    else if (!IS_PLAYER_TARGETTING_ENTITY(player, heldEntity)) holdingEntity = false;
}
