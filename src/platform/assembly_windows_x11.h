#pragma once
// The X11 window operations of the assembly strip (assembly_windows.h), on a
// connection of their own to the server of $DISPLAY.

#include "platform/assembly_windows.h"

namespace trp::platform {

// Null when the program was built without the X libraries or the server cannot be
// reached.
std::unique_ptr<AssemblyWindows> openX11AssemblyWindows();

}  // namespace trp::platform
