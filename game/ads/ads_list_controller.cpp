/*
 * Shows a product list of any length through a small pool of reusable rows. StartList builds the
 * pool; from then on each scroll moves the container, works out which item ids are in view, passes
 * rows that left that window to the ids entering it, and hides rows that cross an edge.
 * cachedContentItems holds the rows in use, for consecutive ids from firstCachedItem on, and
 * unusedContentItems holds the spare ones. CustomizeListObject fills a row and asks AdsLoader for
 * a missing picture, whose arrival refreshes the rows in use.
 */
#include "game/ads/ads_list_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/net/picture.hpp"
#include "engine/net/url_opener.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

namespace {
constexpr float kTolerance = 0.001f;
// Slack in world units, so that a row lying flush with an edge is not hidden by float rounding.
constexpr float kCullTolerance = 0.05f;
}

void AdsObject::awake() {
    if (auto* button = gameObject()->getComponent<engine::Button>()) {
        button->passesDrag = true;
        // The listener holds a Ref and not `this`, so a click after the row is gone finds null and
        // does nothing.
        button->addListener([self = engine::Ref<AdsObject>(this)] {
            if (AdsObject* o = self.get()) o->Click();
        });
    }
    // A row is a copy of the template: its picture is its own.
    render = gameObject()->getComponent<engine::SpriteRenderer>();
}

void AdsObject::SetSprite(const std::string& sprite) {
    if (engine::SpriteRenderer* r = render.get()) r->sprite = sprite;
}

void AdsObject::Click() {
    if (content.appUrl) engine::openUrl(*content.appUrl);
}

// The newest list takes over, unlike AdsLoader where the first one stays; onDestroy therefore
// clears the pointer only if no later list has claimed it.
void AdsListController::awake() { controller = this; }

void AdsListController::onDestroy() {
    if (controller.get() == this) controller = nullptr;
}

void AdsListController::start() {
    if (engine::ScrollView* view = scrollableArea.get()) {
        view->onValueChanged.push_back([self = engine::Ref<AdsListController>(this)](float) {
            if (AdsListController* c = self.get(); c && c->isActiveAndEnabled()) c->OnScroll();
        });
    }
    // A catalogue that came in before this screen did.
    if (AdsLoader* l = loader.get(); l && l->ads) {
        allItems = l->ads->Products;
        if (!l->ads->promoteSprite.empty()) SetPromoteImage(l->ads->promoteSprite);
        if (!l->ads->promoteButtonSprite.empty()) SetPromoteButtonImage(l->ads->promoteButtonSprite);
    }
}

void AdsListController::OnScroll() {
    // The order matters: cull reads the container's position and must also see the rows that
    // UpdateListGraphics has just handed out.
    placeContainer();
    UpdateListGraphics();
    cull();
}

float AdsListController::scrollValue() const {
    const engine::ScrollView* view = scrollableArea.get();
    if (!view) return 0;
    // The distance the content can travel. With content 15 and a view of 6 it is 9, so a position
    // 4.5 above restLow gives 0.5. Content that fits has no room and reports 0, which also avoids
    // a division by zero.
    const float room = view->content.size.y - view->viewLength;
    if (room <= 0) return 0;
    return std::clamp((view->position() - view->restLow()) / room, 0.0f, 1.0f);
}

void AdsListController::setScrollValue(float value) {
    engine::ScrollView* view = scrollableArea.get();
    if (!view) return;
    const float room = std::max(0.0f, view->content.size.y - view->viewLength);
    view->setPosition(view->restLow() + std::clamp(value, 0.0f, 1.0f) * room);
}

// The rows hang from the view's top edge and move with the content, rubber band included.
void AdsListController::placeContainer() {
    const engine::ScrollView* view = scrollableArea.get();
    engine::GameObject* box = contentContainer.get();
    if (!view || !box) return;
    const float top = view->position() + view->content.size.y * 0.5f;
    // Only content longer than the view shifts the container. With content 15 and a view of 6,
    // position -1.5 puts the top at 6, so the offset is 0 and the container sits at 5.25; position
    // 3 gives offset 4.5 and 9.75.
    const float offset = view->content.size.y > view->viewLength ? top - view->viewLength : 0.0f;
    box->localPosition = {box->localPosition().x, view->viewLength - kStride / 2 + offset, box->localPosition().z};
}

