#pragma once
// Painted sprites kept on disk between runs, in front of a source that paints them: a sprite
// painted once at a density is read back from its file afterwards, which is far cheaper than
// painting it. Files sit under `folder`/`key`/<density>/, so that a new key (a new version of
// the art) never reads an old picture. A file that cannot be read or written only costs the
// paint; a damaged one is painted again and replaced.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/art_source.hpp"

namespace engine {

class SpriteFileCache : public SpriteSource {
public:
    SpriteFileCache(std::unique_ptr<SpriteSource> painter, std::filesystem::path folder, std::string key);

    const SpriteInfo* find(std::string_view name) const override { return painter_->find(name); }
    ArtImage paint(std::string_view name, float pixelsPerUnit) const override;
    std::vector<std::string> names() const override { return painter_->names(); }

    std::filesystem::path fileOf(std::string_view name, float pixelsPerUnit) const;

private:
    std::unique_ptr<SpriteSource> painter_;
    std::filesystem::path folder_;
};

}  // namespace engine
