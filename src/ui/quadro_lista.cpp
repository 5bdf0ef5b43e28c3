/*
 * Builds the shared framed-list layout on a dialog and returns the parts the screen still fills
 * in. Geometry is fixed in pixels: the frame at 8,8, the header strip, and the list panel with its
 * captions strip and grid. A paging column of two half-height arrow buttons sits at the panel's
 * right edge, and the button bar holds a close button wired to reject. The background is applied
 * first so it lies under everything.
 */
#include "ui/quadro_lista.h"

#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace trp::ui {

namespace {

const QColor kFundoLista(0xB0, 0xE2, 0xFF);
constexpr int kLarguraPaginacao = 60;

}  // namespace

QuadroLista MontarQuadroLista(QDialog* tela, const QString& titulo, QAnyStringView nomeGrade, int colunas,
                              int larguraGrade) {
    QuadroLista q;
    // Without a main picture nothing is added and the dialog keeps its colour.
    aplicarFundo(tela, Interface().ImageMainTRP());
    q.pnlQuadro = Quadro(tela, "pnlQuadro", QRect(8, 8, kLarguraQuadroLista, kAlturaQuadroLista));

    auto* pnlCabecalho = Quadro(q.pnlQuadro, "pnlCabecalho", QRect(5, 7, 999, 38));
    QLabel* lblTitulo = Legenda(pnlCabecalho, "lblTitulo", titulo);
    lblTitulo->setAlignment(Qt::AlignCenter);
    // The title label fills its strip, so centring puts the text in the middle of the 999 × 38
    // header.
    lblTitulo->setGeometry(pnlCabecalho->rect());

    auto* pnlLista = new QWidget(q.pnlQuadro);
    pnlLista->setObjectName(QStringLiteral("pnlLista"));
    pnlLista->setGeometry(5, 58, 999, 534);
    q.pnlColunas = Quadro(pnlLista, "pnlColunas", QRect(14, 6, 981, 28));

    q.grade = new QTableWidget(0, colunas, pnlLista);
    q.grade->setObjectName(nomeGrade.toString());
    // Grid and captions strip share x = 14; the grid starts at y = 33, one pixel above the strip's
    // end at 34.
    q.grade->setGeometry(14, 33, larguraGrade, 489);
    q.grade->horizontalHeader()->hide();
    q.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    q.grade->setSelectionMode(QAbstractItemView::SingleSelection);
    q.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The paging buttons scroll the list; they stand where a scroll bar would.
    q.grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    q.grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = q.grade->palette();
    pal.setColor(QPalette::Base, kFundoLista);
    pal.setColor(QPalette::Text, Qt::blue);
    q.grade->setPalette(pal);

    // pnlLista is 999 wide, so the paging column starts at x = 939. The grid's 489 height gives
    // halves of 244: the upper button covers y 33..276, and the lower one is moved down by 489 −
    // 244 = 245 to y 278, ending on the grid's last row 521.
    const int xPaginacao = pnlLista->width() - kLarguraPaginacao;
    const int metade = q.grade->height() / 2;
    const QRect acima(xPaginacao, q.grade->y(), kLarguraPaginacao, metade);
    q.btnPaginaAcima = Seta(pnlLista, "btnPaginaAcima", QuenzoBtnNavigation::bnUP, acima, Qt::StrongFocus);
    q.btnPaginaAbaixo = Seta(pnlLista, "btnPaginaAbaixo", QuenzoBtnNavigation::bnDown,
                             acima.translated(0, q.grade->height() - metade), Qt::StrongFocus);
    q.btnPaginaAcima->raise();
    q.btnPaginaAbaixo->raise();

    auto* pnlBotoes = Quadro(q.pnlQuadro, "pnlBotoes", QRect(5, 592, 999, 73));
    q.btnFechar = BotaoBarra(pnlBotoes, "btnFechar", QStringLiteral("&Fechar"), QRect(399, 8, 201, 57),
                             fontePontos(9, true), Qt::StrongFocus);
    QObject::connect(q.btnFechar, &QAbstractButton::clicked, tela, &QDialog::reject);
    return q;
}

}  // namespace trp::ui
