#include "game/levels/camera_move.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/levels/create_button.hpp"
#include "game/levels/map.hpp"
#include "game/levels/resolution.hpp"
#include "game/levels/shop_links.hpp"
#include "game/state/saved_keys.hpp"

namespace game {

void CameraMove::awake() { camera = this; }

void CameraMove::onDestroy() {
    if (camera.get() == this) camera = nullptr;
}

void CameraMove::start() {
    const float s = Resolution::screenPercentScale;
    contPosY *= s;
    contHeight *= s;
    cameraHeight *= s;
    distance = (cameraHeight + hs) / contHeight;
    if (engine::ScrollView* scroll = container.get()) {
        scroll->content.position = scroll->content.position * s;
        scroll->content.size = scroll->content.size * s;
        // The view is what the last hs world units of the scroll ratio show, so that the
        // content comes to rest with the camera between 0 and cameraHeight.
        scroll->viewLength = contHeight - cameraHeight / distance;
        // The map follows the finger one to one.
        scroll->unitsPerPixel = 1.0f / (distance * world().service<engine::Camera>().pixelsPerUnit());
        scroll->onValueChanged.push_back([self = engine::Ref<CameraMove>(this)](float) {
            if (CameraMove* c = self.get()) c->CameraUpdate();
        });
    }
    AdManager::HideBanner();
    SetLastPos();
    ShopLinks::plusButton = plusbutton;
    if (engine::GameObject* plus = plusbutton.get()) plus->setActive(AdManager::isVideoReady);
}

float CameraMove::height() const { return gameObject()->position().y; }

void CameraMove::setHeight(float h) {
    engine::Vec3 p = gameObject()->position();
    p.y = h;
    gameObject()->setPosition(p);
    world().service<engine::Camera>().position.y = h;
}

void CameraMove::SetLastPos() {
    float a = 0;
    if (const CreateButton* map = CreateButton::createButton.get()) {
        const int last = engine::Prefs::getInt(SavedKeys::LastLevel, 0);
        const auto& list = map->listMap;
        if (!list.empty()) {
            const Map* b = list[static_cast<std::size_t>(std::clamp(last, 0, static_cast<int>(list.size()) - 1))].get();
            if (b) a = b->gameObject()->position().y;
        }
    }
    a = std::clamp(a, 0.0f, cameraHeight);
    setHeight(height() + a);
    if (engine::ScrollView* scroll = container.get()) scroll->setPosition(ContentFor(a));
    // Opening the map at the marker is no drag: a tap right away still opens a level.
    distCamera = height();
    isMoving = false;
}

void CameraMove::CameraUpdate() {
    const engine::ScrollView* scroll = container.get();
    if (!scroll) return;
    setHeight(HeightFor(scroll->position()));
    posY = std::fabs(height() - distCamera);
    if (posY > kDragDistance) isMoving = true;
}

void CameraMove::TouchBegan() {
    distCamera = height();
    isMoving = false;
}

void CameraMove::update() {
    const auto& in = world().service<engine::Input>();
    const bool touchBegan = in.touchCount() > 0 && in.getTouch(0).phase == engine::TouchPhase::Began;
    if (in.getMouseButtonDown(0) || touchBegan) TouchBegan();
    if (in.getMouseButton(0)) LastMousePosition = world().service<engine::Camera>().screenToWorld(in.mousePosition());
    if (in.getKeyUp(engine::Key::Back)) {
        CreateButton* map = CreateButton::createButton.get();
        // The game scene is on its way: leaving now would have it open over the home screen.
        if (map && map->LoadingPop && map->LoadingPop->activeSelf()) return;
        if (map && map->popupShown()) {
            map->ClosePopupLevel();
        } else {
            world().scenes().loadScene("HomeScene");
        }
    }
}

}  // namespace game
