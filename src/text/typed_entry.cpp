// The typed-text overlay. It runs inside the page that called it and waits
// frames itself, so while it runs the menu is not drawn, no feature works
// and nothing navigates.
#include "text/typed_entry.h"

#include <cstdint>
#include <cstring>

#include "appearance/appearance.h"
#include "features/entity_helpers.h"
#include "host/host.h"
#include "host/natives.h"
#include "input/keyboard.h"
#include "input/typed_keys.h"
#include "menu/draw.h"
#include "text/messages.h"

char typedText[50] = {};

namespace {
// The box: it slides in from the right, then stays where the slide-in left it.
constexpr float BoxStartX = 2.0f;
constexpr float BoxStepX = 0.005f;
constexpr float BoxStopX = 0.475f;  // the slide-in goes on while x is above it
constexpr float BoxY = 0.9389f;
constexpr float BoxWidth = 0.3875f;
constexpr float BoxHeight = 0.736f;
constexpr std::int32_t BoxAlpha = 120;
constexpr std::uint32_t SlideStepWaitMs = 10;
constexpr std::uint32_t EntryPassWaitMs = 5;

constexpr int LabelFont = 1;
constexpr float LabelX = 0.2836f;
constexpr float LabelY = 0.9129f;
constexpr int TypedFont = 14;
constexpr float TypedX = 0.46f;
constexpr float TypedY = 0.9f;

// The longest typedText may grow: what the scratch text of joinText holds.
constexpr std::size_t TypedTextCapacity = sizeof typedText - 1;
static_assert(sizeof typedText == ScratchTextSize, "typed text and the scratch text hold the same");

enum class KeyAction : std::uint8_t { Append, Cancel, Erase };

struct TypedKey {
    std::uint32_t key;     // virtual-key code, as the queue of typed keys holds it
    KeyAction action;
    char character;        // what Append appends
};

// The keys the entry types with, and what each does.
constexpr TypedKey TypedKeys[] = {
    {'1', KeyAction::Append, '1'},      {'2', KeyAction::Append, '2'},  {'3', KeyAction::Append, '3'},
    {'4', KeyAction::Append, '4'},      {'5', KeyAction::Append, '5'},  {'6', KeyAction::Append, '6'},
    {'7', KeyAction::Append, '7'},      {'8', KeyAction::Append, '8'},  {'9', KeyAction::Append, '9'},
    {'0', KeyAction::Append, '0'},
    {'A', KeyAction::Append, 'A'},      {'B', KeyAction::Append, 'B'},  {'C', KeyAction::Append, 'C'},
    {'D', KeyAction::Append, 'D'},      {'E', KeyAction::Append, 'E'},  {'F', KeyAction::Append, 'F'},
    {'G', KeyAction::Append, 'G'},      {'H', KeyAction::Append, 'H'},  {'I', KeyAction::Append, 'I'},
    {'J', KeyAction::Append, 'J'},      {'K', KeyAction::Append, 'K'},  {'L', KeyAction::Append, 'L'},
    {'M', KeyAction::Append, 'M'},      {'N', KeyAction::Append, 'N'},  {'O', KeyAction::Append, 'O'},
    {'P', KeyAction::Append, 'P'},      {'Q', KeyAction::Append, 'Q'},  {'R', KeyAction::Append, 'R'},
    {'S', KeyAction::Append, 'S'},      {'T', KeyAction::Append, 'T'},  {'U', KeyAction::Append, 'U'},
    {'V', KeyAction::Append, 'V'},      {'W', KeyAction::Append, 'W'},  {'X', KeyAction::Append, 'X'},
    {'Y', KeyAction::Append, 'Y'},      {'Z', KeyAction::Append, 'Z'},
    {VK_ESCAPE, KeyAction::Cancel, 0},
    {VK_SPACE, KeyAction::Append, ' '},
    {VK_BACK, KeyAction::Erase, 0},
};
static_assert(sizeof TypedKeys / sizeof TypedKeys[0] == 39, "10 digits, 26 letters, Escape, space, Backspace");

// The keyboard handler queues the releases of exactly these keys.
constexpr bool queuedAsTyped() {
    std::size_t queued = 0;
    for (const TypedKey& k : TypedKeys)
        if (!isTypedKeyMessage(k.key, true, true)) return false;
    for (std::uint32_t key = 0; key < KeyCount; ++key)
        if (key != VK_RETURN && isTypedKeyMessage(key, true, true)) ++queued;
    return queued == sizeof TypedKeys / sizeof TypedKeys[0];
}
static_assert(queuedAsTyped(), "the queue of typed keys holds the releases of the entry's keys, no others");

const TypedKey* typedKeyOf(std::uint32_t key) {
    for (const TypedKey& k : TypedKeys)
        if (k.key == key) return &k;
    return nullptr;
}

// The F key also puts the character back into its vehicle.
constexpr char SeatKeyCharacter = 'F';

// The game reads the keyboard itself: unless its controls are disabled on
// every frame of the entry, Escape opens its pause menu (which closes the
// menu), the digits change the weapon and letters walk the character. The
// player's controls (0) and the front end's (2), for one frame each time.
constexpr int PlayerControls = 0;
constexpr int FrontendControls = 2;

void drawBox(float x) {
    const ColourSlot& c = appearance.titleBoxColour;
    drawRect(x, BoxY, BoxWidth, BoxHeight, c.red, c.green, c.blue, BoxAlpha);
}

// typedText = joinText(typedText, ch), kept in typedText's own storage. A
// character that would pass the capacity is dropped, so typedText never
// outgrows the scratch text it is joined in.
bool appendCharacter(char ch) {
    if (std::strlen(typedText) >= TypedTextCapacity) return false;
    const char single[2] = {ch, '\0'};
    const char* joined = joinText(typedText, single);
    std::size_t n = 0;
    for (; n < TypedTextCapacity && joined[n] != '\0'; ++n) typedText[n] = joined[n];
    typedText[n] = '\0';
    return true;
}

void eraseLastCharacter() {
    const std::size_t length = std::strlen(typedText);
    if (length > 0) typedText[length - 1] = '\0';
}

// Seats the character in the first free seat of currentVehicle; with no
// seat free nobody is moved (the driver is never pushed out).
void returnToVehicle() {
    const int seat = findFreeSeat();
    if (seat == NoFreeSeat) return;
    seatPedInCurrentVehicle(PLAYER_PED_ID(), seat);
}

// The game's controls off for this frame: the game reads the keyboard
// itself, and the keys typed into the entry must not reach it.
void keepKeysFromTheGame() {
    DISABLE_ALL_CONTROL_ACTIONS(PlayerControls);
    DISABLE_ALL_CONTROL_ACTIONS(FrontendControls);
}

// Whether the character the entry began with is still the player's and the
// game has taken it out of its vehicle: only then does F put it back.
bool takenOutOfItsVehicle(Ped entryPed) {
    const Ped now = PLAYER_PED_ID();
    return now == entryPed && !IS_PED_IN_ANY_VEHICLE(now, false);
}

enum class Typed : std::uint8_t { More, Entered, Cancelled };

// Every key queued since the last pass, in the order typed, up to and
// including Enter or Escape (the keys after them are left for no one: the
// next entry empties the queue).
Typed handleTypedKeys(bool wasInVehicle, Ped entryPed) {
    for (std::uint8_t code; typedKeyQueue.pop(code);) {
        if (code == VK_RETURN) return Typed::Entered;
        const TypedKey* k = typedKeyOf(code);
        if (k == nullptr) continue;
        if (k->action == KeyAction::Cancel) return Typed::Cancelled;
        if (k->action == KeyAction::Erase) {
            eraseLastCharacter();
        } else if (appendCharacter(k->character) && k->character == SeatKeyCharacter && wasInVehicle &&
                   takenOutOfItsVehicle(entryPed)) {
            returnToVehicle();
        }
    }
    return Typed::More;
}
}  // namespace

