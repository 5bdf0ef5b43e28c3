#pragma once
// The X11 way of keeping the display on (display_awake.h).

#include "platform/display_awake.h"

namespace trp::platform {

// Null when the program was built without the X libraries or the server of $DISPLAY
// cannot be reached.
std::unique_ptr<DisplayAwake> openX11DisplayAwake();

}  // namespace trp::platform
