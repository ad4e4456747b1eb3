#include "app/replay/recording.hpp"

#include <cmath>
#include <sstream>

#include "app/sim/state_hash.hpp"
#include "game/state/global_data.hpp"

using namespace game;

namespace replay {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr std::uint64_t kMaxFrame = 10000000;  // about 46 hours of play
constexpr float kMaxCoordinate = 1e6f;
constexpr int kMaxFinger = 63;
// The highest index, not the count. It follows the engine's constant, so a button added there is
// accepted here too.
constexpr int kMaxButton = engine::InputEvent::kButtons - 1;
constexpr int kMaxPhase = static_cast<int>(engine::TouchPhase::Canceled);

json cameraJson(const CameraView& c) { return json::array({c.width, c.height, c.orthographicSize}); }

// Both bounds are inclusive, and 5.0 is refused because JSON holds it as a float. An unsigned
// value too big for long long turns negative in the conversion and fails the lower bound, which
// works because the callers pass a lo of 0 or more.
int intIn(const json& v, int lo, int hi, const char* what) {
    if (!v.is_number_integer()) throw RecordingError(std::string(what) + " must be an integer");
    const auto n = v.get<long long>();
    if (n < lo || n > hi) throw RecordingError(std::string(what) + " is out of range");
    return static_cast<int>(n);
}

// Takes whole numbers as well as fractions. The limit is checked on the double, before narrowing,
// so the cast to float cannot overflow.
float finite(const json& v, float limit, const char* what) {
    if (!v.is_number()) throw RecordingError(std::string(what) + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit) throw RecordingError(std::string(what) + " is out of range");
    return static_cast<float>(d);
}

// The parser stores a whole number without a minus sign as unsigned, so -1 and 3.0 are both
// refused here.
std::uint64_t frameOf(const json& v, const char* what) {
    if (!v.is_number_unsigned() || v.get<std::uint64_t>() > kMaxFrame) throw RecordingError(std::string(what) + " must be a frame number");
    return v.get<std::uint64_t>();
}

std::uint64_t hashOf(const json& v, const char* what) {
    // A value that is no string and a string that does not parse both end as an empty optional, so
    // one check covers them before the dereference.
    const auto h = v.is_string() ? sim::ParseHash(v.get<std::string>()) : std::nullopt;
    if (!h) throw RecordingError(std::string(what) + " must be a hash like \"0x0123456789abcdef\"");
    return *h;
}

CameraView readCamera(const json& v) {
    if (!v.is_array() || v.size() != 3) throw RecordingError("camera must be [width, height, orthographic size]");
    // The order matches cameraJson: width, height, orthographic size.
    CameraView c{intIn(v[0], 1, 65536, "camera width"), intIn(v[1], 1, 65536, "camera height"),
                 finite(v[2], 1e4f, "camera size")};
    // Checked after narrowing, so a tiny positive number that becomes 0 as a float is refused too.
    // carryOver divides by this size and by a scale made from the height, so neither may be 0.
    if (c.orthographicSize <= 0) throw RecordingError("camera size must be above 0");
    return c;
}

const json& field(const json& o, const char* name) {
    // operator[] on a const object is undefined for a missing key, hence the test first. The
    // result refers into o and is valid only while o lives.
    if (!o.contains(name)) throw RecordingError(std::string("no \"") + name + "\"");
    return o[name];
}

Header readHeader(const json& o) {
    if (!o.contains("recording")) throw RecordingError("not a recorded game (no \"recording\")");
    // Checked before the other fields, so a recording of another format is reported as that and
    // not as one with a missing or bad field.
    if (intIn(o["recording"], 0, 1 << 30, "recording") != kFormat) {
        throw RecordingError("a recording of format " + o["recording"].dump() + "; this game reads format " +
                             std::to_string(kFormat));
    }
    Header h;
    const json& version = field(o, "version");
    if (!version.is_string() || version.get<std::string>().size() > 64) throw RecordingError("version must be a short text");
    h.version = version.get<std::string>();
    if (!field(o, "seed").is_number_unsigned()) throw RecordingError("seed must be a non-negative integer");
    h.seed = o["seed"].get<std::uint64_t>();
    h.levelsHash = hashOf(field(o, "levels_hash"), "levels_hash");
    // levels, fake_ads and prefs may be absent; the Header then keeps its defaults. Unlike
    // readEntry, this reader ignores keys it does not know.
    if (o.contains("levels")) {
        if (!o["levels"].is_string() || o["levels"].get<std::string>().size() > 4096) throw RecordingError("levels must be a path");
        h.levels = o["levels"].get<std::string>();
    }
    const json& screen = field(o, "screen");
    if (!screen.is_array() || screen.size() != 2) throw RecordingError("screen must be [width, height]");
    h.screenWidth = intIn(screen[0], 64, 8192, "screen width");
    h.screenHeight = intIn(screen[1], 64, 8192, "screen height");
    h.camera = readCamera(field(o, "camera"));
    const json& start = field(o, "start");
    if (start == "boot") {
        h.boot = true;
    } else if (start.is_object()) {
        h.boot = false;
        h.level = intIn(field(start, "level"), 1, 1 << 20, "start level");
        const json& mode = field(start, "mode");
        // StartRecordedGame dereferences GameModeFromName(h.mode) without a test of its own, so an
        // unknown name has to be stopped here.
        if (!mode.is_string() || !GameModeFromName(mode.get<std::string>())) throw RecordingError("start mode is no game mode");
        h.mode = mode.get<std::string>();
    } else {
        throw RecordingError("start must be \"boot\" or {\"level\": N, \"mode\": NAME}");
    }
    if (o.contains("fake_ads")) {
        if (!o["fake_ads"].is_boolean()) throw RecordingError("fake_ads must be true or false");
        h.fakeAds = o["fake_ads"].get<bool>();
    }
    if (o.contains("prefs")) {
        if (!o["prefs"].is_object()) throw RecordingError("prefs must be an object");
        for (const auto& [key, value] : o["prefs"].items()) {
            // PrepareWorld treats whatever is not a number as a string, so a boolean, null, array
            // or object must not get past this point.
            if (!value.is_number() && !value.is_string()) throw RecordingError("prefs \"" + key + "\" must be a number or a text");
        }
        h.prefs = o["prefs"];
    }
    return h;
}

engine::InputEvent readEvent(const json& v) {
    // The eight places are required for each kind of event, including those the kind does not use.
    // EntryLine writes them in the same order.
    if (!v.is_array() || v.size() != 8) throw RecordingError("input must be [kind, x, y, down, finger, phase, button, notches]");
    engine::InputEvent e{};
    // The range check comes before the cast, so the enum cannot hold a value the engine does not
    // define. The same goes for the phase below.
    e.kind = static_cast<engine::InputEvent::Kind>(intIn(v[0], 0, engine::InputEvent::kKinds - 1, "input kind"));
    e.position = {finite(v[1], kMaxCoordinate, "input x"), finite(v[2], kMaxCoordinate, "input y")};
    // Must be the number 0 or 1; JSON true and false are refused, which is why EntryLine writes 1
    // or 0 for the bool.
    e.down = intIn(v[3], 0, 1, "input down") == 1;
    e.finger = intIn(v[4], 0, kMaxFinger, "input finger");
    e.phase = static_cast<engine::TouchPhase>(intIn(v[5], 0, kMaxPhase, "input phase"));
    e.button = intIn(v[6], 0, kMaxButton, "input button");
    e.notches = finite(v[7], 1e4f, "input notches");
    return e;
}

Entry readEntry(const json& o) {
    Entry e;
    e.frame = frameOf(field(o, "frame"), "frame");
    // Exactly two keys, so a line cannot carry both an input and a camera: {"frame": 31, "input":
    // [...], "camera": [...]} has three and is refused. With two keys, the second must be one of
    // the names below.
    if (o.size() != 2) throw RecordingError("an entry is a frame and one of input, camera or step");
    if (o.contains("input")) {
        e.kind = Entry::Kind::Input;
        e.event = readEvent(o["input"]);
    } else if (o.contains("camera")) {
        e.kind = Entry::Kind::Camera;
        e.camera = readCamera(o["camera"]);
    } else if (o.contains("step")) {
        e.kind = Entry::Kind::Step;
        const json& s = o["step"];
        const bool click = s.is_object() && s.size() == 1 && s.contains("click") && s["click"].is_string();
        // The args may be left out, and beforeStep then passes an empty array. A second key with
        // another name, or args that are no array, makes the step invalid.
        const bool call = s.is_object() && s.contains("call") && s["call"].is_string() &&
                          (s.size() == 1 || (s.size() == 2 && s.contains("args") && s["args"].is_array()));
        if (!click && !call) throw RecordingError("a step is {\"click\": NAME} or {\"call\": NAME, \"args\": [...]}");
        e.step = s;
    } else {
        throw RecordingError("an entry is a frame and one of input, camera or step");
    }
    return e;
}

}  // namespace

