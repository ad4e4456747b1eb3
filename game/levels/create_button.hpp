#pragma once
// The level map's runner, as far as the game scene reaches it before the map is built: the
// marker index the map reads when it opens. -1 (or 100) places the marker on the last level
// played; any other n walks it from level n to level n + 1 and opens that level's popup.

class CreateButton {
public:
    static inline int StartPointIndex = -1;
};
