#pragma once
// Every sound of the game goes through here: effects by name, menu music, and the music and
// effect switches, which are also saved.

#include <string>

namespace game {

class AudioController {
public:
    static inline std::string currentBGMName;

    static void PlaySFX(const std::string& name);
    static void PlayBGM(const std::string& name);
    static void SetGlobalVolume(float volume);
    static void SetSFXVolume(float volume);
    static void SetBGMVolume(float volume);
    static void ToggleGlobalMute(bool mute);
    static void ToggleSFXMute(bool enable);
    static void ToggleBGMMute(bool enable);
    static bool IsGlobalMuted();
    static bool IsSFXMuted();
    static bool IsBGMMuted();
    static void PlayAudio(const std::string& clip);
};

}  // namespace game
