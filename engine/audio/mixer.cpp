/*
 * Mixes one music voice and a fixed set of effect voices into 16-bit stereo. load turns each
 * buffer into a Sound at the mixer's rate, either pointing into the shared buffer or owning
 * converted samples; the play calls attach a Sound to a voice. render then works block by block:
 * mixVoice adds each voice into a float buffer, the limiter holds down the peaks, and the result
 * is rounded to integers. Voices share ownership of their Sound, so it lives while they play.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kBlockFrames = 512;
constexpr float kFromSample = 1.0f / 32768.0f;

// At `rate`, by linear interpolation, with the channels it has.
std::vector<std::int16_t> convert(const SoundBuffer& b, int rate) {
    const auto channels = static_cast<std::size_t>(b.channels);
    const std::size_t inFrames = b.samples.size() / channels;
    const double step = static_cast<double>(b.sampleRate) / rate;
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / step));
    std::vector<std::int16_t> out(outFrames * channels);
    auto sample = [&](std::size_t frame, std::size_t side) {
        // The last output frames may ask for a frame past the end. Going from 22050 to 44100, 100
        // frames become 200, and output frame 199 sits at 99.5, so its right neighbour, 100, falls
        // back to 99.
        frame = std::min(frame, inFrames - 1);
        return static_cast<double>(b.samples[frame * channels + side]);
    };
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * step;
        const auto at = static_cast<std::size_t>(pos);
        const double t = pos - static_cast<double>(at);
        for (std::size_t side = 0; side < channels; ++side) {
            out[channels * i + side] = static_cast<std::int16_t>(std::lround(sample(at, side) * (1 - t) + sample(at + 1, side) * t));
        }
    }
    return out;
}

}  // namespace

Mixer::Mixer(int sampleRate)
    : rate_(sampleRate), limiter_(sampleRate, kCeiling, kLookAheadSeconds, kReleaseSeconds), mix_(2 * kBlockFrames) {}

void Mixer::load(const std::string& name, std::shared_ptr<const SoundBuffer> buffer) {
    for (Voice& v : effects_) {
        if (v.sound && v.name == name) v.sound = nullptr;
    }
    sounds_.erase(name);
    const bool packed = buffer && buffer->samples.empty() && buffer->packed.frames > 0 && buffer->packed.channels == buffer->channels;
    if (buffer && (!buffer->samples.empty() || packed) && buffer->channels >= 1 && buffer->channels <= 2 &&
        buffer->sampleRate > 0) {
        auto sound = std::make_shared<Sound>();
        sound->channels = buffer->channels;
        if (buffer->sampleRate == rate_ && packed) {
            // Packed sound at the right rate stays packed and is decoded while it plays. The raw
            // pointers here and below are taken before the buffer is moved into the Sound, which
            // then keeps them valid.
            sound->packed = &buffer->packed;
            sound->frames = buffer->packed.frames;
            sound->buffer = std::move(buffer);
        } else if (buffer->sampleRate == rate_) {
            sound->samples = buffer->samples.data();
            sound->frames = buffer->samples.size() / static_cast<std::size_t>(sound->channels);
            sound->buffer = std::move(buffer);
        } else {
            SoundBuffer plain = *buffer;
            if (packed) plain.samples = UnpackSound(buffer->packed);
            sound->converted = convert(plain, rate_);
            sound->samples = sound->converted.data();
            sound->frames = sound->converted.size() / static_cast<std::size_t>(sound->channels);
        }
        if (sound->frames > 0) sounds_.emplace(name, std::move(sound));
    }
    // Reloading the current music restarts it from the beginning. It also starts music that was
    // asked for before its sound was loaded, since playMusic keeps the name even when nothing is
    // found.
    if (name == musicName_) startMusic();
}

void Mixer::startMusic() {
    auto it = sounds_.find(musicName_);
    music_.sound.reset();
    if (it == sounds_.end()) return;
    start(music_, it->second, musicName_, musicVolume_, musicLoops_, ++plays_);
}

void Mixer::playMusic(const std::string& name, float volume, bool loop) {
    musicName_ = name;
    musicVolume_ = volume;
    musicLoops_ = loop;
    startMusic();
}

void Mixer::playEffect(const std::string& name, float volume, bool loop) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    // Takes the first free voice, or else the one that started longest ago: with all taken and
    // starts of 7, 3 and 9, the voice with 3 is replaced.
    Voice* slot = &effects_[0];
    for (Voice& v : effects_) {
        if (!v.sound) {
            slot = &v;
            break;
        }
        if (v.started < slot->started) slot = &v;
    }
    start(*slot, it->second, name, volume, loop, ++plays_);
}

void Mixer::start(Voice& v, std::shared_ptr<const Sound> sound, const std::string& name, float volume, bool loop,
                  std::uint64_t started) {
    // Must come before the move below, which empties `sound`. Zeroing the block range forces
    // mixVoice to decode on its first frame.
    v.unpacker.restart(sound->packed);
    v.blockAt = v.blockFrames = 0;
    v.sound = std::move(sound);
    v.name = name;
    v.at = 0;
    v.volume = volume;
    v.loop = loop;
    v.started = started;
}

void Mixer::stopMusic() {
    musicName_.clear();
    music_.sound.reset();
}

void Mixer::stopEffects() {
    for (Voice& v : effects_) v.sound.reset();
}

void Mixer::setBusVolumes(float music, float sound) {
    musicBus_ = std::clamp(music, 0.0f, 1.0f);
    soundBus_ = std::clamp(sound, 0.0f, 1.0f);
}

int Mixer::effectsPlaying() const {
    return static_cast<int>(std::count_if(std::begin(effects_), std::end(effects_), [](const Voice& v) { return v.sound != nullptr; }));
}

// Adds the voice into `mix`; false once it has ended.
bool Mixer::mixVoice(Voice& v, float gain, float* mix, std::size_t frames) {
    const Sound& s = *v.sound;
    const float g = gain * v.volume * kFromSample;
    const bool mono = s.channels == 1;
    for (std::size_t i = 0; i < frames; ++i) {
        // Tested before each frame, so a loop wraps inside a block without a gap. A voice that
        // ends exactly with the block is noticed only in the next one.
        if (v.at == s.frames) {
            if (!v.loop) return false;
            v.at = 0;
            v.unpacker.restart(s.packed);
            v.blockAt = v.blockFrames = 0;
        }
        const std::int16_t* samples = s.samples;
        std::size_t at = v.at;
        if (s.packed) {
            // v.at moves one frame at a time, so this decodes the next block just as the old one
            // runs out. If a block covers frames 100 to 199, frame 130 is read at offset 30.
            if (at >= v.blockAt + v.blockFrames) {
                v.blockAt = at;
                v.blockFrames = v.unpacker.next(v.block.data());
                if (v.blockFrames == 0) return false;
            }
            samples = v.block.data();
            at -= v.blockAt;
        }
        // Mono is heard the same on both sides.
        const std::int16_t* frame = samples + (mono ? at : 2 * at);
        mix[2 * i] += g * static_cast<float>(frame[0]);
        mix[2 * i + 1] += g * static_cast<float>(frame[mono ? 0 : 1]);
        ++v.at;
    }
    return true;
}

void Mixer::render(std::int16_t* out, std::size_t frames) {
    while (frames > 0) {
        // A request for 1200 frames is mixed as 512, 512 and 176, so mix_ never has to grow.
        const std::size_t n = std::min(frames, kBlockFrames);
        float* mix = mix_.data();
        std::fill_n(mix, 2 * n, 0.0f);
        if (music_.sound && !mixVoice(music_, musicBus_ * kMusicHeadroom, mix, n)) {
            music_.sound.reset();
            // With the name cleared, a later load of this sound does not start the finished music
            // again.
            musicName_.clear();
        }
        for (Voice& v : effects_) {
            if (v.sound && !mixVoice(v, soundBus_ * kSoundHeadroom, mix, n)) v.sound.reset();
        }
        // Runs even when no voice plays, because the limiter's delay line still holds the last
        // frames of earlier sound.
        limiter_.process(mix, n);
        for (std::size_t i = 0; i < 2 * n; ++i) out[i] = static_cast<std::int16_t>(std::lround(mix[i] * 32767.0f));
        out += 2 * n;
        frames -= n;
    }
}

}  // namespace engine
