/*
 * Carries the game's ad calls to a Java object over JNI and brings its reports back.
 * OpenJniAdBridge looks up every method ID first, so a class lacking one is refused before
 * getInstance() is called; JniAdBridge then calls through the cached IDs. Each call fetches the
 * current thread's JNIEnv and clears any Java exception afterwards. Reports go the other way: a
 * native finds the current inbox through gInbox and appends its method's name, and takeReports
 * hands over the batch. One mutex guards which inbox is current, another guards its contents, and
 * no code holds both.
 */
#include "platform/android/jni_ad_bridge.hpp"

#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace platform::android {
namespace {

// Reports reach the open bridge through this inbox. The natives hold no bridge pointer, so a
// report after the bridge is gone finds no inbox and is dropped instead of touching freed memory.
struct Inbox {
    std::mutex mutex;
    std::vector<std::string> reports;
};

std::mutex gInboxMutex;
std::shared_ptr<Inbox> gInbox;

// Copies the shared_ptr under the global lock and lets that lock go before taking the inbox's own.
// The copy keeps the inbox alive even if the bridge is destroyed between the two; the report then
// lands in a vector nobody reads.
void report(const char* method) {
    std::shared_ptr<Inbox> inbox;
    {
        std::lock_guard lock(gInboxMutex);
        inbox = gInbox;
    }
    if (!inbox) return;
    std::lock_guard lock(inbox->mutex);
    inbox->reports.emplace_back(method);
}

void JNICALL onCallRewardedVideo(JNIEnv*, jclass) { report("onCallRewardedVideo"); }
void JNICALL onFailRewardedVideo(JNIEnv*, jclass) { report("onFailRewardedVideo"); }
void JNICALL onCloseRewardedVideo(JNIEnv*, jclass) { report("onCloseRewardedVideo"); }

// The methods the game calls with no arguments and no result, in the order of VoidCall.
enum VoidCall { kInit, kShowBanner, kHideBanner, kShowInterstitial, kShowRewardedVideo, kShowUser, kShowPrivacy, kVoidCalls };
// Indexed by VoidCall, so a new call needs its enumerator and its name at the same position. The
// names serve both the method lookup and the log.
constexpr std::array<const char*, kVoidCalls> kVoidNames{"init",           "showBanner", "hideBanner", "showInterstitial",
                                                         "showRewardedVideo", "showUser", "showPrivacy"};

// FindClass and JNI signatures want slashes: "com.game.AndroidBridge" becomes
// "com/game/AndroidBridge".
std::string slashed(std::string name) {
    for (char& c : name) {
        if (c == '.') c = '/';
    }
    return name;
}

class JniAdBridge final : public engine::AdBridge {
public:
    // Takes over `bridge`, which must be a global reference because the destructor deletes it as
    // one. The newest bridge becomes the receiver of reports, replacing an earlier one's inbox.
    JniAdBridge(JavaVM* vm, jobject bridge, std::array<jmethodID, kVoidCalls> calls, jmethodID param, std::string className)
        : vm_(vm), bridge_(bridge), calls_(calls), param_(param), className_(std::move(className)),
          inbox_(std::make_shared<Inbox>()) {
        std::lock_guard lock(gInboxMutex);
        gInbox = inbox_;
    }

    ~JniAdBridge() override {
        {
            std::lock_guard lock(gInboxMutex);
            // A later bridge may have put its own inbox here; closing the older one must not cut
            // that off.
            if (gInbox == inbox_) gInbox.reset();
        }
        if (JNIEnv* e = env()) e->DeleteGlobalRef(bridge_);
    }

    void init() override { call(kInit); }
    void showBanner() override { call(kShowBanner); }
    void hideBanner() override { call(kHideBanner); }
    void showInterstitial() override { call(kShowInterstitial); }
    void showRewardedVideo() override { call(kShowRewardedVideo); }
    void showUser() override { call(kShowUser); }
    void showPrivacy() override { call(kShowPrivacy); }

    // Returns an empty string when there is no JNIEnv, when Java throws and when Java returns
    // null, so the caller can't tell these from an empty answer.
    std::string getParamExFun(const std::string& param) override {
        JNIEnv* e = env();
        if (!e) return {};
        jstring arg = e->NewStringUTF(param.c_str());
        if (!arg) {
            cleared(e, "getParamExFun");
            return {};
        }
        auto result = static_cast<jstring>(e->CallObjectMethod(bridge_, param_, arg));
        // Local references are deleted by hand because a native thread has no return to Java that
        // would free them, and they would pile up with each call. Deleting one is allowed while an
        // exception is pending.
        e->DeleteLocalRef(arg);
        if (cleared(e, "getParamExFun") || !result) return {};
        std::string text;
        if (const char* chars = e->GetStringUTFChars(result, nullptr)) {
            text = chars;
            e->ReleaseStringUTFChars(result, chars);
        }
        e->DeleteLocalRef(result);
        return text;
    }

