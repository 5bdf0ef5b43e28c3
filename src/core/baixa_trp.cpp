#include "core/baixa_trp.h"

#include "core/chave_nula.h"
#include "core/painel_senha.h"
#include "db/dataset.h"

#include <QThread>

namespace trp::baixa {

using namespace trp::db;

namespace {
// A completion commits within milliseconds: ten tries a tenth of a second apart
// outlast another terminal's completion of the same order.
constexpr int kTentativasConflito = 10;
constexpr std::chrono::milliseconds kEsperaConflito{100};

EsperaConflito esperaInstalada;  // empty: the real sleep

void esperarConflito() {
    if (esperaInstalada) esperaInstalada(kEsperaConflito);
    else QThread::msleep(static_cast<unsigned long>(kEsperaConflito.count()));
}

void executar(TMD& md, const QString& sqlText, std::uint8_t modo = modo_transacao::Nenhum,
              std::uint8_t seletor = transacao::Principal) {
    md.ExecutarSQL(sqlText, modo, seletor);
}

// The pre-sale queries read in the principal (read-committed) transaction, so a pre-sale
// that became a sale after the terminal started is seen as such: the auxiliary
// transaction would show PREVENDAITEM as it was when it started, and the sale's items
// would never get their finish time.
bool consultarPreVenda(TMD& md, const QString& sqlText, Query& q, std::uint8_t seletor = transacao::Principal) {
    return md.Consultar(sqlText, q, seletor) == resultado::Sucesso;
}
}  // namespace

QTime LerHoraFim(TMD& md) {
    const QTime agora = md.DataHoraServidor().time();
    return QTime(agora.hour(), agora.minute(), agora.second());
}

Contexto ContextoDaEstacao(const TMD& md, const QTime& fim) { return Contexto{md.iLojaPadrao, md.iTRP_CODIGO, fim}; }

void GravarItensVendaItem(TMD& md, const Contexto& c, const QDate& data, std::int64_t ven, std::int64_t ctrl,
                          const QString& lanctos) {
    if (ven > 0) {
        executar(md, sqlV1(c, data, ven, lanctos));
        return;
    }
    executar(md, sqlP1(c, ctrl, lanctos));
    Query q;
    if (!consultarPreVenda(md, sqlQ1(c.loja, ctrl, lanctos), q)) return;
    const Value& vendaDaPreVenda = q->fieldByName(QStringLiteral("VEN_CONTROLE"));
    if (vendaDaPreVenda.isNull() || q->fieldByName(QStringLiteral("VIT_NUMLANCTO")).isNull()) return;
    executar(md, sqlV1(c, data, vendaDaPreVenda.asInteger(), lanctos));
}

void GravarItensVendaPedido(TMD& md, const Contexto& c, const QDate& data, std::int64_t ven, std::int64_t ctrl,
                            SituacoesAbertas situacoes, const OpcoesItensVenda& opcoes) {
    const std::uint8_t tr = opcoes.transacao;
    if (ven > 0) {
        executar(md, sqlV2(c, data, ven, situacoes), modo_transacao::Nenhum, tr);
        return;
    }
    executar(md, sqlP2(c, ctrl, situacoes), modo_transacao::Nenhum, tr);
    Query q;
    if (!consultarPreVenda(md, sqlQ2(c.loja, ctrl), q, tr)) return;
    const Value& vendaDaPreVenda = q->fieldByName(QStringLiteral("VEN_CONTROLE"));
    if (vendaDaPreVenda.isNull()) return;
    const std::optional<std::int64_t> venDasLinhas =
        opcoes.vendaDaPreVendaPelasLinhas ? std::optional<std::int64_t>(ven) : std::nullopt;
    executar(md, sqlV2(c, data, vendaDaPreVenda.asInteger(), situacoes, venDasLinhas), modo_transacao::Nenhum, tr);
}

ItemBaixado BaixarItem(TMD& md, Dataset& cdsTRP, const std::function<void()>& aposBaixarLinhas) {
    ItemBaixado item;
    item.fim = LerHoraFim(md);
    const int linhaEscolhida = cdsTRP.recNo();
    item.data = cdsTRP.fieldByName(QStringLiteral("CAI_DATA")).asDate();
    item.ven = cdsTRP.fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger();
    item.ctrl = cdsTRP.fieldByName(QStringLiteral("TRP_CTRLVENDA")).asInteger();
    item.lanctos = SelecionarItem(cdsTRP, QStringLiteral("VIT_NUMLANCTO"));
    cdsTRP.setRecNo(linhaEscolhida);
    item.seqs = SelecionarItem(cdsTRP, QStringLiteral("TRP_SEQ"));

    const Contexto c = ContextoDaEstacao(md, item.fim);
    // The rows are produced at once, whatever happens to the sale items afterwards.
    executar(md, sqlT1(c, item.ven, item.data, item.seqs), modo_transacao::IniciarEConfirmar);
    if (aposBaixarLinhas) aposBaixarLinhas();

    if (md.bTRP_REGTEMPOPRODUCAO) {
        md.IniciarTransacao(transacao::Principal);
        GravarItensVendaItem(md, c, item.data, item.ven, item.ctrl, item.lanctos);
        md.ConfirmarTransacao(transacao::Principal);
    }
    return item;
}

Pedido LerPedido(const Dataset& cdsTRP) {
    return Pedido{cdsTRP.fieldByName(QStringLiteral("CAI_DATA")).asDate(),
                  cdsTRP.fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger(),
                  cdsTRP.fieldByName(QStringLiteral("TRP_CTRLVENDA")).asInteger(),
                  chave::Hora(cdsTRP.fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")))};
}

LinhaPainel LerLinhaPainel(const Dataset& cdsTRP) {
    return LinhaPainel{cdsTRP.fieldByName(QStringLiteral("CAI_DATA")).asDate(),
                       static_cast<int>(cdsTRP.fieldByName(QStringLiteral("TRP_SEQ")).asInteger()),
                       static_cast<int>(cdsTRP.fieldByName(QStringLiteral("TRP_SEQAUX")).asInteger())};
}

QTime ExecutarComEspera(TMD& md, const std::function<void(const Contexto&)>& instrucoes) {
    // Two terminals completing the same order at once: the later one meets the rows the
    // other has changed and not yet committed. It rolls back, waits a moment and runs
    // again; by then those rows are produced and its statements pass them by, so the
    // cook sees no error for them. Only the last try reports a conflict that persists
    // (a row held by something else), and goes on as any failed statement does.
    Contexto c;
    for (int tentativa = 1;; ++tentativa) {
        ConflitosSilenciosos silencio(md, tentativa < kTentativasConflito);
        md.IniciarTransacao(transacao::Principal);
        c = ContextoDaEstacao(md, LerHoraFim(md));
        instrucoes(c);
        if (!silencio.houveConflito()) break;
        md.CancelarTransacao(transacao::Principal);
        esperarConflito();
    }
    md.ConfirmarTransacao(transacao::Principal);
    return c.fim;
}

QTime BaixarPedido(TMD& md, const Pedido& pedido, SituacoesAbertas situacoes, const LinhaPainel& linhaPainel) {
    const QTime fim = ExecutarComEspera(md, [&](const Contexto& c) {
        // The sale items are chosen by the rows' situation before the change: they go first.
        if (md.bTRP_REGTEMPOPRODUCAO) GravarItensVendaPedido(md, c, pedido.data, pedido.ven, pedido.ctrl, situacoes);
        executar(md, sqlT2(c, pedido.ven, pedido.ctrl, pedido.data, pedido.ini, situacoes));
    });
    if (md.bTRP_ENVIARPEDIDOPAINELSENHA)
        ChamarPainelSenha(md, linhaPainel.data, md.iTRP_CODIGO, linhaPainel.seq, linhaPainel.seqAux);
    return fim;
}

void BaixarVenda(TMD& md, const Venda& venda, const QTime& fim) {
    const Contexto c = ContextoDaEstacao(md, fim);
    if (md.bTRP_REGTEMPOPRODUCAO)
        GravarItensVendaPedido(md, c, venda.data, venda.ven, venda.ctrl, SituacoesAbertas::AbertoOuCancelado);
    executar(md, sqlT3(c, venda.ven, venda.ctrl));
}

void definirEsperaConflito(EsperaConflito espera) { esperaInstalada = std::move(espera); }

}  // namespace trp::baixa
