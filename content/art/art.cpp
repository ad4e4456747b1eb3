/*
 * Paints named sprites with cairo, either into a fresh pixel buffer or straight into a caller's
 * context. The first lookup builds one read-only registry from the add functions; after that a
 * name leads to an index and the index to a painter. PaintSprite turns world units into whole
 * pixels and scales its context to match, so painters can work in units alone, while DrawSprite
 * leaves the scale to the caller.
 */
#include "content/art/art.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "content/art/draw_sprite.hpp"
#include "content/art/sprite_registry.hpp"

namespace content {
namespace {

// defs and infos run in parallel, so one index from byName serves both. The map's keys are views
// of the names in infos, so infos must not grow or move once byName is filled, which is why the
// map is built last.
struct Registry {
    art::SpriteList defs;
    std::vector<SpriteInfo> infos;
    std::unordered_map<std::string_view, std::size_t> byName;

    Registry() {
        art::addBubbleSprites(defs);
        art::addSpecialSprites(defs);
        art::addPowerSprites(defs);
        art::addDragonSprites(defs);
        art::addLauncherSprites(defs);
        art::addFieldSprites(defs);
        art::addBackgroundSprites(defs);
        art::addHudSprites(defs);
        art::addEffectSprites(defs);
        art::addUiSprites(defs);
        art::addBoosterSprites(defs);
        art::addIconSprites(defs);
        art::addMapSprites(defs);
        art::addAppIconSprites(defs);
        art::addHelpSprites(defs);
        art::addKeepSprites(defs);
        infos.reserve(defs.size());
        for (const auto& d : defs) infos.push_back(d.info);
        // emplace keeps the first entry of a repeated name; a later one would stay in the
        // catalogue but could not be found by name.
        for (std::size_t i = 0; i < infos.size(); ++i) byName.emplace(infos[i].name, i);
    }
};

constexpr double kMaxSide = 16384;

void paint(cairo_t* cr, const art::SpriteDef& def, const ArtOptions& options) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    def.paint(art::Canvas{cr, def.info.width, def.info.height, options});
}

const Registry& registry() {
    static const Registry r;
    return r;
}

}  // namespace

const std::vector<SpriteInfo>& ArtCatalogue() {
    return registry().infos;
}

const SpriteInfo* FindSprite(std::string_view name) {
    const auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &r.infos[it->second];
}

const char* ArtRevision() { return HEXDROP_ART_REVISION; }

std::vector<std::string> ShippedArt::names() const {
    std::vector<std::string> out;
    for (const auto& info : ArtCatalogue()) out.push_back(info.name);
    return out;
}

ArtImage PaintSprite(std::string_view name, float pixelsPerUnit, const ArtOptions& options) {
    const auto& r = registry();
    auto it = r.byName.find(name);
    // The negated test refuses NaN along with zero and negative scales.
    if (it == r.byName.end() || !(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return {};
    const art::SpriteDef& def = r.defs[it->second];

    // Beyond what an image surface can hold there is nothing sensible to paint.
    const double w = std::max(1.0, std::round(double{def.info.width * pixelsPerUnit}));
    // A side of 0.5 units at 85 pixels per unit is 42.5, which rounds to 43, so the context is
    // scaled by 86 instead of 85. The lower limit of 1 keeps tiny scales paintable.
    const double h = std::max(1.0, std::round(double{def.info.height * pixelsPerUnit}));
    // Tested while still double, because casting a value too large for int is undefined.
    if (w > kMaxSide || h > kMaxSide) return {};
    ArtImage img;
    img.width = static_cast<int>(w);
    img.height = static_cast<int>(h);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    // Stretch the unit box onto the rounded pixel size so edges land exactly on the border.
    cairo_scale(cr, img.width / static_cast<double>(def.info.width),
                img.height / static_cast<double>(def.info.height));
    paint(cr, def, options);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo's stride may be wider than the row's pixels.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.pixels[static_cast<std::size_t>(y) * img.width], data + y * stride,
                    static_cast<std::size_t>(img.width) * 4);
    cairo_surface_destroy(surface);
    return img;
}

bool DrawSprite(cairo_t* cr, std::string_view name, const ArtOptions& options) {
    const auto& r = registry();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return false;
    // Saved so that the painter's line join, caps and transforms do not leak into the caller's
    // context.
    cairo_save(cr);
    paint(cr, r.defs[it->second], options);
    cairo_restore(cr);
    return true;
}

}  // namespace content
