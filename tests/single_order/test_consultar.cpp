// The single-order view's order search: its statement against the server, and the
// dialog's keypad, keys and messages on the offscreen platform.

#include "single_order/frm_consultar.h"

#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"
#include "ui/quenzo_botoes.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace trp;

namespace {

// The recorder, keeping also whether each message came in the expanded style: every
// one-line message does; one with the reason on a second line takes the smaller letters.
class Dialogos : public test::RecordingDialogs {
public:
    // A message is right when its expanded flag equals the absence of a CR in its text. "Aviso:
    // Pedido não encontrado." must come expanded; one with "\rPedido 12 é Papa-fila." must not.
    void exibirMensagem(const QString& titulo, const QString& texto, bool expandido) override {
        todasExpandidas = todasExpandidas && expandido == !texto.contains(QLatin1Char('\r'));
        // The base recorder still stores the text, so textos lists it.
        RecordingDialogs::exibirMensagem(titulo, texto, expandido);
    }
    // Starts true and stays false after any wrong message; TearDown checks it after every test.
    bool todasExpandidas = true;
};

// Positions in the sale type list.
constexpr int kBalcao = 0, kDelivery = 1, kMesa = 2, kPapaFila = 5;

class ConsultarPedido : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("consultar_pedido")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void TearDown() override { EXPECT_TRUE(dialogos.todasExpandidas); }
    void SetUp() override {
        // Orders are removed each test, but the database lives for the whole suite. md is then
        // connected and given store 1 and station 1 before any search.
        banco->apagarPedidos();
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
    }

    // Builds an order of the given sale type with one item. Date and time are parameters so tests
    // can place orders apart.
    tools::NovoPedido pedido(int tipoVenda, QDate data = QDate(2024, 5, 10), QTime hora = QTime(12, 0)) {
        tools::NovoPedido p;
        p.tipoVenda = tipoVenda;
        p.data = data;
        p.hora = hora;
        tools::ItemPedido item;
        item.descricao = QStringLiteral("Pastel");
        p.itens = {item};
        return p;
    }

    static void esperarChave(const std::optional<PedidoEncontrado>& achado, const tools::PedidoGravado& g) {
        // Asserts presence first, so the field comparisons never read an empty optional.
        ASSERT_TRUE(achado.has_value());
        EXPECT_EQ(achado->CAI_DATA, g.data);
        EXPECT_EQ(achado->VEN_CONTROLE, g.venControle);
        EXPECT_EQ(achado->TRP_CTRLVENDA, g.ctrlVenda);
        EXPECT_EQ(achado->TRP_HRPRODUCAOINI, g.hrProducaoIni);
    }

    // A key typed where the focus is, the way the keyboard sends it.
    static void tecla(QWidget* frm, int key, const QString& texto = QString(),
                      Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // Keys go to the focused widget, or to the dialog when nothing has focus, as the keyboard
        // would send them.
        QWidget* alvo = frm->focusWidget() ? frm->focusWidget() : frm;
        QKeyEvent e(QEvent::KeyPress, key, mod, texto);
        QApplication::sendEvent(alvo, &e);
    }

    static test::TestDatabase* banco;
    Dialogos dialogos;
    TMD md;
    // Built from banco->admin(). banco is already set because SetUpTestSuite runs before any
    // fixture is constructed.
    tools::Cenario cenario{banco->admin()};
};
test::TestDatabase* ConsultarPedido::banco = nullptr;

TEST_F(ConsultarPedido, SearchesBySaleTypeAndNumberProducedOrNot) {
    tools::NovoPedido d = pedido(2);
    d.itens[0].situacao = QStringLiteral("F");
    const tools::PedidoGravado delivery = cenario.venda(d);
    tools::NovoPedido m = pedido(3, QDate(2024, 5, 10), QTime(12, 5));
    m.ctrlVenda2 = 7;
    const tools::PedidoGravado mesa = cenario.venda(m);

    ConsultarLogica consulta(md);
    // With no number, any order of the sale type is found.
    esperarChave(consulta.Consultar(kDelivery, QString()), delivery);  // no number: any order of the type
    esperarChave(consulta.Consultar(kMesa, QString::number(mesa.ctrlVenda)), mesa);
    EXPECT_TRUE(dialogos.textos.isEmpty());

    // The delivery order's number under the table type misses: the type narrows the search.
    EXPECT_FALSE(consulta.Consultar(kMesa, QString::number(delivery.ctrlVenda)).has_value());
    EXPECT_FALSE(consulta.Consultar(4, QString()).has_value());  // no card order at all
    // Each miss shows its own notice. These two end without a trailing space.
    EXPECT_EQ(dialogos.textos, (QStringList{QStringLiteral("Aviso: Pedido não encontrado."),
                                               QStringLiteral("Aviso: Pedido não encontrado.")}));
}

