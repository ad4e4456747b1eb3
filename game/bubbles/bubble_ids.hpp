#pragma once
// The bubble identifiers of the special kinds, named once for every rule that tests them.
// Colours are 1 to 5; hidden colours 6 to 10 (and HiddenFive) show under a cloud.

namespace BubbleId {
inline constexpr int Transparent = 49;
inline constexpr int DragonPiece = 50;
inline constexpr int Rock = 51;
inline constexpr int Ice = 52;
inline constexpr int Rainbow = 53;
inline constexpr int LeftPart = 54;
inline constexpr int Captive = 55;
inline constexpr int RightPart = 56;
inline constexpr int BottomPart = 57;
inline constexpr int Shield = 58;
inline constexpr int Fan = 59;
inline constexpr int Same = 60;
inline constexpr int HiddenFive = 61;
inline constexpr int Fire = 62;
inline constexpr int Hammer = 63;
inline constexpr int RowLightning = 64;
inline constexpr int ColumnShot = 65;
inline constexpr int PowerShot = 66;
inline constexpr int X2 = 67;
inline constexpr int X4 = 68;
inline constexpr int X8 = 69;
}  // namespace BubbleId