// Nothing clips the view, so a row that reaches past either edge is not drawn and takes no
// taps until it has scrolled fully in.
void AdsListController::cull() {
    const engine::ScrollView* view = scrollableArea.get();
    const engine::GameObject* box = contentContainer.get();
    if (!view || !box) return;
    for (const auto& ref : cachedContentItems) {
        AdsObject* row = ref.get();
        if (!row) continue;
        engine::GameObject* o = row->gameObject();
        auto* button = o->getComponent<engine::Button>();
        const float half = button ? button->size.y / 2 : kStride / 2;
        // The view spans 0 to viewLength in the container's parent space. With a view of 6 and a
        // row 1.5 high, centre 5.25 reaches exactly 6 and is drawn; scrolled up by 0.5 it reaches
        // 6.5 and is hidden.
        const float centre = box->localPosition().y + o->localPosition().y;
        const bool inside = centre - half >= -kCullTolerance && centre + half <= view->viewLength + kCullTolerance;
        if (engine::SpriteRenderer* r = row->render.get()) r->enabled = inside;
        if (button) button->interactable = inside;
    }
}

void AdsListController::StartList() {
    // A catalogue that came in before this list was there to be handed it.
    if (AdsLoader* l = loader.get(); allItems.empty() && l && l->ads) allItems = l->ads->Products;
    engine::ScrollView* view = scrollableArea.get();
    // The pool is built once, however often the board is opened. While a needed reference is
    // missing, started_ stays false and a later call tries again.
    if (!started_ && view && prefabItem && contentContainer) {
        started_ = true;
        itemStride = kStride;
        // Enough rows to fill the view, plus one for when both ends are cut by an edge. A view of
        // 6 gives 4 + 1 = 5; the tolerance keeps a quotient of 4.0001 from being rounded up to 5.
        maxVisibleItems = static_cast<int>(std::ceil(view->viewLength / kStride - kTolerance)) + 1;
        for (int i = 0; i < maxVisibleItems; ++i) {
            engine::GameObject* row = world().instantiate(*prefabItem, contentContainer.get());
            row->localPosition = {0, -kStride * static_cast<float>(i), row->localPosition().z};
            row->setActive(false);
            if (AdsObject* o = row->getComponent<AdsObject>()) unusedContentItems.emplace_back(o);
        }
    }
    placeContainer();
    UpdateListGraphics();
    cull();
}

void AdsListController::SetItemCount(int) { UpdateListGraphics(); }

void AdsListController::freeRow(const engine::Ref<AdsObject>& row) {
    if (AdsObject* o = row.get()) o->gameObject()->setActive(false);
    unusedContentItems.push_back(row);
}

// Skips pooled rows that have since been destroyed. An empty result means the pool has run out,
// which makes `fill` return false and ends the filling.
engine::Ref<AdsObject> AdsListController::takeRow() {
    while (!unusedContentItems.empty()) {
        engine::Ref<AdsObject> row = unusedContentItems.back();
        unusedContentItems.pop_back();
        if (row) return row;
    }
    return {};
}

// Brings the rows in use into line with the ids from first up to, but not including, last. Does
// nothing until StartList has set maxVisibleItems.
void AdsListController::UpdateListGraphics() {
    engine::ScrollView* view = scrollableArea.get();
    if (!view || maxVisibleItems == 0) return;
    const float visible = view->viewLength;
    // Distance from the top, taken before the content size changes so that it can be restored
    // below. A distance of 4 gives first = 2, as two whole strides of 1.5 have gone by.
    float scrolled = scrollValue() * std::max(0.0f, view->content.size.y - visible);
    int first = static_cast<int>(std::floor(scrolled / kStride));
    const int n = static_cast<int>(allItems.size());
    const float length = static_cast<float>(n) * kStride;

    if (std::fabs(length - view->content.size.y) > kTolerance) {
        // A list shorter than the view cannot scroll, so the rows all go back to the pool and
        // filling starts again from the top.
        if (length < visible) {
            for (const auto& row : cachedContentItems) freeRow(row);
            cachedContentItems.clear();
            firstCachedItem = -1;
            first = 0;
            scrolled = 0;
        }
        view->content.size.y = length;
        // Keep the view where it was: the same distance from the top.
        const float room = length - visible;
        view->setPosition(view->restLow() + std::clamp(scrolled, 0.0f, std::max(0.0f, room)));
        placeContainer();
    }
    // Keeps first in range when the list has shrunk. With no items both first and last are 0, and
    // the loops below release every row.
    first = std::clamp(first, 0, std::max(0, n - 1));
    const int last = std::min(first + maxVisibleItems, n);

    // Rows are released at both ends before new ones are taken, because the pool holds no more
    // than one window's worth. Going from ids 2-6 to 4-8 frees the rows of 2 and 3, which then
    // show 7 and 8. A jump past the whole window empties the cache, and filling restarts at first.
    while (!cachedContentItems.empty() && firstCachedItem < first) {
        freeRow(cachedContentItems.front());
        cachedContentItems.erase(cachedContentItems.begin());
        ++firstCachedItem;
    }
    while (!cachedContentItems.empty() && firstCachedItem + static_cast<int>(cachedContentItems.size()) > last) {
        freeRow(cachedContentItems.back());
        cachedContentItems.pop_back();
    }
    if (cachedContentItems.empty()) firstCachedItem = -1;

    auto fill = [this](int itemId, bool atFront) {
        engine::Ref<AdsObject> row = takeRow();
        AdsObject* o = row.get();
        if (!o) return false;
        if (atFront) {
            cachedContentItems.insert(cachedContentItems.begin(), row);
        } else {
            cachedContentItems.push_back(row);
        }
        CustomizeListObject(*o, itemId);
        o->gameObject()->setActive(true);
        return true;
    };
    if (!cachedContentItems.empty()) {
        while (firstCachedItem > first && fill(firstCachedItem - 1, true)) --firstCachedItem;
        while (firstCachedItem + static_cast<int>(cachedContentItems.size()) < last &&
               fill(firstCachedItem + static_cast<int>(cachedContentItems.size()), false)) {
        }
    } else if (first < last) {
        firstCachedItem = first;
        for (int i = first; i < last && fill(i, false); ++i) {
        }
    }
}

