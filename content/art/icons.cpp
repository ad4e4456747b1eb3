/*
 * Draws white, ink-outlined icons from small vector parts and registers one sprite for each.
 * drawIcon maps a unit box onto the requested centre and size, picks the parts for the icon and
 * hands them to render. render goes over the whole list once for shadows, once for outlines and
 * once for colours, so the order of parts matters just within a pass. Because each pass traces the
 * path afresh, a part stores a function that builds its path and not the path itself.
 */
#include "content/art/icons.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "content/art/paint.hpp"
#include "content/art/sprite_registry.hpp"

namespace content::art {
namespace {

constexpr Rgb kSlash = hex(0xff4a5a);
// Ink visible outside a shape, in units of the icon box. A part's reach is its coordinate plus
// half its stroke plus this border, and it should stay near 0.5 or less to remain in the box.
constexpr double kBorder = 0.065;

// One piece of an icon, in a unit box centred on the origin.
struct Part {
    // Parts are written as positional lists, so the order of these fields is fixed by the icons
    // below: `0, true, kWhite, true` means no stroke, filled, white, even-odd. The function may
    // assume an empty path and adds to it without painting.
    std::function<void(cairo_t*)> path;
    // On a filled shape a stroke in the same colour fattens it by half this width and, with round
    // joins, softens its corners.
    double stroke = 0;  // line width, 0 for a filled shape only
    bool fill = true;
    Rgb color = kWhite;
    bool evenOdd = false;  // holes cut by inner sub-paths
    // False for details painted on top of another part, which then get neither shadow nor ink
    // edge.
    bool outlined = true;
};

// All outlines go below all fills so that touching parts merge into one shape.
void render(cairo_t* cr, std::initializer_list<Part> parts) {
    auto build = [&](const Part& p) {
        cairo_new_path(cr);
        // Set for each part because the rule stays in force on the context, and a part without
        // holes may follow one that has them.
        cairo_set_fill_rule(cr, p.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        p.path(cr);
    };
    for (const Part& p : parts) {
        if (!p.outlined) continue;
        build(p);
        // Half the width of the outline stroke in the next pass, so the shadow belongs to the
        // outlined shape and not to the bare path.
        softShadow(cr, 0.06, kBlack, 0.35, 0, 0.05, p.stroke / 2 + kBorder, p.fill);
    }
    for (const Part& p : parts) {
        if (!p.outlined) continue;
        build(p);
        // The stroke is centred on the edge, so the border counts twice. A line of 0.16 gets ink
        // 0.29 wide, and 0.065 of it shows on either side once the colour is on.
        strokeKeep(cr, p.stroke + 2 * kBorder, kInk);
    }
    for (const Part& p : parts) {
        build(p);
        if (p.fill) fillColor(cr, p.color);
        if (p.stroke > 0) strokeKeep(cr, p.stroke, p.color);
    }
    // cairo_restore in drawIcon does not bring back or clear the path, so the last part's path has
    // to be dropped here.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// After cairo_new_sub_path there is no current point, so the first cairo_line_to acts as a move.
// That lets one loop handle all corners.
void poly(cairo_t* cr, std::initializer_list<std::array<double, 2>> pts) {
    cairo_new_sub_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
}

// Listed last in the muted icons so that its red covers the white shapes. Its ink edge is laid in
// the earlier pass and therefore disappears beneath them, so red meets white directly where they
// cross.
const Part kSlashPart{[](cairo_t* cr) { line(cr, -0.34, -0.34, 0.34, 0.34); }, 0.1, false, kSlash};

Part note() {
    return {[](cairo_t* cr) {
                ellipse(cr, -0.17, 0.22, 0.12, 0.09, -0.35);
                ellipse(cr, 0.2, 0.14, 0.12, 0.09, -0.35);
                // Both stems and the beam form a single polygon, with stems 0.06 wide that end
                // inside the note heads.
                poly(cr, {{{-0.1, 0.2}},
                          {{-0.1, -0.26}},
                          {{0.3, -0.36}},
                          {{0.3, 0.12}},
                          {{0.24, 0.12}},
                          {{0.24, -0.2}},
                          {{-0.04, -0.13}},
                          {{-0.04, 0.2}}});
            },
            0.03};
}

Part speaker() {
    return {[](cairo_t* cr) {
                poly(cr, {{{-0.38, -0.11}},
                          {{-0.22, -0.11}},
                          {{-0.02, -0.3}},
                          {{-0.02, 0.3}},
                          {{-0.22, 0.11}},
                          {{-0.38, 0.11}}});
            },
            0.06};
}

// Two arcs around the middle of the speaker's mouth at x = -0.02, each in its own sub-path so that
// no line joins them. The white lines lie 0.075 apart, less than the two ink borders together, so
// the space between them is solid ink.
Part waves() {
    return {[](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, -0.02, 0, 0.17, -0.75, 0.75);
                cairo_new_sub_path(cr);
                cairo_arc(cr, -0.02, 0, 0.32, -0.75, 0.75);
            },
            0.075, false};
}

}  // namespace

// `size` is the side of the whole icon box and scales line widths along with the shapes. It must
// not be zero, since cairo cannot invert such a matrix and puts the context into an error state.
// An icon without a case below draws nothing.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (icon) {
        case Icon::Pause:
            render(cr, {{[](cairo_t* c) {
                       roundedRect(c, -0.25, -0.3, 0.18, 0.6, 0.06);
                       roundedRect(c, 0.07, -0.3, 0.18, 0.6, 0.06);
                   }}});
            break;
        // The corners average to x = 0, so the triangle looks centred although its box is not. The
        // wide stroke adds 0.085 all round and gives the soft corners.
        case Icon::Play:
            render(cr, {{[](cairo_t* c) {
                             poly(c, {{{-0.14, -0.26}}, {{0.28, 0}}, {{-0.14, 0.26}}});
                         },
                         0.17}});
            break;
        // The body starts at -0.1, above the roof's base at -0.02, so the white areas merge. The
        // door is an even-odd hole, and the ink from its edges leaves a gap just 0.02 wide, so it
        // reads as dark.
        case Icon::Home:
            render(cr, {{[](cairo_t* c) {
                             poly(c, {{{-0.37, -0.02}}, {{0, -0.35}}, {{0.37, -0.02}}});
                             cairo_rectangle(c, 0.14, -0.33, 0.09, 0.16);
                         },
                         0.07},
                        {[](cairo_t* c) {
                             roundedRect(c, -0.25, -0.1, 0.5, 0.42, 0.05);
                             roundedRect(c, -0.075, 0.08, 0.15, 0.24, 0.04);
                         },
                         0, true, kWhite, true}});
            break;
        case Icon::Replay: {
            // The arc starts 0.45 radians past the top and goes clockwise until 0.85 before it,
            // leaving a gap of 1.3 radians for the arrowhead.
            const double r = 0.25, a1 = -kPi / 2 + 2 * kPi - 0.85;
            render(cr, {{[=](cairo_t* c) { cairo_arc(c, 0, 0.03, r, -kPi / 2 + 0.45, a1); }, 0.12,
                         false},
                        {[=](cairo_t* c) {
                             const double ex = std::cos(a1) * r, ey = 0.03 + std::sin(a1) * r;
                             // Direction of travel at the end of the arc. The tip lies 0.24 ahead
                             // along it and the base extends 0.16 to either side along the radius,
                             // so the head follows when r or a1 changes. Here the end is about
                             // (-0.19, -0.13) and the tip (-0.03, -0.31).
                             const double tx = -std::sin(a1), ty = std::cos(a1);
                             poly(c, {{{ex + tx * 0.24, ey + ty * 0.24}},
                                      {{ex + std::cos(a1) * 0.16, ey + std::sin(a1) * 0.16}},
                                      {{ex - std::cos(a1) * 0.16, ey - std::sin(a1) * 0.16}}});
                         },
                         0.06}});
            break;
        }
        case Icon::Next:
            render(cr, {{[](cairo_t* c) {
                             poly(c, {{{-0.34, -0.1}},
                                      {{0.02, -0.1}},
                                      {{0.02, -0.28}},
                                      {{0.34, 0}},
                                      {{0.02, 0.28}},
                                      {{0.02, 0.1}},
                                      {{-0.34, 0.1}}});
                         },
                         0.07}});
            break;
        case Icon::Close:
            render(cr, {{[](cairo_t* c) {
                             line(c, -0.22, -0.22, 0.22, 0.22);
                             line(c, 0.22, -0.22, -0.22, 0.22);
                         },
                         0.16, false}});
            break;
        // An open line with filling off: cairo closes open sub-paths when it fills, which would
        // turn the tick into a solid triangle.
        case Icon::Check:
            render(cr, {{[](cairo_t* c) {
                             cairo_move_to(c, -0.25, 0.02);
                             cairo_line_to(c, -0.07, 0.2);
                             cairo_line_to(c, 0.26, -0.2);
                         },
                         0.16, false}});
            break;
        case Icon::Minus:
            render(cr, {{[](cairo_t* c) { line(c, -0.28, 0, 0.28, 0); }, 0.17, false}});
            break;
        case Icon::MusicOn: render(cr, {note()}); break;
        case Icon::MusicOff: render(cr, {note(), kSlashPart}); break;
        case Icon::SoundOn: render(cr, {speaker(), waves()}); break;
        case Icon::SoundOff: render(cr, {speaker(), waves(), kSlashPart}); break;
        // The handle passes within 0.02 of the basket's slanted side, so their strokes fuse into
        // one cart. The lower rail at 0.13 keeps a thin dark gap below the basket.
        case Icon::Shop:
            render(
                cr,
                {{[](cairo_t* c) {
                      cairo_move_to(c, -0.4, -0.28);
                      cairo_line_to(c, -0.29, -0.28);
                      cairo_line_to(c, -0.19, 0.13);
                      cairo_line_to(c, 0.27, 0.13);
                  },
                  0.08, false},
                 {[](cairo_t* c) {
                      poly(c, {{{-0.25, -0.2}}, {{0.37, -0.2}}, {{0.29, 0.04}}, {{-0.19, 0.04}}});
                  },
                  0.05},
                 {[](cairo_t* c) {
                     circle(c, -0.12, 0.28, 0.075);
                     circle(c, 0.2, 0.28, 0.075);
                 }}});
            break;
        // Same arm length and stroke as Minus, so the two look like a pair.
        case Icon::Plus:
            render(cr, {{[](cairo_t* c) {
                             line(c, 0, -0.28, 0, 0.28);
                             line(c, -0.28, 0, 0.28, 0);
                         },
                         0.17, false}});
            break;
        // No point of the triangular hole is more than 0.059 from its edge, less than the 0.065
        // border, so the ink fills it completely. The lens tip at 0.1 reaches into the body, whose
        // right side is at 0.12, and joins it.
        case Icon::Video:
            render(cr, {{[](cairo_t* c) {
                             roundedRect(c, -0.38, -0.21, 0.5, 0.42, 0.08);
                             poly(c, {{{-0.22, -0.1}}, {{-0.22, 0.1}}, {{-0.04, 0}}});
                         },
                         0, true, kWhite, true},
                        {[](cairo_t* c) {
                             poly(c, {{{0.1, 0}}, {{0.36, -0.17}}, {{0.36, 0.17}}});
                         },
                         0.07}});
            break;
        // The shackle's legs end at y = 0, below the body's top at -0.04, so their round ends
        // vanish under the body. The keyhole needs no outline: it is ink itself, and any border
        // would be hidden by the body painted over it.
        case Icon::Lock:
            render(cr, {{[](cairo_t* c) {
                             cairo_move_to(c, -0.16, 0.0);
                             cairo_line_to(c, -0.16, -0.12);
                             cairo_arc(c, 0, -0.12, 0.16, kPi, 2 * kPi);
                             cairo_line_to(c, 0.16, 0.0);
                         },
                         0.09, false},
                        {[](cairo_t* c) { roundedRect(c, -0.27, -0.04, 0.54, 0.4, 0.08); }},
                        {[](cairo_t* c) {
                             circle(c, 0, 0.1, 0.06);
                             roundedRect(c, -0.028, 0.1, 0.056, 0.13, 0.02);
                         },
                         0, true, kInk, false, false}});
            break;
        case Icon::Settings:
            render(cr, {{[](cairo_t* c) {
                             const int teeth = 8;
                             cairo_new_sub_path(c);
                             for (int i = 0; i < teeth; ++i) {
                                 // `t` is half the angle between neighbouring teeth. Each tooth
                                 // adds four corners: out from the root radius 0.26 to 0.37 and
                                 // back. Using 0.95 t for the roots leaves a narrow valley of 0.1
                                 // t before the next tooth.
                                 const double a = i * 2 * kPi / teeth, t = kPi / teeth;
                                 for (auto [da, rr] : {std::pair{-t * 0.95, 0.26},
                                                       {-t * 0.45, 0.37},
                                                       {t * 0.45, 0.37},
                                                       {t * 0.95, 0.26}})
                                     cairo_line_to(c, std::cos(a + da) * rr, std::sin(a + da) * rr);
                             }
                             cairo_close_path(c);
                             // Cut out by the even-odd rule. The white stroke narrows the hole to
                             // 0.10 and the ink reaches in to 0.035, so what shows is a dark ring
                             // around a small opening.
                             circle(c, 0, 0, 0.12);
                         },
                         0.04, true, kWhite, true}});
            break;
        // Tiles of 0.26 start at -0.3 and 0.04, which centres the grid and leaves gaps of 0.08.
        // Two borders need 0.13, so the gaps are filled with ink.
        case Icon::Apps:
            render(cr, {{[](cairo_t* c) {
                       for (double y : {-0.3, 0.04})
                           for (double x : {-0.3, 0.04}) roundedRect(c, x, y, 0.26, 0.26, 0.07);
                   }}});
            break;
        // The head ends at -0.14 + 0.16 = 0.02 and the shoulders begin at 0.34 - 0.32 = 0.02, so
        // the two just touch. The new sub-path keeps a line from being drawn between them, and
        // closing the arc gives the flat base.
        case Icon::User:
            render(cr, {{[](cairo_t* c) {
                       circle(c, 0, -0.14, 0.16);
                       cairo_new_sub_path(c);
                       cairo_arc(c, 0, 0.34, 0.32, kPi, 2 * kPi);
                       cairo_close_path(c);
                   }}});
            break;
        case Icon::Privacy:
            render(cr, {{[](cairo_t* c) {
                             // Traced down the right side to the point at (0, 0.37) and back up
                             // the left with mirrored control points. Change both halves together
                             // to keep the shield symmetrical.
                             cairo_move_to(c, 0, -0.36);
                             cairo_curve_to(c, 0.14, -0.26, 0.26, -0.26, 0.32, -0.25);
                             cairo_curve_to(c, 0.32, 0.08, 0.2, 0.26, 0, 0.37);
                             cairo_curve_to(c, -0.2, 0.26, -0.32, 0.08, -0.32, -0.25);
                             cairo_curve_to(c, -0.26, -0.26, -0.14, -0.26, 0, -0.36);
                             cairo_close_path(c);
                         }},
                        {[](cairo_t* c) { poly(c, {{{-0.12, 0.0}}, {{-0.03, 0.1}}, {{0.14, -0.1}}}); },
                         0.07, false, hex(0x2a7ae0), false, false}});
            break;
        case Icon::Star:
            render(cr, {{[](cairo_t* c) { starPath(c, 0, 0.03, 0.38, 0.17); }, 0.05}});
            break;
        case Icon::Endless:
            render(cr, {{[](cairo_t* c) {
                             // Two loops that start and end at the origin. The control points on
                             // either side of each crossing are opposite, such as (0.14, 0.22) and
                             // (-0.14, -0.22), so the line runs straight through the middle
                             // without a kink.
                             cairo_move_to(c, 0, 0);
                             cairo_curve_to(c, 0.14, -0.22, 0.38, -0.2, 0.38, 0);
                             cairo_curve_to(c, 0.38, 0.2, 0.14, 0.22, 0, 0);
                             cairo_curve_to(c, -0.14, -0.22, -0.38, -0.2, -0.38, 0);
                             cairo_curve_to(c, -0.38, 0.2, -0.14, 0.22, 0, 0);
                         },
                         0.1, false}});
            break;
    }
    cairo_restore(cr);
}

