/*
 * Turns rows already read from the database into what the board shows: item rows and header
 * records, orders split and paged, elapsed and production times, cell colours and marks, the two
 * view buttons' transitions and states, and the statistics averages. No function here touches
 * widgets or queries, so each takes values and returns values. SepararPedidos and PaginaDasLinhas
 * expect the rows of one order to arrive together.
 */
#include "board/regras_quadro.h"

#include "db/schema_names.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace trp::quadro {

using namespace trp::db;

namespace {
QString cortar(const QString& s, int n) { return s.left(n); }
// Flags compare trimmed and uppercased, so " s" reads as yes. Any value other than S or N is
// neither.
bool sim(const QString& v) { return v.trimmed().toUpper() == QLatin1String("S"); }
bool nao(const QString& v) { return v.trimmed().toUpper() == QLatin1String("N"); }
}  // namespace

bool QuantidadeVisivel(const QString& composto, const QString& combinado, int seqAux) {
    // For example, a component of a composite ('S' with a sequence other than the main one) hides
    // its quantity. A row with composto 'N' but a blank combinado matches no case and hides it
    // too.
    return (sim(composto) && seqAux == SeqAuxPrincipal) || sim(combinado) || (nao(composto) && nao(combinado));
}

ItemQuadro ItemDaFila(const FilaQuadro& f) {
    ItemQuadro i = f;
    // The quantity is emptied rather than set to 0, and TextoQtde draws both as blank.
    if (!QuantidadeVisivel(f.TRP_COMPOSTO, f.TRP_COMBINADO, f.TRP_SEQAUX)) i.TRP_QTDE.reset();
    return i;
}

QString TextoQtde(const std::optional<double>& qtde, QChar separadorDecimal) {
    if (!qtde || *qtde == 0.0) return QString();
    // For example, 2.0 gives "2" and 1.5 gives "1.5", and the dot then becomes the locale's
    // separator, such as "1,5".
    QString s = QString::number(*qtde, 'g', 15);
    s.replace(QLatin1Char('.'), separadorDecimal);
    return s;
}

std::int64_t NumeroPedido(const FilaQuadro& f) {
    // A counter row with no sale control yet (VEN_CONTROLE < 1) shows the pre-sale's random
    // number, or 0 without one.
    if (f.TRP_TIPOVENDA == tipovenda::Balcao && f.VEN_CONTROLE < 1) return f.PRV_CTRLALEAT.value_or(0);
    if (f.TRP_TIPOVENDA == tipovenda::Mesa || f.TRP_TIPOVENDA == tipovenda::Cartao) return f.TRP_CTRLVENDA2;
    return f.TRP_CTRLVENDA;
}

TCabecalho CabecalhoDaFila(const FilaQuadro& f, const DescricaoTipo& descricao) {
    TCabecalho c;
    c.Controle = NumeroPedido(f);
    c.Viagem = sim(f.TRP_VIAGEM);
    c.HrInicio = QDateTime(f.CAI_DATA, f.TRP_HRPRODUCAOINI);
    c.InfAdic = cortar(f.TRP_INFADICIONAL, tamanho::InfAdic);
    c.idxImage = imagem::Azul;
    QString pdv = f.PDV_CODIGO.trimmed() + QLatin1Char('-') + f.PDV_DESCRICAO.trimmed();
    if (!f.PGE_CODIGO.trimmed().isEmpty()) {
        // With both a pager and travel, the PDV text is cut to 17 characters, travel moves to 177
        // and the pager to 112. A pager alone sits at 172, and travel without a pager sits at 172.
        if (c.Viagem) {
            pdv = pdv.left(17);
            c.ViagemLeft = 177;
            c.PagerLeft = 112;
        } else {
            c.PagerLeft = 172;
        }
        c.PagerVisible = true;
        // "Pager: " is 7 characters, so the 10-character cut keeps 3 characters of the code.
        c.Pager = cortar(QStringLiteral("Pager: ") + f.PGE_CODIGO.trimmed(), tamanho::Pager);
    } else {
        c.ViagemLeft = 172;
        c.PagerVisible = false;
    }
    c.PDV = cortar(pdv, tamanho::PDV);
    c.StatusMenu = false;
    QString tipo;
    // A counter pre-sale with a site type gets that type's description plus ": ". Without one it
    // gets "Papa-fila" with no colon. Every text is then cut to 23 characters.
    if (f.TRP_TIPOVENDA == tipovenda::Balcao && f.VEN_CONTROLE < 1)
        tipo = f.VIT_TIPOVENDASITE > 0 ? descricao(f.VIT_TIPOVENDASITE, tipovenda::Balcao) + QStringLiteral(": ")
                                       : QStringLiteral("Papa-fila");
    else if (f.TRP_TIPOVENDA == tipovenda::NFManual)
        tipo = descricao(f.VIT_TIPOVENDASITE, tipovenda::NFManual) + QStringLiteral(": ");
    else
        tipo = descricao(f.VIT_TIPOVENDASITE, f.TRP_TIPOVENDA) + QStringLiteral(": ");
    c.TipoVenda = cortar(tipo, tamanho::TipoVenda);
    return c;
}

