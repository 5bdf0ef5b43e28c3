/*
 * Writes the rows the production stations read: station and till setup, store configuration, and
 * orders as TRP rows together with their VENDA or PREVENDA records. Each writer collects SQL texts
 * in a list and passes it to executar. executar attaches the shared Connection when needed, runs
 * the statements in order in one transaction and commits after the last one. The next free numbers
 * (TRP sequence, sale control, pre-sale control, item number) come from MAX()+1 queries. These run
 * in their own short read transactions while the list is being built, before any write transaction
 * opens. venda, maisItensNaVenda and preVenda all go through gravarLinhas, which turns each item
 * and its components into TRP rows plus sale-item or pre-sale-item rows.
 */
#include "scenario/cenario.h"

#include "db/dataset.h"
#include "db/sql_text.h"

#include <QDateTime>
#include <QStringList>

namespace trp::tools {

using namespace trp::db;

// Every statement takes its values in ONE multi-argument arg() call: a second call
// would also replace a "%1" found inside a text value that the first one put in.
namespace {
// An empty optional becomes the bare keyword NULL. A set value becomes a quoted literal through
// sql::text.
QString nullable(const std::optional<QString>& v) { return v ? sql::text(*v) : QStringLiteral("NULL"); }
// Reads the count as thousandths with scale -3, so 1500 is written as 1.5 and 500 as 0.5.
QString qtde(std::int64_t milesimos) { return Decimal{milesimos, -3}.toString(); }
}  // namespace

// Holds a reference, so the Connection must outlive this Cenario.
Cenario::Cenario(Connection& connection) : connection_(connection) {}

// Attaches on demand, so a connection that was detached (by stop or a lost attachment) is reused.
// If any execute throws, commit is never reached for that batch.
void Cenario::executar(const QStringList& statements) {
    if (!connection_.isAttached()) connection_.attach();
    Transaction tr(connection_, TransactionKind::ServerDefault);
    for (const QString& s : statements) connection_.execute(tr, s);
    tr.commit();
}

// Returns the single integer at row 0, column 0. Every caller wraps the aggregate in COALESCE(...,
// 0), so a table with no matching rows yields 0 instead of NULL. The transaction is committed
// before returning.
int Cenario::maximo(const QString& sqlText) {
    if (!connection_.isAttached()) connection_.attach();
    Transaction tr(connection_, TransactionKind::ReadCommittedNoWait);
    Dataset d(&tr, sqlText);
    d.open();
    const int v = static_cast<int>(d.value(0, 0).asInteger());
    tr.commit();
    return v;
}

// Next TRP_SEQ for one station on one cash date. If rows 1 to 7 exist it returns 8; if there are
// none, COALESCE gives 0 and it returns 1.
int Cenario::proximoSeq(int loja, int trp, const QDate& data) {
    return maximo(QStringLiteral("SELECT COALESCE(MAX(TRP_SEQ), 0) FROM TRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 "
                                 "AND CAI_DATA = %3")
                      .arg(sql::integer(loja), sql::integer(trp), sql::date(data))) +
           1;
}

// Sale control numbers restart for each store and cash date.
int Cenario::proximoControleVenda(int loja, const QDate& data) {
    return maximo(QStringLiteral("SELECT COALESCE(MAX(VEN_CONTROLE), 0) FROM VENDA WHERE LOJ_CODIGO = %1 AND "
                                 "CAI_DATA = %2")
                      .arg(sql::integer(loja), sql::date(data))) +
           1;
}

// Pre-sale control numbers are counted per store only, with no date filter, so they keep growing
// across days.
int Cenario::proximoControlePreVenda(int loja) {
    return maximo(QStringLiteral("SELECT COALESCE(MAX(PRV_CONTROLE), 0) FROM PREVENDA WHERE LOJ_CODIGO = %1")
                      .arg(sql::integer(loja))) +
           1;
}

// Replaces the station: a delete and then an insert in the same batch, so calling this twice with
// the same loja and trp leaves exactly one row. An unset tipo is written as NULL.
void Cenario::estacao(const Estacao& e) {
    executar({QStringLiteral("DELETE FROM CADTRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2")
                  .arg(sql::integer(e.loja), sql::integer(e.trp)),
              QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO, TRP_TIPO, TRP_QTDEAREA, "
                             "TRP_MUDARCOR, TRP_MUDARCORTEMPO, TRP_OCULTARPEDIDO, TRP_OCULTARPEDIDOTEMPO, "
                             "TRP_REGTEMPOPRODUCAO, TRP_PERMITIRBAIXA, PDV_CODIGOAREA1, PDV_CODIGOAREA2, "
                             "PDV_CODIGOAREA3, PDV_CODIGOAREA4, TRP_ENVIARPEDIDOPAINELSENHA, PNL_CODIGO) VALUES "
                             "(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17)")
                  .arg(sql::integer(e.loja), sql::integer(e.trp), sql::text(e.descricao), nullable(e.tipo),
                       sql::integer(e.qtdeArea), sql::text(e.mudarCor), sql::integer(e.mudarCorTempo),
                       sql::text(e.ocultarPedido), sql::integer(e.ocultarPedidoTempo),
                       sql::text(e.regTempoProducao), sql::text(e.permitirBaixa), sql::integer(e.pdvArea[0]),
                       sql::integer(e.pdvArea[1]), sql::integer(e.pdvArea[2]), sql::integer(e.pdvArea[3]),
                       sql::text(e.enviarPedidoPainelSenha), sql::integer(e.pnl))});
}

