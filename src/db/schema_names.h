#pragma once
// Codes of the suite's tables that the terminal reads and writes.

#include <QString>

namespace trp::db {

// TRP_SITUACAO of a production request row.
namespace situacao {
inline const QString Aberto = QStringLiteral("A");     // open: still to be produced
inline const QString EmEspera = QStringLiteral("E");   // on hold (order board)
inline const QString Baixado = QStringLiteral("F");    // produced
inline const QString Cancelado = QStringLiteral("C");  // cancelled at the selling side
}  // namespace situacao

// TRP_TIPOVENDA and SEN_TIPOVENDA.
namespace tipovenda {
constexpr int PreVenda = 0;
constexpr int Balcao = 1;
constexpr int Delivery = 2;
constexpr int Mesa = 3;
constexpr int Cartao = 4;
constexpr int NFManual = 5;
}  // namespace tipovenda

// Flags are one-letter texts.
inline const QString Sim = QStringLiteral("S");
inline const QString Nao = QStringLiteral("N");

// TRP_SEQAUX of a main row; its components have 2, 3, ...
constexpr int SeqAuxPrincipal = 1;

}  // namespace trp::db
