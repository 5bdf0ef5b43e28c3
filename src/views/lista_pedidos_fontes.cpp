#include "views/lista_pedidos_fontes.h"

#include "db/sql_text.h"

#include <vector>

namespace trp {

using namespace trp::db;

namespace {

EntradaPedido entradaDaLinha(const Dataset& d, int linha) {
    const auto valor = [&](const char* nome) -> const Value& {
        return d.value(linha, d.fieldIndex(QString::fromLatin1(nome)));
    };
    EntradaPedido e;
    e.LOJ_CODIGO = valor("LOJ_CODIGO").asInteger();
    e.VEN_CONTROLE = valor("VEN_CONTROLE").asInteger();
    e.TRP_CTRLVENDA = valor("TRP_CTRLVENDA").asInteger();
    e.CAI_DATA = valor("CAI_DATA").isNull() ? kDataZero : valor("CAI_DATA").asDate();
    e.TRP_CODIGO = valor("TRP_CODIGO").asInteger();
    e.TRP_HRPRODUCAOINI = valor("TRP_HRPRODUCAOINI").isNull() ? kHoraZero : valor("TRP_HRPRODUCAOINI").asTime();
    e.MIN_SEQ = valor("MIN_SEQ").asInteger();
    e.QTDE_FECHADO = valor("QTDE_FECHADO").asInteger();
    return e;
}

// The count of the sale's rows that are not open, as the list statement computes it.
const QString kQtdeFechado = QStringLiteral(
    "(SELECT COUNT(*) FROM TRP A WHERE A.LOJ_CODIGO = T.LOJ_CODIGO AND A.CAI_DATA = T.CAI_DATA AND "
    "A.TRP_CODIGO = T.TRP_CODIGO AND A.VEN_CONTROLE = T.VEN_CONTROLE AND A.TRP_SITUACAO <> 'A' ) AS QTDE_FECHADO");

// ---- The orders with a row in one situation: read whole ---------------------------

class FonteComSituacao : public FonteListaPedidos {
public:
    explicit FonteComSituacao(std::vector<EntradaPedido> entradas) : entradas_(std::move(entradas)) {}

    std::optional<EntradaPedido> primeira() override { return em(0); }
    std::optional<EntradaPedido> ultima() override { return em(static_cast<int>(entradas_.size()) - 1); }
    std::optional<EntradaPedido> seguinte(const EntradaPedido& atual) override {
        const int i = posicao(atual);
        return i < 0 ? std::nullopt : em(i + 1);
    }
    std::optional<EntradaPedido> anterior(const EntradaPedido& atual) override {
        const int i = posicao(atual);
        return i < 0 ? std::nullopt : em(i - 1);
    }
    std::optional<EntradaPedido> localizarMinSeq(std::int64_t minSeq) override {
        for (const EntradaPedido& e : entradas_)
            if (e.MIN_SEQ == minSeq) return e;
        return std::nullopt;
    }
    std::optional<EntradaPedido> localizarCtrlVenda(std::int64_t ctrlVenda) override {
        for (const EntradaPedido& e : entradas_)
            if (e.TRP_CTRLVENDA == ctrlVenda) return e;
        return std::nullopt;
    }

private:
    std::optional<EntradaPedido> em(int i) const {
        if (i < 0 || i >= static_cast<int>(entradas_.size())) return std::nullopt;
        return entradas_[static_cast<std::size_t>(i)];
    }
    // Entries are distinct orders, so the order key finds the current one.
    int posicao(const EntradaPedido& e) const {
        for (std::size_t i = 0; i < entradas_.size(); ++i)
            if (entradas_[i].mesmoPedido(e)) return static_cast<int>(i);
        return -1;
    }