std::vector<std::vector<FilaQuadro>> SepararPedidos(const std::vector<FilaQuadro>& filas) {
    std::vector<std::vector<FilaQuadro>> pedidos;
    for (const FilaQuadro& f : filas) {
        // A new group starts whenever a row's key differs from the previous row's. Rows of one
        // order that are not adjacent therefore become separate groups, and empty input gives no
        // groups.
        if (pedidos.empty() || !(pedidos.back().back().chave() == f.chave())) pedidos.emplace_back();
        pedidos.back().push_back(f);
    }
    return pedidos;
}

std::optional<std::vector<sql_quadro::ChavePedido>> PaginaDasLinhas(const std::vector<sql_quadro::ChavePedido>& linhas,
                                                                    int deslocamento, int qtde, bool todasLidas) {
    // Negative offsets and counts act as 0.
    const std::size_t inicio = static_cast<std::size_t>(std::max(0, deslocamento));
    const std::size_t fim = inicio + static_cast<std::size_t>(std::max(0, qtde));
    std::vector<sql_quadro::ChavePedido> pedidos;
    for (const sql_quadro::ChavePedido& c : linhas) {
        if (!pedidos.empty() && pedidos.back() == c) continue;
        // Orders that sort together but are read apart (a start or sale a till left
        // NULL beside a zero one) count once.
        if (std::find(pedidos.begin(), pedidos.end(), c) != pedidos.end()) continue;
        pedidos.push_back(c);
        if (pedidos.size() > fim) break;  // a row of the order after the page: the page is whole
    }
    // The page is known only once an order after it has been seen, or the rows have ended. For
    // example, with offset 8 and count 8, sixteen distinct orders read and more rows pending give
    // nullopt, because the sixteenth could still continue.
    if (pedidos.size() <= fim && !todasLidas) return std::nullopt;
    if (pedidos.size() > fim) pedidos.resize(fim);
    // An offset past every order read gives an empty page rather than nullopt.
    if (inicio >= pedidos.size()) return std::vector<sql_quadro::ChavePedido>{};
    return std::vector<sql_quadro::ChavePedido>(pedidos.begin() + static_cast<std::ptrdiff_t>(inicio), pedidos.end());
}

int PaginasPara(std::int64_t pedidos, int nAreas) {
    // This is a ceiling division, at least 1. For example, 17 orders over 8 areas give 2 remainder
    // 1, so 3 pages; 16 give 2; 5 and 0 give 1.
    if (nAreas <= 0) return 1;
    const std::int64_t inteiro = pedidos / nAreas;
    const std::int64_t resto = pedidos % nAreas;
    if (inteiro < 1) return 1;
    return static_cast<int>(resto < 1 ? inteiro : inteiro + 1);
}

int AreasVazias(const std::vector<int>& linhasPorArea) {
    // For example, {3,0,2,0} ends empty and counts 2 zeros, while {3,0,2} gives 0.
    if (linhasPorArea.empty() || linhasPorArea.back() > 0) return 0;
    return static_cast<int>(std::count(linhasPorArea.begin(), linhasPorArea.end(), 0));
}

namespace {
QString hhmmss(std::int64_t segundos) {
    // The double modulo also wraps negative spans into the day: −60 becomes 86340, "23:59:00".
    segundos = ((segundos % 86400) + 86400) % 86400;
    return QTime(0, 0).addSecs(static_cast<int>(segundos)).toString(QStringLiteral("HH:mm:ss"));
}
}  // namespace

QString TempoDecorrido(const QDateTime& servidor, const QDateTime& inicio) {
    if (!servidor.isValid() || !inicio.isValid()) return QString();
    return hhmmss(inicio.secsTo(servidor));
}

QString TempoProducao(const std::vector<ItemQuadro>& itens) {
    if (itens.empty()) return QString();
    std::optional<QTime> fim;
    // The latest finish across all rows is taken, and the start comes from the first row.
    for (const ItemQuadro& i : itens)
        if (i.TRP_HRPRODUCAOFIM && (!fim || *i.TRP_HRPRODUCAOFIM > *fim)) fim = i.TRP_HRPRODUCAOFIM;
    if (!fim) return QString();
    return hhmmss(itens.front().TRP_HRPRODUCAOINI.secsTo(*fim));
}

