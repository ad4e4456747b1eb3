/*
 * Turns plain cairo calls into shapes, fills, blurred shadows and finished sphere, panel and
 * button looks. The state shared by these functions is the cairo context, above all its current
 * path: path functions add to it, fills and softShadow leave it in place, and outline and the
 * finished looks end with it cleared. A new shape therefore needs a fresh path first, or it is
 * painted together with the old one. softShadow leaves vector drawing for a while: it renders the
 * path into an alpha mask, boxBlur smooths the pixels, and the mask is painted back. Layers go on
 * back to front, so a shadow has to come before the fill it belongs to.
 */
#include "content/art/paint.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::art {

// Linear per channel and not clamped: t = 0 gives a, t = 1 gives b, and a t outside that range
// overshoots. lighten(c, 0.6) takes a channel of 0.5 to 0.8.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The hue is counted in turns and wraps, so -0.25 and 0.75 are the same colour. For hue 0.5, s
// 0.75 and v 1, h is 3 and f is 0, which gives p = 0.25, q = 1 and the cyan {0.25, 1, 1}.
Rgb hsv(double hueTurns, double s, double v) {
    double h = (hueTurns - std::floor(hueTurns)) * 6.0;
    // A tiny negative hue can round to a full turn and make h exactly 6; the remainder brings that
    // back to sector 0.
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Corners may not be larger than half a side, or opposite arcs would overlap: a 1 by 0.2 bar
    // asked for radius 0.2 gets 0.1 and round ends.
    r = std::min({r, w / 2, h / 2});
    // Drops the current point so that the first arc is not joined by a line to whatever was drawn
    // before. The straight sides need no calls of their own, as cairo_arc draws a line from the
    // previous arc's end.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// Adds a unit circle under a moved, turned and stretched matrix. Both radii must be non-zero,
// since cairo puts the context into an error state when a scale cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Points are transformed as they are added, so the shape stays put when the matrix goes back.
    // Restoring it here also means a later stroke has an even width instead of one stretched by rx
    // and ry.
    cairo_set_matrix(cr, &saved);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

// Walks 2 * points corners at equal angles, with tips on the even steps and notches on the odd
// ones. Five points give ten corners 36 degrees apart, and the default rotation puts the first tip
// straight up because y grows downwards.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Runs from the bottom tip up the left side to the notch and down the mirrored right side. The
// sides reach X(-1) and X(1) with upright tangents, so the heart is exactly `size` wide.
void heartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    auto X = [&](double v) { return cx + v * s; };
    // Lifts the whole heart by 0.05 * s: the tip lands 0.85 * s below cy and the notch 0.57 * s
    // above it.
    auto Y = [&](double v) { return cy + (v - 0.05) * s; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X(0), Y(0.9));
    cairo_curve_to(cr, X(-0.25), Y(0.68), X(-1), Y(0.25), X(-1), Y(-0.28));
    cairo_curve_to(cr, X(-1), Y(-0.82), X(-0.3), Y(-1.0), X(0), Y(-0.52));
    cairo_curve_to(cr, X(0.3), Y(-1.0), X(1), Y(-0.82), X(1), Y(-0.28));
    cairo_curve_to(cr, X(1), Y(0.25), X(0.25), Y(0.68), X(0), Y(0.9));
    cairo_close_path(cr);
}

// The tip is at -1 and the round part has its centre at 0.28 with radius 0.72, so the bottom is at
// 0.28 + 0.72 = 1. The drop is thus `size` tall and 0.72 * size wide.
void dropPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    auto X = [&](double v) { return cx + v * s; };
    auto Y = [&](double v) { return cy + v * s; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X(0), Y(-1));
    cairo_curve_to(cr, X(0.3), Y(-0.55), X(0.72), Y(-0.15), X(0.72), Y(0.28));
    // With y pointing down, the angles 0 to pi sweep through the bottom, from the right side to
    // the left one where the next curve starts.
    cairo_arc(cr, X(0), Y(0.28), 0.72 * s, 0, kPi);
    cairo_curve_to(cr, X(-0.72), Y(-0.15), X(-0.3), Y(-0.55), X(0), Y(-1));
    cairo_close_path(cr);
}

