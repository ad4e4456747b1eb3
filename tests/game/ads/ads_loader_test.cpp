// The catalogue from a loopback HTTPS server to the screen: the listed products, the
// promotion and its pictures, the recycling list over a long catalogue, and what a failing
// server leaves (nothing, and no stalled frame).
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/net/picture.hpp"
#include "engine/net/url_opener.hpp"
#include "engine/net/web_requests.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ads/ads_list_controller.hpp"
#include "game/ads/ads_loader.hpp"
#include "platform/sdl/picture_decoder.hpp"
#include "tests/game/ads/loopback.hpp"
#include "tests/game/ads/pictures.hpp"

using namespace game;

namespace {

// Drives the advertising list through real HTTPS downloads: a local server hands out JSON
// catalogues and PNG pictures, and each test builds a small scene that fetches one of them. The
// server and its certificate are shared by the whole suite, so request counts add up across tests,
// while the world and its objects are new for each test. load() wires the scene and takes the
// first step; after that, nothing arrives unless the test keeps stepping the world, because
// downloads run on real time and their results are taken up in frames.
const std::string kLongLink = "https://store.example/details?id=com.example.another.fine.game";

struct Catalogue : ::testing::Test {
    static inline loopback::Certificate* cert = nullptr;
    // Made once for the suite. The certificate has to outlast every test, since its destructor
    // removes the folder that holds the PEM file each SetUp() hands to the client.
    static inline loopback::Server* server = nullptr;

