// Paints the game's desktop icon at build time:
//   hexdrop-app-icons OUT.png SIZE    a square PNG of SIZE pixels
//   hexdrop-app-icons OUT.svg         the scalable picture
#include <cairo-svg.h>
#include <cairo.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "content/art/draw_sprite.hpp"

namespace {

// Paints one sprite of the game's art either as a PNG of a given size or as an SVG, chosen by the
// output name's ending and the number of arguments. main makes sure the sprite exists before
// either writer runs, since both use its size without asking again. The writers send cairo's final
// status through report, and main turns the outcome into the exit code: 0 when written, 1 when the
// sprite is absent or writing failed, 2 for a wrong command line.
constexpr const char* kSprite = "app/icon";
constexpr int kSvgSide = 256;  // the drawing's nominal size; it scales freely
constexpr int kMaxSide = 4096;

bool endsWith(std::string_view s, std::string_view tail) {
    // The length test must come first: with a shorter s the subtraction would wrap round and
    // substr would throw.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool report(cairo_status_t status, const std::string& out) {
    if (status == CAIRO_STATUS_SUCCESS) return true;
    std::fprintf(stderr, "hexdrop-app-icons: cannot write %s: %s\n", out.c_str(), cairo_status_to_string(status));
    return false;
}

bool writePng(const std::string& out, int side) {
    const content::SpriteInfo* info = content::FindSprite(kSprite);
    // The scale is pixels per sprite unit, so the sprite's width comes out as side pixels.
    content::ArtImage image = content::PaintSprite(kSprite, static_cast<float>(side) / info->width);
    // Cairo draws from the image's own memory here and takes no copy, so image must outlive the
    // surface.
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, image.width, image.height,
                                                             image.width * 4);
    const cairo_status_t status = cairo_surface_write_to_png(s, out.c_str());
    cairo_surface_destroy(s);
    return report(status, out);
}

bool writeSvg(const std::string& out) {
    const content::SpriteInfo* info = content::FindSprite(kSprite);
    cairo_surface_t* s = cairo_svg_surface_create(out.c_str(), kSvgSide, kSvgSide);
    cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(s);
    // From here on the sprite draws in its own units, stretched to fill the 256 by 256 page.
    cairo_scale(cr, kSvgSide / info->width, kSvgSide / info->height);
    content::DrawSprite(cr, kSprite);
    cairo_destroy(cr);
    // Finishing writes out the rest of the document, so the status is read after it; earlier, a
    // failed write could go unnoticed.
    cairo_surface_finish(s);
    const cairo_status_t status = cairo_surface_status(s);
    cairo_surface_destroy(s);
    return report(status, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (!content::FindSprite(kSprite)) {
        std::fprintf(stderr, "hexdrop-app-icons: the art has no sprite %s\n", kSprite);
        return 1;
    }
    const std::string out = argc > 1 ? argv[1] : "";
    if (argc == 2 && endsWith(out, ".svg")) return writeSvg(out) ? 0 : 1;
    int side = 0;
    if (argc == 3 && endsWith(out, ".png")) {
        const std::string_view v = argv[2];
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), side);
        // The whole argument must be a number: 64px stops early and is refused, as are 0 and
        // anything above 4096. Refused sizes fall through to the usage text.
        if (ec == std::errc() && end == v.data() + v.size() && side >= 1 && side <= kMaxSide) {
            return writePng(out, side) ? 0 : 1;
        }
    }
    std::fprintf(stderr, "usage: hexdrop-app-icons OUT.png SIZE (1..%d)\n       hexdrop-app-icons OUT.svg\n", kMaxSide);
    return 2;
}
