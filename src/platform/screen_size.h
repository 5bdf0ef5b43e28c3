#pragma once
// The size of the display the terminal starts on, read before Qt starts: the scale of
// the whole program is chosen from it, and Qt takes its scale only when it starts.

#include <QSize>

#include <optional>

namespace trp::platform {

// The pixels of the X screen of $DISPLAY (the root window: the one monitor of a
// kitchen station), on a connection of its own that is closed again. Nothing when
// the program was built without the X libraries or the server cannot be reached.
std::optional<QSize> x11ScreenSize();

}  // namespace trp::platform
