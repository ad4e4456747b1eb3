#pragma once
// Pictures downloaded at run time, seen by the renderer as sprites beside those of another
// source (the game's own art): a name the other source knows is its own; any other name is
// looked up among the downloaded pictures.

#include <map>
#include <memory>
#include <string>

#include "engine/render/art_source.hpp"

namespace engine {

class PictureSprites : public SpriteSource {
public:
    explicit PictureSprites(std::unique_ptr<SpriteSource> base) : base_(std::move(base)) {}
    const SpriteInfo* find(std::string_view name) const override;
    ArtImage paint(std::string_view name, float pixelsPerUnit) const override;
    // Only the base's: downloaded pictures are not warmed up ahead.
    std::vector<std::string> names() const override { return base_->names(); }
    bool prepare(std::string_view name, float pixelsPerUnit) const override { return base_->prepare(name, pixelsPerUnit); }

private:
    std::unique_ptr<SpriteSource> base_;
    // Made when first looked up and never removed, so the pointers handed out stay good.
    mutable std::map<std::string, SpriteInfo, std::less<>> web_;
};

}  // namespace engine
