/*
 * Writes a cook's change of an order's production state to its TRP rows. Gravar copies the
 * station's settings, then runs executar inside md.GravarTransacao and repeats on lock conflicts.
 * executar locks the order's rows and moves only those still in the state the screen saw. It sends
 * the update, the optional journal row and the item stamps as one EXECUTE BLOCK, then may call the
 * ticket. The Resultado counts rows seen and moved, and AvisoDoResultado turns it into the cook's
 * warning.
 */
#include "core/escrita_producao.h"

#include "core/baixa_sql.h"
#include "core/chave_nula.h"
#include "core/dialogos.h"
#include "core/painel_senha.h"
#include "core/pedidos_reabertos.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/schema_names.h"
#include "db/sql_text.h"
#include "services/diario_banco.h"
#include "services/registro.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>

namespace trp::escrita {

using namespace trp::db;

namespace {

// A write commits within milliseconds: ten tries a tenth of a second apart outlast
// another terminal's write of the same order.
constexpr int kTentativas = 10;
// At most nine waits: the tenth conflict returns ocupado without waiting, so about 0.9 s of
// waiting plus the tries.
constexpr std::chrono::milliseconds kEspera{100};

// Empty until definirEsperaConflito sets it; esperar then uses md.EsperarSemCongelar.
EsperaConflito esperaInstalada;

// Only these three codes make Gravar try again; any other DbError ends the write.
bool conflito(const DbError& e) {
    return e.hasCode(status::Deadlock) || e.hasCode(status::UpdateConflict) || e.hasCode(status::LockConflict);
}

// What the session's thread needs of the station: copied, never read from TMD there.
struct Estacao {
    std::int32_t loja = 0;
    std::int32_t trp = 0;
    bool registraTempo = false;
    bool painel = false;
    std::int32_t pnl = 0;
    QString legendaBalcao;
    bool diario = false;
    std::int32_t terminal = 0;
};

// executar rewrites situacao in place as rows move, so the later tests see the state after the
// write. A row whose VIT_NUMLANCTO is null adds no item stamp.
struct LinhaAtual {
    int seq = 0;
    int seqAux = 0;
    QString situacao;
    std::optional<std::int64_t> lancto;
};

QString n(std::int64_t v) { return sql::integer(v); }

// The journal's row of this write, in the write's block: it stands or falls with the
// change it records.
QString linhaDoDiario(const Estacao& e, const Alteracao& a, int movidas, bool reabriu) {
    // A move to held is logged as espera and a move to completed as baixa. Any other target is
    // reabertura when a completed row moved, otherwise liberação.
    char acao = diario::kBaixa;
    if (a.para == situacao::EmEspera) acao = diario::kEspera;
    else if (a.para != situacao::Baixado) acao = reabriu ? diario::kReabertura : diario::kLiberacao;
    const auto letra = [](char c) { return sql::text(QString(QLatin1Char(c))); };
    return QStringLiteral("INSERT INTO TRP_DIARIO (LOJ_CODIGO, TRP_CODIGO, DIA_TERMINAL, CAI_DATA, VEN_CONTROLE, "
                          "TRP_CTRLVENDA, TRP_HRPRODUCAOINI, DIA_ACAO, DIA_COMO, DIA_LINHAS) VALUES (%1, %2, %3, %4, %5, "
                          "%6, %7, %8, %9, %10);")
        .arg(n(e.loja), n(e.trp), n(e.terminal), sql::date(a.pedido.data), n(a.pedido.ven), n(a.pedido.ctrl),
             a.pedido.ini.isValid() ? sql::time(a.pedido.ini) : QStringLiteral("NULL"), letra(acao),
             letra(a.automatica ? diario::kVencido : diario::kCozinheiro), n(movidas));
}

QString listaDe(const std::vector<std::int64_t>& valores) {
    QStringList l;
    for (std::int64_t v : valores) l << n(v);
    return l.join(QLatin1Char(','));
}

bool aberta(const QString& situacao) { return situacao == situacao::Aberto || situacao == situacao::EmEspera; }

void chamarSenha(Transaction& tr, const Estacao& e, const Dataset& pedido) {
    try {
        InserirSenha(tr, e.loja, e.pnl, SenhaDaLinha(pedido, 0, e.legendaBalcao));
    } catch (const DbError& erro) {
        // Conflicts and a lost connection pass through unchanged, so Gravar can retry or stop.
        // Other failures, and an exhausted sequence, become a DbError prefixed with
        // kErroPainelSenha, which conflito does not match.
        if (conflito(erro) || erro.connectionLost()) throw;
        throw DbError(erro.codes(), kErroPainelSenha + erro.message());
    } catch (const SequenciaSenhaEsgotada& erro) {
        throw DbError({}, kErroPainelSenha + QString::fromUtf8(erro.what()));
    }
}

// The write itself, on the session's thread inside the transaction.
Resultado executar(Transaction& tr, const Estacao& e, const Alteracao& a, const QTime& fim) {
    Resultado r;
    r.para = a.para;
    r.fim = fim;
    // WITH LOCK holds the order's rows until the transaction ends, so a second terminal writing
    // the same order runs into the lock.
    Dataset pedido(&tr, sqlTravarPedido(e.loja, e.trp, a.pedido));
    pedido.open();
    const int cSeq = pedido.fieldIndex(QStringLiteral("TRP_SEQ"));
    const int cAux = pedido.fieldIndex(QStringLiteral("TRP_SEQAUX"));
    const int cSit = pedido.fieldIndex(QStringLiteral("TRP_SITUACAO"));
    const int cLancto = pedido.fieldIndex(QStringLiteral("VIT_NUMLANCTO"));
    std::vector<LinhaAtual> atuais;
    for (int i = 0; i < pedido.recordCount(); ++i) {
        LinhaAtual l;
        l.seq = static_cast<int>(pedido.value(i, cSeq).asInteger());
        l.seqAux = static_cast<int>(pedido.value(i, cAux).asInteger());
        l.situacao = pedido.value(i, cSit).asString().trimmed();
        if (!pedido.value(i, cLancto).isNull()) l.lancto = pedido.value(i, cLancto).asInteger();
        atuais.push_back(l);
    }

    // Every current row whose state is in situacoesDoPedido joins the rows the screen listed,
    // under its present state.
    std::vector<LinhaVista> vistas = a.linhas;
    for (const LinhaAtual& l : atuais)
        if (a.situacoesDoPedido.contains(l.situacao)) vistas.push_back(LinhaVista{l.seq, l.seqAux, l.situacao});
    r.vistas = static_cast<int>(vistas.size());

    const auto acompanhante = [&](const QString& situacao) { return a.acompanhantes.contains(situacao); };
    const auto atual = [&](const LinhaVista& v) -> const LinhaAtual* {
        for (const LinhaAtual& l : atuais)
            if (l.seq == v.seq && (v.seqAux == kQualquerSeqAux || l.seqAux == v.seqAux)) return &l;
        return nullptr;
    };
    // Rows that only go along with others stay when the rows they went with were taken
    // elsewhere (held, completed) since the screen showed them.
    const bool haPrincipal =
        std::any_of(vistas.begin(), vistas.end(), [&](const LinhaVista& v) { return !acompanhante(v.situacao); });
    const bool principalSegue = std::any_of(vistas.begin(), vistas.end(), [&](const LinhaVista& v) {
        const LinhaAtual* l = atual(v);
        return !acompanhante(v.situacao) && l && l->situacao == v.situacao;
    });
    if (haPrincipal && !principalSegue)
        std::erase_if(vistas, [&](const LinhaVista& v) { return acompanhante(v.situacao); });

    QStringList chaves;
    std::vector<std::int64_t> lanctos;
    bool moveuPrincipal = false;
    bool reabriu = false;  // a completed row opened again
    for (const LinhaVista& v : vistas) {
        bool moveu = false;
        for (LinhaAtual& l : atuais) {
            // A row moves only while its state still equals the one seen.
            if (l.seq != v.seq || (v.seqAux != kQualquerSeqAux && l.seqAux != v.seqAux) || l.situacao != v.situacao)
                continue;
            l.situacao = a.para;
            chaves << QStringLiteral("(TRP_SEQ = ") + n(l.seq) + QStringLiteral(" AND TRP_SEQAUX = ") + n(l.seqAux) +
                          QLatin1Char(')');
            if (l.lancto) lanctos.push_back(*l.lancto);
            moveu = true;
            // A specific aux sequence moves one row; kQualquerSeqAux moves every aux row of the
            // sequence.
            if (v.seqAux != kQualquerSeqAux) break;
        }
        // This counts views, not table rows: one view that moves three aux rows adds 1.
        if (moveu) ++r.movidas;
        if (moveu && v.situacao == situacao::Baixado) reabriu = true;
        if (moveu && !acompanhante(v.situacao)) moveuPrincipal = true;
    }
    // Views already found in the target state count too, which is how AvisoDoResultado tells that
    // an order was already produced.
    r.noDestino = std::all_of(vistas.begin(), vistas.end(), [&](const LinhaVista& v) {
        return std::any_of(atuais.begin(), atuais.end(), [&](const LinhaAtual& l) {
            return l.seq == v.seq && (v.seqAux == kQualquerSeqAux || l.seqAux == v.seqAux) && l.situacao == a.para;
        });
    });
    // With no row found, this is true as well.
    r.pedidoEncerrado = std::all_of(atuais.begin(), atuais.end(), [](const LinhaAtual& l) {
        return l.situacao == situacao::Baixado || l.situacao == situacao::Cancelado;
    });
    if (r.movidas == 0) {
        // Found completed already (another terminal or program did it): the order is no
        // longer reopened here either.
        if (r.pedidoEncerrado && a.para == situacao::Baixado) reabertos::Desmarcar(a.pedido);
        return r;
    }

    // The rows and their items in one block: one round trip.
    QString sets = QStringLiteral("TRP_SITUACAO = ") + sql::text(a.para);
    // limparFim wins over gravarFim.
    if (a.limparFim) sets += QStringLiteral(", TRP_HRPRODUCAOFIM = NULL");
    else if (a.gravarFim) sets += QStringLiteral(", TRP_HRPRODUCAOFIM = ") + sql::time(fim);
    if (!a.pedidoBaixado.isEmpty()) sets += QStringLiteral(", TRP_PEDIDOBAIXADO = ") + sql::text(a.pedidoBaixado);
    // chaves is never empty here, for example (TRP_SEQ = 1 AND TRP_SEQAUX = 0) OR (TRP_SEQ = 2 AND
    // TRP_SEQAUX = 0).
    QStringList bloco{QStringLiteral("UPDATE TRP SET ") + sets + QStringLiteral(" WHERE LOJ_CODIGO = ") + n(e.loja) +
                      QStringLiteral(" AND TRP_CODIGO = ") + n(e.trp) + QStringLiteral(" AND CAI_DATA = ") +
                      sql::date(a.pedido.data) + QStringLiteral(" AND (") + chaves.join(QStringLiteral(" OR ")) +
                      QStringLiteral(");")};
    if (e.diario) bloco += linhaDoDiario(e, a, r.movidas, reabriu);
    // Stamps are added only when asked, when the station records time, and when a moved row has an
    // item number. A cleared end time passes an empty QTime.
    if (a.carimbarItens && e.registraTempo && !lanctos.empty())
        bloco += baixa::carimbosDoBloco(baixa::Contexto{e.loja, e.trp, a.limparFim ? QTime() : fim}, a.pedido.data, a.pedido.ven,
                                        a.pedido.ctrl, listaDe(lanctos));
    tr.connection().executeImmediate(tr, QStringLiteral("EXECUTE BLOCK AS\nDECLARE VARIABLE V BIGINT;\nBEGIN\n  ") +
                                             bloco.join(QStringLiteral("\n  ")) + QStringLiteral("\nEND"));

    const bool restaAberta =
        std::any_of(atuais.begin(), atuais.end(), [](const LinhaAtual& l) { return aberta(l.situacao); });
    // A customer is called for an order made, never for one whose rows were all
    // cancelled at the till and are only cleared here.
    if (a.chamarSenha && e.painel && !restaAberta && moveuPrincipal && !pedido.isEmpty()) {
        chamarSenha(tr, e, pedido);
        r.senhaChamada = true;
    }
    return r;
}

void esperar(TMD& md) {
    if (esperaInstalada) esperaInstalada(kEspera);
    else md.EsperarSemCongelar(kEspera);
}

}  // namespace

QString sqlTravarPedido(std::int32_t loja, std::int32_t trp, const ChavePedido& p) {
    // A sale control of 1 or more selects by VEN_CONTROLE; otherwise the rows are found by
    // TRP_CTRLVENDA.
    const QString venda = p.ven >= 1 ? QStringLiteral("VEN_CONTROLE = ") + n(p.ven)
                                     : chave::Igual(QStringLiteral("TRP_CTRLVENDA"), p.ctrl);
    return QStringLiteral("SELECT TRP_SEQ, TRP_SEQAUX, TRP_SITUACAO, VIT_NUMLANCTO, ") + kColunasSenha +
           QStringLiteral(" FROM TRP WHERE LOJ_CODIGO = ") +
           n(loja) + QStringLiteral(" AND TRP_CODIGO = ") + n(trp) + QStringLiteral(" AND CAI_DATA = ") +
           sql::date(p.data) + QStringLiteral(" AND ") + venda + QStringLiteral(" AND ") +
           chave::IgualHora(QStringLiteral("TRP_HRPRODUCAOINI"), p.ini) +
           QStringLiteral(" ORDER BY TRP_SEQ, TRP_SEQAUX WITH LOCK");
}

Resultado Gravar(TMD& md, const Alteracao& a) {
    Resultado r;
    // Filled before the loop, so the early and busy returns report the rows seen with nothing
    // moved.
    r.vistas = static_cast<int>(a.linhas.size());
    r.para = a.para;
    if (a.linhas.empty() && a.situacoesDoPedido.isEmpty()) return r;
    const QTime agora = md.RelogioEstimado().time();
    // Whole seconds, for example 14:03:27.845 gives 14:03:27. Taken once, so every try writes the
    // same end time.
    const QTime fim(agora.hour(), agora.minute(), agora.second());
    const Estacao e{md.iLojaPadrao, md.iTRP_CODIGO, md.bTRP_REGTEMPOPRODUCAO, md.bTRP_ENVIARPEDIDOPAINELSENHA,
                    md.iPNL_CODIGO, md.sCFG_BALINFLEGENDA, md.bDiario, md.iTerminalTRP};
    for (int tentativa = 1;; ++tentativa) {
        // Each try gets a fresh shared result, and r is set only after a try succeeds.
        auto saida = std::make_shared<Resultado>();
        try {
            md.GravarTransacao([e, a, fim, saida](Transaction& tr) { *saida = executar(tr, e, a, fim); });
            r = *saida;
            break;
        } catch (const ConnectionLostError&) {
            throw;
        } catch (const DbError& erro) {
            if (!conflito(erro)) throw;
            if (tentativa == 1)
                registrarAviso(QStringLiteral("Linhas do pedido %1/%2 presas por outra transação (código %3): a "
                                              "gravação espera e repete")
                                   .arg(a.pedido.ven)
                                   .arg(a.pedido.ctrl)
                                   .arg(erro.code()));
            if (tentativa == kTentativas) {
                registrarAviso(QStringLiteral("Gravação recusada: as linhas do pedido %1/%2 continuaram travadas por "
                                              "outra transação")
                                   .arg(a.pedido.ven)
                                   .arg(a.pedido.ctrl));
                r.ocupado = true;
                return r;
            }
            esperar(md);
        }
    }
    // An order completed again loses its reopened mark.
    if (r.movidas > 0 && r.pedidoEncerrado) reabertos::Desmarcar(a.pedido);
    registrarInfo(QStringLiteral("Gravação: pedido %1/%2 de %3, %4 de %5 linha(s) para '%6'%7")
                      .arg(a.pedido.ven)
                      .arg(a.pedido.ctrl)
                      .arg(a.pedido.data.toString(Qt::ISODate))
                      .arg(r.movidas)
                      .arg(r.vistas)
                      .arg(a.para)
                      .arg(r.senhaChamada ? QStringLiteral(", senha chamada") : QString()));
    return r;
}

QString AvisoDoResultado(const Resultado& r, bool item) {
    // The checks run in order: busy, then nothing moved (worded for an item or the whole order),
    // then part moved. Otherwise the text is empty.
    if (r.ocupado) return kPedidoOcupado;
    // Found produced: someone else did what the cook asked. Found otherwise: the order
    // was changed in another way (held, reopened, released) and the cook should look again.
    const bool jaProduzido = r.para == situacao::Baixado && r.noDestino;
    if (r.nada() && item)
        return jaProduzido ? QStringLiteral("Item já produzido")
                           : QStringLiteral("Item já alterado em outro terminal");
    if (r.nada())
        return jaProduzido ? QStringLiteral("Pedido já baixado em outro terminal")
                           : QStringLiteral("Pedido já alterado em outro terminal");
    if (!r.tudo()) return QStringLiteral("Parte do pedido já havia sido alterada em outro terminal");
    return QString();
}

void Avisar(const Resultado& r, bool item) {
    const QString texto = AvisoDoResultado(r, item);
    if (!texto.isEmpty()) ExibirMensagem(QStringLiteral("Aviso"), texto, false);
}

// An empty function brings back md.EsperarSemCongelar.
void definirEsperaConflito(EsperaConflito espera) { esperaInstalada = std::move(espera); }

}  // namespace trp::escrita