// UPDATE OR INSERT ... MATCHING upserts on (LOJ_CODIGO, PDV_CODIGO). Running it again updates the
// existing till rather than adding a second one.
void Cenario::pdv(int loja, int pdvCodigo, const QString& descricao, const QString& balTrpMontagem) {
    executar({QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, "
                             "PDV_BALTRPMONTAGEM) VALUES (%1, %2, %3, %4) MATCHING (LOJ_CODIGO, PDV_CODIGO)")
                  .arg(sql::integer(loja), sql::integer(pdvCodigo), sql::text(descricao), sql::text(balTrpMontagem))});
}

// Upserts on (LOJ_CODIGO, TPV_CODIGO), the same way as pdv.
void Cenario::tipoVendaLoja(int loja, int codigo, const QString& nome, const QString& descricaoProducao) {
    executar({QStringLiteral("UPDATE OR INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME, "
                             "TPV_DESCRICAOPRODUCAO) VALUES (%1, %2, %3, %4) MATCHING (LOJ_CODIGO, TPV_CODIGO)")
                  .arg(sql::integer(loja), sql::integer(codigo), sql::text(nome), sql::text(descricaoProducao))});
}

// One-row layout: each setting is a column of the store's single CONFIGGERAL row. The delete
// before the insert makes a rerun replace the row instead of adding one.
void Cenario::configLojaUmaLinha(int loja, const ConfigLoja& c) {
    executar({QStringLiteral("DELETE FROM CONFIGGERAL WHERE LOJ_CODIGO = %1").arg(sql::integer(loja)),
              QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_BALTRPPORLANCTO, CFG_DELTRPPORLANCTO, "
                             "CFG_MESTRPPORLANCTO, CFG_CARTRPPORLANCTO, CFG_TIPOVENDAABERTURA, CFG_TIPOVENDAPDV, "
                             "CFG_BALINFLEGENDA, CFG_BALPEGARINF, CFG_DELPEGARINF, "
                             "CFG_CTRLIMPRUNICOBALCAODELIVERY, CFG_TRPMONTAGEMQTDE) VALUES "
                             "(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12)")
                  .arg(sql::integer(loja), sql::text(c.balTrpPorLancto), sql::text(c.delTrpPorLancto),
                       sql::text(c.mesTrpPorLancto), sql::text(c.carTrpPorLancto), sql::text(c.tipoVendaAbertura),
                       sql::text(c.tipoVendaPdv), sql::text(c.balInfLegenda), sql::text(c.balPegarInf),
                       sql::text(c.delPegarInf), sql::text(c.ctrlImprUnicoBalcaoDelivery),
                       sql::integer(c.trpMontagemQtde))});
}

