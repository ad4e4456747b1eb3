/*
 * Keeps named texts and template builders for the whole process, and the templates made from those
 * builders separately for each world, in a service of that world. Loading a template looks in the
 * world's own map first and runs the builder only when that gives no live object.
 */
#include "engine/core/resources.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/core/world.hpp"

namespace engine {
namespace {
// The std::less<> comparator lets find() take a string_view without making a string.
std::map<std::string, TextResource, std::less<>>& table() {
    static std::map<std::string, TextResource, std::less<>> t;
    return t;
}
std::map<std::string, Resources::TemplateBuilder, std::less<>>& builders() {
    static std::map<std::string, Resources::TemplateBuilder, std::less<>> b;
    return b;
}

// The templates one world has built, by name.
struct BuiltTemplates {
    explicit BuiltTemplates(World&) {}
    std::map<std::string, ObjectRef, std::less<>> byName;
};
}  // namespace

void Resources::setTemplate(std::string name, TemplateBuilder build) { builders()[std::move(name)] = std::move(build); }

GameObject* Resources::loadTemplate(World& world, std::string_view name) {
    auto& built = world.service<BuiltTemplates>().byName;
    if (auto it = built.find(name); it != built.end()) {
        // A kept reference whose object was destroyed reads as null; the template is then built
        // again and its entry replaced.
        if (GameObject* t = it->second.get()) return t;
    }
    auto b = builders().find(name);
    if (b == builders().end() || !b->second) return nullptr;
    GameObject* t = b->second(world);
    // A null result is not kept, so the next load calls the builder again.
    if (t) built[std::string(name)] = ObjectRef(t);
    return t;
}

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
        // The last read comes up short and sets the fail bit, yet its bytes count: 70000 bytes
        // arrive as 65536 and then 4464. Appending before the stream is tested keeps them.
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
