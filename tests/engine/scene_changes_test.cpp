// The record of where changes were made, which lets the renderer look again only at what
// changed: every change since a count is found by its place, or the record says it cannot.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/watched.hpp"
#include "engine/core/world.hpp"
#include "engine/render/renderables.hpp"

namespace {

using engine::SceneChanges;

bool holds(const std::vector<const void*>& places, const void* where) {
    return std::find(places.begin(), places.end(), where) != places.end();
}

TEST(SceneChanges, FindsEachPlaceChangedSinceACountOnce) {
    engine::World world(1);
    engine::GameObject* a = world.createObject("a");
    engine::GameObject* b = world.createObject("b");
    auto* sprite = b->addComponent<engine::SpriteRenderer>();
    const std::uint64_t before = SceneChanges::count();
    a->localPosition = {1, 0, 0};
    const std::uint64_t between = SceneChanges::count();
    for (int i = 1; i <= 5; ++i) a->localPosition = {1, static_cast<float>(i), 0};
    sprite->color = engine::Color{1, 0, 0, 1};
    b->setActive(false);

    std::vector<const void*> places;
    ASSERT_TRUE(SceneChanges::placesSince(before, places));
    EXPECT_EQ(places.size(), 3u) << "a field set again and again is kept once";
    EXPECT_TRUE(holds(places, &a->localPosition));
    EXPECT_TRUE(holds(places, &sprite->color));
    EXPECT_TRUE(holds(places, b));
    // The position set again after `between` counts as changed since then too.
    ASSERT_TRUE(SceneChanges::placesSince(between, places));
    EXPECT_TRUE(holds(places, &a->localPosition));
    ASSERT_TRUE(SceneChanges::placesSince(SceneChanges::count(), places));
    EXPECT_TRUE(places.empty());
}

TEST(SceneChanges, SaysWhenAChangeSinceHasNoPlaceOrIsNoLongerKept) {
    engine::World world(1);
    std::vector<const void*> places;

    const std::uint64_t beforeMade = SceneChanges::count();
    engine::GameObject* o = world.createObject("made");
    EXPECT_FALSE(SceneChanges::placesSince(beforeMade, places)) << "an object made has no place";
    EXPECT_TRUE(SceneChanges::placesSince(SceneChanges::count(), places));

    // More places than are kept: the oldest go, and a look from before them cannot be answered.
    const std::uint64_t beforeMany = SceneChanges::count();
    std::vector<engine::Watched<int>> fields(5000);
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<int>(i) + 1;
    EXPECT_FALSE(SceneChanges::placesSince(beforeMany, places));
    const std::uint64_t recent = SceneChanges::count() - 10;
    ASSERT_TRUE(SceneChanges::placesSince(recent, places));
    EXPECT_EQ(places.size(), 10u);
    EXPECT_TRUE(holds(places, &fields.back()));

    // Changes made unseen are neither counted nor placed.
    const std::uint64_t beforeUnseen = SceneChanges::count();
    {
        const SceneChanges::Unseen unseen(true);
        o->localPosition = {3, 3, 0};
    }
    EXPECT_EQ(SceneChanges::count(), beforeUnseen);
    ASSERT_TRUE(SceneChanges::placesSince(beforeUnseen, places));
    EXPECT_TRUE(places.empty());
}

}  // namespace
