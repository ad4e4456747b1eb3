#pragma once
// A message box made from the template resource "Prefabs/PopUp" and laid over the whole of a
// UI canvas: a title, a message and one button. Its button, or a press on the background,
// runs the caller's close handler (if any) and then removes the box.

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class PopUpMessage : public engine::ComponentOf<PopUpMessage> {
public:
    static inline const std::string kTemplate = "Prefabs/PopUp";

    // Set in the template.
    engine::Ref<engine::TextLabel> Title;
    engine::Ref<engine::TextLabel> Message;
    engine::Ref<engine::TextLabel> YesButtonText;
    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> BackgroundButton;

    // In the current world; null (and an error logged) when the template is missing or is not
    // a message box.
    static PopUpMessage* Show(const std::string& title, const std::string& message, const std::string& ok,
                              std::function<void()> onClose = nullptr);
    // Hangs `gobject` under the first overlay canvas (else the first canvas, else a new one
    // named "Canvas"), at its origin and unscaled, so that it covers the canvas.
    static void AddToCanvas(engine::GameObject& gobject);

private:
    bool closing_ = false;
};

}  // namespace game
