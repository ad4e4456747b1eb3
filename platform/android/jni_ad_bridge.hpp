#pragma once
// The ad bridge of the Android build: the app's Java class (by default "com.game.AndroidBridge")
// reached over JNI. Its static "getInstance" gives the bridge object; "init", the show and hide
// methods and "getParamExFun" are called on it from the game's thread. The class's static native
// methods "onCallRewardedVideo", "onFailRewardedVideo" and "onCloseRewardedVideo" are bound here
// (RegisterNatives), and may be called from any Java thread: the report waits in the bridge
// until the agent takes it on the game's thread. A report that arrives while no bridge is open
// (the game has shut its agent down) is dropped.
//
// Desktop builds compile this only for its test, which runs it in a desktop JVM.

#include <jni.h>

#include <memory>
#include <string>

#include "engine/core/ad_bridge.hpp"

namespace platform::android {

// Looks the class up, takes its instance and binds the report methods. Null, with the reason
// in `error`, when the class, "getInstance" or one of the methods the game calls is missing.
// Call "init" through the bridge afterwards, as the agent does.
std::unique_ptr<engine::AdBridge> OpenJniAdBridge(JavaVM* vm, const std::string& className, std::string& error);

// What the app sets as `AndroidAgent::bridgeFactory` once it has its VM (from JNI_OnLoad on a
// phone): opens the bridge, and logs why when it cannot, so the game runs on without ads.
engine::AdBridgeFactory JniAdBridgeFactory(JavaVM* vm);

}  // namespace platform::android
