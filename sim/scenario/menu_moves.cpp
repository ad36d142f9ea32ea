#include "scenario/menu_moves.h"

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
// Frames a select gives a screen that has not caught up before its first step.
constexpr int MaxWaits = 4;

// The row a step from row `from` takes the cursor to: the next row of its
// way that is not a heading, round the end on a page shown whole; -1 when
// that row is not on screen.
int stepFrom(const MenuScreen& screen, int from, bool down) {
    const int rows = static_cast<int>(screen.rows.size());
    int at = from;
    for (int n = 0; n < rows; ++n) {
        at += down ? 1 : -1;
        if (at < 0 || at >= rows) {
            if (!screen.wholePage) return -1;
            at = (at + rows) % rows;
        }
        if (!screen.rows[at].heading) return at;
    }
    return -1;
}

const char* answerPlayed(const Host& h) {
    for (const FrontendSound& s : h.world.audio.frontendThisFrame)
        for (const char* sound : AnswerSounds)
            if (s.name == sound) return sound;
    return nullptr;
}

std::string boxRowOf(const MenuScreen& screen) {
    return screen.selected >= 0 ? screen.rows[screen.selected].label : std::string("no row");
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

std::string MenuMove::start(const Host& host, const std::vector<std::string>& words) {
    *this = MenuMove();
    event_ = words.empty() ? std::string() : words[0];
    if (!named(words)) return "not a menu move: " + event_;
    // The words after the move's name (and the label): a way, `pad`, each once.
    const bool labelled = event_ == "select" || event_ == "activate";
    const std::string usage =
        "usage: " + event_ + (labelled ? " LABEL [up|down]" : std::string()) + " [pad]";
    if (labelled && words.size() < 2) return usage;
    for (std::size_t n = labelled ? 2 : 1; n < words.size(); ++n) {
        if (words[n] == "pad" && !pad_) {
            pad_ = true;
        } else if (labelled && (words[n] == "up" || words[n] == "down") && way_.empty()) {
            way_ = words[n];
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
    if (!readMenuScreen(host.world.screen.frame).shown) return error("the menu is not on screen");
    if (event_ == "back") {
        tap(VkNumpad0, PadBack, 2);
        return {};
    }
    selecting_ = true;
    label_ = words[1];
    down_ = way_ != "up";
    return {};
}

// Keypad 5 answers its release: the box is checked while it is down. 223
// answers its press: the box is checked before it, and in the frame that
// answered, for the row the press was read on.
void MenuMove::activateRow() {
    if (pad_) actions_.push_back({Action::ExpectBox});
    actions_.push_back({pad_ ? MoveInput::PadDown : MoveInput::KeyDown, pad_ ? PadSelect : VkNumpad5});
    actions_.push_back({Action::Frame});
    actions_.push_back({pad_ ? Action::ExpectBoxExactly : Action::ExpectBox});
    actions_.push_back({pad_ ? MoveInput::PadUp : MoveInput::KeyUp, pad_ ? PadSelect : VkNumpad5});
    actions_.push_back({Action::Frame});
    actions_.push_back({Action::Frame});
}

// The first look, at a screen the select has not moved yet: a frame more
// (`wait`) while it has not caught up with keys pressed before the line.
std::string MenuMove::lookFirst(const MenuScreen& screen, const Host& host, bool& wait) {
    const bool onHeading = screen.selected > 0 && screen.rows[screen.selected].heading;
    const char* answer = answerPlayed(host);
    wait = answer != nullptr || (onHeading && !headingWaited_);
    if (!wait) return {};
    if (++waits_ > MaxWaits)
        return error(std::string("the menu answered a key in each of the last frames (") +
                     (answer != nullptr ? answer : "") + "): the screen does not settle");
    if (answer == nullptr) headingWaited_ = true;
    return {};
}

std::string MenuMove::look(const Host& host) {
    const MenuScreen screen = readMenuScreen(host.world.screen.frame);
    if (!screen.shown) return error("the menu is not on screen");
    if (screen.selected < 0) return error("no row lies under the selection box");
    const int box = screen.selected;
    if (steps_ == 0 && !inFlight_ && !justStepped_) {
        bool wait = false;
        if (std::string why = lookFirst(screen, host, wait); !why.empty()) return why;
        if (wait) {
            actions_.push_back({Action::Frame});
            return {};
        }
    }

    // Where the cursor stands: under the box, or where the step that has not
    // shown yet, or the heading under the box, takes it.
    int at = box;
    if (inFlight_ || (justStepped_ && screen.rows[box].heading)) at = stepFrom(screen, box, down_);
    if (at < 0) {
        // Off screen, or round the end of a longer page: the next frame shows it.
        justStepped_ = inFlight_;
        inFlight_ = false;
        actions_.push_back({Action::Frame});
        return {};
    }

    const int row = screen.find(label_);
    if (row == -2) return error(quoted(label_) + " stands on more than one row on screen");
    if (row >= 0 && screen.rows[row].heading)
        return error(quoted(label_) + " is a heading, which the cursor passes over");
    if (row == at) {
        selecting_ = false;
        if (event_ == "activate") activateRow();
        return {};
    }
    if (row < 0) {
        if (screen.wholePage || !stoodOn_.insert(screen.rows[at].label).second)
            return error("no row reads " + quoted(label_) + (screen.wholePage ? "" : " on the page") +
                         "; on screen: " + screen.labels());
    } else if (toward_ && (down_ ? row < at : row > at)) {
        return error("the cursor passed " + quoted(label_) + " by, to " + quoted(screen.rows[at].label));
    }
    if (steps_ >= MaxSteps)
        return error("the cursor did not reach " + quoted(label_) + " in " + std::to_string(MaxSteps) +
                     " steps; the selection box is on " + quoted(screen.rows[box].label) +
                     "; on screen: " + screen.labels());

    if (steps_ == 0 && way_.empty() && row >= 0) {
        // The way: round the shorter way on a page shown whole, else toward the row.
        const int rows = static_cast<int>(screen.rows.size());
        down_ = screen.wholePage ? (row - at + rows) % rows <= (at - row + rows) % rows : row > at;
        toward_ = !screen.wholePage;
    }
    tap(down_ ? VkNumpad2 : VkNumpad8, down_ ? PadDown : PadUp, 1);
    ++steps_;
    inFlight_ = !pad_;
    justStepped_ = pad_;
    return {};
}

std::string MenuMove::check(const Host& h, Action::Kind kind) const {
    const MenuScreen screen = readMenuScreen(h.world.screen.frame);
    if (kind == Action::ExpectMenu) {
        if (screen.shown) return {};
        return error(pad_ ? "the menu is not on screen after pad controls 205 and 206"
                          : "the menu is not on screen after keypad 4 and 6");
    }
    // The box on the row, or (but for ExpectBoxExactly) on the heading that
    // the last step reached and that passes the cursor on to the row.
    const int box = screen.selected;
    const int row = screen.find(label_);
    if (box >= 0 && box == row) return {};
    if (kind == Action::ExpectBox && steps_ > 0 && box >= 0 && row >= 0 && screen.rows[box].heading &&
        stepFrom(screen, box, down_) == row)
        return {};
    return error("the selection box is on " + quoted(boxRowOf(screen)) + ", not on " + quoted(label_));
}

std::string MenuMove::beforeFrame(Host& host, std::vector<MoveInput>& input) {
    frameDue_ = false;
    while (!finished_) {
        if (actions_.empty()) {
            if (!selecting_) {
                finished_ = true;
                break;
            }
            if (std::string why = look(host); !why.empty()) {
                finished_ = true;
                return why;
            }
            continue;
        }
        const Action a = actions_.front();
        actions_.pop_front();
        if (a.kind == Action::Frame) {
            frameDue_ = true;
            break;
        }
        if (a.kind == Action::Input) {
            input.push_back(a.input);
        } else if (std::string why = check(host, a.kind); !why.empty()) {
            finished_ = true;
            return why;
        }
    }
    return {};
}

std::string runMenuMove(Host& host, const std::vector<std::string>& words) {
    MenuMove move;
    if (std::string why = move.start(host, words); !why.empty()) return why;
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
              "row LABEL is selected: round the shorter way on a page shown whole, toward the row on a longer one, down "
              "while it is not on screen, unless told",
              runMenuMove);
    r.command("activate",
              "activate LABEL [up|down] [pad]: select LABEL, then keypad 5 (pad: 223) tapped and 2 frames",
              runMenuMove);
    r.command("back",
              "back [pad]: keypad 0 (pad: 225) tapped, then 2 frames (back a page; on the main page the menu closes)",
              runMenuMove);
}

}  // namespace sim
