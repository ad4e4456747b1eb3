#pragma once
// Every sound of the game is generated here at start-up; there are no audio files to ship.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/packed_sound.hpp"

struct PcmClip {
    int sampleRate = 44100;
    int channels = 2;                   // 1 for an effect the same on both sides
    std::vector<std::int16_t> samples;  // interleaved
    bool loop = false;                  // true for music
    double seconds() const;
};

// The effect names followed by "MainMusic".
const std::vector<std::string>& SoundNames();

// Deterministic: the same name and rate always give the same samples. Empty clip for an unknown
// name.
PcmClip SynthesizeSound(const std::string& name, int sampleRate = 44100);

// The same samples packed for playing, in about half the memory; the music is packed as it is
// made. No frames for an unknown name.
struct PackedClip {
    int sampleRate = 44100;
    bool loop = false;
    engine::PackedSound sound;
};
PackedClip SynthesizePackedSound(const std::string& name, int sampleRate = 44100);

// Changes with the recipes and the packing: the key of sounds kept between runs.
const char* SoundRevision();
