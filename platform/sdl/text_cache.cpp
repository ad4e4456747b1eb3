#include "platform/sdl/text_cache.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/shared_library.hpp"
#include "platform/sdl/soft_canvas.hpp"

namespace platform {
namespace {

constexpr std::uint64_t kKeepFrames = 120;  // two seconds unseen and a text is dropped
constexpr std::size_t kSweepAbove = 256;
constexpr std::uint64_t kSweepFrames = 60;  // between looks for texts to drop, at most
constexpr int kProbePoints = 64;
constexpr int kMaxPixelHeight = 512;
constexpr std::size_t kMaxFonts = 16;
constexpr SDL_Color kRim{42, 22, 64, 255};  // the warm dark ink of the UI art

struct Match {
    std::string file, family;
    bool bold = false;
};

// fontconfig is opened only where DejaVu Sans is not where the distributions put it: linked,
// it and the libraries under it (FreeType, libpng, Brotli) would be loaded at every start.
#define HEXDROP_FC_CALLS(X)                                                                                            \
    X(FcInitLoadConfigAndFonts) X(FcConfigDestroy) X(FcNameParse) X(FcConfigSubstitute) X(FcDefaultSubstitute)          \
    X(FcFontMatch) X(FcPatternGetString) X(FcPatternGetInteger) X(FcPatternDestroy)

struct FcCalls {
#define HEXDROP_FC_FIELD(name) decltype(&::name) name = nullptr;
    HEXDROP_FC_CALLS(HEXDROP_FC_FIELD)
#undef HEXDROP_FC_FIELD
};

// Null when the library is not there (the known paths are all there is then).
const FcCalls* fontconfig() {
    static const std::optional<FcCalls> once = []() -> std::optional<FcCalls> {
        FcCalls calls;
        engine::SharedLibrary library("libfontconfig.so.1");
#define HEXDROP_FC_FIND(name) &&library.find(#name, calls.name)
        if (library.ok() HEXDROP_FC_CALLS(HEXDROP_FC_FIND)) return calls;
#undef HEXDROP_FC_FIND
        engine::logMessage(library.error());
        return std::nullopt;
    }();
    return once ? &*once : nullptr;
}

// fontconfig always offers something, whatever is installed; the caller judges the family.
Match fontconfigMatch(const FcCalls& fc, FcConfig* config, const char* pattern) {
    Match m;
    FcPattern* pat = fc.FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return m;
    fc.FcConfigSubstitute(config, pat, FcMatchPattern);
    fc.FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = fc.FcFontMatch(config, pat, &result)) {
        FcChar8* text = nullptr;
        if (fc.FcPatternGetString(found, FC_FILE, 0, &text) == FcResultMatch) m.file = reinterpret_cast<char*>(text);
        if (fc.FcPatternGetString(found, FC_FAMILY, 0, &text) == FcResultMatch) m.family = reinterpret_cast<char*>(text);
        int weight = 0;
        m.bold = fc.FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD;
        fc.FcPatternDestroy(found);
    }
    fc.FcPatternDestroy(pat);
    std::error_code ec;
    if (!m.file.empty() && !std::filesystem::is_regular_file(m.file, ec)) m.file.clear();
    return m;
}

// Past this a file is no font the game ships with: it is opened by name instead.
constexpr std::uintmax_t kMaxFontBytes = 32u << 20;

FontBytes readWhole(const std::string& file) {
    std::error_code ec;
    const std::uintmax_t size = file.empty() ? 0 : std::filesystem::file_size(file, ec);
    if (ec || size == 0 || size > kMaxFontBytes) return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // A file that changed size meanwhile is read again by the library, from its name.
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes->size()) || in.peek() != std::ifstream::traits_type::eof()) return nullptr;
    return bytes;
}

// From the bytes read, else from the file.
FontPtr openFont(const std::string& file, const FontBytes& bytes, int points) {
    if (bytes) {
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))) {
            return FontPtr(TTF_OpenFontRW(rw, 1, points));
        }
    }
    return FontPtr(TTF_OpenFont(file.c_str(), points));
}

