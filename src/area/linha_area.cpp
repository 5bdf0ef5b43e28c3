/*
 * Holds the area view's rules that need no database. Lines are sorted by a composite key, and
 * after a reload a line is found again by its place among the lines that count as the same. Header
 * texts carry a trailing waiting time, which is the seconds of the day from the lead hour to the
 * server's time, wrapped across midnight. A shared digit writer formats that time both for new
 * headers and when rewriting it in place. The rest gives panel geometry, assembly-mode placement,
 * colours and marks.
 */
#include "area/linha_area.h"

#include "core/funcoes_texto.h"
#include "core/regras_pedido.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace trp::area {

namespace {
constexpr int kSegundosDia = 86400;
// A header longer than this goes on two lines in a narrow grid.
constexpr int kCabecalhoLongo = 36;
constexpr int kGradeEstreita = 392;
// The grid is wider than its panel, so that its scroll bar lies outside the frame.
constexpr int kSobraGrade = 50;
// The frame's border and bevel on each side, and the text column's margin.
constexpr int kBordasMoldura = 4;
constexpr int kMargemTexto = 2;

// An invalid time counts as second 0 of the day.
int segundosDoDia(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0; }

constexpr qsizetype kTamanhoHora = 8;  // "hh:mm:ss"

// Written digit by digit: every header of every panel takes one each second.
void escreverHhmmss(int segundos, QChar* destino) {
    // Hours are taken modulo 100 so each part keeps two digits; for example 3725 seconds is
    // written "01:02:05".
    const int partes[] = {segundos / 3600 % 100, segundos / 60 % 60, segundos % 60};
    for (int k = 0; k < 3; ++k) {
        destino[3 * k] = QLatin1Char(static_cast<char>('0' + partes[k] / 10));
        destino[3 * k + 1] = QLatin1Char(static_cast<char>('0' + partes[k] % 10));
        if (k < 2) destino[3 * k + 2] = QLatin1Char(':');
    }
}

QString hhmmss(int segundos) {
    // The string is sized to eight characters first so that the writer can fill it through data().
    QString r(kTamanhoHora, QLatin1Char(':'));
    escreverHhmmss(segundos, r.data());
    return r;
}
}  // namespace

void Ordenar(std::vector<LinhaArea>& linhas, OrdemLista ordem) {
    // An absent ORDEM sorts first, as an empty key does.
    const auto chave = [ordem](const LinhaArea& l) {
        const std::int64_t segunda = ordem == OrdemLista::PorControle ? l.CONTROLE
                                     : l.ORDEM                         ? *l.ORDEM
                                                                       : INT64_MIN;
        // Every pre-sale carries sale 0: its own control keeps two pre-sales of the same
        // second apart, each header with its items.
        const std::int64_t preVenda = ordem == OrdemLista::PorControle && l.CONTROLE < 1 ? l.CONTROLEVENDA : 0;
        // An invalid start time gives -1, so it sorts before a valid 00:00:00, which gives 0.
        return std::make_tuple(segundosDoDia(l.HRPRODUCAOINI) - (l.HRPRODUCAOINI.isValid() ? 0 : 1), segunda, preVenda,
                               l.SEQ, l.NUMLANCTO);
    };
    // The sort is stable, so lines with equal keys keep their appended order; the key tuple is
    // rebuilt on each comparison.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const LinhaArea& a, const LinhaArea& b) { return chave(a) < chave(b); });
}

bool MesmaLinha(const LinhaArea& a, const LinhaArea& l) {
    // Headers (MESTRE "S") and item lines (SEQ not 0) match whatever their text, since that text
    // changes with the clock. Only V lines that are not headers, the information lines, must also
    // have equal text to match.
    return l.DATA == a.DATA && l.CONTROLE == a.CONTROLE && l.CONTROLEVENDA == a.CONTROLEVENDA &&
           l.HRPRODUCAOINI == a.HRPRODUCAOINI && l.SEQ == a.SEQ && l.NUMLANCTO == a.NUMLANCTO && l.TIPO == a.TIPO &&
           l.MESTRE == a.MESTRE && (l.SEQ != 0 || l.MESTRE == QLatin1String("S") || l.LINHA == a.LINHA);
}

int OcorrenciaDaLinha(const std::vector<LinhaArea>& linhas, int indice) {
    int ocorrencia = 0;
    // Counts the earlier lines that match the one at indice, so the first of several equal lines
    // gets 0.
    for (int k = 0; k < indice; ++k)
        if (MesmaLinha(linhas[static_cast<std::size_t>(indice)], linhas[static_cast<std::size_t>(k)])) ++ocorrencia;
    return ocorrencia;
}

