/*
 * Loads libcurl at run time and hands out one table of its functions for the whole process.
 * CurlLibrary::open() runs openOnce() under a once flag, which opens the library, fills the table
 * through lookUp() and then starts curl. The outcome is kept either way, so after a failure later
 * calls return the same error without another try.
 */
#include "engine/net/curl_library.hpp"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

struct Opened {
    CurlLibrary calls{};
    bool ok = false;
    std::string error;
};

// F is deduced from the table's field, so each pointer gets the type that curl's own header
// declares.
template <class F>
bool lookUp(void* handle, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into) error = std::string(CurlLibrary::kFile) + " has no " + name;
    return into != nullptr;
}

Opened openOnce() {
    Opened o;
    // Never closed: the TLS libraries under it keep state for the whole process.
    void* h = dlopen(CurlLibrary::kFile, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        o.error = std::string("cannot open ") + CurlLibrary::kFile + (why ? std::string(": ") + why : std::string());
        return o;
    }
    CurlLibrary& c = o.calls;
    std::string& e = o.error;
    // The chain stops at the first missing name, so the error tells that one and the fields after
    // it stay null.
    o.ok = lookUp(h, "curl_global_init", c.global_init, e) && lookUp(h, "curl_easy_init", c.easy_init, e) &&
           lookUp(h, "curl_easy_setopt", c.easy_setopt, e) && lookUp(h, "curl_easy_getinfo", c.easy_getinfo, e) &&
           lookUp(h, "curl_easy_strerror", c.easy_strerror, e) && lookUp(h, "curl_easy_cleanup", c.easy_cleanup, e) &&
           lookUp(h, "curl_multi_init", c.multi_init, e) && lookUp(h, "curl_multi_add_handle", c.multi_add_handle, e) &&
           lookUp(h, "curl_multi_remove_handle", c.multi_remove_handle, e) &&
           lookUp(h, "curl_multi_perform", c.multi_perform, e) && lookUp(h, "curl_multi_info_read", c.multi_info_read, e) &&
           lookUp(h, "curl_multi_poll", c.multi_poll, e) && lookUp(h, "curl_multi_wakeup", c.multi_wakeup, e) &&
           lookUp(h, "curl_multi_cleanup", c.multi_cleanup, e);
    // Global set-up must come before other curl calls; here it runs once, and only with a full
    // table.
    if (o.ok && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        o.ok = false;
        o.error = std::string(CurlLibrary::kFile) + " did not start";
    }
    return o;
}

}  // namespace

const CurlLibrary* CurlLibrary::open(std::string& error) {
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] { opened = openOnce(); });
    if (!opened.ok) {
        error = opened.error;
        return nullptr;
    }
    return &opened.calls;
}

}  // namespace engine
