// The scenario's menu moves, made of the key events scenarios write by hand
// and spaced as they space them, so that a file written with them plays the
// same frames as one written key by key:
//
//   open              key down VK_NUMPAD4, key down VK_NUMPAD6, frames 2,
//                     key up VK_NUMPAD4, key up VK_NUMPAD6, frames 2;
//                     then the menu must be on screen
//   select "LABEL"    key tap VK_NUMPAD2 (down) or VK_NUMPAD8 (up), frames 1,
//                     a step at a time until the row LABEL is selected
//   activate "LABEL"  select "LABEL", key tap VK_NUMPAD5, frames 2; the
//                     selection box must be on the row before keypad 5 is
//                     released (the row answers the release)
//   back              key tap VK_NUMPAD0, frames 2 (the menu must be on screen)
//
// With the word `pad` each sends the pad controls of input group 2 in place
// of the keys, held for a frame as a key is tapped: 205 and 206 (open), 233
// and 232 (down and up), 223 (activate), 225 (back). The menu answers a pad
// control in the frame it is pressed, a keypad key in the frame after its
// release; and as 223 answers its press, activate checks the box before it
// presses 223 and, for the row the press was read on, in the frame that
// answered it.
//
// select is a loop over the screen the menu last drew (menu_screen.h):
// before each step it reads where the cursor stands and where the row is,
// sends one step toward it and looks again after the step's frames. It
// keeps nothing between two lines, and reads nothing but the screen and the
// steps it sent itself:
//
// - The way: the one it is told (`select "LABEL" up`); else, on a page
//   shown whole, the way round with fewer rows to pass (down when both are
//   as long); on a longer page toward the row, without going round an end;
//   down while the row is not on screen, until it appears.
// - The menu draws before it reads the keys, so a keypad step shows only in
//   the frame after the step's last: when select looks, its last step has
//   not shown yet. It counts that step as taken to the next row of its way
//   that is not a heading (a heading passes the cursor on), round the end on
//   a page shown whole; where that row is not on screen it runs a frame and
//   looks again. A pad step shows in the step's own frames, on the heading
//   it reached while the heading passes the cursor on.
// - A screen that has not caught up with keys pressed before the line (the
//   menu answered one in the last frame, or the box is on a heading other
//   than the first row, which may be passing the cursor on) gets a frame
//   before the first step.
// - It fails its line, naming what is on screen, when the row is a heading
//   or reads on several rows, when the menu is not on screen, when the
//   cursor passed the row by, when the row is nowhere on the page (the
//   cursor came round to a row it stood on), and after MaxSteps steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace sim {

class Host;
struct MenuScreen;

// What a move gives the game before one of its frames.
struct MoveInput {
    enum Kind { KeyDown, KeyUp, PadDown, PadUp } kind;
    std::uint32_t code;  // the virtual key, or the pad control
};

// One move, played a frame at a time by its caller (runMenuMove, or the
// preview, which shows each of its frames as it runs):
//
//     move.start(host, words);
//     while (!move.done()) {
//         move.beforeFrame(host, input);  // give the game `input`, then
//         if (move.frameDue()) ...        // run a frame
//     }
class MenuMove {
public:
    // The most steps a select sends: more than twice the rows of any page.
    static constexpr int MaxSteps = 60;

    // Whether the line's first word names a move: open, select, activate, back.
    static bool named(const std::vector<std::string>& words);

    // Reads the move's words and checks that it can start on the screen
    // after the host's last frame; an error (and nothing to play) when not.
    std::string start(const Host& host, const std::vector<std::string>& words);
    // Makes the move's part up to its next frame: its looks at the screen
    // the last frame left, and the input for that frame, added to `input`
    // for the caller to give the game. Then frameDue() says whether the
    // caller is to run that frame; when it does not, the move has ended. An
    // error ends the move.
    std::string beforeFrame(Host& host, std::vector<MoveInput>& input);
    bool frameDue() const { return frameDue_; }
    bool done() const { return finished_; }

private:
    struct Action {
        enum Kind { Input, Frame, ExpectMenu, ExpectBox, ExpectBoxExactly } kind;
        MoveInput input{};
        Action(Kind k) : kind(k) {}
        Action(MoveInput::Kind k, std::uint32_t code) : kind(Input), input{k, code} {}
    };
    std::string error(const std::string& why) const { return event_ + ": " + why; }
    void tap(std::uint32_t key, std::uint32_t control, int framesAfter);
    void activateRow();
    // The select loop's look: queues the next step or frame, or ends the select.
    std::string look(const Host& host);
    std::string lookFirst(const MenuScreen& screen, const Host& host, bool& wait);
    std::string check(const Host& host, Action::Kind kind) const;

    std::string event_;
    bool pad_ = false;  // the pad's controls in place of the keys
    std::deque<Action> actions_;
    bool frameDue_ = false;
    bool finished_ = false;

    // select
    bool selecting_ = false;
    std::string label_;
    std::string way_;           // "up", "down" or "" (select chooses)
    bool down_ = true;          // the way chosen
    bool toward_ = false;       // chosen toward the row on a longer page: it must not pass the row by
    int steps_ = 0;             // steps sent
    int waits_ = 0;             // frames run before the first step
    bool inFlight_ = false;     // a keypad step the screen does not show yet
    bool justStepped_ = false;  // the box may be on a heading that passes the cursor on
    bool headingWaited_ = false;
    std::set<std::string> stoodOn_;  // rows the cursor stood on, while the row is not on screen
};

// Gives the game a move's input as the scenario events `key` and `pad` do.
void giveMoveInput(Host& host, const MoveInput& input);

// Runs a move to its end (the scenario events open, select, activate and back).
std::string runMenuMove(Host& host, const std::vector<std::string>& words);

}  // namespace sim
