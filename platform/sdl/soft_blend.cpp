/*
 * Blends or copies rows of 32-bit pixels, with the same arithmetic written one pixel, four pixels
 * (SSE2) and eight pixels (AVX2) at a time. The public calls pick a row function, by asking the
 * processor where AVX2 code is built in, and hand it to eachRow(), which walks the rows top to
 * bottom and prefetches those ahead. plainPixel() and modulatedPixel() define the result, and the
 * vector code has to round exactly as they do, or a picture would change with the processor or
 * with a pixel's place in its row. BlendMatchesSdl() runs the public blends against SDL's own
 * blit.
 */
#include "platform/sdl/soft_blend.hpp"

#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Needs the target attribute and __builtin_cpu_supports: the AVX2 functions are compiled even when
// the rest of the build does not assume AVX2, so they may run only after wide() has said yes.
#define HEXDROP_BLEND_WIDE 1
#endif

#include "platform/sdl/sdl_handles.hpp"

namespace platform {
namespace {

constexpr std::uint32_t byteOf(std::uint32_t v, int i) { return (v >> (8 * i)) & 0xffu; }
// x / 255 rounded down, for x up to 255 * 255.
constexpr std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Clear and opaque pixels need their own cases because the shift divides by 256, not 255: at alpha
// 255 a byte of 255 would come out as 254. In between, s = 200, d = 100 and a = 128 give (25600 >>
// 8) + (12700 >> 8) = 100 + 49 = 149. The two parts add up to 254 at most, so no byte carries into
// the next.
std::uint32_t plainPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t sm = i == 3 ? 255 : a;  // the alpha byte is mixed at full weight
        out |= (((byteOf(s, i) * sm) >> 8) + ((byteOf(d, i) * (255 - a)) >> 8)) << (8 * i);
    }
    return out;
}

// `mod` is in byte order from the lowest: blue, green, red, alpha. No special cases are needed,
// since div255() is exact at both ends: a = 0 gives back d's colour and a = 255 gives the tinted
// source. The source part is at most a and the output part at most 255 - a, so a sum stays within
// its byte. The top byte of the result is left zero.
std::uint32_t modulatedPixel(std::uint32_t s, std::uint32_t d, const std::array<std::uint32_t, 4>& mod) {
    const std::uint32_t a = div255(byteOf(s, 3) * mod[3]);
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t c = div255(div255(byteOf(s, i) * mod[static_cast<std::size_t>(i)]) * a);
        out |= (c + div255((255 - a) * byteOf(d, i))) << (8 * i);
    }
    return out;
}

#if defined(__SSE2__)
// div255() in eight 16-bit lanes. The largest product, 65025, becomes 65025 + 1 + 254 = 65280
// before the last shift, which still fits an unsigned lane.
__m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

void plainRow(const std::uint32_t* src, std::uint32_t* dst, int width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i ones = _mm_set1_epi32(-1);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const __m128i opaque = _mm_cmpeq_epi32(a, full);
        // Four clear pixels leave the output neither read nor written.
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        // Spreads alpha over the four bytes of its pixel: 0x00000080 becomes 0x00008080, then
        // 0x80808080.
        __m128i aaaa = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        aaaa = _mm_or_si128(aaaa, _mm_slli_epi32(aaaa, 16));
        // The source's alpha byte is weighted by 255 instead of by itself, as plainPixel() does
        // with `sm`.
        const __m128i sMul = _mm_or_si128(aaaa, alphaByte);
        const __m128i dMul = _mm_xor_si128(aaaa, ones);  // 255 - a in every byte
        // Products reach 65025, so they fit 16 bits only as unsigned numbers: the shifts must be
        // the logical ones, not the arithmetic ones.
        auto mix = [&](__m128i s16, __m128i sm16, __m128i d16, __m128i dm16) {
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sm16), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, dm16), 8));
        };
        const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(sMul, zero), _mm_unpacklo_epi8(d, zero),
                               _mm_unpacklo_epi8(dMul, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(sMul, zero), _mm_unpackhi_epi8(d, zero),
                               _mm_unpackhi_epi8(dMul, zero));
        // The sums are at most 254, so the saturating pack never clamps.
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        // In a mixed group the masks choose per pixel: the source where opaque, the old output
        // where clear, the blend elsewhere. This stands in for the early returns of plainPixel().
        const __m128i keep = _mm_or_si128(clear, opaque);
        const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d)), _mm_andnot_si128(keep, mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
    for (; x < width; ++x) dst[x] = plainPixel(src[x], dst[x]);
}

