#include "single_order/lista_pedidos_fontes.h"

#include "db/schema_names.h"
#include "db/sql_text.h"

#include <QStringList>
#include <vector>

namespace trp {

using namespace trp::db;

namespace {

// The count of the sale's rows that are not open, as the list statement computes it,
// for the order of the row aliased so.
QString qtdeFechado(const QString& alias) {
    return QStringLiteral("(SELECT COUNT(*) FROM TRP A WHERE A.LOJ_CODIGO = %1.LOJ_CODIGO AND A.CAI_DATA = "
                          "%1.CAI_DATA AND A.TRP_CODIGO = %1.TRP_CODIGO AND A.VEN_CONTROLE = %1.VEN_CONTROLE AND "
                          "A.TRP_SITUACAO <> %2 ) AS QTDE_FECHADO")
        .arg(alias, sql::text(situacao::Aberto));
}

// The entry read from the one row that a query chose as its order's first row.
QString entrada(const QString& escolha) {
    return QStringLiteral("SELECT E.LOJ_CODIGO, E.VEN_CONTROLE, E.TRP_CTRLVENDA, E.CAI_DATA, E.TRP_CODIGO, "
                          "E.TRP_HRPRODUCAOINI, E.MIN_SEQ, %1 FROM (%2) E")
        .arg(qtdeFechado(QStringLiteral("E")), escolha);
}

const QString kColunasLinha = QStringLiteral(
    "T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.CAI_DATA, T.TRP_CODIGO, T.TRP_HRPRODUCAOINI, T.TRP_SEQ AS MIN_SEQ");

// Walks on the station's index in list order: an order's rows are neighbours there and
// its first row carries its lowest TRP_SEQ.
const QString kOrdemIndice = QStringLiteral(
    "T.TRP_CODIGO, T.TRP_HRPRODUCAOINI, T.CAI_DATA, T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.TRP_SEQ");
const QString kOrdemIndiceDesc = QStringLiteral(
    "T.TRP_CODIGO DESC, T.TRP_HRPRODUCAOINI DESC, T.CAI_DATA DESC, T.LOJ_CODIGO DESC, T.VEN_CONTROLE DESC, "
    "T.TRP_CTRLVENDA DESC, T.TRP_SEQ DESC");
// How the walks write the start time: the column walks the station's index; the
// expression, which no index serves, sorts the rows another index found.
const QString kHora = QStringLiteral("T.TRP_HRPRODUCAOINI");
const QString kHoraSemIndice = QStringLiteral("(T.TRP_HRPRODUCAOINI + 0)");

// Sorts the few rows another index found: ordering by an expression keeps the server
// from walking the station's whole history in list order instead.
const QString kOrdemCandidatos = QStringLiteral(
    "T.TRP_HRPRODUCAOINI + 0, T.CAI_DATA, T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.TRP_SEQ");
// The last order first, and its lowest TRP_SEQ first.
const QString kOrdemCandidatosDesc = QStringLiteral(
    "T.TRP_HRPRODUCAOINI + 0 DESC, T.CAI_DATA DESC, T.LOJ_CODIGO DESC, T.VEN_CONTROLE DESC, T.TRP_CTRLVENDA DESC, "
    "T.TRP_SEQ");

// One column of the list order as an entry holds it: how the query writes the column,
// the entry's value as a literal, and whether the column may be NULL and the entry's is.
// A NULL comes before every value of its column, as in the station's index.
struct ColunaOrdem {
    QString coluna;
    QString valor;
    bool anulavel = false;
    bool nula = false;
};

QString maior(const ColunaOrdem& c) {
    return c.nula ? c.coluna + QStringLiteral(" IS NOT NULL") : c.coluna + QStringLiteral(" > ") + c.valor;
}
QString menor(const ColunaOrdem& c) {
    if (c.nula) return QStringLiteral("1 = 0");
    const QString menorQue = c.coluna + QStringLiteral(" < ") + c.valor;
    return c.anulavel ? QStringLiteral("(%1 OR %2 IS NULL)").arg(menorQue, c.coluna) : menorQue;
}
QString igual(const ColunaOrdem& c) {
    return c.nula ? c.coluna + QStringLiteral(" IS NULL") : c.coluna + QStringLiteral(" = ") + c.valor;
}

// hr is how the start time is written: the column, or an expression no index serves.
std::vector<ColunaOrdem> colunasOrdem(const EntradaPedido& e, const QString& hr) {
    return {{hr, sql::time(e.TRP_HRPRODUCAOINI), true, e.horaNula},
            {QStringLiteral("T.CAI_DATA"), sql::date(e.CAI_DATA)},
            {QStringLiteral("T.LOJ_CODIGO"), sql::integer(e.LOJ_CODIGO)},
            {QStringLiteral("T.VEN_CONTROLE"), sql::integer(e.VEN_CONTROLE), true, e.venNula},
            {QStringLiteral("T.TRP_CTRLVENDA"), sql::integer(e.TRP_CTRLVENDA), true, e.ctrlNulo}};
}

// The rows after (depois) or before the entry in list order, from column i on.
QString alemDe(const std::vector<ColunaOrdem>& colunas, std::size_t i, bool depois) {
    const QString passa = depois ? maior(colunas[i]) : menor(colunas[i]);
    if (i + 1 == colunas.size()) return passa;
    return QStringLiteral("(%1 OR (%2 AND %3))").arg(passa, igual(colunas[i]), alemDe(colunas, i + 1, depois));
}

// The rows after the entry, as one condition. A start time bounds the index walk from
// below; the NULL start times, first in the index, are few.
QString depois(const EntradaPedido& e, const QString& hr) {
    const std::vector<ColunaOrdem> colunas = colunasOrdem(e, hr);
    const QString resto = alemDe(colunas, 0, true);
    return e.horaNula ? resto : hr + QStringLiteral(" >= ") + colunas[0].valor + QStringLiteral(" AND ") + resto;
}

// The rows before the entry, as conditions in order of preference: walking backwards the
// NULL start times come last, after every start time below the entry's, which keeps
// bounding the walk from above.
QStringList antes(const EntradaPedido& e, const QString& hr) {
    const std::vector<ColunaOrdem> colunas = colunasOrdem(e, hr);
    if (e.horaNula) return {hr + QStringLiteral(" IS NULL AND ") + alemDe(colunas, 1, false)};
    return {hr + QStringLiteral(" <= ") + colunas[0].valor + QStringLiteral(" AND ") + alemDe(colunas, 0, false),
            hr + QStringLiteral(" IS NULL")};
}

EntradaPedido entradaDaLinha(const Dataset& d) {
    const auto valor = [&](const char* nome) -> const Value& { return d.fieldByName(QString::fromLatin1(nome)); };
    EntradaPedido e;
    e.LOJ_CODIGO = valor("LOJ_CODIGO").asInteger();
    e.VEN_CONTROLE = valor("VEN_CONTROLE").asInteger();
    e.TRP_CTRLVENDA = valor("TRP_CTRLVENDA").asInteger();
    e.CAI_DATA = valor("CAI_DATA").isNull() ? kDataZero : valor("CAI_DATA").asDate();
    e.TRP_CODIGO = valor("TRP_CODIGO").asInteger();
    e.TRP_HRPRODUCAOINI = valor("TRP_HRPRODUCAOINI").isNull() ? kHoraZero : valor("TRP_HRPRODUCAOINI").asTime();
    e.horaNula = valor("TRP_HRPRODUCAOINI").isNull();
    e.venNula = valor("VEN_CONTROLE").isNull();
    e.ctrlNulo = valor("TRP_CTRLVENDA").isNull();
    e.MIN_SEQ = valor("MIN_SEQ").asInteger();
    e.QTDE_FECHADO = valor("QTDE_FECHADO").asInteger();
    return e;
}

class FonteIndexada : public FonteListaPedidos {
public:
    FonteIndexada(TMD& md, const QString& situacao)
        : md_(md),
          estacao_(QStringLiteral("T.TRP_CODIGO = ") + sql::integer(md.iTRP_CODIGO)),
          situacao_(situacao.trimmed().isEmpty() ? QString()
                                                 : QStringLiteral(" AND T.TRP_SITUACAO = ") + sql::text(situacao)),
          situacaoO_(situacao.trimmed().isEmpty() ? QString()
                                                  : QStringLiteral(" AND O.TRP_SITUACAO = ") + sql::text(situacao)) {}

