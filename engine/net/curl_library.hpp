#pragma once
// libcurl, opened when the first web request is made rather than linked. With the TLS and
// name libraries under it, it is some thirty shared libraries, which the loader would map and
// bind before main() on every start (about 15 ms and several MB), for a game that may never
// ask the network for anything. Only the calls the web worker makes are looked up.

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_cleanup) multi_cleanup;

    static constexpr const char* kFile = "libcurl.so.4";

    // Opened and initialised once per process, on the first call, from whichever thread makes
    // it; the library then stays for the life of the process. Null when it cannot be opened
    // or lacks a call, with the reason in `error`.
    static const CurlLibrary* open(std::string& error);
};

}  // namespace engine
