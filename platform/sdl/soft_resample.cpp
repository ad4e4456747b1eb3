#include "platform/sdl/soft_resample.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <cmath>
#include <numbers>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define HEXDROP_RESAMPLE_WIDE 1
#endif

namespace platform {
namespace {

constexpr std::uint32_t kLow = 0x00ff00ffu;
constexpr std::uint32_t kHigh = 0xff00ff00u;
constexpr std::uint32_t kHalf = 0x00800080u;

// p and q mixed, q weighing w/256, two channels per multiply.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((p & kLow) * v + (q & kLow) * w + kHalf) >> 8) & kLow;
    const std::uint32_t ag = (((p >> 8) & kLow) * v + ((q >> 8) & kLow) * w + kHalf) & kHigh;
    return rb | ag;
}

// Straight alpha to premultiplied, each colour times alpha / 255 rounded.
inline std::uint32_t premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    std::uint32_t rb = (p & kLow) * a + kHalf;
    rb = ((rb + ((rb >> 8) & kLow)) >> 8) & kLow;
    std::uint32_t g = ((p >> 8) & 0xffu) * a + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    return a << 24 | rb | g << 8;
}

// 255 * 65536 / a, rounded: a colour over its alpha in one multiply (and clear stays clear).
constexpr std::array<std::uint32_t, 256> kOverAlpha = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
    return t;
}();

inline std::uint32_t unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    const std::uint32_t k = kOverAlpha[a];
    auto channel = [k](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * k + 32768) >> 16); };
    return a << 24 | channel((p >> 16) & 0xffu) << 16 | channel((p >> 8) & 0xffu) << 8 | channel(p & 0xffu);
}

struct Steps {
    std::int64_t ax, bx, cx, ay, by, cy;
};

// The picture read premultiplied, with a pixel more on each side, so that every output pixel
// reads its four neighbours unchecked.
struct Padded {
    const std::uint32_t* pixels;
    int stride, pw, ph;
};

constexpr std::int64_t kHalfPixel = 1 << 15;

// One output pixel, sampling at (fx, fy) in 1/65536 of a part pixel. Upright, the pixels whose
// centres lie in the copy show; turned, those with a neighbour in the part.
template <bool Upright>
inline std::uint32_t pixelAt(const Padded& pic, std::int64_t fx, std::int64_t fy) {
    int x = static_cast<int>(fx >> 16), y = static_cast<int>(fy >> 16);
    const std::uint32_t wx = static_cast<std::uint32_t>(fx >> 8) & 0xffu, wy = static_cast<std::uint32_t>(fy >> 8) & 0xffu;
    const bool shown = Upright ? (fx >= -kHalfPixel && fx < pic.pw * std::int64_t{65536} - kHalfPixel && fy >= -kHalfPixel &&
                                  fy < pic.ph * std::int64_t{65536} - kHalfPixel)
                               : (static_cast<unsigned>(x + 1) <= static_cast<unsigned>(pic.pw) &&
                                  static_cast<unsigned>(y + 1) <= static_cast<unsigned>(pic.ph));
    x = std::clamp(x, -1, pic.pw - 1);
    y = std::clamp(y, -1, pic.ph - 1);
    const std::uint32_t* p = pic.pixels + static_cast<std::ptrdiff_t>(y + 1) * pic.stride + (x + 1);
    const std::uint32_t v = unpremultiply(mix(mix(p[0], p[1], wx), mix(p[pic.stride], p[pic.stride + 1], wx), wy));
    return v & (0u - static_cast<std::uint32_t>(shown));
}

bool wideSteps = true;

#if defined(HEXDROP_RESAMPLE_WIDE)
bool hasWide() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && wideSteps;
}

// Sixteen-bit channels of eight pixels as unpacking gives them (0, 1, 4, 5 or 2, 3, 6, 7),
// mixed as mix() mixes them.
__attribute__((target("avx2"))) __m256i mixWide(__m256i p, __m256i q, __m256i w) {
    const __m256i v = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p, v), _mm256_mullo_epi16(q, w)), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(sum, 8);
}

// Sixteen-bit channels premultiplied as premultiply() does; the alpha stays as it was.
__attribute__((target("avx2"))) __m256i premultiplyWide(__m256i c) {
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xff), 0xff);
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(c, a), _mm256_set1_epi16(128));
    return _mm256_blend_epi16(_mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8), c, 0x88);
}

