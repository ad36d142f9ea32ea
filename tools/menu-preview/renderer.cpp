/*
 * Makes the SDL renderer that shows the picture in a window, and words the reason for the choice.
 * A renderer asked for by name is created directly, with no fallback to another kind. With no
 * preference, SDL's own pick is created first, because its flags and its GL_RENDERER text can be
 * read only from a live renderer; it is then kept, or destroyed in favour of the software one.
 */
#include "renderer.h"

#include <cstring>

namespace preview {

namespace {

constexpr unsigned GlRendererName = 0x1F01;  // GL_RENDERER

// The GL_RENDERER text of the OpenGL context the renderer just made current;
// empty when it cannot be read. glGetString is taken from SDL's loaded GL
// library, so the preview links no OpenGL of its own.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters lets "opengles2" through as well as "opengl"; for another driver,
    // such as "direct3d", the text stays empty.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    const unsigned char* text = getString(GlRendererName);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The index of SDL's render driver of that name, or -1.
int driverIndex(const char* name) {
    for (int n = 0; n < SDL_GetNumRenderDrivers(); ++n) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(n, &info) == 0 && std::strcmp(info.name, name) == 0) return n;
    }
    return -1;
}

// `why` ends up in the brackets of the description, which is filled in on failure too, so success
// shows only in `renderer` being non-null.
ChosenRenderer software(SDL_Window* window, const std::string& why) {
    // Read when the window's framebuffer is made, by the software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ChosenRenderer chosen;
    chosen.renderer = SDL_CreateRenderer(window, driverIndex("software"), SDL_RENDERER_SOFTWARE);
    if (chosen.renderer == nullptr) chosen.error = std::string("no software renderer for the window: ") + SDL_GetError();
    chosen.description = "software" + (why.empty() ? std::string() : " (" + why + ")");
    return chosen;
}

}  // namespace

// `choice` is left as it was when the text is not recognised.
bool parseRendererChoice(const std::string& text, RendererChoice& choice) {
    if (text == "opengl") {
        choice = RendererChoice::OpenGL;
    } else if (text == "software") {
        choice = RendererChoice::Software;
    } else {
        return false;
    }
    return true;
}

// Searches for a substring, since the driver adds details after the name, as in "llvmpipe (LLVM
// ...)". An empty text gives false.
bool isSoftwareOpenGL(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

ChosenRenderer createRenderer(SDL_Window* window, RendererChoice choice) {
    if (choice == RendererChoice::Software) return software(window, "--renderer software");
    if (choice == RendererChoice::OpenGL) {
        const int index = driverIndex("opengl");
        ChosenRenderer chosen;
        // An index of -1 would let SDL pick any driver, so a missing OpenGL must not reach
        // SDL_CreateRenderer.
        chosen.renderer = index < 0 ? nullptr : SDL_CreateRenderer(window, index, 0);
        if (chosen.renderer == nullptr) {
            chosen.error = std::string("no OpenGL renderer for the window (--renderer opengl): ") +
                           (index < 0 ? "SDL has none" : SDL_GetError());
            return chosen;
        }
        const std::string gl = glRendererOf(chosen.renderer);
        chosen.description = "opengl" + (gl.empty() ? std::string() : " (" + gl + ")");
        return chosen;
    }
    SDL_Renderer* first = SDL_CreateRenderer(window, -1, 0);
    // The message is read here, before software() makes SDL calls that could replace it.
    if (first == nullptr) return software(window, std::string("SDL has no other: ") + SDL_GetError());
    SDL_RendererInfo info;
    SDL_GetRendererInfo(first, &info);
    const std::string name = info.name;
    const std::string gl = glRendererOf(first);
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || isSoftwareOpenGL(gl)) {
        // SDL allows a window one renderer at a time, so this one must go before software()
        // creates its own.
        SDL_DestroyRenderer(first);
        return software(window, gl.empty() ? "SDL's first choice" : "OpenGL here is " + gl + ", a software rasteriser");
    }
    ChosenRenderer chosen;
    chosen.renderer = first;
    chosen.description = name + (gl.empty() ? std::string() : " (" + gl + ")");
    return chosen;
}

}  // namespace preview
