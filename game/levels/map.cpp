/*
 * Gives one level button its look and its answer to a finger. CreateButton fills in level and star
 * and then calls Unlock or Lock, which take their pictures from that singleton. A tap goes the
 * other way: release moves the marker, opens the popup and records the chosen level.
 */
#include "game/levels/map.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/renderables.hpp"
#include "game/levels/camera_move.hpp"
#include "game/levels/create_button.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/global_data.hpp"

namespace game {

namespace {

constexpr engine::Vec3 kPressedScale{0.8f, 0.8f, 1};
constexpr engine::Vec3 kRestScale{0.7f, 0.7f, 1};

void setSprite(engine::GameObject* o, const std::string& picture) {
    if (!o) return;
    if (auto* s = o->getComponent<engine::SpriteRenderer>()) s->sprite = picture;
}

// Null for an index past the end, so a short picture list leaves the sprite unchanged.
const std::string* entry(const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

void Map::SetText() {
    if (engine::TextLabel* t = txtLevel.get()) t->text = std::to_string(level);
}

void Map::Unlock() {
    interactable = true;
    const CreateButton* map = CreateButton::createButton.get();
    // The button already takes input at this point; without a map, or with a star count outside 0
    // to 3, only the pictures are left alone.
    if (!map || star < 0 || star > 3) return;
    if (const auto* face = entry(map->ButtonSprite, star == 0 ? 0 : 1)) setSprite(gameObject()->child(0), *face);
    for (int k = 0; k < 3; ++k) {
        // Stars sit in children 2 to 4: a count of 2 lights children 2 and 3.
        if (star <= k) continue;
        if (const auto* lit = entry(map->StarOnPopup, static_cast<std::size_t>(k))) {
            setSprite(gameObject()->child(static_cast<std::size_t>(2 + k)), *lit);
        }
    }
}

void Map::Lock() {
    interactable = false;
    if (const CreateButton* map = CreateButton::createButton.get()) {
        if (const auto* face = entry(map->ButtonSprite, 4)) setSprite(gameObject()->child(0), *face);
    }
    // Child 0 is the face and stays visible.
    for (std::size_t i = 1; i <= 4; ++i) {
        if (engine::GameObject* c = gameObject()->child(i)) c->setActive(false);
    }
}

void Map::SetInfoTarget() {
    if (CreateButton* map = CreateButton::createButton.get()) map->ShowPopupFor(*this);
}

void Map::press() { gameObject()->localScale = kPressedScale; }

void Map::release(bool inside) {
    // A finger that slid off the button, or dragged the map, meant no level.
    if (inside && !CameraMove::isMoving) {
        AudioController::PlaySFX("Click");
        if (CreateButton* map = CreateButton::createButton.get()) {
            map->PlaceMarkerOn(level - 1, true);
            map->lastLevel = level - 1;
        }
        SetInfoTarget();
        GlobalData::currentLevel = level;
        if (CreateButton* map = CreateButton::createButton.get()) map->ShowColPop(true);
    }
    // Outside the test, so a drag restores the size too.
    gameObject()->localScale = kRestScale;
}

}  // namespace game
