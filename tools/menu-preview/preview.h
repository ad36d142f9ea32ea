// The live preview: the simulated game in a desktop window (SDL2), running
// at the pace of real time, the plug-in loaded as menu-sim loads it, its
// screen drawn by the screenshots' renderer every frame.
//
// What reaches the plug-in and what the preview keeps for itself:
//   - every key of the window, as the host delivers key messages (see
//     keys.h), except the preview's own keys (previewKeys) and Ctrl+Q; a
//     press and its release that come within one frame (a tap sent by
//     xdotool) are delivered one frame apart, in order, so the plug-in sees
//     the key down in a frame as it sees every key a person taps;
//   - controllers' buttons as the pad controls the menu reads, held while held;
//   - F1 shows or hides the legend and the world's state, F2 to F7 act on
//     the world as the scenario events do (worldAction), F9 starts a fresh game;
//   - when the plug-in file changes, a fresh simulated game loads the new
//     build (a private copy of it, so a build in progress never runs) and the
//     input of the game so far is played into it at full speed (replay.h),
//     so the new build shows the same page and row; one that fails to load
//     leaves the window up with the error on screen, and the next good build
//     gets the replay;
//   - with Options::build, the plug-in's sources are watched and rebuilt
//     (build.h); a failed build's first error lines stay on screen until a
//     build succeeds, while the last good build runs on.
// Problems (a plug-in that did not load, a failed build, a game that
// stopped) are printed to Options::terminal as well.
//
// main.cpp owns the process (options, signals, the figure printed on exit);
// tests drive a Preview frame by frame with step().
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "build.h"
#include "core/host.h"
#include "keys.h"
#include "overlay.h"
#include "render/render.h"
#include "renderer.h"
#include "replay.h"
#include "scenario/key_batches.h"
#include "scenario/menu_moves.h"
#include "scenario/world_actions.h"

namespace preview {

struct Options {
    std::string pluginPath;
    int width = 1280, height = 720;  // the game's screen, and the window's first size
    std::string scenario;            // played live first, then the keyboard takes over
    int framesPerSecond = 60;
    bool offscreen = false;          // SDL's off-screen driver: the preview runs with no window to see
    RendererChoice renderer = RendererChoice::Automatic;  // --renderer (renderer.h)
    bool build = false;              // rebuild the plug-in when its sources change
    std::string buildCommand;        // with build: the command; empty for defaultBuild's
    std::vector<std::string> watch;  // with build: the sources' folders; empty for defaultBuild's
    std::ostream* terminal = nullptr;  // problems are printed here too
};

// Figures of a run, printed on exit.
struct Pace {
    std::uint64_t frames = 0;
    double seconds = 0;        // of real time, from the first frame
    double renderMs = 0;       // summed: the renderer's picture
    double frameWorkMs = 0;    // summed: a whole frame's work (game, picture, window), without the wait
};

class Preview {
public:
    explicit Preview(Options options);
    ~Preview();  // unloads the plug-in as the host does at exit
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    // Opens the window and loads the plug-in. An error when there is no
    // window (no display, unless the off-screen run was asked for) or no
    // build to run; a plug-in that does not load is shown in the window instead.
    std::string open();
    // One window frame: a new build to load, the window's events, then
    // either a share of a replay or one game frame of the real time since
    // the last (the scenario's next steps and the keys first), the picture.
    // False once the window was closed or Ctrl+Q pressed.
    bool step();
    // Waits until the next frame is due (at the options' frame rate).
    void waitForNextFrame();

    // What the window shows now, read back from it (the picture scaled into
    // the window, with the bars beside it).
    sim::render::Image windowPicture();
    // The game's screen with the preview's overlay, as the next picture draws it.
    sim::Screen shownScreen();
    const OverlayPlaces& overlayPlaces() const { return places_; }  // of the picture drawn last

