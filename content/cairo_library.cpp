// cairo, opened at the first picture painted instead of linked. Pictures painted once are kept
// on disk and read back (engine::SpriteFileCache), so most starts paint nothing, yet a linked
// cairo, with pixman and the X rendering libraries under it, is mapped and bound by the loader
// before main() on every start. The cairo calls the art makes are defined here, standing in for
// the library's own, so the painting code calls them as it would the linked library. Without
// the library nothing can be painted: the first call says so and ends the program, as the
// loader would have ended it had cairo been linked.

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/shared_library.hpp"

namespace content {
namespace {

// The name carries the major version the dynamic loader looks for at run time, so the unversioned
// development link need not be installed.
constexpr const char* kFile = "libcairo.so.2";

// The one list of cairo functions the program can reach. It is expanded twice, once into the
// fields of Calls and once into the lookups in cairo(), so the two cannot disagree. A new function
// needs an entry here and a forwarding definition below: a forwarder without an entry does not
// compile, because Calls has no such field. Every entry must be found when the library is opened,
// so a name the installed cairo lacks ends the program even if it would never have been called.
#define HEXDROP_CAIRO_CALLS(X) \
    X(cairo_append_path) X(cairo_arc) X(cairo_arc_negative) X(cairo_clip) X(cairo_clip_extents) \
    X(cairo_clip_preserve) X(cairo_close_path) X(cairo_copy_path) X(cairo_create) X(cairo_curve_to) \
    X(cairo_destroy) X(cairo_fill) X(cairo_fill_preserve) X(cairo_get_fill_rule) X(cairo_get_matrix) \
    X(cairo_has_current_point) X(cairo_identity_matrix) X(cairo_image_surface_create) \
    X(cairo_image_surface_create_for_data) X(cairo_image_surface_get_data) X(cairo_image_surface_get_stride) \
    X(cairo_line_to) X(cairo_mask) X(cairo_matrix_init) X(cairo_matrix_init_scale) X(cairo_matrix_multiply) \
    X(cairo_matrix_transform_point) X(cairo_move_to) X(cairo_new_path) X(cairo_new_sub_path) X(cairo_paint) \
    X(cairo_paint_with_alpha) X(cairo_path_destroy) X(cairo_path_extents) X(cairo_pattern_add_color_stop_rgb) \
    X(cairo_pattern_add_color_stop_rgba) X(cairo_pattern_create_for_surface) X(cairo_pattern_create_linear) \
    X(cairo_pattern_create_radial) X(cairo_pattern_destroy) X(cairo_pattern_set_filter) \
    X(cairo_pattern_set_matrix) X(cairo_pop_group_to_source) X(cairo_push_group) X(cairo_rectangle) \
    X(cairo_restore) X(cairo_rotate) X(cairo_save) X(cairo_scale) X(cairo_select_font_face) X(cairo_set_dash) \
    X(cairo_set_fill_rule) X(cairo_set_font_size) X(cairo_set_line_cap) X(cairo_set_line_join) \
    X(cairo_set_line_width) X(cairo_set_matrix) X(cairo_set_source) X(cairo_set_source_rgb) \
    X(cairo_set_source_rgba) X(cairo_set_source_surface) X(cairo_show_text) X(cairo_status_to_string) \
    X(cairo_stroke) X(cairo_stroke_preserve) X(cairo_surface_destroy) X(cairo_surface_finish) \
    X(cairo_surface_flush) X(cairo_surface_mark_dirty) X(cairo_surface_status) X(cairo_surface_write_to_png) \
    X(cairo_surface_write_to_png_stream) X(cairo_svg_surface_create) X(cairo_svg_surface_set_document_unit) \
    X(cairo_text_extents) X(cairo_translate) X(cairo_user_to_device)

// One pointer per listed function, null until the lookup fills it. The types come from cairo's own
// headers, so a pointer cannot drift from the declared signature.
struct Calls {
// The leading :: names the global function even though the field has the same name. decltype does
// not evaluate its operand, so this takes only the type and creates no reference to the function
// itself.
#define HEXDROP_CAIRO_FIELD(name) decltype(&::name) name = nullptr;
    HEXDROP_CAIRO_CALLS(HEXDROP_CAIRO_FIELD)
#undef HEXDROP_CAIRO_FIELD
};

// Once per process, from whichever thread paints first; the others wait for it.
const Calls* cairo() {
    // The language runs a local static's initialiser once and makes other threads wait until it is
    // done, so no lock is needed here. Later calls only check that it has run and return the
    // pointer.
    static const Calls* const once = [] {
        // Static, because its address is handed out and must outlive the lambda. No other thread
        // can see the table until it has been filled, after which nothing writes to it.
        static Calls calls;
        // This object goes away when the lambda returns, while the pointers found through it are
        // used for the rest of the process. They rely on the library staying mapped after that.
        engine::SharedLibrary library(kFile);
// Each expansion begins with &&, so the list joins onto library.ok() to form one condition:
// library.ok() && library.find("cairo_append_path", calls.cairo_append_path) && ... The symbol's
// text and the field come from the same token and so always match. The lookup has to yield the
// library's function, not the forwarder of the same name below, which would call itself without
// end.
#define HEXDROP_CAIRO_FIND(name) &&library.find(#name, calls.name)
        // Evaluation stops at the first failure, so a table with gaps is never returned.
        if (library.ok() HEXDROP_CAIRO_CALLS(HEXDROP_CAIRO_FIND)) return &calls;
#undef HEXDROP_CAIRO_FIND
        engine::logMessage(library.error() + "; no picture can be painted without it");
        // Ends the process without running static destructors or atexit handlers, which other
        // threads might still depend on. The message has to be logged before this, as nothing
        // after it runs. 127 is also the status the dynamic loader gives when a linked library is
        // missing.
        std::_Exit(127);
    }();
    // Never null, since a failed load does not get this far. That is why the forwarders below use
    // the result without a check.
    return once;
}

}  // namespace
}  // namespace content

