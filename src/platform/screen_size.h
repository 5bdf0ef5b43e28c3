#pragma once
// The size of the display the terminal starts on, read before Qt starts: the scale of
// the whole program is chosen from it, and Qt takes its scale only when it starts.

#include <QSize>

#include <memory>
#include <optional>

namespace trp::platform {

// The pixels of the X screen of $DISPLAY (the root window: the one monitor of a
// kitchen station), read on a connection of its own.
class X11ScreenSize {
public:
    X11ScreenSize();
    // Closes the connection. Keep the object until Qt has connected: an X server whose
    // last client leaves resets itself, and a connection made during the reset fails
    // (a kiosk's server may have no other client yet).
    ~X11ScreenSize();
    X11ScreenSize(const X11ScreenSize&) = delete;
    X11ScreenSize& operator=(const X11ScreenSize&) = delete;

    // Nothing when the program was built without the X libraries or the server
    // cannot be reached.
    std::optional<QSize> size() const { return size_; }

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::optional<QSize> size_;
};

}  // namespace trp::platform
