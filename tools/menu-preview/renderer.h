// Which of SDL's renderers shows the preview's picture. A picture is drawn
// by the simulator's own renderer on the CPU; the window only has to show
// it. An OpenGL renderer does that cheaply on a graphics card, but where
// OpenGL is Mesa's software rasteriser (a display without a graphics card:
// Xvfb, a virtual machine, a laptop without drivers) every frame is
// rasterised again on the CPU, several times the cost of SDL's software
// renderer, which copies the picture to the window.
#pragma once

#include <SDL.h>

#include <string>

namespace preview {

enum class RendererChoice {
    Automatic,  // OpenGL on a graphics card; the software renderer on a software OpenGL or none
    OpenGL,     // --renderer opengl
    Software,   // --renderer software
};

// Parses --renderer's value ("opengl" or "software"); false for another.
bool parseRendererChoice(const std::string& text, RendererChoice& choice);

struct ChosenRenderer {
    SDL_Renderer* renderer = nullptr;  // null on failure, with `error` saying why
    std::string description;           // for the exit line: "software (OpenGL here is llvmpipe ..., a software rasteriser)"
    std::string error;
};

// Makes the window's renderer as `choice` says. The software renderer draws
// into the window's own framebuffer (X11 shared memory), not into a texture
// of an OpenGL renderer, which SDL would otherwise put under it.
ChosenRenderer createRenderer(SDL_Window* window, RendererChoice choice);

// Whether a GL_RENDERER text names one of Mesa's software rasterisers
// (llvmpipe, softpipe, swrast).
bool isSoftwareOpenGL(const std::string& glRenderer);

}  // namespace preview
