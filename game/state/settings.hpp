#pragma once

namespace game {

// The player's settings beyond the music and sound switches: how loud each is, full screen,
// the colour marks on the bubbles, and aiming by hovering the mouse. Each is saved as it is
// changed and read from saved progress, so a second game and the next start see it.

class GameSettings {
public:
    static constexpr int kVolumeStep = 10;

    static int MusicVolume();  // percent
    static int SoundVolume();
    static bool Fullscreen();
    static bool ColorSymbols();
    static bool AimHover();

    // Volumes are kept to 0..100 in steps of kVolumeStep; a switched-off bus stays silent.
    static void SetMusicVolume(int percent);
    static void SetSoundVolume(int percent);
    static void SetFullscreen(bool on);
    static void SetColorSymbols(bool on);
    static void SetAimHover(bool on);

    // Puts the saved settings into effect: bus volumes and what the screen is asked for.
    static void Apply();
};

}  // namespace game