// With fewer such lines than before, the last of them.
int AcharLinha(const std::vector<LinhaArea>& linhas, const LinhaArea& linha, int ocorrencia) {
    int achada = -1;
    int vistas = 0;
    // The loop stops after ocorrencia + 1 matches. For example, ocorrencia 2 with only two
    // matching lines returns the second of them.
    for (int k = 0; k < static_cast<int>(linhas.size()) && vistas <= ocorrencia; ++k) {
        if (!MesmaLinha(linha, linhas[static_cast<std::size_t>(k)])) continue;
        achada = k;
        ++vistas;
    }
    return achada;
}

namespace {
// "Nº 12" padded to its column; a longer number is shown whole, never cut, with a space
// after it ("Nº 1234 Pager: 15").
QString rotuloNumero(const QString& prefixo, const QString& numero, int largura) {
    const QString rotulo = prefixo + numero;
    // " Nº " and "12" make 6 characters, which fit 7 and are padded to it. A label longer than the
    // width gets a trailing space instead.
    return rotulo.size() > largura ? rotulo + QLatin1Char(' ') : AjustarTexto(rotulo, QLatin1Char('E'), largura);
}
}  // namespace

namespace {
int segundosDecorridos(const QDateTime& servidor, const QTime& horaLider) {
    const int decorrido = segundosDoDia(servidor.time()) - segundosDoDia(horaLider);
    // Server 00:00:10 with lead 23:59:50 gives 10 - 86390 = -86380, plus a day gives 20 seconds.
    return decorrido < 0 ? decorrido + kSegundosDia : decorrido;
}
}  // namespace

QString TempoDoCabecalho(const QDateTime& servidor, const QTime& horaLider) {
    return hhmmss(segundosDecorridos(servidor, horaLider));
}

bool ReescreverTempo(LinhaArea& l, const QDateTime& servidor) {
    // The line must be a header whose last eight characters read as hh:mm:ss, with colons at
    // positions 2 and 5 and digits elsewhere.
    if (l.MESTRE != QLatin1String("S") || l.LINHA.size() < kTamanhoHora) return false;
    const qsizetype inicio = l.LINHA.size() - kTamanhoHora;
    const QChar* fim = l.LINHA.constData() + inicio;
    for (qsizetype k = 0; k < kTamanhoHora; ++k)
        if ((k == 2 || k == 5) ? fim[k] != QLatin1Char(':') : !fim[k].isDigit()) return false;
    // Written in place, and only when it moved: the line stays shared with the grid's copy.
    QChar novo[kTamanhoHora];
    escreverHhmmss(segundosDecorridos(servidor, l.TEMPO), novo);
    // It still returns true here: the line is a header with a time, only the time is unchanged.
    if (std::equal(novo, novo + kTamanhoHora, fim)) return true;
    std::copy(novo, novo + kTamanhoHora, l.LINHA.data() + inicio);
    return true;
}

std::vector<QString> TextoCabecalho(const DadosCabecalho& d, const QDateTime& servidor, int tamanhoFonte,
                                    int larguraGrade) {
    // The description is fitted to 20 characters and then trimmed of spaces.
    QString desc = AjustarTexto(d.descricao, QLatin1Char('E'), 20).trimmed();
    // A lead row of sale type 1 with no sale control and no site type is shown as "Papa-fila".
    const bool vendaSemControle = d.tipoVendaLider == 1 && d.ven <= 0 && d.tipoVendaSiteLider <= 0;
    QString rotulo;
    if (d.tipo.contains(QStringLiteral("Mesa")) || d.tipo.contains(QStringLiteral("Cartão")) ||
        d.tipo.contains(QStringLiteral("Balcão"))) {
        rotulo = rotuloNumero(QStringLiteral(" Nº "), d.numero, 7);
        if (vendaSemControle) desc = QStringLiteral("Papa-fila");
    } else {
        rotulo = rotuloNumero(QStringLiteral(" Ped: "), d.numero, 9);
        // Outside tables, cards and counters, the text is only replaced when there is a pager, and
        // then the lead row's sale control is shown in place of the number.
        if (vendaSemControle && d.pager) {
            desc = QStringLiteral("Papa-fila");
            rotulo = rotuloNumero(QStringLiteral(" Ped: "), QString::number(d.ctrlVendaLider), 9);
        }
    }
    const QString pager = d.pager ? QStringLiteral("Pager: ") + *d.pager : QString();
    const QString tempo = TempoDoCabecalho(servidor, d.horaLider);

    QString parte1, parte2;
    // Above 12 points the pager moves to the second part with the time. Otherwise it ends the
    // first part, followed by two spaces.
    if (tamanhoFonte > 12) {
        parte1 = desc + rotulo;
        parte2 = pager + QLatin1Char(' ') + tempo;
    } else {
        parte1 = desc + rotulo + pager + QStringLiteral("  ");
        parte2 = tempo;
    }
    // The header is split only when both parts together exceed 36 characters and the grid is at
    // most 392 pixels wide. For example, 40 characters on a 400-pixel grid stay on one line.
    if ((parte1 + parte2).size() > kCabecalhoLongo && larguraGrade <= kGradeEstreita) return {parte1, parte2};
    return {parte1 + parte2};
}