void boltPath(cairo_t* cr, double cx, double cy, double len, double thick, double angle) {
    static constexpr double pts[][2] = {{0.06, -0.5}, {0.30, -0.5},  {0.12, -0.08}, {0.32, -0.08},
                                        {-0.14, 0.5}, {-0.02, 0.04}, {-0.24, 0.04}};
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // The corner table spans -0.24 to 0.32 in x, a width of 0.56, and -0.5 to 0.5 in y. Dividing
    // by 0.56 makes the bolt `thick` wide and `len` long before it is turned.
    cairo_scale(cr, thick / 0.56, len);
    cairo_new_sub_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_set_matrix(cr, &saved);
}

namespace {

void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.alpha);
}

// Takes over the caller's reference to p. The context holds its own reference once the pattern is
// its source, so p may be released here but must not be used by the caller afterwards.
void fillPattern(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Three box passes each way approximate a gaussian. Rows and columns are both walked in
// memory order; the sums stay in integers so the result is the same on every machine.
void boxBlur(std::vector<int>& buf, int w, int h, int r) {
    std::vector<int> tmp(buf.size());
    // One running total per column, so the vertical pass can go row by row instead of jumping down
    // the buffer.
    std::vector<int> sums(w);
    // Fixed-point reciprocal of the window instead of a division per pixel.
    const int inv = (1 << 16) / (2 * r + 1);
    // Adds one half before the shift, so results round to nearest. With r = 1, inv is 21845 and
    // three pixels of 255 give 765 * 21845 >> 16 = 254; with the half added they stay 255 and
    // solid areas do not fade.
    constexpr int half = 1 << 15;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            const int* in = buf.data() + y * w;
            int* out = tmp.data() + y * w;
            int sum = 0;
            // Starts with the right half of the window around x = 0. Pixels beyond the edge count
            // as zero because the divisor stays 2 * r + 1, and the min keeps a row shorter than
            // the window from being overrun.
            for (int i = 0; i <= std::min(r, w - 1); ++i) sum += in[i];
            for (int x = 0; x < w; ++x) {
                out[x] = (sum * inv + half) >> 16;
                // Slides the window for x + 1: the pixel entering on the right is added and the
                // one leaving on the left is dropped, so the cost does not depend on r.
                if (x + r + 1 < w) sum += in[x + r + 1];
                if (x - r >= 0) sum -= in[x - r];
            }
        }
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = 0; y <= std::min(r, h - 1); ++y)
            for (int x = 0; x < w; ++x) sums[x] += tmp[y * w + x];
        // Reads tmp and writes buf, which leaves the result of both directions in buf as input for
        // the next pass. The sums slide down as the row window did.
        for (int y = 0; y < h; ++y) {
            int* out = buf.data() + y * w;
            for (int x = 0; x < w; ++x) out[x] = (sums[x] * inv + half) >> 16;
            if (y + r + 1 < h)
                for (int x = 0; x < w; ++x) sums[x] += tmp[(y + r + 1) * w + x];
            if (y - r >= 0)
                for (int x = 0; x < w; ++x) sums[x] -= tmp[(y - r) * w + x];
        }
    }
}

}  // namespace

// The axis is in the user space of the moment the pattern becomes the source. Beyond its ends the
// first and last stop colours continue, so the axis may be shorter than the shape.
void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    fillPattern(cr, p);
}

// Stop 0 lies on the circle (fx, fy, fr) and stop 1 on (cx, cy, r). Moving the first off centre is
// what places a highlight to one side.
void fillRadial(cairo_t* cr, double fx, double fy, double fr, double cx, double cy, double r,
                std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, fr, cx, cy, r);
    addStops(p, stops);
    fillPattern(cr, p);
}

void fillColor(cairo_t* cr, Rgb c, double alpha) {
    setColor(cr, c, alpha);
    cairo_fill_preserve(cr);
}

