#pragma once
// "Why isn't my order here?": when a search finds no order, one line that says where the
// order went, read from the production rows of every station of the store, the sale
// tables and the completion journal (TRP_DIARIO, when the database has it). Produced
// (when, and by whom: this terminal, another one, or automatically as overdue), on
// hold, sent to another station, cancelled at the till, of another business date, or
// never sent to production. Read only on a search's miss and by "trpquenzo --why":
// nothing of a refresh tick reads it.

#include "services/tmd.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace trp::por_que {

// The order as the search took it.
struct Pergunta {
    int tipoVenda = 1;          // TRP_TIPOVENDA, 1 to 5
    bool papaFila = false;      // a counter order still a pre-sale (VEN_CONTROLE 0)
    bool numeroDaMesa = false;  // the number is the table's or card's (TRP_CTRLVENDA2)
    std::int64_t numero = 0;
    // The business date asked for; none: the server's date, then the day before.
    std::optional<QDate> data;
};

// Nothing at all answers to the order.
inline const QString kNaoEncontrado = QStringLiteral("Pedido não encontrado.");

// The line for the order of the station md.iTRP_CODIGO of store md.iLojaPadrao, this
// terminal being md.iTerminalTRP ("Pedido 123 produzido às 10:42 no terminal 2.").
// Nothing when a read failed: Consultar has reported it. Throws what TMD throws on a
// lost connection.
std::optional<QString> PorQueNaoEsta(TMD& md, const Pergunta& pergunta);

// A search's own "not found" text followed, on the next line, by the reason, when the
// reason says more than that nothing was found.
QString ComMotivo(const QString& textoDaBusca, const std::optional<QString>& motivo);

}  // namespace trp::por_que
