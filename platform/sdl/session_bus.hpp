#pragma once
// SDL looks for the desktop's session bus when it starts (for the screen saver and input
// methods). Where there is none to find (no address set, no bus socket in the runtime folder),
// libdbus runs dbus-launch to start one for the display: a fork of the whole game on every
// start, some 2 ms before the first picture, and where dbus-launch is installed a bus left
// running after the game. While a SessionBusLaunchSkipped lives, such a desktop is given an
// address that no bus answers, and SDL goes on without one (it keeps the screen saver off
// through X11 instead); the variable is unset again when it ends, so a program the game starts
// later looks for a bus as it would have.
//
// It changes the process environment: make it before any other thread starts and end it
// after they have joined, since reading the environment is not safe against a change.

namespace platform {

class SessionBusLaunchSkipped {
public:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
    static constexpr const char* kNoBus = "disabled:";

    SessionBusLaunchSkipped();
    ~SessionBusLaunchSkipped();
    SessionBusLaunchSkipped(const SessionBusLaunchSkipped&) = delete;
    SessionBusLaunchSkipped& operator=(const SessionBusLaunchSkipped&) = delete;

private:
    bool set_ = false;
};

}  // namespace platform
