/*
 * Turns short strings into layered cairo strokes. One switch holds each letter's centre lines and
 * also reports its advance, so measuring and drawing share the same data. rawWidth sums the
 * advances, and both textWidth and drawText start from that sum, which keeps a caller's
 * measurement in step with the ink. drawText lays the letters out as a path and strokes the same
 * centre lines from the widest layer to the narrowest, so each layer leaves an edge of the one
 * beneath it showing.
 */
#include "content/art/glyphs.hpp"

namespace content::art {
namespace {

// Glyph outlines in a box one unit tall (the cap height), y downwards; lower case letters
// stand on the x-height band 0.38..1, and descenders reach 1.34.
struct Pen {
    cairo_t* cr;
    void move(double x, double y) const { cairo_move_to(cr, x, y); }
    void line(double x, double y) const { cairo_line_to(cr, x, y); }
    void curve(double a, double b, double c, double d, double e, double f) const {
        cairo_curve_to(cr, a, b, c, d, e, f);
    }
    void arc(double cx, double cy, double r, double a0, double a1) const {
        cairo_arc(cr, cx, cy, r, a0, a1);
    }
    void arcBack(double cx, double cy, double r, double a0, double a1) const {
        cairo_arc_negative(cr, cx, cy, r, a0, a1);
    }
    // The circle is traced under a scaled matrix to become an ellipse, and the matrix is restored
    // before anything is stroked. Cairo shapes the pen by the matrix in force at stroke time, so a
    // '0' with radii 0.3 and 0.5 still gets a line of even thickness. The path is not part of the
    // saved state and survives cairo_restore.
    void ring(double cx, double cy, double rx, double ry) const {
        // Without a new sub-path, cairo_arc would first draw a line from the current point, such
        // as the foot of the stem in 'p'.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
    }
    // An almost zero-length line: the round caps set in drawText turn it into a disc as wide as
    // the stroke.
    void dot(double x, double y) const {
        move(x, y);
        line(x, y + 0.001);
    }
};

// Draws glyph `c`; returns its advance width (without the stroke weight), or a negative value
// when there is no such glyph.
double glyph(const Pen& p, char c) {
    switch (c) {
        case '0': p.ring(0.3, 0.5, 0.3, 0.5); return 0.6;
        case '1':
            p.move(0.04, 0.22);
            p.line(0.3, 0);
            p.line(0.3, 1);
            return 0.42;
        case '2':
            p.arc(0.3, 0.29, 0.28, kPi + 0.35, 2 * kPi + 0.55);
            p.line(0.01, 1);
            p.line(0.62, 1);
            return 0.62;
        case '3':
            p.arc(0.29, 0.26, 0.24, kPi + 0.55, 2 * kPi + kPi / 2);
            // The upper bowl ends at (0.29, 0.5) and this one starts at (0.29, 0.49), so the line
            // cairo_arc adds between them is lost in the waist.
            p.arc(0.29, 0.745, 0.255, -kPi / 2, kPi - 0.55);
            return 0.56;
        case '4':
            p.move(0.47, 1);
            p.line(0.47, 0);
            p.line(0, 0.7);
            p.line(0.64, 0.7);
            return 0.64;
        case '5':
            p.move(0.56, 0);
            p.line(0.12, 0);
            p.line(0.09, 0.45);
            // Angles grow clockwise because y points down. The arc starts at -2.2 radians, about
            // (0.11, 0.45), close to the end of the short upright, and runs round the right side
            // to the lower left.
            p.arc(0.29, 0.69, 0.3, -2.2, kPi * 0.8);
            return 0.6;
        case '6':
            p.ring(0.3, 0.69, 0.29, 0.31);
            p.move(0.01, 0.69);
            p.curve(0.01, 0.22, 0.22, 0.0, 0.52, 0.05);
            return 0.6;
        case '7':
            p.move(0, 0);
            p.line(0.6, 0);
            p.line(0.2, 1);
            return 0.6;
        case '8':
            p.ring(0.3, 0.255, 0.235, 0.235);
            p.ring(0.3, 0.74, 0.28, 0.26);
            return 0.6;
        case '9':
            p.ring(0.3, 0.31, 0.29, 0.31);
            p.move(0.59, 0.31);
            p.curve(0.59, 0.78, 0.38, 1.0, 0.08, 0.95);
            return 0.6;
        case 'x':
            p.move(0, 0.4);
            p.line(0.48, 1);
            p.move(0.48, 0.4);
            p.line(0, 1);
            return 0.48;
        case '?':
            p.arc(0.28, 0.28, 0.26, kPi + 0.2, 2 * kPi + 0.75);
            p.line(0.28, 0.66);
            p.dot(0.28, 0.98);
            return 0.56;
        case 'E':
            p.move(0.5, 0);
            p.line(0, 0);
            p.line(0, 1);
            p.line(0.5, 1);
            p.move(0, 0.5);
            p.line(0.42, 0.5);
            return 0.5;
        case 'X':
            p.move(0, 0);
            p.line(0.62, 1);
            p.move(0.62, 0);
            p.line(0, 1);
            return 0.62;
        case 'D':
            p.move(0, 1);
            p.line(0, 0);
            p.line(0.2, 0);
            // The half circle runs from (0.2, 0) to (0.2, 1); closing the path then adds the
            // bottom edge with a proper join at the lower left corner.
            p.arc(0.2, 0.5, 0.5, -kPi / 2, kPi / 2);
            cairo_close_path(p.cr);
            return 0.7;
        case 'R':
            p.move(0, 1);
            p.line(0, 0);
            p.line(0.3, 0);
            // The bowl returns to the stem side at y = 0.54, twice its radius, which is where the
            // next line and the leg attach. 'P' repeats these numbers, so change both together.
            p.arc(0.3, 0.27, 0.27, -kPi / 2, kPi / 2);
            p.line(0, 0.54);
            p.move(0.28, 0.54);
            p.line(0.58, 1);
            return 0.58;
        case 'O': p.ring(0.42, 0.5, 0.42, 0.5); return 0.84;
        case 'P':
            p.move(0, 1);
            p.line(0, 0);
            p.line(0.3, 0);
            p.arc(0.3, 0.27, 0.27, -kPi / 2, kPi / 2);
            p.line(0, 0.54);
            return 0.57;
        case 'H':
            p.move(0, 0);
            p.line(0, 1);
            p.move(0.62, 0);
            p.line(0.62, 1);
            p.move(0, 0.5);
            p.line(0.62, 0.5);
            return 0.62;
        case 'e':
            p.move(0.02, 0.7);
            p.line(0.58, 0.7);
            // Starts where the crossbar ends, at (0.58, 0.7), and runs anticlockwise over the top
            // and round to the lower right. The stretch between angles 0 and 0.75 stays open as
            // the mouth of the letter.
            p.arcBack(0.3, 0.7, 0.28, 0, 0.75);
            return 0.6;
        case 'd':
            p.ring(0.29, 0.7, 0.29, 0.3);
            p.move(0.58, 0);
            p.line(0.58, 1);
            return 0.58;
        case 'r':
            p.move(0, 0.4);
            p.line(0, 1);
            p.move(0, 0.72);
            p.arc(0.3, 0.72, 0.3, kPi, 1.5 * kPi + 0.25);
            return 0.42;
        case 'o': p.ring(0.3, 0.7, 0.3, 0.3); return 0.6;
        case 'p':
            p.move(0, 0.4);
            p.line(0, 1.34);
            p.ring(0.3, 0.7, 0.3, 0.3);
            return 0.6;
        case '+':
            p.move(0.3, 0.2);
            p.line(0.3, 0.8);
            p.move(0, 0.5);
            p.line(0.6, 0.5);
            return 0.6;
        case '=':
            p.move(0, 0.2);
            p.line(0.6, 0.2);
            p.move(0, 0.8);
            p.line(0.6, 0.8);
            return 0.6;
        case ' ': return 0.35;
        default: return -1;
    }
}

// glyph needs a context to draw on even when just the width is wanted, so it gets a throwaway
// one-pixel surface. The negative result for an unknown character is passed on, and callers test
// for it.
double advance(char c) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    const double w = glyph(Pen{cr}, c);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return w;
}

double rawWidth(std::string_view text, const TextLook& look) {
    double w = 0;
    int n = 0;
    for (char c : text) {
        const double a = advance(c);
        if (a < 0) continue;
        // Strokes overhang their centre lines by half the weight on both sides, so a gap needs a
        // full weight plus the tracking. It is added before each letter but the first: "x2" with
        // the default look gives 0.48 + 0.62 + 0.32 = 1.42.
        w += a + (n++ > 0 ? look.weight + look.tracking : 0);
    }
    return w;
}

// Appends the strokes' centre lines of one glyph with its top-left at (x, y).
void glyphPath(cairo_t* cr, char c, double x, double y, double height) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, x, y);
    cairo_scale(cr, height, height);
    glyph(Pen{cr}, c);
    // The matrix goes back before stroking so that line widths stay in the caller's units; the
    // points already added keep their place.
    cairo_set_matrix(cr, &saved);
}

}  // namespace

