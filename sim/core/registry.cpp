/*
 * A function-local static fills one Registry, once and thread-safely, before any caller reads it.
 */
#include "core/registry.h"

#include "core/modules.h"

namespace sim {

const Registry& registry() {
    static const Registry built = [] {
        Registry r;
        registerModules(r);
        return r;
    }();
    return built;
}

}  // namespace sim
