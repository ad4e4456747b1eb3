#include "platform/sdl/network_check.hpp"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

unsigned long Hex(const std::string& text) {
    try {
        return std::stoul(text, nullptr, 16);
    } catch (const std::exception&) {
        return 0;
    }
}

bool AllZero(const std::string& hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string::npos; }

// True when fn holds for the fields of some line of the table.
template <class Fn>
bool AnyLine(std::string_view table, Fn&& fn) {
    std::istringstream in{std::string(table)};
    for (std::string line; std::getline(in, line);) {
        if (fn(Fields(line))) return true;
    }
    return false;
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the header line fails these
// tests by its field names.
bool Ipv4Default(const std::vector<std::string>& f) {
    if (f.size() < 8 || f[0] == "lo") return false;
    return AllZero(f[1]) && AllZero(f[7]) && (Hex(f[3]) & kRouteUp) && !(Hex(f[3]) & kRouteReject);
}

// Destination, prefix length, source, source prefix, next hop, metric, refs, use, flags, iface.
bool Ipv6Default(const std::vector<std::string>& f) {
    if (f.size() < 10 || f[9] == "lo") return false;
    return f[0].size() == 32 && AllZero(f[0]) && AllZero(f[1]) && (Hex(f[8]) & kRouteUp) && !(Hex(f[8]) & kRouteReject);
}

std::string ReadAll(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    return AnyLine(ipv4Routes, Ipv4Default) || AnyLine(ipv6Routes, Ipv6Default);
}

bool HasInternetRoute() { return HasDefaultRoute(ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route")); }

}  // namespace platform
