#pragma once
// The window operations of the assembly strip, the narrow window the terminal runs
// beside a till program on the same computer: give the keyboard focus back to the
// till program's window and keep the strip above every other window.
//
// On an X11 session they talk to the X server over a connection of their own; on any
// other platform (Wayland without X, the offscreen platform of the tests, a build
// without the X libraries) they do nothing. Window ids are the native ids of the Qt
// top-level widgets (QWidget::winId()).

#include <QString>
#include <QtGlobal>

#include <memory>

namespace trp::platform {

class AssemblyWindows {
public:
    virtual ~AssemblyWindows() = default;

    // Gives the keyboard focus to the top-level window whose WM_CLASS instance or
    // class name is `classe` (the last line of the till window file), then keeps
    // `janelaPropria` (the strip; 0: none) above it. An exact name is preferred to one
    // in another letter case, a window on screen to a hidden or minimised one.
    // An empty `classe` or no such window changes nothing and reports nothing.
    // Under a window manager the window is activated as a pager asks it to be
    // (_NET_ACTIVE_WINDOW); without one it is raised and given the input focus.
    virtual void DevolverFoco(const QString& classe, quintptr janelaPropria) = 0;

    // Keeps the window above all others: the window manager's "above" state
    // (_NET_WM_STATE_ABOVE, also before the window is shown) and a raise; without a
    // window manager, a raise. 0 does nothing.
    virtual void ManterAcima(quintptr janela) = 0;

    // "x11" or "none": for the terminal's log line and the tests.
    virtual QString backend() const = 0;
};

// The operations for the platform Qt runs on (QGuiApplication::platformName()): the
// X11 ones on "xcb" when the X server can be reached, else ones that do nothing.
std::unique_ptr<AssemblyWindows> openAssemblyWindows(const QString& qtPlatformName);

}  // namespace trp::platform
