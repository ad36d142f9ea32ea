// What the rest of the plug-in may use of the host besides natives: yielding
// the script and the Windows tick count. Nothing above src/host knows which
// platform it runs on.
#pragma once

#include <cstdint>

// Yields the script; the host resumes it in a later frame, no sooner than
// `ms` milliseconds of game time from now (0: the next frame).
void hostWait(std::uint32_t ms);

// The Windows tick count in milliseconds (32 bits, wraps around).
std::uint32_t hostTickCount();