// The entry opens on the frame of the select that called it: the queue of
// typed keys is emptied, and from that frame to the one it returns in, the
// game's controls are disabled on every frame (the slide-in's too), so
// nothing typed reaches the game. Keys typed during the slide-in wait in
// the queue and are typed in once the box has arrived.
//
// One pass of the entry loop per frame (its 5 ms wait is shorter than a frame):
//
//   at the start of a pass               the pass
//   always                               disables the game's controls for this frame
//   Enter came through the queue, or     returns typedText before waiting
//     Enter down (press < 5000 ms)
//     with no key queued
//   keys queued                          waits, draws, handles each in the order
//                                        typed, draws typedText
//   Escape among them                    returns cancelledText; typedText is not drawn
//   49 characters, a key typed           the character is dropped
//   F, and the game took the character   F is typed and the character is put back
//     out of its vehicle                 into currentVehicle
const char* promptText() {
    typedKeyQueue.clear();
    float x = BoxStartX;
    do {
        keepKeysFromTheGame();
        hostWait(SlideStepWaitMs);
        drawBox(x);
        x -= BoxStepX;
    } while (x > BoxStopX);

    const Ped entryPed = PLAYER_PED_ID();
    const bool wasInVehicle = IS_PED_IN_ANY_VEHICLE(entryPed, false);

    Typed typed = Typed::More;
    for (;;) {
        keepKeysFromTheGame();
        if (typed == Typed::Entered || (isKeyDown(VK_RETURN) && typedKeyQueue.empty())) return typedText;
        hostWait(EntryPassWaitMs);
        drawBox(x);

        resetTextStyle();
        SET_TEXT_FONT(LabelFont);
        drawText("INPUT:", LabelX, LabelY);

        typed = handleTypedKeys(wasInVehicle, entryPed);
        if (typed == Typed::Cancelled) return cancelledText;

        resetTextStyle();
        SET_TEXT_FONT(TypedFont);
        SET_TEXT_CENTRE(true);
        drawText(typedText, TypedX, TypedY);
    }
}
