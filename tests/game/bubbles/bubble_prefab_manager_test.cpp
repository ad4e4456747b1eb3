/*
 * Checks how the catalogue turns a bubble identifier into a template. The fixture fills one
 * manager with templates, and the tests then ask through the static getPrefabs, which is not
 * handed a manager and so depends on one being alive in the world. The colour rotation varies with
 * the world's seed, so the test that expects exact normal templates sets it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"

using namespace game;

using engine::GameObject;
using engine::World;

namespace {

// A manager whose templates are named after their field, as the game scene's are.
struct PrefabFixture : ::testing::Test {
    World world;
    BubblePrefabManager* m = nullptr;

    engine::ObjectRef tpl(const std::string& name) { return world.createTemplate(name); }

    void SetUp() override {
        world.beginBatch();
        m = world.createObject("BubblePrefabManager")->addComponent<BubblePrefabManager>();
        for (int i = 0; i < 5; ++i) m->NormalBubblePrefabs.push_back(tpl("Normal" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) m->DragonBubblePrefabs.push_back(tpl("Dragon" + std::to_string(i)));
        m->BubblePrefabs = tpl("Trans");
        m->CrystalBubblePrefabs = tpl("Crystal");
        m->LeftBubblePrefabs = tpl("Left");
        m->FireBubblePrefabs = tpl("Fire");
        m->HammerBubblePrefabs = tpl("Hammer");
        m->X8BubblePrefabs = tpl("X8");
        world.endBatch();
    }

    std::string nameOf(int id) {
        GameObject* o = BubblePrefabManager::getPrefabs(id);
        return o ? o->name : "null";
    }
};

}  // namespace

TEST_F(PrefabFixture, ResolvesIdentifiersToTheirTemplates) {
    // With the rotation held at 3, the normal results below agree with (id + 3) % 5: id 2 gives
    // slot 0, id 5 gives slot 3 and id 12 gives slot 0.
    m->colorWarp = 3;
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {2, "Normal0"},   {5, "Normal3"},  {0, "Normal3"},  {12, "Normal0"}, {70, "Normal3"},
        {6, "Crystal"},   {10, "Crystal"}, {61, "Crystal"}, {54, "Left"},    {55, "Left"},
        {49, "Trans"},    {62, "Fire"},    {63, "Hammer"},  {69, "X8"},
    };
    for (const auto& c : cases) EXPECT_EQ(nameOf(c.id), c.name) << "id " << c.id;
}

// Looking up id 50 changes the manager: countPieces advances, so the order and number of
// nameOf(50) calls matter here. Eight lookups come before the last check, more than the five
// templates.
TEST_F(PrefabFixture, DragonPiecesTakeTheTemplatesInCreationOrder) {
    EXPECT_EQ(nameOf(50), "Dragon0");
    EXPECT_EQ(nameOf(50), "Dragon1");
    EXPECT_EQ(m->countPieces, 2);
    for (int i = 0; i < 6; ++i) nameOf(50);
    EXPECT_EQ(nameOf(50), "Dragon4");  // more pieces than templates reuse the last one
}

TEST_F(PrefabFixture, ColourRotationIsDrawnPerSceneAndTheCatalogueGoesWithIt) {
    EXPECT_GE(m->colorWarp, 0);
    EXPECT_LE(m->colorWarp, 9);
    EXPECT_EQ(m->ColorSlot(-3) >= 0, true);  // a bad identifier never indexes outside the table
    world.destroy(m->gameObject());
    world.step();
    EXPECT_EQ(BubblePrefabManager::getPrefabs(1), nullptr);
}

// The seeds are fixed, so the outcome repeats from run to run. If the ten values are equally
// likely, 200 draws miss one of them with a chance of about 7 in a billion.
TEST(BubblePrefabManager, ColourRotationCoversAllTenValuesAcrossSeeds) {
    bool seen[10] = {};
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        World w(seed);
        auto* m = w.createObject("m")->addComponent<BubblePrefabManager>();
        seen[m->colorWarp] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}