// Gives what modulatedPixel() gives. Each half of a register holds two pixels widened to 16 bits
// per byte, and so `mod16` repeats the four factors twice.
void modulatedRow(const std::uint32_t* src, std::uint32_t* dst, int width, const std::array<std::uint32_t, 4>& mod) {
    const __m128i zero = _mm_setzero_si128();
    const auto m = [&](std::size_t i) { return static_cast<short>(mod[i]); };
    const __m128i mod16 = _mm_setr_epi16(m(0), m(1), m(2), m(3), m(0), m(1), m(2), m(3));
    const __m128i max16 = _mm_set1_epi16(255);
    const __m128i noAlpha = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i t = div255x8(_mm_mullo_epi16(s16, mod16));
        // After the modulation lane 3 of each pixel holds its final alpha; the shuffles copy it
        // over the pixel's four lanes, to weight the colours in `p` and the output in `q`.
        const __m128i aa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xff), 0xff);
        const __m128i p = div255x8(_mm_mullo_epi16(t, aa));
        const __m128i q = div255x8(_mm_mullo_epi16(_mm_sub_epi16(max16, aa), d16));
        // Clears the alpha lane, as modulatedPixel() leaves the top byte zero.
        return _mm_and_si128(_mm_add_epi16(p, q), noAlpha);
    };
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
    for (; x < width; ++x) dst[x] = modulatedPixel(src[x], dst[x], mod);
}
#endif

#if defined(HEXDROP_BLEND_WIDE)
// The same sums eight pixels at a time, where the processor has the wider registers. Each
// half of a register is worked as the four-pixel code works its one, so every pixel comes out
// the same; so are the last few pixels of a row, in masked lanes.
__attribute__((target("avx2"))) __m256i div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// The sum of `mix` in plainRow(), for sixteen lanes. It is a function with its own target
// attribute, like the others here that use AVX2.
__attribute__((target("avx2"))) __m256i mixWide(__m256i s16, __m256i sm16, __m256i d16, __m256i dm16) {
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, sm16), 8), _mm256_srli_epi16(_mm256_mullo_epi16(d16, dm16), 8));
}

__attribute__((target("avx2"))) __m256i modulatedHalfWide(__m256i s16, __m256i d16, __m256i mod16) {
    const __m256i t = div255x16(_mm256_mullo_epi16(s16, mod16));
    const __m256i aa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(t, 0xff), 0xff);
    const __m256i p = div255x16(_mm256_mullo_epi16(t, aa));
    const __m256i q = div255x16(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_set1_epi16(255), aa), d16));
    const __m256i noAlpha = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    return _mm256_and_si256(_mm256_add_epi16(p, q), noAlpha);
}

// Eight pixels of source over eight of output, as plainPixel() mixes each.
__attribute__((target("avx2"))) __m256i plainEight(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero);
    const __m256i opaque = _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255));
    __m256i aaaa = _mm256_or_si256(a, _mm256_slli_epi32(a, 8));
    aaaa = _mm256_or_si256(aaaa, _mm256_slli_epi32(aaaa, 16));
    const __m256i sMul = _mm256_or_si256(aaaa, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
    const __m256i dMul = _mm256_xor_si256(aaaa, _mm256_set1_epi32(-1));
    // The 256-bit unpacks work within each 128-bit half: `lo` takes pixels 0, 1, 4 and 5, and `hi`
    // takes 2, 3, 6 and 7. The pack below works by halves too, which puts them back in order.
    const __m256i lo = mixWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(sMul, zero), _mm256_unpacklo_epi8(d, zero),
                               _mm256_unpacklo_epi8(dMul, zero));
    const __m256i hi = mixWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(sMul, zero), _mm256_unpackhi_epi8(d, zero),
                               _mm256_unpackhi_epi8(dMul, zero));
    const __m256i mixed = _mm256_packus_epi16(lo, hi);
    const __m256i keep = _mm256_or_si256(clear, opaque);
    return _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(opaque, s), _mm256_and_si256(clear, d)), _mm256_andnot_si256(keep, mixed));
}