std::string HeaderLine(const Header& h) {
    json start = h.boot ? json("boot") : json{{"level", h.level}, {"mode", h.mode}};
    // In nlohmann's brace lists, a list made up of pairs that each start with a string becomes an
    // object and other lists become arrays. So the outer list is an object, while {480, 800} for
    // the screen is an array.
    json o = {{"recording", kFormat},
              {"version", h.version},
              {"seed", h.seed},
              {"levels_hash", sim::HashText(h.levelsHash)},
              {"levels", h.levels},
              {"screen", {h.screenWidth, h.screenHeight}},
              {"camera", cameraJson(h.camera)},
              {"start", std::move(start)},
              {"fake_ads", h.fakeAds},
              {"prefs", h.prefs}};
    // Without an indent, dump() puts the object on one line and escapes line breaks inside
    // strings, so a saved text with a newline cannot split the record.
    return o.dump();
}

std::string EntryLine(const Entry& e) {
    json o = {{"frame", e.frame}};
    switch (e.kind) {
        case Entry::Kind::Input: {
            const engine::InputEvent& v = e.event;
            // A float widens to double exactly and dump() writes enough digits to read the same
            // double back, so the replay gets the very position that was recorded.
            o["input"] = {static_cast<int>(v.kind), v.position.x, v.position.y, v.down ? 1 : 0, v.finger,
                          static_cast<int>(v.phase), v.button, v.notches};
            break;
        }
        case Entry::Kind::Camera: o["camera"] = cameraJson(e.camera); break;
        case Entry::Kind::Step: o["step"] = e.step; break;
    }
    return o.dump();
}

