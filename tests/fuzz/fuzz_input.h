// Reading a fuzz input: bytes, little numbers and choices, each answering 0
// once the input is used up, so that every input, however short, is a
// complete run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(u16()) | static_cast<std::uint32_t>(u16()) << 16; }
    bool flag() { return (byte() & 1) != 0; }
    // One of `count` choices.
    std::size_t pick(std::size_t count) { return count == 0 ? 0 : byte() % count; }
    float anyFloat() {
        const std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A stream that starts again at its beginning when it runs out: the
// answers of the game for a run of any length. An empty one answers 0.
class Cycle {
public:
    Cycle(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return size_ == 0; }
    std::uint8_t byte() {
        if (size_ == 0) return 0;
        const std::uint8_t b = data_[at_];
        at_ = (at_ + 1) % size_;
        return b;
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int n = 0; n < 4; ++n) v |= static_cast<std::uint32_t>(byte()) << (8 * n);
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace fuzz