TEST_F(ConsultarPedido, CounterPreSaleIsFoundOnlyAsPapaFila) {
    const tools::PedidoGravado preVenda = cenario.preVenda(pedido(1));
    const QString numero = QString::number(preVenda.ctrlVenda);

    ConsultarLogica consulta(md);
    EXPECT_FALSE(consulta.Consultar(kBalcao, numero).has_value());
    // A pre-sale's number under Balcão misses with a notice ending in a space, unlike the plain
    // miss.
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("Aviso: Pedido não encontrado. ")});
    esperarChave(consulta.Consultar(kPapaFila, numero), preVenda);
    // With no number, Papa-fila finds the pre-sale too.
    EXPECT_EQ(consulta.Consultar(kPapaFila, QString())->TRP_CTRLVENDA, preVenda.ctrlVenda);

    // A sale with the pre-sale's number is the counter order meant.
    tools::NovoPedido v = pedido(1, QDate(2024, 5, 10), QTime(12, 30));
    // A counter sale carrying the pre-sale's number as its control is what Balcão now finds.
    v.venControle = preVenda.ctrlVenda;
    esperarChave(consulta.Consultar(kBalcao, numero), cenario.venda(v));
}

TEST_F(ConsultarPedido, TheLatestBusinessDateWinsForTheSameNumber) {
    tools::NovoPedido ontem = pedido(1, QDate(2024, 5, 9));
    ontem.venControle = 15;
    tools::NovoPedido hoje = pedido(1, QDate(2024, 5, 10), QTime(9, 0));
    hoje.venControle = 15;
    tools::NovoPedido antes = pedido(1, QDate(2024, 5, 8));
    antes.venControle = 15;
    cenario.venda(ontem);
    const tools::PedidoGravado deHoje = cenario.venda(hoje);
    // The older orders are inserted before and after today's, so the date decides, not insertion
    // order.
    cenario.venda(antes);
    esperarChave(ConsultarLogica(md).Consultar(kBalcao, QStringLiteral("15")), deHoje);
}

