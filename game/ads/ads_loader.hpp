#pragma once
// Loads the cross-promotion catalogue once a run, picks the product to promote and loads its
// two pictures; shows and hides the more-apps board and the promotion panel of the home
// screen, which the home scene hands it on each visit. Lives for the whole run.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/ads/ads_item.hpp"

namespace game {

class AdsLoader : public engine::ComponentOf<AdsLoader> {
public:
    static inline engine::Ref<AdsLoader> loader;
    // The promotion's pictures are in and its store link looks complete.
    static inline bool isPromiteReady = false;
    static void SetPromiteReady(bool ready) { isPromiteReady = ready; }

    // Pictures larger than this on either side count as missing.
    static constexpr int kMaxPictureSide = 1023;
    // A store link this long or shorter is taken as cut short, and never promoted.
    static constexpr std::size_t kMinPromoteLink = 50;

    int appId = 0;
    std::string AdsUrl;
    std::shared_ptr<ZembraAds> ads;
    engine::ObjectRef board;
    engine::ObjectRef black;
    engine::ObjectRef promote;
    std::set<std::string> URLLoaded;

    // With the picture's name (empty when it is missing).
    using PictureDone = std::function<void(const std::string&)>;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Loaddata();
    void ShowMoreApp();
    void HideMoreApp();
    void ShowPromote();
    void HidePromote();
    void LoadImage(const std::string& url, engine::Vec2 pivot, PictureDone dosomething);
    // The promoted product's store link, opened by the promotion's button.
    void OpenPromoted();

private:
    engine::Routine IEloadData(std::string url);
    engine::Routine IELoadImage(std::string url, engine::Vec2 pivot, PictureDone dosomething);
};

}  // namespace game
