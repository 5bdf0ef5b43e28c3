#pragma once
// The program from its command line to its end: the platform's options, the data
// module's creation, the station's view, and the release of the terminal lock.

namespace trp {

// Runs the terminal inside an existing QApplication; the exit status of the program.
int ExecutarPrograma();

}  // namespace trp