__attribute__((target("avx2"))) void premultiplyRowWide(const std::uint32_t* from, std::uint32_t* to, int n) {
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        const __m256i lo = premultiplyWide(_mm256_unpacklo_epi8(s, zero)), hi = premultiplyWide(_mm256_unpackhi_epi8(s, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_packus_epi16(lo, hi));
    }
    for (; x < n; ++x) to[x] = premultiply(from[x]);
}

// A colour over its alpha as unpremultiply() takes it, k from kOverAlpha.
__attribute__((target("avx2"))) __m256i overAlphaWide(__m256i c, __m256i k) {
    return _mm256_min_epu32(_mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(c, k), _mm256_set1_epi32(32768)), 16),
                            _mm256_set1_epi32(255));
}

// Eight pixels of a row from (fx, fy), stepping (ax, ay), as pixelAt() gives them; the steps
// in 32 bits, which the caller has checked they fit.
template <bool Upright>
__attribute__((target("avx2"))) void eightWide(const Padded& pic, std::int32_t fx, std::int32_t fy, std::int32_t ax, std::int32_t ay,
                                               std::uint32_t* out) {
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(fx), _mm256_mullo_epi32(iota, _mm256_set1_epi32(ax)));
    const __m256i vy = _mm256_add_epi32(_mm256_set1_epi32(fy), _mm256_mullo_epi32(iota, _mm256_set1_epi32(ay)));
    __m256i x = _mm256_srai_epi32(vx, 16), y = _mm256_srai_epi32(vy, 16);
    const __m256i byte = _mm256_set1_epi32(0xff);
    const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(vx, 8), byte), wy = _mm256_and_si256(_mm256_srli_epi32(vy, 8), byte);
    __m256i shown;
    if constexpr (Upright) {
        const __m256i low = _mm256_set1_epi32(static_cast<int>(-kHalfPixel - 1));
        shown = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpgt_epi32(vx, low), _mm256_cmpgt_epi32(_mm256_set1_epi32(pic.pw * 65536 - static_cast<int>(kHalfPixel)), vx)),
            _mm256_and_si256(_mm256_cmpgt_epi32(vy, low), _mm256_cmpgt_epi32(_mm256_set1_epi32(pic.ph * 65536 - static_cast<int>(kHalfPixel)), vy)));
    } else {
        const __m256i low = _mm256_set1_epi32(-2);
        shown = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(x, low), _mm256_cmpgt_epi32(_mm256_set1_epi32(pic.pw), x)),
                                 _mm256_and_si256(_mm256_cmpgt_epi32(y, low), _mm256_cmpgt_epi32(_mm256_set1_epi32(pic.ph), y)));
    }
    // Runs of clear pixels (the corners of a turned copy, and of most pictures) cost little.
    if (_mm256_testz_si256(shown, shown)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_setzero_si256());
        return;
    }
    const __m256i minusOne = _mm256_set1_epi32(-1);
    x = _mm256_min_epi32(_mm256_max_epi32(x, minusOne), _mm256_set1_epi32(pic.pw - 1));
    y = _mm256_min_epi32(_mm256_max_epi32(y, minusOne), _mm256_set1_epi32(pic.ph - 1));
    const __m256i one = _mm256_set1_epi32(1), stride = _mm256_set1_epi32(pic.stride);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(y, one), stride), _mm256_add_epi32(x, one));
    const int* base = reinterpret_cast<const int*>(pic.pixels);
    const __m256i p00 = _mm256_i32gather_epi32(base, at, 4);
    const __m256i p10 = _mm256_i32gather_epi32(base, _mm256_add_epi32(at, one), 4);
    const __m256i p01 = _mm256_i32gather_epi32(base, _mm256_add_epi32(at, stride), 4);
    const __m256i p11 = _mm256_i32gather_epi32(base, _mm256_add_epi32(at, _mm256_add_epi32(stride, one)), 4);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    if (_mm256_testz_si256(_mm256_or_si256(_mm256_or_si256(p00, p10), _mm256_or_si256(p01, p11)), alpha)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_setzero_si256());
        return;
    }
    // Each pixel's weight in the four channels of its pixel.
    const __m256i firstTwo = _mm256_setr_epi8(0, -128, 0, -128, 0, -128, 0, -128, 4, -128, 4, -128, 4, -128, 4, -128,  //
                                              0, -128, 0, -128, 0, -128, 0, -128, 4, -128, 4, -128, 4, -128, 4, -128);
    const __m256i lastTwo = _mm256_setr_epi8(8, -128, 8, -128, 8, -128, 8, -128, 12, -128, 12, -128, 12, -128, 12, -128,  //
                                             8, -128, 8, -128, 8, -128, 8, -128, 12, -128, 12, -128, 12, -128, 12, -128);
    const __m256i wxLo = _mm256_shuffle_epi8(wx, firstTwo), wxHi = _mm256_shuffle_epi8(wx, lastTwo);
    const __m256i wyLo = _mm256_shuffle_epi8(wy, firstTwo), wyHi = _mm256_shuffle_epi8(wy, lastTwo);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = mixWide(mixWide(_mm256_unpacklo_epi8(p00, zero), _mm256_unpacklo_epi8(p10, zero), wxLo),
                               mixWide(_mm256_unpacklo_epi8(p01, zero), _mm256_unpacklo_epi8(p11, zero), wxLo), wyLo);
    const __m256i hi = mixWide(mixWide(_mm256_unpackhi_epi8(p00, zero), _mm256_unpackhi_epi8(p10, zero), wxHi),
                               mixWide(_mm256_unpackhi_epi8(p01, zero), _mm256_unpackhi_epi8(p11, zero), wxHi), wyHi);
    const __m256i v = _mm256_packus_epi16(lo, hi);
    // Opaque pixels (most of a picture's inside) are straight already; hidden ones come out clear.
    const __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(v, alpha), alpha);
    if (_mm256_movemask_epi8(_mm256_or_si256(opaque, _mm256_xor_si256(shown, minusOne))) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_and_si256(v, shown));
        return;
    }
    // Back to straight alpha, as unpremultiply() does.
    const __m256i a = _mm256_srli_epi32(v, 24);
    const __m256i k = _mm256_i32gather_epi32(reinterpret_cast<const int*>(kOverAlpha.data()), a, 4);
    const __m256i r = overAlphaWide(_mm256_and_si256(_mm256_srli_epi32(v, 16), byte), k);
    const __m256i g = overAlphaWide(_mm256_and_si256(_mm256_srli_epi32(v, 8), byte), k);
    const __m256i b = overAlphaWide(_mm256_and_si256(v, byte), k);
    const __m256i straight = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(a, 24), _mm256_slli_epi32(r, 16)),
                                             _mm256_or_si256(_mm256_slli_epi32(g, 8), b));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_and_si256(straight, shown));
}
#endif

