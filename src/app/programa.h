#pragma once
// The program from its command line to its end: the platform's options, the data
// module's creation, the station's view, and the release of the terminal lock.

#include <functional>

namespace trp {

// The program's exit status: 0 when the cook closed the view; 1 when start-up refused
// for a reason a person has to look at (a local file, the terminal number in use, the
// setup dialog left, a user or password the database refused, a view the program
// lacks), the reason shown; 2 when the database could not be reached at start; 3 when
// the suite's updater was at work. The kiosk service starts the terminal again after
// 2, 3 and a crash, never after 0 or 1. A screen too narrow ends nothing: the station
// waits for a wider one. A stop the system asked for ends the process by its signal
// (app/parada.h).
inline constexpr int kSaidaFechada = 0;
inline constexpr int kSaidaRecusada = 1;
inline constexpr int kSaidaSemBanco = 2;
inline constexpr int kSaidaAtualizacao = 3;

// Runs the terminal inside an existing QApplication, with the dialogs service already
// installed; the exit status of the program.
// aposRegistrarVisoes runs once the program's views are registered and may wrap them
// (the demo program starts its simulated till with the view); the terminal passes none.
int ExecutarPrograma(const std::function<void()>& aposRegistrarVisoes = {});

}  // namespace trp
