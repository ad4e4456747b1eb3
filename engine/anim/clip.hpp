#pragma once
// Clips: named, timed curves over an object's (or a child's) properties, plus named events.
// A clip is shared and never changes once built:
//
//   auto popup = ClipBuilder("PopupIn", 0.35f)
//                    .scale({{0, 0}, {0.25f, 1.1f}, {0.35f, 1}})
//                    .alpha({{0, 0}, {0.2f, 1}}, "Text")
//                    .event(0.35f, "Done")
//                    .build();
//
// Curves interpolate linearly between keys (or hold each key, when stepped) and hold their
// first and last values outside the keys. A target path names children from the object down,
// "Panel/Text"; a part that names no child but is a number picks the child at that index.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

enum class WrapMode {
    Once,          // plays to the end, keeps the last pose and stops
    Loop,          // starts over at the end
    PingPong,      // runs back and forth
    ClampForever,  // holds the last pose and keeps playing
};

enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Scale,      // x and y together; z is left alone so children keep their depth order
    RotationZ,  // local, degrees
    Alpha,      // every Tintable on the target
    Sprite,     // SpriteRenderer::sprite, from the curve's names
    Active,     // the target's own active flag, on when the value is at least 0.5
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    std::vector<Keyframe> keys;  // sorted by time
    bool stepped = false;
    std::vector<std::string> names;  // Sprite curves: a key's value indexes these

    float evaluate(float t) const;
};

struct ClipEvent {
    float time = 0;
    std::string function;
};

class Clip {
public:
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrap_; }
    const std::vector<ClipCurve>& curves() const { return curves_; }
    const std::vector<ClipEvent>& events() const { return events_; }  // sorted by time

    // Poses `root` (and the children the curves name) as at time t.
    void sample(GameObject& root, float t) const;

private:
    friend class ClipBuilder;
    std::string name_;
    float length_ = 0;
    WrapMode wrap_ = WrapMode::Once;
    std::vector<ClipCurve> curves_;
    std::vector<ClipEvent> events_;
};

// Finds the child a curve path names; the empty path is the root itself.
GameObject* resolveClipPath(GameObject& root, std::string_view path);

class ClipBuilder {
public:
    ClipBuilder(std::string name, float length);

    ClipBuilder& wrap(WrapMode mode);
    ClipBuilder& curve(ClipProperty property, std::vector<Keyframe> keys, std::string path = {});
    ClipBuilder& positionX(std::vector<Keyframe> keys, std::string path = {});
    ClipBuilder& positionY(std::vector<Keyframe> keys, std::string path = {});
    ClipBuilder& scale(std::vector<Keyframe> keys, std::string path = {});
    ClipBuilder& scaleX(std::vector<Keyframe> keys, std::string path = {});
    ClipBuilder& scaleY(std::vector<Keyframe> keys, std::string path = {});
    ClipBuilder& rotationZ(std::vector<Keyframe> keys, std::string path = {});
    ClipBuilder& alpha(std::vector<Keyframe> keys, std::string path = {});
    ClipBuilder& sprite(std::vector<std::pair<float, std::string>> keys, std::string path = {});
    ClipBuilder& active(std::vector<std::pair<float, bool>> keys, std::string path = {});
    // Makes the curve added last hold each key instead of interpolating.
    ClipBuilder& stepped();
    // Events past the end happen at the end.
    ClipBuilder& event(float time, std::string function);

    std::shared_ptr<const Clip> build() const;

private:
    Clip clip_;
};

}  // namespace engine
