// The value types that cross the boundary to the game's script functions.
//
// Handles and model hashes are plain 32-bit integers that the game hands out
// and takes back unchanged; the aliases only say what a parameter means.
// Vector3 is the layout in which the host returns vectors: each float opens
// an 8-byte slot, the other four bytes of the slot are never read.
#pragma once

#include <cstdint>

using Entity = int;
using Ped = int;
using Vehicle = int;
using Object = int;
using Cam = int;
using Player = int;
using Blip = int;
using Hash = std::uint32_t;

struct Vector3 {
    float x;
    std::uint32_t xPad;
    float y;
    std::uint32_t yPad;
    float z;
    std::uint32_t zPad;
};
static_assert(sizeof(Vector3) == 24, "the host returns vectors as three 8-byte slots");
static_assert(sizeof(int) == 4 && sizeof(float) == 4, "natives take 32-bit ints and floats");
