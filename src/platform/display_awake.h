#pragma once
// Keeps a kitchen station's display from blanking while the terminal runs: nobody
// touches the screen for long stretches, and a blank screen hides the orders.
//
// On an X11 session: the X screen saver's timeout set to 0 and the monitor's power
// saving (DPMS) disabled, on a connection of their own to the server of $DISPLAY. The
// settings found are put back when the object ends, which the program's normal end
// and its stop on SIGTERM, SIGINT and SIGHUP both reach. On any other platform (the
// offscreen platform of the tests, Wayland without X, a build without the X
// libraries) nothing is changed.

#include <QString>

#include <memory>

namespace trp::platform {

class DisplayAwake {
public:
    // Puts back the settings it changed.
    virtual ~DisplayAwake() = default;
    // "x11" or "none": for the terminal's log line and the tests.
    virtual QString backend() const = 0;
    // What was changed, for the log: "protetor de tela 600 s -> desligado, DPMS ...".
    virtual QString description() const = 0;
};

// Keeps the display on for the platform Qt runs on (QGuiApplication::platformName()):
// the X11 way on "xcb" when the X server can be reached, else nothing.
std::unique_ptr<DisplayAwake> keepDisplayAwake(const QString& qtPlatformName);

}  // namespace trp::platform
