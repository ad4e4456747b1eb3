#pragma once
// The cross-promotion catalogue's state as the home screen asks it. The catalogue itself is
// not fetched in this build, so no promotion is ever ready unless something says so.

class AdsLoader {
public:
    static inline bool isPromiteReady = false;

    static void SetPromiteReady(bool ready) { isPromiteReady = ready; }
};
