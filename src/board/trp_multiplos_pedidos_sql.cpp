#include "board/trp_multiplos_pedidos_sql.h"

#include "db/schema_names.h"
#include "db/sql_text.h"

#include <QStringList>

namespace trp::sql_quadro {

using namespace trp::db;

namespace {
QString n(std::int64_t v) { return sql::integer(v); }

QString estacao(const QString& alias, std::int32_t loja, std::int32_t trp) {
    return alias + QStringLiteral(".LOJ_CODIGO = ") + n(loja) + QStringLiteral(" AND ") + alias +
           QStringLiteral(".TRP_CODIGO = ") + n(trp);
}

// The station's orders with a row in one situation: equality on the situation index.
QString pedidosNaSituacao(std::int32_t loja, std::int32_t trp, const QString& situacaoTRP) {
    return QStringLiteral("SELECT T.CAI_DATA, T.TRP_HRPRODUCAOINI, T.VEN_CONTROLE FROM TRP T WHERE ") +
           estacao(QStringLiteral("T"), loja, trp) + QStringLiteral(" AND T.TRP_SITUACAO = ") + sql::text(situacaoTRP);
}

// The distinct orders of a view as a derived table K. The open view reads its two
// situations as two index look-ups joined by UNION (which also drops the repeats),
// never as an OR, which would make the server walk the station's history.
QString pedidosDaVisao(std::int32_t loja, std::int32_t trp, Visao visao, bool aposMudarPagina) {
    switch (visao) {
    case Visao::Abertos:
        return pedidosNaSituacao(loja, trp, situacao::Aberto) + QStringLiteral(" UNION ") +
               pedidosNaSituacao(loja, trp, situacao::Cancelado);
    case Visao::Espera:
        return pedidosNaSituacao(loja, trp, situacao::EmEspera) +
               QStringLiteral(" GROUP BY T.CAI_DATA, T.TRP_HRPRODUCAOINI, T.VEN_CONTROLE");
    case Visao::Baixados: {
        // A sale's orders are completed when the sale has no row on the station in
        // another situation (after a page change: in an open, cancelled or held one).
        const QString outras = aposMudarPagina ? QStringLiteral("TR.TRP_SITUACAO IN ('A', 'C', 'E')")
                                               : QStringLiteral("TR.TRP_SITUACAO <> 'F'");
        return pedidosNaSituacao(loja, trp, situacao::Baixado) +
               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TRP TR WHERE ") + estacao(QStringLiteral("TR"), loja, trp) +
               QStringLiteral(" AND ") + outras +
               QStringLiteral(" AND TR.VEN_CONTROLE = T.VEN_CONTROLE) GROUP BY T.CAI_DATA, T.TRP_HRPRODUCAOINI, "
                              "T.VEN_CONTROLE");
    }
    }
    return {};
}

QString chave(const QString& alias, const ChavePedido& c) {
    return alias + QStringLiteral(".CAI_DATA = ") + sql::date(c.CAI_DATA) + QStringLiteral(" AND ") + alias +
           QStringLiteral(".TRP_HRPRODUCAOINI = ") + sql::time(c.TRP_HRPRODUCAOINI);
}

QString ou(const QStringList& condicoes) {
    if (condicoes.isEmpty()) return QStringLiteral("1 = 0");
    return QLatin1Char('(') + condicoes.join(QStringLiteral(") OR (")) + QLatin1Char(')');
}

const QString kColunasItem = QStringLiteral(
    "T.TRP_HRPRODUCAOINI, T.TRP_HRPRODUCAOFIM, T.VEN_CONTROLE, T.CAI_DATA, T.TRP_TIPOVENDA, T.TRP_SITUACAO, "
    "T.TRP_CTRLVENDA, T.TRP_CTRLVENDA2, T.TRP_INFADICIONAL, T.TRP_HORA, T.TRP_VIAGEM, T.TRP_QTDE, T.TRP_DESCRICAO, "
    "T.TRP_SEQAUX, T.TRP_COMBINADO, T.TRP_OBSDIGITADA, T.TRP_SEQ, T.VIT_NUMLANCTO, T.VIT_TIPOVENDASITE, "
    "COALESCE(T.TRP_COMPOSTO,'N') TRP_COMPOSTO, CASE T.TRP_TIPOVENDA WHEN '1' THEN 'Balcão' WHEN '2' THEN 'Delivery' "
    "WHEN '3' THEN 'Mesa' WHEN '4' THEN 'Cartão' WHEN '5' THEN 'NF Manual' END AS TIPOVENDA");

// Area order: time of day, sale, business date, then the rows of each order.
const QString kOrdemItens = QStringLiteral(
    " ORDER BY T.TRP_HRPRODUCAOINI, T.VEN_CONTROLE, T.CAI_DATA, T.TRP_CTRLVENDA, T.TRP_SEQ, T.TRP_SEQAUX");
}  // namespace

Visao VisaoDaSituacao(QChar s) {
    if (s == QLatin1Char('E')) return Visao::Espera;
    if (s == QLatin1Char('F')) return Visao::Baixados;
    return Visao::Abertos;
}

QString paginaPedidos(std::int32_t loja, std::int32_t trp, Visao visao, int qtde, int deslocamento,
                      bool aposMudarPagina) {
    return QStringLiteral("SELECT FIRST ") + n(qtde) + QStringLiteral(" SKIP ") + n(std::max(0, deslocamento)) +
           QStringLiteral(" K.VEN_CONTROLE, K.TRP_HRPRODUCAOINI, K.CAI_DATA FROM (") +
           pedidosDaVisao(loja, trp, visao, aposMudarPagina) +
           QStringLiteral(") K ORDER BY K.CAI_DATA, K.TRP_HRPRODUCAOINI, K.VEN_CONTROLE");
}

QString contarPedidos(std::int32_t loja, std::int32_t trp, Visao visao) {
    return QStringLiteral("SELECT COUNT(1) AS PEDIDOS FROM (") + pedidosDaVisao(loja, trp, visao, false) +
           QStringLiteral(") K");
}

QString itensDosPedidos(std::int32_t loja, std::int32_t trp, const std::vector<ChavePedido>& pedidos) {
    QStringList condicoes;
    for (const ChavePedido& c : pedidos)
        condicoes << chave(QStringLiteral("T"), c) + QStringLiteral(" AND T.VEN_CONTROLE = ") + n(c.VEN_CONTROLE);
    return QStringLiteral("SELECT ") + kColunasItem +
           QStringLiteral(", CP.PDV_CODIGO, CP.PDV_DESCRICAO, (SELECT FIRST 1 VP.PGE_CODIGO FROM VENDAPAGER VP "
                          "WHERE VP.LOJ_CODIGO = T.LOJ_CODIGO AND VP.CAI_DATA = T.CAI_DATA AND VP.VEN_CONTROLE = "
                          "T.VEN_CONTROLE AND VP.VPG_SITUACAO = 'A') AS PGE_CODIGO, CASE WHEN T.TRP_TIPOVENDA = 1 AND "
                          "T.VEN_CONTROLE < 1 THEN (SELECT FIRST 1 P.PRV_CTRLALEAT FROM PREVENDA P WHERE "
                          "P.LOJ_CODIGO = T.LOJ_CODIGO AND P.PRV_CONTROLE = T.TRP_CTRLVENDA) END AS PRV_CTRLALEAT "
                          "FROM TRP T LEFT JOIN CADPDV CP ON (CP.LOJ_CODIGO = T.LOJ_CODIGO AND CP.PDV_CODIGO = "
                          "T.PDV_CODIGO) WHERE ") +
           estacao(QStringLiteral("T"), loja, trp) + QStringLiteral(" AND (") + ou(condicoes) + QLatin1Char(')') +
           kOrdemItens;
}

QString recarregarPedidos(std::int32_t loja, std::int32_t trp, const std::vector<ChaveRecarga>& pedidos) {
    QStringList condicoes;
    for (const ChaveRecarga& c : pedidos)
        condicoes << chave(QStringLiteral("T"), c.pedido) +
                         (c.pedido.VEN_CONTROLE < 1
                              ? QStringLiteral(" AND T.TRP_CTRLVENDA = ") + n(c.TRP_CTRLVENDA)
                              : QStringLiteral(" AND T.VEN_CONTROLE = ") + n(c.pedido.VEN_CONTROLE));
    return QStringLiteral("SELECT ") + kColunasItem + QStringLiteral(" FROM TRP T WHERE ") +
           estacao(QStringLiteral("T"), loja, trp) + QStringLiteral(" AND (") + ou(condicoes) + QLatin1Char(')') +
           kOrdemItens;
}

QString situacaoVendas(std::int32_t loja, const std::vector<ChavePedido>& vendas) {
    QStringList condicoes;
    for (const ChavePedido& c : vendas)
        condicoes << QStringLiteral("V.CAI_DATA = ") + sql::date(c.CAI_DATA) + QStringLiteral(" AND V.VEN_CONTROLE = ") +
                         n(c.VEN_CONTROLE);
    condicoes.removeDuplicates();
    return QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_SITUACAO FROM VENDA V WHERE V.LOJ_CODIGO = ") +
           n(loja) + QStringLiteral(" AND (") + ou(condicoes) + QLatin1Char(')');
}

}  // namespace trp::sql_quadro
