/*
 * Fills a temporary file and gives it the final name only after the stream has flushed and closed.
 */
#include "engine/core/whole_file.hpp"

#include <unistd.h>

#include <fstream>
#include <string>

namespace engine {

bool WriteFileWhole(const std::filesystem::path& file, std::initializer_list<std::string_view> parts) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    std::filesystem::path part = file;
    // The process id keeps two processes writing the same file apart: process 41 fills
    // a.png.part-41.
    part += ".part-" + std::to_string(getpid());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        for (std::string_view p : parts) out.write(p.data(), static_cast<std::streamsize>(p.size()));
        // A failed open or write leaves the stream failed, so this one test catches those too.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (!ec) return true;
    std::filesystem::remove(part, ec);
    return false;
}

}  // namespace engine