    std::vector<std::string> takeReports() override {
        std::lock_guard lock(inbox_->mutex);
        // Leaves an empty vector behind, so each report is handed out once, in order of arrival.
        return std::exchange(inbox_->reports, {});
    }

private:
    // The game's thread may not be known to the VM yet (a native thread on a phone).
    JNIEnv* env() const {
        void* e = nullptr;
        const jint got = vm_->GetEnv(&e, JNI_VERSION_1_6);
        // Attaching happens once per thread: afterwards GetEnv answers JNI_OK and this step is
        // skipped.
        if (got == JNI_EDETACHED && vm_->AttachCurrentThread(&e, nullptr) != JNI_OK) return nullptr;
        if (got != JNI_OK && got != JNI_EDETACHED) return nullptr;
        return static_cast<JNIEnv*>(e);
    }

    void call(VoidCall which) {
        JNIEnv* e = env();
        if (!e) return;
        e->CallVoidMethod(bridge_, calls_[which]);
        cleared(e, kVoidNames[which]);
    }

    // A Java exception must not stay pending into the next JNI call; the game goes on without
    // what it asked for.
    bool cleared(JNIEnv* e, const char* method) const {
        if (!e->ExceptionCheck()) return false;
        e->ExceptionClear();
        engine::logMessage("AndroidAgent: " + className_ + "." + method + " threw; ignored");
        return true;
    }

    JavaVM* vm_;
    jobject bridge_;
    std::array<jmethodID, kVoidCalls> calls_;
    jmethodID param_;
    std::string className_;
    std::shared_ptr<Inbox> inbox_;
};

}  // namespace

std::unique_ptr<engine::AdBridge> OpenJniAdBridge(JavaVM* vm, const std::string& className, std::string& error) {
    void* raw = nullptr;
    // Unlike env(), this does not attach: the opening thread must already be known to the VM.
    if (!vm || vm->GetEnv(&raw, JNI_VERSION_1_6) != JNI_OK) {
        error = "no Java VM on this thread";
        return nullptr;
    }
    auto* e = static_cast<JNIEnv*>(raw);
    // A failed lookup leaves a Java exception pending, so it is cleared here before control
    // returns to the caller.
    const auto missing = [&](const std::string& what) -> std::unique_ptr<engine::AdBridge> {
        e->ExceptionClear();
        error = className + ": " + what;
        return nullptr;
    };

    jclass cls = e->FindClass(slashed(className).c_str());
    if (!cls) return missing("class not found");
    // The lookup matches the return type exactly, for example "()Lcom/game/AndroidBridge;". A
    // getInstance declared to return a base class or interface is not found.
    const std::string self = "()L" + slashed(className) + ";";
    jmethodID getInstance = e->GetStaticMethodID(cls, "getInstance", self.c_str());
    std::array<jmethodID, kVoidCalls> calls{};
    // With getInstance missing, its exception is still pending and further lookups are not
    // allowed, so this loop and the next lookup are skipped.
    for (int i = 0; getInstance && i < kVoidCalls; ++i) {
        calls[i] = e->GetMethodID(cls, kVoidNames[i], "()V");
        if (!calls[i]) {
            e->DeleteLocalRef(cls);
            return missing(std::string("no method ") + kVoidNames[i] + "()");
        }
    }
    jmethodID param = getInstance ? e->GetMethodID(cls, "getParamExFun", "(Ljava/lang/String;)Ljava/lang/String;") : nullptr;
    const JNINativeMethod natives[] = {
        {const_cast<char*>("onCallRewardedVideo"), const_cast<char*>("()V"), reinterpret_cast<void*>(&onCallRewardedVideo)},
        {const_cast<char*>("onFailRewardedVideo"), const_cast<char*>("()V"), reinterpret_cast<void*>(&onFailRewardedVideo)},
        {const_cast<char*>("onCloseRewardedVideo"), const_cast<char*>("()V"), reinterpret_cast<void*>(&onCloseRewardedVideo)},
    };
    if (!getInstance || !param) {
        e->DeleteLocalRef(cls);
        return missing(getInstance ? "no method getParamExFun(String)" : "no static getInstance()");
    }
    // Bound before getInstance() runs, so Java code started by it can already call the natives.
    // This bridge's inbox does not exist yet, so such early reports do not reach it.
    if (e->RegisterNatives(cls, natives, 3) != JNI_OK) {
        e->DeleteLocalRef(cls);
        return missing("its report methods (static native void onCallRewardedVideo() ...) could not be bound");
    }
    jobject local = e->CallStaticObjectMethod(cls, getInstance);
    e->DeleteLocalRef(cls);
    if (e->ExceptionCheck() || !local) return missing("getInstance() gave no bridge");
    // The local reference is valid only on this thread and for a limited time; the global one can
    // be kept and used from other threads.
    jobject bridge = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    return std::make_unique<JniAdBridge>(vm, bridge, calls, param, className);
}

engine::AdBridgeFactory JniAdBridgeFactory(JavaVM* vm) {
    return [vm](engine::World&, const std::string& className) {
        std::string error;
        std::unique_ptr<engine::AdBridge> bridge = OpenJniAdBridge(vm, className, error);
        if (!bridge) engine::logMessage("AndroidAgent: no bridge (" + error + "); the game runs without ads");
        return bridge;
    };
}

}  // namespace platform::android
