/*
 * Keeps painted sprites as raw pixel files, so that a later request for the same name and density
 * can be read instead of painted again. Painting tries the file first, then falls back on the
 * wrapped painter and stores the result; preparing stores it without handing the picture back.
 * Files lie in a folder named by the key, and the first successful write starts a background
 * thread that clears out folders of other revisions left unmarked for a day. A failed write does
 * not spoil a paint, but it stops further painting ahead.
 */
#include "engine/render/sprite_file_cache.hpp"

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/core/whole_file.hpp"

namespace engine {
namespace {

// Written in native byte order, so a file from a machine of the other order fails this check and
// is painted anew.
constexpr std::uint32_t kMagic = 0x42475241;  // "ARGB"
// Checked before the pixels are allocated, which limits a damaged header to 16384 * 16384 * 4
// bytes, or 1 GiB.
constexpr std::uint32_t kMaxSide = 16384;

// Written to disk as it lies in memory: 12 bytes, then 4 per pixel, so a 2 by 3 picture takes 36
// bytes.
struct Header {
    std::uint32_t magic, width, height;
};

// Fills out only when the whole file checks out; on failure it is left untouched, which read()
// relies on to return an empty image.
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

bool writeImage(const std::filesystem::path& file, const ArtImage& image) {
    const Header h{kMagic, static_cast<std::uint32_t>(image.width), static_cast<std::uint32_t>(image.height)};
    return WriteFileWhole(file, {{reinterpret_cast<const char*>(&h), sizeof h},
                                 {reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size() * 4}});
}

// Keeps empty pictures, and those whose pixel count does not match their sides, from being stored.
bool whole(const ArtImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

// "3fa9c1-debug" gives "3fa9c1"; without a '-' the whole key is the revision.
std::string_view revisionOf(std::string_view key) { return key.substr(0, key.find('-')); }

// A revision of hex digits as long as ours, then nothing or '-' and a lower-case variant.
bool shapedLike(std::string_view name, std::string_view revision) {
    const std::string_view rev = revisionOf(name);
    // The variant keeps its leading '-', so a bare "-" has size 1 and is refused below. Against
    // "3fa9c1", "07be22-debug" fits, while "07be22-" and the shorter "07be2" do not.
    const std::string_view variant = name.substr(rev.size());
    auto hex = [](unsigned char c) { return std::isxdigit(c) != 0; };
    auto lower = [](unsigned char c) { return std::islower(c) != 0; };
    return rev.size() == revision.size() && !rev.empty() && std::all_of(rev.begin(), rev.end(), hex) &&
           (variant.empty() || (variant.size() > 1 && std::all_of(variant.begin() + 1, variant.end(), lower)));
}

}  // namespace

// Deletes only directories that look like a revision folder and were last written before
// unusedSince. Other variants of the current revision stay, and a key that is not shaped like a
// revision itself deletes nothing.
void RemoveOtherRevisions(const std::filesystem::path& folder, const std::string& key,
                          std::filesystem::file_time_type unusedSince) {
    const std::string_view revision = revisionOf(key);
    if (!shapedLike(key, revision)) return;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!shapedLike(name, revision) || revisionOf(name) == revision) continue;
        std::error_code entryEc;
        // is_directory follows links, so links to directories have to be ruled out separately.
        if (!it->is_directory(entryEc) || it->is_symlink(entryEc)) continue;
        const auto time = std::filesystem::last_write_time(it->path(), entryEc);
        // On an error the time comes back as the smallest possible value and would pass for very
        // old, so the error is checked first.
        if (entryEc || time >= unusedSince) continue;
        std::filesystem::remove_all(it->path(), entryEc);
    }
}

SpriteFileCache::SpriteFileCache(std::unique_ptr<SpriteSource> painter, std::filesystem::path folder, std::string key)
    : painter_(std::move(painter)), base_(std::move(folder)), key_(std::move(key)), folder_(base_ / key_) {
    // Marks this revision as in use, for the runs of other versions that clear away old ones.
    std::error_code ec;
    // A folder that does not exist yet only sets ec, which is ignored.
    std::filesystem::last_write_time(folder_, std::filesystem::file_time_type::clock::now(), ec);
}

// Takes the outcome of a write and hands it back, noting a failure for prepare() and starting the
// clean-up after the first success.
bool SpriteFileCache::kept(bool written) const {
    if (!written) {
        unwritable_ = true;
        return false;
    }
    std::call_once(pruning_, [this] {
        const auto dayAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        // The thread works on copies of the path and key, not on this object. A jthread joins when
        // destroyed, so destroying the cache waits for a running clean-up.
        pruner_ = std::jthread([base = base_, key = key_, dayAgo] { RemoveOtherRevisions(base, key, dayAgo); });
    });
    return true;
}

// At density 80, "bubble/color0" becomes 42a00000/bubble%2Fcolor0.argb. '%' is escaped too, so an
// escaped name cannot collide with one that contains "%2F" literally.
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

// Never paints: an unknown name or an absent or damaged file gives an empty image.
ArtImage SpriteFileCache::read(std::string_view name, float pixelsPerUnit) const {
    ArtImage image;
    if (painter_->find(name)) readImage(fileOf(name, pixelsPerUnit), image);
    return image;
}

ArtImage SpriteFileCache::paint(std::string_view name, float pixelsPerUnit) const {
    if (!painter_->find(name)) return {};
    const std::filesystem::path file = fileOf(name, pixelsPerUnit);
    ArtImage image;
    if (readImage(file, image)) return image;
    image = painter_->paint(name, pixelsPerUnit);
    // The result of kept() is not needed, as the painted picture is returned whether or not it was
    // stored.
    if (whole(image)) kept(writeImage(file, image));
    return image;
}

bool SpriteFileCache::prepare(std::string_view name, float pixelsPerUnit) const {
    if (!painter_->find(name)) return false;
    const std::filesystem::path file = fileOf(name, pixelsPerUnit);
    std::error_code ec;
    // Only the file's presence is checked; if its contents turn out damaged, paint() replaces it.
    if (std::filesystem::is_regular_file(file, ec)) return true;
    // Once a file could not be written, painting ahead would only paint twice.
    if (unwritable_) return false;
    const ArtImage image = painter_->paint(name, pixelsPerUnit);
    return whole(image) && kept(writeImage(file, image));
}

}  // namespace engine
