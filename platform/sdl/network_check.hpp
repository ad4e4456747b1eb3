#pragma once
// Whether this machine can reach the internet, judged from its routing tables without
// sending anything: a usable default route (IPv4 or IPv6) through an interface other than
// loopback means a local or carrier network leads out.

#include <string_view>

namespace platform {

// Reads the kernel's tables; they answer at once, so asking never stalls a frame.
bool HasInternetRoute();

// The same judgement on the text of /proc/net/route and /proc/net/ipv6_route.
bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

}  // namespace platform
