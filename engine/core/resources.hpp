#pragma once
// Text resources by name ("gamedata", ...). Content registers what ships inside the binary;
// the command line may replace one with a file. Readers get the text and where it came from,
// so that errors can name the file.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;
class GameObject;

struct TextResource {
    std::string text;
    std::string origin;  // a file name, for messages
};

class Resources {
public:
    static void setText(std::string name, std::string text, std::string origin);
    static std::optional<TextResource> text(std::string_view name);

    // Templates by name ("Prefabs/PopUp"): content registers how to make one (the builder
    // returns a template of the world it is given). The first load in a world builds it there;
    // later loads in that world return the same template. Null when no template has the name.
    using TemplateBuilder = std::function<GameObject*(World&)>;
    static void setTemplate(std::string name, TemplateBuilder build);
    static GameObject* loadTemplate(World& world, std::string_view name);
    // Reads a file of at most maxBytes; an error message instead when it cannot.
    static bool readFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);
};

}  // namespace engine