using content::cairo;

// From here on each function has the exact name and signature declared in cairo's headers, so
// calls in the painting code bind to these at link time. Inside the body, the name after cairo()->
// is the pointer field, not this function, so the call goes on to the library. Arguments and
// results pass through unchanged.
void cairo_append_path(cairo_t* cr, const cairo_path_t* path) { cairo()->cairo_append_path(cr, path); }
void cairo_arc(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) { cairo()->cairo_arc(cr, xc, yc, radius, angle1, angle2); }
void cairo_arc_negative(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) { cairo()->cairo_arc_negative(cr, xc, yc, radius, angle1, angle2); }
void cairo_clip(cairo_t* cr) { cairo()->cairo_clip(cr); }
void cairo_clip_extents(cairo_t* cr, double* x1, double* y1, double* x2, double* y2) { cairo()->cairo_clip_extents(cr, x1, y1, x2, y2); }
void cairo_clip_preserve(cairo_t* cr) { cairo()->cairo_clip_preserve(cr); }
void cairo_close_path(cairo_t* cr) { cairo()->cairo_close_path(cr); }
// The path is allocated inside the library, so it must be released with cairo_path_destroy, which
// forwards to the same library, and not with free or delete.
cairo_path_t* cairo_copy_path(cairo_t* cr) { return cairo()->cairo_copy_path(cr); }
cairo_t* cairo_create(cairo_surface_t* target) { return cairo()->cairo_create(target); }
void cairo_curve_to(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) { cairo()->cairo_curve_to(cr, x1, y1, x2, y2, x3, y3); }
void cairo_destroy(cairo_t* cr) { cairo()->cairo_destroy(cr); }
void cairo_fill(cairo_t* cr) { cairo()->cairo_fill(cr); }
void cairo_fill_preserve(cairo_t* cr) { cairo()->cairo_fill_preserve(cr); }
cairo_fill_rule_t cairo_get_fill_rule(cairo_t* cr) { return cairo()->cairo_get_fill_rule(cr); }
void cairo_get_matrix(cairo_t* cr, cairo_matrix_t* matrix) { cairo()->cairo_get_matrix(cr, matrix); }
cairo_bool_t cairo_has_current_point(cairo_t* cr) { return cairo()->cairo_has_current_point(cr); }
void cairo_identity_matrix(cairo_t* cr) { cairo()->cairo_identity_matrix(cr); }
// Creating a surface is a likely first call, and then this is where the library gets loaded. Any
// other forwarder would load it just as well, as they all go through cairo().
cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) { return cairo()->cairo_image_surface_create(format, width, height); }
// The surface draws straight into the caller's buffer, so the buffer has to stay alive until the
// surface is finished or destroyed. The stride is counted in bytes, not pixels.
cairo_surface_t* cairo_image_surface_create_for_data(unsigned char* data, cairo_format_t format, int width, int height, int stride) { return cairo()->cairo_image_surface_create_for_data(data, format, width, height, stride); }
// Code that touches these bytes directly calls cairo_surface_flush first, and
// cairo_surface_mark_dirty after writing, so that cairo does not work from stale contents.
unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface) { return cairo()->cairo_image_surface_get_data(surface); }
int cairo_image_surface_get_stride(cairo_surface_t* surface) { return cairo()->cairo_image_surface_get_stride(surface); }
void cairo_line_to(cairo_t* cr, double x, double y) { cairo()->cairo_line_to(cr, x, y); }
void cairo_mask(cairo_t* cr, cairo_pattern_t* pattern) { cairo()->cairo_mask(cr, pattern); }
// The matrix functions are plain arithmetic on the caller's struct and need neither context nor
// surface, yet they too load the library if nothing has done so before.
void cairo_matrix_init(cairo_matrix_t* matrix, double xx, double yx, double xy, double yy, double x0, double y0) { cairo()->cairo_matrix_init(matrix, xx, yx, xy, yy, x0, y0); }
void cairo_matrix_init_scale(cairo_matrix_t* matrix, double sx, double sy) { cairo()->cairo_matrix_init_scale(matrix, sx, sy); }
void cairo_matrix_multiply(cairo_matrix_t* result, const cairo_matrix_t* a, const cairo_matrix_t* b) { cairo()->cairo_matrix_multiply(result, a, b); }
void cairo_matrix_transform_point(const cairo_matrix_t* matrix, double* x, double* y) { cairo()->cairo_matrix_transform_point(matrix, x, y); }
void cairo_move_to(cairo_t* cr, double x, double y) { cairo()->cairo_move_to(cr, x, y); }
void cairo_new_path(cairo_t* cr) { cairo()->cairo_new_path(cr); }
void cairo_new_sub_path(cairo_t* cr) { cairo()->cairo_new_sub_path(cr); }
void cairo_paint(cairo_t* cr) { cairo()->cairo_paint(cr); }
void cairo_paint_with_alpha(cairo_t* cr, double alpha) { cairo()->cairo_paint_with_alpha(cr, alpha); }
void cairo_path_destroy(cairo_path_t* path) { cairo()->cairo_path_destroy(path); }
void cairo_path_extents(cairo_t* cr, double* x1, double* y1, double* x2, double* y2) { cairo()->cairo_path_extents(cr, x1, y1, x2, y2); }
void cairo_pattern_add_color_stop_rgb(cairo_pattern_t* pattern, double offset, double red, double green, double blue) { cairo()->cairo_pattern_add_color_stop_rgb(pattern, offset, red, green, blue); }
void cairo_pattern_add_color_stop_rgba(cairo_pattern_t* pattern, double offset, double red, double green, double blue, double alpha) { cairo()->cairo_pattern_add_color_stop_rgba(pattern, offset, red, green, blue, alpha); }
cairo_pattern_t* cairo_pattern_create_for_surface(cairo_surface_t* surface) { return cairo()->cairo_pattern_create_for_surface(surface); }
cairo_pattern_t* cairo_pattern_create_linear(double x0, double y0, double x1, double y1) { return cairo()->cairo_pattern_create_linear(x0, y0, x1, y1); }
cairo_pattern_t* cairo_pattern_create_radial(double cx0, double cy0, double radius0, double cx1, double cy1, double radius1) { return cairo()->cairo_pattern_create_radial(cx0, cy0, radius0, cx1, cy1, radius1); }
void cairo_pattern_destroy(cairo_pattern_t* pattern) { cairo()->cairo_pattern_destroy(pattern); }
void cairo_pattern_set_filter(cairo_pattern_t* pattern, cairo_filter_t filter) { cairo()->cairo_pattern_set_filter(pattern, filter); }
void cairo_pattern_set_matrix(cairo_pattern_t* pattern, const cairo_matrix_t* matrix) { cairo()->cairo_pattern_set_matrix(pattern, matrix); }
// Closes the group opened by cairo_push_group. The two must be paired, and nested properly with
// cairo_save and cairo_restore.
void cairo_pop_group_to_source(cairo_t* cr) { cairo()->cairo_pop_group_to_source(cr); }
void cairo_push_group(cairo_t* cr) { cairo()->cairo_push_group(cr); }
void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) { cairo()->cairo_rectangle(cr, x, y, width, height); }
// An unmatched restore is not reported here: cairo records the error in the context, and later
// drawing on that context has no effect.
void cairo_restore(cairo_t* cr) { cairo()->cairo_restore(cr); }
void cairo_rotate(cairo_t* cr, double angle) { cairo()->cairo_rotate(cr, angle); }
void cairo_save(cairo_t* cr) { cairo()->cairo_save(cr); }
void cairo_scale(cairo_t* cr, double sx, double sy) { cairo()->cairo_scale(cr, sx, sy); }
void cairo_select_font_face(cairo_t* cr, const char* family, cairo_font_slant_t slant, cairo_font_weight_t weight) { cairo()->cairo_select_font_face(cr, family, slant, weight); }
// A null array with a count of 0 is passed on as it is and switches dashing off, which is how the
// popup and ribbon painters return to solid lines.
void cairo_set_dash(cairo_t* cr, const double* dashes, int num_dashes, double offset) { cairo()->cairo_set_dash(cr, dashes, num_dashes, offset); }
void cairo_set_fill_rule(cairo_t* cr, cairo_fill_rule_t fill_rule) { cairo()->cairo_set_fill_rule(cr, fill_rule); }
void cairo_set_font_size(cairo_t* cr, double size) { cairo()->cairo_set_font_size(cr, size); }
void cairo_set_line_cap(cairo_t* cr, cairo_line_cap_t line_cap) { cairo()->cairo_set_line_cap(cr, line_cap); }
void cairo_set_line_join(cairo_t* cr, cairo_line_join_t line_join) { cairo()->cairo_set_line_join(cr, line_join); }
void cairo_set_line_width(cairo_t* cr, double width) { cairo()->cairo_set_line_width(cr, width); }
void cairo_set_matrix(cairo_t* cr, const cairo_matrix_t* matrix) { cairo()->cairo_set_matrix(cr, matrix); }
// The context takes its own reference to the pattern, so the caller may destroy its reference
// straight after this call.
void cairo_set_source(cairo_t* cr, cairo_pattern_t* source) { cairo()->cairo_set_source(cr, source); }
void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) { cairo()->cairo_set_source_rgb(cr, red, green, blue); }
void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha) { cairo()->cairo_set_source_rgba(cr, red, green, blue, alpha); }
void cairo_set_source_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y) { cairo()->cairo_set_source_surface(cr, surface, x, y); }
void cairo_show_text(cairo_t* cr, const char* utf8) { cairo()->cairo_show_text(cr, utf8); }
// The text belongs to the library and must not be freed by the caller.
const char* cairo_status_to_string(cairo_status_t status) { return cairo()->cairo_status_to_string(status); }
void cairo_stroke(cairo_t* cr) { cairo()->cairo_stroke(cr); }
void cairo_stroke_preserve(cairo_t* cr) { cairo()->cairo_stroke_preserve(cr); }
void cairo_surface_destroy(cairo_surface_t* surface) { cairo()->cairo_surface_destroy(surface); }
// For a surface that writes to a file, such as SVG, finishing is what completes the output. The
// surface still has to be destroyed afterwards.
void cairo_surface_finish(cairo_surface_t* surface) { cairo()->cairo_surface_finish(surface); }
void cairo_surface_flush(cairo_surface_t* surface) { cairo()->cairo_surface_flush(surface); }
void cairo_surface_mark_dirty(cairo_surface_t* surface) { cairo()->cairo_surface_mark_dirty(surface); }
cairo_status_t cairo_surface_status(cairo_surface_t* surface) { return cairo()->cairo_surface_status(surface); }
cairo_status_t cairo_surface_write_to_png(cairo_surface_t* surface, const char* filename) { return cairo()->cairo_surface_write_to_png(surface, filename); }
// Here the library calls back into the program: write_func runs, possibly several times, before
// this call returns, and closure is handed to it untouched. The closure therefore only has to live
// as long as the call.
cairo_status_t cairo_surface_write_to_png_stream(cairo_surface_t* surface, cairo_write_func_t write_func, void* closure) { return cairo()->cairo_surface_write_to_png_stream(surface, write_func, closure); }
// Declared in cairo-svg.h but looked up in the same library file. As the table needs every entry,
// a cairo built without SVG support stops the program even when only images are painted.
cairo_surface_t* cairo_svg_surface_create(const char* filename, double width_in_points, double height_in_points) { return cairo()->cairo_svg_surface_create(filename, width_in_points, height_in_points); }
void cairo_svg_surface_set_document_unit(cairo_surface_t* surface, cairo_svg_unit_t unit) { cairo()->cairo_svg_surface_set_document_unit(surface, unit); }
void cairo_text_extents(cairo_t* cr, const char* utf8, cairo_text_extents_t* extents) { cairo()->cairo_text_extents(cr, utf8, extents); }
void cairo_translate(cairo_t* cr, double tx, double ty) { cairo()->cairo_translate(cr, tx, ty); }
// The point is converted in place: x and y go in as user coordinates and are overwritten with
// device coordinates, so a caller that still needs the originals has to keep a copy.
void cairo_user_to_device(cairo_t* cr, double* x, double* y) { cairo()->cairo_user_to_device(cr, x, y); }
