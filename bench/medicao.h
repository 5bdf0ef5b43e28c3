#pragma once
// What every benchmark program shares: timing an operation in runs and rounds, the
// table line it prints, the dialogs nobody answers and the reference query of the
// station's open rows.

#include "services/dialogs_service.h"
#include "services/tmd.h"

#include <functional>
#include <string>

namespace trp::bench {

// The view's messages ("Início do arquivo...") are answered by nobody here;
// confirmations are answered yes.
class DialogosMudos : public DialogsService {
public:
    void caixaMensagem(const QString& texto, TipoCaixa) override;
    void exibirMensagem(const QString&, const QString&, bool) override {}
    bool exibirConfirmacao(const QString&) override { return true; }
};

struct Medida {
    double ms = 0;          // wall time per operation
    double msBanco = 0;     // of which inside the statements (run and fetched)
    double instrucoes = 0;  // statements per operation
    // Round trips per operation through the network tool (rede_bench.h); negative when
    // the terminal attaches directly.
    double idasEVoltas = -1;
    // Processor time of the measuring thread (the screen's) per operation: its own
    // work, without the time it only waited for the database.
    double msCpuDaThread = 0;
};

// The round trips of a table's last column: "–" when not counted.
std::string textoIdasEVoltas(const Medida& m);

// Runs the operation n times after the preparation of each run (not measured).
Medida medir(int n, const std::function<void(int)>& preparar, const std::function<void(int)>& operacao);

// The same in rounds, for operations that can run again and again: the median round,
// so that another program's burst on the machine does not decide the figure.
Medida medirEmRodadas(int rodadas, int n, const std::function<void(int)>& preparar,
                      const std::function<void(int)>& operacao);

// One query of all the station's open rows (every column): the cost of "reading the
// open orders" on this machine, which the views' ticks are set against.
Medida medirReferencia(TMD& md);

// The operation and the reference query in alternating rounds, so that both meet the
// same load of the machine: the median round of each.
struct MedidaComReferencia {
    Medida operacao;
    Medida referencia;
};
MedidaComReferencia medirComReferencia(TMD& md, int rodadas, int n, const std::function<void(int)>& operacao);

// A line of the table: operation, history rows, open orders, ms, statements, round trips.
void linha(const char* operacao, int historico, int abertos, const Medida& m);

}  // namespace trp::bench