// A frame's copies are each worked out once, from pictures long out of the caches, with
// neighbours that change at every pixel: nothing here branches on the pixels.
template <bool Upright>
void fillRows(const Padded& pic, const Steps& k, SDL_Rect area, std::uint32_t* out, int outPitch) {
#if defined(HEXDROP_RESAMPLE_WIDE)
    constexpr std::int64_t kFits = std::int64_t{1} << 30;
    // Parts and steps small enough for every sample, and the part's far edge, to fit in 32 bits.
    const bool wide = hasWide() && pic.pw < (1 << 14) && pic.ph < (1 << 14) && std::abs(k.ax) < kFits / 8 && std::abs(k.ay) < kFits / 8;
#endif
    for (int j = 0; j < area.h; ++j) {
        const std::int64_t row = area.y + j;
        // Whole-number steps: a pixel samples the same point whatever area it is filled in.
        std::int64_t fx = k.ax * area.x + k.bx * row + k.cx;
        std::int64_t fy = k.ay * area.x + k.by * row + k.cy;
        std::uint32_t* o = out + static_cast<std::ptrdiff_t>(j) * outPitch;
#if defined(HEXDROP_RESAMPLE_WIDE)
        // Eight at a time where the row's samples, to the end of its last eight, fit in 32 bits;
        // the last few by way of eight of their own.
        const int blocks = (area.w + 7) / 8;
        const std::int64_t lastX = fx + k.ax * (blocks * 8 - 1), lastY = fy + k.ay * (blocks * 8 - 1);
        if (wide && std::abs(fx) < kFits && std::abs(lastX) < kFits && std::abs(fy) < kFits && std::abs(lastY) < kFits) {
            const auto ax = static_cast<std::int32_t>(k.ax), ay = static_cast<std::int32_t>(k.ay);
            for (int i = 0; i < area.w; i += 8, fx += 8 * k.ax, fy += 8 * k.ay) {
                const auto x = static_cast<std::int32_t>(fx), y = static_cast<std::int32_t>(fy);
                if (i + 8 <= area.w) {
                    eightWide<Upright>(pic, x, y, ax, ay, o + i);
                } else {
                    std::uint32_t last[8];
                    eightWide<Upright>(pic, x, y, ax, ay, last);
                    std::copy(last, last + (area.w - i), o + i);
                }
            }
            continue;
        }
#endif
        for (int i = 0; i < area.w; ++i, fx += k.ax, fy += k.ay) o[i] = pixelAt<Upright>(pic, fx, fy);
    }
}

