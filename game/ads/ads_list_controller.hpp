#pragma once
// The more-apps board's list of catalogue products. However long the catalogue, only as many
// rows exist as fit in the view plus one; they are handed from product to product as the list
// scrolls, and each product's picture is asked for when its row first shows it. Also puts the
// promotion's two pictures on their displays.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/ads/ads_item.hpp"
#include "game/ads/ads_loader.hpp"

namespace game {

class AdsObject : public engine::ComponentOf<AdsObject> {
public:
    engine::Ref<engine::SpriteRenderer> render;
    AdsItem content;

    void awake() override;
    void SetSprite(const std::string& sprite);
    void Click();
};

class AdsListController : public engine::ComponentOf<AdsListController> {
public:
    static inline engine::Ref<AdsListController> controller;
    static constexpr float kStride = 1.5f;

    engine::Ref<AdsLoader> loader;
    engine::ObjectRef prefabItem;  // a template carrying an AdsObject
    float itemStride = 0;
    engine::Ref<engine::ScrollView> scrollableArea;
    engine::ObjectRef contentContainer;  // the rows' parent, moved with the scroll; rows hang half a stride below its top
    std::vector<AdsItem> allItems;
    std::vector<engine::Ref<AdsObject>> cachedContentItems;
    std::vector<engine::Ref<AdsObject>> unusedContentItems;
    int firstCachedItem = -1;
    int maxVisibleItems = 0;
    engine::Ref<engine::SpriteRenderer> PromoteRender;
    engine::Ref<engine::SpriteRenderer> PromoteButtonRender;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void StartList();
    void SetItemCount(int numItems);
    void SetPromoteImage(const std::string& sprite);
    void SetPromoteButtonImage(const std::string& sprite);
    void UpdateListGraphics();
    void UpdateImage();
    // The scale that draws a picture as large as one of sizex x sizey pixels would be.
    static engine::Vec3 GetScaleImageRender(float sizex, float sizey, const std::string& sprite);

    // The scroll position from 0 (top) to 1 (bottom) and its setter, over the scroll view.
    float scrollValue() const;
    void setScrollValue(float value);

private:
    void OnScroll();
    void CustomizeListObject(AdsObject& row, int itemId);
    void freeRow(const engine::Ref<AdsObject>& row);
    engine::Ref<AdsObject> takeRow();
    void placeContainer();
    void cull();
    bool started_ = false;
};

}  // namespace game
