#pragma once
// A 64-bit digest of everything a frame's drawing reads, so that a frame that would come out
// the same as the last one drawn can be skipped. Floats count by their bits: two values that
// draw alike but differ in bits (0 and -0) only cost a needless redraw.

#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/math.hpp"

namespace platform {

class FrameDigest {
public:
    void add(std::uint64_t v) {
        // FNV-1a over the eight bytes, folded in one step per value.
        h_ = (h_ ^ v) * 0x100000001b3ull;
        h_ ^= h_ >> 29;
    }
    void add(float v) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    void add(bool v) { add(static_cast<std::uint64_t>(v ? 1 : 2)); }
    void add(engine::Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(engine::Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(engine::Color c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    void add(std::string_view s) {
        add(static_cast<std::uint64_t>(s.size()));
        std::uint64_t word = 0;
        int n = 0;
        for (unsigned char ch : s) {
            word = (word << 8) | ch;
            if (++n == 8) {
                add(word);
                word = 0;
                n = 0;
            }
        }
        if (n > 0) add(word);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace platform
