// Links leave the game only as http, https or market links, handed whole to the opener; the
// more-apps panel's rows, built once, with icons asked for with their spaces escaped.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/net/url_opener.hpp"
#include "engine/net/web_requests.hpp"
#include "engine/render/renderables.hpp"
#include "engine/ui/widgets.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/ads/ads_list_controller.hpp"
#include "game/ads/more_app.hpp"
#include "platform/sdl/picture_decoder.hpp"
#include "tests/game/ads/loopback.hpp"
#include "tests/game/ads/pictures.hpp"

using namespace game;

namespace {

// Checks what happens when a player taps a link, with a recorder in place of the system's opener,
// so that no browser starts. The recorder swaps itself in on construction and puts the previous
// opener back on destruction; it has to stay where it was built, because the installed function
// points into it. The tests go from the bare link check, through one tapped product row, to a
// panel that downloads its list and icons from a local server. A last test covers how row texts
// are shortened.
struct RecordedLinks {
    std::vector<std::string> opened;
    engine::UrlOpener previous;
    RecordedLinks() {
        previous = engine::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~RecordedLinks() { engine::setUrlOpener(previous); }
};

TEST(OpenUrl, OnlyWebAndStoreLinksAreHandedOnWhole) {
    RecordedLinks links;
    // The scheme is matched without regard to case, and a scheme with no host after it is refused.
    // A text starting with dashes would look like an option to a command, and a line break would
    // add a second line to the address.
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example/app?id=1&x=2", true},
        {"HTTP://store.example/", true},
        {"market://details?id=com.example", true},
        {"https://store.example/a;rm -rf ~", false},
        {"https://store.example/$(reboot)", true},  // one argument, no shell: harmless text
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://x", false},
        {"--help", false},
        {"https://", false},
        {"", false},
        {"https://store.example/\nsecond", false},
    };
    for (const auto& [url, opens] : cases) {
        links.opened.clear();
        EXPECT_EQ(engine::openUrl(url), opens) << url;
        // A refused link must never reach the opener, and an accepted one must arrive unchanged,
        // down to its upper-case scheme. The recorder returns true for everything, so each false
        // above comes from the check in openUrl itself.
        EXPECT_EQ(links.opened, opens ? std::vector<std::string>{url} : std::vector<std::string>{}) << url;
    }
}

TEST(OpenUrl, ARowTappedOpensItsProductsLink) {
    RecordedLinks links;
    engine::World world;
    engine::GameObject* row = world.createObject("Row");
    auto* button = row->addComponent<engine::Button>();
    auto* ad = row->addComponent<AdsObject>();
    world.step();
    // Set after the step, and changed again between the two taps: the handler has to read the link
    // when it is tapped, not when it is registered. Recycled rows depend on this, since their
    // product changes.
    ad->content.appUrl = "market://details?id=com.example.game";
    for (const auto& fn : button->onClick) fn();
    ad->content.appUrl = "ftp://somewhere/else";
    for (const auto& fn : button->onClick) fn();
    // Still one entry, so the ftp link of the second tap was dropped.
    EXPECT_EQ(links.opened, std::vector<std::string>{"market://details?id=com.example.game"});
}

// Members are destroyed in reverse order: the recorder first, then the world with its requests,
// and the server last. The server is new for each test, so its counts start at zero.
struct MoreAppsPanel : ::testing::Test {
    loopback::Server server;
    engine::World world;
    MoreAppController* panel = nullptr;
    RecordedLinks links;

