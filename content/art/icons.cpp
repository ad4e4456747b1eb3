#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

namespace content::art {

void addIconSprites(SpriteList&) {}

}  // namespace content::art
