#pragma once
// Text textures through SDL2_ttf, one pair a text, pixel size and style: white glyphs that the
// renderer tints with the label's colour, and an optional dark rim under them. Entries not
// drawn for a while are dropped, so counters that change every frame do not pile up.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/renderables.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

// A font file read whole, so that its glyphs load from memory: read from the file, each glyph
// would cost a seek and a read.
using FontBytes = std::shared_ptr<const std::vector<unsigned char>>;

struct FontFiles {
    std::string regular, bold;  // empty when none was found
    FontBytes regularBytes, boldBytes;  // null when not read (the file is opened by name then)
    std::string note;           // what was fallen back to, for stderr; empty when all went well
};

// The game's font ("DejaVu Sans", bold for most texts) through fontconfig, else the files
// where distributions put it; each file found is read in too.
FontFiles FindFonts();

class TextCache {
public:
    struct Style {
        int pixelHeight = 24;  // line height
        bool bold = true;
        bool outline = true;
        engine::TextAlign align = engine::TextAlign::Center;
    };
    struct Text {
        SDL_Texture* fill = nullptr;
        SDL_Texture* rim = nullptr;  // same size as fill; null without outline
        int width = 0, height = 0;
        int pad = 0;  // room left for the rim on every side
        // New for every text made and never reused, so that what is kept of it (a resampled
        // copy) cannot be mistaken for another text's once this one is gone.
        std::uint64_t serial = 0;
    };

    TextCache(SDL_Renderer* renderer, const FontFiles& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFont() const { return !regularFile_.empty() || !boldFile_.empty(); }
    // Null for empty text, for a text the font cannot render, and when there is no font.
    const Text* get(const std::string& text, const Style& style);
    // True when this frame's end lets go of texts not asked for lately: the texts on the
    // screen should be named to keepShown() before it. A label that stays on the screen is not
    // drawn again while nothing crosses it, and would otherwise be rendered again later.
    bool dropsAtEndOfFrame() const;
    // A text on the screen counts as drawn in this frame; one not made yet is left.
    void keepShown(const std::string& text, const Style& style);
    void endFrame();

private:
    struct Entry {
        Text text;
        TexturePtr fill, rim;
        std::uint64_t lastUsed = 0;
        bool failed = false;
    };
    static std::string keyOf(const std::string& text, const Style& style);
    TTF_Font* font(bool bold, int pixelHeight, int outline);
    Entry render(const std::string& text, const Style& style);

    SDL_Renderer* renderer_;
    std::string regularFile_, boldFile_;
    FontBytes regularBytes_, boldBytes_;
    float heightPerPoint_[2] = {0, 0};  // line height per point size, regular and bold
    // By weight, pixel height and outline width.
    using FontKey = std::tuple<bool, int, int>;
    std::map<FontKey, FontPtr> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t made_ = 0;  // texts made so far, for their serials
    bool ttfReady_ = false;
};

}  // namespace platform
