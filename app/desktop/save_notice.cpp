/*
 * Adds one text object to the world whose component checks the store every update, so the line
 * comes and goes as saving fails and recovers. A world without a store counts as not saving.
 */
#include "app/desktop/save_notice.hpp"

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/kv_store.hpp"
#include "game/state/texts.hpp"

using namespace game;

namespace desktop {
namespace {

constexpr float kFontSize = 0.17f;

class SaveNotice : public engine::ComponentOf<SaveNotice> {
public:
    engine::Ref<engine::TextLabel> label;

    void update() override {
        const engine::KeyValueStore* store = world().prefs();
        const bool show = !store || !store->saving();
        if (label) label->text = show ? texts::Get(Text::ProgressNotSaved) : "";
        // Along the top edge, whatever the window's shape.
        const float top = world().service<engine::Camera>().orthographicSize;
        // Worked out anew each update, since the camera's size can change: with an
        // orthographicSize of 3 the label sits at 3 - 0.17 * 0.75 = 2.8725.
        gameObject()->setPosition({0, top - kFontSize * 0.75f, -2.0f});
    }
};

}  // namespace

void AddSaveNotice(engine::World& world) {
    engine::GameObject* o = world.createObject("SaveNotice");
    world.dontDestroyOnLoad(o);
    auto* label = o->addComponent<engine::TextLabel>();
    label->fontSize = kFontSize;
    label->color = {1.0f, 0.82f, 0.35f, 1.0f};
    label->sortingOrder = 1000;
    o->addComponent<SaveNotice>()->label = label;
}

}  // namespace desktop
