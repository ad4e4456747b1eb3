/*
 * Turns the program's arguments into an Options record, or into a help, version or error outcome
 * for the caller to act on. ParseCommandLine walks the arguments once from left to right; an
 * option that takes a value pulls the next argument through a local helper, and the small parsers
 * above it turn text into numbers and check the window's size. The first problem found ends the
 * walk with its message. Rules between options are checked after the walk, so the order in which
 * they were typed does not matter. Nothing here opens a file or looks up a level.
 */
#include "app/desktop/command_line.hpp"

#include <charconv>
#include <limits>

#include "app/desktop/promo_config.hpp"
#include "engine/core/log.hpp"

namespace desktop {
namespace {

// These limits are also written out as plain text in UsageText or in the error messages of
// ParseCommandLine, so a changed value has to be changed there too.
constexpr int kMinSide = 64, kMaxSide = 8192;
constexpr int kMaxFrames = 1000000;
constexpr double kMaxMeasureSeconds = 3600, kMaxShotsPerSecond = 30;

// Accepts only text that is a number from its first to its last character. std::from_chars skips
// no blanks and takes no plus sign, and a value too large for T comes back as an error. For "12x"
// it stops at the x, so ptr is not end and the result is false, although out already holds 12; use
// out only after true.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The fixed format takes no exponent: "1e3" stops at the e and is refused, while "2.5" passes. The
// words "inf" and "nan" still parse, so callers have to check the range themselves.
bool parseDecimal(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first x: "480x800" gives 480 and 800, while "480x800x2" fails because "800x2" is
// not a whole number. w and h may be overwritten even when the result is false.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= kMinSide &&
           h >= kMinSide && w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

// The defaults named here repeat the initial values in Options, such as 480x800 and one frame, and
// have to follow them.
std::string UsageText() {
    return "usage: hexdrop [OPTIONS]\n"
           "\n"
           "  --size WxH        window size in points, each side 64..8192 (default 480x800,\n"
           "                    made smaller when the desktop has no room for it)\n"
           "  --fullscreen      start full screen this time (F11 switches at any time, and the\n"
           "                    pause menu's settings keep the choice)\n"
           "  --data-dir DIR    keep saved progress in DIR instead of the default folder\n"
           "  --levels FILE     play the levels of FILE instead of the shipped ones\n"
           "  --level N         start level N of the level file at once\n"
           "  --seed N          seed of the game's random numbers (default: a new one each start;\n"
           "                    1 with --screenshot)\n"
           "  --mute            no sound\n"
           "  --fake-ads        developer option: test ads in place of an ad network (a banner\n"
           "                    strip, interstitial cards, rewarded videos that pay after 3 s)\n"
           "  --catalogue URL   the cross-promotion catalogue's http(s) address (default: the\n"
           "                    settings file's \"catalogue\", else none: nothing is requested)\n"
           "  --more-apps URL   the more-apps document's http(s) address (likewise, \"more-apps\")\n"
           "  --screenshot FILE render --frames frames as fast as possible, write FILE (PNG), quit\n"
           "  --frames N        frames before the screenshot (default 1)\n"
           "  --steps FILE      with --screenshot, --measure or --record: first play the \"steps\"\n"
           "                    of FILE, a scenario of hexdrop-sim (every step but dump); with\n"
           "                    --record alone the game ends after them\n"
           "  --measure SECONDS play paced for SECONDS with --level, then print CPU time, frames,\n"
           "                    presents and frame intervals as JSON and quit\n"
           "  --shots-per-second K  with --measure: fire K shots a second while the level plays\n"
           "  --record FILE     write a recording of the game to FILE (its start, every input,\n"
           "                    its final state)\n"
           "  --replay FILE     play the recording FILE in the window (no saved progress is read\n"
           "                    or written; with --screenshot, its last frame); exits 4 when it\n"
           "                    ends elsewhere than recorded, 2 for a bad recording or another\n"
           "                    level file\n"
           "  --version         print the version\n"
           "  --help            print this help\n"
           "\n"
           "Keys: the mouse (or a finger) aims and fires as on a phone; or\n"
           "  Left, Right       turn the aim (faster while held)\n"
           "  Space, Enter      fire\n"
           "  Tab, S            swap the two bubbles of the launcher\n"
           "  P                 pause and resume\n"
           "  1 to 5            the boosters of the bar, from the left (4, the hammer: aim, fire\n"
           "                    to drop it, 4 again to put it back)\n"
           "  Escape            back\n"
           "  F11               full screen\n"
           "Gamepad: stick or d-pad aims, A fires, X swaps, Start pauses, B is back.\n"
           "The pause menu's settings also offer aiming by hovering the mouse (a click fires).\n";
}

// Expects the arguments without the program's name, since the first element is already read as an
// option. An option given twice keeps its last value. After an error, options holds whatever was
// read up to then, so look at outcome first.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    Options& o = r.options;
    bool framesGiven = false;
    // Returns a copy of r, which lets each check below report and leave in one statement.
    auto fail = [&r](std::string message) {
        r.outcome = ParsedCommandLine::Outcome::Error;
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The reference stays on the option's name even after value() has moved i on, so messages
        // can still use it.
        const std::string& a = args[i];
        // Moves i past the value so that the loop does not read it as an option. Whatever comes
        // next is taken, even if it looks like an option: "--levels --mute" asks for a level file
        // called "--mute".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Ends the walk at once: arguments after it are not looked at, but a mistake before it has
        // already been reported.
        if (a == "--help" || a == "-h") {
            r.outcome = ParsedCommandLine::Outcome::Help;
            return r;
        } else if (a == "--version") {
            r.outcome = ParsedCommandLine::Outcome::Version;
            return r;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--fake-ads") {
            o.fakeAds = true;
        } else if (a == "--catalogue" || a == "--more-apps") {
            if (!value(v) || !IsWebAddress(v)) return fail(a + " needs an http or https address");
            (a == "--catalogue" ? o.catalogue : o.moreApps) = v;
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs a value like 480x800");
            if (!parseSize(v, o.width, o.height)) return fail("--size \"" + engine::quoteShort(v) + "\" is not WxH with each side 64..8192");
            o.sizeGiven = true;
        } else if (a == "--data-dir") {
            // An empty value is refused because an empty string in Options means that the option
            // was not given. The file options below do the same.
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--levels") {
            if (!value(v) || v.empty()) return fail("--levels needs a file");
            o.levels = v;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return fail("--level needs a level number");
            // Only the number's form is checked here; whether the level exists is known once the
            // level tables are read.
            if (!parseNumber(v, n) || n < 1) return fail("--level \"" + engine::quoteShort(v) + "\" is not a level number (1 or more)");
            o.level = n;
        } else if (a == "--seed") {
            // Unsigned, so "-1" does not parse. Since seed is an optional, a given 0 stays
            // distinct from no seed.
            std::uint64_t n = 0;
            if (!value(v)) return fail("--seed needs a number");
            if (!parseNumber(v, n)) return fail("--seed \"" + engine::quoteShort(v) + "\" is not a whole number of 0 or more");
            o.seed = n;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--steps") {
            if (!value(v) || v.empty()) return fail("--steps needs a file name");
            o.steps = v;
        } else if (a == "--record") {
            if (!value(v) || v.empty()) return fail("--record needs a file name");
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v) || v.empty()) return fail("--replay needs a file name");
            o.replay = v;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v)) return fail("--frames needs a number");
            if (!parseNumber(v, n) || n < 1 || n > kMaxFrames) return fail("--frames \"" + engine::quoteShort(v) + "\" is not a number of 1 to 1000000");
            o.frames = n;
            // Needed because frames is 1 by default: without it "--frames 1" could not be told
            // from no option.
            framesGiven = true;
        } else if (a == "--measure") {
            if (!value(v)) return fail("--measure needs a number of seconds");
            // Written as !(x > 0) rather than x <= 0 so that "nan" is refused too, as every
            // comparison with it is false. "inf" fails the upper limit.
            if (!parseDecimal(v, o.measure) || !(o.measure > 0) || o.measure > kMaxMeasureSeconds) {
                return fail("--measure \"" + v + "\" is not a number of seconds above 0 and up to 3600");
            }
        } else if (a == "--shots-per-second") {
            if (!value(v)) return fail("--shots-per-second needs a number");
            if (!parseDecimal(v, o.shotsPerSecond) || !(o.shotsPerSecond > 0) || o.shotsPerSecond > kMaxShotsPerSecond) {
                return fail("--shots-per-second \"" + v + "\" is not a number above 0 and up to 30");
            }
        } else {
            return fail("unknown option \"" + engine::quoteShort(a) + "\"");
        }
    }
    if (framesGiven && o.screenshot.empty()) return fail("--frames only goes with --screenshot");
    // A measure of 0 can only mean that the option is absent, because the walk accepts nothing but
    // values above 0.
    if (!o.steps.empty() && o.screenshot.empty() && o.measure == 0 && o.record.empty()) {
        return fail("--steps only goes with --screenshot, --measure or --record");
    }
    // The measured run reads the level from the optional without testing it, so it must be set by
    // then.
    if (o.measure > 0 && !o.level) return fail("--measure needs --level");
    if (o.measure > 0 && !o.screenshot.empty()) return fail("--measure and --screenshot do not go together");
    if (o.shotsPerSecond > 0 && o.measure == 0) return fail("--shots-per-second only goes with --measure");
    // RunGame returns straight from the measured run, before the step that completes a recording
    // or compares a replay with its recorded end.
    if (o.measure > 0 && (!o.record.empty() || !o.replay.empty())) return fail("--measure does not go with --record or --replay");
    if (!o.replay.empty()) {
        if (!o.record.empty()) return fail("--record and --replay do not go together");
        // level and seed are tested for presence, not value, so "--seed 0" is refused as well.
        if (o.level || o.seed || o.fakeAds || o.sizeGiven || !o.steps.empty() || framesGiven) {
            return fail("--replay takes the level, seed, size, advert stand-in and steps from the recording");
        }
    }
    return r;
}

}  // namespace desktop