void AdsListController::CustomizeListObject(AdsObject& row, int itemId) {
    row.content = allItems[static_cast<std::size_t>(itemId)];
    AdsLoader* l = loader.get();
    ZembraAds* ads = l ? l->ads.get() : nullptr;
    // False until the loader has sized ProductSprites, so no picture is asked for before there is
    // a place to keep it. The same index serves allItems and ProductSprites because both follow
    // the order of Products.
    const bool slot = ads && static_cast<std::size_t>(itemId) < ads->ProductSprites.size();
    if (slot && !ads->ProductSprites[static_cast<std::size_t>(itemId)].empty()) {
        row.SetSprite(ads->ProductSprites[static_cast<std::size_t>(itemId)]);
    } else {
        // A reused row still carries the previous product's picture, so it is cleared while the
        // new one loads.
        row.SetSprite("");
        if (slot && row.content.bannerImg) {
            // The result is stored by item id, not in the row, since the row may show another
            // product by then. If loading failed the slot stays empty and UpdateImage comes back
            // here, but LoadImage ignores a URL it has already taken, so this does not loop.
            l->LoadImage(*row.content.bannerImg, {0.5f, 0.5f},
                         [self = engine::Ref<AdsListController>(this), itemId](const std::string& sprite) {
                             AdsListController* c = self.get();
                             AdsLoader* owner = c ? c->loader.get() : nullptr;
                             if (!owner || !owner->ads) return;
                             auto& slots = owner->ads->ProductSprites;
                             if (static_cast<std::size_t>(itemId) < slots.size()) slots[static_cast<std::size_t>(itemId)] = sprite;
                             c->UpdateImage();
                         });
        }
    }
    // A row's place in the container depends only on its id, such as -6 for id 4; scrolling moves
    // the container instead.
    row.gameObject()->localPosition = {0, -kStride * static_cast<float>(itemId), row.gameObject()->localPosition().z};
}

void AdsListController::UpdateImage() {
    const int first = firstCachedItem;
    for (std::size_t i = 0; i < cachedContentItems.size(); ++i) {
        if (AdsObject* o = cachedContentItems[i].get()) CustomizeListObject(*o, first + static_cast<int>(i));
    }
}

engine::Vec3 AdsListController::GetScaleImageRender(float sizex, float sizey, const std::string& sprite) {
    const engine::PictureStore::Entry* e = engine::PictureStore::find(sprite);
    // An unknown picture or one without a size keeps scale 1, which avoids dividing by zero.
    // Otherwise each axis is scaled on its own: 200 x 300 shown as 400 x 450 gives 2 and 1.5.
    if (!e || !e->picture || e->picture->width <= 0 || e->picture->height <= 0) return {1, 1, 1};
    return {sizex / static_cast<float>(e->picture->width), sizey / static_cast<float>(e->picture->height), 1};
}

void AdsListController::SetPromoteImage(const std::string& sprite) {
    engine::SpriteRenderer* r = PromoteRender.get();
    if (!r || sprite.empty()) return;
    r->sprite = sprite;
    r->gameObject()->localScale = GetScaleImageRender(400, 450, sprite);
}

void AdsListController::SetPromoteButtonImage(const std::string& sprite) {
    engine::SpriteRenderer* r = PromoteButtonRender.get();
    if (!r || sprite.empty()) return;
    r->sprite = sprite;
    r->gameObject()->localScale = GetScaleImageRender(60, 60, sprite);
    // The button's parent is switched on only here, once there is a picture to show on it.
    if (engine::GameObject* parent = r->gameObject()->parent()) parent->setActive(true);
}

}  // namespace game
