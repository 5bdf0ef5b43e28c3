#pragma once
// The board's texts fitted to their places at the font the cook chose: numbers and
// times are never cut (the texts beside them are elided, and only when that is not
// enough does their line's font shrink), and long texts (the address, a description)
// wrap onto more lines, the header growing to hold them. Positions are those of the 1024 × 768 design, moved
// only as far as a grown text needs.

#include "ui/fontes.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace trp::quadro {

using ui::kMenorPixels;
using ui::LarguraTexto;
using ui::FonteQueCabe;

// The text in lines no wider than largura: broken at blanks, a word wider than a line
// broken where it reaches the edge. No line is lost; an empty text has none.
QStringList QuebrarLinhas(const QString& texto, const QFontMetrics& fm, int largura);


// What an area's header shows.
struct TextosCabecalho {
    QString tipoVenda;   // "Delivery: "
    QString numero;      // the order number
    QString tempo;       // "hh:mm:ss"
    QString pdv;
    QString pager;       // "Pager: 12"; empty: none
    bool viagem = false;
    int pagerLeft = 172;  // the design's places for 8-point text
    int viagemLeft = 172;
    QString infAdic;
};

struct RotuloCabecalho {
    QRect onde;
    QString texto;
    QFont fonte;
};

// Where each of the header's texts goes and with what font, and the header's height.
struct LayoutCabecalho {
    RotuloCabecalho tipoVenda, tempo, pdv, pager, viagem, infAdic;
    QRect btnEspera, btnBaixa;
    int altura = 0;
};

constexpr int kLarguraCabecalho = 246;
constexpr int kAlturaCabecalho = 58;
inline const QString kTextoViagem = QStringLiteral("* VIAGEM *");

LayoutCabecalho LayoutDoCabecalho(const TextosCabecalho& t, const QFont& fonte);

// The footer's statistics, a caption and its figure each ("Baixados: " and "12"; a
// heading has no figure), set one after another on the line, each at its design left
// or just after the one before. The figures take the board's font; where the line
// would pass fim the captions shrink first (to kMenorPixels), then the figures.
struct Estatistica {
    QString legenda;
    QString figura;
    int esquerda = 0;
};
struct RodapeDistribuido {
    QFont fonteLegenda;
    QFont fonteFigura;
    std::vector<QRect> lugares;  // in the order given, top 0
};
// A caption and its figure as the footer shows them: split after the last ": ".
Estatistica SepararEstatistica(const QString& texto, int esquerda);
int LarguraEstatistica(const Estatistica& e, const QFont& legenda, const QFont& figura);
RodapeDistribuido DistribuirEstatisticas(const QFont& legenda, const QFont& figura,
                                         const std::vector<Estatistica>& estatisticas, int fim, int espaco);

}  // namespace trp::quadro
