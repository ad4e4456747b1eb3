// The agent over the real JNI bridge: a desktop JVM runs a small bridge class of our own
// (java/com/game/AndroidBridge.java), which reports rewarded videos from a Java thread of its
// own, as an ad network does.

#include "platform/android/jni_ad_bridge.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/ads/android_agent.hpp"

using namespace game;

namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;

class Jvm : public ::testing::Environment {
    void SetUp() override {
        std::string classPath = "-Djava.class.path=" HEXDROP_BRIDGE_CLASSES;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, &env, &args), JNI_OK);
        gEnv = static_cast<JNIEnv*>(env);
    }
    // The VM stays up until the process ends: its threads may still be winding down.
};

// Calls a static method of the bridge class directly, as only the test may.
void callStatic(const char* method) {
    jclass cls = gEnv->FindClass("com/game/AndroidBridge");
    ASSERT_NE(cls, nullptr);
    jmethodID m = gEnv->GetStaticMethodID(cls, method, "()V");
    ASSERT_NE(m, nullptr);
    gEnv->CallStaticVoidMethod(cls, m);
    ASSERT_FALSE(gEnv->ExceptionCheck());
    gEnv->DeleteLocalRef(cls);
}

class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        AndroidAgent::bridgeFactory = platform::android::JniAdBridgeFactory(gVm);
        world = std::make_unique<engine::World>();
        agent = world->createObject("AndroidAgent")->addComponent<AndroidAgent>();
    }
    void TearDown() override {
        world.reset();
        AndroidAgent::bridgeFactory = nullptr;
        engine::setLogSink(nullptr);
    }

    // What the bridge reported reaches the agent in the next frame.
    void awaitReports() {
        callStatic("awaitReports");
        world->step();
    }
    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    std::vector<std::string> log;
    std::unique_ptr<engine::World> world;
    AndroidAgent* agent = nullptr;
};

TEST_F(JniBridge, EveryCallReachesTheBridgeInOrderAndARewardReportedTwicePaysOnce) {
    ASSERT_NE(AndroidAgent::_androidBridge, nullptr) << ::testing::PrintToString(log);
    int paid = 0, failed = 0;
    agent->showBanner();
    agent->hideBanner();
    agent->showInterstitial();
    agent->showUser();
    agent->showPrivacy();
    EXPECT_EQ(agent->getParamExFun("plan:reward,reward,close"), "ok");
    agent->showRewardedVideo([&] { ++paid; }, [&] { ++failed; });
    EXPECT_EQ(paid, 0) << "reports wait for a frame of the game";
    awaitReports();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(count("AndroidAgent onCallRewardedVideo"), 2);
    EXPECT_EQ(count("AndroidAgent onCloseRewardedVideo"), 1);

    // One bridge takes the instance once, and "init" follows at once; the instance keeps the
    // calls of earlier bridges in this VM.
    const std::string calls = agent->getParamExFun("calls");
    EXPECT_TRUE(calls.ends_with("getInstance,init,showBanner,hideBanner,showInterstitial,showUser,showPrivacy,"
                                "showRewardedVideo"))
        << calls;
    const std::vector<std::string> opened{"AndroidAgent getBridge", "AndroidAgent init", "AndroidAgent init ok"};
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3), opened);
}

TEST_F(JniBridge, TextGoesBothWaysAndAJavaExceptionIsClearedNotFatal) {
    ASSERT_NE(AndroidAgent::_androidBridge, nullptr) << ::testing::PrintToString(log);
    EXPECT_EQ(agent->getParamExFun("grüße, 1"), "echo grüße, 1");
    EXPECT_EQ(agent->getParamExFun("throw"), "");
    EXPECT_EQ(count("AndroidAgent: com.game.AndroidBridge.getParamExFun threw; ignored"), 1);
    agent->showBanner();  // -Xcheck:jni aborts on a call with an exception pending
    EXPECT_EQ(agent->getParamExFun("x"), "echo x");
}

