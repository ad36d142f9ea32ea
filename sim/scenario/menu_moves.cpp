#include "scenario/menu_moves.h"

#include <any>
#include <optional>

#include "core/host.h"
#include "core/modules.h"
#include "core/registry.h"
#include "scenario/menu_screen.h"
#include "world/screen.h"

namespace sim {

namespace {
constexpr std::uint32_t VkNumpad0 = 0x60, VkNumpad2 = 0x62, VkNumpad4 = 0x64, VkNumpad5 = 0x65, VkNumpad6 = 0x66,
                        VkNumpad8 = 0x68;

// The sounds of the menu's answers to keys that change what its next frame
// shows: a cursor move, an activation (which may enter a page), back.
constexpr const char* AnswerSounds[] = {"NAV_UP_DOWN", "SELECT", "BACK"};

// What the last select left, in the host's scenario memory.
struct LastSelect {
    std::uint32_t frame = 0;   // the host's frame when it ended
    std::uint64_t sounds = 0;  // front-end sounds played by then
    std::string boxBefore;     // the row under the box in that frame
    std::string landing;       // where its last step took the cursor: under the box a frame later
    std::string target;        // where the cursor stands once a heading passed it on
};

struct Steps {
    int count = 0;
    bool down = true;
    int beforeLast = -1;  // where the cursor stood when the last step was sent
    int landing = -1;     // the row the last step moved to, before a heading passed the cursor on
};

// The steps from row `from` to row `to` going one way; none when that way
// leaves the rows on screen or does not reach the row.
std::optional<Steps> stepsOneWay(const MenuScreen& screen, int from, int to, bool down) {
    const int rows = static_cast<int>(screen.rows.size());
    int first = -1, last = -1;
    for (int n = 0; n < rows; ++n) {
        if (screen.rows[n].heading) continue;
        if (first < 0) first = n;
        last = n;
    }
    if (first < 0) return std::nullopt;
    Steps steps;
    steps.down = down;
    int at = from;
    while (at != to) {
        if (steps.count > 2 * rows) return std::nullopt;
        steps.beforeLast = at;
        if (down) {
            if (at >= last) {
                if (!screen.wholePage) return std::nullopt;
                at = first;
            } else {
                ++at;
            }
            steps.landing = at;
            while (at < rows && screen.rows[at].heading) ++at;
            if (at == rows) return std::nullopt;
        } else {
            if (at <= first) {
                if (!screen.wholePage) return std::nullopt;
                at = last;
            } else {
                --at;
            }
            steps.landing = at;
            if (screen.rows[at].heading) --at;
            if (at < 0) return std::nullopt;
        }
        ++steps.count;
    }
    return steps;
}

std::optional<Steps> stepsTo(const MenuScreen& screen, int from, int to, const std::string& way) {
    if (from == to) return Steps{};
    const std::optional<Steps> down = way == "up" ? std::nullopt : stepsOneWay(screen, from, to, true);
    const std::optional<Steps> up = way == "down" ? std::nullopt : stepsOneWay(screen, from, to, false);
    if (down && (!up || down->count <= up->count)) return down;
    return up;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

bool playedThisFrame(const Host& h, const char* sound) {
    for (const FrontendSound& s : h.world.audio.frontendThisFrame)
        if (s.name == sound) return true;
    return false;
}

// The last select's note while it still tells where the cursor is: since it
// ended, at most one frame has run and no sound was played.
const LastSelect* lastSelectStillTrue(const Host& h) {
    const LastSelect* last = std::any_cast<LastSelect>(&h.scenarioMemory);
    if (last == nullptr || h.world.audio.frontendAll.total() != last->sounds) return nullptr;
    if (h.frame() != last->frame && h.frame() != last->frame + 1) return nullptr;
    return last;
}

std::string boxRowOf(const MenuScreen& screen) {
    return screen.selected >= 0 ? screen.rows[screen.selected].label : std::string();
}
}  // namespace

bool MenuMove::named(const std::vector<std::string>& words) {
    return !words.empty() &&
           (words[0] == "open" || words[0] == "select" || words[0] == "activate" || words[0] == "back");
}

std::string MenuMove::plan(const Host& host, const std::vector<std::string>& words) {
    actions_.clear();
    next_ = 0;
    event_ = words.empty() ? std::string() : words[0];
    auto tap = [this](std::uint32_t key, int frames) {
        actions_.push_back({Action::KeyDown, key});
        actions_.push_back({Action::Frame});
        actions_.push_back({Action::KeyUp, key});
        for (int n = 0; n < frames; ++n) actions_.push_back({Action::Frame});
    };
    if (event_ == "open") {
        if (words.size() != 1) return "usage: open";
        actions_ = {{Action::KeyDown, VkNumpad4}, {Action::KeyDown, VkNumpad6}, {Action::Frame}, {Action::Frame},
                    {Action::KeyUp, VkNumpad4},   {Action::KeyUp, VkNumpad6},   {Action::Frame}, {Action::Frame},
                    {Action::ExpectMenu}};
        return {};
    }
    if (event_ == "back") {
        if (words.size() != 1) return "usage: back";
        if (!readMenuScreen(host.world.screen.frame).shown) return error("the menu is not on screen");
        tap(VkNumpad0, 2);
        return {};
    }
    if (event_ != "select" && event_ != "activate") return "not a menu move: " + event_;
    const std::string usage = "usage: " + event_ + " LABEL [up|down]";
    if (words.size() < 2 || words.size() > 3) return usage;
    const std::string way = words.size() == 3 ? words[2] : std::string();
    if (!way.empty() && way != "up" && way != "down") return usage + " (quote a label that holds spaces)";
    if (std::string why = planSelect(host, words[1], way); !why.empty()) {
        actions_.clear();
        return why;
    }
    if (event_ == "activate") {
        actions_.push_back({Action::KeyDown, VkNumpad5});
        actions_.push_back({Action::Frame});
        actions_.push_back({Action::ExpectBox, 0, boxNext_});
        actions_.push_back({Action::KeyUp, VkNumpad5});
        actions_.push_back({Action::Frame});
        actions_.push_back({Action::Frame});
    }
    return {};
}

std::string MenuMove::planSelect(const Host& host, const std::string& label, const std::string& way) {
    const MenuScreen screen = readMenuScreen(host.world.screen.frame);
    if (!screen.shown) return error("the menu is not on screen");
    if (screen.selected < 0) return error("no row lies under the selection box");
    const std::string boxRow = boxRowOf(screen);

    // Where the cursor stands now, and the row under the box in the next frame.
    int from = screen.selected;
    boxNext_ = boxRow;
    if (const LastSelect* last = lastSelectStillTrue(host)) {
        const bool sameFrame = host.frame() == last->frame;
        if (boxRow != (sameFrame ? last->boxBefore : last->landing))
            return error("the selection box is on " + quoted(boxRow) + ", not where the last select left it");
        from = screen.find(last->target);
        if (from < 0) return error("the row the last select went to, " + quoted(last->target) + ", is off screen");
        boxNext_ = sameFrame ? last->landing : last->target;
    } else {
        for (const char* sound : AnswerSounds)
            if (playedThisFrame(host, sound))
                return error(std::string("the menu answered a key in the last frame (") + sound +
                             "), which the screen shows from the next frame on: run a frame first");
        if (screen.rows[from].heading && from != 0)
            return error("the selection box is on the heading " + quoted(boxRow) +
                         ", which passes the cursor on: run a frame first");
    }

    const int to = screen.find(label);
    if (to == -2) return error(quoted(label) + " stands on more than one row on screen");
    if (to < 0) return error("no row reads " + quoted(label) + "; on screen: " + screen.labels());
    if (screen.rows[to].heading) return error(quoted(label) + " is a heading, which the cursor passes over");
    const std::optional<Steps> steps = stepsTo(screen, from, to, way);
    if (!steps)
        return error("the way " + (way.empty() ? std::string() : "going " + way + " ") + "from " +
                     quoted(screen.rows[from].label) + " to " + quoted(label) + " passes rows off screen");
    if (steps->count == 0) return {};

    const std::uint32_t key = steps->down ? VkNumpad2 : VkNumpad8;
    for (int n = 0; n < steps->count; ++n) {
        actions_.push_back({Action::KeyDown, key});
        actions_.push_back({Action::Frame});
        actions_.push_back({Action::KeyUp, key});
        actions_.push_back({Action::Frame});
    }
    Action note{Action::Note};
    note.label = screen.rows[to].label;
    note.boxBefore = screen.rows[steps->beforeLast].label;
    note.landing = screen.rows[steps->landing].label;
    actions_.push_back(note);
    boxNext_ = note.landing;
    return {};
}

std::string MenuMove::act(Host& h, const Action& a) {
    switch (a.kind) {
        case Action::KeyDown: h.keyDown(a.key); break;
        case Action::KeyUp: h.keyUp(a.key); break;
        case Action::Frame: h.runFrame(); break;
        case Action::ExpectMenu:
            if (!readMenuScreen(h.world.screen.frame).shown)
                return error("the menu is not on screen after keypad 4 and 6");
            break;
        case Action::ExpectBox: {
            const MenuScreen screen = readMenuScreen(h.world.screen.frame);
            const std::string boxRow = screen.selected >= 0 ? boxRowOf(screen) : std::string("no row");
            if (boxRow != a.label)
                return error("the selection box is on " + quoted(boxRow) + ", not on " + quoted(a.label));
            break;
        }
        case Action::Note: {
            LastSelect note;
            note.frame = h.frame();
            note.sounds = h.world.audio.frontendAll.total();
            note.boxBefore = a.boxBefore;
            note.landing = a.landing;
            note.target = a.label;
            h.scenarioMemory = note;
            break;
        }
    }
    return {};
}

std::string MenuMove::playFrame(Host& host) {
    bool ranFrame = false;
    while (!done() && !host.failed()) {
        const Action& a = actions_[next_];
        if (a.kind == Action::Frame && ranFrame) break;
        ++next_;
        ranFrame = ranFrame || a.kind == Action::Frame;
        if (std::string why = act(host, a); !why.empty()) {
            next_ = actions_.size();
            return why;
        }
    }
    return {};
}

std::string runMenuMove(Host& host, const std::vector<std::string>& words) {
    MenuMove move;
    if (std::string why = move.plan(host, words); !why.empty()) return why;
    while (!move.done() && !host.failed())
        if (std::string why = move.playFrame(host); !why.empty()) return why;
    return {};
}

void registerMenuCommands(Registry& r) {
    r.command("open", "open: keypad 4 and 6 held together for 2 frames, then 2 frames; the menu must be on screen then",
              runMenuMove);
    r.command("select",
              "select LABEL [up|down]: keypad 2 or 8 tapped, a frame after each, until the row LABEL on screen is "
              "selected; the way of fewer steps unless told",
              runMenuMove);
    r.command("activate", "activate LABEL [up|down]: select LABEL, then keypad 5 tapped and 2 frames", runMenuMove);
    r.command("back", "back: keypad 0 tapped, then 2 frames (back a page; on the main page the menu closes)",
              runMenuMove);
}

}  // namespace sim
