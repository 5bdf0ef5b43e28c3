#include "contador_sql.h"
#include "rede_bench.h"

#include "db/connection.h"
#include "db/dataset.h"

#include <QElapsedTimer>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {
std::atomic<std::int64_t> contagem{0};
std::atomic<std::int64_t> nsDentro{0};
// TRP_BENCH_SQL=1 writes every statement to stderr (its first 160 characters) with its
// milliseconds, to see what an operation runs; TRP_BENCH_SQL=full writes them whole, to
// read their plans.
const char* const mostrar = std::getenv("TRP_BENCH_SQL");
// With the network tool, the round trips of each statement shown too.
struct Medicao {
    QElapsedTimer relogio;
    std::optional<std::uint64_t> idas = trp::bench::idasEVoltas();
    Medicao() { relogio.start(); }
};
void contar(const QString& sql, const Medicao& m) {
    const std::int64_t ns = m.relogio.nsecsElapsed();
    ++contagem;
    nsDentro += ns;
    if (!mostrar) return;
    const QString texto = sql.simplified();
    const std::optional<std::uint64_t> idas = trp::bench::idasEVoltas();
    std::fprintf(stderr, "SQL %.2f ms %s%s\n", ns / 1e6,
                 idas && m.idas ? qPrintable(QStringLiteral("%1 round trips ").arg(*idas - *m.idas)) : "",
                 qPrintable(std::strcmp(mostrar, "full") == 0 ? texto : texto.left(160)));
}
}

// The linker option --wrap sends the data module's calls of these two members here;
// __real_ names the members themselves.
extern "C" {
void __real__ZN3trp2db7Dataset4openEv(trp::db::Dataset* self);
void __wrap__ZN3trp2db7Dataset4openEv(trp::db::Dataset* self) {
    const Medicao m;
    __real__ZN3trp2db7Dataset4openEv(self);
    contar(self->sql(), m);
}

void __real__ZN3trp2db10Connection16executeImmediateERNS0_11TransactionERK7QString(trp::db::Connection* self,
                                                                                    trp::db::Transaction& tr,
                                                                                    const QString& sql);
void __wrap__ZN3trp2db10Connection16executeImmediateERNS0_11TransactionERK7QString(trp::db::Connection* self,
                                                                                    trp::db::Transaction& tr,
                                                                                    const QString& sql) {
    const Medicao m;
    __real__ZN3trp2db10Connection16executeImmediateERNS0_11TransactionERK7QString(self, tr, sql);
    contar(sql, m);
}

// Returns the rows the statement changed, as the wrapped function does: the data
// module writes them to the log.
std::uint64_t __real__ZN3trp2db10Connection7executeERNS0_11TransactionERK7QString(trp::db::Connection* self,
                                                                                   trp::db::Transaction& tr,
                                                                                   const QString& sql);
std::uint64_t __wrap__ZN3trp2db10Connection7executeERNS0_11TransactionERK7QString(trp::db::Connection* self,
                                                                                   trp::db::Transaction& tr,
                                                                                   const QString& sql) {
    const Medicao m;
    const std::uint64_t linhas = __real__ZN3trp2db10Connection7executeERNS0_11TransactionERK7QString(self, tr, sql);
    contar(sql, m);
    return linhas;
}
}

namespace trp::bench {

std::int64_t instrucoesExecutadas() { return contagem.load(); }

std::int64_t nsEmInstrucoes() { return nsDentro.load(); }

}  // namespace trp::bench
