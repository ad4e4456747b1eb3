#include "engine/core/resources.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

namespace engine {
namespace {
std::map<std::string, TextResource, std::less<>>& table() {
    static std::map<std::string, TextResource, std::less<>> t;
    return t;
}
}  // namespace

void Resources::setText(std::string name, std::string text, std::string origin) {
    table()[std::move(name)] = {std::move(text), std::move(origin)};
}

std::optional<TextResource> Resources::text(std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

bool Resources::readFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    out.clear();
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        out.append(buf, static_cast<std::size_t>(in.gcount()));
        if (out.size() > maxBytes) {
            error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
    if (in.bad()) {
        error = path + ": read error";
        return false;
    }
    return true;
}

}  // namespace engine
