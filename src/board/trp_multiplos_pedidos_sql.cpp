#include "board/trp_multiplos_pedidos_sql.h"

#include "core/chave_nula.h"
#include "core/datas_producao.h"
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

// A row's pre-sale, which keeps apart the pre-sales of one second (0 on a sale's row).
const QString kPreVenda = QStringLiteral("IIF(T.VEN_CONTROLE < 1, T.TRP_CTRLVENDA, 0)");
// The key columns of an order.
const QString kColunasChave = QStringLiteral("SELECT T.CAI_DATA, T.TRP_HRPRODUCAOINI, T.VEN_CONTROLE, ") + kPreVenda +
                              QStringLiteral(" AS PRE_VENDA");

// The station's orders with a row in one situation: equality on the situation index.
QString pedidosNaSituacao(std::int32_t loja, std::int32_t trp, const QString& situacaoTRP) {
    return kColunasChave + QStringLiteral(" FROM TRP T WHERE ") +
           estacao(QStringLiteral("T"), loja, trp) + QStringLiteral(" AND T.TRP_SITUACAO = ") + sql::text(situacaoTRP);
}

// No row of the order's sale on the station in one of the situations. A sale is looked
// up by its date and number (the sale index; the station compared as an expression so
// that the server keeps that index), a pre-sale by its own control (the control's
// index; its date and number compared as expressions): every pre-sale of a day carries
// sale 0, and looking one up by the sale index would walk them all.
QString semOutras(std::int32_t trp, const QString& outras) {
    return QStringLiteral(" AND ((T.VEN_CONTROLE >= 1 AND NOT EXISTS (SELECT 1 FROM TRP TR WHERE TR.LOJ_CODIGO = "
                          "T.LOJ_CODIGO AND TR.CAI_DATA = T.CAI_DATA AND TR.VEN_CONTROLE = T.VEN_CONTROLE AND "
                          "TR.TRP_CODIGO + 0 = ") +
           n(trp) + QStringLiteral(" AND ") + outras +
           QStringLiteral(")) OR (T.VEN_CONTROLE < 1 AND NOT EXISTS (SELECT 1 FROM TRP TR WHERE TR.LOJ_CODIGO = "
                          "T.LOJ_CODIGO AND TR.TRP_CODIGO = ") +
           n(trp) +
           QStringLiteral(" AND TR.TRP_CTRLVENDA = T.TRP_CTRLVENDA AND TR.CAI_DATA + 0 = T.CAI_DATA AND "
                          "TR.VEN_CONTROLE + 0 = T.VEN_CONTROLE AND ") +
           outras + QStringLiteral(")))");
}

const QString kGrupo = QStringLiteral(" GROUP BY T.CAI_DATA, T.TRP_HRPRODUCAOINI, T.VEN_CONTROLE, ") + kPreVenda;

// The distinct orders of the open or the hold view as a derived table K. The open view
// reads its two situations as two index look-ups joined by UNION (which also drops the
// repeats), never as an OR, which would make the server walk the station's history.
QString pedidosDaVisao(std::int32_t loja, std::int32_t trp, Visao visao) {
    if (visao == Visao::Espera) return pedidosNaSituacao(loja, trp, situacao::EmEspera) + kGrupo;
    return pedidosNaSituacao(loja, trp, situacao::Aberto) + QStringLiteral(" UNION ") +
           pedidosNaSituacao(loja, trp, situacao::Cancelado);
}

// A start time or sale number a till left NULL is read as zero and selects the NULLs
// (core/chave_nula.h): such an order is shown and completed like any other.
QString chave(const QString& alias, const ChavePedido& c) {
    return alias + QStringLiteral(".CAI_DATA = ") + sql::date(c.CAI_DATA) + QStringLiteral(" AND ") +
           chave::IgualHora(alias + QStringLiteral(".TRP_HRPRODUCAOINI"), c.TRP_HRPRODUCAOINI);
}

