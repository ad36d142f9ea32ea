/*
 * Finds how far a weapon's reticle reaches by hashing each listed name and comparing it with the
 * weapon given.
 */
#include "world/players.h"

#include "world/entities.h"

namespace sim {

namespace {
struct WeaponRange {
    const char* weapon;  // hashed as the game hashes names
    float range;
};

constexpr WeaponRange WeaponRanges[] = {
    {"weapon_unarmed", 0.0f},      {"weapon_knife", 0.0f},        {"weapon_grenade", 0.0f},
    {"weapon_pistol", 120.0f},     {"weapon_smg", 120.0f},        {"weapon_assaultrifle", 120.0f},
    {"weapon_pumpshotgun", 20.0f}, {"weapon_rpg", 300.0f},        {"weapon_sniperrifle", 1500.0f},
};
// Weapons missing from the table get this, so a new one without a reticle needs its own row of 0.
constexpr float UnlistedWeaponRange = 120.0f;
}  // namespace

float weaponAimRange(std::uint32_t weapon) {
    for (const WeaponRange& w : WeaponRanges)
        if (gameHash(w.weapon) == weapon) return w.range;
    return UnlistedWeaponRange;
}

}  // namespace sim
