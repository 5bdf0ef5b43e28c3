/*
 * Builds an area::Carga one order at a time from the database behind md, with every query on the
 * Principal transaction. It reads the grouped orders from sql_area::ibqTRPAgrupado and, when
 * filtro.maisNovos is set, keeps only the open groups of the newest sales. For each remaining
 * group it queries the rows, skips groups with nothing to show or past the hiding limit, and hands
 * the rows to area::EscreverPedido, which appends to the load. The order counter and ultimaQtde
 * carry from one group to the next, so the order of the grouped vector decides the numbering.
 */
#include "carga_por_pedido.h"

#include "core/chave_nula.h"
#include "core/consultas.h"
#include "core/regras_pedido.h"
#include "db/sql_text.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace trp::test {

using namespace trp::db;

namespace {
// A NULL column becomes an empty optional here, not zero, so later code can tell "no sale control"
// apart from control 0 with value_or.
std::optional<std::int64_t> inteiro(const Value& v) { return v.asOptionalInteger(); }
QString texto(const Value& v) { return v.asString(); }
// Turns a number into SQL text for the statements built by concatenation below.
QString n(std::int64_t v) { return sql::integer(v); }
}  // namespace

// vencidos may be null; when it is given, each group hidden for being older than p.limiteOcultar
// is appended to it instead of being written.
area::Carga CarregarPorPedido(TMD& md, const sql_area::Filtro& filtro, const area::ParametrosCarga& p,
                              std::vector<area::PedidoVencido>* vencidos) {
    area::Carga carga;
    Query a;
    md.Consultar(sql_area::ibqTRPAgrupado(filtro), a, transacao::Principal);
    std::vector<area::PedidoAgrupado> grupos;
    // One PedidoAgrupado per row of the grouped query, kept in the query's order, which drives the
    // numbering below unless maisNovos re-sorts it.
    for (a->first(); !a->eof(); a->next()) {
        area::PedidoAgrupado g;
        g.ini = a->fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")).asTime();
        g.ven = inteiro(a->fieldByName(QStringLiteral("VEN_CONTROLE")));
        g.data = a->fieldByName(QStringLiteral("CAI_DATA")).asDate();
        g.tipoVenda = inteiro(a->fieldByName(QStringLiteral("TRP_TIPOVENDA")));
        g.situacao = texto(a->fieldByName(QStringLiteral("TRP_SITUACAO")));
        g.ctrl = inteiro(a->fieldByName(QStringLiteral("TRP_CTRLVENDA")));
        g.ctrl2 = inteiro(a->fieldByName(QStringLiteral("TRP_CTRLVENDA2")));
        g.tipoVendaSite = inteiro(a->fieldByName(QStringLiteral("VIT_TIPOVENDASITE")));
        grupos.push_back(g);
    }
    if (filtro.maisNovos) {
        // Assembly mode's newest orders: the newest sales with an open row (a pre-sale by
        // its own control), newest sale first, and of each its open orders.
        Query novas;
        // FIRST N counts groups after GROUP BY, newest VEN_CONTROLE first. PRE is TRP_CTRLVENDA
        // only when the sale control is NULL or below 1, else 0, so all rows of a real sale form
        // one key. Example: FIRST 2 over open rows of sales 41 and 40 keeps (41, date, 0) and (40,
        // date, 0).
        md.Consultar(QStringLiteral("SELECT FIRST ") + n(*filtro.maisNovos) +
                         QStringLiteral(" T.VEN_CONTROLE, T.CAI_DATA, IIF(COALESCE(T.VEN_CONTROLE, 0) < 1, "
                                        "T.TRP_CTRLVENDA, 0) AS PRE FROM TRP T WHERE T.LOJ_CODIGO = ") +
                         n(filtro.loja) + QStringLiteral(" AND T.TRP_CODIGO = ") + n(filtro.trp) +
                         QStringLiteral(" AND T.TRP_SITUACAO = 'A'") +
                         (filtro.pdv ? QStringLiteral(" AND T.PDV_CODIGO = ") + n(*filtro.pdv) : QString()) +
                         QStringLiteral(" GROUP BY 1, 2, 3 ORDER BY 1 DESC, 2 DESC"),
                     novas, transacao::Principal);
        std::set<std::tuple<std::int64_t, QDate, std::int64_t>> vendas;
        for (novas->first(); !novas->eof(); novas->next())
            vendas.insert({novas->value(novas->recNo(), 0).asInteger(), novas->value(novas->recNo(), 1).asDate(),
                           novas->value(novas->recNo(), 2).asInteger()});
        std::erase_if(grupos, [&](const area::PedidoAgrupado& g) {
            // The key is rebuilt exactly as the SQL's IIF builds it, with value_or(0) standing for
            // COALESCE, so a group survives only if its (sale, date, pre-sale) key came back from
            // the query above.
            const std::int64_t pre = g.ven.value_or(0) < 1 ? g.ctrl.value_or(0) : 0;
            return g.situacao != QLatin1String("A") || !vendas.contains({g.ven.value_or(0), g.data, pre});
        });
        // Newest sale first, then newest date; an empty ven compares below any number and sinks to
        // the end, and stable_sort keeps the query's order among equal keys.
        std::stable_sort(grupos.begin(), grupos.end(), [](const area::PedidoAgrupado& x, const area::PedidoAgrupado& y) {
            return std::tie(y.ven, y.data) < std::tie(x.ven, x.data);
        });
    }
    const QString pdv = filtro.pdv ? QStringLiteral(" AND T.PDV_CODIGO = ") + n(*filtro.pdv) : QString();
    int ordem = p.ordemInicial;
    double ultimaQtde = 0;
    // Within a run of groups sharing date, sale and start time, once an open ('A') group has been
    // seen, later 'C' groups of that run are dropped. Example: (40, 12:00, A) then (40, 12:00, C)
    // keeps only the first; a 'C' before the 'A' is still kept.
    bool abertaVista = false;
    std::optional<area::PedidoAgrupado> ultimo;
    for (const area::PedidoAgrupado& g : grupos) {
        if (!ultimo || ultimo->data != g.data || ultimo->ven != g.ven || ultimo->ini != g.ini) abertaVista = false;
        if (g.situacao == QLatin1String("A")) abertaVista = true;
        if (abertaVista && g.situacao == QLatin1String("C")) continue;

        area::DadosPedido d;
        d.grupo = g;
        // Site sale type and sale type both count as 0 when NULL.
        d.descricao = DescricaoTipoVenda(md, static_cast<int>(g.tipoVendaSite.value_or(0)),
                                         static_cast<int>(g.tipoVenda.value_or(0)));
        std::optional<QString> aleatorio;
        // A type-1 group with no sale control (ven NULL or at most 0) looks up PRV_CTRLALEAT in
        // PREVENDA by the group's TRP control. With no PREVENDA row, aleatorio stays empty and
        // NumeroDoPedido gets nullopt.
        if (g.tipoVenda.value_or(0) == 1 && g.ven.value_or(0) <= 0) {
            Query dq;
            md.Consultar(QStringLiteral("SELECT PRV_CTRLALEAT FROM PREVENDA WHERE LOJ_CODIGO = ") + n(filtro.loja) +
                             QStringLiteral(" AND PRV_CONTROLE = ") + n(g.ctrl.value_or(0)),
                         dq, transacao::Principal);
            if (!dq->isEmpty()) aleatorio = texto(dq->fieldByName(QStringLiteral("PRV_CTRLALEAT"))).trimmed();
        }
        d.numero = area::NumeroDoPedido(g, aleatorio);
        // Set before the skips below, so a group dropped for having no rows or for its age still
        // starts or continues the run checked above.
        ultimo = g;

        // Shared WHERE of both row queries: same store, station, sale and date, plus the pdv
        // filter when one is set, never rows marked TRP_PEDIDOBAIXADO 'S' (NULL counts as 'N').
        const QString venda = QStringLiteral(" WHERE T.LOJ_CODIGO = ") + n(filtro.loja) +
                              QStringLiteral(" AND T.TRP_CODIGO = ") + n(filtro.trp) +
                              QStringLiteral(" AND T.VEN_CONTROLE = ") + n(g.ven.value_or(0)) +
                              QStringLiteral(" AND T.CAI_DATA = ") + sql::date(g.data) + pdv +
                              QStringLiteral(" AND COALESCE(T.TRP_PEDIDOBAIXADO,'N') <> 'S'");
        Query b;
        // Existence check over the whole sale: at least one open or 'C' row must remain, or the
        // group is skipped without advancing the order number.
        md.Consultar(QStringLiteral("SELECT T.LOJ_CODIGO, T.TRP_CODIGO, T.VEN_CONTROLE, T.PDV_CODIGO, T.TRP_SITUACAO, "
                                    "T.VIT_NUMLANCTO FROM TRP T") +
                         venda + QStringLiteral(" AND (T.TRP_SITUACAO = 'A' OR T.TRP_SITUACAO = 'C')"),
                     b, transacao::Principal);
        if (b->isEmpty()) continue;
        Query c;
        // The group's own rows: the shared WHERE plus the same TRP control (NULL as 0) and the
        // same start time through chave::IgualHora, with no situation filter, in entry then
        // auxiliary-sequence order.
        md.Consultar(QStringLiteral("SELECT T.CAI_DATA, T.TRP_INFADICIONAL, T.TRP_HORA, T.TRP_VIAGEM, T.TRP_QTDE, "
                                    "T.TRP_DESCRICAO, T.TRP_TIPOVENDA, T.TRP_CTRLVENDA, T.TRP_SEQAUX, T.TRP_COMBINADO, "
                                    "T.TRP_SEQ, T.TRP_SITUACAO, T.VIT_NUMLANCTO, T.VIT_TIPOVENDASITE, "
                                    "COALESCE(T.TRP_COMPOSTO,'N') TRP_COMPOSTO FROM TRP T") +
                         venda + QStringLiteral(" AND T.TRP_CTRLVENDA = ") + n(g.ctrl.value_or(0)) +
                         QStringLiteral(" AND ") + chave::IgualHora(QStringLiteral("T.TRP_HRPRODUCAOINI"), g.ini) +
                         QStringLiteral(" ORDER BY T.VIT_NUMLANCTO, T.TRP_SEQAUX"),
                     c, transacao::Principal);
        if (c->isEmpty()) continue;
        std::vector<area::FilaTRP> filas;
        for (c->first(); !c->eof(); c->next()) {
            area::FilaTRP f;
            f.CAI_DATA = c->fieldByName(QStringLiteral("CAI_DATA")).asDate();
            // Sale control and start time come from the group, not from the row read.
            f.VEN_CONTROLE = g.ven;
            f.TRP_HRPRODUCAOINI = g.ini;
            f.TRP_INFADICIONAL = texto(c->fieldByName(QStringLiteral("TRP_INFADICIONAL")));
            f.TRP_HORA = c->fieldByName(QStringLiteral("TRP_HORA")).asTime();
            f.TRP_VIAGEM = texto(c->fieldByName(QStringLiteral("TRP_VIAGEM")));
            f.TRP_QTDE = c->fieldByName(QStringLiteral("TRP_QTDE")).asDecimal();
            f.TRP_DESCRICAO = texto(c->fieldByName(QStringLiteral("TRP_DESCRICAO")));
            f.TRP_TIPOVENDA = inteiro(c->fieldByName(QStringLiteral("TRP_TIPOVENDA")));
            f.TRP_CTRLVENDA = inteiro(c->fieldByName(QStringLiteral("TRP_CTRLVENDA")));
            f.TRP_SEQAUX = static_cast<int>(c->fieldByName(QStringLiteral("TRP_SEQAUX")).asInteger());
            f.TRP_COMBINADO = texto(c->fieldByName(QStringLiteral("TRP_COMBINADO")));
            f.TRP_SEQ = static_cast<int>(c->fieldByName(QStringLiteral("TRP_SEQ")).asInteger());
            f.TRP_SITUACAO = texto(c->fieldByName(QStringLiteral("TRP_SITUACAO")));
            f.VIT_NUMLANCTO = static_cast<int>(c->fieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
            f.VIT_TIPOVENDASITE = inteiro(c->fieldByName(QStringLiteral("VIT_TIPOVENDASITE")));
            f.TRP_COMPOSTO = texto(c->fieldByName(QStringLiteral("TRP_COMPOSTO")));
            filas.push_back(std::move(f));
        }
        // Age is measured from the first row's date and time against p.servidor; only a signed age
        // strictly above the limit hides the group, and a hidden group leaves ordem unchanged.
        if (p.ocultarVencidos &&
            TempoDecorridoComSinal(p.servidor, filas.front().CAI_DATA, filas.front().TRP_HORA) > p.limiteOcultar) {
            if (vencidos)
                vencidos->push_back(area::PedidoVencido{g.data, g.ven.value_or(0), g.ctrl.value_or(0),
                                                        static_cast<int>(g.tipoVenda.value_or(0)), g.ini, {}});
            continue;
        }
        QString pager;
        // The pager is set only when ObterPager reports success, and is trimmed of surrounding
        // spaces.
        if (ObterPager(md, g.ven.value_or(0), filas.front().CAI_DATA, pager)) d.pager = pager.trimmed();
        // ordem is stored only with comOrdem, but it advances by passoOrdem for every written
        // group. Example: ordemInicial 1 and passo 1 give 1, 2, 3 to the written groups.
        if (p.comOrdem) d.ordem = ordem;
        std::vector<const area::FilaTRP*> linhas;
        // filas lives only for this iteration, so these pointers are good just for the
        // EscreverPedido call.
        for (const area::FilaTRP& f : filas) linhas.push_back(&f);
        // ultimaQtde goes by reference and carries from one written group to the next.
        area::EscreverPedido(d, linhas, p, ultimaQtde, carga);
        ordem += p.passoOrdem;
    }
    return carga;
}

}  // namespace trp::test