double textWidth(std::string_view text, double height, const TextLook& look) {
    // Adds the half stroke and the border at both ends. For "x2" that is 1.42 + 0.25 + 0.26 = 1.93
    // cap heights. An empty string still measures the weight plus two borders.
    return (rawWidth(text, look) + look.weight + 2 * look.border) * height;
}

void drawText(cairo_t* cr, std::string_view text, double cx, double cy, double height,
              const TextLook& look) {
    const double w = rawWidth(text, look) * height;
    const double top = cy - height / 2;
    // A negative `only` builds the whole string, otherwise just that letter, while x advances past
    // the others so it lands in the same spot. The result counts the characters that have a glyph,
    // spaces included.
    auto build = [&](int only, double dy = 0) {
        cairo_new_path(cr);
        double x = cx - w / 2;
        int i = 0;
        for (char c : text) {
            const double a = advance(c);
            if (a < 0) continue;
            if (only < 0 || only == i) glyphPath(cr, c, x, top + dy, height);
            x += (a + look.weight + look.tracking) * height;
            ++i;
        }
        return i;
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double ow = (look.weight + 2 * look.border) * height;
    // The extrusion is one copy of the outline moved down and painted first. The shadow then
    // belongs to this lower copy, which is why the later shadow is skipped when depth is set.
    if (look.depth > 0) {
        build(-1, look.depth * height);
        if (look.shadow > 0)
            softShadow(cr, look.shadow * height, kBlack, 0.4, 0, look.shadow * height * 0.8, ow / 2,
                       false);
        strokeKeep(cr, ow, darken(look.outline, 0.35));
    }
    const int count = build(-1);
    if (look.shadow > 0 && look.depth <= 0)
        softShadow(cr, look.shadow * height, kBlack, 0.4, 0, look.shadow * height * 0.8, ow / 2,
                   false);
    strokeKeep(cr, ow, look.outline);
    // Lies over the outline, so the outline stays visible just where rimWidth is smaller than
    // border.
    if (look.rimWidth > 0) strokeKeep(cr, (look.weight + 2 * look.rimWidth) * height, look.rim);
    auto fill = [&](Rgb t, Rgb b) {
        // The gradient spans the cap height. Cairo pads gradients by default, so stroke overhang
        // and descenders take the nearest end colour.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + height);
        cairo_pattern_add_color_stop_rgb(g, 0, t.r, t.g, t.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, look.weight * height);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
    };
    if (look.palette && look.paletteSize > 0) {
        // The outlines of all letters are already down, so no letter's outline can cover its
        // neighbour's fill. Each build replaces the path that the previous cairo_stroke used up. A
        // space takes a turn in the palette too.
        for (int i = 0; i < count; ++i) {
            build(i);
            const Rgb base = look.palette[i % look.paletteSize];
            fill(lighten(base, 0.45), base);
        }
    } else {
        fill(look.top, look.bottom);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace content::art
