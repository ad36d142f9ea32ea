// The preview's frame loop, its input and its plug-in loads. Sections:
//   [SECTION] Opening the window
//   [SECTION] The plug-in, hot reload and builds
//   [SECTION] Replay
//   [SECTION] Scenario
//   [SECTION] Frames
//   [SECTION] Events
//   [SECTION] The picture
// The world actions and the line of world state are in world_actions.cpp.
#include "preview.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <system_error>
#include <thread>

#include "core/loader.h"
#include "keys.h"
#include "scenario/parse.h"
#include "scenario/scenario.h"

namespace preview {

namespace fs = std::filesystem;

namespace {

std::uint64_t nowMs() { return SDL_GetTicks64(); }

// A replay runs this long in each window frame, so the window stays live.
constexpr double ReplayShareMs = 25;

constexpr const char* NoDisplayAdvice =
    "run it under xvfb-run (xvfb-run -a menu-preview ...) or set DISPLAY to a running X server; "
    "--offscreen runs it without a window";

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    if (what.empty()) return text;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

Preview::Preview(Options options) : options_(std::move(options)) {}

Preview::~Preview() {
    builder_.reset();  // a build still running is stopped
    if (host_ && host_->loaded()) host_->unload();
    host_.reset();
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (window_ != nullptr) SDL_Quit();
    std::error_code ignored;
    if (!copies_.empty()) fs::remove_all(copies_, ignored);
}

// --- [SECTION] Opening the window -----------------------------------------------------------

std::string Preview::open() {
    if (options_.width < 16 || options_.height < 16 || options_.width > 8192 || options_.height > 8192)
        return "the size must be from 16x16 to 8192x8192";
    if (!options_.scenario.empty()) {
        std::ifstream in(options_.scenario);
        if (!in) return "cannot open the scenario " + options_.scenario;
        for (std::string line; std::getline(in, line);) scenario_.push_back(line);
    }
    if (options_.build) {
        BuildSetup setup = defaultBuild(options_.pluginPath);
        if (!options_.buildCommand.empty()) setup.command = options_.buildCommand;
        if (!options_.watch.empty()) setup.watched.assign(options_.watch.begin(), options_.watch.end());
        if (setup.command.empty() || setup.watched.empty()) return "--build: " + setup.error;
        for (const fs::path& folder : setup.watched)
            if (!fs::is_directory(folder)) return "--build: no folder " + folder.string() + " to watch";
        if (setup.sourceFolder.empty()) setup.sourceFolder = fs::current_path();
        builder_ = std::make_unique<Builder>(setup.command, setup.watched, setup.sourceFolder);
    }

    // SIGINT is main's to handle; the plug-in is unloaded on the way out.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr || *value == '\0';
    };
    const auto noDisplay = [&](const std::string& why) {
        return "no display to open the window on (" + why + "): " + NoDisplayAdvice;
    };
    if (options_.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        // Without a display SDL would fall back to its off-screen driver and
        // run with no window to see.
        if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
            return noDisplay("DISPLAY is not set");
        // An X display only: SDL need not try Wayland first, which says only "XDG_RUNTIME_DIR is invalid".
        if (unset("SDL_VIDEODRIVER") && unset("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    const std::string display = unset("DISPLAY") ? std::string("DISPLAY is not set")
                                                 : std::string("DISPLAY ") + std::getenv("DISPLAY") + " cannot be opened";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        const std::string error = options_.offscreen ? std::string("no window: ") + SDL_GetError()
                                                     : noDisplay(display + ": " + SDL_GetError());
        SDL_Quit();
        return error;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !options_.offscreen) {
        SDL_Quit();
        return noDisplay(display + "; SDL chose its " + driver + " driver");
    }
    window_ = SDL_CreateWindow("menu-preview (F1: keys)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        const std::string error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return error;
    }
    const ChosenRenderer chosen = createRenderer(window_, options_.renderer);
    if (chosen.renderer == nullptr) return chosen.error;
    renderer_ = chosen.renderer;
    rendererName_ = chosen.description;

    copies_ = fs::temp_directory_path() / ("menu-preview-" + std::to_string(::getpid()));
    std::error_code error;
    fs::create_directories(copies_, error);
    if (error) return "cannot make " + copies_.string() + ": " + error.message();
    loadPlugin(Start::Fresh);
    return {};
}

// --- [SECTION] The plug-in, hot reload and builds ---------------------------------------------

// The loader names the copy, as "load COPY: COPY: what": say the plug-in's own name, once.
std::string Preview::namingThePlugin(std::string why, const fs::path& copy) const {
    why = replaceAll(why, "load " + copy.string() + ": ", "");
    why = replaceAll(why, copy.string() + ": ", "");
    return replaceAll(why, copy.string(), options_.pluginPath);
}

Preview::FileState Preview::fileState(const std::string& path) {
    std::error_code error;
    FileState state;
    state.exists = fs::is_regular_file(path, error);
    if (state.exists) {
        state.size = fs::file_size(path, error);
        state.written = fs::last_write_time(path, error);
    }
    return state;
}

void Preview::loadPlugin(Start start) {
    ++loads_;
    // A private copy: the build may rewrite the file while the copy runs.
    std::error_code error;
    const FileState state = fileState(options_.pluginPath);
    const fs::path copy = copies_ / ("plugin-" + std::to_string(loads_) + fs::path(options_.pluginPath).extension().string());
    const bool copied = state.exists && fs::copy_file(options_.pluginPath, copy, fs::copy_options::overwrite_existing, error);
    // A file the loader would refuse before loading it (one cut short, left
    // by a link that stopped half-way) does not end the game that runs: the
    // last good build runs on and the reason stays on screen until a build loads.
    if (const std::string refused = copied ? sim::pluginFileProblem(copy.string()) : std::string();
        !refused.empty() && host_ && host_->loaded() && !host_->failed()) {
        loaded_ = state;
        changed_ = {};
        fs::remove(copy, error);
        loadError_ = "the plug-in " + options_.pluginPath + " did not load: " + namingThePlugin(refused, copy) +
                     "; the last good build runs on";
        return;
    }
    // Where the game that ran stands, for the replay to be checked against. A
    // game cut short by a failure shows nothing of its place any more; one
    // still being replayed is not there yet; with no build loaded the place
    // of the last game that ran still holds.
    if (host_ && host_->loaded() && !replaying_) {
        placeKnown_ = !host_->failed();
        if (placeKnown_) placeBefore_ = placeOf(host_->world.screen.frame);
    }
    std::vector<int> heldControls;
    for (const auto& [control, holds] : padHolds_)
        if (holds > 0) heldControls.push_back(control);
    if (host_ && host_->loaded()) host_->unload();
    host_.reset();  // the world and everything the last build did go with it
    host_ = std::make_unique<sim::Host>();
    host_->world.screen.width = options_.width;
    host_->world.screen.height = options_.height;
    replaying_ = false;
    shot_ = {};  // a replay fires it again in the new game
    shotUnsaid_ = false;

    if (start == Start::Fresh) {
        // As at the start: no input yet (keys held now were never pressed in
        // this game), the scenario from its first line.
        log_.clear();
        deferred_.clear();
        placeKnown_ = false;
        held_.clear();
        keyBatches_.clear();
        repeating_ = SDL_SCANCODE_UNKNOWN;
        scenarioLine_ = 0;
        pendingFrames_ = waitUntil_ = 0;
        move_.reset();
    }

    loaded_ = state;
    changed_ = {};
    if (!copied) {
        loadError_ = "cannot read the plug-in " + options_.pluginPath + (error ? ": " + error.message() : "");
        return;
    }
    if (!host_->load(copy.string())) {
        loadError_ = "the plug-in " + options_.pluginPath + " did not load: " + namingThePlugin(host_->failure(), copy);
        return;
    }
    loadError_.clear();
    if (start == Start::Fresh) {
        for (int control : heldControls) {
            host_->world.input.padDown(control);
            record({InputLog::Entry::PadDown, 0, {}, control, {}, {}});
        }
        if (loads_ > 1) note("a fresh game with " + fs::path(options_.pluginPath).filename().string());
        return;
    }
    if (log_.frames() == 0 && log_.entries.empty()) {
        note("reloaded " + fs::path(options_.pluginPath).filename().string() + ": a fresh game");
        return;
    }
    replaying_ = true;
    replayFrame_ = 0;
    replayEntry_ = 0;
}

void Preview::watchPlugin(std::uint64_t now) {
    if (now - lastPoll_ < 200) return;
    lastPoll_ = now;
    const FileState state = fileState(options_.pluginPath);
    if (state == loaded_ || !state.exists) {
        changed_ = {};
        return;
    }
    if (!(state == changed_)) {
        changed_ = state;
        changedAt_ = now;
        return;
    }
    // Loaded once the file has stayed the same for a moment: a linker writes it in pieces.
    if (now - changedAt_ >= 300) loadPlugin(Start::Replay);
}

void Preview::pollBuild(std::uint64_t now) {
    if (!builder_) return;
    switch (builder_->poll(now)) {
        case Builder::Event::Succeeded:
            // The build has finished writing: a changed plug-in is loaded without
            // waiting for it to settle (after a replay under way, by watchPlugin).
            if (!replaying_ && !(fileState(options_.pluginPath) == loaded_)) loadPlugin(Start::Replay);
            break;
        case Builder::Event::Started:
        case Builder::Event::Failed:
        case Builder::Event::None: break;
    }
}

// --- [SECTION] Replay ---------------------------------------------------------------------------

void Preview::applyLogged(const InputLog::Entry& entry) {
    switch (entry.kind) {
        case InputLog::Entry::Key: host_->queueKey(entry.key); break;
        case InputLog::Entry::PadDown: host_->world.input.padDown(entry.control); break;
        case InputLog::Entry::PadUp: host_->world.input.padUp(entry.control); break;
        case InputLog::Entry::WorldAction: worldAction(entry.action); break;
        case InputLog::Entry::ScenarioLine: sim::runScenarioLine(*host_, entry.line); break;
    }
}

void Preview::continueReplay() {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t until =
        SDL_GetPerformanceCounter() + static_cast<std::uint64_t>(ReplayShareMs * static_cast<double>(frequency) / 1000.0);
    host_->keepCalls = false;  // nobody reads the calls of frames that were seen before
    const auto applyUpTo = [&](std::uint32_t frame) {
        while (replayEntry_ < log_.entries.size() && log_.entries[replayEntry_].frame <= frame)
            applyLogged(log_.entries[replayEntry_++]);
    };
    while (replayFrame_ < log_.frames() && !host_->failed()) {
        host_->frameMs = log_.frameMs[replayFrame_];
        applyUpTo(replayFrame_);
        host_->runFrame();
        ++replayFrame_;
        if (SDL_GetPerformanceCounter() >= until) break;
    }
    host_->keepCalls = true;
    if (replayFrame_ < log_.frames() && !host_->failed()) return;
    if (!host_->failed()) applyUpTo(log_.frames());
    finishReplay();
}

void Preview::finishReplay() {
    replaying_ = false;
    host_->calls.clear();
    const std::string name = fs::path(options_.pluginPath).filename().string();
    const Place now = placeOf(host_->world.screen.frame);
    if (host_->failed()) {
        tellTerminal("the replay of your input stopped at frame " + std::to_string(replayFrame_) + " of " +
                     std::to_string(log_.frames()));
        note("reloaded " + name + ": the replay stopped at frame " + std::to_string(replayFrame_) + " of " +
                 std::to_string(log_.frames()) + " (F9: a fresh game)",
             15000);
    } else if (placeKnown_ && !samePlace(placeBefore_, now)) {
        const std::string text = "reloaded " + name + ", but the replay of your input did not come back to the same "
                                 "place: before the reload " + placeBefore_.describe() + ", now " + now.describe() +
                                 " (F9: a fresh game)";
        tellTerminal(text);
        note(text, 15000);
    } else {
        note("reloaded " + name + ": your input replayed (" + std::to_string(log_.frames()) + " frames), " +
             now.describe());
    }
    // What was pressed meanwhile, now for the game that runs.
    std::vector<SDL_Event> waiting;
    waiting.swap(deferred_);
    for (const SDL_Event& event : waiting) handle(event);
}

void Preview::record(InputLog::Entry entry) {
    if (!recording()) return;
    entry.frame = log_.frames();
    log_.entries.push_back(std::move(entry));
}

// --- [SECTION] Scenario ------------------------------------------------------------------------

void Preview::playScenario() {
    while (pendingFrames_ == 0 && waitUntil_ == 0 && !host_->failed()) {
        if (move_) {
            if (!continueMove()) return;
            continue;
        }
        if (scenarioLine_ >= scenario_.size()) return;
        const std::string& line = scenario_[scenarioLine_++];
        const std::vector<std::string> words = sim::scenarioLineWords(line);
        if (words.empty()) continue;
        // Frames, waits and menu moves run live, one frame a window frame; everything else at once.
        if (sim::MenuMove::named(words)) {
            move_.emplace();
            if (const std::string error = move_->start(*host_, words); !error.empty()) {
                move_.reset();
                scenarioFailed(error);
            }
            continue;
        }
        // A count the command refuses goes to it, which fails the line with its own words.
        long long count = -1;
        if ((words[0] == "frames" || words[0] == "wait") && words.size() == 2 &&
            !sim::parseIntIn(words[1], 0, words[0] == "frames" ? sim::MostFramesOfALine : sim::MostWaitOfALine, count))
            count = -1;
        if (count >= 0 && words[0] == "frames") {
            pendingFrames_ = static_cast<std::uint64_t>(count);
        } else if (count > 0) {
            waitUntil_ = host_->gameTime() + static_cast<std::uint64_t>(count);
        } else if (count < 0) {
            record({InputLog::Entry::ScenarioLine, 0, {}, 0, {}, line});
            const std::string error = sim::runScenarioLine(*host_, line);
            if (!error.empty()) scenarioFailed(error);
        }
    }
}

// The move under way up to its next frame: its input is delivered (and kept
// for a replay) as the keyboard's and the pad's are. False while its frame
// is due; true once the move has ended.
bool Preview::continueMove() {
    std::vector<sim::MoveInput> input;
    const std::string error = move_->beforeFrame(*host_, input);
    for (const sim::MoveInput& given : input) {
        InputLog::Entry entry;
        const bool key = given.kind == sim::MoveInput::KeyDown || given.kind == sim::MoveInput::KeyUp;
        if (key) {
            entry.kind = InputLog::Entry::Key;
            entry.key = given.kind == sim::MoveInput::KeyDown ? sim::KeyMessage::press(given.code)
                                                               : sim::KeyMessage::release(given.code);
        } else {
            entry.kind = given.kind == sim::MoveInput::PadDown ? InputLog::Entry::PadDown : InputLog::Entry::PadUp;
            entry.control = static_cast<int>(given.code);
        }
        record(entry);
        applyLogged(entry);
    }
    if (error.empty() && move_->frameDue()) return false;
    move_.reset();
    if (!error.empty()) scenarioFailed(error);
    return true;
}

// The line that failed is the last read; the scenario ends there.
void Preview::scenarioFailed(const std::string& error) {
    const std::string where = options_.scenario + ":" + std::to_string(scenarioLine_) + ": ";
    note(where + error, 10000);
    tellTerminal(where + error);
    scenarioLine_ = scenario_.size();
}

// --- [SECTION] Frames --------------------------------------------------------------------------

bool Preview::step() {
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (startedAt_ == 0) {
        startedAt_ = lastFrameAt_ = nextFrameAt_ = counter;
        carryMs_ = 1000.0 / options_.framesPerSecond;  // the first frame is a frame's time long
    }
    const std::uint64_t now = nowMs();
    pollBuild(now);
    if (!replaying_) watchPlugin(now);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (replaying_ && deferredWhileReplaying(event))
            deferred_.push_back(event);
        else
            handle(event);
    }
    if (quit_) return false;

    if (replaying_) {
        continueReplay();
        // The game's time stands still while its past is replayed.
        lastFrameAt_ = SDL_GetPerformanceCounter();
    } else {
        repeatHeldKey(now);
        // The game's time follows real time: the frame lasts what has passed since the last.
        carryMs_ += static_cast<double>(counter - lastFrameAt_) * 1000.0 / frequency;
        lastFrameAt_ = counter;
        const auto frameMs = static_cast<std::uint32_t>(std::clamp(std::floor(carryMs_), 1.0, 250.0));
        carryMs_ = std::max(0.0, carryMs_ - frameMs);
        host_->frameMs = frameMs;

        playScenario();
        deliverKeys();
        const bool recorded = recording();
        host_->calls.clear();
        host_->runFrame();
        if (recorded) log_.frameMs.push_back(static_cast<std::uint16_t>(frameMs));
        nativesLastFrame_ = host_->calls.size();
        host_->calls.clear();  // a live run would otherwise keep every call it ever made
        if (pendingFrames_ > 0) --pendingFrames_;
        if (waitUntil_ != 0 && host_->gameTime() >= waitUntil_) waitUntil_ = 0;
        settleShot();
    }
    const std::string shownProblem = problem();
    if (shownProblem != told_) {
        told_ = shownProblem;
        if (!shownProblem.empty()) tellTerminal(shownProblem);
    }

    present(false, nullptr);
    const std::uint64_t done = SDL_GetPerformanceCounter();
    ++pace_.frames;
    pace_.frameWorkMs += static_cast<double>(done - counter) * 1000.0 / frequency;
    pace_.seconds = static_cast<double>(done - startedAt_) / frequency;
    return !quit_;
}

void Preview::waitForNextFrame() {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    nextFrameAt_ += frequency / static_cast<std::uint64_t>(options_.framesPerSecond);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= nextFrameAt_) {
        // Late: the next frame is due now, and the schedule starts again from here.
        if (now - nextFrameAt_ > frequency / 10) nextFrameAt_ = now;
        return;
    }
    // Slept to the microsecond, not spun: a spinning wait takes a core from
    // everything else on the machine.
    const auto wait = std::chrono::nanoseconds((nextFrameAt_ - now) * 1'000'000'000 / frequency);
    std::this_thread::sleep_for(wait);
}

// --- [SECTION] Events ----------------------------------------------------------------------------

bool Preview::deferredWhileReplaying(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Ctrl+Q, the legend and a fresh game act at once; everything else waits for the game.
            const SDL_Scancode code = event.key.keysym.scancode;
            if (code == SDL_SCANCODE_Q && (event.key.keysym.mod & KMOD_CTRL) != 0) return false;
            const PreviewKey* own = previewKeyFor(code);
            return own == nullptr || (own->action != PreviewAction::Legend && own->action != PreviewAction::FreshGame);
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERDEVICEREMOVED: return true;
        case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        default: return false;
    }
}

void Preview::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: keyEvent(event.key); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAllKeys();
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (pad == nullptr) break;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (pads_.count(id) != 0) {
                SDL_GameControllerClose(pad);
                break;
            }
            pads_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            note(std::string("game pad connected: ") + (name != nullptr ? name : "unnamed"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: padRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default: break;
    }
}

void Preview::keyEvent(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    const bool down = key.type == SDL_KEYDOWN;
    if (down && code == SDL_SCANCODE_Q && (key.keysym.mod & KMOD_CTRL) != 0) {
        quit_ = true;
        return;
    }
    if (const PreviewKey* own = previewKeyFor(code)) {
        if (!down || key.repeat != 0) return;
        if (own->action == PreviewAction::Legend) {
            overlay_ = !overlay_;
        } else if (own->action == PreviewAction::FreshGame) {
            loadPlugin(Start::Fresh);
        } else {
            record({InputLog::Entry::WorldAction, 0, {}, 0, own->action, {}});
            worldAction(own->action);
        }
        return;
    }
    if (key.repeat != 0) return;  // the desktop's repeat; the preview repeats as Windows does
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool wasDown = held_.count(code) != 0;
    if (down) {
        if (wasDown) return;
        WindowsKey windows;
        if (!windowsKeyFor(code, windows)) return;
        sendKey(code, true, false, alt);
        held_[code] = true;
        repeating_ = code;
        nextRepeat_ = nowMs() + RepeatDelayMs;
    } else {
        if (!wasDown) return;
        sendKey(code, false, true, alt);
        held_.erase(code);
        if (repeating_ == code) repeating_ = SDL_SCANCODE_UNKNOWN;
    }
}

void Preview::sendKey(SDL_Scancode key, bool down, bool wasDown, bool alt) {
    WindowsKey windows;
    if (!windowsKeyFor(key, windows)) return;
    keyBatches_.add(sim::KeyMessage::typed(windows.vk, windows.scanCode, windows.extended, down, wasDown, alt));
}

void Preview::deliverKeys() {
    for (const sim::KeyMessage& m : keyBatches_.takeNext()) {
        record({InputLog::Entry::Key, 0, m, 0, {}, {}});
        host_->queueKey(m);
    }
}

void Preview::releaseAllKeys() {
    for (const auto& [code, unused] : held_) sendKey(code, false, true, false);
    held_.clear();
    repeating_ = SDL_SCANCODE_UNKNOWN;
}

void Preview::repeatHeldKey(std::uint64_t now) {
    if (repeating_ == SDL_SCANCODE_UNKNOWN || now < nextRepeat_) return;
    const bool alt = (SDL_GetModState() & KMOD_ALT) != 0;
    // One message for each repeat that fell due, as the keyboard sends them.
    for (int n = 0; n < 4 && now >= nextRepeat_; ++n) {
        sendKey(repeating_, true, true, alt);
        nextRepeat_ += RepeatEveryMs;
    }
    if (now >= nextRepeat_) nextRepeat_ = now + RepeatEveryMs;
}

void Preview::padButton(SDL_JoystickID pad, int button, bool down) {
    const int control = padControlFor(static_cast<SDL_GameControllerButton>(button));
    if (control == 0) return;
    const auto key = std::make_pair(pad, button);
    if (down) {
        if (padButtons_.count(key) != 0) return;
        padButtons_[key] = control;
        if (padHolds_[control]++ == 0) {
            record({InputLog::Entry::PadDown, 0, {}, control, {}, {}});
            host_->world.input.padDown(control);
        }
    } else {
        if (padButtons_.erase(key) == 0) return;
        if (--padHolds_[control] == 0) {
            record({InputLog::Entry::PadUp, 0, {}, control, {}, {}});
            host_->world.input.padUp(control);
        }
    }
}

void Preview::padRemoved(SDL_JoystickID pad) {
    std::vector<int> buttons;
    for (const auto& [key, control] : padButtons_)
        if (key.first == pad) buttons.push_back(key.second);
    for (int button : buttons) padButton(pad, button, false);
    if (const auto found = pads_.find(pad); found != pads_.end()) {
        SDL_GameControllerClose(found->second);
        pads_.erase(found);
        note("game pad disconnected");
    }
}

void Preview::note(const std::string& text, std::uint32_t forMs) {
    if (replaying_) return;  // the replayed world actions said theirs the first time
    note_ = text;
    noteUntil_ = nowMs() + forMs;
}

void Preview::tellTerminal(const std::string& text) {
    if (options_.terminal == nullptr) return;
    *options_.terminal << "menu-preview: " << replaceAll(text, "~n~", "\n  ") << std::endl;
}

// --- [SECTION] The picture -------------------------------------------------------------------------

std::string Preview::problem() const {
    std::string text = loadError_;
    if (text.empty() && host_ && host_->failed()) text = "the simulated game stopped: " + host_->failure();
    if (builder_ && !builder_->errors().empty()) {
        if (!text.empty()) text += "~n~";
        text += "the build failed (exit status " + std::to_string(builder_->lastStatus()) + ")" +
                (loadError_.empty() ? "; the last good build runs on" : "") + ":";
        for (const std::string& line : builder_->errors()) text += "~n~" + line;
    }
    return text;
}

sim::Screen Preview::shownScreen() {
    sim::Screen screen = host_->world.screen;
    OverlayContent content;
    content.problem = problem();
    if (replaying_) {
        content.note = "replaying your input into the new build: frame " + std::to_string(replayFrame_) + " of " +
                       std::to_string(log_.frames()) + " (F9: a fresh game instead)";
    } else if (builder_ && builder_->running()) {
        content.note = "building: " + builder_->command() + " (" +
                       std::to_string((nowMs() - builder_->startedAt()) / 1000) + " s)";
    } else if (!note_.empty() && nowMs() < noteUntil_) {
        content.note = note_;
    }
    content.legend = overlay_;
    if (overlay_) content.status = worldLine();
    places_ = addOverlay(screen, content);
    return screen;
}

void Preview::present(bool readBack, sim::render::Image* out) {
    const auto started = SDL_GetPerformanceCounter();
    const sim::Screen screen = shownScreen();
    const auto [width, height] = sim::render::pictureSize(screen);
    int textureWidth = 0, textureHeight = 0;
    if (texture_ != nullptr) SDL_QueryTexture(texture_, nullptr, nullptr, &textureWidth, &textureHeight);
    if (texture_ == nullptr || textureWidth != width || textureHeight != height) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // The picture keeps its aspect in any window: bars fill the rest.
        SDL_RenderSetLogicalSize(renderer_, width, height);
    }
    if (texture_ == nullptr) return;
    // Drawn straight into the texture: the software renderer's is the very
    // memory it shows from, an OpenGL renderer's is uploaded when unlocked.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    sim::render::renderScreenOnto({static_cast<std::uint32_t*>(pixels), width, height, pitch}, screen,
                                  sim::render::lastFrameTime(*host_));
    SDL_UnlockTexture(texture_);
    pace_.renderMs += static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (readBack && out != nullptr) {
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer_, &viewport);
        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        float scaleX = 1, scaleY = 1;
        SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
        // The picture's area of the window, in the window's pixels.
        const int width = static_cast<int>(std::lround(viewport.w * scaleX));
        const int height = static_cast<int>(std::lround(viewport.h * scaleY));
        out->width = std::max(1, std::min(width, outputWidth));
        out->height = std::max(1, std::min(height, outputHeight));
        out->pixels.assign(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(out->height), 0);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels.data(), out->width * 4) !=
            0)
            out->pixels.clear();
        for (std::uint32_t& p : out->pixels) p |= 0xFF000000u;
    }
    SDL_RenderPresent(renderer_);
}

sim::render::Image Preview::windowPicture() {
    sim::render::Image image;
    present(true, &image);
    return image;
}

}  // namespace preview
