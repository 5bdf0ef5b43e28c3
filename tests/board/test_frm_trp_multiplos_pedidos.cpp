// The board's form on the offscreen platform: the layouts of 8 and 12 areas, the
// header labels, the keys of the numeric pad reaching their operations, touches on an
// area selecting it, and the refusal of a narrow screen.

#include "board/frm_trp_multiplos_pedidos.h"

#include "board/grade_quadro.h"
#include "quadro_fixture.h"
#include "core/resolucao_tela.h"
#include "ui/flat_button.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace trp;
using test::item;

namespace {

void clicar(QWidget* w, QPoint p = QPoint(5, 5)) {
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QMouseEvent solta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

class FormQuadroTeste : public test::QuadroFixture {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("frm_multiplos_pedidos")); }
    static void TearDownTestSuite() { apagarBanco(); }

    void abrirForm(int areas, QRect tela = QRect(0, 0, 1024, 768)) {
        frm = std::make_unique<TfrmTRPMultiplosPedidos>(md, areas, tela);
        frm->show();
        QApplication::processEvents();
        QApplication::processEvents();
        frm->activateWindow();
    }
    void TearDown() override {
        if (frm) frm->close();
        frm.reset();
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::KeypadModifier) {
        QWidget* foco = QApplication::focusWidget();
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(foco ? foco : frm.get(), &e);
    }

    std::unique_ptr<TfrmTRPMultiplosPedidos> frm;
};

TEST_F(FormQuadroTeste, AreasLieAtTheirPlacesInBothLayouts) {
    vendas(14);
    abrirForm(12, QRect(0, 0, 1280, 1024));
    EXPECT_EQ(frm->quadro()->geometry(), QRect(128, 128, 1024, 768));
    EXPECT_EQ(frm->area(0).pnlArea->geometry(), QRect(1, 32, 256, 241));
    EXPECT_EQ(frm->area(8).pnlArea->geometry(), QRect(-1, 509, 256, 241));
    EXPECT_EQ(frm->area(1).GridArea->objectName(), QStringLiteral("GridArea2"));
    EXPECT_TRUE(frm->area(11).pnlArea->isVisible());
    EXPECT_EQ(frm->hdrPagina->caption(), QStringLiteral("1/2"));
    EXPECT_TRUE(frm->area(0).pnlArea->autoFillBackground());  // the yellow frame
    EXPECT_EQ(frm->area(0).lblTipoVenda->text().left(8), QStringLiteral("BALCÃO: "));
    EXPECT_EQ(frm->area(0).lblPDV->text(), QStringLiteral("1-Caixa 1"));
    EXPECT_EQ(frm->area(0).lblTime->text(), QStringLiteral("02:00:00"));
    EXPECT_EQ(frm->btnAjuda->geometry().left(), 1024 / 2 - 335);

    frm->close();
    abrirForm(8);
    EXPECT_EQ(frm->area(4).pnlArea->geometry(), QRect(0, 387, 256, 357));
    EXPECT_EQ(frm->area(4).pnlgrid->height(), 270);
    EXPECT_FALSE(frm->area(8).pnlArea->isVisible());
    EXPECT_EQ(frm->hdrPagina->caption(), QStringLiteral("1/2"));
}

TEST_F(FormQuadroTeste, PadKeysReachTheirOperations) {
    vendas(13);
    venda(QTime(7, 0), {item("A"), item("B")});
    abrirForm(12);
    tecla(Qt::Key_2);
    EXPECT_EQ(frm->logica().linhaAtual[0], 1);
    tecla(Qt::Key_6);
    EXPECT_EQ(frm->logica().nAreaSelecionada, 1);
    EXPECT_EQ(QApplication::focusWidget(), frm->area(1).GridArea);
    tecla(Qt::Key_4);
    EXPECT_EQ(frm->logica().nAreaSelecionada, 0);
    tecla(Qt::Key_9);
    EXPECT_EQ(frm->hdrPagina->caption(), QStringLiteral("2/2"));
    tecla(Qt::Key_7);
    EXPECT_EQ(frm->hdrPagina->caption(), QStringLiteral("1/2"));
    // ENTER opens the confirmation panel; pad 2 moves to "Cancelar", ENTER presses it.
    tecla(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(frm->area(0).pnlConfirmaArea->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), frm->area(0).btnBaixaPedido);
    tecla(Qt::Key_2);
    EXPECT_EQ(QApplication::focusWidget(), frm->area(0).btnCancel);
    tecla(Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(frm->area(0).pnlConfirmaArea->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), frm->area(0).GridArea);
}

TEST_F(FormQuadroTeste, APressOnAnyPartOfAnAreaSelectsIt) {
    vendas(3);
    abrirForm(12);
    clicar(frm->area(2).lblPDV);
    EXPECT_EQ(frm->logica().nAreaSelecionada, 2);
    clicar(frm->area(1).GridArea, QPoint(50, 5));
    EXPECT_EQ(frm->logica().nAreaSelecionada, 1);
    EXPECT_TRUE(frm->area(1).pnlArea->autoFillBackground());
    EXPECT_FALSE(frm->area(2).pnlArea->autoFillBackground());
}

TEST_F(FormQuadroTeste, TheScrollStripShowsOverElevenRowsWithEightAreas) {
    std::vector<tools::ItemPedido> muitos;
    for (int i = 0; i < 12; ++i) muitos.push_back(item("Item"));
    venda(QTime(9, 0), muitos);
    venda(QTime(9, 1), {muitos.begin(), muitos.begin() + 11});
    abrirForm(8);
    EXPECT_TRUE(frm->area(0).pnlControl->isVisible());
    EXPECT_FALSE(frm->area(1).pnlControl->isVisible());
    clicar(frm->area(0).btnRolarAbaixo);
    EXPECT_GT(frm->area(0).GridArea->topo(), 0);
}

TEST_F(FormQuadroTeste, ANarrowScreenIsRefused) {
    test::RecordingDialogs gravador;
    EXPECT_FALSE(VerificarResolucao(800));
    ASSERT_FALSE(gravador.textos.isEmpty());
    EXPECT_TRUE(gravador.textos.back().contains(QStringLiteral("1024 por 768")));
}

}  // namespace