// The stroke is centred on the path, half inside and half outside. Filling afterwards hides the
// inner half, so an edge stroked before the fill shows at half of `width`.
void strokeKeep(cairo_t* cr, double width, Rgb c, double alpha) {
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void outline(cairo_t* cr, double width, Rgb c, double alpha) {
    strokeKeep(cr, width, c, alpha);
    cairo_new_path(cr);
}

// Draws the path into an alpha mask that covers the visible part of the shadow, blurs it and
// paints colour c through it. Offset, spread and blur are in user units, so they follow the
// context's scale, and the offset turns with its rotation. The path, matrix and source of cr are
// the same afterwards.
void softShadow(cairo_t* cr, double blur, Rgb c, double alpha, double dx, double dy, double spread,
                bool filled) {
    // An empty path has no extents worth using and casts nothing.
    if (!cairo_has_current_point(cr)) return;
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // A straight line has no area of its own but still casts a shadow once grown.
    if (spread <= 0 && (!(x1 > x0) || !(y1 > y0))) return;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The square root of the determinant is the average scale from user units to pixels, and it
    // holds under rotation too. At 200 pixels per unit a blur of 0.06 gives r = 6.
    const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    const int r = std::max(1, static_cast<int>(std::lround(blur * scale / 2)));
    // Three passes of radius r carry ink up to 3 * r pixels outwards; the rest allows for
    // rounding.
    const int margin = 3 * r + 2;
    // Wide blurs are worked out on a coarser grid and scaled up smoothly; they look the same
    // and cost a fraction.
    const int f = r >= 4 ? r / 2 : 1;
    // The radius in coarse cells. r = 6 gives f = 3 and rf = 2, and whatever the blur, rf stays
    // between 1 and 3.
    const int rf = std::max(1, static_cast<int>(std::lround(static_cast<double>(r) / f)));

    // Device-space box of the moved, grown shape, cut to the clip so huge shapes stay cheap.
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    const double g = spread;
    // All four corners are transformed because under a rotation any of them can be the outermost.
    for (double px : {x0 - g + dx, x1 + g + dx})
        for (double py : {y0 - g + dy, y1 + g + dy}) {
            double tx = px, ty = py;
            cairo_matrix_transform_point(&m, &tx, &ty);
            minX = std::min(minX, tx), maxX = std::max(maxX, tx);
            minY = std::min(minY, ty), maxY = std::max(maxY, ty);
        }
    double cx0, cy0, cx1, cy1;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    cairo_user_to_device(cr, &cx0, &cy0);
    cairo_user_to_device(cr, &cx1, &cy1);
    const int ix0 = std::max(static_cast<int>(std::floor(minX)) - margin,
                             static_cast<int>(std::floor(std::min(cx0, cx1))) - f);
    const int iy0 = std::max(static_cast<int>(std::floor(minY)) - margin,
                             static_cast<int>(std::floor(std::min(cy0, cy1))) - f);
    const int ix1 = std::min(static_cast<int>(std::ceil(maxX)) + margin,
                             static_cast<int>(std::ceil(std::max(cx0, cx1))) + f);
    const int iy1 = std::min(static_cast<int>(std::ceil(maxY)) + margin,
                             static_cast<int>(std::ceil(std::max(cy0, cy1))) + f);
    // Nothing of the shadow falls inside the clip, so no surface is created.
    if (ix1 <= ix0 || iy1 <= iy0) return;
    // Rounds up and adds a spare cell: 10 pixels at f = 3 need 4 cells and get 5.
    const int w = (ix1 - ix0 + f - 1) / f + 1, h = (iy1 - iy0 + f - 1) / f + 1;

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    // The mask uses the same matrix as cr, moved so that pixel (ix0, iy0) becomes the origin and
    // then shrunk by f. The shift is in full pixels, so it has to come before the scaling.
    cairo_matrix_t mm = m;
    mm.x0 -= ix0;
    mm.y0 -= iy0;
    cairo_matrix_t down;
    cairo_matrix_init_scale(&down, 1.0 / f, 1.0 / f);
    cairo_matrix_multiply(&mm, &mm, &down);
    cairo_set_matrix(mc, &mm);
    // Must precede cairo_append_path, which places the points with the matrix of that moment.
    cairo_translate(mc, dx, dy);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_append_path(mc, path);
    cairo_path_destroy(path);
    // Shapes with holes need the same fill rule here, or the shadow would fill them differently.
    cairo_set_fill_rule(mc, cairo_get_fill_rule(cr));
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    // Half of a stroke 2 * spread wide falls outside the path, so fill and stroke together grow
    // the shape by `spread`.
    if (spread > 0) {
        if (filled) cairo_fill_preserve(mc);
        cairo_set_line_join(mc, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(mc, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(mc, 2 * spread);
        cairo_stroke(mc);
    } else {
        cairo_fill(mc);
    }
    cairo_destroy(mc);
    // Pending drawing must reach the pixels before they are read directly.
    cairo_surface_flush(mask);

    unsigned char* data = cairo_image_surface_get_data(mask);
    // Rows may be padded, so the surface is indexed by stride while buf is packed at w per row.
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<int> buf(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) buf[y * w + x] = data[y * stride + x];
    boxBlur(buf, w, h, rf);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[y * stride + x] = static_cast<unsigned char>(std::clamp(buf[y * w + x], 0, 255));
    // Tells cairo that the pixels were changed behind its back, so it does not use a stale copy.
    cairo_surface_mark_dirty(mask);

    cairo_save(cr);
    // The mask is laid out in device pixels, so the user matrix must not be applied a second time.
    cairo_identity_matrix(cr);
    setColor(cr, c, alpha);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_matrix_t pm;
    // A pattern matrix maps from the drawing to the pattern, hence the inverse scale: with f = 3
    // and ix0 = 30, device x = 60 reads mask cell (60 - 30) / 3 = 10.
    cairo_matrix_init(&pm, 1.0 / f, 0, 0, 1.0 / f, -ix0 / static_cast<double>(f),
                      -iy0 / static_cast<double>(f));
    cairo_pattern_set_matrix(pattern, &pm);
    cairo_pattern_set_filter(pattern, f > 1 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

// Lays a tilted oval at the upper left and a small dot beneath it. It discards the current path
// both before and after, so a shape still to be stroked has to be finished first.
void sphereGloss(cairo_t* cr, double cx, double cy, double r, double strength) {
    cairo_new_path(cr);
    ellipse(cr, cx - 0.27 * r, cy - 0.47 * r, 0.5 * r, 0.29 * r, -0.5);
    fillLinear(cr, cx - 0.5 * r, cy - 0.8 * r, cx - 0.1 * r, cy - 0.15 * r,
               {{0, kWhite, 0.95 * strength}, {1, kWhite, 0.08 * strength}});
    cairo_new_path(cr);
    circle(cr, cx - 0.64 * r, cy - 0.02 * r, 0.08 * r);
    fillColor(cr, kWhite, 0.75 * strength);
    cairo_new_path(cr);
}

void glossySphere(cairo_t* cr, double cx, double cy, double r, Rgb base, const SphereLook& look) {
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    // The bright start circle sits up and to the left, which makes the gradient lopsided like
    // light from that side. `shade` scales just the two dark outer stops.
    fillRadial(cr, cx - 0.35 * r, cy - 0.42 * r, 0.04 * r, cx, cy, r * 1.02,
               {{0, lighten(base, 0.6)},
                {0.32, lighten(base, 0.14)},
                {0.66, base},
                {0.9, darken(base, 0.2 * look.shade)},
                {1, darken(base, 0.36 * look.shade)}});
    if (look.bounce > 0) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // Light centred on the bottom edge and gone 0.7 * r away, brightening the lower part that
        // the body gradient has darkened.
        fillRadial(cr, cx + 0.1 * r, cy + 1.0 * r, 0, cx + 0.1 * r, cy + 1.0 * r, 0.7 * r,
                   {{0, lighten(base, 0.45), 0.6 * look.bounce}, {1, lighten(base, 0.45), 0}});
        cairo_restore(cr);
    }
    // The body circle is still in the path; without this the rim stroke would outline it as well.
    cairo_new_path(cr);
    if (look.rim > 0) {
        // Moves the stroke's middle inwards by half its width so its outer edge is exactly r: a
        // rim of 0.07 is centred at 0.965 * r and covers 0.93 to 1.
        circle(cr, cx, cy, r * (1 - look.rim / 2));
        outline(cr, r * look.rim, darken(base, 0.45), 0.85);
    }
    if (look.gloss > 0) sphereGloss(cr, cx, cy, r, look.gloss);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha) {
    // Both control points of a side share one spot close to the centre, 0.14 * s out on each axis,
    // which pulls the sides in and leaves four thin tips.
    const double s = size / 2, k = 0.14 * s;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + s, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + s);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - s, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - s);
    cairo_close_path(cr);
    fillColor(cr, c, alpha);
    cairo_new_path(cr);
}

// Paints shadow, dark base, face, shine and rim in that order. Height 1 and radius 0.2 give a lip
// of min(0.1, 0.12) = 0.1.
void panel(cairo_t* cr, double x, double y, double w, double h, const PanelLook& look) {
    const double lip = std::min(h * 0.1, look.radius * 0.6);
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, look.radius);
    if (look.shadow > 0) softShadow(cr, look.shadow, kBlack, 0.35, 0, look.shadow * 0.7);
    fillColor(cr, darken(look.bottom, 0.28));
    cairo_new_path(cr);
    // Stops `lip` short of the bottom, so a strip of the darker base shows there as the plate's
    // edge.
    roundedRect(cr, x, y, w, h - lip, look.radius);
    fillLinear(cr, x, y, x, y + h - lip, {{0, look.top}, {1, look.bottom}});
    if (look.shine > 0) {
        cairo_save(cr);
        // Confines the shine to the face. cairo_clip also empties the path, so the next rectangle
        // stands alone.
        cairo_clip(cr);
        const double inset = look.rimWidth * 1.2;
        roundedRect(cr, x + inset, y + inset, w - 2 * inset, (h - lip) * 0.48,
                    std::max(0.0, look.radius - inset));
        fillLinear(cr, x, y, x, y + (h - lip) * 0.5,
                   {{0, kWhite, look.shine}, {1, kWhite, look.shine * 0.15}});
        cairo_restore(cr);
    }
    // cairo_restore brings back the clip but not the path, so the shine's shape has to be dropped
    // by hand.
    cairo_new_path(cr);
    // Insets the rim by half its width to keep its outer edge on the plate's bounds.
    roundedRect(cr, x + look.rimWidth / 2, y + look.rimWidth / 2, w - look.rimWidth,
                h - look.rimWidth, std::max(0.0, look.radius - look.rimWidth / 2));
    outline(cr, look.rimWidth, look.rim);
}

void buttonDisc(cairo_t* cr, double cx, double cy, double r, Rgb top, Rgb bottom) {
    const double lip = r * 0.1;
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    softShadow(cr, r * 0.12, kBlack, 0.35, 0, r * 0.08);
    // The fill that follows hides the inner half, leaving a ring of 0.06 * r outside the disc; the
    // button thus reaches 1.06 * r.
    strokeKeep(cr, r * 0.12, kInk);
    fillColor(cr, darken(bottom, 0.3));
    cairo_new_path(cr);
    // Raised and shortened by half a lip, the face still touches the top at cy - r but ends at cy
    // + r - lip, where the dark disc shows.
    ellipse(cr, cx, cy - lip / 2, r * 0.98, r - lip / 2);
    fillLinear(cr, cx, cy - r, cx, cy + r, {{0, lighten(top, 0.25)}, {0.5, top}, {1, bottom}});
    cairo_new_path(cr);
    ellipse(cr, cx, cy - r * 0.45, r * 0.7, r * 0.38);
    fillLinear(cr, cx, cy - r * 0.85, cx, cy - r * 0.05, {{0, kWhite, 0.55}, {1, kWhite, 0.05}});
    cairo_new_path(cr);
}

}  // namespace content::art
