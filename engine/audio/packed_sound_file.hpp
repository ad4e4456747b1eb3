#pragma once
// A packed sound in a file of its own, kept between runs so that a sound is made once per
// version of the game rather than at every start. A file that is damaged, cut short or of
// another kind reads as missing; one is written beside its place and renamed into it, so a
// reader never sees half of one.

#include <filesystem>

#include "engine/audio/audio_manager.hpp"

namespace engine {

// The buffer's rate, channels, loop flag and packed samples; false (the buffer untouched)
// when the file is missing or not whole.
bool ReadPackedSoundFile(const std::filesystem::path& file, SoundBuffer& out);
bool WritePackedSoundFile(const std::filesystem::path& file, const SoundBuffer& sound);

}  // namespace engine
