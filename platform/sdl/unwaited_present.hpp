#pragma once
// SDL's X11 window surface ends every update of the window with XSync: having sent the changed
// rectangles of its shared picture, it waits for the server's answer, so that the picture is
// not drawn into while the server still reads it. That round trip puts the game to sleep and
// wakes it again at every frame, about a twentieth of the CPU of play drawn in software.
//
// While an UnwaitedPresent lives on a thread, XSync called on that thread only sends what is
// queued: the next frame draws into the picture a frame (16 ms) later, long after the server
// took what it was sent. Should a server fall that far behind, the part it reads late shows a
// piece of the next frame early, which that frame's own update shows anyway. Every
// kWaitEvery-th update still waits, so that the game never runs far ahead of a slow server.
//
// The game's executable defines XSync for this; everyone else, and SDL at any other moment
// (its window made, resized or closed), gets Xlib's own. Where SDL reaches Xlib other than
// through the process's symbols, nothing changes: its updates keep waiting.

namespace platform {

class UnwaitedPresent {
public:
    static constexpr int kWaitEvery = 30;

    // Off: XSync waits as ever (a renderer that does not update through the window's surface).
    explicit UnwaitedPresent(bool on = true);
    ~UnwaitedPresent();
    UnwaitedPresent(const UnwaitedPresent&) = delete;
    UnwaitedPresent& operator=(const UnwaitedPresent&) = delete;

    // Waits left out on this thread since the process started (for tests).
    static long skipped();

private:
    bool on_;
};

}  // namespace platform