    static void SetUpTestSuite() {
        cert = new loopback::Certificate();
        server = new loopback::Server(cert);
        const std::string png = test_pictures::Png(200, 150);
        for (const char* p : {"/a.png", "/shared.png", "/promo.png", "/button.png"}) server->serve(p, png, "image/png");
        // The server's port is bound in its constructor, so picture addresses can be written into
        // the documents before start(). The own entry, 7, comes last, so products 1, 2 and 3 are
        // all listed. Its group names only 2 besides itself, which leaves a single candidate to
        // promote.
        server->serve("/three.json", R"({"products": [
            {"appId": 1, "bannerImg": ")" + server->url("/a.png") + R"("},
            {"appId": 2, "bannerImg": ")" + server->url("/shared.png") + R"(", "appUrl": ")" + kLongLink +
                                         R"(", "appImg": ")" + server->url("/promo.png") + R"(", "buttonImg": ")" +
                                         server->url("/button.png") + R"("},
            {"appId": 3, "bannerImg": ")" + server->url("/shared.png") + R"("},
            {"appId": 7, "groups": [2, 7]}]})");
        // Both pictures of this promotion can be downloaded, so a missing picture cannot be what
        // keeps it from becoming ready.
        server->serve("/short-link.json", R"({"products": [{"appId": 2, "appUrl": "https://s.example/x", "appImg": ")" +
                                              server->url("/promo.png") + R"(", "buttonImg": ")" +
                                              server->url("/button.png") + R"("}, {"appId": 7, "groups": [2]}]})");
        std::string big = R"({"products": [)";
        for (int i = 0; i < 10000; ++i) {
            if (i) big += ',';
            // Ids start at 100 and pictures at 0, so product 113 asks for /b/13.png. No id is 7,
            // so the catalogue has no own entry that could shorten the list.
            big.append(R"({"appId": )").append(std::to_string(100 + i)).append(R"(, "bannerImg": ")");
            big.append(server->url("/b/" + std::to_string(i) + ".png")).append(R"("})");
        }
        server->serve("/big.json", big + "]}");
        server->routes().Get(R"(/b/(\d+)\.png)", [png](const httplib::Request& req, httplib::Response& res) {
            // Every numbered picture is counted under one key, so hits("/b/") is the total over
            // all products.
            server->count("/b/");
            // Picture 13 arrives with status 200 and a PNG content type, but its bytes are no PNG:
            // the download succeeds and the decoding fails.
            res.set_content(req.matches[1] == "13" ? std::string("broken") : png, "image/png");
        });
        server->serve("/array.json", "[1, 2, 3]");
        server->hang("/never.json");
        server->flood("/flood.json", 100u << 20);
        server->start();
    }
    static void TearDownTestSuite() {
        // Deleting the server stops it and joins its thread, so nothing is being served when the
        // certificate's folder goes.
        delete server;
        delete cert;
    }

    // Owns every object the pointers below refer to; they are valid only after load().
    engine::World world;
    AdsLoader* loader = nullptr;
    AdsListController* list = nullptr;
    engine::ScrollView* view = nullptr;
    engine::GameObject* rows = nullptr;
    engine::SpriteRenderer* promoteRender = nullptr;
    engine::SpriteRenderer* buttonRender = nullptr;

    void SetUp() override {
        // The flag is static and outlives the world. A true left by an earlier test would end a
        // wait for it at once.
        AdsLoader::isPromiteReady = false;
        auto& web = world.service<engine::WebRequests>();
        web.setCaFile(cert->cert.string());
        web.setDecoder(std::make_shared<platform::SdlPictureDecoder>());
        engine::WebLimits limits;
        // Well under the 5 s for which the hanging route holds a request and the 10 s stepUntil()
        // allows, so the client's timeout is what ends such a load.
        limits.transferTimeoutMs = 1000;
        web.setLimits(limits);
    }

    // Builds a complete new scene on each call, so one test can load several documents in turn.
    // The pointers then refer to the newest scene.
    void load(const std::string& path) {
        loader = world.createObject("AdsLoader")->addComponent<AdsLoader>();
        loader->appId = 7;
        loader->AdsUrl = server->url(path);
        engine::GameObject* area = world.createObject("List");
        view = area->addComponent<engine::ScrollView>();
        view->viewLength = 6;
        list = area->addComponent<AdsListController>();
        list->loader = loader;
        list->scrollableArea = view;
        rows = world.createObject("Rows", area);
        list->contentContainer = rows;
        engine::GameObject* row = world.createTemplate("AdsObject");
        row->addComponent<engine::SpriteRenderer>();
        row->addComponent<engine::Button>();
        row->addComponent<AdsObject>();
        list->prefabItem = row;
        engine::GameObject* button = world.createObject("PromoteButton");
        buttonRender = world.createObject("Render", button)->addComponent<engine::SpriteRenderer>();
        // Starts hidden, so finding it active later proves that the promotion switched it on.
        button->setActive(false);
        promoteRender = world.createObject("Promote")->addComponent<engine::SpriteRenderer>();
        list->PromoteRender = promoteRender;
        list->PromoteButtonRender = buttonRender;
        loader->board = world.createObject("Board");
        world.step();
    }

    // The catalogue pointer stays null until a document has been read, so a failed load shows up
    // here as false after 10 s.
    bool loaded() { return loopback::stepUntil(world, [this] { return loader->ads != nullptr; }); }
    // Runs a fixed number of frames with 2 ms of real time between them, at least 80 ms for the
    // default 40. It gives something that must not happen, such as a second request, the time to
    // happen.
    void settle(int frames = 40) {
        for (int i = 0; i < frames; ++i) {
            world.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Ids of the products on screen, from the top row down. Rows of the pool without a product are
    // not included, so this can be shorter than rowObjects().
    std::vector<int> shownProducts() {
        std::vector<int> out;
        for (const auto& r : list->cachedContentItems) out.push_back(r->content.appId);
        return out;
    }
    std::size_t rowObjects() const { return rows->childCount(); }
};

TEST_F(Catalogue, LoadsTheListAndAPromotionWithItsPictures) {
    load("/three.json");
    ASSERT_TRUE(loopback::stepUntil(world, [] { return AdsLoader::isPromiteReady; }));
    ASSERT_TRUE(loader->ads->PromoteProduct);
    EXPECT_EQ(loader->ads->PromoteProduct->appId, 2);
    // Ready waits for the button's picture only; the promotion's own may come a frame later.
    ASSERT_TRUE(loopback::stepUntil(world, [this] { return !loader->ads->promoteSprite.empty(); }));
    EXPECT_EQ(promoteRender->sprite, loader->ads->promoteSprite);
    // 200 x 150 pixels drawn as large as 400 x 450 would be.
    EXPECT_FLOAT_EQ(promoteRender->gameObject()->localScale().x, 2.0f);
    // The axes are scaled separately: 400 / 200 = 2 across and 450 / 150 = 3 down, so the
    // picture's proportions are not kept.
    EXPECT_FLOAT_EQ(promoteRender->gameObject()->localScale().y, 3.0f);
    EXPECT_FALSE(buttonRender->sprite().empty());
    EXPECT_TRUE(buttonRender->gameObject()->parent()->activeSelf());

    loader->ShowMoreApp();
    EXPECT_TRUE(loader->board->activeSelf());
    EXPECT_EQ(list->maxVisibleItems, 5) << "ceil(6 / 1.5) + 1";
    // The pool is sized by the view, not the catalogue: five rows exist although only three
    // products fill them.
    EXPECT_EQ(rowObjects(), 5u);
    // Three products at 1.5 each, which is shorter than the view of 6.
    EXPECT_FLOAT_EQ(view->content.size.y, 4.5f);
    EXPECT_FLOAT_EQ(list->scrollValue(), 0.0f);
    EXPECT_EQ(shownProducts(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(loopback::stepUntil(world, [this] { return !loader->ads->ProductSprites[1].empty(); }));
    settle();
    // One picture address, one request; the second product's slot stays empty.
    EXPECT_EQ(server->hits("/shared.png"), 1);
    EXPECT_FALSE(loader->ads->ProductSprites[1].empty());
    EXPECT_TRUE(loader->ads->ProductSprites[2].empty());
    loader->ShowMoreApp();
    EXPECT_EQ(rowObjects(), 5u) << "showing the board again makes no rows";
}

TEST_F(Catalogue, AShortStoreLinkIsNeverPromoted) {
    load("/short-link.json");
    // ads is null until the document arrives, so it is tested first. The button's picture is what
    // readiness waits for; once it is there, only the link can hold the flag back.
    ASSERT_TRUE(loopback::stepUntil(world, [this] { return loader->ads && !loader->ads->promoteButtonSprite.empty(); }));
    settle(5);
    EXPECT_FALSE(AdsLoader::isPromiteReady);
}

TEST_F(Catalogue, AFailingServerLeavesNoCatalogueAndFramesRunOn) {
    // In turn: a 404, valid JSON that is no object, a request never answered in time, and a 100
    // MiB body.
    for (const char* path : {"/missing.json", "/array.json", "/never.json", "/flood.json"}) {
        // Set on purpose, so that the check after load() shows the load itself clearing it.
        AdsLoader::isPromiteReady = true;
        load(path);
        EXPECT_FALSE(AdsLoader::isPromiteReady) << path << ": a load starts unready";
        // A few frames first, so that the zero awaited below is not simply the count from before
        // the request was made.
        settle(5);
        ASSERT_TRUE(loopback::stepUntil(world, [this] { return world.service<engine::WebRequests>().waiting() == 0; }))
            << path;
        // The request has ended; these frames let the loader take up the result before its state
        // is checked.
        settle(3);
        EXPECT_EQ(loader->ads, nullptr) << path;
        EXPECT_FALSE(AdsLoader::isPromiteReady) << path;
        // The old loader goes before the next round creates its own, so two never run side by
        // side.
        world.destroy(loader->gameObject());
        world.step();
    }
}

TEST_F(Catalogue, TenThousandProductsScrollThroughFiveRows) {
    load("/big.json");
    ASSERT_TRUE(loaded());
    settle(3);
    loader->ShowMoreApp();
    EXPECT_FLOAT_EQ(view->content.size.y, 15000.0f);
    EXPECT_EQ(shownProducts(), (std::vector<int>{100, 101, 102, 103, 104}));

    // One stride down: the top row is freed and shows the product after the last.
    list->setScrollValue(1.5f / (15000.0f - 6.0f));
    // The scroll value is a fraction of the hidden length, 15000 - 6 = 14994. A value of 1.5 /
    // 14994 therefore moves the view by exactly one row, from indexes 0-4 to 1-5.
    EXPECT_EQ(shownProducts(), (std::vector<int>{101, 102, 103, 104, 105}));
    list->setScrollValue(1.0f);
    // At the end the view's top is at 14994, and 14994 / 1.5 = 9996. Only indexes 9996 to 9999 are
    // left, so four rows are filled and the fifth is spare.
    EXPECT_EQ(shownProducts(), (std::vector<int>{10096, 10097, 10098, 10099}));
    list->setScrollValue(0.0f);
    EXPECT_EQ(shownProducts().front(), 100);
    EXPECT_EQ(rowObjects(), 5u);
    // Ten different products appear in the lists above, indexes 0 to 5 and 9996 to 9999, so the
    // bound of 12 leaves little room. Jumping from one end to the other must not ask for what lies
    // between.
    settle();
    // Only the products that were shown asked for their pictures.
    EXPECT_LE(server->hits("/b/"), 12);
}

TEST_F(Catalogue, AFailedPictureKeepsAnEmptyRowAndIsNotAskedForAgain) {
    load("/big.json");
    ASSERT_TRUE(loaded());
    settle(3);
    loader->ShowMoreApp();
    // Twelve rows of 1.5 down, so indexes 12 to 16 are in view and the broken picture 13 belongs
    // to the second row.
    list->setScrollValue(12 * 1.5f / (15000.0f - 6.0f));
    auto& slots = loader->ads->ProductSprites;
    // Waits for the first and last products in view. Slot 13 can never fill, so waiting for it
    // would only run into the time limit.
    ASSERT_TRUE(loopback::stepUntil(world, [&slots] { return !slots[12].empty() && !slots[16].empty(); }));
    settle(5);
    // The count includes requests from earlier tests on the same server, so it is compared with
    // itself and not with a fixed number.
    const int before = server->hits("/b/");
    ASSERT_EQ(shownProducts()[1], 113);
    EXPECT_TRUE(list->cachedContentItems[1]->render->sprite().empty()) << "product 13's picture is broken";
    EXPECT_FALSE(list->cachedContentItems[0]->render->sprite().empty());
    // Refreshing the pictures and reopening the board both go over the visible rows again; neither
    // may retry a picture that has already failed.
    list->UpdateImage();
    loader->ShowMoreApp();
    settle(10);
    EXPECT_EQ(server->hits("/b/"), before);
}

}  // namespace