void addIconSprites(SpriteList& list) {
    static constexpr struct {
        const char* name;
        Icon icon;
    } icons[] = {{"icon/pause", Icon::Pause},      {"icon/play", Icon::Play},
                 {"icon/home", Icon::Home},        {"icon/replay", Icon::Replay},
                 {"icon/next", Icon::Next},        {"icon/close", Icon::Close},
                 {"icon/check", Icon::Check},      {"icon/minus", Icon::Minus},
                 {"icon/music_on", Icon::MusicOn}, {"icon/music_off", Icon::MusicOff},
                 {"icon/sound_on", Icon::SoundOn}, {"icon/sound_off", Icon::SoundOff},
                 {"icon/shop", Icon::Shop},        {"icon/plus", Icon::Plus},
                 {"icon/video", Icon::Video},      {"icon/lock", Icon::Lock},
                 {"icon/settings", Icon::Settings}, {"icon/apps", Icon::Apps},
                 {"icon/user", Icon::User},        {"icon/privacy", Icon::Privacy},
                 {"icon/star", Icon::Star},        {"icon/endless", Icon::Endless}};
    // Centre 0.25 and size 0.5 make the icon box fill the sprite exactly. Each lambda carries its
    // own Icon value, so drawing does not depend on the loop. A new icon needs a row in this table
    // as well as a case in drawIcon.
    for (const auto& i : icons)
        addSprite(list, i.name, 0.5f, 0.5f,
                  [icon = i.icon](const Canvas& k) { drawIcon(k.cr, icon, 0.25, 0.25, 0.5); });
}

}  // namespace content::art
