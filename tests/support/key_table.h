// For tests that link the keyboard table directly: the table is the
// plug-in's load-time state, shared by every test of the program, so each
// test starts by zeroing it as a fresh load would.
#pragma once

#include "input/keyboard.h"

inline void clearKeyStateTable() {
    for (KeyState& k : KeyStateTable) k.word = 0;
}