    std::vector<EntradaPedido> entradas_;
};

// ---- Every order of the station: indexed neighbour queries ------------------------
//
// The orders are walked on the station's index in the order (TRP_HRPRODUCAOINI,
// CAI_DATA, LOJ_CODIGO, VEN_CONTROLE, TRP_CTRLVENDA, TRP_SEQ): an order's rows are
// neighbours there and its first row carries its lowest TRP_SEQ, so the first row
// after (or before) an order is the next (previous) order. The ascending and the
// descending index of schema/quenzo.sql let the server stop after a few rows.

const QString kColunasOrdem = QStringLiteral(
    "T.TRP_CODIGO, T.TRP_HRPRODUCAOINI, T.CAI_DATA, T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.TRP_SEQ");
const QString kColunasOrdemDesc = QStringLiteral(
    "T.TRP_CODIGO DESC, T.TRP_HRPRODUCAOINI DESC, T.CAI_DATA DESC, T.LOJ_CODIGO DESC, T.VEN_CONTROLE DESC, "
    "T.TRP_CTRLVENDA DESC, T.TRP_SEQ DESC");
// Sorting the few candidate rows of a locate by an expression keeps the server from
// walking the whole station's index in list order to find them.
const QString kOrdemCandidatos = QStringLiteral(
    "T.TRP_HRPRODUCAOINI + 0, T.CAI_DATA, T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.TRP_SEQ");

QString colunasEntrada() {
    return QStringLiteral("T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.CAI_DATA, T.TRP_CODIGO, "
                          "T.TRP_HRPRODUCAOINI, T.TRP_SEQ AS MIN_SEQ, ") +
           kQtdeFechado;
}

// The rows after (maior) or before the order e in list order.
QString depoisOuAntes(const EntradaPedido& e, bool maior) {
    const QString op = maior ? QStringLiteral(">") : QStringLiteral("<");
    const QString opIgual = maior ? QStringLiteral(">=") : QStringLiteral("<=");
    const QString hr = sql::time(e.TRP_HRPRODUCAOINI);
    const QString data = sql::date(e.CAI_DATA);
    const QString loja = sql::integer(e.LOJ_CODIGO);
    const QString ven = sql::integer(e.VEN_CONTROLE);
    return QStringLiteral(
               "T.TRP_HRPRODUCAOINI %2 %3 AND (T.TRP_HRPRODUCAOINI %1 %3 OR (T.TRP_HRPRODUCAOINI = %3 AND "
               "(T.CAI_DATA %1 %4 OR (T.CAI_DATA = %4 AND (T.LOJ_CODIGO %1 %5 OR (T.LOJ_CODIGO = %5 AND "
               "(T.VEN_CONTROLE %1 %6 OR (T.VEN_CONTROLE = %6 AND T.TRP_CTRLVENDA %1 %7))))))))")
        .arg(op, opIgual, hr, data, loja, ven, sql::integer(e.TRP_CTRLVENDA));
}

class FonteTodosPedidos : public FonteListaPedidos {
public:
    explicit FonteTodosPedidos(TMD& md) : md_(md), trp_(sql::integer(md.iTRP_CODIGO)) {}