bool VendaAberta(int tipoVenda, const std::optional<QString>& situacaoVenda) {
    switch (tipoVenda) {
    // Comparisons with an empty optional: equality with "A" or "T" is false, while inequality with
    // "F" is true, so a table with no sale reads as open.
    case tipovenda::Balcao: return situacaoVenda == QStringLiteral("A");
    case tipovenda::Delivery:
    case tipovenda::Cartao: return situacaoVenda == QStringLiteral("T");
    case tipovenda::Mesa: return situacaoVenda != QStringLiteral("F");
    default: return false;
    }
}

bool PorLancamento::doTipo(int tipoVenda) const {
    switch (tipoVenda) {
    case tipovenda::Balcao: return balcao;
    case tipovenda::Delivery: return delivery;
    case tipovenda::Mesa: return mesa;
    case tipovenda::Cartao: return cartao;
    default: return false;
    }
}

int ImagemCabecalho(bool porLancamentoAberta, bool mudarCor, std::int64_t decorrido, std::int64_t limite) {
    // Red takes precedence over grey, and an age exactly at the limit stays non-red.
    if (mudarCor && decorrido > limite) return imagem::Vermelha;
    return porLancamentoAberta ? imagem::Cinza : imagem::Azul;
}

CoresCelula CoresDaCelula(const QString& situacao, bool destacada, int linha, QChar visao) {
    CoresCelula c;
    // The current row is read from the pass: its text stands out from its colour at
    // 4.5:1 at least, and its colour from the rows around it at 3:1.
    if (situacao == situacao::EmEspera && visao != situacao::EmEspera.at(0)) {
        c.texto = destacada ? QColor(Qt::white) : QColor(0x80, 0x50, 0x00);
        c.fundo = destacada ? QColor(0xA0, 0x5A, 0x00) : QColor(0xFF, 0xE8, 0xC0);
    } else if (situacao == situacao::Baixado) {
        c.texto = destacada ? QColor(Qt::white) : QColor(0x00, 0x80, 0x80);
        c.fundo = destacada ? QColor(0x00, 0x80, 0x00) : QColor(0xC0, 0xDC, 0xC0);
    } else if (situacao == situacao::Cancelado) {
        // Red on the grey of a highlighted row could not be read: the current cancelled
        // row is white on dark red.
        c.texto = destacada ? QColor(Qt::white) : QColor(0xFF, 0x00, 0x00);
        c.fundo = destacada ? QColor(0xA0, 0x00, 0x00) : QColor(0xC0, 0xC0, 0xC0);
        c.riscado = true;
    } else {
        c.texto = destacada ? QColor(Qt::white) : QColor(Qt::black);
        // Stripes follow the item index, not the screen position, so a row keeps its colour while
        // the grid scrolls.
        c.fundo = destacada ? QColor(0x00, 0x00, 0xFF) : (linha % 2 == 1 ? QColor(0xFF, 0xFF, 0xD5) : QColor(Qt::white));
    }
    return c;
}

int MarcaDaSituacao(const QString& situacao) {
    // 1 and 2 are the values FiguraMarcaQuadro draws as a tick and a cross.
    if (situacao == situacao::Baixado) return 1;
    if (situacao == situacao::Cancelado) return 2;
    return 0;
}

// Any count other than 8 gives 6.
int LinhasSemRolagem(int nAreas) { return nAreas == 8 ? 11 : 6; }

// ---- Completion and hold ----------------------------------------------------------

QString SeqsDoItem(const std::vector<ItemQuadro>& itens, int linha) {
    if (itens.empty()) return QString();
    int l = std::clamp(linha, 0, static_cast<int>(itens.size()) - 1);
    while (l > 0 && itens[static_cast<std::size_t>(l)].TRP_SEQAUX >= 2) --l;
    QStringList seqs{QString::number(itens[static_cast<std::size_t>(l)].TRP_SEQ)};
    for (std::size_t i = static_cast<std::size_t>(l) + 1; i < itens.size() && itens[i].TRP_SEQAUX >= 2; ++i)
        seqs << QString::number(itens[i].TRP_SEQ);
    return seqs.join(QLatin1Char(','));
}

int ContarItensAbertos(const std::vector<ItemQuadro>& itens, QChar s) {
    return static_cast<int>(std::count_if(itens.begin(), itens.end(), [s](const ItemQuadro& i) {
        // Only main rows count, so a product's components never add to the figure.
        return i.TRP_SITUACAO == QString(s) && i.TRP_SEQAUX == SeqAuxPrincipal;
    }));
}

// ---- Views and the toolbar's buttons ---------------------------------------------------