std::string firstExisting(std::initializer_list<const char*> paths) {
    std::error_code ec;
    for (const char* p : paths) {
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

FontFiles findFontFiles() {
    FontFiles f;
    // Where the distributions put DejaVu Sans, it is taken from there: loading fontconfig's
    // configuration takes some 10 ms, on the way to the first frame.
    f.bold = firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                            "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf"});
    f.regular = firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                               "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                               "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf"});
    if (!f.bold.empty() && !f.regular.empty()) return f;
    // Elsewhere fontconfig is asked. A configuration of our own, gone after the look-up,
    // leaves the process-wide one to whoever else uses fontconfig.
    const FcCalls* fc = fontconfig();
    FcConfig* config = fc ? fc->FcInitLoadConfigAndFonts() : nullptr;
    const Match bold = config ? fontconfigMatch(*fc, config, "DejaVu Sans:bold") : Match{};
    const Match regular = config ? fontconfigMatch(*fc, config, "DejaVu Sans") : Match{};
    if (config) fc->FcConfigDestroy(config);
    if (f.bold.empty() && bold.family == "DejaVu Sans" && bold.bold) f.bold = bold.file;
    if (f.regular.empty() && regular.family == "DejaVu Sans" && !regular.bold) f.regular = regular.file;
    if (!f.bold.empty() && !f.regular.empty()) return f;
    if (f.bold.empty() && f.regular.empty()) {
        // Any font reads better than boxes.
        f.bold = bold.file;
        f.regular = regular.file;
        if (f.bold.empty() && f.regular.empty()) {
            f.note = "no font found (install fonts-dejavu-core); texts show as boxes";
        } else {
            f.note = "\"DejaVu Sans\" is not installed (fonts-dejavu-core); using " + (f.bold.empty() ? f.regular : f.bold);
        }
    } else {
        f.note = "\"DejaVu Sans\" is installed in one weight only; using " + (f.bold.empty() ? f.regular : f.bold);
    }
    return f;
}

}  // namespace

FontFiles FindFonts() {
    FontFiles f = findFontFiles();
    f.regularBytes = readWhole(f.regular);
    f.boldBytes = f.bold == f.regular ? f.regularBytes : readWhole(f.bold);
    return f;
}

TextCache::TextCache(SDL_Renderer* renderer, const FontFiles& fonts) : renderer_(renderer) {
    if (fonts.regular.empty() && fonts.bold.empty()) return;
    if (TTF_Init() != 0) {
        engine::logMessage(std::string("cannot start SDL_ttf: ") + TTF_GetError() + "; texts show as boxes");
        return;
    }
    ttfReady_ = true;
    // Measure each file once so that a label's line height in pixels picks the point size.
    auto probe = [](const std::string& file, const FontBytes& bytes, float& perPoint) {
        if (file.empty()) return false;
        FontPtr f = openFont(file, bytes, kProbePoints);
        if (!f) {
            engine::logMessage("cannot open font " + file + ": " + TTF_GetError());
            return false;
        }
        perPoint = static_cast<float>(TTF_FontHeight(f.get())) / kProbePoints;
        return perPoint > 0;
    };
    if (probe(fonts.regular, fonts.regularBytes, heightPerPoint_[0])) {
        regularFile_ = fonts.regular;
        regularBytes_ = fonts.regularBytes;
    }
    if (probe(fonts.bold, fonts.boldBytes, heightPerPoint_[1])) {
        boldFile_ = fonts.bold;
        boldBytes_ = fonts.boldBytes;
    }
    if (!hasFont()) engine::logMessage("no usable font; texts show as boxes");
}

TextCache::~TextCache() {
    entries_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(bool bold, int pixelHeight, int outline) {
    // A missing weight borrows the other file; bold is then synthesised.
    const bool useBoldFile = bold ? !boldFile_.empty() : regularFile_.empty();
    const FontKey key{bold, pixelHeight, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    const std::string& file = useBoldFile ? boldFile_ : regularFile_;
    const float perPoint = heightPerPoint_[useBoldFile ? 1 : 0];
    const int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelHeight) / perPoint)));
    FontPtr f = openFont(file, useBoldFile ? boldBytes_ : regularBytes_, points);
    if (f && bold && !useBoldFile) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
    // Rims get a font of their own: changing a font's outline throws away its rendered glyphs.
    if (f && outline > 0) TTF_SetFontOutline(f.get(), outline);
    TTF_Font* raw = f.get();
    fonts_.emplace(key, std::move(f));
    return raw;
}

std::string TextCache::keyOf(const std::string& text, const Style& style) {
    std::string key = std::to_string(std::min(style.pixelHeight, kMaxPixelHeight));
    key += style.bold ? 'b' : 'r';
    key += style.outline ? 'o' : '-';
    key += static_cast<char>('0' + static_cast<int>(style.align));
    key += text;
    return key;
}