    // Every order: the ascending and descending station indexes give the neighbours
    // after reading a few rows. Orders with a row in a situation: the station's rows in
    // that situation (its open rows) are sorted.
    std::optional<EntradaPedido> primeira() override {
        return todos() ? linha(QString(), kOrdemIndice) : linha(QString(), kOrdemCandidatos);
    }
    std::optional<EntradaPedido> seguinte(const EntradaPedido& atual) override {
        return todos() ? linha(QStringLiteral(" AND ") + depois(atual, kHora), kOrdemIndice)
                       : linha(QStringLiteral(" AND ") + depois(atual, kHoraSemIndice), kOrdemCandidatos);
    }
    std::optional<EntradaPedido> ultima() override {
        return todos() ? ultimaLinhaDoPedido({QString()}) : linha(QString(), kOrdemCandidatosDesc);
    }
    std::optional<EntradaPedido> anterior(const EntradaPedido& atual) override {
        if (todos()) return ultimaLinhaDoPedido(comE(antes(atual, kHora)));
        QStringList escolhas;
        for (const QString& condicao : comE(antes(atual, kHoraSemIndice)))
            escolhas << escolha(condicao, kOrdemCandidatosDesc);
        return ler(entrada(sql::firstThatAnswers(escolhas)));
    }
    std::optional<EntradaPedido> localizarMinSeq(std::int64_t minSeq) override {
        return ler(entrada(escolha(comMinSeq(minSeq), kOrdemCandidatos)));
    }
    std::optional<EntradaPedido> localizarCtrlVenda(std::int64_t ctrlVenda) override {
        return ler(entrada(escolha(comCtrlVenda(ctrlVenda), kOrdemCandidatos)));
    }
    // Both locates of every refresh in one query: the second answers only when the
    // first finds nothing.
    std::optional<EntradaPedido> localizarMinSeqOuCtrlVenda(std::int64_t minSeq, std::int64_t ctrlVenda) override {
        return ler(sql::firstThatAnswers({entrada(escolha(comMinSeq(minSeq), kOrdemCandidatos)),
                                        entrada(escolha(comCtrlVenda(ctrlVenda), kOrdemCandidatos))}));
    }

private:
    bool todos() const { return situacao_.isEmpty(); }
    static QStringList comE(const QStringList& condicoes) {
        QStringList r;
        for (const QString& c : condicoes) r << QStringLiteral(" AND ") + c;
        return r;
    }

