#pragma once
// The program from its command line to its end: the platform's options, the data
// module's creation, the station's view, and the release of the terminal lock.

#include <functional>

namespace trp {

// Runs the terminal inside an existing QApplication; the exit status of the program.
// aposRegistrarVisoes runs once the program's views are registered and may wrap them
// (the demo program starts its simulated till with the view); the terminal passes none.
int ExecutarPrograma(const std::function<void()>& aposRegistrarVisoes = {});

}  // namespace trp
