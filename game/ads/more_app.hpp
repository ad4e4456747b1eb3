#pragma once
// The more-apps panel: one row a listed app (name, description, icon), built the first time
// the panel shows; a row opens its app's store page when tapped.

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/ads/ads_controller.hpp"

namespace game {

// The row's parts are its children "Name", "Description", "Icon" and "Loading".
class MoreApp : public engine::ComponentOf<MoreApp> {
public:
    static constexpr float kIconDelay = 0.5f;

    int id = 0;
    std::shared_ptr<MoreAppItem> info;
    engine::Ref<engine::TextLabel> appName;
    engine::Ref<engine::TextLabel> Description;
    engine::Ref<engine::SpriteRenderer> Icon;
    engine::ObjectRef loading;

    void awake() override;
    void GetInfo();
    void ClickItem();

    // Spaces become "%20"; nothing else is touched.
    static std::string EscapeSpaces(const std::string& url);
    // Downloaded names and descriptions can be of any length, and a label does not wrap: a long
    // one is cut, at a character boundary, with an ellipsis, so the row keeps inside the board.
    static std::string FitRow(const std::string& text, std::size_t maxChars);

private:
    engine::Routine LoadImage();
};

class MoreAppController : public engine::ComponentOf<MoreAppController> {
public:
    static inline engine::Ref<MoreAppController> controller;
    static constexpr float kRowStride = 1.0f;

    engine::ObjectRef MoreAppParent;
    engine::ObjectRef ListParent;
    engine::ObjectRef ItemPrefab;
    engine::Ref<engine::ScrollView> scrollableArea;  // optional: scrolls ListParent

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ShowMoreApp();
    void InsItem();
    void HideMoreApp();

private:
    float listTop_ = 0;
};

}  // namespace game