    std::optional<EntradaPedido> ler(const QString& sqlText) {
        Query q;
        md_.Consultar(sqlText, q, transacao::Principal);
        if (q->isEmpty()) return std::nullopt;  // throws when the statement failed
        return entradaDaLinha(*q);
    }

    // A row with that TRP_SEQ and none of its order (in the situation) below it: one
    // row per business date, found on the station's (TRP_SEQ, situation) index. NULL key
    // columns group together, as in the list statement.
    QString comMinSeq(std::int64_t minSeq) const {
        return QStringLiteral(" AND T.TRP_SEQ = %1 AND NOT EXISTS (SELECT 1 FROM TRP O WHERE O.TRP_CODIGO = "
                              "T.TRP_CODIGO AND O.TRP_HRPRODUCAOINI IS NOT DISTINCT FROM T.TRP_HRPRODUCAOINI AND "
                              "O.CAI_DATA = T.CAI_DATA AND O.LOJ_CODIGO = T.LOJ_CODIGO AND O.VEN_CONTROLE IS NOT "
                              "DISTINCT FROM T.VEN_CONTROLE AND O.TRP_CTRLVENDA IS NOT DISTINCT FROM T.TRP_CTRLVENDA "
                              "AND O.TRP_SEQ < T.TRP_SEQ%2)")
            .arg(sql::integer(minSeq), situacaoO_);
    }
    static QString comCtrlVenda(std::int64_t ctrlVenda) {
        return QStringLiteral(" AND T.TRP_CTRLVENDA = ") + sql::integer(ctrlVenda);
    }

