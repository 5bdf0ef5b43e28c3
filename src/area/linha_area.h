#pragma once
// The area view's lines and the rules that need no database: what a panel line holds,
// the order totals row, how a header, an information line and an item line are
// written, the lists' sort orders and the panels' layout on the screen.

#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <vector>

namespace trp::area {

// The widest a panel line's text gets.
constexpr int kLarguraLinha = 100;

// Line kinds (TIPO).
inline const QString kTipoCabecalho = QStringLiteral("V");  // order header or information line
inline const QString kTipoItem = QStringLiteral("I");

// One line of a panel list.
struct LinhaArea {
    QString LINHA;                   // the text shown, at most 100 characters
    std::int64_t CONTROLE = 0;       // VEN_CONTROLE (0 or less for a pre-sale)
    QString TIPO;                    // "V" header or information line, "I" item
    QString MESTRE;                  // "S" on header lines
    QTime TEMPO;                     // TRP_HORA (the order's first item row on V lines)
    int SEQ = 0;                     // TRP_SEQ of an item line, 0 on V lines
    QDate DATA;                      // CAI_DATA
    QString SITUACAO;                // item's TRP_SITUACAO; "N" on headers; empty on information lines
    QString COMBINADO;               // item's TRP_COMBINADO; "N" on V lines
    double QTDE = 0;                 // item's TRP_QTDE; on V lines that of the item appended last before them
    std::optional<int> ORDEM;        // the order's place counter, panel 1 only
    int NUMLANCTO = 0;               // VIT_NUMLANCTO
    std::int64_t CONTROLEVENDA = 0;  // TRP_CTRLVENDA
    QTime HRPRODUCAOINI;             // the order's TRP_HRPRODUCAOINI

    bool operator==(const LinhaArea&) const = default;
};

// One row of the order totals list.
struct TotalPedido {
    std::int64_t CONTROLE = 0;
    int ITENSATIVOS = 0;
    std::int64_t CONTROLEVENDA = 0;  // TRP_CTRLVENDA2 for tables and cards, else TRP_CTRLVENDA
    QTime HRPRODUCAOINI;

    bool operator==(const TotalPedido&) const = default;
};

// The order of a panel list: by production start, then the order (its sale control and,
// for a pre-sale, its own control; or its place in assembly mode's panel 1), then
// TRP_SEQ and the item number. Lines with
// equal keys keep the order they were appended in.
enum class OrdemLista {
    PorControle,  // "HRPRODUCAOINI;CONTROLE;SEQ;NUMLANCTO"
    PorOrdem,     // "HRPRODUCAOINI;ORDEM;SEQ;NUMLANCTO"
};
void Ordenar(std::vector<LinhaArea>& linhas, OrdemLista ordem);

// A line found again after a reload: the same order, item and kind of text (the text
// itself changes with the clock). A dish's components share their item, so a line is
// told by its place among the lines that are the same (ocorrencia, from 0).
bool MesmaLinha(const LinhaArea& a, const LinhaArea& b);
int OcorrenciaDaLinha(const std::vector<LinhaArea>& linhas, int indice);
// Where that line is in linhas now; -1 when it is gone.
int AcharLinha(const std::vector<LinhaArea>& linhas, const LinhaArea& linha, int ocorrencia);

// ---- Writing lines ------------------------------------------------------------

// What an order's header is written from.
struct DadosCabecalho {
    QString descricao;         // the sale type text (DescricaoTipoVenda)
    QString tipo;              // statement A's TIPO: "Balcão", "Delivery", ... (may be empty)
    QString numero;            // the order number shown
    int tipoVendaLider = 0;    // the lead row's TRP_TIPOVENDA
    int tipoVendaSiteLider = 0;
    std::int64_t ven = 0;      // VEN_CONTROLE
    std::int64_t ctrlVendaLider = 0;
    std::optional<QString> pager;  // the active pager's number, when there is one
    QTime horaLider;           // the lead row's TRP_HORA
};

// The header text: one line, or two when it is longer than 36 characters on a grid at
// most 392 pixels wide. The font size decides where the pager goes.
std::vector<QString> TextoCabecalho(const DadosCabecalho& d, const QDateTime& servidor, int tamanhoFonte,
                                    int larguraGrade);

// The waiting time a header shows: from the lead row's TRP_HORA to the server's time
// of day ("hh:mm:ss", across midnight).
QString TempoDoCabecalho(const QDateTime& servidor, const QTime& horaLider);
// Writes a header line's waiting time again (the line's TEMPO to the server's time);
// false when the line is no header line or shows no time at its end.
bool ReescreverTempo(LinhaArea& l, const QDateTime& servidor);

// The text of an item line: three spaces, the quantity (when the row shows one), four
// spaces, the description and a space.
QString TextoItem(const QString& qtde, const QString& descricao);

// The information line telling the sale is to take away.
inline const QString kTextoViagem = QStringLiteral(" * * *  V I A G E M  * * * ");

// ---- Layout -------------------------------------------------------------------

// Where panel i (1 to 4) lies inside the window and how wide its grid is.
struct GeometriaPainel {
    QRect moldura;        // the frame, in window coordinates
    int larguraGrade = 0; // the grid: 50 pixels wider than the panel, its scroll bar outside
    int larguraTexto = 0; // the text column
    bool comCabecalho = true;  // a single panel has no till caption
};

// ConfigurarPaineis' arithmetic: modoVis panels across a screen of that size below a
// title bar. A single panel is half the screen wide, centred; several share the width.
std::vector<GeometriaPainel> LayoutPaineis(const QSize& tela, int alturaTitulo, int modoVis);

// Assembly mode's strip: the window right of the till program (from 800 pixels to the
// screen's right edge, the whole height) and its one panel filling it below the title.
// The till's 800 are pixels of the monitor: at the program's scale (escala, the
// screen's device pixel ratio) they are fewer of the program's own.
QRect JanelaMontagem(const QRect& tela, double escala = 1);
// The scale the program runs at on the primary screen (1 without one).
double EscalaDaTela();
GeometriaPainel LayoutMontagem(const QSize& janela, int alturaTitulo);

// ---- Colours ------------------------------------------------------------------

struct CoresLinha {
    QString texto;   // "#RRGGBB"
    QString fundo;
};
// A line's colours: headers and information lines dark blue (red past the station's
// colour limit), items by their situation; a highlighted item is brighter.
CoresLinha CoresDaLinha(const LinhaArea& l, bool destacada, bool mudarCor, std::int64_t limiteCor,
                        const QDateTime& servidor);

// The mark of the first column: 3 the green check mark for a produced line, 1 the red
// cross for a cancelled one, none otherwise.
std::optional<int> MarcaDaLinha(const LinhaArea& l);

}  // namespace trp::area
