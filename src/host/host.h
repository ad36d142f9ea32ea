// What the rest of the plug-in may use of the host besides natives: yielding
// the script and the Windows tick count. Nothing above src/host knows which
// platform it runs on.
#pragma once

#include <atomic>
#include <cstdint>

// Yields the script; the host resumes it in a later frame, no sooner than
// `ms` milliseconds of game time from now (0: the next frame). Each return
// begins a frame of the script (beginScriptFrame).
void hostWait(std::uint32_t ms);

// The script's frames by number: how many times the script has come back
// from hostWait since the plug-in loaded, so the frame it runs in now. Only
// the script moves it on; the keyboard handler reads it on the host's
// keyboard thread, to stamp each key message with the frame it arrived in
// (input/keyboard.h). Its store and those reads are sequentially
// consistent: a frame that begins after the handler read the count sees
// what the handler stored before reading it.
extern std::atomic<std::uint32_t> scriptFrames;

// What hostWait does when the script resumes: the next frame begins.
inline void beginScriptFrame() {
    scriptFrames.store(scriptFrames.load(std::memory_order_relaxed) + 1, std::memory_order_seq_cst);
}

// The Windows tick count in milliseconds (32 bits, wraps around).
std::uint32_t hostTickCount();