// The lanes of the last few pixels of a row.
__attribute__((target("avx2"))) __m256i firstLanes(int n) {
    // A lane is all ones where its index is below n: n = 3 sets lanes 0, 1 and 2, and n of 8 or
    // more sets all eight.
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

__attribute__((target("avx2"))) void plainRowWide(const std::uint32_t* src, std::uint32_t* dst, int width) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i a = _mm256_srli_epi32(s, 24);
        // The byte mask fills all 32 bits of an int here, so "every byte set" reads as -1.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, full)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), plainEight(s, d));
    }
    // The rest through masked lanes, which neither read nor write past the row.
    if (x < width) {
        const __m256i lanes = firstLanes(width - x);
        auto* at = reinterpret_cast<int*>(dst + x);
        // Lanes left out load as zero, which plainEight() takes for clear pixels; the store then
        // skips them.
        const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + x), lanes);
        _mm256_maskstore_epi32(at, lanes, plainEight(s, _mm256_maskload_epi32(at, lanes)));
    }
}

__attribute__((target("avx2"))) void modulatedRowWide(const std::uint32_t* src, std::uint32_t* dst, int width,
                                                      const std::array<std::uint32_t, 4>& mod) {
    const __m256i zero = _mm256_setzero_si256();
    const auto m = [&](std::size_t i) { return static_cast<short>(mod[i]); };
    const __m256i mod16 = _mm256_setr_epi16(m(0), m(1), m(2), m(3), m(0), m(1), m(2), m(3), m(0), m(1), m(2), m(3), m(0), m(1),
                                            m(2), m(3));
    for (int x = 0; x < width; x += 8) {
        // The last few pixels through masked lanes, as in plainRowWide().
        const __m256i lanes = firstLanes(width - x);
        const auto* from = reinterpret_cast<const int*>(src + x);
        auto* at = reinterpret_cast<int*>(dst + x);
        // Whole groups use plain loads and stores; only a last group of fewer than eight pixels
        // goes through the mask.
        const bool whole = x + 8 <= width;
        const __m256i s = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)) : _mm256_maskload_epi32(from, lanes);
        const __m256i d = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)) : _mm256_maskload_epi32(at, lanes);
        const __m256i lo = modulatedHalfWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod16);
        const __m256i hi = modulatedHalfWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod16);
        const __m256i out = _mm256_packus_epi16(lo, hi);
        if (whole) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), out);
        } else {
            _mm256_maskstore_epi32(at, lanes, out);
        }
    }
}

// Asked once: whether this processor has the wider registers.
bool wide() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

#if !defined(__SSE2__)
// Without SSE2 the rows are worked by the per-pixel functions alone, under the same names, so the
// public calls need no case of their own.
void plainRow(const std::uint32_t* src, std::uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x) dst[x] = plainPixel(src[x], dst[x]);
}

void modulatedRow(const std::uint32_t* src, std::uint32_t* dst, int width, const std::array<std::uint32_t, 4>& mod) {
    for (int x = 0; x < width; ++x) dst[x] = modulatedPixel(src[x], dst[x], mod);
}
#endif

// Rows asked for ahead of the one worked on: enough to cover a read from memory.
constexpr int kRowsAhead = 6;
// Bytes between two prefetches along a row: one for each cache line of that size.
constexpr int kLine = 64;

// Asks for one row of both pictures, the output's for writing. A row past the end is ignored, so
// eachRow() can look ahead without checking the height.
void askForRow(const BlendRows& rows, int y) {
    if (y >= rows.height) return;
    const auto* src = reinterpret_cast<const char*>(rows.src + y * rows.srcPitch);
    const auto* dst = reinterpret_cast<const char*>(rows.dst + y * rows.dstPitch);
    const int bytes = rows.width * 4;
    for (int at = 0; at < bytes; at += kLine) {
        __builtin_prefetch(src + at);
        __builtin_prefetch(dst + at, 1);
    }
    // A row need not start on a cache line. With 64 bytes starting 60 into a line, the loop asks
    // only at offset 0, while the last byte lies in the next line.
    __builtin_prefetch(src + bytes - 1);
    __builtin_prefetch(dst + bytes - 1, 1);
}

template <class Row>
void eachRow(const BlendRows& rows, Row&& row) {
    // Rows 0 to 5 are asked for up front; then the turn of row y asks for row y + 6, so no row is
    // asked for twice.
    for (int y = 0; y < kRowsAhead; ++y) askForRow(rows, y);
    for (int y = 0; y < rows.height; ++y) {
        askForRow(rows, y + kRowsAhead);
        row(rows.src + y * rows.srcPitch, rows.dst + y * rows.dstPitch);
    }
}

}  // namespace

