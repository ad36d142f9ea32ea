#include "scenario/menu_moves.h"

#include <any>
#include <optional>

#include "core/host.h"
#include "core/registry.h"
#include "scenario/menu_screen.h"
#include "scenario/modules.h"
#include "scenario/screen_text.h"
#include "world/screen.h"

namespace sim {

namespace {
constexpr std::uint32_t VkNumpad0 = 0x60, VkNumpad2 = 0x62, VkNumpad4 = 0x64, VkNumpad5 = 0x65, VkNumpad6 = 0x66,
                        VkNumpad8 = 0x68;
// The menu's pad controls (input group 2) for the same moves.
constexpr std::uint32_t PadOpenA = 205, PadOpenB = 206, PadDown = 233, PadUp = 232, PadSelect = 223, PadBack = 225;

// The sounds of the menu's answers to keys that change what its next frame
// shows: a cursor move, an activation (which may enter a page), back.
constexpr const char* AnswerSounds[] = {"NAV_UP_DOWN", "SELECT", "BACK"};

// What the last select left, in the host's scenario memory.
struct LastSelect {
    std::uint32_t frame = 0;   // the host's frame when it ended
    std::uint64_t sounds = 0;  // front-end sounds played by then
    std::string boxNow;        // the row under the box in that frame
    std::string boxNext;       // and a frame later: where its last step took the cursor (keypad), or the target (pad)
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

void giveMoveInput(Host& host, const MoveInput& input) {
    switch (input.kind) {
        case MoveInput::KeyDown: host.keyDown(input.code); break;
        case MoveInput::KeyUp: host.keyUp(input.code); break;
        case MoveInput::PadDown: host.world.input.padDown(static_cast<int>(input.code)); break;
        case MoveInput::PadUp: host.world.input.padUp(static_cast<int>(input.code)); break;
    }
}

bool MenuMove::named(const std::vector<std::string>& words) {
    return !words.empty() &&
           (words[0] == "open" || words[0] == "select" || words[0] == "activate" || words[0] == "back");
}

// A key tapped as `key tap` taps it, or its pad control held as long, then
// `framesAfter` frames.
void MenuMove::tap(std::uint32_t key, std::uint32_t control, int framesAfter) {
    actions_.push_back({pad_ ? MoveInput::PadDown : MoveInput::KeyDown, pad_ ? control : key});
    actions_.push_back({Action::Frame});
    actions_.push_back({pad_ ? MoveInput::PadUp : MoveInput::KeyUp, pad_ ? control : key});
    for (int n = 0; n < framesAfter; ++n) actions_.push_back({Action::Frame});
}

std::string MenuMove::plan(const Host& host, const std::vector<std::string>& words) {
    actions_.clear();
    next_ = 0;
    frameDue_ = false;
    event_ = words.empty() ? std::string() : words[0];
    if (!named(words)) return "not a menu move: " + event_;
    // The words after the move's name (and the label): a way, `pad`, each once.
    const bool labelled = event_ == "select" || event_ == "activate";
    const std::string usage =
        "usage: " + event_ + (labelled ? " LABEL [up|down]" : std::string()) + " [pad]";
    if (labelled && words.size() < 2) return usage;
    std::string way;
    pad_ = false;
    for (std::size_t n = labelled ? 2 : 1; n < words.size(); ++n) {
        if (words[n] == "pad" && !pad_) {
            pad_ = true;
        } else if (labelled && (words[n] == "up" || words[n] == "down") && way.empty()) {
            way = words[n];
        } else {
            return labelled ? usage + " (quote a label that holds spaces)" : usage;
        }
    }

    if (event_ == "open") {
        const MoveInput::Kind down = pad_ ? MoveInput::PadDown : MoveInput::KeyDown;
        const MoveInput::Kind up = pad_ ? MoveInput::PadUp : MoveInput::KeyUp;
        const std::uint32_t a = pad_ ? PadOpenA : VkNumpad4, b = pad_ ? PadOpenB : VkNumpad6;
        actions_ = {{down, a}, {down, b}, {Action::Frame}, {Action::Frame}, {up, a},
                    {up, b},   {Action::Frame}, {Action::Frame}, {Action::ExpectMenu}};
        return {};
    }
    if (event_ == "back") {
        if (!readMenuScreen(host.world.screen.frame).shown) return error("the menu is not on screen");
        tap(VkNumpad0, PadBack, 2);
        return {};
    }
    if (std::string why = planSelect(host, words[1], way); !why.empty()) {
        actions_.clear();
        return why;
    }
    if (event_ == "activate") {
        // Keypad 5 answers its release: the box is checked while it is down.
        // 223 answers its press: the box is checked before it, and in the
        // frame that answered, for the row the press was read on.
        if (pad_) actions_.push_back({Action::ExpectBox, boxNow_});
        actions_.push_back({pad_ ? MoveInput::PadDown : MoveInput::KeyDown, pad_ ? PadSelect : VkNumpad5});
        actions_.push_back({Action::Frame});
        actions_.push_back({Action::ExpectBox, boxNext_});
        actions_.push_back({pad_ ? MoveInput::PadUp : MoveInput::KeyUp, pad_ ? PadSelect : VkNumpad5});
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

    // Where the cursor stands now, and the rows under the box now and in the next frame.
    int from = screen.selected;
    boxNow_ = boxNext_ = boxRow;
    if (const LastSelect* last = lastSelectStillTrue(host)) {
        const bool sameFrame = host.frame() == last->frame;
        if (boxRow != (sameFrame ? last->boxNow : last->boxNext))
            return error("the selection box is on " + quoted(boxRow) + ", not where the last select left it");
        from = screen.find(last->target);
        if (from < 0) return error("the row the last select went to, " + quoted(last->target) + ", is off screen");
        boxNext_ = sameFrame ? last->boxNext : last->target;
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

    for (int n = 0; n < steps->count; ++n)
        tap(steps->down ? VkNumpad2 : VkNumpad8, steps->down ? PadDown : PadUp, 1);
    // The keypad's last step shows a frame after its release, the pad's in the frame of its release.
    Action note{Action::Note, screen.rows[to].label};
    note.boxNow = pad_ ? screen.rows[steps->landing].label : screen.rows[steps->beforeLast].label;
    note.boxNext = pad_ ? note.label : screen.rows[steps->landing].label;
    boxNow_ = note.boxNow;
    boxNext_ = note.boxNext;
    actions_.push_back(note);
    return {};
}

std::string MenuMove::act(Host& h, const Action& a) const {
    switch (a.kind) {
        case Action::ExpectMenu:
            if (!readMenuScreen(h.world.screen.frame).shown)
                return error(pad_ ? "the menu is not on screen after pad controls 205 and 206"
                                  : "the menu is not on screen after keypad 4 and 6");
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
            note.boxNow = a.boxNow;
            note.boxNext = a.boxNext;
            note.target = a.label;
            h.scenarioMemory = note;
            break;
        }
        case Action::Input:
        case Action::Frame: break;
    }
    return {};
}

std::string MenuMove::beforeFrame(Host& host, std::vector<MoveInput>& input) {
    frameDue_ = false;
    while (!done()) {
        const Action& a = actions_[next_++];
        if (a.kind == Action::Frame) {
            frameDue_ = true;
            break;
        }
        if (a.kind == Action::Input) {
            input.push_back(a.input);
        } else if (std::string why = act(host, a); !why.empty()) {
            next_ = actions_.size();
            return why;
        }
    }
    return {};
}

std::string runMenuMove(Host& host, const std::vector<std::string>& words) {
    MenuMove move;
    if (std::string why = move.plan(host, words); !why.empty()) return why;
    std::vector<MoveInput> input;
    while (!move.done() && !host.failed()) {
        input.clear();
        if (std::string why = move.beforeFrame(host, input); !why.empty()) return why;
        for (const MoveInput& i : input) giveMoveInput(host, i);
        if (move.frameDue()) host.runFrame();
    }
    return {};
}

void registerMenuCommands(Registry& r) {
    r.command("open",
              "open [pad]: keypad 4 and 6 (pad: controls 205 and 206) held together for 2 frames, then 2 frames; the "
              "menu must be on screen then",
              runMenuMove);
    r.command("select",
              "select LABEL [up|down] [pad]: keypad 2 or 8 (pad: 233 or 232) tapped, a frame after each, until the "
              "row LABEL on screen is selected; the way of fewer steps unless told",
              runMenuMove);
    r.command("activate",
              "activate LABEL [up|down] [pad]: select LABEL, then keypad 5 (pad: 223) tapped and 2 frames",
              runMenuMove);
    r.command("back",
              "back [pad]: keypad 0 (pad: 225) tapped, then 2 frames (back a page; on the main page the menu closes)",
              runMenuMove);
}

}  // namespace sim
