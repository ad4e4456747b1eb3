/*
 * Wraps dlopen and dlsym, turning a failure of either into a stored message rather than an
 * exception.
 */
#include "engine/core/shared_library.hpp"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* file) : file_(file) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    // Reading dlerror() also clears it, so it is read once and kept.
    const char* why = dlerror();
    error_ = "cannot open " + file_;
    if (why) error_.append(": ").append(why);
}

void* SharedLibrary::lookUp(const char* name) {
    if (!handle_) return nullptr;
    void* call = dlsym(handle_, name);
    if (!call) error_ = file_ + " has no " + name;
    return call;
}

}  // namespace engine
