/*
 * Stands in for Xlib's XSync: a per-thread count of live guards decides whether a call only
 * flushes or goes on to the real function.
 */
#include "platform/sdl/unwaited_present.hpp"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

// A count rather than a flag, so nested guards work until the last one ends.
thread_local int presenting = 0;
thread_local int sinceWait = 0;
thread_local long skippedWaits = 0;

using SyncCall = int (*)(Display*, Bool);

SyncCall xlibSync() {
    // RTLD_NEXT looks past this definition, which would otherwise call itself.
    static const SyncCall call = reinterpret_cast<SyncCall>(dlsym(RTLD_NEXT, "XSync"));
    return call;
}

}  // namespace

extern "C" int XSync(Display* display, Bool discard) {
    // Events thrown away are a caller's own business: that call always reaches Xlib.
    if (presenting > 0 && !discard && ++sinceWait < platform::UnwaitedPresent::kWaitEvery) {
        ++skippedWaits;
        return XFlush(display);
    }
    // With kWaitEvery at 30, 29 calls are skipped and the 30th waits; any call passed on restarts
    // the count.
    sinceWait = 0;
    const SyncCall sync = xlibSync();
    return sync ? sync(display, discard) : XFlush(display);
}

namespace platform {

UnwaitedPresent::UnwaitedPresent(bool on) : on_(on) {
    if (on_) ++presenting;
}

UnwaitedPresent::~UnwaitedPresent() {
    if (on_) --presenting;
}

long UnwaitedPresent::skipped() { return skippedWaits; }

}  // namespace platform
