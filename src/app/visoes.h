#pragma once
// The choice of the view that the station's display mode names. Each view registers
// the operation that opens it modally (its ExibirForm) under its mode letter; start-
// up opens the one the station's configuration names and returns when it closes.
//
//   "P" single-order view, "T" all-items view, "A" area view (also assembly mode),
//   "C" consolidated products view, "M" order board (any other display mode).

#include <QChar>
#include <QString>
#include <functional>

namespace trp {

class TMD;

// Opens a view modally over the data module and returns when it is closed: true. False
// when no view opened: the program was asked to stop while the station waited for a
// screen wide enough for it.
using AbrirVisao = std::function<bool(TMD& md)>;

// Registers (or replaces) the view of a mode letter: 'P', 'T', 'A', 'C' or 'M'.
void registrarVisao(QChar modo, AbrirVisao abrir);
// Forgets every registered view (tests).
void limparVisoes();
// The view registered for a mode letter, or nullptr.
const AbrirVisao* visaoRegistrada(QChar modo);

// The mode letter of the view to open: assembly mode opens the area view; "P", "T",
// "A" and "C" (exact, upper case) their own views; any other value the order board.
QChar ModoDaVisao(bool bTRPMontagem, const QString& sTRP_TIPO);
// The view's name, for messages: "pedido individual", "todos os itens", ...
QString NomeDaVisao(QChar modo);

// Registers the program's views: the one place where each view adds its line.
void RegistrarVisoesDoPrograma();

}  // namespace trp
