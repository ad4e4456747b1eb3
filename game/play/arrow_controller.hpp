#pragma once
// The dotted aiming guide: a straight line of dots from the launcher to the first bubble or
// wall it meets, and after a wall a short mirrored continuation. The dots lie along the guide
// object's local x axis, so turning the object aims them.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GameplayController;

class ArrowController : public engine::ComponentOf<ArrowController> {
public:
    int lengthNormal = 0;
    int lengthExtend = 0;
    engine::ObjectRef DotObject;
    std::vector<std::string> colorPack;  // dot pictures, indexed by nid
    std::vector<engine::Ref<engine::SpriteRenderer>> ArrowParts;
    engine::Ref<GameplayController> gameplayController;
    engine::ObjectRef extenderContainer;
    engine::ObjectRef partsContainer;
    std::vector<engine::Ref<engine::SpriteRenderer>> extenderParts;
    engine::ObjectRef startPoint;
    int currentID = -1;
    int limitLevel = 0;
    bool stopped = false;
    int needExtend = 0;  // -1 bounce off the left wall, 1 off the right wall
    float bounceY = 0;
    int nid = 0;

    void awake() override;

    void CreateDots();
    void UpdateArrow(bool powerUp);
    bool CheckPos(engine::Vec3 pos);
    void SetHighlightVisible(bool visible);
    void UpdateDotColor(int id);
    // Called from the launcher's animations.
    void AniArrowShoot();
    void AniShootLight();

private:
    engine::GameObject* MakeDot(engine::GameObject* parent, float x);
    float CeilingLine() const;
};

}  // namespace game
