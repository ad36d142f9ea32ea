// Network control of entities: whether the script may change an entity, and
// how many requests the game wants before it grants control. The per-entity
// state (controlled, controlRequests) lives in SimEntity.
#pragma once

namespace sim {

struct Network {
    static constexpr int Never = -1;
    int controlAfter = 1;           // requests until control of a world entity is granted; Never: not at all
    bool createdControlled = true;  // entities the script creates start under its control, as in the game
    bool enforced = false;          // changes to an entity the script does not control take no effect (online play)
};

}  // namespace sim
