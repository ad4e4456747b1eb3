#pragma once
// Painted sprites kept on disk between runs, in front of a source that paints them: a sprite
// painted once at a density is read back from its file afterwards, which is far cheaper than
// painting it. Files sit under `folder`/`key`/<density>/, so that a new key (a new version of
// the art) never reads an old picture. A file that cannot be read or written only costs the
// paint; a damaged one is painted again and replaced.
//
// A key is a revision, optionally followed by '-' and a variant ("<revision>-plain"). Once this
// run has written a picture, folders of other revisions that no run has used for a day are
// removed (on a thread of their own), so that old versions of the art do not pile up; a day's
// grace leaves alone another version of the game in use at the same time.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/render/art_source.hpp"

namespace engine {

class SpriteFileCache : public SpriteSource {
public:
    SpriteFileCache(std::unique_ptr<SpriteSource> painter, std::filesystem::path folder, std::string key);

    const SpriteInfo* find(std::string_view name) const override { return painter_->find(name); }
    ArtImage paint(std::string_view name, float pixelsPerUnit) const override;
    std::vector<std::string> names() const override { return painter_->names(); }
    // The kept picture only, never painted nor written: empty when there is none. Safe beside
    // a cache of the same folder on another thread.
    ArtImage read(std::string_view name, float pixelsPerUnit) const;
    // Paints and writes the file unless it is there; true when it is there now.
    bool prepare(std::string_view name, float pixelsPerUnit) const override;

    std::filesystem::path fileOf(std::string_view name, float pixelsPerUnit) const;

private:
    // After a write: the first good one starts clearing away old revisions. Returns `written`.
    bool kept(bool written) const;

    std::unique_ptr<SpriteSource> painter_;
    std::filesystem::path base_;
    std::string key_;
    std::filesystem::path folder_;
    mutable std::atomic<bool> unwritable_{false};
    mutable std::once_flag pruning_;
    mutable std::jthread pruner_;  // last: joined before the rest goes
};

// Removes the folders under `folder` of revisions other than `key`'s whose time is older than
// `unusedSince`; only names shaped like `key`'s are touched.
void RemoveOtherRevisions(const std::filesystem::path& folder, const std::string& key,
                          std::filesystem::file_time_type unusedSince);

}  // namespace engine
