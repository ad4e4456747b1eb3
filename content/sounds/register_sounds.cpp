/*
 * Gives the audio manager one buffer for each name in SoundNames(), holding packed samples if
 * options.synthesizeSounds is set and none otherwise; MainMusic goes to the music bus and the rest
 * to the sound bus.
 */
#include <memory>

#include "content/content.hpp"
#include "content/sounds/synth.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"

namespace content {

void RegisterSounds(engine::World& world, const ContentOptions& options) {
    auto& audio = world.service<engine::AudioManager>();
    for (const std::string& name : SoundNames()) {
        const bool music = name == "MainMusic";
        auto buffer = std::make_shared<engine::SoundBuffer>();
        // Set ahead of synthesis, so the music buffer is marked as looping even when no clip is
        // made.
        buffer->loop = music;
        if (options.synthesizeSounds) {
            PackedClip clip = SynthesizePackedSound(name);
            buffer->sampleRate = clip.sampleRate;
            buffer->channels = clip.sound.channels;
            buffer->packed = std::move(clip.sound);
            buffer->loop = clip.loop;
        }
        audio.addGroup(name, music ? engine::AudioManager::kMusicBus : engine::AudioManager::kSoundBus, std::move(buffer));
    }
}

}  // namespace content
