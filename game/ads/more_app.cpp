/*
 * Fills the more-apps panel from the list AdsController holds. The first showing copies the row
 * template once for each entry, and each row then writes its texts and, if needed, downloads its
 * icon. A row's awake must run before GetInfo, which writes through the references found there.
 * Rows share their MoreAppItem with the list, so a downloaded icon's sprite name is kept there
 * too.
 */
#include "game/ads/more_app.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/net/picture.hpp"
#include "engine/net/url_opener.hpp"
#include "engine/net/web_requests.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ads/ads_loader.hpp"
#include "game/state/audio_controller.hpp"

namespace game {

std::string MoreApp::EscapeSpaces(const std::string& url) {
    std::string out;
    out.reserve(url.size());
    for (char c : url) {
        if (c == ' ') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string MoreApp::FitRow(const std::string& text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so skipping them
        // counts characters and not bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        // With a limit of 22, a text of 22 characters is returned whole; the first byte of a 23rd
        // ends the text there. Cutting at a first byte never splits a character.
        if (++chars > maxChars) return text.substr(0, i) + "...";
    }
    return text;
}

namespace {

// The limits leave out the three dots, so a cut name takes 25 characters and a cut description 30.
constexpr std::size_t kNameChars = 22;
constexpr std::size_t kDescriptionChars = 27;

}  // namespace

// A row is a copy of the template, so it finds its own parts by name.
void MoreApp::awake() {
    engine::GameObject* self = gameObject();
    if (engine::GameObject* o = self->findChild("Name")) appName = o->getComponent<engine::TextLabel>();
    if (engine::GameObject* o = self->findChild("Description")) Description = o->getComponent<engine::TextLabel>();
    if (engine::GameObject* o = self->findChild("Icon")) Icon = o->getComponent<engine::SpriteRenderer>();
    if (engine::GameObject* o = self->findChild("Loading")) loading = o;
    if (auto* button = gameObject()->getComponent<engine::Button>()) {
        button->passesDrag = true;
        // The listener holds a Ref and not a bare pointer, so a click after the row is gone does
        // nothing.
        button->addListener([self = engine::Ref<MoreApp>(this)] {
            if (MoreApp* m = self.get()) m->ClickItem();
        });
    }
}

void MoreApp::GetInfo() {
    if (!info) return;
    if (engine::TextLabel* l = appName.get()) l->text = FitRow(info->appname.value_or(""), kNameChars);
    if (engine::TextLabel* l = Description.get()) l->text = FitRow(info->description.value_or(""), kDescriptionChars);
    if (engine::SpriteRenderer* icon = Icon.get()) icon->sprite = info->iconSprite;
    // An empty sprite name means the icon has not been downloaded yet; otherwise the loading mark
    // is hidden at once.
    if (info->iconSprite.empty()) {
        startRoutine(LoadImage());
    } else if (loading) {
        loading->setActive(false);
    }
}

engine::Routine MoreApp::LoadImage() {
    if (!info || !info->iconUrl) co_return;
    const std::string url = EscapeSpaces(*info->iconUrl);
    auto request = world().service<engine::WebRequests>().getPicture(url, AdsLoader::kMaxPictureSide,
                                                                     AdsLoader::kMaxPictureSide);
    while (!request->isDone()) co_await engine::NextFrame{};
    // On failure the sprite name stays empty and the loading mark stays up, so a later GetInfo on
    // this item tries the download again.
    if (!request->ok()) {
        engine::logMessage("icon not loaded (" + request->error() + "): " + engine::quoteShort(url, 80));
        co_return;
    }
    const std::string sprite = engine::PictureStore::add(request->picture());
    co_await engine::WaitSeconds{kIconDelay};
    // Written to the shared item as well as the renderer, so a row filled from it later needs no
    // download.
    info->iconSprite = sprite;
    if (engine::SpriteRenderer* icon = Icon.get()) icon->sprite = sprite;
    if (loading) world().destroy(loading.get());
}

void MoreApp::ClickItem() {
    if (info && info->storeUrl) engine::openUrl(*info->storeUrl);
}

void MoreAppController::awake() { controller = this; }

void MoreAppController::onDestroy() {
    // A panel that has already been replaced must not clear the reference to its successor.
    if (controller.get() == this) controller = nullptr;
}

void MoreAppController::start() {
    // The list's starting height, kept because the scroll handler sets an absolute position from
    // it each time and so does not add up offsets.
    if (ListParent) listTop_ = ListParent->localPosition().y;
    if (engine::ScrollView* view = scrollableArea.get()) {
        view->onValueChanged.push_back([self = engine::Ref<MoreAppController>(this)](float) {
            MoreAppController* c = self.get();
            const engine::ScrollView* v = c ? c->scrollableArea.get() : nullptr;
            if (!v || !c->ListParent) return;
            // The offset is zero when the position equals the view length less half the content.
            // With content 10 and view 4, position -1 leaves the list at its starting height and
            // position 0 raises it by 1. Content that fits the view is kept at the starting
            // height.
            const float offset = v->position() + v->content.size.y * 0.5f - v->viewLength;
            c->ListParent->localPosition.setPart(&engine::Vec3::y, c->listTop_ + (v->content.size.y > v->viewLength ? offset : 0.0f));
        });
    }
}

void MoreAppController::ShowMoreApp() {
    AudioController::PlaySFX("Click");
    if (MoreAppParent) MoreAppParent->setActive(true);
    // Rows are built only while the list has no children, so showing the panel again adds no
    // duplicates. If the app list was not there yet, InsItem made no rows and the next showing
    // tries again.
    if (ListParent && ListParent->childCount() == 0) InsItem();
}

void MoreAppController::InsItem() {
    AdsController* ads = AdsController::load.get();
    if (!ads || !ads->MoreApps || !ItemPrefab || !ListParent) return;
    const MoreAppList& apps = *ads->MoreApps;
    for (std::size_t i = 0; i < apps.size(); ++i) {
        engine::GameObject* row = world().instantiate(*ItemPrefab, ListParent.get());
        // Each row sits one stride lower than the one before: with a stride of 1, the third row is
        // 2 below the template's height.
        row->localPosition.edit().y -= kRowStride * static_cast<float>(i);
        row->setActive(true);
        MoreApp* app = row->getComponent<MoreApp>();
        if (!app) continue;
        app->info = apps[i];
        app->id = static_cast<int>(i);
        app->GetInfo();
    }
    if (engine::ScrollView* view = scrollableArea.get()) {
        // The content length is set before the position, since the scroll handler works from it:
        // 12 apps give a length of 12.
        view->content.size.y = kRowStride * static_cast<float>(apps.size());
        view->setPosition(view->restLow());
    }
}

void MoreAppController::HideMoreApp() {
    AudioController::PlaySFX("Click");
    if (MoreAppParent) MoreAppParent->setActive(false);
}

}  // namespace game
