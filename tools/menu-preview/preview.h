// The live preview: the simulated game in a desktop window (SDL2), running
// at the pace of real time, the plug-in loaded as menu-sim loads it, its
// screen drawn by the screenshots' renderer every frame.
//
// What reaches the plug-in and what the preview keeps for itself:
//   - every key of the window, as the host delivers key messages (see
//     keys.h), except F1 to F5 and Ctrl+Q;
//   - controllers' buttons as the pad controls the menu reads, held while held;
//   - F1 shows or hides the key legend and the line of world state, F2 to
//     F5 act on the world as the scenario events do (WorldActions below);
//   - when the plug-in file changes, a fresh simulated game loads the new
//     build (a private copy of it, so a build in progress never runs); one
//     that fails to load leaves the window up with the error on screen.
//
// main.cpp owns the process (options, signals, the figure printed on exit);
// tests drive a Preview frame by frame with step().
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/host.h"
#include "render/render.h"

namespace preview {

struct Options {
    std::string pluginPath;
    int width = 1280, height = 720;  // the game's screen, and the window's first size
    std::string scenario;            // played live first, then the keyboard takes over
    int framesPerSecond = 60;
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
    // window; a plug-in that does not load is shown in the window instead.
    std::string open();
    // One frame: the window's events, the scenario's next steps, one game
    // frame of the real time since the last, the picture. False once the
    // window was closed or Ctrl+Q pressed.
    bool step();
    // Waits until the next frame is due (at the options' frame rate).
    void waitForNextFrame();

    // What the window shows now, read back from it (the picture scaled into
    // the window, with the bars beside it).
    sim::render::Image windowPicture();
    sim::Host& host() { return *host_; }
    SDL_Window* sdlWindow() { return window_; }
    const std::string& loadError() const { return loadError_; }
    int loads() const { return loads_; }  // plug-in builds loaded (or tried), the first included
    bool scenarioDone() const { return scenarioLine_ >= scenario_.size() && pendingFrames_ == 0 && waitUntil_ == 0; }
    bool overlayShown() const { return overlay_; }
    const Pace& pace() const { return pace_; }
    // The line of world state the overlay shows.
    std::string worldLine() const;

private:
    void handle(const SDL_Event& event);
    void keyEvent(const SDL_KeyboardEvent& key);
    void sendKey(SDL_Scancode key, bool down, bool wasDown, bool alt);
    void releaseAllKeys();
    void repeatHeldKey(std::uint64_t nowMs);
    void padButton(SDL_JoystickID pad, int button, bool down);
    void padRemoved(SDL_JoystickID pad);
    void worldAction(SDL_Scancode key);
    void note(const std::string& text, std::uint32_t forMs = 3000);

    void loadPlugin();
    void watchPlugin(std::uint64_t nowMs);
    void playScenario();
    sim::Screen shownScreen() const;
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
    FileState loaded_, changed_;
    std::uint64_t changedAt_ = 0, lastPoll_ = 0;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    sim::render::Image picture_;
    bool quit_ = false;
    bool overlay_ = false;
    std::string note_;
    std::uint64_t noteUntil_ = 0;

    std::map<SDL_Scancode, bool> held_;  // keys down now that were sent to the plug-in
    SDL_Scancode repeating_ = SDL_SCANCODE_UNKNOWN;
    std::uint64_t nextRepeat_ = 0;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<std::pair<SDL_JoystickID, int>, int> padButtons_;  // (pad, button) held: its control
    std::map<int, int> padHolds_;  // control: buttons holding it, over every pad
    std::uint64_t nativesLastFrame_ = 0;

    std::vector<std::string> scenario_;
    std::size_t scenarioLine_ = 0;
    std::uint64_t pendingFrames_ = 0, waitUntil_ = 0;

    std::uint64_t startedAt_ = 0, lastFrameAt_ = 0, nextFrameAt_ = 0;  // SDL performance counter
    double carryMs_ = 0;  // real time not yet given to the game
    Pace pace_;
};

}  // namespace preview
