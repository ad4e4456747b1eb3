#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

namespace content::art {

void addUiSprites(SpriteList&) {}

}  // namespace content::art