// An order's rows: its date, start and sale, and a pre-sale's control.
QString chaveCompleta(const QString& alias, const ChavePedido& c) {
    QString s = chave(alias, c) + QStringLiteral(" AND ") +
                chave::Igual(alias + QStringLiteral(".VEN_CONTROLE"), c.VEN_CONTROLE);
    if (c.VEN_CONTROLE < 1) s += QStringLiteral(" AND ") + alias + QStringLiteral(".TRP_CTRLVENDA = ") + n(c.PRE_VENDA);
    return s;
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

// The sale's state of a row, for the header pictures.
const QString kSituacaoVenda = QStringLiteral(
    "(SELECT V.VEN_SITUACAO FROM VENDA V WHERE V.LOJ_CODIGO = T.LOJ_CODIGO AND V.CAI_DATA = T.CAI_DATA AND "
    "V.VEN_CONTROLE = T.VEN_CONTROLE) AS VEN_SITUACAO");

// The rows of the orders read again, each with its sale's state, which the header
// pictures need (no order: the caller sorts).
QString linhasARecarregar(std::int32_t loja, std::int32_t trp, const std::vector<ChavePedido>& pedidos) {
    QStringList condicoes;
    for (const ChavePedido& c : pedidos)
        condicoes << chave(QStringLiteral("T"), c) +
                         (c.VEN_CONTROLE < 1 ? QStringLiteral(" AND T.TRP_CTRLVENDA = ") + n(c.PRE_VENDA)
                                             : QStringLiteral(" AND T.VEN_CONTROLE = ") + n(c.VEN_CONTROLE));
    return QStringLiteral("SELECT ") + kColunasItem +
           QLatin1String(", ") + kSituacaoVenda + QStringLiteral(" FROM TRP T WHERE ") +
           estacao(QStringLiteral("T"), loja, trp) + QStringLiteral(" AND (") + ou(condicoes) + QLatin1Char(')');
}

}  // namespace

Visao VisaoDaSituacao(QChar s) {
    if (s == QLatin1Char('E')) return Visao::Espera;
    if (s == QLatin1Char('F')) return Visao::Baixados;
    return Visao::Abertos;
}

QString paginaPedidos(std::int32_t loja, std::int32_t trp, Visao visao, int qtde, int deslocamento) {
    return QStringLiteral("SELECT FIRST ") + n(qtde) + QStringLiteral(" SKIP ") + n(std::max(0, deslocamento)) +
           QStringLiteral(" K.VEN_CONTROLE, K.TRP_HRPRODUCAOINI, K.CAI_DATA, K.PRE_VENDA FROM (") +
           pedidosDaVisao(loja, trp, visao) +
           QStringLiteral(") K ORDER BY K.CAI_DATA, K.TRP_HRPRODUCAOINI, K.VEN_CONTROLE, K.PRE_VENDA");
}

QString linhasBaixadas(std::int32_t loja, std::int32_t trp, int linhas, bool aposMudarPagina, const QDate& hoje) {
    // The station's produced rows of the dates in production, newest first along the
    // station's descending day index, so that the server stops after the rows asked
    // for instead of reading and grouping the whole day. A sale's rows are produced
    // when the sale has no row on the station in another situation (after a page
    // change: in an open, cancelled or held one).
    const QString outras = aposMudarPagina ? QStringLiteral("TR.TRP_SITUACAO IN ('A', 'C', 'E')")
                                           : QStringLiteral("TR.TRP_SITUACAO <> 'F'");
    return QStringLiteral("SELECT FIRST ") + n(std::max(1, linhas)) +
           QStringLiteral(" T.CAI_DATA, T.TRP_HRPRODUCAOINI, T.VEN_CONTROLE, ") + kPreVenda +
           QStringLiteral(" AS PRE_VENDA FROM TRP T WHERE ") + estacao(QStringLiteral("T"), loja, trp) +
           QStringLiteral(" AND T.CAI_DATA <= ") + SQLDia(hoje) + QStringLiteral(" AND T.CAI_DATA >= (SELECT MIN(D.CAI_DATA) FROM (") +
           SQLDatasEmProducao(loja, trp, hoje) + QStringLiteral(") D) AND T.TRP_SITUACAO || '' = 'F'") +
           semOutras(trp, outras) +
           QStringLiteral(" ORDER BY T.CAI_DATA DESC, T.TRP_HRPRODUCAOINI DESC, T.VEN_CONTROLE DESC, T.TRP_CTRLVENDA DESC");
}

QString contarPedidos(std::int32_t loja, std::int32_t trp, Visao visao) {
    return QStringLiteral("SELECT COUNT(1) AS PEDIDOS FROM (") + pedidosDaVisao(loja, trp, visao) +
           QStringLiteral(") K");
}