    sim::Host& host() { return *host_; }
    SDL_Window* sdlWindow() { return window_; }
    const std::string& loadError() const { return loadError_; }
    // What the red box shows: the load error, the game's failure, the failed build's lines; empty if none.
    std::string problem() const;
    const std::string& note() const { return note_; }  // the last note, shown for a while
    int loads() const { return loads_; }  // plug-in builds loaded (or tried), the first included
    bool replaying() const { return replaying_; }
    const InputLog& inputLog() const { return log_; }
    const Builder* builder() const { return builder_.get(); }
    bool scenarioDone() const {
        return scenarioLine_ >= scenario_.size() && pendingFrames_ == 0 && waitUntil_ == 0 && !move_;
    }
    bool overlayShown() const { return overlay_; }
    const Pace& pace() const { return pace_; }
    // The renderer that shows the picture, and why it was chosen (for the exit line).
    const std::string& rendererName() const { return rendererName_; }
    // The lines of world state the overlay shows, joined with ~n~.
    std::string worldLine() const;
    // What F7's last shot did ("threw ped 0x10a", "nothing held ..."); empty before one.
    std::string shotOutcome() const;

private:
    void handle(const SDL_Event& event);
    bool deferredWhileReplaying(const SDL_Event& event) const;
    void keyEvent(const SDL_KeyboardEvent& key);
    void sendKey(SDL_Scancode key, bool down, bool wasDown, bool alt);
    void deliverKeys();
    void releaseAllKeys();
    void repeatHeldKey(std::uint64_t nowMs);
    void padButton(SDL_JoystickID pad, int button, bool down);
    void padRemoved(SDL_JoystickID pad);
    void worldAction(PreviewAction action);
    void settleShot();
    void note(const std::string& text, std::uint32_t forMs = 3000);
    void tellTerminal(const std::string& text);
    bool recording() const { return !replaying_ && host_->loaded() && !host_->failed(); }
    void record(InputLog::Entry entry);

    enum class Start { Fresh, Replay };
    void loadPlugin(Start start);
    void watchPlugin(std::uint64_t nowMs);
    void pollBuild(std::uint64_t nowMs);
    void continueReplay();
    void applyLogged(const InputLog::Entry& entry);
    void finishReplay();
    void playScenario();
    bool continueMove();
    void scenarioFailed(const std::string& error);
    void present(bool readBack, sim::render::Image* out);

    Options options_;
    std::unique_ptr<sim::Host> host_;
    std::string loadError_;
    int loads_ = 0;
    std::filesystem::path copies_;  // private folder of the loaded copies

    // The plug-in file as it was last loaded, and a change seen but not yet settled.
    struct FileState {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool operator==(const FileState&) const = default;
    };
    static FileState fileState(const std::string& path);
    std::string namingThePlugin(std::string why, const std::filesystem::path& copy) const;
    FileState loaded_, changed_;
    std::uint64_t changedAt_ = 0, lastPoll_ = 0;

    std::unique_ptr<Builder> builder_;  // with Options::build

    // The input of this game, and a replay of it under way.
    InputLog log_;
    bool replaying_ = false;
    std::uint32_t replayFrame_ = 0;
    std::size_t replayEntry_ = 0;
    Place placeBefore_;              // of the last game that ran, taken at the reload
    bool placeKnown_ = false;
    std::vector<SDL_Event> deferred_;  // input that came during a replay, handled after it

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // the picture, drawn into it while it is locked
    std::string rendererName_;
    OverlayPlaces places_;
    bool quit_ = false;
    bool overlay_ = false;
    std::string note_;
    std::uint64_t noteUntil_ = 0;
    std::string told_;  // the problem printed to the terminal last

    std::map<SDL_Scancode, bool> held_;  // keys down now that were sent to the plug-in
    // Key messages waiting for their frame, one batch a frame: a release whose
    // press waits in the same batch starts the next one.
    sim::KeyBatches keyBatches_;
    SDL_Scancode repeating_ = SDL_SCANCODE_UNKNOWN;
    std::uint64_t nextRepeat_ = 0;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<std::pair<SDL_JoystickID, int>, int> padButtons_;  // (pad, button) held: its control
    std::map<int, int> padHolds_;  // control: buttons holding it, over every pad
    std::uint64_t nativesLastFrame_ = 0;
    // F7's last shot, and whether its note of what it did is still to come.
    sim::LastShot shot_;
    bool shotUnsaid_ = false;

    std::vector<std::string> scenario_;
    std::size_t scenarioLine_ = 0;
    std::uint64_t pendingFrames_ = 0, waitUntil_ = 0;
    // The scenario's menu move under way; after a reload it goes on in the
    // game the replay brought to the same frame.
    std::optional<sim::MenuMove> move_;

    std::uint64_t startedAt_ = 0, lastFrameAt_ = 0, nextFrameAt_ = 0;  // SDL performance counter
    double carryMs_ = 0;  // real time not yet given to the game
    Pace pace_;
};

}  // namespace preview
