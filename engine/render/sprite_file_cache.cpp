#include "engine/render/sprite_file_cache.hpp"

#include <unistd.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

constexpr std::uint32_t kMagic = 0x42475241;  // "ARGB"
constexpr std::uint32_t kMaxSide = 16384;

struct Header {
    std::uint32_t magic, width, height;
};

bool readImage(const std::filesystem::path& file, ArtImage& out) {
    std::ifstream in(file, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    if (h.magic != kMagic || h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide) return false;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(h.width) * h.height);
    if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 4))) return false;
    if (in.peek() != std::char_traits<char>::eof()) return false;  // longer than it says
    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    out.pixels = std::move(pixels);
    return true;
}

// Written beside its place and renamed into it, so that a reader never sees half a file.
void writeImage(const std::filesystem::path& file, const ArtImage& image) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return;
    std::filesystem::path part = file;
    part += ".part-" + std::to_string(getpid());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const Header h{kMagic, static_cast<std::uint32_t>(image.width), static_cast<std::uint32_t>(image.height)};
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size() * 4));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace

SpriteFileCache::SpriteFileCache(std::unique_ptr<SpriteSource> painter, std::filesystem::path folder, std::string key)
    : painter_(std::move(painter)), folder_(std::move(folder) / key) {}

std::filesystem::path SpriteFileCache::fileOf(std::string_view name, float pixelsPerUnit) const {
    // The density by its bits: a picture painted at 80 is not the one painted at 80.0001.
    char density[16];
    std::snprintf(density, sizeof density, "%08x", std::bit_cast<std::uint32_t>(pixelsPerUnit));
    // Letters, digits, '-' and '_' as they are, every other byte as %XX: one file per name.
    std::string file;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_') {
            file += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            file += hex;
        }
    }
    return folder_ / density / (file + ".argb");
}

ArtImage SpriteFileCache::paint(std::string_view name, float pixelsPerUnit) const {
    if (!painter_->find(name)) return {};
    const std::filesystem::path file = fileOf(name, pixelsPerUnit);
    ArtImage image;
    if (readImage(file, image)) return image;
    image = painter_->paint(name, pixelsPerUnit);
    const bool whole = image.width > 0 && image.height > 0 &&
                       image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (whole) writeImage(file, image);
    return image;
}

}  // namespace engine
