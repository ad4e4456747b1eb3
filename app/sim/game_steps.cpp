/*
 * Drives the game as a player would and answers when it is ready or at rest. Taps, keys, pad
 * buttons and the stick are queued on the input service, and the world is then stepped so that the
 * game can take them in. A shot is a tap at the point AimPoint finds for an angle. UntilCondition
 * maps a condition's text to a test, which the caller repeats between frames.
 */
#include "app/sim/game_steps.hpp"

#include <cmath>
#include <map>
#include <numbers>

#include "app/sim/endless_snapshot.hpp"
#include "app/sim/scenario.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tweener.hpp"
#include "game/board/bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/gameplay_controller.hpp"

using namespace game;

namespace sim {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

engine::Vec2 toScreen(engine::World& world, Vec2 point) {
    return world.service<engine::Camera>().worldToScreen(Vec3(point));
}

GameplayController& controller() {
    GameplayController* gc = GameplayController::Instance.get();
    if (!gc) throw ScenarioError("the scene has no GameplayController");
    return *gc;
}

// Whether `point` lies in the collider's shape, whether or not play has switched it on yet.
bool inShape(const engine::Collider2D& c, Vec2 point) {
    const GameObject* o = c.gameObject();
    const Vec2 d = point - o->position().xy();
    // Turning the offset back by the object's own rotation brings it into the shape's frame. For
    // an object rotated by 90 degrees, an offset of (0, 1) becomes (1, 0).
    const float rad = -o->rotationZ() * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return c.shape().contains({cs * d.x - sn * d.y, sn * d.x + cs * d.y});
}

// Routines are counted by the id of the component they were started on; a null component has none.
bool routinesRunning(engine::World& world, const engine::Component* c) {
    return c && world.routines().countFor(c->id().key()) > 0;
}

// Climbs from the object itself to the root, so the two containers count as part of the guide, as
// does anything nested in them.
bool underGuide(const GameObject& o, const ArrowController* guide) {
    if (!guide) return false;
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p == guide->partsContainer.get() || p == guide->extenderContainer.get()) return true;
    }
    return false;
}

// True only when a tap in the aiming area would be a proper shot, which is why PlayRandomShots and
// the bot wait for it before they call Shoot.
bool playing(engine::World& world) {
    const GameplayController* gc = GameplayController::Instance.get();
    if (!gc || !gc->GameStarted || gc->GameEnded || gc->GamePaused || gc->swappingBubble) return false;
    if (gc->shootDelay > 0 || gc->FiringClosed()) return false;
    const engine::Collider2D* aim = gc->touchableCol.get();
    if (!aim || !aim->isActiveAndEnabled()) return false;
    const Bubble* loaded = gc->_loadedBubble.get();
    // Still travelling into the launcher counts as not ready, though the game would fire it.
    return loaded && !loaded->isMoving && !world.service<engine::Tweener>().isTweening(loaded->gameObject());
}

// The cheap checks on the controller and the board come first; the walk over all objects is made
// only when they find nothing pending.
bool settled(engine::World& world) {
    const GameplayController* gc = GameplayController::Instance.get();
    if (!gc || !gc->_flyingBubble.empty() || !gc->KillList.empty() || !gc->DropList.empty()) return false;
    const auto* board = dynamic_cast<const BubbleBoard*>(gc->_board.get());
    // For a settled endless board, EndlessSettled cuts the next condition short, so
    // needUpdateMoving and delayMoving only hold back other boards.
    if (!board) return false;
    // The endless field creeps for ever and waits for nothing; the classic one slides to rest.
    if (!EndlessSettled(board) && (!board->isDidFinishLoading || board->needUpdateBoard || board->needUpdateMoving ||
                                   board->delayMoving > 0))
        return false;
    if (const auto* motion = board->gameObject()->getComponent<MovingQueue>(); motion && motion->isMoving) return false;
    // Pops and falls run on the bubbles themselves; the controller and the board time the rest.
    if (routinesRunning(world, gc) || routinesRunning(world, board)) return false;
    const ArrowController* guide = gc->_shootArrow.get();
    const auto& tweens = world.service<engine::Tweener>();
    bool still = true;
    world.forEachObject([&](GameObject& o) {
        // Once motion is found, the remaining visits do nothing.
        if (!still || o.destroyRequested()) return;
        // The guide's dots pulse for ever; every other tween is motion.
        if (tweens.isTweening(&o) && !underGuide(o, guide)) still = false;
        const Bubble* b = o.getComponent<Bubble>();
        // A Rigidbody2D on a bubble counts as motion by itself, whatever its speed.
        if (b && (o.getComponent<engine::Rigidbody2D>() || routinesRunning(world, b))) still = false;
    });
    return still;
}

}  // namespace

// Only queues the event, as PointerMove and PointerUp do; the caller has to step the world.
void PointerDown(engine::World& world, Vec2 point) {
    world.service<engine::Input>().queueMouseButton(true, toScreen(world, point));
}

void PointerMove(engine::World& world, Vec2 point) {
    world.service<engine::Input>().queueMouseMove(toScreen(world, point));
}

void PointerUp(engine::World& world, Vec2 point) {
    world.service<engine::Input>().queueMouseButton(false, toScreen(world, point));
}

// The step keeps press and release in separate frames. The release is still queued on return, so
// one more step is needed, which Shoot adds.
void Tap(engine::World& world, Vec2 point) {
    PointerDown(world, point);
    world.step();
    PointerUp(world, point);
}

