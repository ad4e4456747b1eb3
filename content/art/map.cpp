#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

namespace content::art {

void addMapSprites(SpriteList&) {}

}  // namespace content::art
