/*
 * Registers one half-unit bubble sprite for each colour, with its symbol switched by the art
 * options at paint time.
 */
#include <string>

#include "content/art/motifs.hpp"
#include "content/art/sprite_registry.hpp"

namespace content::art {

void addBubbleSprites(SpriteList& list) {
    // The painter runs after this loop has ended, so it captures c by value.
    for (int c = 0; c < kColorCount; ++c)
        addSprite(list, "bubble/color" + std::to_string(c), 0.5f, 0.5f, [c](const Canvas& k) {
            colorBubble(k.cr, 0.25, 0.25, 0.238, c, k.options.colorSymbols);
        });
}

}  // namespace content::art
