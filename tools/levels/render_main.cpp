// hexdrop-levels-render: the drawing half of `hexdrop-levels render`, a program of its own so
// that the bot's process, which forks for every shot it tries, carries no window libraries.
//   hexdrop-levels-render FILE LEVELS OUT.png [--jobs J]

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "tools/levels/forks.hpp"
#include "tools/levels/render.hpp"
#include "tools/levels/tool_input.hpp"

using namespace game;

namespace {

namespace fs = std::filesystem;
using namespace levels;

// A fixed char array holds the message inline, so the struct carries no pointer into the memory of
// the process that drew the picture.
struct Rendered {
    bool ok;
    char error[240];
};

int Render(const std::string& path, const std::string& range, const std::string& out, int jobs) {
    std::string text;
    LevelTables tables;
    if (!ReadTables(path, text, tables)) return kFaults;
    const auto levels = Levels(range, tables);
    if (!levels) return kUsage;
    // Done once, ahead of the forks, so that the drawing processes start with the level tables
    // already loaded.
    if (!UseForGames(path, text)) return kFaults;
    // One level: the picture itself; more: a sheet of them, drawn side by side first.
    const bool single = levels->size() == 1;
    // The process id in the name keeps two runs at the same time out of each other's pictures.
    const fs::path scratch = fs::temp_directory_path() / ("hexdrop-levels-" + std::to_string(getpid()));
    if (!single) fs::create_directories(scratch);
    auto pngOf = [&](std::size_t i) {
        return single ? out : (scratch / ("level-" + std::to_string((*levels)[i]) + ".png")).string();
    };
    const auto results = levels::RunForked<Rendered>(levels->size(), jobs, [&](std::size_t i) {
        Rendered r{};
        std::string error;
        r.ok = levels::RenderLevel((*levels)[i], pngOf(i), error);
        // std::string::copy writes no terminator. At most 239 bytes are copied into the zeroed
        // array, so the last byte stays 0 and longer messages are cut.
        error.copy(r.error, sizeof r.error - 1);
        return r;
    });
    int code = kOk;
    std::vector<std::string> pngs, labels;
    // One failure does not end the loop, so each failed level gets its own line. An empty result
    // means that its process returned nothing.
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i] || !results[i]->ok) {
            std::cerr << "hexdrop-levels: level " << (*levels)[i] << ": "
                      << (results[i] ? results[i]->error : "the drawing process died") << '\n';
            code = kFaults;
        }
        pngs.push_back(pngOf(i));
        labels.push_back(std::to_string((*levels)[i]));
    }
    // After a failure no sheet is drawn, because some of the listed pictures may not exist.
    if (code == kOk && !single) {
        std::string error;
        // Ten to a row: 25 levels make rows of 10, 10 and 5.
        if (!levels::ContactSheet(pngs, labels, 10, 3, out, error)) {
            std::cerr << "hexdrop-levels: " << error << '\n';
            code = kFaults;
        }
    }
    // Reached after success and failure alike, once the sheet no longer needs the pictures.
    if (!single) fs::remove_all(scratch);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogPrefix("hexdrop-levels");
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Without a valid number after it, --jobs counts as an ordinary word, which pushes three
        // proper arguments past three and ends in the usage message.
        if (a == "--jobs" && i + 1 < argc && Number(argv[i + 1])) {
            jobs = *Number(argv[++i]);
        } else {
            words.push_back(a);
        }
    }
    if (words.size() != 3) {
        std::cerr << "usage: hexdrop-levels render FILE LEVELS OUT.png [--jobs J]\n";
        return kUsage;
    }
    return Render(words[0], words[1], words[2], jobs);
}
