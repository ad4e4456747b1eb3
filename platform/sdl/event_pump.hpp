#pragma once
// Reads the window system's events into SDL's queue only when some may have come. Asking costs
// a handful of system calls even when nothing came, about a fifth of what a frame of a settled
// level cost. Where the window's connection can be asked (X11), SDL is asked when:
// - the connection has something to read (one system call a turn), or Xlib holds events
//   already (the software present's flush reads what has come, and Xlib queues it);
// - in the turn after events came;
// - a pad is plugged in (pads are read by polling);
// - at least every few turns, for what else SDL keeps an eye on: signals, pads being plugged
//   in, focus changes it holds back, the screen saver.
// Elsewhere SDL is asked every turn. Only a turn that asked can have put events in SDL's queue
// (other threads seldom do: an audio device come or gone), so only such a turn reads it.

#include <SDL.h>

namespace platform {

class EventPump {
public:
    // Turns at most between two pumps: a quarter of a second at 60 steps a second. A pump
    // that finds nothing still costs some tens of microseconds.
    static constexpr int kMaxQuietTurns = 15;

    // Before the game controller subsystem starts: pads are then read by this pump, not by
    // every pump of SDL's.
    static void takeOverPads();

    explicit EventPump(SDL_Window* window);

    // Sleeps `seconds`; what comes meanwhile is read at the next pump.
    void sleep(double seconds);
    // Reads the window system's events (and the pads) into SDL's queue if any may have come;
    // true if it did, and SDL's queue is then worth reading.
    bool pump();
    // What was drawn went to the window.
    void presented() { presentedUnqueued_ = !softwarePresents_; }
    // SDL's queue had events: the next turn asks again.
    void eventsCame() { eventsCame_ = true; }

private:
    bool readable();

    void* display_ = nullptr;  // the window's X11 connection, when it has one
    int fd_ = -1;
    bool softwarePresents_ = false;
    bool presentedUnqueued_ = false;
    bool eventsCame_ = true;
    int quietTurns_ = 0;
    int padTurns_ = 0;
    bool padsOn_ = false;      // the game controller subsystem is up
    bool padsPlugged_ = false;  // as the last update left them
};

}  // namespace platform
