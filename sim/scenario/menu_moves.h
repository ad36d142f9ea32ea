// The scenario's menu moves, made of the key events scenarios write by hand
// and spaced as they space them, so that a file written with them plays the
// same frames as one written key by key:
//
//   open              key down VK_NUMPAD4, key down VK_NUMPAD6, frames 2,
//                     key up VK_NUMPAD4, key up VK_NUMPAD6, frames 2;
//                     then the menu must be on screen
//   select "LABEL"    key tap VK_NUMPAD2 (down) or VK_NUMPAD8 (up), frames 1,
//                     once a step, as many steps as the row is away
//   activate "LABEL"  select "LABEL", key tap VK_NUMPAD5, frames 2; the
//                     selection box must be where the steps took it before
//                     keypad 5 is released (the row answers the release)
//   back              key tap VK_NUMPAD0, frames 2 (the menu must be on screen)
//
// With the word `pad` each sends the pad controls of input group 2 in place
// of the keys, held for a frame as a key is tapped: 205 and 206 (open), 233
// and 232 (down and up), 223 (activate), 225 (back). The menu answers a pad
// control in the frame it is pressed, a keypad key in the frame after its
// release, so the pad's steps show on screen a frame sooner; and as 223
// answers its press, activate checks the box before it presses 223 and,
// for the row the press was read on, in the frame that answered it.
//
// select finds the row on the screen after the last frame (menu_screen.h)
// and counts its steps before it sends the first: the menu reads a key
// after it has drawn, so no frame in between shows where a step took the
// cursor. The steps follow the menu's rules:
//
// - A step moves the cursor by a row; up on the first row that is not a
//   heading (or above it) wraps to the last such row, down on the last such
//   row to the first.
// - A heading passes the cursor on, in the frame after the step that
//   reached it: going down, over every heading in a row to the next row;
//   going up, to the row above it only, so the cursor stays on a second
//   heading above the first and the next step moves on from there.
// - select goes the way of fewer steps, down when both are as long, or the
//   way it is told (`select "LABEL" up`). It goes round an end of the page
//   only when the whole page is on screen, and never leaves the rows on
//   screen.
//
// Where the last step leaves the cursor shows only a frame or two later;
// the host keeps it (Host::scenarioMemory) for a select or an activate that
// follows within a frame. Keys pressed by hand leave no such note: a
// select after them needs a screen that has caught up with them, and says
// so when the menu answered a key in the last frame or the box is on a
// heading that is passing the cursor on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sim {

class Host;

// What a move gives the game before one of its frames.
struct MoveInput {
    enum Kind { KeyDown, KeyUp, PadDown, PadUp } kind;
    std::uint32_t code;  // the virtual key, or the pad control
};

// One move, planned from the screen before its first key and played a frame
// at a time by its caller (runMenuMove, or the preview, which shows each of
// its frames as it runs):
//
//     move.plan(host, words);
//     while (!move.done()) {
//         move.beforeFrame(host, input);  // give the game `input`, then
//         if (move.frameDue()) ...        // run a frame
//     }
class MenuMove {
public:
    // Whether the line's first word names a move: open, select, activate, back.
    static bool named(const std::vector<std::string>& words);

    // Plans the move from the screen after the host's last frame; an error
    // (and nothing to play) when it cannot be made.
    std::string plan(const Host& host, const std::vector<std::string>& words);
    // Makes the move's part up to its next frame: its checks of the screen
    // the last frame left, its note of where the cursor goes, and the input
    // for that frame, added to `input` for the caller to give the game.
    // Then frameDue() says whether the caller is to run that frame; when it
    // does not, the move has ended. An error ends the move.
    std::string beforeFrame(Host& host, std::vector<MoveInput>& input);
    bool frameDue() const { return frameDue_; }
    bool done() const { return next_ == actions_.size(); }

private:
    struct Action {
        enum Kind { Input, Frame, ExpectMenu, ExpectBox, Note } kind;
        MoveInput input{};  // Input
        std::string label;  // ExpectBox: the row under the box; Note: where the cursor ends
        std::string boxNow, boxNext;  // Note: the rows under the box in the frame it is noted and the next
        Action(Kind k, std::string text = {}) : kind(k), label(std::move(text)) {}
        Action(MoveInput::Kind k, std::uint32_t code) : kind(Input), input{k, code} {}
    };
    std::string error(const std::string& why) const { return event_ + ": " + why; }
    void tap(std::uint32_t key, std::uint32_t control, int framesAfter);
    std::string planSelect(const Host& host, const std::string& label, const std::string& way);
    std::string act(Host& host, const Action& action) const;

    std::string event_;
    bool pad_ = false;  // the pad's controls in place of the keys
    std::vector<Action> actions_;
    std::size_t next_ = 0;
    bool frameDue_ = false;
    // select: the rows under the box once the steps are sent, in the frame
    // after their last and the one after that
    std::string boxNow_, boxNext_;
};

// Gives the game a move's input as the scenario events `key` and `pad` do.
void giveMoveInput(Host& host, const MoveInput& input);

// Runs a move to its end (the scenario events open, select, activate and back).
std::string runMenuMove(Host& host, const std::vector<std::string>& words);

}  // namespace sim
