// The players' weapons, aiming and targeting, and their peds.
#include "world/players.h"

#include "core/host.h"
#include "core/registry.h"

namespace sim {

namespace {
PlayerSlot* slotOf(const Call& c, int index) { return c.world.players.slot(index); }
}  // namespace

void registerPlayerAimNatives(Registry& r) {
    r.native(NativeId::GET_PLAYER_PED, [](const Call& c) {
        const int index = c.i(0);
        if (index == c.world.entities.playerIndex) {
            c.returnInt(c.world.entities.playerPed);
            return;
        }
        const PlayerSlot* p = slotOf(c, index);
        c.returnInt(p != nullptr && p->present ? p->ped : 0);
    });
    r.native(NativeId::IS_PLAYER_FREE_AIMING, [](const Call& c) {
        const PlayerSlot* p = slotOf(c, c.i(0));
        c.returnBool(p != nullptr && p->freeAiming);
    });
    r.native(NativeId::IS_PLAYER_TARGETTING_ANYTHING, [](const Call& c) {
        const PlayerSlot* p = slotOf(c, c.i(0));
        c.returnBool(p != nullptr && p->target != 0 && c.world.entities.find(p->target) != nullptr);
    });
    // An entity that is gone is aimed at by nobody: a stale handle answers false.
    r.native(NativeId::IS_PLAYER_TARGETTING_ENTITY, [](const Call& c) {
        const PlayerSlot* p = slotOf(c, c.i(0));
        c.returnBool(p != nullptr && p->target != 0 && p->target == c.i(1) &&
                     c.world.entities.find(p->target) != nullptr);
    });
    r.native(NativeId::IS_PLAYER_FREE_AIMING_AT_ENTITY, [](const Call& c) {
        const PlayerSlot* p = slotOf(c, c.i(0));
        c.returnBool(p != nullptr && p->freeAimAt != 0 && p->freeAimAt == c.i(1) &&
                     c.world.entities.find(p->freeAimAt) != nullptr);
    });
    // Writes the entity the player has locked on to; with no target, or one
    // that is gone, it answers false and writes nothing.
    r.native(NativeId::GET_PLAYER_TARGET_ENTITY, [](const Call& c) {
        int* out = c.intRef(1);
        const PlayerSlot* p = slotOf(c, c.i(0));
        if (p == nullptr || p->target == 0 || c.world.entities.find(p->target) == nullptr) {
            c.returnBool(false);
            return;
        }
        *out = p->target;
        c.returnBool(true);
    });
    r.native(NativeId::GET_CURRENT_PED_WEAPON, [](const Call& c) {
        std::uint32_t* out = c.unsignedRef(1);
        const SimEntity* ped = c.world.entities.find(c.i(0));
        if (ped == nullptr || ped->kind != EntityKind::Ped) {
            c.returnBool(false);
            return;
        }
        *out = ped->weapon;
        c.returnBool(ped->weapon != gameHash("weapon_unarmed"));
    });
    r.native(NativeId::IS_PED_SHOOTING, [](const Call& c) {
        const SimEntity* ped = c.world.entities.find(c.i(0));
        c.returnBool(ped != nullptr && ped->shootingFrames > 0);
    });
}

}  // namespace sim