QString contagensDoQuadro(std::int32_t loja, std::int32_t trp, const QDate& hoje,
                          const std::vector<ChavePedido>& recarregar, bool comBaixados) {
    // The open view's orders (a row in 'A' or 'C') and those with an open row, the hold
    // view's orders, and a mark of the station's open and held rows, in one pass over
    // each view's rows from the situation index, whatever their dates: an order
    // completed, held, released or cancelled, or a new one, changes the mark.
    const auto linhas = [&](const QString& sit, bool aberta) {
        return QStringLiteral("SELECT T.CAI_DATA, T.TRP_HRPRODUCAOINI, T.VEN_CONTROLE, ") + kPreVenda +
               QStringLiteral(" AS PRE_VENDA, ") +
               (aberta ? QStringLiteral("1 AS N, T.TRP_SEQ AS SEQ, T.CAI_DATA - DATE '2000-01-01' AS DIAS")
                       : QStringLiteral("0, 0, 0")) +
               QStringLiteral(" FROM TRP T WHERE ") + estacao(QStringLiteral("T"), loja, trp) +
               QStringLiteral(" AND T.TRP_SITUACAO = ") + sql::text(sit);
    };
    const auto porPedido = [](const QString& uniao) {
        return QStringLiteral("SELECT SUM(U.N) AS N, SUM(U.SEQ) AS SEQ, SUM(U.DIAS) AS DIAS FROM (") + uniao +
               QStringLiteral(") U GROUP BY U.CAI_DATA, U.TRP_HRPRODUCAOINI, U.VEN_CONTROLE, U.PRE_VENDA");
    };
    const QString marca = QStringLiteral("COALESCE(SUM(K.N), 0) || '/' || COALESCE(SUM(K.SEQ), 0) || '/' || "
                                         "COALESCE(SUM(K.DIAS), 0) AS MARCA");
    const QString abertos = QStringLiteral("SELECT COUNT(1) AS ABERTOS, COALESCE(SUM(SIGN(K.N)), 0) AS COM_ABERTO, ") +
                            marca + QStringLiteral(" FROM (") +
                            porPedido(linhas(situacao::Aberto, true) + QStringLiteral(" UNION ALL ") +
                                      linhas(situacao::Cancelado, false)) +
                            QStringLiteral(") K");
    const QString espera = QStringLiteral("SELECT COUNT(1) AS ESPERA, ") + marca + QStringLiteral(" FROM (") +
                           porPedido(linhas(situacao::EmEspera, true)) + QStringLiteral(") K");
    // The server's clock goes outside the aggregates: over a station with no row in
    // production a MAX of it would be NULL, and the board would lose its clock.
    QString contagens =
        QStringLiteral("SELECT A.*, CURRENT_DATE AS DATASERV, CURRENT_TIME AS HORASERV FROM (SELECT (SELECT COUNT(1) "
                       "FROM CADTRP CT WHERE CT.LOJ_CODIGO = ") +
        n(loja) + QStringLiteral(" AND CT.TRP_CODIGO = ") + n(trp) +
        QStringLiteral(" AND CT.TRP_TIPO = 'M') AS ESTACAO_M, O.ABERTOS, O.COM_ABERTO, E.ESPERA, O.MARCA || ':' || "
                       "E.MARCA AS MARCA");
    const QString fontes = QStringLiteral(" FROM (") + abertos + QStringLiteral(") O CROSS JOIN (") + espera +
                           QStringLiteral(") E");
    if (comBaixados) {
        // One pass over the station's rows of the dates in production (the primary key),
        // grouped by sale (a pre-sale by its control): whether all its rows are held,
        // cancelled or produced. It grows with the day, so the caller asks for it only
        // when the mark moved.
        const QString porVenda =
            QStringLiteral("SELECT T.CAI_DATA, T.VEN_CONTROLE, COUNT(DISTINCT T.TRP_HRPRODUCAOINI) AS PEDIDOS, "
                           "SUM(IIF(T.TRP_SITUACAO = 'E', 0, 1)) AS NAO_E, SUM(IIF(T.TRP_SITUACAO = 'C', 0, 1)) AS NAO_C, "
                           "SUM(IIF(T.TRP_SITUACAO = 'F', 0, 1)) AS NAO_F FROM (") +
            SQLDatasEmProducao(loja, trp, hoje) + QStringLiteral(") D INNER JOIN TRP T ON (T.LOJ_CODIGO = ") + n(loja) +
            QStringLiteral(" AND T.TRP_CODIGO = ") + n(trp) + QStringLiteral(" AND T.CAI_DATA = D.CAI_DATA)") +
            QStringLiteral(" GROUP BY T.CAI_DATA, T.VEN_CONTROLE, ") + kPreVenda;
        contagens += QStringLiteral(", B.SO_ESPERA, B.SO_CANCELADOS, B.BAIXADOS") + fontes +
                     QStringLiteral(" CROSS JOIN (SELECT COALESCE(SUM(IIF(S.NAO_E = 0, S.PEDIDOS, 0)), 0) AS SO_ESPERA, "
                                    "COALESCE(SUM(IIF(S.NAO_C = 0, S.PEDIDOS, 0)), 0) AS SO_CANCELADOS, "
                                    "COALESCE(SUM(IIF(S.NAO_F = 0, S.PEDIDOS, 0)), 0) AS BAIXADOS FROM (") +
                     porVenda + QStringLiteral(") S) B) A");
    } else {
        contagens += fontes + QStringLiteral(") A");
    }
    if (recarregar.empty()) return contagens;
    // The counts' single row joined to the rows read again: one round trip a tick.
    return QStringLiteral("SELECT C.*, R.* FROM (") + contagens + QStringLiteral(") C LEFT JOIN (") +
           linhasARecarregar(loja, trp, recarregar) +
           QStringLiteral(") R ON 1 = 1 ORDER BY R.TRP_HRPRODUCAOINI, R.VEN_CONTROLE, R.CAI_DATA, R.TRP_CTRLVENDA, "
                          "R.TRP_SEQ, R.TRP_SEQAUX");
}