void premultiplyRow(const std::uint32_t* from, std::uint32_t* to, int n) {
#if defined(HEXDROP_RESAMPLE_WIDE)
    if (hasWide()) {
        premultiplyRowWide(from, to, n);
        return;
    }
#endif
    for (int x = 0; x < n; ++x) to[x] = premultiply(from[x]);
}

std::int64_t fixed(double v) { return std::llround(v * 65536.0); }

}  // namespace

void ResampleMap::setWideSteps(bool on) { wideSteps = on; }

ResampleMap::ResampleMap(const ResampleShape& s) : shape_(s) {
    upright_ = s.angle == 0;
    const double rad = s.angle * std::numbers::pi / 180.0;
    const double c = upright_ ? 1.0 : std::cos(rad), sn = upright_ ? 0.0 : std::sin(rad);
    const bool flipX = (s.flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (s.flip & SDL_FLIP_VERTICAL) != 0;
    const double w = s.width > 0 ? s.width : 1, h = s.height > 0 ? s.height : 1;
    const double kx = (flipX ? -1.0 : 1.0) * s.part.w / w, ky = (flipY ? -1.0 : 1.0) * s.part.h / h;
    // The first output pixel's centre, turned back about the centre of the turn, mirrored back
    // within the copy, and scaled into the part (from its top left); sampled between pixel
    // centres.
    const double qx = s.placement.x + 0.5 - s.center.x, qy = s.placement.y + 0.5 - s.center.y;
    double lx = s.center.x + c * qx + sn * qy, ly = s.center.y - sn * qx + c * qy;
    if (flipX) lx = w - lx;
    if (flipY) ly = h - ly;
    const double steps[6] = {lx * s.part.w / w - 0.5, ly * s.part.h / h - 0.5, c * kx, sn * kx, -sn * ky, c * ky};
    // A transform gone wrong (an angle that is not a number, a size past any screen) draws
    // nothing: every pixel samples far outside the part.
    constexpr double kFarthest = 1e9;
    if (!std::all_of(std::begin(steps), std::end(steps), [](double v) { return std::fabs(v) < kFarthest; })) {
        cx_ = cy_ = -fixed(kFarthest);
        ax_ = bx_ = ay_ = by_ = 0;
        return;
    }
    cx_ = fixed(steps[0]);
    cy_ = fixed(steps[1]);
    ax_ = fixed(steps[2]);
    bx_ = fixed(steps[3]);
    ay_ = fixed(steps[4]);
    by_ = fixed(steps[5]);
}

void ResampleMap::fill(const std::uint32_t* picture, int pitch, SDL_Rect area, std::uint32_t* out, int outPitch) const {
    const SDL_Rect& part = shape_.part;
    if (part.w <= 0 || part.h <= 0 || area.w <= 0 || area.h <= 0) return;
    // The part premultiplied, with a border: the edge again for an upright copy, which keeps
    // the picture's edges; clear for a turned one, which fades out past them instead of
    // leaving a stair of hard pixels.
    const int stride = part.w + 2;
    thread_local std::vector<std::uint32_t> padded;
    padded.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(part.h + 2), 0u);
    for (int y = upright_ ? -1 : 0; y < (upright_ ? part.h + 1 : part.h); ++y) {
        const std::uint32_t* from = picture + static_cast<std::ptrdiff_t>(part.y + std::clamp(y, 0, part.h - 1)) * pitch + part.x;
        std::uint32_t* to = padded.data() + static_cast<std::ptrdiff_t>(y + 1) * stride + 1;
        premultiplyRow(from, to, part.w);
        if (upright_) {
            to[-1] = to[0];
            to[part.w] = to[part.w - 1];
        }
    }
    const Padded pic{padded.data(), stride, part.w, part.h};
    const Steps steps{ax_, bx_, cx_, ay_, by_, cy_};
    if (upright_) {
        fillRows<true>(pic, steps, area, out, outPitch);
    } else {
        fillRows<false>(pic, steps, area, out, outPitch);
    }
}

}  // namespace platform
