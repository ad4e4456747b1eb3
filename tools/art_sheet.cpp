// Writes a contact sheet of every sprite, each with its name under it, to look the art over:
//   hexdrop-art-sheet OUT.png [pixelsPerUnit] [--no-symbols] [--only TEXT[,TEXT...]]
// Full-screen and wall pictures go last so the small ones stay together at the top.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/art.hpp"

namespace {

// Paints the wanted sprites of the catalogue first, then lays them out, then draws the sheet,
// because the sheet's size depends on every picture and label. Each Cell carries one sprite
// through these passes: its painted image, then its outer size with label and padding, then its
// top-left corner on the sheet. The images stay in the cells until the end, since cairo reads
// their pixels directly. The info pointer refers to the catalogue's own entry.
struct Cell {
    const content::SpriteInfo* info;
    content::ArtImage image;
    int x = 0, y = 0, w = 0, h = 0;
};

constexpr int kPad = 14;
constexpr double kLabelSize = 12;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [pixelsPerUnit] [--no-symbols] [--only TEXT]\n",
                     argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    float ppu = 80;
    content::ArtOptions options;
    std::string only;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-symbols") {
            options.colorSymbols = false;
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else {
            char* end = nullptr;
            ppu = std::strtof(a.c_str(), &end);
            // Any argument not taken above has to be a whole number text greater than zero; an
            // --only with nothing after it ends up here too. Writing the test as !(ppu > 0) also
            // refuses NaN.
            if (end == a.c_str() || *end != '\0' || !(ppu > 0)) {
                std::fprintf(stderr, "bad pixels per unit: %s\n", a.c_str());
                return 2;
            }
        }
    }

    std::vector<std::string> filters;
    // Splits at the commas, with a missing comma counted as the end of the text. For app,ball the
    // first turn takes app and moves pos to 4, the second takes ball and moves pos to 9, past the
    // length of 8, which ends the loop.
    for (std::size_t pos = 0; !only.empty() && pos <= only.size();) {
        const std::size_t comma = std::min(only.find(',', pos), only.size());
        filters.push_back(only.substr(pos, comma - pos));
        pos = comma + 1;
    }
    // A sprite is wanted when its name contains at least one of the filters, anywhere in it;
    // without filters all are.
    auto wanted = [&](const std::string& name) {
        if (filters.empty()) return true;
        for (const auto& f : filters)
            if (name.find(f) != std::string::npos) return true;
        return false;
    };

    std::vector<Cell> cells;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& info : content::ArtCatalogue())
        if (wanted(info.name))
            cells.push_back({&info, content::PaintSprite(info.name, ppu, options)});
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("painted %zu sprites at %g px/unit in %.1f ms\n", cells.size(), ppu, ms);
    // Moves sprites at least 3 units high or 5.5 wide to the back. The partition is stable, so
    // both groups keep the catalogue's order.
    std::stable_partition(cells.begin(), cells.end(),
                          [](const Cell& c) { return c.info->height < 3 && c.info->width < 5.5; });

    // Measure labels, then pack the cells into shelves.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    // Measuring text needs a context before the sheet can exist, so a one-pixel surface lends one.
    // Its font and size must match those set for drawing below, or the labels would not fit their
    // cells.
    cairo_t* pc = cairo_create(probe);
    cairo_select_font_face(pc, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(pc, kLabelSize);
    int sheetW = 0, rowW = kPad;
    for (auto& c : cells) {
        cairo_text_extents_t te;
        cairo_text_extents(pc, c.info->name.c_str(), &te);
        // The wider of picture and label decides; the + 1 makes up for the fraction the cast
        // drops.
        c.w = std::max(c.image.width, static_cast<int>(te.x_advance) + 1) + kPad;
        c.h = c.image.height + static_cast<int>(kLabelSize * 1.8) + kPad;
        // Keeps the sheet wide enough for the widest cell at the left margin, so a cell moved to a
        // new shelf fits there.
        sheetW = std::max(sheetW, c.w + kPad);
        rowW += c.w;
    }
    // Wider sheets for denser art, but never wider than one row of everything.
    sheetW = std::max({sheetW, 1600, std::min(static_cast<int>(24 * ppu), rowW + kPad)});
    cairo_destroy(pc);
    cairo_surface_destroy(probe);
    int x = kPad, y = kPad, shelf = 0;
    for (auto& c : cells) {
        // A new shelf starts below the tallest cell of the one before it.
        if (x + c.w > sheetW) {
            x = kPad;
            y += shelf;
            shelf = 0;
        }
        c.x = x;
        c.y = y;
        x += c.w;
        shelf = std::max(shelf, c.h);
    }
    // The last shelf has not been added to y yet, so its height is added here.
    const int sheetH = y + shelf + kPad;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    constexpr int kSquare = 16;
    for (int cy = 0; cy < sheetH; cy += kSquare)
        for (int cx = 0; cx < sheetW; cx += kSquare) {
            // A checkerboard of two greys lets the transparent parts of the sprites be told from
            // painted ones.
            const double v = ((cx / kSquare + cy / kSquare) % 2) ? 0.5 : 0.56;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, cx, cy, kSquare, kSquare);
            cairo_fill(cr);
        }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kLabelSize);
    for (auto& c : cells) {
        // An image without width has nothing to paint, but its name still goes on the sheet.
        if (c.image.width > 0) {
            cairo_surface_t* s = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(c.image.pixels.data()), CAIRO_FORMAT_ARGB32,
                c.image.width, c.image.height, c.image.width * 4);
            cairo_set_source_surface(cr, s, c.x, c.y);
            cairo_paint(cr);
            cairo_surface_destroy(s);
        }
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.08);
        // The baseline lies 12 * 1.3 = 15.6 pixels under the picture, within the 21 reserved for
        // the label, which leaves room for descenders.
        cairo_move_to(cr, c.x, c.y + c.image.height + kLabelSize * 1.3);
        cairo_show_text(cr, c.info->name.c_str());
    }
    cairo_destroy(cr);
    // A surface that cairo failed to create or draw on keeps its error, so a sheet too large for
    // it is reported here as well.
    const cairo_status_t st = cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), cairo_status_to_string(st));
        return 1;
    }
    return 0;
}