const TextCache::Text* TextCache::get(const std::string& text, const Style& style) {
    if (!hasFont() || text.empty() || style.pixelHeight < 1) return nullptr;
    Style s = style;
    s.pixelHeight = std::min(s.pixelHeight, kMaxPixelHeight);
    std::string key = keyOf(text, s);
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::move(key), render(text, s)).first;
    it->second.lastUsed = frame_;
    return it->second.failed ? nullptr : &it->second.text;
}

bool TextCache::dropsAtEndOfFrame() const { return entries_.size() > kSweepAbove || (frame_ + 1) % kSweepFrames == 0; }

void TextCache::keepShown(const std::string& text, const Style& style) {
    if (text.empty() || style.pixelHeight < 1) return;
    if (auto it = entries_.find(keyOf(text, style)); it != entries_.end()) it->second.lastUsed = frame_;
}

TextCache::Entry TextCache::render(const std::string& text, const Style& style) {
    Entry e;
    e.failed = true;
    TTF_Font* f = font(style.bold, style.pixelHeight, 0);
    if (!f) return e;

    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        const std::size_t nl = text.find('\n', from);
        lines.push_back(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    const int pad = style.outline ? std::max(1, static_cast<int>(std::lround(style.pixelHeight * 0.09f))) : 0;
    TTF_Font* rimFont = pad > 0 ? font(style.bold, style.pixelHeight, pad) : nullptr;
    std::vector<SurfacePtr> fills, rims;
    int widest = 0;
    for (const std::string& line : lines) {
        SurfacePtr s;
        if (!line.empty()) s.reset(TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255}));
        if (s) widest = std::max(widest, s->w);
        fills.push_back(std::move(s));
        if (rimFont && fills.back()) {
            rims.emplace_back(TTF_RenderUTF8_Blended(rimFont, line.c_str(), kRim));
        } else {
            rims.emplace_back();
        }
    }
    if (widest == 0) return e;

    const int skip = TTF_FontLineSkip(f);
    const int w = widest + 2 * pad;
    const int h = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(f) + 2 * pad;
    SurfacePtr fill(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr rim(style.outline ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr);
    if (!fill || (style.outline && !rim)) return e;
    SDL_FillRect(fill.get(), nullptr, 0);
    if (rim) SDL_FillRect(rim.get(), nullptr, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!fills[i]) continue;
        const int lw = fills[i]->w;
        int x = pad;
        if (style.align == engine::TextAlign::Center) x += (widest - lw) / 2;
        if (style.align == engine::TextAlign::Right) x += widest - lw;
        const int y = pad + static_cast<int>(i) * skip;
        // Lines never overlap, so the glyphs copy straight; rims of neighbouring lines may.
        SDL_Rect at{x, y, 0, 0};
        SDL_SetSurfaceBlendMode(fills[i].get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(fills[i].get(), nullptr, fill.get(), &at);
        if (rim && rims[i]) {
            SDL_Rect rimAt{x - pad, y - pad, 0, 0};
            SDL_SetSurfaceBlendMode(rims[i].get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(rims[i].get(), nullptr, rim.get(), &rimAt);
        }
    }
    auto upload = [this](SDL_Surface* s) {
        // In a texture our own blending may read, where it can.
        TexturePtr t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, ReadableTextureAccess(renderer_), s->w, s->h));
        if (t && SDL_UpdateTexture(t.get(), nullptr, s->pixels, s->pitch) != 0) t.reset();
        if (!t) t.reset(SDL_CreateTextureFromSurface(renderer_, s));
        if (t) {
            SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        }
        return t;
    };
    e.fill = upload(fill.get());
    if (rim) e.rim = upload(rim.get());
    if (!e.fill) return e;
    e.text = {e.fill.get(), e.rim.get(), w, h, pad, ++made_};
    e.failed = false;
    return e;
}

void TextCache::endFrame() {
    ++frame_;
    // A window being resized asks for a new size every frame; fonts reopen cheaply.
    if (fonts_.size() > kMaxFonts) fonts_.clear();
    if (entries_.size() <= kSweepAbove && frame_ % kSweepFrames != 0) return;
    std::erase_if(entries_, [this](const auto& kv) { return kv.second.lastUsed + kKeepFrames < frame_; });
}

}  // namespace platform