    // The first row in that order among the station's rows (in the situation) that
    // meet the condition.
    QString escolha(const QString& condicao, const QString& ordem) const {
        return QStringLiteral("SELECT FIRST 1 %1 FROM TRP T WHERE %2%3%4 ORDER BY %5")
            .arg(kColunasLinha, estacao_, situacao_, condicao, ordem);
    }
    std::optional<EntradaPedido> linha(const QString& condicao, const QString& ordem) {
        return ler(entrada(escolha(condicao, ordem)));
    }

    // Backwards the index gives an order's last row: its order is read again from its
    // key for its lowest TRP_SEQ. The conditions are tried in their order.
    std::optional<EntradaPedido> ultimaLinhaDoPedido(const QStringList& condicoes) {
        QStringList ultimas;
        for (const QString& condicao : condicoes)
            ultimas << QStringLiteral("SELECT FIRST 1 T.TRP_CODIGO, T.TRP_HRPRODUCAOINI, T.CAI_DATA, T.LOJ_CODIGO, "
                                      "T.VEN_CONTROLE, T.TRP_CTRLVENDA FROM TRP T WHERE ") +
                           estacao_ + condicao + QStringLiteral(" ORDER BY ") + kOrdemIndiceDesc;
        return ler(entrada(
            QStringLiteral("SELECT FIRST 1 %1 FROM (%2) P JOIN TRP T ON T.TRP_CODIGO = P.TRP_CODIGO AND "
                           "T.TRP_HRPRODUCAOINI IS NOT DISTINCT FROM P.TRP_HRPRODUCAOINI AND T.CAI_DATA = P.CAI_DATA "
                           "AND T.LOJ_CODIGO = P.LOJ_CODIGO AND T.VEN_CONTROLE IS NOT DISTINCT FROM P.VEN_CONTROLE "
                           "AND T.TRP_CTRLVENDA IS NOT DISTINCT FROM P.TRP_CTRLVENDA ORDER BY T.TRP_SEQ")
                .arg(kColunasLinha, sql::firstThatAnswers(ultimas))));
    }

    TMD& md_;
    QString estacao_;
    QString situacao_;
    QString situacaoO_;
};

}  // namespace

QString sqlListaPedidos(std::int32_t trp, const QString& situacao) {
    QString s = QStringLiteral(
                    "SELECT T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.CAI_DATA, T.TRP_CODIGO, "
                    "T.TRP_HRPRODUCAOINI, MIN(T.TRP_SEQ) as MIN_SEQ, %1 FROM TRP T WHERE T.TRP_CODIGO = %2")
                    .arg(qtdeFechado(QStringLiteral("T")), sql::integer(trp));
    if (!situacao.trimmed().isEmpty()) s += QStringLiteral(" AND T.TRP_SITUACAO = ") + sql::text(situacao);
    s += QStringLiteral(" GROUP BY T.LOJ_CODIGO, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.CAI_DATA, T.TRP_CODIGO, "
                        "T.TRP_HRPRODUCAOINI ORDER BY 6");
    return s;
}

std::unique_ptr<FonteListaPedidos> criarFonteListaPedidos(TMD& md, const QString& situacao) {
    return std::make_unique<FonteIndexada>(md, situacao);
}

}  // namespace trp
