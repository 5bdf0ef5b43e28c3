/*
 * Builds the recall list of the station's recently completed orders and reopens one of them.
 * CarregarLista first fixes the business dates in production. It then reads up to
 * kPedidosRecuperaveis order keys: from the newest completion of each order in TRP_DIARIO when
 * md_.bDiario, otherwise from the TRP rows. Next it fills each order's items, finish time and
 * completed rows through lerItens, and the called-ticket flag through lerSenhas when the panel
 * option is on. Every step keys an order by CAI_DATA, TRP_HRPRODUCAOINI and either VEN_CONTROLE (a
 * sale) or TRP_CTRLVENDA (a pre-sale), matched in SQL by SQLDoPedido and in memory by MesmoPedido.
 */
#include "core/recuperar_pedidos.h"

#include "core/chave_nula.h"
#include "core/datas_producao.h"
#include "core/dialogos.h"
#include "core/painel_senha.h"
#include "core/pedidos_reabertos.h"
#include "db/schema_names.h"
#include "db/sql_text.h"
#include "services/diario_banco.h"

#include <QSet>
#include <algorithm>

namespace trp {

using namespace db;

namespace {

QString n(std::int64_t v) { return sql::integer(v); }

// The order's key columns as every list groups them: a sale by its number, a pre-sale
// (sale below 1) by its control.
const QString kChaveT = QStringLiteral(
    "T.CAI_DATA, T.TRP_HRPRODUCAOINI, COALESCE(T.VEN_CONTROLE, 0), "
    "CASE WHEN COALESCE(T.VEN_CONTROLE, 0) >= 1 THEN 0 ELSE COALESCE(T.TRP_CTRLVENDA, 0) END");

// Reads the key by column name, so the statement must alias the key expressions as VEN and CTRL,
// as each statement here does. CTRL is 0 for a sale, so a sale's key holds no control until
// lerItens fills it in.
escrita::ChavePedido chaveDaLinha(const Dataset& q, int i) {
    escrita::ChavePedido c;
    c.data = q.value(i, q.fieldIndex(QStringLiteral("CAI_DATA"))).asDate();
    c.ini = chave::Hora(q.value(i, q.fieldIndex(QStringLiteral("TRP_HRPRODUCAOINI"))));
    c.ven = q.value(i, q.fieldIndex(QStringLiteral("VEN"))).asInteger();
    c.ctrl = q.value(i, q.fieldIndex(QStringLiteral("CTRL"))).asInteger();
    return c;
}

// Maps the journal's DIA_COMO code to the text the recall shows; any other code gives an empty
// text.
QString comoFoi(const QString& como, std::int64_t terminal) {
    if (como == QLatin1Char(diario::kVencido)) return QStringLiteral("Automático (tempo esgotado)");
    if (como == QLatin1Char(diario::kCozinheiro)) return QStringLiteral("Cozinheiro, terminal %1").arg(terminal);
    return QString();
}

}  // namespace

// The control is compared only for pre-sales. A listed sale's key gets its ctrl from TRP_CTRLVENDA
// in lerItens, while later rows arrive with CTRL 0, so comparing it for sales would stop matching.
// Example: sale 57 with ctrl 812 and a row of sale 57 with ctrl 0 match; pre-sales with ctrl 12
// and ctrl 13 do not.
bool MesmoPedido(const escrita::ChavePedido& a, const escrita::ChavePedido& b) {
    if (a.data != b.data || chave::Hora(a.ini) != chave::Hora(b.ini) || a.ven != b.ven) return false;
    return a.ven >= 1 || a.ctrl == b.ctrl;
}

// A sale is picked by VEN_CONTROLE alone. A pre-sale needs its control and a VEN_CONTROLE below 1
// (NULL counts as 0), so a sale that happens to carry the same control value is not picked.
QString SQLDoPedido(const escrita::ChavePedido& c, const QString& t) {
    const QString venda = c.ven >= 1 ? t + QStringLiteral("VEN_CONTROLE = ") + n(c.ven)
                                     : chave::Igual(t + QStringLiteral("TRP_CTRLVENDA"), c.ctrl) +
                                           QStringLiteral(" AND COALESCE(") + t + QStringLiteral("VEN_CONTROLE, 0) < 1");
    return QStringLiteral("(") + t + QStringLiteral("CAI_DATA = ") + sql::date(c.data) + QStringLiteral(" AND ") +
           venda + QStringLiteral(" AND ") + chave::IgualHora(t + QStringLiteral("TRP_HRPRODUCAOINI"), c.ini) +
           QLatin1Char(')');
}

// When the ticket was already called, the warning follows the question after a carriage return.
QString PerguntaReabrir(const PedidoRecuperado& p) {
    const QString pergunta = QStringLiteral("Reabrir o pedido %1?").arg(p.numero);
    return p.senhaChamada ? pergunta + QStringLiteral("\rAtenção: a senha já foi chamada.") : pergunta;
}

RecuperarLogica::RecuperarLogica(TMD& md) : md_(md) {}

// The business dates in production, as the board's completed view counts them, written
// out once for the list's statements.
QString RecuperarLogica::datasDoDia(const QDate& hoje) const {
    Query q;
    md_.Consultar(SQLDatasEmProducao(md_.iLojaPadrao, md_.iTRP_CODIGO, hoje), q, transacao::Padrao);
    QStringList datas;
    for (int i = 0; q && i < q->recordCount(); ++i) datas << sql::date(q->value(i, 0).asDate());
    // A failed read or no dates leaves only hoje, so the IN lists built from this text are never
    // empty.
    if (datas.isEmpty()) datas << sql::date(hoje);
    return datas.join(QStringLiteral(", "));
}

void RecuperarLogica::CarregarLista() {
    // Cleared first, so a failed read below leaves an empty list rather than the previous one.
    pedidos_.clear();
    const QDate hoje = md_.RelogioEstimado().date();
    const QString datas = datasDoDia(hoje);
    const QString estacao = QStringLiteral("LOJ_CODIGO = ") + n(md_.iLojaPadrao) +
                            QStringLiteral(" AND TRP_CODIGO = ") + n(md_.iTRP_CODIGO);
    QString sql;
    // In the journal statement, ORDER BY 5 is ULTIMA (the highest DIA_SEQ), so FIRST keeps the
    // orders completed most recently. The EXISTS keeps an order only when its TRP rows are all 'F'
    // or 'C' with at least one 'F'. Joining back on DIA_SEQ = ULTIMA fetches how and on which
    // terminal that last completion was made.
    if (md_.bDiario) {
        // The journal's newest completion of each order that has no open or held row
        // left: its last completion tells when and how.
        sql = QStringLiteral(
                  "SELECT K.*, X.DIA_COMO, X.DIA_TERMINAL FROM (SELECT FIRST ") +
              n(kPedidosRecuperaveis) +
              QStringLiteral(" D.CAI_DATA, D.TRP_HRPRODUCAOINI, COALESCE(D.VEN_CONTROLE, 0) AS VEN, "
                             "CASE WHEN COALESCE(D.VEN_CONTROLE, 0) >= 1 THEN 0 ELSE COALESCE(D.TRP_CTRLVENDA, 0) END "
                             "AS CTRL, MAX(D.DIA_SEQ) AS ULTIMA FROM TRP_DIARIO D WHERE D.") +
              estacao + QStringLiteral(" AND D.CAI_DATA IN (") + datas +
              QStringLiteral(") AND D.DIA_ACAO = ") + sql::text(QString(QLatin1Char(diario::kBaixa))) +
              QStringLiteral(" AND EXISTS (SELECT 1 FROM TRP T WHERE T.LOJ_CODIGO = "
                             "D.LOJ_CODIGO AND T.TRP_CODIGO = D.TRP_CODIGO AND T.CAI_DATA = D.CAI_DATA AND "
                             "T.TRP_HRPRODUCAOINI IS NOT DISTINCT FROM D.TRP_HRPRODUCAOINI AND ((COALESCE("
                             "D.VEN_CONTROLE, 0) >= 1 AND T.VEN_CONTROLE = D.VEN_CONTROLE) OR (COALESCE("
                             "D.VEN_CONTROLE, 0) < 1 AND COALESCE(T.VEN_CONTROLE, 0) < 1 AND COALESCE("
                             "T.TRP_CTRLVENDA, 0) = COALESCE(D.TRP_CTRLVENDA, 0))) GROUP BY T.CAI_DATA HAVING "
                             "SUM(CASE WHEN T.TRP_SITUACAO IN ('F', 'C') THEN 0 ELSE 1 END) = 0 AND SUM(CASE WHEN "
                             "T.TRP_SITUACAO = 'F' THEN 1 ELSE 0 END) > 0) GROUP BY D.CAI_DATA, D.TRP_HRPRODUCAOINI, "
                             "COALESCE(D.VEN_CONTROLE, 0), CASE WHEN COALESCE(D.VEN_CONTROLE, 0) >= 1 THEN 0 ELSE "
                             "COALESCE(D.TRP_CTRLVENDA, 0) END ORDER BY 5 DESC) K "
                             "JOIN TRP_DIARIO X ON X.DIA_SEQ = K.ULTIMA ORDER BY K.ULTIMA DESC");
    } else {
        // Without the journal: the orders whose rows are all completed or cancelled,
        // newest finish first.
        sql = QStringLiteral("SELECT FIRST ") + n(kPedidosRecuperaveis) +
              QStringLiteral(" T.CAI_DATA, T.TRP_HRPRODUCAOINI, COALESCE(T.VEN_CONTROLE, 0) AS VEN, CASE WHEN "
                             "COALESCE(T.VEN_CONTROLE, 0) >= 1 THEN 0 ELSE COALESCE(T.TRP_CTRLVENDA, 0) END AS CTRL, "
                             "MAX(T.TRP_HRPRODUCAOFIM) AS FIM FROM TRP T WHERE T.") +
              estacao + QStringLiteral(" AND T.CAI_DATA IN (") + datas + QStringLiteral(") GROUP BY ") + kChaveT +
              QStringLiteral(" HAVING SUM(CASE WHEN T.TRP_SITUACAO IN ('F', 'C') THEN 0 ELSE 1 END) = 0 AND "
                             "SUM(CASE WHEN T.TRP_SITUACAO = 'F' THEN 1 ELSE 0 END) > 0 AND MAX(T.TRP_HRPRODUCAOFIM) "
                             "IS NOT NULL ORDER BY T.CAI_DATA DESC, 5 DESC");
    }
    Query q;
    // On a failed read the list stays empty, as cleared above.
    if (md_.Consultar(sql, q, transacao::Padrao) != resultado::Sucesso || !q) return;
    for (int i = 0; i < q->recordCount(); ++i) {
        PedidoRecuperado p;
        p.chave = chaveDaLinha(*q, i);
        // Example: sale 57 shows "57"; a pre-sale with ven 0 and ctrl 12 shows "12".
        p.numero = QString::number(p.chave.ven >= 1 ? p.chave.ven : p.chave.ctrl);
        // Only the journal statement has DIA_COMO and DIA_TERMINAL; without it como stays empty.
        if (md_.bDiario)
            p.como = comoFoi(q->value(i, q->fieldIndex(QStringLiteral("DIA_COMO"))).asString().trimmed(),
                             q->value(i, q->fieldIndex(QStringLiteral("DIA_TERMINAL"))).asInteger());
        pedidos_.push_back(std::move(p));
    }
    // With nothing listed, lerItens and lerSenhas would join an empty set of order conditions, so
    // both are skipped.
    if (pedidos_.empty()) return;
    lerItens(datas);
    // Ticket calls are read only when the store sends orders to the ticket panel.
    if (md_.bTRP_ENVIARPEDIDOPAINELSENHA) lerSenhas(datas);
}

// Every listed order's completed and cancelled rows, in one statement.
void RecuperarLogica::lerItens(const QString& datas) {
    // One condition per listed order, joined with OR, so every order's rows come back in a single
    // read.
    QStringList pedidos;
    for (const PedidoRecuperado& p : pedidos_) pedidos << SQLDoPedido(p.chave);
    Query q;
    md_.Consultar(QStringLiteral("SELECT T.CAI_DATA, T.TRP_HRPRODUCAOINI, COALESCE(T.VEN_CONTROLE, 0) AS VEN, CASE "
                                 "WHEN COALESCE(T.VEN_CONTROLE, 0) >= 1 THEN 0 ELSE COALESCE(T.TRP_CTRLVENDA, 0) END "
                                 "AS CTRL, T.TRP_SEQ, T.TRP_SEQAUX, T.TRP_SITUACAO, T.TRP_DESCRICAO, T.TRP_QTDE, "
                                 "T.TRP_HRPRODUCAOFIM, T.TRP_CTRLVENDA FROM TRP T WHERE T.LOJ_CODIGO = ") +
                      n(md_.iLojaPadrao) + QStringLiteral(" AND T.TRP_CODIGO = ") + n(md_.iTRP_CODIGO) +
                      QStringLiteral(" AND T.CAI_DATA IN (") + datas +
                      QStringLiteral(") AND T.TRP_SITUACAO IN ('F', 'C') AND (") +
                      pedidos.join(QStringLiteral(" OR ")) +
                      QStringLiteral(") ORDER BY T.TRP_SEQ, T.TRP_SEQAUX"),
                  q, transacao::Padrao);
    // On a failed read the orders stay listed with no items and no baixadas, so Reabrir declines
    // them.
    if (!q) return;
    for (int i = 0; i < q->recordCount(); ++i) {
        const escrita::ChavePedido c = chaveDaLinha(*q, i);
        // A linear search is enough, since the list holds at most kPedidosRecuperaveis orders.
        auto p = std::find_if(pedidos_.begin(), pedidos_.end(),
                              [&](const PedidoRecuperado& x) { return MesmoPedido(x.chave, c); });
        if (p == pedidos_.end()) continue;
        const int seq = static_cast<int>(q->value(i, q->fieldIndex(QStringLiteral("TRP_SEQ"))).asInteger());
        const int seqAux = static_cast<int>(q->value(i, q->fieldIndex(QStringLiteral("TRP_SEQAUX"))).asInteger());
        const QString sit = q->value(i, q->fieldIndex(QStringLiteral("TRP_SITUACAO"))).asString().trimmed();
        // The list statement gives a sale ctrl 0, so the sale's first row supplies its
        // TRP_CTRLVENDA. The key that Reabrir passes to escrita::Gravar then carries it.
        if (p->chave.ctrl == 0 && p->chave.ven >= 1)
            p->chave.ctrl = q->value(i, q->fieldIndex(QStringLiteral("TRP_CTRLVENDA"))).asInteger();
        QString item = q->value(i, q->fieldIndex(QStringLiteral("TRP_QTDE"))).asDecimal().toString() +
                       QLatin1Char(' ') + q->value(i, q->fieldIndex(QStringLiteral("TRP_DESCRICAO"))).asString().trimmed();
        // Component rows are indented four spaces under their main item.
        if (seqAux != SeqAuxPrincipal) item.prepend(QStringLiteral("    "));
        if (sit == situacao::Cancelado) item += QStringLiteral(" (cancelado)");
        p->itens << item;
        // Only completed rows go into baixadas. Cancelled rows are shown marked, and Reabrir never
        // touches them.
        if (sit == situacao::Baixado) p->baixadas.push_back(escrita::LinhaVista{seq, seqAux, sit});
        const QTime fim = q->value(i, q->fieldIndex(QStringLiteral("TRP_HRPRODUCAOFIM"))).asTime();
        // fim ends as the latest valid finish among the order's rows; rows with no finish leave it
        // unchanged.
        if (fim.isValid() && (!p->fim.isValid() || fim > p->fim)) p->fim = fim;
    }
}

// Whether each order's ticket is among the panel's calls of the day: the number the
// customer holds, as a completion sends it.
void RecuperarLogica::lerSenhas(const QString& datas) {
    QStringList pedidos;
    // An empty alias, because this statement reads TRP without one.
    for (const PedidoRecuperado& p : pedidos_) pedidos << SQLDoPedido(p.chave, QString());
    Query linhas;
    // Only rows with TRP_SEQAUX 1, whose kColunasSenha columns SenhaDaLinha reads to rebuild the
    // ticket.
    md_.Consultar(QStringLiteral("SELECT TRP_HRPRODUCAOINI, COALESCE(VEN_CONTROLE, 0) AS VEN, CASE WHEN "
                                 "COALESCE(VEN_CONTROLE, 0) >= 1 THEN 0 ELSE COALESCE(TRP_CTRLVENDA, 0) END AS CTRL, ") +
                      kColunasSenha + QStringLiteral(" FROM TRP WHERE LOJ_CODIGO = ") + n(md_.iLojaPadrao) +
                      QStringLiteral(" AND TRP_CODIGO = ") + n(md_.iTRP_CODIGO) + QStringLiteral(" AND CAI_DATA IN (") +
                      datas + QStringLiteral(") AND TRP_SEQAUX = 1 AND (") + pedidos.join(QStringLiteral(" OR ")) +
                      QStringLiteral(")"),
                  linhas, transacao::Padrao);
    Query chamadas;
    // The calls of this store's panel md_.iPNL_CODIGO on the same business dates.
    md_.Consultar(QStringLiteral("SELECT CAI_DATA, VEN_CONTROLE, SEN_SENHA FROM SENHA WHERE LOJ_CODIGO = ") +
                      n(md_.iLojaPadrao) + QStringLiteral(" AND PNL_CODIGO = ") + n(md_.iPNL_CODIGO) +
                      QStringLiteral(" AND CAI_DATA IN (") + datas + QLatin1Char(')'),
                  chamadas, transacao::Padrao);
    // If either read fails, no flag is set and every order keeps senhaChamada false.
    if (!linhas || !chamadas) return;
    QSet<QString> chamadasDoDia;
    // Each call is keyed as ISO date, sale control and trimmed ticket joined by '/'. A row matches
    // a call only when all three agree.
    for (int i = 0; i < chamadas->recordCount(); ++i)
        chamadasDoDia.insert(chamadas->value(i, 0).asDate().toString(Qt::ISODate) + QLatin1Char('/') +
                             QString::number(chamadas->value(i, 1).asInteger()) + QLatin1Char('/') +
                             chamadas->value(i, 2).asString().trimmed());
    for (int i = 0; i < linhas->recordCount(); ++i) {
        const escrita::ChavePedido c = chaveDaLinha(*linhas, i);
        const SenhaDoPedido s = SenhaDaLinha(*linhas, i, md_.sCFG_BALINFLEGENDA);
        const QString chamada = s.data.toString(Qt::ISODate) + QLatin1Char('/') + QString::number(s.venControle) +
                                QLatin1Char('/') + s.senha.trimmed();
        if (!chamadasDoDia.contains(chamada)) continue;
        for (PedidoRecuperado& p : pedidos_)
            if (MesmoPedido(p.chave, c)) p.senhaChamada = true;
    }
}

std::optional<escrita::ChavePedido> RecuperarLogica::Reabrir(int linha) {
    if (linha < 0 || linha >= static_cast<int>(pedidos_.size())) return std::nullopt;
    // A copy, because CarregarLista below clears pedidos_ and a reference into it would dangle.
    const PedidoRecuperado p = pedidos_[static_cast<std::size_t>(linha)];
    // Without completed rows, or when the cook declines, nothing is written.
    if (p.baixadas.empty() || !ExibirConfirmacao(PerguntaReabrir(p))) return std::nullopt;
    escrita::Alteracao a;
    a.pedido = p.chave;
    a.linhas = p.baixadas;
    // Only the rows the list showed as completed return to open; cancelled rows stay as they are.
    a.para = situacao::Aberto;
    a.limparFim = true;
    a.pedidoBaixado = Nao;
    a.carimbarItens = true;
    const escrita::Resultado r = escrita::Gravar(md_, a);
    escrita::Avisar(r, false);
    // Reloaded after every attempt, so an order whose rows reopened leaves the list and a changed
    // one shows its current state.
    CarregarLista();
    // No row moved, so another terminal changed the order first; it is neither marked nor
    // returned.
    if (r.movidas == 0) return std::nullopt;
    reabertos::Marcar(p.chave);
    return p.chave;
}

}  // namespace trp
