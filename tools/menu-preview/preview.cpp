#include "preview.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "keys.h"
#include "scenario/scenario.h"
#include "world/summary.h"

namespace preview {

namespace fs = std::filesystem;

namespace {

// The preview's own keys: F1 the overlay, F2 to F5 the world.
constexpr const char* Legend =
    "F1  keys and world state on/off~n~"
    "F2  waypoint set / cleared~n~"
    "F3  character into / out of a vehicle~n~"
    "F4  aim at the nearest ped / stop~n~"
    "F5  pause menu on / off~n~"
    "Ctrl+Q  quit";

// A ped for F4 to aim at when the world has none but the player's.
constexpr const char* AimPedModel = "a_m_y_skater_01";
// The car F3 puts the character into.
constexpr const char* VehicleModel = "adder";

std::uint64_t nowMs() { return SDL_GetTicks64(); }

sim::DrawnText overlayText(const std::string& text, float x, float y, float scale, sim::Rgba colour, bool centre) {
    sim::DrawnText t{};
    t.text = text;
    t.x = x;
    t.y = y;
    t.entry = "STRING";
    t.style.font = 0;
    t.style.scaleX = t.style.scaleY = scale;
    t.style.colour = colour;
    t.style.outline = true;
    t.style.centre = centre;
    t.style.wrapStart = 0.0f;
    t.style.wrapEnd = 1.0f;
    return t;
}

void addText(sim::Screen& screen, sim::DrawnText text) {
    screen.frame.texts.push_back(std::move(text));
    screen.frame.order.push_back({sim::DrawItem::Text, screen.frame.texts.size() - 1});
}

void addRect(sim::Screen& screen, float x, float y, float w, float h, sim::Rgba colour) {
    screen.frame.rects.push_back({x, y, w, h, colour});
    screen.frame.order.push_back({sim::DrawItem::Rect, screen.frame.rects.size() - 1});
}

}  // namespace

Preview::Preview(Options options) : options_(std::move(options)) {}

Preview::~Preview() {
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

std::string Preview::open() {
    if (options_.width < 16 || options_.height < 16 || options_.width > 8192 || options_.height > 8192)
        return "the size must be from 16x16 to 8192x8192";
    if (!options_.scenario.empty()) {
        std::ifstream in(options_.scenario);
        if (!in) return "cannot open the scenario " + options_.scenario;
        for (std::string line; std::getline(in, line);) scenario_.push_back(line);
    }
    // SIGINT is main's to handle; the plug-in is unloaded on the way out.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return std::string("no window: ") + SDL_GetError();
    window_ = SDL_CreateWindow("menu-preview (F1: keys)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        const std::string error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return error;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return std::string("no renderer for the window: ") + SDL_GetError();

    copies_ = fs::temp_directory_path() / ("menu-preview-" + std::to_string(::getpid()));
    std::error_code error;
    fs::create_directories(copies_, error);
    if (error) return "cannot make " + copies_.string() + ": " + error.message();
    loadPlugin();
    return {};
}

// --- The plug-in and hot reload ----------------------------------------------------------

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

void Preview::loadPlugin() {
    ++loads_;
    std::vector<int> heldControls;
    for (const auto& [control, holds] : padHolds_)
        if (holds > 0) heldControls.push_back(control);
    if (host_ && host_->loaded()) host_->unload();
    host_.reset();  // the world and everything the last build did go with it
    host_ = std::make_unique<sim::Host>();
    host_->world.screen.width = options_.width;
    host_->world.screen.height = options_.height;
    for (int control : heldControls) host_->world.input.padDown(control);
    held_.clear();
    repeating_ = SDL_SCANCODE_UNKNOWN;

    std::error_code error;
    const FileState state = fileState(options_.pluginPath);
    loaded_ = state;
    changed_ = {};
    // A private copy: the build may rewrite the file while the copy runs.
    const fs::path copy = copies_ / ("plugin-" + std::to_string(loads_) + fs::path(options_.pluginPath).extension().string());
    if (!state.exists || !fs::copy_file(options_.pluginPath, copy, fs::copy_options::overwrite_existing, error)) {
        loadError_ = "cannot read the plug-in " + options_.pluginPath + (error ? ": " + error.message() : "");
        return;
    }
    if (!host_->load(copy.string())) {
        loadError_ = "the plug-in " + options_.pluginPath + " did not load: " + host_->failure();
        return;
    }
    loadError_.clear();
    if (loads_ > 1) note("reloaded " + fs::path(options_.pluginPath).filename().string() + ": a fresh game");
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
    if (now - changedAt_ >= 300) loadPlugin();
}

// --- Scenario --------------------------------------------------------------------------------

void Preview::playScenario() {
    while (pendingFrames_ == 0 && waitUntil_ == 0 && scenarioLine_ < scenario_.size() && !host_->failed()) {
        const std::string& line = scenario_[scenarioLine_++];
        const std::vector<std::string> words = sim::scenarioLineWords(line);
        if (words.empty()) continue;
        // Frames and waits run live, one frame a window frame; everything else at once.
        long long count = -1;
        if ((words[0] == "frames" || words[0] == "wait") && words.size() == 2 &&
            words[1].find_first_not_of("0123456789") == std::string::npos && words[1].size() < 10)
            count = std::stoll(words[1]);
        if (count >= 0 && words[0] == "frames") {
            pendingFrames_ = static_cast<std::uint64_t>(count);
        } else if (count > 0) {
            waitUntil_ = host_->gameTime() + static_cast<std::uint64_t>(count);
        } else if (count < 0) {
            const std::string error = sim::runScenarioLine(*host_, line);
            if (!error.empty()) {
                note(options_.scenario + ":" + std::to_string(scenarioLine_) + ": " + error, 10000);
                scenarioLine_ = scenario_.size();
            }
        }
    }
}

// --- Frames ----------------------------------------------------------------------------------

bool Preview::step() {
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (startedAt_ == 0) {
        startedAt_ = lastFrameAt_ = nextFrameAt_ = counter;
        carryMs_ = 1000.0 / options_.framesPerSecond;  // the first frame is a frame's time long
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (quit_) return false;
    const std::uint64_t now = nowMs();
    repeatHeldKey(now);
    watchPlugin(now);

    // The game's time follows real time: the frame lasts what has passed since the last.
    carryMs_ += static_cast<double>(counter - lastFrameAt_) * 1000.0 / frequency;
    lastFrameAt_ = counter;
    const auto frameMs = static_cast<std::uint32_t>(std::clamp(std::floor(carryMs_), 1.0, 250.0));
    carryMs_ = std::max(0.0, carryMs_ - frameMs);
    host_->frameMs = frameMs;

    playScenario();
    host_->calls.clear();
    host_->runFrame();
    nativesLastFrame_ = host_->calls.size();
    host_->calls.clear();  // a live run would otherwise keep every call it ever made
    if (pendingFrames_ > 0) --pendingFrames_;
    if (waitUntil_ != 0 && host_->gameTime() >= waitUntil_) waitUntil_ = 0;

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
    const std::uint64_t waitMs = (nextFrameAt_ - now) * 1000 / frequency;
    if (waitMs > 1) SDL_Delay(static_cast<std::uint32_t>(waitMs - 1));
    while (SDL_GetPerformanceCounter() < nextFrameAt_) {
    }
}

// --- Events ----------------------------------------------------------------------------------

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
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F5) {
        if (down && key.repeat == 0) worldAction(code);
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
    sim::KeyMessage m;
    m.key = windows.vk;
    m.repeats = 1;
    m.scanCode = windows.scanCode;
    m.isExtended = windows.extended ? 1 : 0;
    m.isWithAlt = alt ? 1 : 0;
    m.wasDownBefore = wasDown ? 1 : 0;
    m.isUpNow = down ? 0 : 1;
    host_->queueKey(m);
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
        if (padHolds_[control]++ == 0) host_->world.input.padDown(control);
    } else {
        if (padButtons_.erase(key) == 0) return;
        if (--padHolds_[control] == 0) host_->world.input.padUp(control);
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

// --- The world from the window ------------------------------------------------------------------

void Preview::worldAction(SDL_Scancode key) {
    sim::Host& h = *host_;
    sim::World& w = h.world;
    const sim::SimEntity* player = w.entities.find(w.entities.playerPed);
    const auto run = [&](const std::string& line, const std::string& done) {
        const std::string error = sim::runScenarioLine(h, line);
        note(error.empty() ? done : line + ": " + error);
    };
    const auto near = [&](float dx, float dy) {
        char text[96];
        const sim::Vec3f p = player != nullptr ? player->position : sim::Vec3f{};
        std::snprintf(text, sizeof text, "%.1f %.1f %.1f", static_cast<double>(p.x + dx),
                      static_cast<double>(p.y + dy), static_cast<double>(p.z));
        return std::string(text);
    };
    switch (key) {
        case SDL_SCANCODE_F1: overlay_ = !overlay_; break;
        case SDL_SCANCODE_F2:
            if (w.waypoint.active)
                run("waypoint off", "waypoint cleared");
            else
                run("waypoint " + near(250.0f, 180.0f), "waypoint set 300 m away");
            break;
        case SDL_SCANCODE_F3:
            if (player != nullptr && player->vehicle != 0)
                run("player leave-vehicle", "the character is on foot");
            else
                run(std::string("player enter-vehicle ") + VehicleModel, "the character sits in a car");
            break;
        case SDL_SCANCODE_F4: {
            const sim::PlayerSlot* slot = w.players.slot(w.entities.playerIndex);
            if (slot != nullptr && (slot->freeAiming || slot->target != 0)) {
                run("player aim off", "the character stops aiming");
                break;
            }
            const sim::SimEntity* nearest = nullptr;
            float best = 0;
            for (const sim::SimEntity* ped : w.entities.ofKind(sim::EntityKind::Ped)) {
                if (ped->handle == w.entities.playerPed || ped->dead || player == nullptr) continue;
                const float dx = ped->position.x - player->position.x, dy = ped->position.y - player->position.y,
                            dz = ped->position.z - player->position.z;
                const float d = dx * dx + dy * dy + dz * dz;
                if (nearest == nullptr || d < best) {
                    nearest = ped;
                    best = d;
                }
            }
            if (nearest == nullptr) {
                const std::string error =
                    sim::runScenarioLine(h, std::string("spawn ped preview-ped ") + AimPedModel + " " + near(3.0f, 4.0f));
                if (!error.empty()) {
                    note("spawn: " + error);
                    break;
                }
                run("player aim preview-ped", "aiming at a new ped 5 m away");
            } else {
                run("player aim " + std::to_string(nearest->handle), "aiming at the nearest ped");
            }
            break;
        }
        case SDL_SCANCODE_F5:
            run(std::string("set pause-menu ") + (w.input.pauseMenuActive ? "off" : "on"),
                w.input.pauseMenuActive ? "pause menu closed" : "pause menu open");
            break;
        default: break;
    }
}

std::string Preview::worldLine() const {
    const sim::World& w = host_->world;
    const sim::WorldSummary s = sim::summarize(w);
    const sim::SimEntity* player = w.entities.find(w.entities.playerPed);
    char text[320];
    std::snprintf(text, sizeof text,
                  "%02d:%02d:%02d x%.2f | character %s | peds %d vehicles %d objects %d | camera %s | "
                  "natives last frame %llu",
                  w.clock.hours, w.clock.minutes, w.clock.seconds, static_cast<double>(w.clock.timeScale),
                  player == nullptr ? "gone" : (player->visible ? "visible" : "invisible"),
                  w.entities.live(sim::EntityKind::Ped), w.entities.live(sim::EntityKind::Vehicle),
                  w.entities.live(sim::EntityKind::Object),
                  s.renderingScriptCams ? (s.activeCameras > 0 ? "scripted" : "scripted (none active)") : "gameplay",
                  static_cast<unsigned long long>(nativesLastFrame_));
    return text;
}

void Preview::note(const std::string& text, std::uint32_t forMs) {
    note_ = text;
    noteUntil_ = nowMs() + forMs;
}

// --- The picture ---------------------------------------------------------------------------------

sim::Screen Preview::shownScreen() const {
    sim::Screen screen = host_->world.screen;
    constexpr sim::Rgba White{255, 255, 255, 255}, Yellow{240, 200, 80, 255}, Red{224, 50, 50, 255};
    std::string problem = loadError_;
    if (problem.empty() && host_->failed()) problem = "the simulated game stopped: " + host_->failure();
    if (!problem.empty()) {
        addRect(screen, 0.5f, 0.03f, 1.0f, 0.06f, {0, 0, 0, 200});
        addText(screen, overlayText(problem, 0.5f, 0.015f, 0.36f, Red, true));
    } else if (!note_.empty() && nowMs() < noteUntil_) {
        addText(screen, overlayText(note_, 0.5f, 0.015f, 0.36f, Yellow, true));
    }
    if (overlay_) {
        addRect(screen, 0.8125f, 0.075f, 0.165f, 0.13f, {0, 0, 0, 160});
        addText(screen, overlayText(Legend, 0.74f, 0.016f, 0.36f, White, false));
        addRect(screen, 0.5f, 0.985f, 1.0f, 0.03f, {0, 0, 0, 160});
        addText(screen, overlayText(worldLine(), 0.005f, 0.972f, 0.26f, White, false));
    }
    return screen;
}

void Preview::present(bool readBack, sim::render::Image* out) {
    const auto started = SDL_GetPerformanceCounter();
    sim::render::renderScreenInto(picture_, shownScreen(), sim::render::lastFrameTime(*host_));
    pace_.renderMs += static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    int textureWidth = 0, textureHeight = 0;
    if (texture_ != nullptr) SDL_QueryTexture(texture_, nullptr, nullptr, &textureWidth, &textureHeight);
    if (texture_ == nullptr || textureWidth != picture_.width || textureHeight != picture_.height) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture_.width,
                                     picture_.height);
        // The picture keeps its aspect in any window: bars fill the rest.
        SDL_RenderSetLogicalSize(renderer_, picture_.width, picture_.height);
    }
    if (texture_ == nullptr) return;
    SDL_UpdateTexture(texture_, nullptr, picture_.pixels.data(), picture_.width * 4);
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
