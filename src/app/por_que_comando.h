#pragma once
// "trpquenzo --why TYPE NUMBER [--date YYYY-MM-DD]": why an order is not on the station's
// screen, in the line a search shows (core/por_que.h), for whoever supports the store by
// phone. It reads "Quenzo.Ini", the credentials and the station's own file as the
// terminal does, needs no display, prints the line and ends.

#include "core/por_que.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace trp {

inline constexpr const char* kOpcaoPorQue = "--why";

// Exit status of the command.
inline constexpr int kPorQueRespondido = 0;
inline constexpr int kPorQueErroBanco = 1;  // also a station's file that gives no station
inline constexpr int kPorQueUsoErrado = 2;

// The option is among the arguments (without the program's name).
bool PedePorQue(const QStringList& argumentos);

// TYPE: balcao, delivery, mesa, cartao, nf-manual or papa-fila (accents and letter case
// as typed), or the sale type's code 1 to 5. Mesa and cartao take the table's or the
// card's number, as the all-items view shows it.
std::optional<por_que::Pergunta> PerguntaDaLinhaComando(const QStringList& argumentos, QString& erro);

// Runs the command inside an existing QCoreApplication, with the terminal's "--root"
// and "--credentials" options.
int PorQue(QStringList argumentos, std::FILE* saida = stdout);

}  // namespace trp
