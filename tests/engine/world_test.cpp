/*
 * Checks the World from outside: it builds small object trees, steps frames and compares call
 * logs, references and transforms with what is expected. Components that write to a shared log
 * show the order of the lifecycle calls, and Ref and ObjectRef show when an object is really gone.
 * Destruction and scene loads asked for during a frame take effect at its end, so many tests step
 * once more before they look. The scene manager is reached through the World and tested the same
 * way, including loads that wait for permission to activate.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/caught_errors.hpp"

using namespace engine;

namespace {

// Each callback writes through `log` unchecked, awake included. Add this component inside a batch
// and set `log` and `label` before the batch closes, or awake runs with a null pointer.
struct Lifecycle : ComponentOf<Lifecycle> {
    std::vector<std::string>* log = nullptr;
    std::string label;
    void awake() override { log->push_back(label + ".awake"); }
    void start() override { log->push_back(label + ".start"); }
    void update() override { log->push_back(label + ".update"); }
    void onDestroy() override { log->push_back(label + ".destroy"); }
};

struct Marker : ComponentOf<Marker> {
    int value = 0;
};

}  // namespace

TEST(World, CallsAwakeAtOnceStartBeforeTheFirstUpdateAndOnDestroyAtTheEndOfTheFrame) {
    World w;
    std::vector<std::string> log;
    w.beginBatch();
    auto* b = w.createObject("b")->addComponent<Lifecycle>();
    b->log = &log;
    b->label = "b";
    w.endBatch();  // builders set fields first, awake comes when the batch closes
    EXPECT_EQ(log, std::vector<std::string>{"b.awake"});

    w.step();
    // The destroy is asked for between frames and carried out by the next step. That step gives no
    // second "b.update", so an object waiting to be destroyed is no longer updated.
    w.destroy(b->gameObject());
    EXPECT_TRUE(Ref<Lifecycle>(b));  // still there until the frame ends
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"b.awake", "b.start", "b.update", "b.destroy"}));
}

TEST(World, ReferencesTellThatTheirObjectWasDestroyed) {
    World w;
    GameObject* o = w.createObject("o");
    GameObject* child = w.createObject("child", o);
    Ref<Marker> m = child->addComponent<Marker>();
    ObjectRef ro = o;
    w.destroy(o);
    w.step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(m);
    // Access through a dead reference throws, so a mistake shows as an error and not as a write
    // into a removed component.
    EXPECT_THROW(m->value = 1, DestroyedReference);
    // A new object in the freed slot is not mistaken for the old one.
    GameObject* again = w.createObject("again");
    EXPECT_FALSE(ro);
    EXPECT_TRUE(ObjectRef(again));
}

TEST(World, DestroyAfterADelayWaitsForThatManyFrames) {
    World w;
    ObjectRef o = w.createObject("o");
    w.destroy(o.get(), 0.5f);
    // The object outlives 29 steps and goes on the 30th, which fits a step of 1/60: 0.5 × 60 = 30.
    for (int i = 0; i < 29; ++i) w.step();
    EXPECT_TRUE(o);
    w.step();
    EXPECT_FALSE(o);
}

TEST(World, InstantiateCopiesTheTemplateWithOrWithoutItsWorldPosition) {
    World w;
    GameObject* tpl = w.createTemplate("Bubble");
    tpl->localPosition = {1, 2, 0};
    tpl->addComponent<Marker>()->value = 7;
    GameObject* pictureTpl = w.createObject("Picture", tpl);
    pictureTpl->localPosition = {0, 0.5f, 0};
    EXPECT_TRUE(pictureTpl->isTemplate());  // parts of a template live only in its copies

    GameObject* parent = w.createObject("Board");
    parent->localPosition = {10, 0, 0};
    parent->localScale = {2, 2, 1};

    // With false the template's local values are kept and the parent applies on top: x is 10 + 2 ×
    // 1 = 12 and y is 0 + 2 × 2 = 4.
    GameObject* local = w.instantiate(*tpl, parent, false);
    EXPECT_EQ(local->localPosition, (Vec3{1, 2, 0}));
    EXPECT_EQ(local->position(), (Vec3{12, 4, 0}));
    EXPECT_EQ(local->getComponent<Marker>()->value, 7);
    ASSERT_EQ(local->childCount(), 1u);
    EXPECT_EQ(local->child(0)->name, "Picture");

    // With true the copy's world values match the template's, so its local ones must undo the
    // parent: x becomes (1 - 10) / 2 = -4.5, y becomes 2 / 2 = 1, and the scale is halved in x and
    // y.
    GameObject* kept = w.instantiate(*tpl, parent, true);
    EXPECT_EQ(kept->position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(kept->lossyScale(), Vec3::one());

    // Templates take no part in the frame and are never found.
    EXPECT_EQ(w.findObjectOfType<Marker>(), local->getComponent<Marker>());
    // Both copies bear the template's name. The first one made is returned, and the template,
    // older than either, is passed over.
    EXPECT_EQ(w.find("Bubble"), local);
    EXPECT_EQ(w.find("Picture"), local->child(0));
    EXPECT_FALSE(local->child(0)->isTemplate());
}

TEST(World, FindsByNameAndTagOnlyActiveObjects) {
    World w;
    GameObject* a = w.createObject("Wall");
    a->tag = "500";
    GameObject* b = w.createObject("Hidden");
    b->setActive(false);
    EXPECT_EQ(w.find("Wall"), a);
    EXPECT_EQ(w.findWithTag("500"), a);
    EXPECT_EQ(w.find("Hidden"), nullptr);
    b->setActive(true);
    EXPECT_EQ(w.find("Hidden"), b);
}

TEST(World, SetParentKeepsOrResetsTheWorldPosition) {
    World w;
    GameObject* p = w.createObject("p");
    p->localPosition = {1, 1, 0};
    p->localEuler.setPart(&engine::Vec3::z, 90);
    GameObject* c = w.createObject("c");
    c->localPosition = {2, 1, 0};
    c->setParent(p, true);
    // The world position stays (2, 1), which is (1, 0) away from the parent at (1, 1). Undoing the
    // parent's turn of 90 degrees makes that (0, -1) in local terms.
    EXPECT_NEAR(c->position().x, 2, 1e-5);
    EXPECT_NEAR(c->position().y, 1, 1e-5);
    EXPECT_NEAR(c->localPosition().x, 0, 1e-5);
    EXPECT_NEAR(c->localPosition().y, -1, 1e-5);
}

// World values are kept between reads; after any change above or at an object they must be
// what a chain never read before gives, to the bit.
TEST(World, KeptWorldTransformsFollowEveryChangeAboveThem) {
    struct Chain {
        GameObject *top, *middle, *leaf, *other;
    };
    // Run once for each world, so both chains begin with identical floats and any later difference
    // comes from kept values.
    auto build = [](World& w) {
        Chain c{w.createObject("top"), nullptr, nullptr, w.createObject("other")};
        c.middle = w.createObject("middle", c.top);
        c.leaf = w.createObject("leaf", c.middle);
        c.top->localPosition = {1.5f, -2, 0.25f};
        c.top->localEuler.setPart(&Vec3::z, 30);
        c.middle->localPosition = {0.5f, 0.75f, 0};
        c.middle->localScale = {2, 0.5f, 1};
        c.leaf->localPosition = {0.3f, -0.1f, 0.5f};
        c.leaf->localEuler.setPart(&Vec3::z, -12.5f);
        c.other->localPosition = {-3, 4, 0};
        c.other->localEuler.setPart(&Vec3::z, 77);
        return c;
    };
    // Each edit takes another way in: assignment, one part, editing in place, a new parent, no
    // parent, or a world position. A way that failed to drop the kept values would show here under
    // its own name.
    const std::vector<std::pair<std::string, std::function<void(Chain&)>>> edits = {
        {"top moved", [](Chain& c) { c.top->localPosition = {0.1f, 0.2f, 0.3f}; }},
        {"top turned by one part", [](Chain& c) { c.top->localEuler.setPart(&Vec3::z, 61); }},
        {"middle scaled in place", [](Chain& c) { c.middle->localScale.edit().x *= 3; }},
        {"middle moved to another parent", [](Chain& c) { c.middle->setParent(c.other, true); }},
        {"middle made a root", [](Chain& c) { c.middle->setParent(nullptr, false); }},
        {"leaf placed in the world", [](Chain& c) { c.leaf->setPosition({5, 6, 1}); }},
        {"top zero turned negative", [](Chain& c) { c.top->localPosition.setPart(&Vec3::x, -0.0f); }},
    };
    // Comparing bits is stricter than comparing floats: 0.0f == -0.0f holds, but their bits
    // differ.
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        World kept, fresh;
        Chain k = build(kept), f = build(fresh);
        const Vec3 probe{0.25f, -0.5f, 1};
        // Read everything once, the middle first, so that values are kept at every level.
        (void)k.middle->position(), (void)k.middle->rotationZ(), (void)k.middle->lossyScale();
        (void)k.leaf->position(), (void)k.leaf->rotationZ(), (void)k.leaf->lossyScale(), (void)k.leaf->transformPoint(probe);
        // Only `k` has been read so far. `f` gets the same edit before its first read, so its
        // values are worked out afresh and serve as the reference.
        edit(k);
        edit(f);
        // The leaf is two levels below `top`, so it also shows whether a change travels through an
        // object that was not itself edited.
        for (const auto& [a, b] : {std::pair{k.middle, f.middle}, std::pair{k.leaf, f.leaf}}) {
            const Vec3 pa = a->position(), pb = b->position();
            const Vec3 sa = a->lossyScale(), sb = b->lossyScale();
            const Vec3 ta = a->transformPoint(probe), tb = b->transformPoint(probe);
            for (const auto& [x, y] : {std::pair{pa, pb}, std::pair{sa, sb}, std::pair{ta, tb}}) {
                EXPECT_EQ(bits(x.x), bits(y.x));
                EXPECT_EQ(bits(x.y), bits(y.y));
                EXPECT_EQ(bits(x.z), bits(y.z));
            }
            EXPECT_EQ(bits(a->rotationZ()), bits(b->rotationZ()));
        }
    }
}

TEST(SceneManager, LoadsByNameAndPositionAndKeepsPersistentObjects) {
    World w;
    int homeBuilt = 0;
    // The order of registration gives the scene its index: Boot is 0 and HomeScene is 1, which
    // loadScene(1) below relies on.
    w.scenes().registerScene("Boot", [](World& world) { world.createObject("BootThing"); });
    w.scenes().registerScene("HomeScene", [&](World& world) {
        ++homeBuilt;
        world.createObject("HomeThing");
    });
    ASSERT_TRUE(w.scenes().loadScene("Boot"));
    ObjectRef keeper = w.createObject("Keeper");
    w.dontDestroyOnLoad(keeper.get());
    ObjectRef bootThing = w.find("BootThing");

    // Asked for outside a frame, the load is complete on return: the old scene's object is gone
    // and the new one is built without a step.
    ASSERT_TRUE(w.scenes().loadScene(1));
    EXPECT_EQ(w.scenes().activeSceneName(), "HomeScene");
    EXPECT_EQ(w.scenes().activeSceneIndex(), 1);
    EXPECT_FALSE(bootThing);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(homeBuilt, 1);
    // An unknown name or an index beyond the two registered scenes is refused with false.
    EXPECT_FALSE(w.scenes().loadScene("Nowhere"));
    EXPECT_FALSE(w.scenes().loadScene(9));
}

TEST(SceneManager, LoadAskedForInAFrameHappensAtItsEnd) {
    World w;
    w.scenes().registerScene("A", [](World& world) { world.createObject("a"); });
    w.scenes().registerScene("B", [](World& world) { world.createObject("b"); });
    w.scenes().loadScene("A");
    struct Loader : ComponentOf<Loader> {
        // Switching at once would remove the very component whose update is running, as it belongs
        // to scene A. The load therefore has to wait for the end of the step.
        void update() override { world().scenes().loadScene("B"); }
    };
    w.find("a")->addComponent<Loader>();
    w.step();
    EXPECT_EQ(w.scenes().activeSceneName(), "B");
    EXPECT_NE(w.find("b"), nullptr);
}

TEST(SceneManager, AsyncLoadReadsPointNineUntilActivationIsAllowed) {
    World w;
    w.scenes().registerScene("Boot", [](World&) {});
    w.scenes().registerScene("HomeScene", [](World& world) { world.createObject("home"); });
    w.scenes().loadScene("Boot");
    auto op = w.scenes().loadSceneAsync("HomeScene");
    // Set before the first step, so the load has no chance to activate by itself.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    for (int i = 0; i < 5; ++i) w.step();
    // Five steps leave it at 0.9 with Boot still active. Once activation is allowed, a single step
    // finishes the load.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(w.scenes().activeSceneName(), "Boot");
    op->allowSceneActivation = true;
    w.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(w.scenes().activeSceneName(), "HomeScene");
}

TEST(World, EnableAndDisableFollowTheObjectsActivity) {
    struct Watch : ComponentOf<Watch> {
        std::vector<std::string>* log = nullptr;
        void awake() override { log->push_back("awake"); }
        void onEnable() override { log->push_back("enable"); }
        void onDisable() override { log->push_back("disable"); }
        void onDestroy() override { log->push_back("destroy"); }
    };
    World w;
    std::vector<std::string> log;
    GameObject* parent = w.createObject("pool");
    GameObject* o = w.createObject("effect", parent);
    w.beginBatch();
    o->addComponent<Watch>()->log = &log;
    w.endBatch();
    // Only a change of the object's effective activity is reported. This line gives "disable", the
    // next two give nothing as the object stays hidden throughout, and showing it gives "enable".
    // Destroying it while active gives a last "disable" before "destroy".
    parent->setActive(false);  // hidden through its parent
    o->setActive(false);
    parent->setActive(true);   // still hidden itself: nothing
    o->setActive(true);        // shown again
    w.destroy(o);
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "disable", "enable", "disable", "destroy"}));
}

TEST(World, ReferencesOutlivingTheirWorldReadEmpty) {
    // Declared outside the block so that they outlive the first world, whose end must leave both
    // reading empty.
    Ref<Marker> kept;
    ObjectRef keptObject;
    {
        World first;
        GameObject* o = first.createObject("o");
        kept = o->addComponent<Marker>();
        keptObject = o;
    }
    // A later world, perhaps at the same address with the same slots, is not the one they named.
    World second;
    second.createObject("o")->addComponent<Marker>();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(keptObject);
}

namespace {

// Asks, from its onDestroy, for whatever the test wires in.
struct OnDestroyDoes : ComponentOf<OnDestroyDoes> {
    // It is handed the component itself, so a test can still reach the object while that is being
    // removed.
    std::function<void(OnDestroyDoes&)> then;
    void onDestroy() override {
        if (then) then(*this);
    }
};

}  // namespace

TEST(World, RemovalsAskedForWhileRemovingAreAllCarriedOut) {
    struct Case {
        const char* name;
        bool removeComponentOnly;  // destroy(component) instead of destroy(object)
    };
    for (const Case c : {Case{"object", false}, Case{"component", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        World w;
        GameObject* o = w.createObject("o");
        GameObject* other = w.createObject("other");
        Ref<Marker> otherMarker = other->addComponent<Marker>();
        Ref<Lifecycle> added;
        auto* first = o->addComponent<OnDestroyDoes>();
        // A component added during another's onDestroy, and a removal asked for there.
        first->then = [&](OnDestroyDoes& self) {
            // The batch lets `log` and `label` be set before awake, which still runs although the
            // object is on its way out.
            w.beginBatch();
            auto* late = self.gameObject()->addComponent<Lifecycle>();
            late->log = &log;
            late->label = "late";
            w.endBatch();
            added = late;
            // This asks for a removal while removals are under way. It must be carried out within
            // the same step, as the check follows directly after it.
            w.destroy(otherMarker.get());
        };
        // Enough components that the list grows while it is walked.
        for (int i = 0; i < 8; ++i) o->addComponent<Marker>();
        w.step();
        if (c.removeComponentOnly) {
            w.destroy(first);
        } else {
            w.destroy(o);
        }
        w.step();
        EXPECT_FALSE(otherMarker) << "the removal asked for in onDestroy was lost";
        // When only the component goes, `o` lives on and `late` with it, so these checks apply to
        // the removal of the whole object. There the log has no "late.start", since `late` is gone
        // before a frame could start it.
        if (!c.removeComponentOnly) {
            EXPECT_FALSE(added) << "a component added while its object was removed stays registered";
            EXPECT_EQ(log, (std::vector<std::string>{"late.awake", "late.destroy"}));
        }
        w.step();  // nothing dangles into the next frame
    }
}

TEST(World, AnErrorOutOfAComponentIsCountedAndTheFrameGoesOn) {
    struct Throws : ComponentOf<Throws> {
        void update() override { throw DestroyedReference(); }
    };
    std::vector<std::string> log;  // outlives the world, whose end still calls onDestroy
    World w;
    w.createObject("bad")->addComponent<Throws>();
    w.beginBatch();
    // Created after "bad", so its update comes after the throw in each frame and shows that the
    // frame went on.
    auto* after = w.createObject("after")->addComponent<Lifecycle>();
    after->log = &log;
    after->label = "after";
    w.endBatch();
    w.step();
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"after.awake", "after.start", "after.update", "after.update"}));
    // One throw in each of the two steps. The component that threw is not switched off, or the
    // count would be 1.
    test_support::ExpectCaughtErrors(2);
}
