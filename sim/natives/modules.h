// The modules of sim/natives, one line each: its register function, which
// gives the registry the answers of its domain, and the file that holds it.
// The line is the module's one mention: sim/modules/registry.cpp expands the
// list into the calls that fill the registry the host answers from.
#pragma once

#define VEXSIM_NATIVE_MODULES(X)                                                                  \
    X(registerInputNatives)      /* input.cpp: controls, HUD, pause menu */                       \
    X(registerAudioNatives)      /* audio.cpp: front-end sounds */                                \
    X(registerPlayerNatives)     /* entity_natives.cpp: the player's ped and vehicle, visibility */ \
    X(registerEntityNatives)     /* entity_natives.cpp: creating, moving, seats, tasks */         \
    X(registerStreamingNatives)  /* streaming.cpp: models and GET_HASH_KEY */                     \
    X(registerNetworkNatives)    /* network.cpp: network control */                               \
    X(registerPlayerAimNatives)  /* players.cpp: weapons, aiming, targeting */                    \
    X(registerCameraNatives)     /* cameras.cpp: gameplay and scripted cameras */                 \
    X(registerEffectsNatives)    /* effects.cpp: particle effects, explosions, entity sounds */   \
    X(registerWaypointNatives)   /* waypoint.cpp: the waypoint and the ground */                  \
    X(registerRandomNatives)     /* random.cpp */                                                 \
    X(registerScreenNatives)     /* screen.cpp: text, rectangles, sprites, textures, messages */  \
    X(registerStringNatives)     /* strings.cpp: STRING_TO_INT */                                 \
    X(registerClockNatives)      /* clock.cpp */

namespace sim {

struct Registry;

#define VEXSIM_DECLARE_MODULE(registerModule) void registerModule(Registry& r);
VEXSIM_NATIVE_MODULES(VEXSIM_DECLARE_MODULE)
#undef VEXSIM_DECLARE_MODULE

}  // namespace sim