Transicao TransicaoTelaEspera(const EstadoVisoes& e) {
    Transicao t{e};
    EstadoVisoes& n = t.estado;
    // The caption names the view the button leads to. "Abertos" goes back to the open view, and a
    // completed-view caption is reset with it. Otherwise the button enters the hold view and its
    // caption turns to "Abertos".
    if (e.btnEmEspera == kAbertos) {
        n.sTrp_Situacao = QLatin1Char('A');
        n.btnEmEspera = kEmEspera;
        n.hdrSituacao = kEmAberto;
        if (e.btnBaixado == kAbertos) {
            n.bExibirAbertos = true;
            n.btnBaixado = kBaixado;
            t.desabilitarDestaqueBaixado = true;
        }
    } else {
        n.sTrp_Situacao = QLatin1Char('E');
        n.btnEmEspera = kAbertos;
        n.hdrSituacao = kEmEspera;
        if (e.btnBaixado == kAbertos) n.bExibirAbertos = true;
    }
    t.desabilitarDestaquePendente = true;
    return t;
}

Transicao TransicaoTelaBaixados(const EstadoVisoes& e) {
    Transicao t{e};
    EstadoVisoes& n = t.estado;
    // "Baixado" enters the completed view. Otherwise the button returns to the open view and also
    // resets the hold button's caption when it read "Abertos".
    if (e.btnBaixado == kBaixado) {
        n.sTrp_Situacao = QLatin1Char('F');
        n.bExibirAbertos = false;
        n.btnBaixado = kAbertos;
        n.hdrSituacao = kBaixados;
    } else {
        if (e.btnEmEspera == kAbertos) n.btnEmEspera = kEmEspera;
        n.sTrp_Situacao = QLatin1Char('A');
        n.bExibirAbertos = true;
        n.btnBaixado = kBaixado;
        n.hdrSituacao = kEmAberto;
    }
    t.desabilitarDestaqueBaixado = true;
    return t;
}

BotaoVisao BotaoDaTeclaVisao(QChar s, bool emEsperaHabilitado, bool baixadoHabilitado) {
    // From the open or completed view the key clicks the hold button, and from the hold view the
    // completed one. If that button is disabled, whichever is enabled is clicked, the hold button
    // first.
    if (s == QLatin1Char('A') && emEsperaHabilitado) return BotaoVisao::EmEspera;
    if (s == QLatin1Char('F') && emEsperaHabilitado) return BotaoVisao::EmEspera;
    if (s == QLatin1Char('E') && baixadoHabilitado) return BotaoVisao::Baixado;
    if (emEsperaHabilitado) return BotaoVisao::EmEspera;
    if (baixadoHabilitado) return BotaoVisao::Baixado;
    return BotaoVisao::Nenhum;
}

EstadoBotoes BotoesDasContagens(const EstadoVisoes& e, std::int64_t pedidosA, std::int64_t pedidosE,
                                std::int64_t produzidos) {
    EstadoBotoes b;
    const bool espera = e.sTrp_Situacao == QLatin1Char('E');
    const std::int64_t outros = espera ? pedidosA : pedidosE;
    // The hold button counts the other view's orders: in the open view with 2 held orders it is
    // enabled and blinking.
    b.emEspera = {outros > 0, outros > 0};
    // When it leads to the completed view, it is enabled by any produced order without blinking.
    // When its caption is "Abertos", it blinks while open orders exist.
    if (e.btnBaixado == kBaixado) b.baixado = {produzidos >= 1, false};
    else b.baixado = {pedidosA >= 1, pedidosA >= 1};
    // The view switches by itself only when the current view is empty and the other has orders. In
    // the completed view it never switches.
    if (espera) b.trocarVisao = pedidosE == 0 && pedidosA != 0;
    else if (e.sTrp_Situacao == QLatin1Char('A')) b.trocarVisao = pedidosA == 0 && pedidosE != 0;
    return b;
}

// ---- Statistics ---------------------------------------------------------------------------

Medias CalcularMedias(const std::vector<LinhaTempo>& linhas, int horaAtual) {
    Medias m;
    std::int64_t somaDia = 0, qtdeDia = 0, somaHora = 0;
    std::int64_t ultima = 0;
    for (const LinhaTempo& l : linhas) {
        // Only a change of sale against the previous row counts, so a sale's rows must be
        // adjacent. Because ultima starts at 0, leading rows of sale 0 are skipped.
        if (l.ven == ultima) continue;
        ultima = l.ven;
        ++qtdeDia;
        somaDia += l.segundos;
        if (l.hora == horaAtual) {
            ++m.nQtdeBaixadosHora;
            somaHora += l.segundos;
        }
    }
    // Integer division truncates: sales of 100, 200 and 250 seconds give 550 / 3 = 183.
    if (qtdeDia >= 1) m.nTempoMedioDia = somaDia / qtdeDia;
    if (m.nQtdeBaixadosHora >= 1) m.nTempoMedioHora = somaHora / m.nQtdeBaixadosHora;
    return m;
}

QColor CorEstatistica(std::int64_t valor) { return valor <= 0 ? QColor(0x00, 0x00, 0x80) : QColor(0x00, 0x00, 0xFF); }

}  // namespace trp::quadro
