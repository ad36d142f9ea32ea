// Scenario events that set up the world's entities and players: spawning and
// deleting entities, seating peds, the local player's vehicle, position,
// weapon, aim and shooting, other players aiming, the gameplay camera, and
// the pool and seat settings.
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/registry.h"
#include "scenario/modules.h"
#include "scenario/parse.h"

namespace sim {

namespace {
using Words = std::vector<std::string>;

// Serves twice, as the help of the "player" command and as playerCommand's reply to a form it
// doesn't know, so a form added there needs its words here too.
constexpr const char* PlayerUsage =
    "player enter-vehicle MODEL [SEAT] | leave-vehicle | at X Y Z [HEADING] | weapon NAME | "
    "aim ENTITY [both|free|target] (free: the reticle on it, no lock-on, as with a mouse) | aim off | free-aim on|off | shoot [FRAMES] | visible on|off | "
    "switch [keep|delete]: another ped becomes the player's character there (the old one stays as "
    "'previous-player', or leaves) | respawn X Y Z [HEADING]: the old ped leaves, a new one stands there | "
    "die: the character dies (out of any vehicle; nothing when dead already) and comes back at a hospital "
    "after respawn-frames";

// A seat, a frame count or a player index: a number an int holds (the command checks its own range).
bool parseWhole(const std::string& text, int& out) {
    long long n;
    // The range is checked on the wide number before the cast, so a value too big for an int is
    // refused instead of wrapping round. On failure `out` keeps its value, which lets a caller set
    // a default beforehand.
    if (!parseIntIn(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) return false;
    out = static_cast<int>(n);
    return true;
}

// Reads three numbers starting at word `from`. The size test stands first so that a short event is
// not indexed past its end. A failure at the second or third number can leave the earlier parts of
// `out` written, so callers use the vector only after true.
bool parseVec(const Words& w, std::size_t from, Vec3f& out) {
    return w.size() >= from + 3 && parseFloat(w[from], out.x) && parseFloat(w[from + 1], out.y) &&
           parseFloat(w[from + 2], out.z);
}

// An unknown word leaves `kind` as it was. The spawn command passes one with no initial value, so
// it must not be read after false.
bool parseKind(const std::string& text, EntityKind& kind) {
    if (text == "ped") kind = EntityKind::Ped;
    else if (text == "vehicle") kind = EntityKind::Vehicle;
    else if (text == "object") kind = EntityKind::Object;
    else return false;
    return true;
}

// A world entity made by a scenario event: it belongs to nobody, so the
// script has to ask for control of it (Network::controlAfter).
SimEntity* spawnForWorld(Host& h, EntityKind kind, std::uint32_t model, Vec3f at, float heading, std::string& error) {
    // Gives back either the new entity or null with `error` filled. The error text carries no
    // command name, because several commands share this function and each puts its own name in
    // front.
    Entities& es = h.world.entities;
    if (es.poolFull(kind)) {
        error = std::string("the ") + entityKindName(kind) + " pool is full";
        return nullptr;
    }
    return &es.create(kind, model, at, heading, h.frame());
}

std::string setPool(Host& h, EntityKind kind, const std::string& v) {
    long long n;
    // The bounds are tested on the long long, so the cast below fits an int.
    if (!parseInt(v, n) || n < 1 || n > 100000) return "expected 1 to 100000";
    // The kind's enum value is the index into `capacity`, so the two have to stay in the same
    // order. A lower limit is just stored: no entity is removed here, and spawnForWorld meets the
    // new limit at its next poolFull test.
    h.world.entities.capacity[static_cast<int>(kind)] = static_cast<int>(n);
    return {};
}

// Where other player `index` stands: a few units beside the local player.
Vec3f besidePlayer(Host& h, int index) {
    const SimEntity& p = h.world.entities.player();
    // The index spreads the players out: player 1 gets the offsets 4, 10, 0 and player 2 gets 5,
    // 10, 0, so their peds don't start on one spot. The offsets are taken from the local player as
    // it stands at this moment.
    return offsetInWorld(p, 3.0f + static_cast<float>(index), 10.0f, 0.0f);
}

// Where a player aims: at the target with the reticle (free), locked on (target), both, or nowhere (off).
std::string aimCommand(PlayerSlot& slot, const std::string& how, int target) {
    // Clearing all three fields first means each aim replaces the one before it. After "free", the
    // word "target" drops the reticle and leaves just the lock-on; "off" needs nothing beyond this
    // reset.
    slot.freeAiming = false;
    slot.target = 0;
    slot.freeAimAt = 0;
    if (how == "off") return {};
    if (how == "free" || how == "both") {
        slot.freeAiming = true;
        slot.freeAimAt = target;
    }
    // Not an else of the test above, because "both" has to pass through the two of them and set
    // the reticle as well as the lock-on.
    if (how == "target" || how == "both") slot.target = target;
    if (how != "free" && how != "target" && how != "both") return "expected both, free, target or off";
    return {};
}

// The story characters a switch cycles through.
constexpr const char* StoryCharacters[] = {"player_zero", "player_one", "player_two"};

std::uint32_t nextCharacter(std::uint32_t model) {
    // Entities hold their model as a hash, so the names are hashed to compare. The remainder
    // closes the circle: for player_two n is 2, (2 + 1) % 3 is 0, and the next is player_zero.
    for (std::size_t n = 0; n < std::size(StoryCharacters); ++n)
        if (gameHash(StoryCharacters[n]) == model) return gameHash(StoryCharacters[(n + 1) % std::size(StoryCharacters)]);
    // A ped with a model outside the list enters the cycle at its first character.
    return gameHash(StoryCharacters[0]);
}

// A new ped becomes the player's character: nobody aims with it yet.
std::string replacePlayer(Host& h, std::uint32_t model, Vec3f at, float heading, bool keepOld) {
    // Shared by two forms of the player command: "switch" passes the next model with the present
    // place, "respawn" the present model with a new place and false for keepOld.
    if (!h.world.replacePlayer(model, at, heading, keepOld, h.frame())) return "the ped pool is full";
    return {};
}

// Each form is picked by its word together with the number of words, w[0] being the command
// itself. A known word with too few or too many words therefore matches no branch and ends at the
// usage text. An empty result means the event worked.
std::string playerCommand(Host& h, const Words& w) {
    Entities& es = h.world.entities;
    // This reference is to the ped that is the player's character when the event starts. The
    // branches that replace the character read what they need from it first and return right
    // after, so it isn't used for the new one.
    SimEntity& me = es.player();
    PlayerSlot& slot = *h.world.players.slot(es.playerIndex);
    // With no second word this is empty, matches no form and leads to the usage text.
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "enter-vehicle" && (w.size() == 3 || w.size() == 4)) {
        std::uint32_t model;
        if (!parseModel(w[2], model)) return "player enter-vehicle: not a model: '" + w[2] + "'";
        // -1 is the driver's seat, so the player drives unless the event names another seat.
        int seatIndex = -1;
        if (w.size() == 4 && !parseWhole(w[3], seatIndex)) return "player enter-vehicle: expected a seat number";
        std::string error;
        SimEntity* v = spawnForWorld(h, EntityKind::Vehicle, model, me.position, me.heading, error);
        if (v == nullptr) return "player enter-vehicle: " + error;
        const int handle = v->handle;
        // The label moves to the newest vehicle with each enter-vehicle, so later events that say
        // 'player-vehicle' mean the last one made.
        es.labels["player-vehicle"] = handle;
        if (!es.seat(es.playerPed, handle, seatIndex))
            return "player enter-vehicle: the vehicle has no seat " + std::to_string(seatIndex);
        return {};
    }
    if (what == "leave-vehicle" && w.size() == 2) {
        es.leaveVehicle(es.playerPed);
        return {};
    }
    if (what == "at" && (w.size() == 5 || w.size() == 6)) {
        Vec3f p;
        // Starts as the present heading, so leaving the word out keeps the player turned as
        // before. Position and heading are applied once every number has been read; a bad number
        // moves nothing.
        float heading = me.heading;
        if (!parseVec(w, 2, p) || (w.size() == 6 && !parseFloat(w[5], heading)))
            return "usage: player at X Y Z [HEADING]";
        es.move(me, p);
        es.setHeading(me, heading);
        return {};
    }
    if (what == "weapon" && w.size() == 3) {
        // Weapon names go through the same parser as model names, and the result is written
        // straight to the ped's weapon field.
        if (!parseModel(w[2], me.weapon)) return "player weapon: not a weapon: '" + w[2] + "'";
        return {};
    }
    if (what == "aim" && (w.size() == 3 || w.size() == 4)) {
        // Tested before resolve(), which would otherwise look for an entity called "off".
        if (w[2] == "off") return aimCommand(slot, "off", 0);
        const int target = es.resolve(w[2]);
        if (target == 0) return "player aim: no entity '" + w[2] + "'";
        const std::string error = aimCommand(slot, w.size() == 4 ? w[3] : "both", target);
        // The prefix is added to a real error alone; put before an empty one, it would turn
        // success into a mistake.
        return error.empty() ? error : "player aim: " + error;
    }
    if (what == "free-aim" && w.size() == 3) {
        // Changes nothing but the flag: the lock-on target and the entity under the reticle stay
        // as they were. After `aim off`, `free-aim on` thus means free aiming with no entity under
        // the reticle.
        if (!parseBool(w[2], slot.freeAiming)) return "player free-aim: expected on or off";
        return {};
    }
    if (what == "shoot" && (w.size() == 2 || w.size() == 3)) {
        int frames = 1;
        // 0 is accepted and clears a count set earlier; without the word the count is 1.
        if (w.size() == 3 && (!parseWhole(w[2], frames) || frames < 0)) return "player shoot: expected a frame count";
        me.shootingFrames = frames;
        return {};
    }
    if (what == "visible" && w.size() == 3) {
        if (!parseBool(w[2], me.visible)) return "player visible: expected on or off";
        return {};
    }
    // The third word is checked in the condition, so a misspelt one gets the usage text instead of
    // being taken for "keep", which is what leaving it out means.
    if (what == "switch" && (w.size() == 2 || (w.size() == 3 && (w[2] == "keep" || w[2] == "delete")))) {
        const std::string error =
            replacePlayer(h, nextCharacter(me.model), me.position, me.heading, w.size() == 2 || w[2] == "keep");
        return error.empty() ? error : "player switch: " + error;
    }
    if (what == "die" && w.size() == 2) {
        if (!me.dead) h.world.killPlayer(h.frame());  // a dead character stays dead, its wait unchanged
        return {};
    }
    if (what == "respawn" && (w.size() == 5 || w.size() == 6)) {
        Vec3f p;
        float heading = me.heading;
        if (!parseVec(w, 2, p) || (w.size() == 6 && !parseFloat(w[5], heading)))
            return "usage: player respawn X Y Z [HEADING]";
        const std::string error = replacePlayer(h, me.model, p, heading, false);
        return error.empty() ? error : "player respawn: " + error;
    }
    return "usage: " + std::string(PlayerUsage);
}
}  // namespace

// The handlers are lambdas with no stated return type, so every return in one has to be a
// std::string. That is why plain literals are wrapped: a bare one beside a built message would not
// compile.
void registerEntityCommands(Registry& r) {
    r.command("spawn",
              "spawn ped|vehicle|object LABEL MODEL X Y Z [HEADING]: a world entity, named LABEL in later events",
              [](Host& h, const Words& w) {
                  EntityKind kind;
                  std::uint32_t model;
                  Vec3f at;
                  float heading = 0;
                  // The word count is tested first, which makes the later indexes valid. kind,
                  // model and at have no initial values and are filled by these parsers, so they
                  // may be used only below this test.
                  if ((w.size() != 7 && w.size() != 8) || !parseKind(w[1], kind) || !parseModel(w[3], model) ||
                      !parseVec(w, 4, at) || (w.size() == 8 && !parseFloat(w[7], heading)))
                      return std::string("usage: spawn ped|vehicle|object LABEL MODEL X Y Z [HEADING]");
                  // Checked before the entity is made, so a taken label doesn't leave a nameless
                  // entity in the world.
                  if (h.world.entities.labels.count(w[2]) != 0) return "spawn: the label '" + w[2] + "' is taken";
                  std::string error;
                  SimEntity* e = spawnForWorld(h, kind, model, at, heading, error);
                  if (e == nullptr) return "spawn: " + error;
                  h.world.entities.labels[w[2]] = e->handle;
                  return std::string();
              });
    r.command("delete", "delete ENTITY: the entity leaves the world; its handle goes stale", [](Host& h, const Words& w) {
        if (w.size() != 2) return std::string("usage: delete ENTITY");
        const int handle = h.world.entities.resolve(w[1]);
        // resolve() gives a handle, which alone doesn't show that the entity still exists; find()
        // does.
        if (handle == 0 || h.world.entities.find(handle) == nullptr) return "delete: no entity '" + w[1] + "'";
        // Other events take entities.player() as a reference without a test for a missing ped, so
        // the player's ped has to stay in the world.
        if (handle == h.world.entities.playerPed) return std::string("delete: not the player");
        h.world.entities.remove(handle);
        return std::string();
    });
    r.command("seat", "seat PED VEHICLE SEAT: the ped sits in that seat (-1: the driver's)", [](Host& h, const Words& w) {
        int seatIndex;
        if (w.size() != 4 || !parseWhole(w[3], seatIndex)) return std::string("usage: seat PED VEHICLE SEAT");
        Entities& es = h.world.entities;
        // One message covers each way this can fail, be it the ped, the vehicle or the seat.
        if (!es.seat(es.resolve(w[1]), es.resolve(w[2]), seatIndex))
            return "seat: cannot seat '" + w[1] + "' in seat " + w[3] + " of '" + w[2] + "'";
        return std::string();
    });
    r.command("occupy", "occupy VEHICLE SEAT...: a new world ped sits in each seat given", [](Host& h, const Words& w) {
        if (w.size() < 3) return std::string("usage: occupy VEHICLE SEAT...");
        Entities& es = h.world.entities;
        const int vehicle = es.resolve(w[1]);
        const SimEntity* v = es.find(vehicle);
        if (v == nullptr || v->kind != EntityKind::Vehicle) return "occupy: no vehicle '" + w[1] + "'";
        // Copied before the loop starts creating entities. From here on the loop uses this copy
        // and the vehicle's handle, and doesn't depend on `v` staying valid.
        const Vec3f at = v->position;
        // Seats are filled in the order given: `occupy car -1 0` makes one ped for the driver's
        // seat, then one for seat 0. The first error ends the event, and the seats filled before
        // it stay filled.
        for (std::size_t n = 2; n < w.size(); ++n) {
            int seatIndex;
            if (!parseWhole(w[n], seatIndex)) return std::string("occupy: expected seat numbers");
            std::string error;
            SimEntity* ped = spawnForWorld(h, EntityKind::Ped, gameHash("a_m_y_business_01"), at, 0, error);
            if (ped == nullptr) return "occupy: " + error;
            if (!es.seat(ped->handle, vehicle, seatIndex))
                return "occupy: seat " + w[n] + " is taken or absent";
        }
        return std::string();
    });
    r.command("control", "control ENTITY on|off: whether the script has network control of the entity",
              [](Host& h, const Words& w) {
                  bool on;
                  // Null stands for a wrong word count as well as for an unknown entity. The test
                  // below looks at it first, so w[2] is read only when there are three words.
                  SimEntity* e = w.size() == 3 ? h.world.entities.find(h.world.entities.resolve(w[1])) : nullptr;
                  if (e == nullptr || !parseBool(w[2], on)) return std::string("usage: control ENTITY on|off");
                  e->controlled = on;
                  // Requests counted so far belong to the old state; the count starts again from
                  // none.
                  e->controlRequests = 0;
                  return std::string();
              });
    r.command("player", PlayerUsage, playerCommand);
    r.command("other-player",
              "other-player INDEX aim both|free|target|off: another player (1 to 29) aims at the local player's ped",
              [](Host& h, const Words& w) {
                  int index;
                  if (w.size() != 4 || w[2] != "aim" || !parseWhole(w[1], index))
                      return std::string("usage: other-player INDEX aim both|free|target|off");
                  Entities& es = h.world.entities;
                  PlayerSlot* slot = h.world.players.slot(index);
                  // The slot lookup doubles as the range check, giving null for an index that has
                  // no slot. The local player is refused because its ped is the target here; its
                  // own aim is set by `player aim`.
                  if (slot == nullptr || index == es.playerIndex)
                      return std::string("other-player: expected an index from 0 to 29 other than the local player's");
                  // The ped is made at the first event for an index. After `other-player 3 aim
                  // free` has made 'player3', `other-player 3 aim off` finds it present and
                  // changes just the aim.
                  if (!slot->present) {
                      std::string error;
                      SimEntity* ped = spawnForWorld(h, EntityKind::Ped, gameHash("mp_m_freemode_01"),
                                                     besidePlayer(h, index), 0, error);
                      if (ped == nullptr) return "other-player: " + error;
                      // Set after the spawn has worked, so a full pool leaves the player absent
                      // and a later event can try again.
                      slot->present = true;
                      slot->ped = ped->handle;
                      es.labels["player" + std::to_string(index)] = ped->handle;
                  }
                  const std::string error = aimCommand(*slot, w[3], es.playerPed);
                  return error.empty() ? error : "other-player: " + error;
              });
    r.command("gameplay-cam", "gameplay-cam X Y Z PITCH ROLL YAW: where the gameplay camera is and how it is turned",
              [](Host& h, const Words& w) {
                  Vec3f p, rot;
                  // Words 1 to 3 are the position and 4 to 6 the rotation, with pitch in x, roll
                  // in y and yaw in z: `gameplay-cam 0 0 70 -10 0 90` puts the camera at height 70
                  // with pitch -10 and yaw 90. Both are read before either is stored, so a bad
                  // number leaves the camera alone.
                  if (w.size() != 7 || !parseVec(w, 1, p) || !parseVec(w, 4, rot))
                      return std::string("usage: gameplay-cam X Y Z PITCH ROLL YAW");
                  h.world.cameras.gameplayPosition = p;
                  h.world.cameras.gameplayRotation = rot;
                  return std::string();
              });
    // A setting's handler receives the value alone, so each of the three pool settings supplies
    // its own kind to setPool.
    r.setting("pool-peds", "live peds the game holds at most (default 256)",
              [](Host& h, const std::string& v) { return setPool(h, EntityKind::Ped, v); });
    r.setting("pool-vehicles", "live vehicles the game holds at most (default 300)",
              [](Host& h, const std::string& v) { return setPool(h, EntityKind::Vehicle, v); });
    r.setting("pool-objects", "live objects the game holds at most (default 600)",
              [](Host& h, const std::string& v) { return setPool(h, EntityKind::Object, v); });
    r.setting("handle-reuse",
              "on|off: the handle of an entity that left the world is given to the next entity created, so a "
              "stale handle may name somebody else's entity (default off)",
              [](Host& h, const std::string& v) {
                  if (!parseBool(v, h.world.entities.handleReuse)) return std::string("expected on or off");
                  return std::string();
              });
    r.setting("cleanup-distance",
              "the game's population clean-up removes peds and vehicles the script released once they are farther "
              "than this from the player (default 300)",
              [](Host& h, const std::string& v) {
                  float d;
                  // Read into a local first, so a refused value leaves the present distance in
                  // force.
                  if (!parseFloat(v, d) || d < 0) return std::string("expected a distance of 0 or more");
                  h.world.entities.cleanupDistance = d;
                  return std::string();
              });
    r.setting("respawn-frames",
              "frames from the player's death (player die) until a new ped of the player comes back at a hospital "
              "(default 300)",
              [](Host& h, const std::string& v) {
                  long long n;
                  if (!parseIntIn(v, 0, 100000, n)) return std::string("expected 0 to 100000");
                  h.world.players.death.respawnFrames = static_cast<int>(n);
                  return std::string();
              });
    r.setting("passengers", "passenger seats of vehicles whose model has none set (default 3)",
              [](Host& h, const std::string& v) {
                  long long n;
                  // 0 is allowed and gives such vehicles no passenger seats. A model with its own
                  // number of seats is not affected by this default.
                  if (!parseInt(v, n) || n < 0 || n > 32) return std::string("expected 0 to 32");
                  h.world.entities.defaultPassengers = static_cast<int>(n);
                  return std::string();
              });
}

}  // namespace sim
