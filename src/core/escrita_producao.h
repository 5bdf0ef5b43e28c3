#pragma once
// The one write-back rule of every view: a cook's action names the production rows it
// saw, each with the situation it saw it in, and changes only the rows still in that
// situation, in one transaction with everything that follows from them.
//
//  - The order's rows are locked first, so two terminals acting on one order take
//    turns: the later one reads what the earlier committed and changes only what is
//    left. Another transaction holding them is waited for a bounded time (tries 100 ms
//    apart), then reported in plain words with nothing written.
//  - The sale and pre-sale items are stamped only for the rows this write moved; the
//    ticket is called only by the write that moved the order's last open rows. A
//    failure of any statement rolls everything back.
//  - Done twice (a double tap, two terminals, a retry after a lost answer), an action
//    changes nothing the second time and says so in the cook's words.

#include "services/tmd.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace trp::escrita {

// One order on the station: its business date, its sale (below sale 1, the pre-sale's
// control) and its production start.
struct ChavePedido {
    QDate data;
    std::int64_t ven = 0;
    std::int64_t ctrl = 0;
    QTime ini;
};

// A row named by its sequence alone: every sub-sequence of it.
constexpr int kQualquerSeqAux = -1;

// One production row as the screen showed it.
struct LinhaVista {
    int seq = 0;
    int seqAux = 0;  // or kQualquerSeqAux
    QString situacao;  // TRP_SITUACAO as shown ('A', 'E', 'F', 'C')
};

// What the action does to the rows it names.
struct Alteracao {
    ChavePedido pedido;
    std::vector<LinhaVista> linhas;
    // An automatic completion names no rows: it covers every row of the order that is
    // in one of these situations when it runs.
    QStringList situacoesDoPedido;
    // Situations of rows that go only along with others: a cancelled row is completed
    // with its order, never alone once the order's other rows were held or completed
    // elsewhere.
    QStringList acompanhantes;
    QString para;                 // the new TRP_SITUACAO
    bool gravarFim = true;        // TRP_HRPRODUCAOFIM gets the finish time
    // A reopen: TRP_HRPRODUCAOFIM, and with carimbarItens the items' finish times, are
    // cleared instead, so an open row never carries a finish time.
    bool limparFim = false;
    QString pedidoBaixado;        // TRP_PEDIDOBAIXADO ("S"/"N"); empty leaves it
    // The sale and pre-sale items of the moved rows get the finish time, when the
    // station records production times.
    bool carimbarItens = false;
    // The order's ticket, when this write produced rows of it (not only cleared
    // cancelled ones) and left none of its rows open or on hold (and the station feeds a
    // ticket panel).
    bool chamarSenha = false;
    // The terminal did it by itself, the order being past its time (the journal tells
    // it apart from a cook's action).
    bool automatica = false;
};

struct Resultado {
    int vistas = 0;   // rows the action named
    int movidas = 0;  // rows this write changed
    bool senhaChamada = false;
    QTime fim;        // the finish time written
    QString para;     // the situation the rows were to take
    // Another transaction kept the order's rows past the wait: nothing was written.
    bool ocupado = false;
    // Every row named is now in the situation it was to take (by this write or another).
    bool noDestino = false;
    // Every row of the order is completed or cancelled, as the write left it under its
    // lock: the screen need not read the order again to know it is finished.
    bool pedidoEncerrado = false;
    bool tudo() const { return movidas == vistas; }
    bool nada() const { return movidas == 0 && vistas > 0; }
};

// Another transaction kept the order's rows past the wait: nothing was written.
inline const QString kPedidoOcupado =
    QStringLiteral("O pedido está sendo alterado em outro terminal. Nada foi gravado; tente novamente.");

// Runs the action. Throws db::ConnectionLostError (the write's fate is then read back
// after the return, never guessed) and db::DbError for any other refusal of the
// server, after which nothing stands.
Resultado Gravar(TMD& md, const Alteracao& alteracao);

// The cook's words for an action that changed fewer rows than it named; empty when it
// changed them all. Item: the action named one item (with its components).
QString AvisoDoResultado(const Resultado& r, bool item);
// Shows that text over the screen without stopping it, when there is one.
void Avisar(const Resultado& r, bool item);

// How a write waits for another terminal before it tries again; tests put their own
// wait here. nullptr puts the real one back (the screen keeps painting).
using EsperaConflito = std::function<void(std::chrono::milliseconds)>;
void definirEsperaConflito(EsperaConflito espera);

// The statement that reads and locks the order's rows (store, station, key).
QString sqlTravarPedido(std::int32_t loja, std::int32_t trp, const ChavePedido& p);

}  // namespace trp::escrita