Vec2 AimPoint(float degrees) {
    GameplayController& gc = controller();
    const GameObject* from = gc.LoadedPosition.get();
    const engine::Collider2D* aim = gc.touchableCol.get();
    if (!from || !aim) throw ScenarioError("the scene has no LoadedPosition or aiming area");
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec2 origin = from->position().xy();
    const Vec2 dir{std::cos(rad), std::sin(rad)};
    // The first point of the ray inside the area, a little further in where there is room.
    constexpr float kStep = 0.02f, kReach = 20.0f, kInset = 0.1f;
    // Walks outward in steps of 0.02. If the ray enters at about 1.0, the point at 1.1 is used,
    // clear of the edge; where the area is too thin for that, the entry point itself is returned.
    for (float d = kStep; d < kReach; d += kStep) {
        if (!inShape(*aim, origin + dir * d)) continue;
        const Vec2 deeper = origin + dir * (d + kInset);
        return inShape(*aim, deeper) ? deeper : origin + dir * d;
    }
    throw ScenarioError("a shot at " + std::to_string(degrees) + " degrees never enters the aiming area");
}

void Focus(engine::World& world, bool focused) { world.service<engine::Input>().queueFocus(focused); }

// An ended game counts as success, even with shots left over. False means that the game stayed
// unready for too long.
bool PlayRandomShots(engine::World& world, int shots, int maxFrames) {
    const auto ended = [] {
        const GameplayController* gc = GameplayController::Instance.get();
        return gc && gc->GameEnded;
    };
    for (int shot = 0; shot < shots && !ended(); ++shot) {
        for (int waited = 0; !playing(world); ++waited) {
            if (ended()) return true;
            // The limit applies to each shot separately: with maxFrames at 3, three frames are
            // stepped and the fourth failed check gives up.
            if (waited == maxFrames) return false;
            world.step();
        }
        // Never flat along the floor: the aiming area does not reach that far to the sides.
        Shoot(world, world.random().range(15.0f, 165.0f));
    }
    return true;
}

// Does not check that the game is ready; callers wait for "playing" first.
void Shoot(engine::World& world, float degrees) {
    Tap(world, AimPoint(degrees));
    world.step();
}

namespace {

template <class Press>
void hold(engine::World& world, int frames, Press press) {
    // The input stays down for `frames` steps, and one more step lets the release through. With 0
    // frames, press and release are both queued before that single step.
    press(true);
    for (int i = 0; i < frames; ++i) world.step();
    press(false);
    world.step();
}

}  // namespace

void Key(engine::World& world, const std::string& name, int frames) {
    using engine::Key;
    static const std::map<std::string, Key> kKeys = {
        {"back", Key::Back},   {"f11", Key::Fullscreen}, {"left", Key::Left}, {"right", Key::Right},
        {"up", Key::Up},       {"down", Key::Down},      {"space", Key::Space}, {"enter", Key::Enter},
        {"tab", Key::Tab},     {"s", Key::S},            {"p", Key::P},        {"1", Key::Digit1},
        {"2", Key::Digit2},    {"3", Key::Digit3},       {"4", Key::Digit4},   {"5", Key::Digit5}};
    const auto it = kKeys.find(name);
    // Names are case-sensitive, and an unknown one throws before any input is queued.
    if (it == kKeys.end()) throw ScenarioError("unknown key \"" + name + "\"");
    auto& input = world.service<engine::Input>();
    hold(world, frames, [&](bool down) { input.queueKey(it->second, down); });
}

void Pad(engine::World& world, const std::string& name, int frames) {
    using engine::PadButton;
    static const std::map<std::string, PadButton> kButtons = {
        {"a", PadButton::A},         {"b", PadButton::B},           {"x", PadButton::X},
        {"y", PadButton::Y},         {"start", PadButton::Start},   {"left", PadButton::DpadLeft},
        {"right", PadButton::DpadRight}, {"up", PadButton::DpadUp}, {"down", PadButton::DpadDown}};
    const auto it = kButtons.find(name);
    if (it == kButtons.end()) throw ScenarioError("unknown pad button \"" + name + "\"");
    auto& input = world.service<engine::Input>();
    hold(world, frames, [&](bool down) { input.queuePadButton(it->second, down); });
}

void Stick(engine::World& world, float x, int frames) {
    auto& input = world.service<engine::Input>();
    input.queuePadStick(x);
    for (int i = 0; i < frames; ++i) world.step();
    // Centring is queued but not stepped, unlike the release in hold, so it waits for the caller's
    // next frame.
    input.queuePadStick(0);
}

// The prefixes are matched at the very start of the text: "scene:Home" leaves "Home" after its 6
// characters. The name is captured by value, because the returned test outlives `text`.
std::function<bool(engine::World&)> UntilCondition(const std::string& text) {
    if (text.rfind("scene:", 0) == 0) {
        const std::string name = text.substr(6);
        return [name](engine::World& w) { return w.scenes().activeSceneName() == name; };
    }
    if (text.rfind("visible:", 0) == 0) {
        const std::string name = text.substr(8);
        return [name](engine::World& w) { return w.find(name) != nullptr; };
    }
    if (text == "playing") return playing;
    if (text == "settled") return settled;
    if (text == "popup") {
        return [](engine::World& w) { return w.find("WinPopup") || w.find("LosePopup") || w.find("PlayOnPopup"); };
    }
    if (text == "ended") {
        return [](engine::World&) {
            const GameplayController* gc = GameplayController::Instance.get();
            return gc && gc->GameEnded;
        };
    }
    // Unknown text gives an empty function, which must be tested for before it is called.
    return nullptr;
}

}  // namespace sim
