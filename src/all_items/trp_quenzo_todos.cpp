#include "all_items/trp_quenzo_todos.h"

#include "core/aviso_novo_pedido.h"
#include "core/baixa_trp.h"
#include "core/calculadora_exibicao.h"
#include "core/chave_nula.h"
#include "core/consultas.h"
#include "core/dialogos.h"
#include "core/pedidos_reabertos.h"
#include "db/schema_names.h"
#include "all_items/trp_quenzo_todos_sql.h"

#include <QLocale>
#include <algorithm>

namespace trp {

using namespace trp::db;

namespace {
const QString kAviso = QStringLiteral("Aviso");
}  // namespace

TRPQuenzoTodosLogica::TRPQuenzoTodosLogica(TMD& md, QObject* parent)
    : LogicaTela(md, parent), md_(md), cdsTRP_(nullptr, QString()) {
    registrarTimer(tmHora, 2000, [this] { tmHoraTimer(); });
    tmHora.start();
}

int TRPQuenzoTodosLogica::LinhaAtual() const { return linhas_.empty() || tocada_ ? -1 : cdsTRP_.recNo(); }

std::optional<ChaveTodos> TRPQuenzoTodosLogica::chaveAtual() const {
    if (linhas_.empty()) return std::nullopt;
    return linhas_[static_cast<std::size_t>(cdsTRP_.recNo())].chave;
}

bool TRPQuenzoTodosLogica::irPara(const ChaveTodos& chave) {
    // The list is in key order.
    const auto it = std::lower_bound(linhas_.begin(), linhas_.end(), chave,
                                     [](const LinhaTodos& l, const ChaveTodos& c) { return l.chave < c; });
    if (it == linhas_.end() || !(it->chave == chave)) return false;
    cdsTRP_.setRecNo(static_cast<int>(it - linhas_.begin()));
    return true;
}

namespace {
int posicaoDaChave(const std::vector<LinhaTodos>& linhas, const ChaveTodos& chave) {
    const auto it = std::lower_bound(linhas.begin(), linhas.end(), chave,
                                     [](const LinhaTodos& l, const ChaveTodos& c) { return l.chave < c; });
    return static_cast<int>(it - linhas.begin());
}
}  // namespace

void TRPQuenzoTodosLogica::irParaSeguinte(const ChaveTodos& chave) {
    if (linhas_.empty()) return;
    cdsTRP_.setRecNo(std::min(posicaoDaChave(linhas_, chave), static_cast<int>(linhas_.size()) - 1));
}

int TRPQuenzoTodosLogica::Lacuna() const { return tocada_ ? posicaoDaChave(linhas_, *tocada_) : -1; }

void TRPQuenzoTodosLogica::SelecionarLinha(int linha) {
    if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return;
    cdsTRP_.setRecNo(linha);
    escolherLinha();
}

void TRPQuenzoTodosLogica::TocarLinha(int linha) {
    if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return;
    SelecionarLinha(linha);
    const ChaveTodos tocada = linhas_[static_cast<std::size_t>(linha)].chave;
    bm = tocada;
    Baixa_Trp();
    if (!irPara(tocada)) tocada_ = tocada;
    tela_->LinhaAtualAlterada();
}

void TRPQuenzoTodosLogica::TeclaPressionada() {
    tmHora.stop();
    bm = chaveAtual();
    tmHora.start();
}

void TRPQuenzoTodosLogica::RolarGrade(int novaLinha) {
    tmHora.stop();
    SelecionarLinha(novaLinha);
    bm = chaveAtual();
    tmHora.start();
}

// ---- Refresh ------------------------------------------------------------------------

void TRPQuenzoTodosLogica::tmHoraTimer() {
    if (!md_.Conectado()) {
        // The database is away: the list stays under the connection's mark, its
        // waiting times and clock going on from the server's clock as last read.
        hrServer_ = md_.DataHoraServidor();
        tela_->ItensAlterados();
        tela_->Relogio(hrServer_.time());
        return;
    }
    AvisarNovoPedido(md_);
    tmHora.stop();
    const std::optional<ChaveTodos> lembrada = chaveAtual();
    CarregarItens();
    // The overdue orders are found in the list just read; it is read again when some left.
    if (md_.bTRP_OCULTARPEDIDO && OcultarPedidosVencidos()) CarregarItens();
    // The row the cook was on, by its key; when it left, the one that took its place.
    if (!lembrada) cdsTRP_.first();
    else if (!irPara(*lembrada)) irParaSeguinte(*lembrada);
    tela_->ItensAlterados();
    tela_->Relogio(hrServer_.time());
    bRecarregar = false;
    tmHora.start();
}

// Closes every order of the list with open rows ordered at or before the limit time of
// day, those of earlier business dates first, each in a transaction of its own; an order
// another terminal closed meanwhile changes nothing. The list holds every open row of
// the station: no statement of its own. True when an order was closed.
bool TRPQuenzoTodosLogica::OcultarPedidosVencidos() {
    const sql_todos::LimiteOcultar l = sql_todos::CalcularLimiteOcultar(hrServer_, md_.iTRP_OCULTARPEDIDOTEMPO);
    std::vector<baixa::Pedido> anteriores;
    std::vector<baixa::Pedido> restantes;
    for (const LinhaTodos& linha : linhas_) {
        if (linha.TRP_SITUACAO != situacao::Aberto || !sql_todos::Vencida(l, linha.chave.CAI_DATA, linha.TRP_HORA))
            continue;
        const baixa::Pedido p{linha.chave.CAI_DATA, linha.VEN_CONTROLE, linha.TRP_CTRLVENDA, linha.TRP_HRPRODUCAOINI};
        const bool anterior = linha.chave.CAI_DATA < l.hoje && linha.TRP_HORA < l.agora;
        std::vector<baixa::Pedido>& lista = anterior ? anteriores : restantes;
        if (std::find(lista.begin(), lista.end(), p) == lista.end()) lista.push_back(p);
    }
    for (const auto* lista : {&anteriores, &restantes})
        for (const baixa::Pedido& p : *lista) baixa::BaixarPedidoVencido(md_, p);
    return !anteriores.empty() || !restantes.empty();
}

void TRPQuenzoTodosLogica::CarregarItens() {
    Query q;
    // The cancelled rows' first date comes from the clock read last, else from the
    // terminal's own: a day's difference hardly moves it.
    const QDate hoje = hrServer_.isValid()
                           ? hrServer_.date()
                           : (md_.relogioServidor ? md_.relogioServidor() : QDateTime::currentDateTime()).date();
    md_.Consultar(sql_todos::itensEstacao(md_.iLojaPadrao, md_.iTRP_CODIGO,
                                          sql_todos::CanceladosDesde(hoje)),
                  q, transacao::Principal);
    const int n = q->recordCount();  // throws when the statement failed: the rows shown stay
    // The server's clock comes with the rows; only an empty list asks for it.
    if (n > 0 && !md_.relogioServidor) {
        hrServer_ = QDateTime(q->value(0, q->fieldIndex(QStringLiteral("DATASERV"))).asDate(),
                              q->value(0, q->fieldIndex(QStringLiteral("HORASERV"))).asTime());
        md_.RelogioServidorLido(hrServer_);
    } else {
        hrServer_ = md_.DataHoraServidor();
    }
    const int colunas = static_cast<int>(q->fieldNames().size());
    std::vector<std::vector<Value>> valores(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& linha = valores[static_cast<std::size_t>(i)];
        linha.reserve(static_cast<std::size_t>(colunas));
        for (int c = 0; c < colunas; ++c) linha.push_back(q->value(i, c));
    }
    // The list's order: business date, entry sequence, main row before its components.
    const int data = q->fieldIndex(QStringLiteral("CAI_DATA"));
    const int seq = q->fieldIndex(QStringLiteral("TRP_SEQ"));
    const int seqAux = q->fieldIndex(QStringLiteral("TRP_SEQAUX"));
    const auto chave = [&](const std::vector<Value>& l) {
        return ChaveTodos{l[static_cast<std::size_t>(data)].asDate(), l[static_cast<std::size_t>(seq)].asInteger(),
                          l[static_cast<std::size_t>(seqAux)].asInteger()};
    };
    std::sort(valores.begin(), valores.end(),
              [&](const std::vector<Value>& a, const std::vector<Value>& b) { return chave(a) < chave(b); });
    Dataset novo = Dataset::fromRows(q->fieldNames(), std::move(valores));
    q.reset();

    const QChar separador = QLocale().decimalPoint().at(0);
    const DescricaoTipo descricao = [this](int site, int tipo) { return descricoes_(md_, site, tipo); };
    std::vector<LinhaTodos> linhas;
    linhas.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        novo.setRecNo(i);
        const LinhaItem item = LinhaItemAtual(novo);
        LinhaTodos l;
        l.chave = ChaveTodos{item.CAI_DATA, item.TRP_SEQ, item.TRP_SEQAUX};
        l.TRP_SITUACAO = item.TRP_SITUACAO.trimmed();
        // An order without a ticket (0 or NULL) shows none, not a ticket "0".
        if (item.TRP_SENHA.trimmed().toLongLong() > 0) l.TRP_SENHA = item.TRP_SENHA;
        l.TRP_DESCRICAO = novo.fieldByName(QStringLiteral("TRP_DESCRICAO")).asString();
        l.TRP_INFADICIONAL = item.TRP_INFADICIONAL;
        l.TRP_HORA = item.TRP_HORA;
        l.VEN_CONTROLE = item.VEN_CONTROLE;
        l.TRP_CTRLVENDA = item.TRP_CTRLVENDA;
        l.TRP_HRPRODUCAOINI = chave::Hora(novo.fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")));
        l.valores = ValoresDaLinhaTodos(item, descricao, separador);
        l.reaberto = reabertos::Reaberto(escrita::ChavePedido{l.chave.CAI_DATA, l.VEN_CONTROLE, l.TRP_CTRLVENDA, l.TRP_HRPRODUCAOINI});
        linhas.push_back(std::move(l));
    }
    novo.first();
    cdsTRP_ = std::move(novo);
    linhas_ = std::move(linhas);
}

// ---- The cook's actions -------------------------------------------------------------

void TRPQuenzoTodosLogica::Baixa_Trp() {
    if (linhas_.empty() || tocada_) return;
    tmHora.stop();
    const ChaveTodos baixada = *chaveAtual();
    // The item is written whole, then the tick reads the list again; a row another
    // screen produced meanwhile keeps its finish time and is said so.
    const escrita::Resultado r = baixa::BaixarItem(md_, cdsTRP_, baixa::SituacoesAbertas::AbertoOuCancelado);
    tmHoraTimer();
    tmHora.stop();
    escrita::Avisar(r, true);
    // The cook's place in the list stays: a row that left is followed by the next one,
    // never by the top of the list.
    if (!bm || !irPara(*bm)) {
        irParaSeguinte(bm.value_or(baixada));
        bm = chaveAtual();
    }
    tela_->LinhaAtualAlterada();
    tela_->FocarGrade();
    tmHora.start();
}

void TRPQuenzoTodosLogica::btnBaixarItemClick() {
    if (linhas_.empty()) {
        ExibirMensagem(kAviso, QStringLiteral("Não há itens para serem baixados."), true);
        return;
    }
    Baixa_Trp();
}

void TRPQuenzoTodosLogica::btnBaixarPedidoClick() {
    if (tocada_) {
        tela_->FocarGrade();
        return;
    }
    if (linhas_.empty()) {
        ExibirMensagem(kAviso, QStringLiteral("Não há pedido para ser baixado."), true);
        tela_->FocarGrade();
        return;
    }
    if (!ExibirConfirmacao(QStringLiteral("Confirma a baixa do pedido?"))) {
        tela_->FocarGrade();
        return;
    }
    tmHora.stop();
    std::vector<int> seqAux;
    seqAux.reserve(linhas_.size());
    for (const LinhaTodos& l : linhas_) seqAux.push_back(static_cast<int>(l.chave.TRP_SEQAUX));
    cdsTRP_.setRecNo(LinhaPrincipalAcima(seqAux, cdsTRP_.recNo()));
    tela_->LinhaAtualAlterada();
    const escrita::Resultado r = baixa::BaixarPedido(md_, cdsTRP_, baixa::SituacoesAbertas::AbertoOuCancelado);
    bRecarregar = true;
    // The produced rows leave the list at once rather than at the next tick.
    tmHoraTimer();
    escrita::Avisar(r, false);
    tela_->FocarGrade();
}

void TRPQuenzoTodosLogica::btnPendenteClick() {
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        if (linhas_[i].TRP_SITUACAO == situacao::Aberto) {
            cdsTRP_.setRecNo(static_cast<int>(i));
            escolherLinha();
            tela_->LinhaAtualAlterada();
            break;
        }
    }
    tela_->FocarGrade();
}

