#pragma once
// The list grid of one panel of the area view (dbgConsulta1 to dbgConsulta4): the
// panel's lines in two columns, the mark (green check mark for a produced item, red
// cross for a cancelled one) and the text, coloured by kind, situation and waiting
// time, the whole current line highlighted. No title row, no grid lines, no scroll
// bar: the page buttons under it and the keys move through the list. The grid paints
// the lines it was given and only those on screen, so a refresh is one repaint.

#include "area/linha_area.h"

#include <QDateTime>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace trp {

// A header line as it fits a width: whole when it does; else with its padding taken
// out and then in a smaller font (sized in pixels, as the screens' fonts are), down to
// 8 pixels, so that its numbers and its waiting time at the end are never cut. The font
// to draw it in comes back in fonte.
QString CabecalhoQueCabe(const QString& linha, QFont& fonte, int largura);
// An item or information line as it fits a width: on one line when it does, else
// wrapped at its words onto two or three, in a smaller font when three lines of the
// grid's font are not enough (down to 8 pixels, then on as many lines as it takes), so
// an item's name is never cut. Returns the lines of text it takes; the font comes back
// in fonte.
int LinhasDoItem(const QString& linha, QFont& fonte, int largura);

class TGradeArea : public QWidget {
    Q_OBJECT
public:
    // painel: 1 to 4. The mark column is 22 pixels wide in panel 1, 20 in the others.
    explicit TGradeArea(int painel, QWidget* parent = nullptr);

    int painel() const { return painel_; }

    // The panel's lines after a load and its current line (-1: none); the first line
    // on screen stays where it was as far as the current line allows.
    void definirLinhas(const std::vector<area::LinhaArea>& linhas, int linhaAtual);
    const std::vector<area::LinhaArea>& linhas() const { return linhas_; }
    // The same lines with only their headers' texts moved (the waiting times): those
    // are taken, not the whole list. Lines of another count are taken whole.
    void reescreverCabecalhos(const std::vector<area::LinhaArea>& linhas);
    int linhaAtual() const { return atual_; }
    // Moves the current line into view. A move of a page or more (paging) scrolls the
    // view by as much, so the line keeps its place on screen where the list allows.
    void definirLinhaAtual(int linha);

    int topo() const { return topo_; }
    // The whole lines that fit: a page.
    int linhasVisiveis() const;
    // The height of a line of one line of text; a wrapped line takes more.
    int alturaLinha() const { return alturaLinha_; }
    // The line under a point of the grid, -1 below the last line.
    int linhaEm(const QPoint& ponto) const;
    // Where a line lies on screen (empty when it is not shown).
    QRect retanguloDaLinha(int linha) const;
    // The font an item or information line is drawn in (smaller when it had to shrink).
    QFont fonteDaLinha(int linha) const;

    int larguraMarca() const { return larguraMarca_; }
    int larguraTexto() const { return larguraTexto_; }
    void definirLarguraTexto(int largura);

    void definirFontePontos(int pontos);
    int fontePontos() const { return pontos_; }

    // What turns header and information lines red: the station's switch and limit in
    // seconds, and the server's current time, asked for once per repaint.
    void definirRegraCor(bool mudarCor, std::int64_t limiteSegundos);
    void definirRelogio(std::function<QDateTime()> agoraServidor);

signals:
    // A press of any mouse button, or a touch: the line under it (made current), or -1
    // when it fell below the last line.
    void linhaPressionada(int linha);
    // The arrow or page keys moved the current line.
    void linhaMovida(int linha);
    void teclaEnter();
    // A double click, after its two presses were reported.
    void duploClique();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ajustarTopo();
    // Forgets every line's height and font: the lines, the width or the font size
    // changed. A line is measured again when it is first needed (the lines on screen
    // and about it), so a panel of thousands of lines costs a refresh only what it shows.
    void medirLinhas();
    // The line's height and font, measured on first use.
    int alturaDe(int linha) const;
    void medir(std::size_t linha) const;

    int painel_;
    std::vector<area::LinhaArea> linhas_;
    std::vector<std::size_t> cabecalhos_;  // where the header lines are in linhas_
    mutable std::vector<int> alturas_;     // per line, in pixels; 0 while not measured
    mutable std::vector<QFont> fontes_;    // per line, once measured
    int atual_ = -1;
    int topo_ = 0;
    int larguraMarca_;
    int larguraTexto_ = 0;
    int pontos_ = 12;
    int alturaLinha_ = 24;
    bool mudarCor_ = false;
    std::int64_t limite_ = 0;
    std::function<QDateTime()> agoraServidor_;
};

}  // namespace trp
