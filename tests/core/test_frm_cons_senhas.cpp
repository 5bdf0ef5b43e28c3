// The called-tickets screen on the offscreen platform: its texts and frame, a touch on a
// row calling the ticket again, the paging buttons and "Fechar".

#include "services/tmd.h"
#include "core/frm_cons_senhas.h"
#include "core/telas_da_barra.h"
#include "recording_dialogs.h"
#include "test_database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include "quando_modal.h"
#include <gtest/gtest.h>

using namespace trp;

namespace {

class FormConsSenhas : public ::testing::Test {
protected:
    // One database serves the whole suite, since each SetUp only empties and refills SENHA rather
    // than rebuilding anything.
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("core_cons_senhas_form")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        // SENHA is emptied before the refill so that a ticket re-called by an earlier test (given
        // sequence 21) does not carry over.
        banco->exec(QStringLiteral("DELETE FROM SENHA"));
        // Sequences 1 to 20 get tickets '101' to '120', all with SEN_TIPOVENDA 2, store 1 and
        // panel 4. For example, sequence 20 holds ticket '120'.
        for (int seq = 1; seq <= 20; ++seq)
            banco->exec(QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, SEN_SENHA, SEN_TIPOVENDA, "
                                       "SEN_TIPOVENDASITE) VALUES (1, 4, %1, '%2', 2, 0)")
                            .arg(seq)
                            .arg(100 + seq));
        md.Conectar(banco->params());
        // Store 1 and panel 4 are the values the rows above were inserted under.
        md.iLojaPadrao = 1;
        md.iPNL_CODIGO = 4;
        frm = std::make_unique<TfrmConsSenhas>(md);
        // The size is fixed because the first test checks that the frame sits centred in exactly
        // 1280x800.
        frm->resize(1280, 800);
        // The logic loads the rows first and MostrarLista then fills the grid from them, so the
        // grid is populated before the form is shown.
        frm->logica().CarregarLista();
        frm->MostrarLista();
        frm->show();
        grade = frm->findChild<QTableWidget*>(QStringLiteral("dbgSenhas"));
        // Failing here ends the test, so the tests below use grade without checking it again.
        ASSERT_NE(grade, nullptr);
    }

    QAbstractButton* botao(const char* nome) { return frm->findChild<QAbstractButton*>(QString::fromLatin1(nome)); }

    // A touch is a left press and release at the centre of the row's column 1 cell. Both are sent
    // to the viewport, which is the widget that receives the table's mouse input.
    void tocarLinha(int linha) {
        const QRect r = grade->visualItemRect(grade->item(linha, 1));
        QWidget* vp = grade->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, r.center(), vp->mapToGlobal(r.center()), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, r.center(), vp->mapToGlobal(r.center()), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QApplication::sendEvent(vp, &release);
    }

    static test::TestDatabase* banco;
    // With no answer queued through responder, a confirmation is declined, as the first touch in
    // TouchingARowCallsItsTicketAgain relies on.
    test::RecordingDialogs dialogos;
    TMD md;
    std::unique_ptr<TfrmConsSenhas> frm;
    QTableWidget* grade = nullptr;
};
test::TestDatabase* FormConsSenhas::banco = nullptr;

TEST_F(FormConsSenhas, ShowsTheListNewestFirstInItsCentredFrame) {
    QStringList textos;
    for (const QLabel* l : frm->findChildren<QLabel*>()) textos << l->text();
    for (const char* t : {"Senhas Chamadas", "Senhas", "Tipo de Venda"})
        EXPECT_TRUE(textos.contains(QString::fromLatin1(t))) << t;
    ASSERT_NE(botao("btnFechar"), nullptr);
    EXPECT_EQ(botao("btnFechar")->text(), QStringLiteral("&Fechar"));

    const QWidget* quadro = frm->findChild<QWidget*>(QStringLiteral("pnlQuadro"));
    ASSERT_NE(quadro, nullptr);
    // The 1008x668 frame is centred: (1280-1008)/2 = 136 across and (800-668)/2 = 66 down.
    EXPECT_EQ(quadro->geometry(), QRect((1280 - 1008) / 2, (800 - 668) / 2, 1008, 668));

    ASSERT_EQ(grade->rowCount(), 20);
    // Newest first: row 0 is sequence 20 (ticket 120) and row 19 is sequence 1 (ticket 101). Type
    // 2 shows as "DELIVERY".
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("120"));
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("DELIVERY"));
    EXPECT_EQ(grade->item(19, 0)->text(), QStringLiteral("101"));
    EXPECT_EQ(grade->currentRow(), 0);
}

TEST_F(FormConsSenhas, PagingButtonsMoveNineRows) {
    QAbstractButton* abaixo = botao("btnPaginaAbaixo");
    QAbstractButton* acima = botao("btnPaginaAcima");
    ASSERT_NE(abaixo, nullptr);
    ASSERT_NE(acima, nullptr);
    abaixo->click();
    // Each page is nine rows and stops at the ends. Three presses down go 0→9→18→19, and three
    // presses up go 19→10→1→0.
    EXPECT_EQ(grade->currentRow(), 9);
    abaixo->click();
    abaixo->click();
    EXPECT_EQ(grade->currentRow(), 19);
    acima->click();
    EXPECT_EQ(grade->currentRow(), 10);
    acima->click();
    acima->click();
    EXPECT_EQ(grade->currentRow(), 0);
    // The logic's current row follows the grid's.
    EXPECT_EQ(frm->logica().LinhaAtual(), 0);
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(FormConsSenhas, TouchingARowCallsItsTicketAgain) {
    tocarLinha(3);  // declined
    // The declined call asks once, leaves the order untouched and only moves the current row to 3.
    EXPECT_EQ(dialogos.confirmacoes.size(), 1);
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("120"));
    EXPECT_EQ(grade->currentRow(), 3);

    dialogos.responder({true});
    tocarLinha(3);
    EXPECT_EQ(grade->rowCount(), 20);
    // Row 3 held ticket 117 (row r shows 120-r). Once accepted, it takes the next sequence, 21,
    // and so tops the list, while the list keeps 20 rows.
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("117"));
    EXPECT_EQ(grade->item(1, 0)->text(), QStringLiteral("120"));
    EXPECT_EQ(grade->currentRow(), 0);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT SEN_SEQ FROM SENHA WHERE SEN_SENHA = '117'")), QStringLiteral("21"));
}

TEST_F(FormConsSenhas, FecharClosesTheScreen) {
    botao("btnFechar")->click();
    EXPECT_FALSE(frm->isVisible());
}

TEST_F(FormConsSenhas, TheTitleBarsSenhasButtonOpensTheLoadedScreen) {
    // The fixture's form is destroyed so that the only visible TfrmConsSenhas is the one the
    // registered function opens.
    frm.reset();
    RegistrarTelaSenhas();
    ASSERT_TRUE(exibirSenhasRegistrado());
    // Starting at -1 makes the check fail if the screen was never found.
    int linhasVistas = -1;
    // The screen is modal: look at it once it is up, then close it.
    test::QuandoModal([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* tela = qobject_cast<TfrmConsSenhas*>(w); tela && tela->isVisible()) {
                linhasVistas = tela->findChild<QTableWidget*>(QStringLiteral("dbgSenhas"))->rowCount();
                // Rejecting ends the modal run, so the call below returns.
                tela->reject();
                return true;
            }
        return false;
    });
    exibirSenhasRegistrado()(md, nullptr);
    EXPECT_EQ(linhasVistas, 20);
}

}  // namespace
