#pragma once

#include "content/sounds/synth.hpp"
#include "engine/audio/packed_sound.hpp"

namespace sounds {

// The menu theme as a seamless loop of whole bars.
PcmClip composeMainMusic(int sampleRate);
// The same, packed as it is made: its plain samples never lie in memory whole.
engine::PackedSound composeMainMusicPacked(int sampleRate);

}  // namespace sounds
