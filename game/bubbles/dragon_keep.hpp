#pragma once
// A dragon keep: a small dragon that rises through the endless field carrying a ball. A static
// keep announces the field's next growth (a colour or a special kind), which happens if it
// escapes out of the top; a support keep carries a reward that a shot wins by hitting it. The
// field detects hits and grants rewards; the keep chooses its kind and picture, flies, and
// applies its escape.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DragonKeep;

// What a keep asks of the field it rises through.
class KeepField {
public:
    virtual int GetBubbleTypes() = 0;
    virtual void IncreaseBubbleType() = 0;
    virtual std::vector<engine::Ref<DragonKeep>>* getDragonKeepList() = 0;
    // The pause popup or the shop is showing: keeps hang where they are.
    virtual bool KeepsHeld() = 0;

protected:
    ~KeepField() = default;
};

class DragonKeep : public engine::ComponentOf<DragonKeep> {
public:
    // Kinds 1 to 7 are static keeps, in the order they arrive; 8 to 14 support keeps.
    static constexpr int kFirstSupport = 8;
    static constexpr int kSupportKinds = 7;
    // Where keeps start, turn and leave, world units; their speed, units a second at speed 1.
    static constexpr float kStartY = -5.0f;
    static constexpr float kStartZ = -3.0f;
    static constexpr float kSpread = 2.0f;
    static constexpr float kTurnX = 2.2f;
    static constexpr float kEscapeY = 6.0f;
    static constexpr float kSpeed = 1.5f;

    int ID = 0;
    engine::Ref<engine::SpriteRenderer> ball;
    // 0-4 the colour looks by colour slot, 5 hidden, 6 ice, 7 fan, 8 rock, 9 shield.
    std::vector<std::string> StaticBallArr;
    // One a support kind, in the order of kinds 8 to 14.
    std::vector<std::string> SupportBubbleArr;
    bool isShooted = false;
    float flash = 1;
    int a = 1;
    // The field that made the keep; a component that is also a KeepField.
    engine::Ref<engine::Component> field;

    void awake() override;
    void update() override;
    // 0 makes a static keep, 1 a support keep.
    void CreateBall(int randomID);

    bool isSupport() const { return ID >= kFirstSupport; }

private:
    KeepField* keepField() const;
    void setBall(const std::vector<std::string>& pictures, int index);
    void Escape();
};

}  // namespace game
