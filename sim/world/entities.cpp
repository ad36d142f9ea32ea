/*
 * Holds the simulated peds, vehicles and objects by handle, with the seat links between them and
 * running counts per kind and per model. create and remove keep those counts in step, so entities
 * must enter and leave through them. A seat link is stored at both ends, in the ped's vehicle
 * field and the vehicle's seats map, and seat, leaveVehicle and remove update both. endFrame uses
 * remove to drop released entities far from the player.
 */
#include "world/entities.h"

#include <cctype>
#include <cmath>

#include <charconv>

namespace sim {

namespace {
constexpr std::uint32_t PlayerModel = 0xD7114C9;  // the game's "player_zero"
constexpr float DegToRad = 3.14159265358979f / 180.0f;

// fmod keeps the sign of its argument, so -90 stays -90 and needs the added turn to become 270;
// 450 becomes 90 directly.
float normalisedHeading(float degrees) {
    float h = std::fmod(degrees, 360.0f);
    if (h < 0) h += 360.0f;
    return h;
}
}  // namespace

const char* entityKindName(EntityKind kind) {
    switch (kind) {
        case EntityKind::Ped: return "ped";
        case EntityKind::Vehicle: return "vehicle";
        case EntityKind::Object: return "object";
    }
    return "entity";
}

// An emptied seat may stay in the map holding 0, so a missing entry and a stored 0 both read as
// free.
int SimEntity::occupantOf(int seatIndex) const {
    const auto it = seats.find(seatIndex);
    return it == seats.end() ? 0 : it->second;
}

Entities::Entities() {
    SimEntity& ped = create(EntityKind::Ped, PlayerModel, Vec3f{-425.5f, 1123.4f, 325.9f}, 90.0f);
    playerPed = ped.handle;
    ped.controlled = true;
    labels["player"] = playerPed;
}

SimEntity& Entities::create(EntityKind kind, std::uint32_t model, Vec3f at, float heading, std::uint32_t frame) {
    int handle;
    // With reuse on, the handle freed last is given out first, so an old handle may come to name a
    // different entity.
    if (handleReuse && !freeHandles.empty()) {
        handle = freeHandles.back();
        freeHandles.pop_back();
    } else {
        handle = nextHandle++;
    }
    SimEntity& e = all[handle];
    e.handle = handle;
    e.kind = kind;
    e.model = model;
    e.position = at;
    e.heading = normalisedHeading(heading);
    e.rotation.z = e.heading;
    e.createdFrame = frame;
    if (kind == EntityKind::Vehicle) e.passengers = passengersOf(model);
    ++modelUsers_[model];
    const int now = ++alive[static_cast<int>(kind)];
    int& most = peak[static_cast<int>(kind)];
    if (now > most) most = now;
    return e;
}

SimEntity* Entities::find(int handle) {
    const auto it = all.find(handle);
    return it == all.end() ? nullptr : &it->second;
}

const SimEntity* Entities::find(int handle) const {
    const auto it = all.find(handle);
    return it == all.end() ? nullptr : &it->second;
}

int Entities::usersOf(std::uint32_t model) const {
    const auto it = modelUsers_.find(model);
    return it == modelUsers_.end() ? 0 : it->second;
}

int Entities::replacePlayer(std::uint32_t model, Vec3f at, float heading, bool keepOld, std::uint32_t frame) {
    const int old = playerPed;
    // The new ped is created while the old one still exists, so their handles differ even with
    // reuse on.
    SimEntity& ped = create(EntityKind::Ped, model, at, heading, frame);
    ped.controlled = true;
    const int handle = ped.handle;
    playerPed = handle;
    labels["player"] = handle;
    ++playerSwitches;
    if (keepOld) {
        labels["previous-player"] = old;
    } else {
        remove(old);
    }
    return handle;
}

// Labels win over numbers. A number must use up the whole text and name an existing entity: "0x1F"
// gives 31 if entity 31 exists, while "31x" gives 0.
int Entities::resolve(const std::string& labelOrHandle) const {
    const auto it = labels.find(labelOrHandle);
    if (it != labels.end()) return it->second;
    // A handle written as a number, decimal or 0x hexadecimal.
    const bool hex = labelOrHandle.size() > 2 && labelOrHandle[0] == '0' && (labelOrHandle[1] | 0x20) == 'x';
    int n = 0;
    const char* end = labelOrHandle.data() + labelOrHandle.size();
    const auto [at, error] = std::from_chars(labelOrHandle.data() + (hex ? 2 : 0), end, n, hex ? 16 : 10);
    if (error == std::errc() && at == end && n > 0 && all.count(n) != 0) return n;
    return 0;
}

SimEntity* Entities::labelled(const std::string& label) {
    const auto it = labels.find(label);
    return it == labels.end() ? nullptr : find(it->second);
}

std::vector<const SimEntity*> Entities::ofKind(EntityKind kind, bool createdByScriptOnly) const {
    std::vector<const SimEntity*> found;
    for (const auto& [handle, e] : all)
        if (e.kind == kind && (!createdByScriptOnly || e.createdByScript)) found.push_back(&e);
    return found;
}

int Entities::passengersOf(std::uint32_t model) const {
    const auto it = passengersByModel.find(model);
    return it == passengersByModel.end() ? defaultPassengers : it->second;
}

// Clears both ends of the link. The seat entry is set to 0 rather than erased, which keeps the
// loop over the map valid.
void Entities::leaveVehicle(int ped) {
    SimEntity* p = find(ped);
    if (p == nullptr || p->vehicle == 0) return;
    if (SimEntity* v = find(p->vehicle)) {
        for (auto& [seatIndex, occupant] : v->seats)
            if (occupant == ped) occupant = 0;
    }
    p->vehicle = 0;
}

// All checks come before leaveVehicle, so a refused request leaves the ped where it was. Asking
// again for the seat it already holds succeeds.
bool Entities::seat(int ped, int vehicle, int seatIndex) {
    SimEntity* p = find(ped);
    SimEntity* v = find(vehicle);
    if (p == nullptr || v == nullptr || v->kind != EntityKind::Vehicle || p->kind != EntityKind::Ped) return false;
    // Seats run from -1 to passengers - 1: with 3 passengers, -1 to 2 are accepted and 3 is
    // refused.
    if (seatIndex < -1 || seatIndex >= v->passengers) return false;
    const int occupant = v->occupantOf(seatIndex);
    if (occupant != 0 && occupant != ped) return false;
    leaveVehicle(ped);
    v->seats[seatIndex] = ped;
    p->vehicle = vehicle;
    p->position = v->position;
    return true;
}

// Moving a seated ped takes it out of its vehicle. Moving a vehicle writes its occupants'
// positions directly, because calling move on them would unseat them.
void Entities::move(SimEntity& e, Vec3f to) {
    if (e.kind == EntityKind::Ped && e.vehicle != 0) leaveVehicle(e.handle);
    e.position = to;
    if (e.kind == EntityKind::Vehicle) {
        for (const auto& [seatIndex, occupant] : e.seats)
            if (SimEntity* p = find(occupant)) p->position = to;
    }
}

void Entities::setHeading(SimEntity& e, float heading) {
    e.heading = normalisedHeading(heading);
    e.rotation.z = e.heading;
}

// Seat links are cleared before the erase, so no ped or seat keeps pointing at a handle that may
// be reused. An unknown handle is ignored.
void Entities::remove(int handle) {
    SimEntity* e = find(handle);
    if (e == nullptr) return;
    if (e->kind == EntityKind::Ped) leaveVehicle(handle);
    if (e->kind == EntityKind::Vehicle) {
        for (auto& [seatIndex, occupant] : e->seats) {
            if (SimEntity* p = find(occupant)) p->vehicle = 0;
            occupant = 0;
        }
    }
    // The counts need the entity's kind and model, so they are updated before the erase makes e
    // dangle.
    --alive[static_cast<int>(e->kind)];
    if (--modelUsers_[e->model] == 0) modelUsers_.erase(e->model);
    all.erase(handle);
    if (handleReuse) freeHandles.push_back(handle);
}

// Distance is measured from the player's ped, or from the origin if it cannot be found. Objects
// and the player are exempt from the clean-up, though their shootingFrames still count down.
void Entities::endFrame() {
    const SimEntity* me = find(playerPed);
    const Vec3f at = me != nullptr ? me->position : Vec3f{};
    // Squared distances are compared, which saves a square root. With a cleanupDistance of 100, an
    // entity 60 and 80 away on two axes gives exactly 10000 and stays.
    const float farthest = cleanupDistance * cleanupDistance;
    cleanUp_.clear();
    for (auto& [handle, e] : all) {
        if (e.shootingFrames > 0) --e.shootingFrames;
        if (!e.noLongerNeeded || e.kind == EntityKind::Object || handle == playerPed) continue;
        const float dx = e.position.x - at.x, dy = e.position.y - at.y, dz = e.position.z - at.z;
        if (dx * dx + dy * dy + dz * dz > farthest) cleanUp_.push_back(handle);
    }
    // Removal waits until the loop over all has ended, since remove erases from that map.
    for (const int handle : cleanUp_) remove(handle);
    cleanedUp += static_cast<int>(cleanUp_.size());
}

// Turns the offset by heading alone, ignoring the other rotation angles; dz is added unturned. At
// heading 90, dy = 1 moves the point by -1 along x.
Vec3f offsetInWorld(const SimEntity& e, float dx, float dy, float dz) {
    const float h = e.heading * DegToRad;
    const float c = std::cos(h), s = std::sin(h);
    // Heading 0 faces +y; the game turns counter-clockwise seen from above.
    return Vec3f{e.position.x + dx * c - dy * s, e.position.y + dx * s + dy * c, e.position.z + dz};
}

// The one-at-a-time hash over lower-cased bytes, so names differing only in letter case hash
// alike. It relies on unsigned 32-bit wraparound.
std::uint32_t gameHash(const std::string& name) {
    std::uint32_t h = 0;
    for (char ch : name) {
        h += static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(ch)));
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

}  // namespace sim
