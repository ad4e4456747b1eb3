/*
 * Fetches the catalogue, keeps it in `ads` and drives the two panels that show it. The first
 * instance to wake claims `loader`, and its start runs the routine that parses the text, hands the
 * products to the current list, picks a promotion and requests its pictures. Results are kept in
 * `ads` as well as pushed to the list, so a list created later can read them in its own start.
 * LoadImage serves both this routine and the list's rows.
 */
#include "game/ads/ads_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/net/url_opener.hpp"
#include "engine/net/web_requests.hpp"
#include "game/ads/ads_list_controller.hpp"
#include "game/ads/ads_parse.hpp"

namespace game {

namespace {

// Lets the panels be shown or hidden while their objects are not set.
void setActive(const engine::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void AdsLoader::awake() {
    if (loader && loader.get() != this) {
        world().destroy(gameObject());
        return;
    }
    loader = this;
    world().dontDestroyOnLoad(gameObject());
}

void AdsLoader::onDestroy() {
    if (loader.get() == this) loader = nullptr;
}

void AdsLoader::start() {
    if (loader.get() == this) Loaddata();
}

void AdsLoader::Loaddata() {
    if (AdsUrl.empty()) return;
    startRoutine(IEloadData(AdsUrl));
}

engine::Routine AdsLoader::IEloadData(std::string url) {
    // Cleared first, so an earlier load's state does not count for this one.
    isPromiteReady = false;
    auto request = world().service<engine::WebRequests>().get(url);
    while (!request->isDone()) co_await engine::NextFrame{};
    if (!request->ok()) {
        engine::logMessage("catalogue not loaded: " + request->error());
        co_return;
    }
    engine::logMessage("catalogue: " + engine::quoteShort(request->text(), 120));
    AdsParse parse(request->text(), appId);
    if (!parse.ads) {
        engine::logMessage("catalogue not read: not a catalogue object");
        co_return;
    }
    ads = std::make_shared<ZembraAds>(std::move(*parse.ads));
    co_await engine::NextFrame{};

    // One empty slot per product, in the same order, which the list fills by index as pictures
    // arrive.
    ads->ProductSprites.assign(ads->Products.size(), std::string());
    if (AdsListController* list = AdsListController::controller.get()) list->allItems = ads->Products;
    request.reset();
    co_await engine::NextFrame{};

    ads->PromoteProduct = AdsParse::PickPromote(*ads, appId, world().random());
    if (!ads->PromoteProduct) co_return;
    // A copy, so the requests below do not depend on `ads`, which a further load would replace.
    const AdsItem product = *ads->PromoteProduct;
    engine::Ref<AdsLoader> self(this);
    LoadImage(product.appImg.value_or(""), {0.5f, 0.5f}, [self](const std::string& sprite) {
        AdsLoader* l = self.get();
        if (!l || !l->ads) return;
        l->ads->promoteSprite = sprite;
        if (AdsListController* list = AdsListController::controller.get()) list->SetPromoteImage(sprite);
    });
    const std::size_t linkLength = product.appUrl ? product.appUrl->size() : 0;
    LoadImage(product.buttonImg.value_or(""), {0.5f, 0.5f}, [self, linkLength](const std::string& sprite) {
        AdsLoader* l = self.get();
        if (!l || !l->ads) return;
        l->ads->promoteButtonSprite = sprite;
        if (AdsListController* list = AdsListController::controller.get()) list->SetPromoteButtonImage(sprite);
        // Strictly longer than the limit: a link of 50 characters leaves the flag unset, one of 51
        // sets it.
        if (linkLength > kMinPromoteLink) isPromiteReady = true;
    });
}

// Each URL is taken once per loader, whether its load succeeds or fails. For a repeated URL
// nothing starts and the callback is not run, so a caller must not count on being called back.
void AdsLoader::LoadImage(const std::string& url, engine::Vec2 pivot, PictureDone dosomething) {
    if (!URLLoaded.insert(url).second) return;
    startRoutine(IELoadImage(url, pivot, std::move(dosomething)));
}

engine::Routine AdsLoader::IELoadImage(std::string url, engine::Vec2 pivot, PictureDone dosomething) {
    std::string sprite;
    if (!url.empty()) {
        auto request = world().service<engine::WebRequests>().getPicture(url, kMaxPictureSide, kMaxPictureSide);
        while (!request->isDone()) co_await engine::NextFrame{};
        if (request->ok()) {
            sprite = engine::PictureStore::add(request->picture(), pivot.x, pivot.y);
        } else {
            engine::logMessage("picture not loaded (" + request->error() + "): " + engine::quoteShort(url, 80));
        }
    }
    // Even an empty URL waits a frame, so the callback does not run inside the caller's own
    // LoadImage call, where the list may be halfway through updating its rows.
    co_await engine::NextFrame{};
    if (dosomething) dosomething(sprite);
}

void AdsLoader::ShowMoreApp() {
    setActive(board, true);
    setActive(black, true);
    if (AdsListController* list = AdsListController::controller.get()) list->StartList();
}

void AdsLoader::HideMoreApp() {
    // `black` is shared by the board and the promotion, so hiding either one switches it off.
    setActive(board, false);
    setActive(black, false);
}

void AdsLoader::ShowPromote() {
    setActive(promote, true);
    setActive(black, true);
}

void AdsLoader::HidePromote() {
    setActive(promote, false);
    setActive(black, false);
}

void AdsLoader::OpenPromoted() {
    if (!ads || !ads->PromoteProduct || !ads->PromoteProduct->appUrl) return;
    engine::logMessage("promote " + engine::quoteShort(*ads->PromoteProduct->appUrl, 80));
    engine::openUrl(*ads->PromoteProduct->appUrl);
}

}  // namespace game
