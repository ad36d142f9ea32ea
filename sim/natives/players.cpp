// The players' weapons, aiming and targeting, and their peds.
#include "world/players.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

namespace {
PlayerSlot* slotOf(const Call& c, int index) { return c.world.players.slot(index); }
}  // namespace

void registerPlayerAimNatives(Registry& r) {
    r.native<NativeId::GET_PLAYER_PED>([](const Call& c, Player player) -> Ped {
        const int index = player;
        if (index == c.world.entities.playerIndex) {
            return c.world.entities.playerPed;
        }
        const PlayerSlot* p = slotOf(c, index);
        return p != nullptr && p->present ? p->ped : 0;
    });
    r.native<NativeId::IS_PLAYER_FREE_AIMING>([](const Call& c, Player player) -> bool {
        const PlayerSlot* p = slotOf(c, player);
        return p != nullptr && p->freeAiming;
    });
    r.native<NativeId::IS_PLAYER_TARGETTING_ANYTHING>([](const Call& c, Player player) -> bool {
        const PlayerSlot* p = slotOf(c, player);
        return p != nullptr && p->target != 0 && c.world.entities.find(p->target) != nullptr;
    });
    // An entity that is gone is aimed at by nobody: a stale handle answers false.
    r.native<NativeId::IS_PLAYER_TARGETTING_ENTITY>([](const Call& c, Player player, Entity entity) -> bool {
        const PlayerSlot* p = slotOf(c, player);
        return p != nullptr && p->target != 0 && p->target == entity && c.world.entities.find(p->target) != nullptr;
    });
    r.native<NativeId::IS_PLAYER_FREE_AIMING_AT_ENTITY>([](const Call& c, Player player, Entity entity) -> bool {
        const PlayerSlot* p = slotOf(c, player);
        return p != nullptr && p->freeAimAt != 0 && p->freeAimAt == entity &&
               c.world.entities.find(p->freeAimAt) != nullptr;
    });
    // Writes the entity the player has locked on to; with no target, or one
    // that is gone, it answers false and writes nothing.
    r.native<NativeId::GET_PLAYER_TARGET_ENTITY>([](const Call& c, Player player, Entity* entity) -> bool {
        int* out = entity;
        const PlayerSlot* p = slotOf(c, player);
        if (p == nullptr || p->target == 0 || c.world.entities.find(p->target) == nullptr) {
            return false;
        }
        *out = p->target;
        return true;
    });
    // Writes the entity under the free-aim reticle, locked on or not, when
    // the player aims with a weapon that reaches it; else answers false and
    // writes nothing.
    r.native<NativeId::GET_ENTITY_PLAYER_IS_FREE_AIMING_AT>([](const Call& c, Player player, Entity* entity) -> bool {
        int* out = entity;
        const PlayerSlot* p = slotOf(c, player);
        if (p == nullptr || !p->freeAiming || p->freeAimAt == 0) return false;
        const SimEntity* aimed = c.world.entities.find(p->freeAimAt);
        const Entities& es = c.world.entities;
        const SimEntity* ped = es.find(player == es.playerIndex ? es.playerPed : p->ped);
        if (aimed == nullptr || ped == nullptr) return false;
        const float dx = aimed->position.x - ped->position.x, dy = aimed->position.y - ped->position.y,
                    dz = aimed->position.z - ped->position.z;
        const float range = weaponAimRange(ped->weapon);
        if (dx * dx + dy * dy + dz * dz > range * range) return false;
        *out = p->freeAimAt;
        return true;
    });
    r.native<NativeId::GET_CURRENT_PED_WEAPON>([](const Call& c, Ped ped, Hash* weaponHash, bool /*p2*/) -> bool {
        std::uint32_t* out = weaponHash;
        const SimEntity* pedEntity = c.world.entities.find(ped);
        if (pedEntity == nullptr || pedEntity->kind != EntityKind::Ped) {
            return false;
        }
        *out = pedEntity->weapon;
        return pedEntity->weapon != gameHash("weapon_unarmed");
    });
    r.native<NativeId::IS_PED_SHOOTING>([](const Call& c, Ped ped) -> bool {
        const SimEntity* pedEntity = c.world.entities.find(ped);
        return pedEntity != nullptr && pedEntity->shootingFrames > 0;
    });
}

}  // namespace sim