void BlendPlain(const BlendRows& rows) {
#if defined(HEXDROP_BLEND_WIDE)
    if (wide()) {
        eachRow(rows, [&](const std::uint32_t* src, std::uint32_t* dst) { plainRowWide(src, dst, rows.width); });
        return;
    }
#endif
    eachRow(rows, [&](const std::uint32_t* src, std::uint32_t* dst) { plainRow(src, dst, rows.width); });
}

void BlendModulated(const BlendRows& rows, SDL_Color mod) {
    // Blue first, to match the byte order of an ARGB8888 value from its lowest byte, which
    // byteOf() and the unpacked lanes follow.
    const std::array<std::uint32_t, 4> m{mod.b, mod.g, mod.r, mod.a};
#if defined(HEXDROP_BLEND_WIDE)
    if (wide()) {
        eachRow(rows, [&](const std::uint32_t* src, std::uint32_t* dst) { modulatedRowWide(src, dst, rows.width, m); });
        return;
    }
#endif
    eachRow(rows, [&](const std::uint32_t* src, std::uint32_t* dst) { modulatedRow(src, dst, rows.width, m); });
}

// Moves the bytes unchanged, top byte included. The two pictures must not overlap, since memcpy
// does not allow it.
void CopyOpaque(const BlendRows& rows) {
    const std::size_t bytes = static_cast<std::size_t>(rows.width) * 4;
    eachRow(rows, [&](const std::uint32_t* src, std::uint32_t* dst) { std::memcpy(dst, src, bytes); });
}

// Compares with a real SDL blit and answers false on any failure, so that the caller falls back to
// SDL. The result is not kept here: each call runs the whole test. It goes through the public
// blends, and so tests the row functions that wide() selects on this processor.
bool BlendMatchesSdl(Uint32 format) {
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    // Every alpha against many colours, on rows of odd width so that the ends are checked too.
    constexpr int kWidth = 259, kHeight = 9;
    // 259 leaves three pixels over after groups of four or eight. Row 0 alone runs through alphas
    // 0 to 255.
    SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr theirs(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format));
    if (!src || !theirs) return false;
    // A fixed start makes the test picture the same on every run; the unsigned arithmetic wraps by
    // design.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    auto fill = [&](SDL_Surface* s, bool alphaRamp) {
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kWidth; ++x) {
                // The shift of 31 per row gives the row ends other alphas: x = 258 has alpha 2 in
                // row 0 and 64 in row 2.
                const std::uint32_t a = alphaRamp ? static_cast<std::uint32_t>((x + y * 31) % 256) : (next() >> 24);
                row[x] = (a << 24) | (next() >> 8);
            }
        }
    };
    fill(src.get(), true);
    const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {200, 100, 37, 255}, {13, 240, 99, 181}, {0, 0, 0, 0}};
    for (const SDL_Color& mod : mods) {
        fill(theirs.get(), false);
        // Copied before SDL blits, so both blends start from the same output. The copy is packed
        // without padding, hence row by row from a surface whose pitch may be wider.
        std::vector<std::uint32_t> ours(static_cast<std::size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y) {
            std::memcpy(&ours[static_cast<std::size_t>(y * kWidth)], static_cast<Uint8*>(theirs->pixels) + y * theirs->pitch, kWidth * 4);
        }
        SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src.get(), mod.r, mod.g, mod.b);
        SDL_SetSurfaceAlphaMod(src.get(), mod.a);
        if (SDL_BlitSurface(src.get(), nullptr, theirs.get(), nullptr) != 0) return false;
        // SDL counts pitch in bytes and BlendRows in pixels, hence the division by 4.
        const BlendRows rows{static_cast<const std::uint32_t*>(src->pixels), src->pitch / 4, ours.data(), kWidth, kWidth, kHeight};
        // Only the first entry of `mods` is plain; the others, down to the all-zero one that must
        // leave the output's colours as they were, test BlendModulated().
        const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
        if (plain) {
            BlendPlain(rows);
        } else {
            BlendModulated(rows, mod);
        }
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(theirs->pixels) + y * theirs->pitch);
            for (int x = 0; x < kWidth; ++x) {
                // Only what shows counts: the unused byte of an XRGB output is never read back.
                if (((row[x] ^ ours[static_cast<std::size_t>(y * kWidth + x)]) & 0x00ffffffu) != 0) return false;
            }
        }
    }
    return true;
}

}  // namespace platform
