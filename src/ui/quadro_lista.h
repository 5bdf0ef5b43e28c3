#pragma once
// The framed list of the screens that show one list over the whole screen (the called
// tickets, the recall): the main picture behind a black frame with a centred title,
// a strip of column captions, the list with its paging column at the right where a
// scroll bar would stand, and "&Fechar" at the bottom closing the screen. The screen
// adds its captions, the list's columns and font, and connects the paging buttons.

#include <QAnyStringView>
#include <QString>

class QDialog;
class QTableWidget;
class QWidget;

namespace trp::ui {

class QuenzoBtnbar;
class QuenzoBtnNavigation;
class QuenzoPanelColor;

struct QuadroLista {
    QuenzoPanelColor* pnlQuadro = nullptr;   // 1008 × 668, for the screen to centre
    QuenzoPanelColor* pnlColunas = nullptr;  // the column captions' strip, 981 × 28
    QTableWidget* grade = nullptr;           // blue text on light blue, rows selected whole, read-only
    QuenzoBtnNavigation* btnPaginaAcima = nullptr;
    QuenzoBtnNavigation* btnPaginaAbaixo = nullptr;
    QuenzoBtnbar* btnFechar = nullptr;       // rejects the screen
};

constexpr int kLarguraQuadroLista = 1008;
constexpr int kAlturaQuadroLista = 668;

// colunas: the list's columns; larguraGrade: its width (past 925 its right end lies
// under the paging column).
QuadroLista MontarQuadroLista(QDialog* tela, const QString& titulo, QAnyStringView nomeGrade, int colunas,
                              int larguraGrade);

}  // namespace trp::ui