QString itensDosPedidos(std::int32_t loja, std::int32_t trp, const std::vector<ChavePedido>& pedidos) {
    QStringList condicoes;
    for (const ChavePedido& c : pedidos)
        condicoes << chaveCompleta(QStringLiteral("T"), c);
    return QStringLiteral("SELECT ") + kColunasItem +
           QStringLiteral(", CP.PDV_CODIGO, CP.PDV_DESCRICAO, (SELECT FIRST 1 VP.PGE_CODIGO FROM VENDAPAGER VP "
                          "WHERE VP.LOJ_CODIGO = T.LOJ_CODIGO AND VP.CAI_DATA = T.CAI_DATA AND VP.VEN_CONTROLE = "
                          "T.VEN_CONTROLE AND VP.VPG_SITUACAO = 'A') AS PGE_CODIGO, CASE WHEN T.TRP_TIPOVENDA = 1 AND "
                          "T.VEN_CONTROLE < 1 THEN (SELECT FIRST 1 P.PRV_CTRLALEAT FROM PREVENDA P WHERE "
                          "P.LOJ_CODIGO = T.LOJ_CODIGO AND P.PRV_CONTROLE = T.TRP_CTRLVENDA) END AS PRV_CTRLALEAT, ") +
           kSituacaoVenda +
           QStringLiteral(" FROM TRP T LEFT JOIN CADPDV CP ON (CP.LOJ_CODIGO = T.LOJ_CODIGO AND CP.PDV_CODIGO = "
                          "T.PDV_CODIGO) WHERE ") +
           estacao(QStringLiteral("T"), loja, trp) + QStringLiteral(" AND (") + ou(condicoes) + QLatin1Char(')') +
           kOrdemItens;
}

QString tempoMedio(std::int32_t loja, std::int32_t trp, const QDate& data) {
    // The station is compared as an expression and the situation as text, so that the
    // server reads the date's rows through the sale index, never the station's history.
    return QStringLiteral(
               "SELECT DISTINCT VEN_CONTROLE, EXTRACT(HOUR FROM TRP_HRPRODUCAOFIM) AS HORA_PEDIDO, (CASE WHEN "
               "TRP_HRPRODUCAOINI > TRP_HRPRODUCAOFIM THEN (CAST('23:59:59' AS TIME) - CAST(TRP_HRPRODUCAOINI AS "
               "TIME)) + (CAST(TRP_HRPRODUCAOFIM AS TIME) - CAST('00:00:00' AS TIME)) + 1 ELSE TRP_HRPRODUCAOFIM - "
               "TRP_HRPRODUCAOINI END) AS TEMPO_PRODUCAO FROM TRP WHERE LOJ_CODIGO = ") +
           n(loja) + QStringLiteral(" AND TRP_CODIGO + 0 = ") + n(trp) + QStringLiteral(" AND CAI_DATA = ") +
           sql::date(data) + QStringLiteral(" AND TRP_SITUACAO || '' = 'F' ORDER BY 1, 2, 3");
}

}  // namespace trp::sql_quadro
