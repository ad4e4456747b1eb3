/*
 * Builds a message box by copying a template, pointing the copy's fields at its own parts, filling
 * in the texts and hanging the result under a canvas. Show does this in order and returns null if
 * the template or its component is missing. Both buttons share one close action, which runs the
 * caller's handler and then destroys the box.
 */
#include "game/ui/pop_up_message.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"

namespace game {

namespace {

void setText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.get()) l->text = text;
}

// A copy's fields still name the template's parts: the part at the same place in the copy is
// meant (found by child positions, as names may repeat).
template <class T>
engine::Ref<T> counterpart(const engine::Ref<T>& field, const engine::GameObject& prefab, const engine::GameObject& copy) {
    T* part = field.get();
    if (!part) return nullptr;
    // Child positions from the part up to the template's root, so deepest first: a part that is
    // child 2 of the root's child 0 gives {2, 0}, and the walk below goes back to front, child 0
    // then child 2. A part on the root itself leaves the path empty and resolves to the copy's
    // root.
    std::vector<std::size_t> path;
    for (const engine::GameObject* o = part->gameObject(); o != &prefab; o = o->parent()) {
        const engine::GameObject* up = o ? o->parent() : nullptr;
        if (!up) return field;  // not a part of the template: kept as set
        const auto& siblings = up->children();
        path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
    }
    const engine::GameObject* at = &copy;
    for (auto it = path.rbegin(); it != path.rend() && at; ++it) at = at->child(*it);
    return at ? at->getComponent<T>() : nullptr;
}

// An overlay canvas wins over the first canvas of another kind. Inactive objects and those due for
// destruction are passed over, as a box hung there would be hidden or lost.
engine::GameObject* findCanvas(engine::World& world) {
    engine::GameObject* overlay = nullptr;
    engine::GameObject* any = nullptr;
    world.forEachObject([&](engine::GameObject& o) {
        const auto* c = o.activeInHierarchy() ? o.getComponent<engine::Canvas>() : nullptr;
        if (!c || o.destroyRequested()) return;
        if (!any) any = &o;
        if (!overlay && c->renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay) overlay = &o;
    });
    if (overlay) return overlay;
    if (any) return any;
    engine::GameObject* made = world.createObject("Canvas");
    made->addComponent<engine::Canvas>();
    return made;
}

}  // namespace

PopUpMessage* PopUpMessage::Show(const std::string& title, const std::string& message, const std::string& ok,
                                 std::function<void()> onClose) {
    engine::World* world = engine::World::current();
    engine::GameObject* prefab = world ? engine::Resources::loadTemplate(*world, kTemplate) : nullptr;
    if (!prefab) {
        engine::logMessage("Failed to load popup prefab at 'Assets/Resources/Prefabs/PopUp'");
        return nullptr;
    }
    engine::GameObject* copy = world->instantiate(*prefab);
    PopUpMessage* popup = copy->getComponent<PopUpMessage>();
    if (!popup) {
        engine::logMessage("Failed to instantiate a popUp!");
        world->destroy(copy);
        return nullptr;
    }
    // Before the texts are set, or they would be written into the template's labels and not the
    // copy's.
    popup->Title = counterpart(popup->Title, *prefab, *copy);
    popup->Message = counterpart(popup->Message, *prefab, *copy);
    popup->YesButtonText = counterpart(popup->YesButtonText, *prefab, *copy);
    popup->YesButton = counterpart(popup->YesButton, *prefab, *copy);
    popup->BackgroundButton = counterpart(popup->BackgroundButton, *prefab, *copy);
    setText(popup->Title, title);
    setText(popup->Message, message);
    setText(popup->YesButtonText, ok);

    const engine::Ref<PopUpMessage> self(popup);
    // One close for the box: a second press before it is gone (both buttons in one frame)
    // must not run the handler again.
    auto close = [self, onClose = std::move(onClose)] {
        PopUpMessage* p = self.get();
        if (!p || p->closing_) return;
        // Set before the handler runs, so a handler that sets off another press cannot re-enter.
        // The flag sits on the box, not in the lambda, so the copies held by the two buttons share
        // it.
        p->closing_ = true;
        if (onClose) onClose();
        // The handler may have destroyed the box itself, so the handle is read again.
        if (PopUpMessage* still = self.get()) still->world().destroy(still->gameObject());
    };
    for (const engine::Ref<engine::Button>& button : {popup->YesButton, popup->BackgroundButton}) {
        if (engine::Button* b = button.get()) b->addListener(close);
    }
    AddToCanvas(*copy);
    return popup;
}

void PopUpMessage::AddToCanvas(engine::GameObject& gobject) {
    engine::GameObject* canvas = findCanvas(gobject.world());
    gobject.setParent(canvas, false);
    gobject.localPosition = engine::Vec3{};
    gobject.localEuler = engine::Vec3{};
    gobject.localScale = engine::Vec3::one();
}

}  // namespace game
