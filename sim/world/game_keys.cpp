/*
 * Turns the keys held or pressed in a frame into changes of the world: the pause menu, the
 * player's ped, its weapon and its vehicle. applyGameKeys hands the frame to one function per
 * group of keys, and these ask Input which keys are down and whether their control is disabled.
 * What they do is counted in World::keys. Input::beginFrame clears the disabled controls, so the
 * keys have to be applied before that call.
 */
#include "world/game_keys.h"

#include <cmath>
#include <cstdio>

#include "world/world.h"

namespace sim {

namespace {
constexpr int PlayerGroup = 0;  // the input group the game reads its keyboard bindings in

constexpr std::uint32_t VkEscape = 27;
constexpr std::uint32_t VkP = 'P';
constexpr std::uint32_t VkF = 'F';
constexpr int ControlPause = 199, ControlPauseAlternate = 200;
constexpr int ControlEnter = 23, ControlVehicleExit = 75;
constexpr int ControlSelectWeaponFirst = 157;  // 157 to 165: the digits 1 to 9

struct WeaponSlot {
    const char* name;  // the game's weapon name, hashed as the game hashes names
};

// The weapon each digit key selects, 1 to 9, as the game's weapon-wheel slots.
constexpr WeaponSlot WeaponSlots[] = {
    {"weapon_unarmed"}, {"weapon_knife"},  {"weapon_pumpshotgun"},   {"weapon_rpg"},         {"weapon_grenade"},
    {"weapon_pistol"},  {"weapon_smg"},    {"weapon_assaultrifle"}, {"weapon_sniperrifle"},
};
// weaponOfSlot checks its slot against the number 9, not the table's size, so a shorter table
// would be read past its end.
static_assert(sizeof WeaponSlots / sizeof WeaponSlots[0] == 9, "one weapon for each digit key 1 to 9");

struct WalkKey {
    std::uint32_t key;
    int control;
    float right, ahead;  // the step's direction in the ped's own axes
    const char* name;
};

constexpr WalkKey WalkKeys[] = {
    {'W', 32, 0.0f, 1.0f, "W"},
    {'S', 33, 0.0f, -1.0f, "S"},
    {'A', 34, -1.0f, 0.0f, "A"},
    {'D', 35, 1.0f, 0.0f, "D"},
};

// The aircraft and submarines the numeric keypad steers.
constexpr const char* AircraftModels[] = {
    "lazer",    "hydra",     "besra",    "titan",    "luxor",     "luxor2",    "shamal",   "vestra",   "miljet",
    "jet",      "cuban800",  "duster",   "mammatus", "velum",     "velum2",    "stunt",    "dodo",     "cargoplane",
    "buzzard",  "buzzard2",  "frogger",  "frogger2", "maverick",  "polmav",    "annihilator", "cargobob", "cargobob2",
    "savage",   "valkyrie",  "swift",    "swift2",   "supervolito", "supervolito2", "skylift",
};
constexpr const char* SubmarineModels[] = {"submersible", "submersible2"};

struct FlightKey {
    std::uint32_t key;   // VK_NUMPAD4, 6, 8, 5
    // Both keys of a pair share the axis and differ in the half: 4 and 6 on an aircraft have axis
    // 107 with halves 108 and 109.
    int aircraftAxis, aircraftHalf, submarineAxis, submarineHalf;
    const char* name;
};

constexpr FlightKey FlightKeys[] = {
    {100, 107, 108, 123, 124, "numpad 4"},
    {102, 107, 109, 123, 125, "numpad 6"},
    {104, 110, 111, 126, 127, "numpad 8"},
    {101, 110, 112, 126, 128, "numpad 5"},
};

float distance(const Vec3f& a, const Vec3f& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void said(KeyEffects& effects, std::uint32_t frame, std::string what) {
    effects.last = std::move(what);
    effects.lastFrame = frame;
}

// Whether the game acts on `control` now; a bound key the plug-in disabled is counted.
bool acts(World& w, int control) {
    // Ask only for a key that is down: each refusal adds to keysDisabled, which would otherwise
    // count keys nobody touched.
    if (!w.input.controlDisabled(PlayerGroup, control)) return true;
    ++w.keys.keysDisabled;
    return false;
}

void pauseKeys(World& w, std::uint32_t frame) {
    const Input& in = w.input;
    const bool escape = in.keysPressed.test(VkEscape), p = in.keysPressed.test(VkP);
    if (!escape && !p) return;
    const char* key = escape ? "Escape" : "P";
    // Closing comes first and asks no control, and its return keeps the same press from opening
    // the menu again below.
    if (in.pauseMenuActive) {
        w.input.pauseMenuActive = false;
        ++w.keys.pauseMenuClosed;
        said(w.keys, frame, std::string(key) + ": the pause menu closed");
        return;
    }
    if ((escape && acts(w, ControlPauseAlternate)) || (p && acts(w, ControlPause))) {
        w.input.pauseMenuActive = true;
        ++w.keys.pauseMenuOpened;
        said(w.keys, frame, std::string(key) + ": the pause menu opened");
    }
}

void weaponKeys(World& w, std::uint32_t frame, SimEntity& ped) {
    // Digits pressed in the same frame are taken in rising order, so with 2 and 5, neither
    // disabled, the ped ends up with slot 5's weapon.
    for (int slot = 1; slot <= 9; ++slot) {
        if (!w.input.keysPressed.test(static_cast<std::size_t>('0' + slot))) continue;
        if (!acts(w, ControlSelectWeaponFirst + slot - 1)) continue;
        const std::uint32_t weapon = weaponOfSlot(slot);
        if (ped.weapon == weapon) continue;
        ped.weapon = weapon;
        ++w.keys.weaponChanges;
        // Appended rather than added up: GCC 12 at -O2 warns falsely
        // (-Warray-bounds) on the temporaries of to_string(slot) + "...".
        std::string text = std::to_string(slot);
        text.append(": the weapon is now ").append(weaponName(weapon));
        said(w.keys, frame, std::move(text));
    }
}

void walkKeys(World& w, std::uint32_t frame, std::uint32_t frameMs, SimEntity& ped) {
    if (ped.vehicle != 0) return;
    float right = 0, ahead = 0;
    std::string keys;
    for (const WalkKey& k : WalkKeys) {
        // A key tapped and released within one frame is no longer held, yet still walks for that
        // frame.
        const bool down = w.input.keysHeld.test(k.key) || w.input.keysPressed.test(k.key);
        if (!down || !acts(w, k.control)) continue;
        right += k.right;
        ahead += k.ahead;
        keys += k.name;
    }
    // Opposite keys such as W and S cancel out; leaving here also keeps the divisions by length
    // below from dividing by zero.
    if (right == 0 && ahead == 0) return;
    // Dividing by the length keeps a diagonal at walking pace: W and D give a length of 1.414 and
    // so 0.707 of the step on each axis.
    const float length = std::sqrt(right * right + ahead * ahead);
    // A frame of 50 ms gives 1.4 * 50 / 1000 = 0.07 units.
    const float step = WalkingSpeed * static_cast<float>(frameMs) / 1000.0f;
    const Vec3f from = ped.position;
    w.entities.move(ped, offsetInWorld(ped, right / length * step, ahead / length * step, 0.0f));
    ++w.keys.walkedFrames;
    w.keys.walkedDistance += distance(from, ped.position);
    said(w.keys, frame, keys + ": the character walked");
}

// The nearest vehicle within reach with a free seat, and that seat (the driver's first).
int nearestEnterable(World& w, const SimEntity& ped, int& seat) {
    // 0 stands for no vehicle found, and seat is then left as the caller set it.
    int best = 0;
    float bestDistance = EnterVehicleRange;
    for (const auto& [handle, e] : w.entities.all) {
        if (e.kind != EntityKind::Vehicle) continue;
        const float d = distance(e.position, ped.position);
        // bestDistance starts at the reach and shrinks to that of each vehicle taken; one exactly
        // at that distance still counts. A full vehicle leaves it alone, so a farther one with a
        // free seat can win.
        if (d > bestDistance) continue;
        // Seat -1 is the driver's and the passengers' follow from 0: with 3 passengers the loop
        // tries -1, 0, 1 and 2.
        for (int s = -1; s < e.passengers; ++s) {
            if (e.occupantOf(s) != 0) continue;
            best = handle;
            bestDistance = d;
            seat = s;
            break;
        }
    }
    return best;
}

// The numeric keypad steers the aircraft or submarine the ped sits in,
// through either control of each key that is live on this frame.
void flightKeys(World& w, std::uint32_t frame, const SimEntity& ped) {
    if (ped.vehicle == 0) return;
    const SimEntity* vehicle = w.entities.find(ped.vehicle);
    const FlightKind kind = vehicle != nullptr ? flightKindOf(vehicle->model) : FlightKind::None;
    if (kind == FlightKind::None) return;
    std::string keys;
    for (const FlightKey& k : FlightKeys) {
        if (!w.input.keysHeld.test(k.key) && !w.input.keysPressed.test(k.key)) continue;
        const bool aircraft = kind == FlightKind::Aircraft;
        const int axis = aircraft ? k.aircraftAxis : k.submarineAxis;
        const int half = aircraft ? k.aircraftHalf : k.submarineHalf;
        // acts() would not do here: a key is blocked only when both its controls are disabled, and
        // then it counts once, not twice.
        if (w.input.controlDisabled(PlayerGroup, axis) && w.input.controlDisabled(PlayerGroup, half)) {
            ++w.keys.keysDisabled;
            continue;
        }
        keys += keys.empty() ? k.name : std::string(", ") + k.name;
    }
    if (keys.empty()) return;
    ++w.keys.steeredFrames;
    said(w.keys, frame, keys + (kind == FlightKind::Aircraft ? ": the aircraft was steered" : ": the submarine was steered"));
}

void vehicleKey(World& w, std::uint32_t frame, SimEntity& ped) {
    if (!w.input.keysPressed.test(VkF)) return;
    // The same key gets out or in, and the return after getting out keeps one press from doing
    // both.
    if (ped.vehicle != 0) {
        if (!acts(w, ControlVehicleExit)) return;
        w.entities.leaveVehicle(ped.handle);
        ++w.keys.vehiclesLeft;
        said(w.keys, frame, "F: the character got out of the vehicle");
        return;
    }
    if (!acts(w, ControlEnter)) return;
    int seat = 0;
    const int vehicle = nearestEnterable(w, ped, seat);
    if (vehicle == 0 || !w.entities.seat(ped.handle, vehicle, seat)) return;
    ++w.keys.vehiclesEntered;
    said(w.keys, frame, "F: the character got into vehicle " + std::to_string(vehicle));
}
}  // namespace

FlightKind flightKindOf(std::uint32_t model) {
    for (const char* name : AircraftModels)
        if (gameHash(name) == model) return FlightKind::Aircraft;
    for (const char* name : SubmarineModels)
        if (gameHash(name) == model) return FlightKind::Submarine;
    return FlightKind::None;
}

std::uint32_t weaponOfSlot(int slot) {
    if (slot < 1 || slot > 9) return 0;
    return gameHash(WeaponSlots[slot - 1].name);
}

std::string weaponName(std::uint32_t weapon) {
    for (const WeaponSlot& s : WeaponSlots)
        if (gameHash(s.name) == weapon) return s.name;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", weapon);
    return hex;
}

void applyGameKeys(World& w, std::uint32_t frame, std::uint32_t frameMs) {
    Input& in = w.input;
    if (in.gameReadsKeys && (in.keysPressed.any() || in.keysHeld.any())) {
        pauseKeys(w, frame);
        if (SimEntity* ped = w.entities.find(w.entities.playerPed)) {
            weaponKeys(w, frame, *ped);
            // Steering comes before F, so a frame in which the ped gets out still counts the keys
            // that steered the vehicle it was in.
            flightKeys(w, frame, *ped);
            vehicleKey(w, frame, *ped);
            walkKeys(w, frame, frameMs, *ped);
        }
    }
    // Cleared even when the game does not read the keys, or presses from that time would take
    // effect once it reads them again.
    in.keysPressed.reset();
}

}  // namespace sim