// Key-value layout of the same table: one row per setting, named in CFG_HABILITACAO, with every
// value stored as text. That includes trpMontagemQtde, which is converted by QString::number. The
// delete clears every earlier row of the store before the eleven inserts.
void Cenario::configLojaChaveValor(int loja, const ConfigLoja& c) {
    const std::pair<const char*, QString> settings[] = {
        {"CFG_BALTRPPORLANCTO", c.balTrpPorLancto},
        {"CFG_DELTRPPORLANCTO", c.delTrpPorLancto},
        {"CFG_MESTRPPORLANCTO", c.mesTrpPorLancto},
        {"CFG_CARTRPPORLANCTO", c.carTrpPorLancto},
        {"CFG_TIPOVENDAABERTURA", c.tipoVendaAbertura},
        {"CFG_TIPOVENDAPDV", c.tipoVendaPdv},
        {"CFG_BALINFLEGENDA", c.balInfLegenda},
        {"CFG_BALPEGARINF", c.balPegarInf},
        {"CFG_DELPEGARINF", c.delPegarInf},
        {"CFG_CTRLIMPRUNICOBALCAODELIVERY", c.ctrlImprUnicoBalcaoDelivery},
        {"CFG_TRPMONTAGEMQTDE", QString::number(c.trpMontagemQtde)},
    };
    QStringList sqls{QStringLiteral("DELETE FROM CONFIGGERAL WHERE LOJ_CODIGO = %1").arg(sql::integer(loja))};
    for (const auto& [nome, valor] : settings)
        sqls << QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (%1, %2, %3)")
                    .arg(sql::integer(loja), sql::text(QString::fromLatin1(nome)), sql::text(valor));
    executar(sqls);
}

// Appends statements to sqls without running them; only the number lookups execute here. Each item
// takes the next TRP_SEQ. Its own row has seqAux 1, and its components follow with seqAux 2, 3 and
// so on under the same seq. The item number (lancto) advances once per item, and again for each
// component only when the item is a combo. Combo parts are separate sale items, while composite
// parts share the dish's number.
void Cenario::gravarLinhas(NovoPedido& p, PedidoGravado& g, QStringList& sqls, bool itensDeVenda,
                           bool itensDePreVenda) {
    int seq = proximoSeq(p.loja, p.trp, p.data);
    // For a new sale or pre-sale the count starts at zero, so the first item gets number 1.
    int numLancto = 0;
    // Sale items already written for this sale (a later order of the same sale).
    if (itensDeVenda)
        numLancto = maximo(QStringLiteral("SELECT COALESCE(MAX(VIT_NUMLANCTO), 0) FROM VENDAITEM WHERE LOJ_CODIGO = "
                                          "%1 AND CAI_DATA = %2 AND VEN_CONTROLE = %3")
                               .arg(sql::integer(p.loja), sql::date(p.data), sql::integer(g.venControle)));

    // seq is captured by reference, so each row takes the seq of the item currently being written.
    auto linha = [&](const ItemPedido& item, int seqAux, int lancto, bool combinado, bool composto,
                     bool compostoNulo) {
        sqls << QStringLiteral(
                    "INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, CAI_DATA, TRP_SEQ, TRP_SEQAUX, VEN_CONTROLE, "
                    "TRP_CTRLVENDA, TRP_CTRLVENDA2, TRP_TIPOVENDA, VIT_TIPOVENDASITE, VIT_NUMLANCTO, PDV_CODIGO, "
                    "TRP_CODPRODUTO, TRP_DESCRICAO, TRP_QTDE, TRP_UNIDADE, TRP_SITUACAO, TRP_HORA, "
                    "TRP_HRPRODUCAOINI, TRP_SENHA, TRP_INFADICIONAL, TRP_VIAGEM, TRP_COMBINADO, TRP_COMPOSTO, "
                    "TRP_OBSDIGITADA, TRP_PEDIDOBAIXADO) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, "
                    "%12, %13, %14, %15, %16, %17, %18, %19, %20, %21, %22, %23, %24, %25, NULL)")
                    .arg(sql::integer(p.loja), sql::integer(p.trp), sql::date(p.data), sql::integer(seq),
                         sql::integer(seqAux), sql::integer(g.venControle), sql::integer(g.ctrlVenda),
                         sql::integer(p.ctrlVenda2), sql::integer(p.tipoVenda), sql::integer(p.tipoVendaSite),
                         sql::integer(lancto), sql::integer(p.pdv),
                         sql::integer(item.codProduto), sql::text(item.descricao), qtde(item.qtdeMilesimos),
                         sql::text(item.unidade), sql::text(item.situacao), sql::time(p.hora),
                         sql::time(g.hrProducaoIni), sql::integer(p.senha), sql::text(p.infAdicional),
                         sql::flag(p.viagem), sql::flag(combinado),
                         compostoNulo ? QStringLiteral("NULL") : sql::flag(composto), sql::text(item.obsDigitada));
        // Records the (seq, seqAux, lancto) key of every TRP row, which is the key cancelarLinha
        // and cancelarItem match on.
        g.linhas.push_back({seq, seqAux, lancto});
        // Only the main row (seqAux 1) and combo parts become VENDAITEM rows. Composite parts
        // share the main row's number and add no sale item.
        if (itensDeVenda && (seqAux == 1 || combinado))
            sqls << QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                                   "VIT_CODPRODUTO, VIT_QTDE) VALUES (%1, %2, %3, %4, %5, %6)")
                        .arg(sql::integer(p.loja), sql::date(p.data), sql::integer(g.venControle),
                             sql::integer(lancto), sql::integer(item.codProduto), qtde(item.qtdeMilesimos));
        // Same rule for pre-sale items, keyed by the pre-sale control number.
        if (itensDePreVenda && (seqAux == 1 || combinado))
            sqls << QStringLiteral("INSERT INTO PREVENDAITEM (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO, "
                                   "PVI_CODPRODUTO, PVI_QTDE) VALUES (%1, %2, %3, %4, %5)")
                        .arg(sql::integer(p.loja), sql::integer(g.prvControle), sql::integer(lancto),
                             sql::integer(item.codProduto), qtde(item.qtdeMilesimos));
    };

    // Example with numLancto at 0: a plain item gets number 1 at seq s. A combo with three parts
    // then gets 2 for its own row and 3, 4 and 5 for its parts, all at seq s+1 with seqAux 1 to 4.
    // A composite dish with four parts would instead give all five of its rows the same number.
    for (const ItemPedido& item : p.itens) {
        const int lanctoPrincipal = ++numLancto;
        linha(item, 1, lanctoPrincipal, item.combinado, item.composto, item.compostoNulo);
        int seqAux = 1;
        for (const ItemPedido& comp : item.componentes) {
            const int lancto = item.combinado ? ++numLancto : lanctoPrincipal;
            linha(comp, ++seqAux, lancto, item.combinado, item.composto, item.compostoNulo);
        }
        // seq advances once per item, not once per row, so components share their parent's
        // TRP_SEQ.
        ++seq;
    }
}

