#pragma once

#include "content/sounds/synth.hpp"

namespace sounds {

// The menu theme as a seamless loop of whole bars.
PcmClip composeMainMusic(int sampleRate);

}  // namespace sounds
