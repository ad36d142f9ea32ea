/*
 * Runs the frame steps that span several domains, and the player's death and return. killPlayer
 * records the dead ped and the frame in players.death; endFrame reads that record and brings the
 * player back through replacePlayer.
 */
#include "world/world.h"

namespace sim {

void World::beginFrame() {
    input.beginFrame();
    audio.beginFrame();
    screen.beginFrame();
}

void World::endFrame(std::uint32_t frame, std::uint32_t frameMs) {
    applyGameKeys(*this, frame, frameMs);
    entities.endFrame();
    Death& d = players.death;
    // Unsigned subtraction keeps the wait right when the frame counter wraps; with respawnFrames
    // 3, a death in frame 10 is answered from frame 13.
    if (d.deadPed != 0 && frame - d.diedInFrame >= static_cast<std::uint32_t>(d.respawnFrames)) {
        const SimEntity* dead = entities.find(d.deadPed);
        if (dead == nullptr || entities.playerPed != d.deadPed) {
            // With the ped pool full the record stays, so the next frame tries again.
            d.deadPed = 0;  // switched or respawned meanwhile
        } else if (replacePlayer(dead->model, {HospitalX, HospitalY, HospitalZ}, HospitalHeading, false, frame)) {
            d.deadPed = 0;
            ++d.respawns;
        }
    }
}

void World::killPlayer(std::uint32_t frame) {
    SimEntity& me = entities.player();
    entities.leaveVehicle(me.handle);
    me.dead = true;
    me.health = 0;
    me.shootingFrames = 0;
    players.death.deadPed = me.handle;
    players.death.diedInFrame = frame;
    ++players.death.deaths;
}

bool World::replacePlayer(std::uint32_t model, Vec3f at, float heading, bool keepOld, std::uint32_t frame) {
    if (entities.poolFull(EntityKind::Ped)) return false;
    entities.replacePlayer(model, at, heading, keepOld, frame);
    PlayerSlot& slot = *players.slot(entities.playerIndex);
    slot.freeAiming = false;
    slot.target = 0;
    slot.freeAimAt = 0;
    slot.ped = entities.playerPed;
    return true;
}

void World::advance(std::uint32_t ms) { clock.advance(ms); }

}  // namespace sim