namespace {
// Fills a missing date or time from the clock. The time is rebuilt from hour, minute and second,
// so milliseconds are dropped.
void completar(NovoPedido& p) {
    const QDateTime agora = QDateTime::currentDateTime();
    if (!p.data.isValid()) p.data = agora.date();
    if (!p.hora.isValid()) p.hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
}
}  // namespace

// Writes a new sale in one batch: the VENDA header, then optional delivery, manual-number and
// pager rows, then the order lines. A venControle above 0 forces that control number; otherwise
// the next free one for the store and date is used. ctrlVenda is set to the same value as
// venControle.
PedidoGravado Cenario::venda(NovoPedido p) {
    completar(p);
    PedidoGravado g;
    g.loja = p.loja;
    g.trp = p.trp;
    g.data = p.data;
    g.venControle = p.venControle > 0 ? p.venControle : proximoControleVenda(p.loja, p.data);
    g.ctrlVenda = g.venControle;
    // Production start defaults to the order time when none is given.
    g.hrProducaoIni = p.hrProducaoIni.value_or(p.hora);

    // chave already holds three comma-separated values, so it fills a single %1 and each
    // statement's later placeholders start at %2.
    const QString chave =
        QStringLiteral("%1, %2, %3").arg(sql::integer(p.loja), sql::date(p.data), sql::integer(g.venControle));
    QStringList sqls{QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, "
                                    "VEN_TIPOVENDA) VALUES (%1, %2, %3)")
                         .arg(chave, sql::text(p.situacaoVenda), sql::integer(p.tipoVenda))};
    if (p.numeroDelivery)
        sqls << QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO) "
                               "VALUES (%1, %2)")
                    .arg(chave, sql::integer(*p.numeroDelivery));
    if (p.numeroManual)
        sqls << QStringLiteral("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VMA_NUMERO) VALUES "
                               "(%1, %2)")
                    .arg(chave, sql::integer(*p.numeroManual));
    // A pager row always starts with situation 'A'.
    if (p.pager)
        sqls << QStringLiteral("INSERT INTO VENDAPAGER (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PGE_CODIGO, "
                               "VPG_SITUACAO) VALUES (%1, %2, 'A')")
                    .arg(chave, sql::integer(*p.pager));
    gravarLinhas(p, g, sqls, true, false);
    executar(sqls);
    return g;
}