TEST_F(ConsultarPedido, KeypadTakesFiveDigits) {
    TfrmConsultar frm(md);
    frm.show();
    // Six sale types with Papa-fila last, Balcão selected and the comma key off.
    EXPECT_EQ(frm.size(), QSize(294, 516));
    EXPECT_EQ(frm.cmbTipoVenda->count(), 6);
    EXPECT_EQ(frm.cmbTipoVenda->itemText(5), QStringLiteral("Papa-fila"));
    EXPECT_EQ(frm.cmbTipoVenda->currentIndex(), 0);
    EXPECT_FALSE(frm.btnVirgula->isEnabled());

    for (int d : {1, 2, 3, 4, 5, 6}) frm.btnDigitos[d]->click();
    // The keypad stops at five digits and leaves focus and cursor at the field's end.
    EXPECT_EQ(frm.edtPedido->text(), QStringLiteral("12345"));  // the sixth digit is refused
    EXPECT_EQ(frm.focusWidget(), frm.edtPedido);
    EXPECT_EQ(frm.edtPedido->cursorPosition(), 5);
    frm.btnApagar->click();
    EXPECT_EQ(frm.edtPedido->text(), QStringLiteral("1234"));
    frm.btnLimpar->click();
    EXPECT_TRUE(frm.edtPedido->text().isEmpty());
    // Deleting from an empty field leaves it empty.
    frm.btnApagar->click();  // nothing left to remove
    EXPECT_TRUE(frm.edtPedido->text().isEmpty());

    // Typing: digits only, five at most, backspace works.
    for (QChar c : QStringLiteral("9a8-7 6.54")) tecla(&frm, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    // Letters, '-', space and '.' are dropped, and the sixth digit 4 is refused, leaving 98765.
    EXPECT_EQ(frm.edtPedido->text(), QStringLiteral("98765"));
    tecla(&frm, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(frm.edtPedido->text(), QStringLiteral("9876"));
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(ConsultarPedido, KeysReachTheSearchAndCloseWithTheOrder) {
    const tools::PedidoGravado preVenda = cenario.preVenda(pedido(1));
    TfrmConsultar frm(md);
    frm.show();

    // Enter in the field searches: "Balcão" finds only the pre-sale.
    frm.edtPedido->setText(QString::number(preVenda.ctrlVenda));
    // Return in the field searches under the default Balcão and misses the pre-sale.
    tecla(&frm, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("Aviso: Pedido não encontrado. ")});
    EXPECT_TRUE(frm.isVisible());
    // After a miss the dialog stays open with the whole number selected, so the next typing
    // replaces it.
    EXPECT_EQ(frm.edtPedido->selectedText(), frm.edtPedido->text());  // selected for the next try

    // Enter in the list moves on to the field; F2 anywhere searches.
    frm.cmbTipoVenda->setCurrentIndex(kPapaFila);
    frm.cmbTipoVenda->setFocus();
    // Return in the list moves focus to the field instead of searching.
    tecla(&frm, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(frm.focusWidget(), frm.edtPedido);
    // F2 finds the pre-sale under Papa-fila, accepts the dialog and keeps the found key. Only the
    // earlier miss was recorded.
    tecla(&frm, Qt::Key_F2);
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    esperarChave(frm.Encontrado(), preVenda);
    EXPECT_EQ(dialogos.textos.size(), 1);
}

// A miss says why below the search's own text: the order went to another station, or
// the counter number is a pre-sale's.
TEST_F(ConsultarPedido, AMissSaysWhyBelowTheSearchsText) {
    // Pins the clock md reads to the orders' own day.
    md.relogioServidor = [] { return QDateTime(QDate(2024, 5, 10), QTime(12, 30)); };
    // Station 2 may exist from an earlier test in the suite, so it is created only when absent.
    if (banco->scalar(QStringLiteral("SELECT COUNT(*) FROM CADTRP WHERE TRP_CODIGO = 2")) == QLatin1String("0")) {
        tools::Estacao e;
        e.trp = 2;
        cenario.estacao(e);
    }
    tools::NovoPedido p = pedido(2);
    p.trp = 2;
    const tools::PedidoGravado outraEstacao = cenario.venda(p);
    const tools::PedidoGravado preVenda = cenario.preVenda(pedido(1, QDate(2024, 5, 10), QTime(12, 5)));

    TfrmConsultar frm(md);
    frm.show();
    frm.cmbTipoVenda->setCurrentIndex(kDelivery);
    frm.edtPedido->setText(QString::number(outraEstacao.ctrlVenda));
    tecla(&frm, Qt::Key_F2);
    frm.cmbTipoVenda->setCurrentIndex(kBalcao);
    frm.edtPedido->setText(QString::number(preVenda.ctrlVenda));
    tecla(&frm, Qt::Key_F2);
    // Each miss adds its reason after a CR: the station that got the order, or that the number is
    // Papa-fila. The pre-sale line keeps the space before the CR.
    EXPECT_EQ(dialogos.textos,
              (QStringList{QStringLiteral("Aviso: Pedido não encontrado.\rPedido %1 enviado à estação 2.")
                               .arg(outraEstacao.ctrlVenda),
                           QStringLiteral("Aviso: Pedido não encontrado. \rPedido %1 é Papa-fila.").arg(preVenda.ctrlVenda)}));
    // Misses leave the dialog open.
    EXPECT_TRUE(frm.isVisible());
}

TEST_F(ConsultarPedido, KeypadEnterSearchesAndFecharClosesWithoutOrder) {
    TfrmConsultar frm(md);
    frm.show();
    frm.btnDigitos[4]->click();
    // The keypad's Enter searches for 4, which no order has.
    frm.btnEnter->click();
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("Aviso: Pedido não encontrado.")});
    // Fechar rejects the dialog and leaves no order found.
    frm.btnFechar->click();
    EXPECT_EQ(frm.result(), QDialog::Rejected);
    EXPECT_FALSE(frm.Encontrado().has_value());
}

}  // namespace