std::string EndLine(std::uint64_t frame, std::uint64_t hash) {
    return json{{"end", frame}, {"hash", sim::HashText(hash)}}.dump();
}

Recording ParseRecording(const std::string& text) {
    if (text.size() > kMaxFileBytes) throw RecordingError("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    Recording r;
    std::istringstream in(text);
    std::string line;
    std::size_t number = 0;
    bool ended = false;
    std::uint64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            if (line.empty()) continue;
            if (ended) throw RecordingError("lines after the end");
            // Tested before json::parse, so an overlong line never reaches the JSON parser.
            if (line.size() > kMaxLineBytes) throw RecordingError("a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
            json o;
            try {
                o = json::parse(line);
            } catch (const json::parse_error&) {
                throw RecordingError("not a JSON object");
            }
            if (!o.is_object()) throw RecordingError("not a JSON object");
            if (number == 1) {
                r.header = readHeader(o);
            } else if (o.contains("end")) {
                r.endFrame = frameOf(o["end"], "end");
                r.endHash = hashOf(field(o, "hash"), "hash");
                // The end may share the last entry's frame: a step run after the final frame
                // carries that same frame number.
                if (r.endFrame < lastFrame) throw RecordingError("the end comes before the last entry");
                ended = true;
            } else {
                Entry e = readEntry(o);
                // Equal frames are fine, smaller ones are not: 31, 31, 40 passes, 31, 40, 39
                // fails. The replayer walks the entries with one index that only moves forward, so
                // it relies on this order.
                if (e.frame < lastFrame) throw RecordingError("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame));
                lastFrame = e.frame;
                r.entries.push_back(std::move(e));
            }
        } catch (const RecordingError& e) {
            throw RecordingError("line " + std::to_string(number) + ": " + e.what());
        }
    }
    // Only a text without a single character gets here with 0; one that holds just a newline
    // counts one line and is reported as cut short.
    if (number == 0) throw RecordingError("empty");
    if (!ended) throw RecordingError("cut short: no end line");
    return r;
}

std::uint64_t LevelsHash(const std::string& levelFileText) {
    std::uint64_t hash = sim::kHashBasis;
    // The steps of 64-bit FNV-1a: xor the byte in, then multiply, wrapping on overflow. The bytes
    // are taken as unsigned char because a negative char would be sign-extended and flip the upper
    // bits as well. Any changed byte counts, even a space or line ending. Changing this makes
    // existing recordings fail CheckLevels.
    for (unsigned char c : levelFileText) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

}  // namespace replay