    void SetUp() override {
        // Covers a server that matches paths as they were sent. The route below covers one that
        // decodes them first, and either way exactly one of the two answers.
        server.routes().Get("/my%20icon.png", [this](const httplib::Request&, httplib::Response& res) {
            server.count("escaped");
            res.set_content(test_pictures::Png(48, 48), "image/png");
        });
        // The server decodes paths; a raw request for "/my icon.png" would also land here.
        server.routes().Get("/my icon.png", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted under the target as it came over the wire, which still shows whether the
            // client escaped the space.
            server.count(req.target);
            res.set_content(test_pictures::Png(48, 48), "image/png");
        });
        // The second app points to an icon the server does not have and has no store link, so one
        // panel shows both a complete row and a failing one.
        server.serve("/apps.json", R"({"moreapp": [
            {"appname": "Tiles", "description": "Match them", "iconUrl": ")" + server.url("/my icon.png") +
                                       R"(", "storeUrl": "market://details?id=tiles"},
            {"appname": "Blocks", "description": "Stack them", "iconUrl": ")" + server.url("/missing.png") + R"("}]})");
        server.start();
        auto& web = world.service<engine::WebRequests>();
        web.setDecoder(std::make_shared<platform::SdlPictureDecoder>());

        auto* ads = world.createObject("AdsController")->addComponent<AdsController>();
        ads->AdsUrl = server.url("/apps.json");
        engine::GameObject* parent = world.createObject("Panel");
        panel = parent->addComponent<MoreAppController>();
        panel->MoreAppParent = parent;
        panel->ListParent = world.createObject("List", parent);
        engine::GameObject* row = world.createTemplate("MoreApp");
        // The test sets none of the row's fields; MoreApp has to find its labels, icon and loading
        // sign among these children.
        for (const char* part : {"Name", "Description"}) world.createObject(part, row)->addComponent<engine::TextLabel>();
        world.createObject("Icon", row)->addComponent<engine::SpriteRenderer>();
        world.createObject("Loading", row);
        row->addComponent<engine::Button>();
        row->addComponent<MoreApp>();
        panel->ItemPrefab = row;
        parent->setActive(false);
    }

    // Rows follow the order of the document; i must be below childCount().
    MoreApp* row(std::size_t i) { return panel->ListParent->child(i)->getComponent<MoreApp>(); }
};

TEST_F(MoreAppsPanel, RowsAreBuiltOnceAndIconsAskedForWithSpacesEscaped) {
    // No frame has run yet, so the list cannot have arrived.
    panel->ShowMoreApp();
    EXPECT_TRUE(panel->MoreAppParent->activeSelf());
    EXPECT_EQ(panel->ListParent->childCount(), 0u) << "no list downloaded yet: a panel without rows";
    panel->HideMoreApp();

    ASSERT_TRUE(loopback::stepUntil(world, [] { return AdsController::load->MoreApps.has_value(); }));
    // The earlier showing found no list and must not count as having built the rows, or the panel
    // would stay empty from then on.
    panel->ShowMoreApp();
    ASSERT_EQ(panel->ListParent->childCount(), 2u);
    EXPECT_EQ(row(0)->appName->text, "Tiles");
    EXPECT_EQ(row(1)->Description->text, "Stack them");
    ASSERT_TRUE(loopback::stepUntil(world, [this] { return !row(0)->info->iconSprite.empty(); }));
    // One more frame, so that the row can put the downloaded icon on its renderer.
    world.step();
    EXPECT_EQ(row(0)->Icon->sprite, row(0)->info->iconSprite);
    // The request is counted by whichever route matched, so the sum has to be one. A second would
    // mean the icon was fetched twice.
    EXPECT_EQ(server.hits("escaped") + server.hits("/my%20icon.png"), 1);
    EXPECT_EQ(server.hits("/my icon.png"), 0);
    EXPECT_TRUE(row(1)->Icon->sprite().empty());
    EXPECT_TRUE(row(1)->loading) << "a failed icon keeps its loading sign";

    panel->ShowMoreApp();
    // Showing the panel again reuses the two rows instead of adding two more.
    EXPECT_EQ(panel->ListParent->childCount(), 2u);
    for (const auto& fn : panel->ListParent->child(0)->getComponent<engine::Button>()->onClick) fn();
    EXPECT_EQ(links.opened, std::vector<std::string>{"market://details?id=tiles"});
}

}  // namespace

TEST(MoreAppRow, LongTextsAreCutAtACharacterWithAnEllipsis) {
    // The limit counts characters, not bytes: the French text cut at 4 keeps two accented letters
    // of two bytes each, a "t" and a space. A text exactly at the limit stays whole, and the three
    // dots come on top of it, so seven letters cut at 6 show nine characters.
    const struct {
        const char* text;
        std::size_t max;
        const char* shown;
    } cases[] = {
        {"Stack them", 30, "Stack them"},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef..."},
        {"\xc3\xa9t\xc3\xa9 \xc3\xa0 la plage", 4, "\xc3\xa9t\xc3\xa9 ..."},
        {"", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MoreApp::FitRow(c.text, c.max), c.shown) << c.text;
}