    std::optional<EntradaPedido> primeira() override {
        return ler(QStringLiteral("SELECT FIRST 1 %1 FROM TRP T WHERE T.TRP_CODIGO = %2 ORDER BY %3")
                       .arg(colunasEntrada(), trp_, kColunasOrdem));
    }
    std::optional<EntradaPedido> seguinte(const EntradaPedido& atual) override {
        return ler(QStringLiteral("SELECT FIRST 1 %1 FROM TRP T WHERE T.TRP_CODIGO = %2 AND %3 ORDER BY %4")
                       .arg(colunasEntrada(), trp_, depoisOuAntes(atual, true), kColunasOrdem));
    }
    // Backwards the index gives the order's last row: the order is read again from its
    // key to take its lowest TRP_SEQ.
    std::optional<EntradaPedido> ultima() override { return pedidoDaLinha(QString()); }
    std::optional<EntradaPedido> anterior(const EntradaPedido& atual) override {
        return pedidoDaLinha(QStringLiteral(" AND ") + depoisOuAntes(atual, false));
    }
    // An order whose lowest TRP_SEQ is the value: a row with that TRP_SEQ and no row
    // of its order below it. One row per business date has the value.
    std::optional<EntradaPedido> localizarMinSeq(std::int64_t minSeq) override {
        return ler(QStringLiteral(
                       "SELECT FIRST 1 %1 FROM TRP T WHERE T.TRP_CODIGO = %2 AND T.TRP_SEQ = %3 AND NOT EXISTS "
                       "(SELECT 1 FROM TRP O WHERE O.TRP_CODIGO = T.TRP_CODIGO AND O.TRP_HRPRODUCAOINI = "
                       "T.TRP_HRPRODUCAOINI AND O.CAI_DATA = T.CAI_DATA AND O.LOJ_CODIGO = T.LOJ_CODIGO AND "
                       "O.VEN_CONTROLE = T.VEN_CONTROLE AND O.TRP_CTRLVENDA = T.TRP_CTRLVENDA AND O.TRP_SEQ < "
                       "T.TRP_SEQ) ORDER BY %4")
                       .arg(colunasEntrada(), trp_, sql::integer(minSeq), kOrdemCandidatos));
    }
    std::optional<EntradaPedido> localizarCtrlVenda(std::int64_t ctrlVenda) override {
        return ler(QStringLiteral("SELECT FIRST 1 %1 FROM TRP T WHERE T.TRP_CODIGO = %2 AND T.TRP_CTRLVENDA = %3 "
                                  "ORDER BY %4")
                       .arg(colunasEntrada(), trp_, sql::integer(ctrlVenda), kOrdemCandidatos));
    }

private:
    std::optional<EntradaPedido> ler(const QString& sqlText) {
        Query q;
        md_.Consultar(sqlText, q, transacao::Principal);
        if (q->isEmpty()) return std::nullopt;  // throws when the statement failed
        return entradaDaLinha(*q, 0);
    }

    // The order of the last row (in list order) that the condition leaves.
    std::optional<EntradaPedido> pedidoDaLinha(const QString& condicao) {
        return ler(QStringLiteral(
                       "SELECT FIRST 1 %1 FROM (SELECT FIRST 1 T.TRP_CODIGO, T.TRP_HRPRODUCAOINI, T.CAI_DATA, "
                       "T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA FROM TRP T WHERE T.TRP_CODIGO = %2%3 ORDER BY "
                       "%4) P JOIN TRP T ON T.TRP_CODIGO = P.TRP_CODIGO AND T.TRP_HRPRODUCAOINI = "
                       "P.TRP_HRPRODUCAOINI AND T.CAI_DATA = P.CAI_DATA AND T.LOJ_CODIGO = P.LOJ_CODIGO AND "
                       "T.VEN_CONTROLE = P.VEN_CONTROLE AND T.TRP_CTRLVENDA = P.TRP_CTRLVENDA ORDER BY T.TRP_SEQ")
                       .arg(colunasEntrada(), trp_, condicao, kColunasOrdemDesc));
    }

    TMD& md_;
    QString trp_;
};

}  // namespace

QString sqlListaPedidos(std::int32_t trp, const QString& situacao) {
    QString s = QStringLiteral(
                    "SELECT T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.CAI_DATA, T.TRP_CODIGO, "
                    "T.TRP_HRPRODUCAOINI, MIN(T.TRP_SEQ) as MIN_SEQ, %1 FROM TRP T WHERE T.TRP_CODIGO = %2")
                    .arg(kQtdeFechado, sql::integer(trp));
    if (!situacao.trimmed().isEmpty()) s += QStringLiteral(" AND T.TRP_SITUACAO = ") + sql::text(situacao);
    s += QStringLiteral(" GROUP BY T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.CAI_DATA, T.TRP_CODIGO, "
                        "T.TRP_HRPRODUCAOINI ORDER BY 6");
    return s;
}

std::unique_ptr<FonteListaPedidos> criarFonteComSituacao(TMD& md, const QString& situacao) {
    Query q;
    md.Consultar(sqlListaPedidos(md.iTRP_CODIGO, situacao), q, transacao::Principal);
    std::vector<EntradaPedido> entradas;
    const int n = q->recordCount();  // throws when the statement failed
    entradas.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) entradas.push_back(entradaDaLinha(*q, i));
    return std::make_unique<FonteComSituacao>(std::move(entradas));
}

std::unique_ptr<FonteListaPedidos> criarFonteTodosPedidos(TMD& md) { return std::make_unique<FonteTodosPedidos>(md); }

}  // namespace trp
