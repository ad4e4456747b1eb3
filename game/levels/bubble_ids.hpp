#pragma once

namespace game {

// Bubble kinds by the identifier the level file writes for them. Identifiers 1 to 5 are the
// colours, 6 to 10 (and HiddenFive) colours hidden under a cloud until a shot lands beside
// them; every other kind has its own identifier here, named once for every rule that tests it.

enum class BubbleKind : int {
    Transparent = 49,
    DragonPiece = 50,
    Rock = 51,
    Ice = 52,
    Rainbow = 53,
    LeftPart = 54,
    Captive = 55,
    RightPart = 56,
    BottomPart = 57,
    Shield = 58,
    Fan = 59,
    Same = 60,
    HiddenFive = 61,
    Fire = 62,
    Hammer = 63,
    RowLightning = 64,
    ColumnShot = 65,
    PowerShot = 66,
    X2 = 67,
    X4 = 68,
    X8 = 69,
};

inline constexpr int kColours = 5;
inline constexpr int kLastKind = static_cast<int>(BubbleKind::X8);

constexpr int idOf(BubbleKind kind) { return static_cast<int>(kind); }
constexpr BubbleKind kindOf(int id) { return static_cast<BubbleKind>(id); }

constexpr bool isColour(int id) { return id >= 1 && id <= kColours; }
constexpr bool isHidden(int id) { return (id > kColours && id <= 2 * kColours) || kindOf(id) == BubbleKind::HiddenFive; }
// The colour a hidden bubble shows once uncovered (10 gives 0, which is the colour slot of 5).
constexpr int colourOf(int id) { return kindOf(id) == BubbleKind::HiddenFive ? kColours : id % kColours; }
// A colour or hidden colour of the same colour as `other`: what a colour group is made of.
constexpr bool matchesColour(int id, int other) { return id <= 2 * kColours && id % kColours == other % kColours; }
// What counts toward clearing a top-row cell: a plain colour or a rainbow.
constexpr bool clearsTopCell(int id) { return id <= kColours || kindOf(id) == BubbleKind::Rainbow; }
constexpr bool isMultiplier(int id) { return id >= idOf(BubbleKind::X2) && id <= idOf(BubbleKind::X8); }

}  // namespace game