QString TextoItem(const QString& qtde, const QString& descricao) {
    return QStringLiteral("   ") + qtde + QStringLiteral("    ") + descricao + QLatin1Char(' ');
}

std::vector<GeometriaPainel> LayoutPaineis(const QSize& tela, int alturaTitulo, int modoVis) {
    std::vector<GeometriaPainel> r;
    // A zero or negative panel count gives no panels.
    if (modoVis < 1) return r;
    const int W = tela.width();
    const int w = W / modoVis;
    const int h = tela.height() - alturaTitulo;
    for (int i = 1; i <= modoVis; ++i) {
        GeometriaPainel g;
        if (modoVis == 1) {
            // With W = 1920, the single frame is 960 wide at x = 960 - 480 = 480.
            const int largura = w / 2;
            g.moldura = QRect(W / 2 - largura / 2, alturaTitulo, largura, h);
            g.comCabecalho = false;
        } else {
            g.moldura = QRect((i - 1) * w, alturaTitulo, w, h);
        }
        // The text column is the frame minus 4 for borders and 2 for margin, so a 480-pixel frame
        // gives 474.
        g.larguraTexto = g.moldura.width() - kBordasMoldura - kMargemTexto;
        g.larguraGrade = w + kSobraGrade;
        r.push_back(g);
    }
    return r;
}

QRect JanelaMontagem(const QRect& tela, double escala) {
    constexpr int kLarguraPDV = 800;  // the till program's part of the screen, in the monitor's pixels
    // At scale 2 the till's 800 monitor pixels become 400 of the program's. A non-positive scale
    // counts as 1.
    const int larguraPDV = static_cast<int>(std::lround(kLarguraPDV / (escala > 0 ? escala : 1.0)));
    return QRect(tela.left() + larguraPDV, tela.top(), tela.width() - larguraPDV, tela.height());
}

double EscalaDaTela() {
    const QScreen* tela = QGuiApplication::primaryScreen();
    return tela ? tela->devicePixelRatio() : 1.0;
}

GeometriaPainel LayoutMontagem(const QSize& janela, int alturaTitulo) {
    GeometriaPainel g;
    g.moldura = QRect(0, alturaTitulo, janela.width(), janela.height() - alturaTitulo);
    g.larguraTexto = g.moldura.width() - kBordasMoldura - kMargemTexto;
    g.larguraGrade = g.moldura.width() + kSobraGrade;
    g.comCabecalho = false;
    return g;
}

CoresLinha CoresDaLinha(const LinhaArea& l, bool destacada, bool mudarCor, std::int64_t limiteCor,
                        const QDateTime& servidor) {
    if (l.TIPO == kTipoCabecalho) {
        // Information lines share the type V, so they turn red too when the switch is on and the
        // elapsed time exceeds the limit.
        const bool atrasada = mudarCor && TempoDecorridoPedido(servidor, l.DATA, l.TEMPO) > limiteCor;
        return {QStringLiteral("#FFFFFF"), atrasada ? QStringLiteral("#FF0000") : QStringLiteral("#000080")};
    }
    if (l.TIPO != kTipoItem) return {QStringLiteral("#0000FF"), QStringLiteral("#D8E4F8")};
    CoresLinha c = destacada ? CoresLinha{QStringLiteral("#FFFFFF"), QStringLiteral("#0000FF")}
                             : CoresLinha{QStringLiteral("#000000"), QStringLiteral("#D8E4F8")};
    // Produced items turn green. Cancelled items only change background to grey and keep the text
    // colour chosen above.
    if (l.SITUACAO == QLatin1String("F"))
        c = destacada ? CoresLinha{QStringLiteral("#FFFFFF"), QStringLiteral("#008000")}
                      : CoresLinha{QStringLiteral("#008080"), QStringLiteral("#C0DCC0")};
    else if (l.SITUACAO == QLatin1String("C"))
        c.fundo = destacada ? QStringLiteral("#808080") : QStringLiteral("#C0C0C0");
    return c;
}

std::optional<int> MarcaDaLinha(const LinhaArea& l) {
    if (l.SITUACAO == QLatin1String("F")) return 3;
    if (l.SITUACAO == QLatin1String("C")) return 1;
    return std::nullopt;
}

}  // namespace trp::area