TEST_F(JniBridge, AFailedVideoPaysNothingAndALateSuccessDoesNotPayForIt) {
    ASSERT_NE(AndroidAgent::_androidBridge, nullptr) << ::testing::PrintToString(log);
    struct Case {
        const char* plan;
        bool withFailure;
        int paid, failed;
    };
    const Case cases[] = {
        {"plan:fail,close", true, 0, 1},
        {"plan:fail,reward,close", false, 0, 0},
        {"plan:close", true, 0, 0},
    };
    for (const Case& c : cases) {
        int paid = 0, failed = 0;
        agent->getParamExFun(c.plan);
        std::function<void()> onFail;
        if (c.withFailure) onFail = [&] { ++failed; };
        agent->showRewardedVideo([&] { ++paid; }, onFail);
        awaitReports();
        EXPECT_EQ(paid, c.paid) << c.plan;
        EXPECT_EQ(failed, c.failed) << c.plan;
        agent->successCallback = nullptr;
        agent->failureCallback = nullptr;
    }
}

TEST_F(JniBridge, ARewardAfterTheSceneIsGonePaysNoOne) {
    ASSERT_NE(AndroidAgent::_androidBridge, nullptr) << ::testing::PrintToString(log);
    // The shop that asked for the video is a scene object; the agent outlives it.
    struct Shop : engine::ComponentOf<Shop> {
        int coins = 0;
    };
    const engine::Ref<Shop> shop(world->createObject("Shop")->addComponent<Shop>());
    agent->getParamExFun("plan:reward,close");
    agent->showRewardedVideo(
        [shop] {
            if (shop) shop->coins += 20;
        },
        nullptr);
    world->unloadSceneObjects();
    awaitReports();
    EXPECT_FALSE(shop);
    ASSERT_TRUE(AndroidAgent::instance) << "the agent survives scene loads";
    EXPECT_EQ(count("AndroidAgent onCallRewardedVideo"), 1);
    EXPECT_EQ(engine::faultCount(), 0u);
}

TEST_F(JniBridge, AReportAfterTheAgentIsGoneIsDropped) {
    ASSERT_NE(AndroidAgent::_androidBridge, nullptr) << ::testing::PrintToString(log);
    int paid = 0;
    agent->getParamExFun("plan:hold,reward,close");
    agent->showRewardedVideo([&] { ++paid; }, nullptr);
    world.reset();
    EXPECT_EQ(AndroidAgent::_androidBridge, nullptr);
    callStatic("release");
    callStatic("awaitReports");

    // A new run's agent opens the bridge afresh and hears nothing of the old video.
    world = std::make_unique<engine::World>();
    agent = world->createObject("AndroidAgent")->addComponent<AndroidAgent>();
    ASSERT_NE(AndroidAgent::_androidBridge, nullptr) << ::testing::PrintToString(log);
    world->step();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(count("AndroidAgent onCallRewardedVideo"), 0);
}

TEST_F(JniBridge, ABridgeClassThatIsMissingLeavesTheGameWithoutAds) {
    std::string error;
    EXPECT_EQ(platform::android::OpenJniAdBridge(gVm, "com.game.NoSuchBridge", error), nullptr);
    EXPECT_EQ(error, "com.game.NoSuchBridge: class not found");
    EXPECT_FALSE(gEnv->ExceptionCheck());

    // Through the agent: said once, and a video fails at once instead of waiting for a report.
    world.reset();
    AndroidAgent::bridgeFactory = [](engine::World& w, const std::string&) {
        return platform::android::JniAdBridgeFactory(gVm)(w, "com.game.NoSuchBridge");
    };
    world = std::make_unique<engine::World>();
    agent = world->createObject("AndroidAgent")->addComponent<AndroidAgent>();
    EXPECT_EQ(AndroidAgent::_androidBridge, nullptr);
    EXPECT_EQ(count("AndroidAgent: no bridge (com.game.NoSuchBridge: class not found); the game runs without ads"), 1);
    int failed = 0;
    agent->showRewardedVideo([] {}, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Jvm);
    return RUN_ALL_TESTS();
}