void TRPQuenzoTodosLogica::IrParaVenda(const VendaEncontrada& v) {
    // By the order's whole key: sale numbers start again every business date.
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const LinhaTodos& l = linhas_[i];
        if (l.chave.CAI_DATA == v.CAI_DATA && l.VEN_CONTROLE == v.VEN_CONTROLE && l.TRP_CTRLVENDA == v.TRP_CTRLVENDA &&
            l.TRP_HRPRODUCAOINI == v.TRP_HRPRODUCAOINI) {
            cdsTRP_.setRecNo(static_cast<int>(i));
            escolherLinha();
            tela_->LinhaAtualAlterada();
            break;
        }
    }
    tela_->FocarGrade();
}

void TRPQuenzoTodosLogica::AposReabrir(const escrita::ChavePedido& p) {
    tmHoraTimer();
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const LinhaTodos& l = linhas_[i];
        const bool mesmaVenda = p.ven >= 1 ? l.VEN_CONTROLE == p.ven : l.TRP_CTRLVENDA == p.ctrl;
        if (l.chave.CAI_DATA == p.data && mesmaVenda && l.TRP_HRPRODUCAOINI == chave::Hora(p.ini)) {
            cdsTRP_.setRecNo(static_cast<int>(i));
            escolherLinha();
            bm = chaveAtual();
            tela_->LinhaAtualAlterada();
            break;
        }
    }
    tela_->FocarGrade();
}

void TRPQuenzoTodosLogica::Ativar() {
    tela_->FocarGrade();
    tmHoraTimer();
    btnPendenteClick();
}

}  // namespace trp
