#pragma once
// Text resources by name ("gamedata", ...). Content registers what ships inside the binary;
// the command line may replace one with a file. Readers get the text and where it came from,
// so that errors can name the file.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TextResource {
    std::string text;
    std::string origin;  // a file name, for messages
};

class Resources {
public:
    static void setText(std::string name, std::string text, std::string origin);
    static std::optional<TextResource> text(std::string_view name);
    // Reads a file of at most maxBytes; an error message instead when it cannot.
    static bool readFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);
};

}  // namespace engine