// Adds a later order to an existing sale. Store, date and control numbers come from venda and
// override whatever p carried, while the station (trp) may differ. No VENDA row is written, and
// gravarLinhas continues numbering after the sale's highest VIT_NUMLANCTO.
PedidoGravado Cenario::maisItensNaVenda(const PedidoGravado& venda, NovoPedido p) {
    completar(p);
    p.loja = venda.loja;
    p.data = venda.data;
    PedidoGravado g;
    g.loja = venda.loja;
    g.trp = p.trp;
    g.data = venda.data;
    g.venControle = venda.venControle;
    g.ctrlVenda = venda.ctrlVenda;
    g.hrProducaoIni = p.hrProducaoIni.value_or(p.hora);
    QStringList sqls;
    gravarLinhas(p, g, sqls, true, false);
    executar(sqls);
    return g;
}

// For a pre-sale, venControle is 0 and ctrlVenda takes the pre-sale number, so the TRP rows point
// to the pre-sale. Items go to PREVENDAITEM rather than VENDAITEM. PRV_CTRLALEAT is NULL unless
// ctrlAleatorio is set.
PedidoGravado Cenario::preVenda(NovoPedido p) {
    completar(p);
    PedidoGravado g;
    g.loja = p.loja;
    g.trp = p.trp;
    g.data = p.data;
    g.prvControle = proximoControlePreVenda(p.loja);
    g.venControle = 0;
    g.ctrlVenda = g.prvControle;
    g.hrProducaoIni = p.hrProducaoIni.value_or(p.hora);
    QStringList sqls{QStringLiteral("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, PRV_CTRLALEAT, CAI_DATA) VALUES "
                                    "(%1, %2, %3, %4)")
                         .arg(sql::integer(p.loja), sql::integer(g.prvControle),
                              p.ctrlAleatorio ? sql::integer(*p.ctrlAleatorio) : QStringLiteral("NULL"),
                              sql::date(p.data))};
    gravarLinhas(p, g, sqls, false, true);
    executar(sqls);
    return g;
}

// Turns a pre-sale into a sale: inserts the header, copies the pre-sale items into VENDAITEM with
// the same numbers, then links those pre-sale items to the new sale. The header always gets
// situation 'A' and sale type 1. TRP rows are not changed here. Returns the sale control number
// that was used, whether it was forced or newly taken.
int Cenario::converterPreVenda(const PedidoGravado& pv, int venControle) {
    const int ven = venControle > 0 ? venControle : proximoControleVenda(pv.loja, pv.data);
    const QString chave = QStringLiteral("%1, %2, %3").arg(sql::integer(pv.loja), sql::date(pv.data), sql::integer(ven));
    // The sale takes the pre-sale's items under the same item numbers.
    executar({QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_TIPOVENDA) "
                             "VALUES (%1, 'A', 1)")
                  .arg(chave),
              QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                             "VIT_CODPRODUTO, VIT_QTDE) SELECT LOJ_CODIGO, %1, %2, PVI_NUMLANCTO, PVI_CODPRODUTO, "
                             "PVI_QTDE FROM PREVENDAITEM WHERE LOJ_CODIGO = %3 AND PRV_CONTROLE = %4")
                  .arg(sql::date(pv.data), sql::integer(ven), sql::integer(pv.loja), sql::integer(pv.prvControle)),
              QStringLiteral("UPDATE PREVENDAITEM SET VEN_CONTROLE = %1, VIT_NUMLANCTO = PVI_NUMLANCTO WHERE "
                             "LOJ_CODIGO = %2 AND PRV_CONTROLE = %3")
                  .arg(sql::integer(ven), sql::integer(pv.loja), sql::integer(pv.prvControle))});
    return ven;
}

// Marks a single row cancelled ('C') by its full key, for example one component of a dish.
void Cenario::cancelarLinha(int loja, int trp, const QDate& data, int seq, int seqAux) {
    executar({QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'C' WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 AND "
                             "CAI_DATA = %3 AND TRP_SEQ = %4 AND TRP_SEQAUX = %5")
                  .arg(sql::integer(loja), sql::integer(trp), sql::date(data), sql::integer(seq),
                       sql::integer(seqAux))});
}

// Without seqAux the update matches the item's main row and all its components, since they share
// TRP_SEQ.
void Cenario::cancelarItem(int loja, int trp, const QDate& data, int seq) {
    executar({QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'C' WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 AND "
                             "CAI_DATA = %3 AND TRP_SEQ = %4")
                  .arg(sql::integer(loja), sql::integer(trp), sql::date(data), sql::integer(seq))});
}

}  // namespace trp::tools
