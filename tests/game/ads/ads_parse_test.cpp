// Reading the catalogue and the more-apps document: which products are listed, which one is
// promoted, and what counts as no document at all.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.hpp"
#include "game/ads/ads_controller.hpp"
#include "game/ads/ads_parse.hpp"
#include "game/ads/more_app.hpp"

using namespace game;

namespace {

// Feeds short JSON texts to the catalogue parser and the more-apps parser and compares the
// resulting lists, with no network or world involved. The two differ in how strict they are: a
// catalogue skips a product entry it cannot use, while one bad entry in the more-apps document
// voids the whole list. Choosing the promotion is a separate step on a parsed catalogue and takes
// its random generator from the caller, so seeds make it repeatable.
std::vector<int> ids(const std::vector<AdsItem>& items) {
    std::vector<int> out;
    for (const AdsItem& i : items) out.push_back(i.appId);
    return out;
}

TEST(AdsParse, ProductsBeforeTheOwnEntryAreListedAndAfterItOnlyItsGroups) {
    // Id 7 is the reader's own entry. Products 1 and "2" stand before it and are listed, the id
    // being accepted as text too. Product 3 comes after it and is in no group, so it is dropped,
    // as are the fractional id and the bare string.
    const AdsParse p(R"({"products": [
        {"appId": 1, "name": "A"}, {"appId": "2", "name": "B"},
        {"appId": 7, "groups": [2, 7]}, {"appId": 3, "name": "C"}, {"appId": 2.5}, "not an object"],
        "promotes": [1, "3"]})",
                     7);
    ASSERT_TRUE(p.ads);
    EXPECT_EQ(ids(p.ads->Products), (std::vector<int>{1, 2}));
    // The own id is taken out of the groups, so the game can never promote itself.
    EXPECT_EQ(p.ads->Groups, std::vector<int>{2});
    EXPECT_EQ(p.ads->Promotes, (std::vector<int>{1, 3}));
    // Only product 2 is both listed and in a group, so every seed has to give the same pick.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        engine::Random random(seed);
        const auto picked = AdsParse::PickPromote(*p.ads, 7, random);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->appId, 2);
    }
}

TEST(AdsParse, WhatIsListedAndPromoted) {
    struct Case {
        const char* what;
        const char* json;
        std::vector<int> listed;
        bool promoted;
    };
    // The first and third cases differ in the groups: with a group list, a product after the own
    // entry must be in it; without one, product 1 is still listed there. The promoting flag may be
    // text in any of these spellings or a JSON literal.
    const Case cases[] = {
        {"own entry first, its group missing", R"({"products": [{"appId": 7, "groups": [9]}, {"appId": 1}]})", {}, false},
        {"promoting switched off", R"({"products": [{"appId": 1}, {"appId": 7, "isPromote": "FALSE"}]})", {1}, false},
        {"flag as the JSON literal", R"({"products": [{"appId": 7, "isPromote": false}, {"appId": 1}]})", {1}, false},
        {"no groups: any other product", R"({"products": [{"appId": 1}, {"appId": 7, "isPromote": "True"}]})", {1}, true},
        {"empty catalogue", R"({"products": []})", {}, false},
        {"no products key", R"({"promotes": []})", {}, false},
    };
    for (const Case& c : cases) {
        const AdsParse p(c.json, 7);
        // An empty or absent product list still counts as a catalogue, unlike the texts in the
        // next test.
        ASSERT_TRUE(p.ads) << c.what;
        EXPECT_EQ(ids(p.ads->Products), c.listed) << c.what;
        // A new generator for each case, so no result depends on how many numbers earlier cases
        // drew.
        engine::Random random(1);
        EXPECT_EQ(AdsParse::PickPromote(*p.ads, 7, random).has_value(), c.promoted) << c.what;
    }
}

TEST(AdsParse, TextThatIsNoCatalogueGivesNothing) {
    // The brackets balance, so the text is valid JSON and only its depth gives a reason to refuse
    // it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The last three are well formed, but one bad id among the groups or promotes voids
    // everything: a string that is no number, a fraction, and 99999999999, which does not fit a
    // 32-bit int.
    const char* cases[] = {
        "", "[1, 2]", "\"products\"", "42", "{\"products\": [", "not json",
        R"({"products": [{"appId": 7, "groups": [2, "x"]}]})",
        R"({"products": [], "promotes": [1, 2.5]})",
        R"({"products": [], "promotes": [99999999999]})",
    };
    for (const char* text : cases) EXPECT_FALSE(AdsParse(text, 7).ads) << text;
    EXPECT_FALSE(AdsParse("{\"a\": " + deep + "}", 7).ads) << "nested past any catalogue";
}

TEST(AdsParse, TenThousandProductsAreAllRead) {
    std::string json = R"({"products": [)";
    for (int i = 1; i <= 10000; ++i) {
        if (i > 1) json += ',';
        // Ids run from 101 to 10100 and never reach 7, so no own entry cuts the list short.
        json.append(R"({"appId": )").append(std::to_string(i + 100)).append(R"(, "bannerImg": "b"})");
    }
    json += "]}";
    const AdsParse p(json, 7);
    ASSERT_TRUE(p.ads);
    EXPECT_EQ(p.ads->Products.size(), 10000u);
}

TEST(MoreAppParse, ListsTheAppsOrNothingAtAll) {
    std::string rate;
    const auto list = Parse::GetMoreApp(R"({"moreapp": [
        {"appname": "A", "iconUrl": "http://h/my icon.png", "description": "d", "storeUrl": "market://details?id=a"},
        {"appname": "B"}], "rate": {"url": "market://details?id=r"}})",
                                        &rate);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->appname, "A");
    EXPECT_EQ((*list)[1]->storeUrl, std::nullopt);
    EXPECT_EQ(rate, "market://details?id=r");

    // The rate address is written only when the document has one; otherwise the caller's text is
    // left as it was.
    std::string untouched = "kept";
    EXPECT_TRUE(Parse::GetMoreApp(R"({"moreapp": [{"appname": "A"}]})", &untouched)) << "no rate: still a list";
    EXPECT_EQ(untouched, "kept");
    // One wrong entry, such as a number for a name, gives no list at all rather than a shorter
    // one. A document with only a rate address has no list either.
    for (const char* text : {"", R"({"moreapp": [{"appname": 5}]})", R"({"moreapp": {"appname": "A"}})",
                             R"({"moreapp": ["A"]})", R"({"rate": {"url": "x"}})", "[]"}) {
        EXPECT_FALSE(Parse::GetMoreApp(text, &untouched)) << text;
    }
}

TEST(MoreAppParse, OnlySpacesAreEscaped) {
    // Each space becomes its own %20, so two in a row give two. The %41 stays as it is: escaping
    // the percent sign again would change an address that is already escaped.
    EXPECT_EQ(MoreApp::EscapeSpaces("http://h/my icon  2.png?a=b c&d=%41"), "http://h/my%20icon%20%202.png?a=b%20c&d=%41");
}

}  // namespace
