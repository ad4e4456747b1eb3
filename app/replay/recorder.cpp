/*
 * Writes a game to a file line by line while it runs: the header, then input, view changes and
 * scripted steps stamped with the world's frame count, then the end frame with a hash of the
 * state. open() comes first, then begin(), which hooks into the input; step() and finish() write
 * nothing before it.
 */
#include "app/replay/recorder.hpp"

#include "app/sim/snapshot.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/store/kv_store.hpp"
#include "game/ads/android_agent.hpp"

using namespace game;

namespace replay {
namespace {

CameraView viewOf(const engine::Camera& c) { return {c.screenWidth, c.screenHeight, c.orthographicSize}; }

}  // namespace

Header HeaderFor(engine::World& world, const engine::KeyValueStore& store) {
    Header h;
    const auto levels = engine::Resources::text("gamedata");
    // A missing level file is hashed as empty text, just as CheckLevels does on replay, so both
    // sides compare alike.
    h.levelsHash = LevelsHash(levels ? levels->text : std::string());
    const auto& screen = world.service<engine::Screen>();
    h.screenWidth = screen.width;
    h.screenHeight = screen.height;
    h.camera = viewOf(world.service<engine::Camera>());
    h.fakeAds = static_cast<bool>(AndroidAgent::bridgeFactory);  // the desktop has no other bridge
    for (const auto& e : store.entries()) {
        // Each value keeps its own JSON type, because PrepareWorld picks setInt, setFloat or
        // setString by it: 3 comes back as an integer, 3.0 as a float.
        std::visit([&](const auto& v) { h.prefs[e.key] = v; }, e.value);
    }
    return h;
}

std::unique_ptr<Recorder> Recorder::open(const std::string& path, std::string& error) {
    std::unique_ptr<Recorder> r(new Recorder(path));
    r->out_.open(path, std::ios::binary | std::ios::trunc);
    if (!r->out_) {
        error = "cannot write the recording " + path;
        return nullptr;
    }
    return r;
}

void Recorder::write(const std::string& line) { out_ << line << '\n'; }

void Recorder::begin(engine::World& world, const Header& header) {
    world_ = &world;
    view_ = header.camera;
    write(HeaderLine(header));
    // The listener holds this, so the recorder must stay alive as long as the world delivers
    // input.
    world.service<engine::Input>().addListener([this](const engine::InputEvent& event) {
        // The view the frame converts the pointer with; a resized window changes it.
        const CameraView now = viewOf(world_->service<engine::Camera>());
        // The camera line goes out before the input line of the same frame: the replayer reads in
        // file order and must know the new view before it converts the position.
        if (!(now == view_)) {
            view_ = now;
            Entry e;
            e.kind = Entry::Kind::Camera;
            e.frame = world_->frameCount();
            e.camera = now;
            write(EntryLine(e));
        }
        Entry e;
        e.frame = world_->frameCount();
        e.event = event;
        write(EntryLine(e));
    });
}

void Recorder::step(const nlohmann::json& step) {
    if (!world_) return;
    Entry e;
    e.kind = Entry::Kind::Step;
    e.frame = world_->frameCount();
    e.step = step;
    write(EntryLine(e));
}

bool Recorder::finish(std::string& error) {
    if (!world_) return true;
    write(EndLine(world_->frameCount(), sim::StateHash(*world_)));
    out_.close();
    // Closing flushes what is still buffered, and a stream keeps its failed state, so this one
    // check also catches earlier failed writes.
    if (!out_) {
        error = "could not write the recording " + path_ + " whole";
        return false;
    }
    return true;
}

}  // namespace replay
