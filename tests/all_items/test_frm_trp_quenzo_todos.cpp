// The all-items view's window and its search on the offscreen platform: keys and
// touches reach their operations, the grid's model follows a refresh in place, texts
// from the database stay plain, the font button reaches the grid, and the search's
// keypad, field and sale type buttons.

#include "all_items/frm_consultar_todos.h"
#include "all_items/frm_trp_quenzo_todos.h"
#include "all_items/grade_todos.h"

#include "core/frm_recuperar.h"
#include "core/pedidos_reabertos.h"
#include "core/telas_da_barra.h"
#include "caracteres_na_celula.h"
#include "janelas_sobre_tela.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"
#include "ui/fontes.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace trp;

namespace {

const QDate kHoje(2024, 5, 10);

class FrmTodosTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("frm_trp_quenzo_todos")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        banco->apagarPedidos();
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        md.iFontTRP = 12;
        md.sTRP_TIPO = QStringLiteral("T");
        md.relogioServidor = [] { return QDateTime(kHoje, QTime(10, 0)); };
        a = venda(QTime(9, 0), {"a1", "a2"}, QStringLiteral("<b>sem cebola</b>"));
        b = venda(QTime(9, 5), {"b1"});
    }
    void TearDown() override { frm.reset(); }

    tools::PedidoGravado venda(QTime hora, std::initializer_list<const char*> itens, const QString& inf = {}) {
        tools::NovoPedido p;
        p.data = kHoje;
        p.hora = hora;
        p.infAdicional = inf;
        for (const char* d : itens) {
            tools::ItemPedido i;
            i.descricao = QString::fromLatin1(d);
            p.itens.push_back(i);
        }
        return cenario.venda(p);
    }
    void abrir() {
        frm = std::make_unique<TfrmTRPQuenzoTodos>(md, QRect(0, 0, 1024, 768));
        frm->definirConsulta([this](TMD&, QWidget*) { return consulta; });
        frm->show();
        frm->activateWindow();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    std::string atual() {
        const int i = frm->logica().LinhaAtual();
        return i < 0 ? std::string() : frm->logica().linhas()[static_cast<std::size_t>(i)].TRP_DESCRICAO.toStdString();
    }
    std::string abertas() {
        return banco->scalar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO = 'A'")).toStdString();
    }
    void tecla(int codigo) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : frm.get();
        QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier);
        QApplication::sendEvent(alvo, &press);
    }
    void mouse(QEvent::Type tipo, QPoint p) {
        QWidget* v = frm->dbgConsulta->viewport();
        QMouseEvent e(tipo, p, v->mapToGlobal(p), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    QPoint centroDaLinha(int linha) { return frm->dbgConsulta->visualRect(frm->dbgConsulta->modelo().index(linha, 4)).center(); }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
    tools::Cenario cenario{banco->admin()};
    tools::PedidoGravado a, b;
    std::optional<VendaEncontrada> consulta;
    std::unique_ptr<TfrmTRPQuenzoTodos> frm;
};
test::TestDatabase* FrmTodosTeste::banco = nullptr;

TEST_F(FrmTodosTeste, StartsOnTheFirstOpenRowWithItsTextsPlainAndTheTitle) {
    abrir();
    EXPECT_EQ(atual(), "a1");
    EXPECT_EQ(frm->dbgConsulta->linhaAtual(), 0);
    EXPECT_EQ(QApplication::focusWidget(), frm->dbgConsulta);
    EXPECT_TRUE(frm->logica().tmHora.isActive());
    EXPECT_EQ(frm->edtInfAdicional->text(), QStringLiteral("<b>sem cebola</b>"));
    EXPECT_EQ(frm->edtInfAdicional->textFormat(), Qt::PlainText);
    EXPECT_EQ(frm->edtMomento->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(frm->lblHora->text(), QStringLiteral("10:00"));
    auto* caption = frm->pnlTitulo->findChild<QLabel*>(QStringLiteral("lblCaptionTitulo"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("TRPQuenzo-Todos "));
    EXPECT_EQ(frm->pnlPedido->geometry(), QRect((1024 - 916) / 2, 73 / 2, 916, 768 - 73));
}

TEST_F(FrmTodosTeste, KeysReachTheirOperations) {
    abrir();
    // Enter in the grid completes the current item.
    tecla(Qt::Key_Return);
    EXPECT_EQ(abertas(), "2");
    EXPECT_EQ(atual(), "a2");

    // F2: the search's sale; the grid goes to its first row.
    consulta = VendaEncontrada{b.venControle, b.ctrlVenda, b.data, QTime(9, 5)};
    tecla(Qt::Key_F2);
    EXPECT_EQ(atual(), "b1");
    EXPECT_EQ(frm->dbgConsulta->linhaAtual(), 1);

    // F3: back to the first open row.
    tecla(Qt::Key_F3);
    EXPECT_EQ(atual(), "a2");

    // F5 asks first; refused, nothing changes; confirmed, the order goes.
    tecla(Qt::Key_F5);
    EXPECT_EQ(dialogos.confirmacoes, QStringList{QStringLiteral("Confirma a baixa do pedido?")});
    EXPECT_EQ(abertas(), "2");
    dialogos.responder({true});
    tecla(Qt::Key_F5);
    EXPECT_EQ(abertas(), "1");
    EXPECT_EQ(atual(), "b1");
    EXPECT_EQ(QApplication::focusWidget(), frm->dbgConsulta);
}

// F8 and "Recuperar [F8]" open the recall; the order it reopened is shown, its main row
// marked.
TEST_F(FrmTodosTeste, F8AndItsButtonOpenTheRecallAndTheReopenedOrderIsShownMarked) {
    abrir();
    int aberturas = 0;
    definirAbrirRecuperar([&](TMD&, QWidget*) -> std::optional<escrita::ChavePedido> {
        ++aberturas;
        return std::nullopt;
    });
    tecla(Qt::Key_F8);
    frm->btnRecuperar->click();
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(frm->btnRecuperar->text(), QStringLiteral("Recuperar [F8]"));
    EXPECT_EQ(atual(), "a1");

    const escrita::ChavePedido chave{b.data, b.venControle, b.ctrlVenda, QTime(9, 5)};
    definirAbrirRecuperar([&](TMD&, QWidget*) {
        reabertos::Marcar(chave);
        return std::optional<escrita::ChavePedido>(chave);
    });
    tecla(Qt::Key_F8);
    EXPECT_EQ(atual(), "b1");
    const int linha = frm->dbgConsulta->linhaAtual();
    EXPECT_EQ(frm->dbgConsulta->modelo().index(linha, 4).data().toString(), QStringLiteral("REABERTO - b1"));
    EXPECT_EQ(frm->dbgConsulta->modelo().index(0, 4).data().toString(), QStringLiteral("a1"));
    definirAbrirRecuperar(nullptr);
    reabertos::Esquecer();
}

// The search's dialog leaves the focus where it will; when it closes on an order, the
// keys act on the grid again and Enter completes the row found.
TEST_F(FrmTodosTeste, AfterTheSearchEnterCompletesTheRowFound) {
    abrir();
    consulta = VendaEncontrada{b.venControle, b.ctrlVenda, b.data, QTime(9, 5)};
    frm->definirConsulta([this](TMD&, QWidget*) {
        frm->btnConsultar->setFocus();
        return consulta;
    });
    tecla(Qt::Key_F2);
    EXPECT_EQ(atual(), "b1");
    EXPECT_EQ(QApplication::focusWidget(), frm->dbgConsulta);
    tecla(Qt::Key_Return);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = 'b1'")),
              QStringLiteral("F"));
    EXPECT_EQ(abertas(), "2");
}

// After any window over the view closes, the keys reach the grid again, on the row the
// window chose (the order found) or on the row of before: Return completes that row.
TEST_F(FrmTodosTeste, AfterEveryDialogTheKeysActOnTheGridsRow) {
    struct Caso {
        const char* janela;
        std::function<void()> abrir;
        const char* linha;  // the row Return completes
    };
    test::DialogosComJanelas janelas;
    const std::vector<Caso> casos = {
        {"search", [&] { test::TeclaNaJanela(frm.get(), Qt::Key_F2); }, "b1"},
        {"recall", [&] { test::TeclaNaJanela(frm.get(), Qt::Key_F8); }, "a2"},
        {"confirmation refused", [&] { test::TeclaNaJanela(frm.get(), Qt::Key_F5); }, "a2"},
        {"message", [&] { test::MensagemSemEspera(janelas); }, "a2"},
        {"called tickets", [&] { test::SenhasDaBarra(frm.get()); }, "a2"},
    };
    registrarExibirSenhas([](TMD&, QWidget* origem) { test::AbrirEFecharJanela(origem); });
    definirAbrirRecuperar([](TMD&, QWidget* dono) -> std::optional<escrita::ChavePedido> {
        test::AbrirEFecharJanela(dono);
        return std::nullopt;
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        SetUp();
        abrir();
        frm->definirConsulta([this](TMD&, QWidget* dono) {
            test::AbrirEFecharJanela(dono);
            return std::optional<VendaEncontrada>(VendaEncontrada{b.venControle, b.ctrlVenda, b.data, QTime(9, 5)});
        });
        test::TeclaNaJanela(frm.get(), Qt::Key_Down);
        ASSERT_EQ(atual(), "a2");
        c.abrir();
        test::Assentar();
        EXPECT_EQ(QApplication::focusWidget(), frm->dbgConsulta);
        test::TeclaNaJanela(frm.get(), Qt::Key_Return);
        EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = '%1'")
                                    .arg(QLatin1String(c.linha))),
                  QStringLiteral("F"));
        EXPECT_EQ(abertas(), "2");
        frm.reset();
    }
    registrarExibirSenhas(nullptr);
    definirAbrirRecuperar(nullptr);
}

// A touch makes its row the current one and completes it. Once it left the list no row
// is chosen: Return completes nothing (not the first row, a cancelled order here) until
// an arrow key picks the row beside the one touched.
TEST_F(FrmTodosTeste, ReturnAfterATouchActsOnTheRowTouched) {
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'C' WHERE TRP_DESCRICAO IN ('a1', 'a2')"));
    abrir();
    const QPoint ponto = centroDaLinha(2);  // b1
    mouse(QEvent::MouseButtonPress, ponto);
    mouse(QEvent::MouseButtonRelease, ponto);
    ASSERT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = 'b1'")),
              QStringLiteral("F"));
    EXPECT_EQ(frm->logica().LinhaAtual(), -1);
    EXPECT_FALSE(frm->dbgConsulta->selectionModel()->hasSelection());
    test::TeclaNaJanela(frm.get(), Qt::Key_Return);
    frm->btnBaixarItem->click();
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO = 'C'")), QStringLiteral("2"));
    frm->tmHoraTimer();
    EXPECT_EQ(frm->logica().LinhaAtual(), -1);

    // Up picks the row above the one touched, and Return completes it.
    test::TeclaNaJanela(frm.get(), Qt::Key_Up);
    EXPECT_EQ(atual(), "a2");
    test::TeclaNaJanela(frm.get(), Qt::Key_Return);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = 'a2'")),
              QStringLiteral("F"));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = 'a1'")),
              QStringLiteral("C"));

    // A touch on a row produced elsewhere meanwhile completes nothing, and Return after it
    // nothing either.
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'A' WHERE TRP_DESCRICAO = 'b1'"));
    frm->tmHoraTimer();
    ASSERT_EQ(frm->logica().linhas().size(), 2u);
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_DESCRICAO = 'b1'"));
    const QPoint b1 = centroDaLinha(1);
    mouse(QEvent::MouseButtonPress, b1);
    mouse(QEvent::MouseButtonRelease, b1);
    test::TeclaNaJanela(frm.get(), Qt::Key_Return);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = 'a1'")),
              QStringLiteral("C"));
}

// Return completes the current row; the one after it is current then, not the first row.
TEST_F(FrmTodosTeste, AfterEnterTheNextRowIsCurrent) {
    venda(QTime(9, 10), {"c1"});
    abrir();
    test::TeclaNaJanela(frm.get(), Qt::Key_Down);
    test::TeclaNaJanela(frm.get(), Qt::Key_Down);
    ASSERT_EQ(atual(), "b1");
    test::TeclaNaJanela(frm.get(), Qt::Key_Return);
    EXPECT_EQ(atual(), "c1");
    // Produced elsewhere, the current row gives its place to the next one too.
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_DESCRICAO = 'c1'"));
    test::TeclaNaJanela(frm.get(), Qt::Key_Up);
    ASSERT_EQ(atual(), "a2");
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_DESCRICAO = 'a2'"));
    frm->tmHoraTimer();
    EXPECT_EQ(atual(), "a1");
}

// At both font sizes of the font button, a description too long for its column wraps
// onto more lines in a taller row, which comes whole into view; the rows around keep
// the grid's height.
TEST_F(FrmTodosTeste, LongDescriptionsWrapAndComeWholeIntoView) {
    const char* longo = "WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW WWW";  // 40 characters, the column's size
    for (int k = 0; k < 30; ++k) venda(QTime(9, 10).addSecs(k), {"curto"});
    venda(QTime(9, 50), {longo});
    for (const int pontos : {12, 14}) {
        SCOPED_TRACE(pontos);
        md.iFontTRP = pontos;
        abrir();
        TGradeTodos* g = frm->dbgConsulta;
        const int ultima = g->modelo().rowCount() - 1;
        ASSERT_EQ(g->modelo().linhas()[static_cast<std::size_t>(ultima)].TRP_DESCRICAO, QLatin1String(longo));
        const QFontMetrics fm(g->font());
        ASSERT_GT(fm.horizontalAdvance(QLatin1String(longo)), g->columnWidth(coluna_todos::Descricao));
        EXPECT_GE(g->rowHeight(ultima), g->rowHeight(0) + fm.lineSpacing());
        EXPECT_EQ(g->rowHeight(ultima - 1), g->rowHeight(0));
        g->definirLinhaAtual(ultima);
        EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(g->modelo().index(ultima, coluna_todos::Descricao))));
        frm.reset();
    }
}

// At the larger font a ten-character quantity no longer fits its column: it is drawn
// smaller, whole, its first digit clear of the cell's left edge, as the order number.
TEST_F(FrmTodosTeste, NumbersWiderThanTheirColumnAreDrawnSmallerNeverCut) {
    tools::NovoPedido p;
    p.data = kHoje;
    p.hora = QTime(9, 30);
    tools::ItemPedido i;
    i.descricao = QStringLiteral("granel");
    i.qtdeMilesimos = 888888888;  // 888888.888
    p.itens.push_back(i);
    cenario.venda(p);
    md.iFontTRP = 14;
    abrir();
    TGradeTodos* g = frm->dbgConsulta;
    int linha = -1;
    for (int k = 0; k < g->modelo().rowCount(); ++k)
        if (g->modelo().linhas()[static_cast<std::size_t>(k)].TRP_DESCRICAO == QLatin1String("granel")) linha = k;
    ASSERT_GE(linha, 0);
    const QRect celula = g->visualRect(g->modelo().index(linha, coluna_todos::Qtde));
    const QString texto = g->modelo().index(linha, coluna_todos::Qtde).data().toString();
    ASSERT_EQ(texto, QStringLiteral("888888.888"));
    ASSERT_GT(ui::LarguraTexto(QFontMetrics(g->font()), texto), celula.width() - 4);  // the case: it does not fit
    EXPECT_EQ(test::CaracteresNaCelula(g->viewport()->grab().toImage(), celula), texto.size());
}

// The font button also grows the footer's additional information and time; a long
// address is drawn smaller rather than cut, and the boxes stay inside the footer.
TEST_F(FrmTodosTeste, TheFooterGrowsWithTheFontAndKeepsItsTextsWhole) {
    banco->apagarPedidos();
    const QString endereco = QStringLiteral("Rua das Acácias Floridas, 1234, apto 567 - Jd. Paulista");  // 55
    venda(QTime(9, 12, 31), {"x1"}, endereco);
    int pixels12 = 0;
    for (const int pontos : {12, 14}) {
        SCOPED_TRACE(pontos);
        md.iFontTRP = pontos;
        abrir();
        ASSERT_EQ(frm->edtInfAdicional->text(), endereco);
        ASSERT_EQ(frm->edtMomento->text(), QStringLiteral("09:12:31"));
        for (const QLabel* l : {frm->edtInfAdicional, frm->edtMomento}) {
            EXPECT_LE(ui::LarguraTexto(QFontMetrics(l->font()), l->text()), l->width());
            EXPECT_TRUE(frm->pnlRodape->rect().contains(l->geometry()));
            EXPECT_GE(l->height(), l->fontInfo().pixelSize());
        }
        if (pontos == 12) pixels12 = frm->edtMomento->fontInfo().pixelSize();
        else EXPECT_GT(frm->edtMomento->fontInfo().pixelSize(), pixels12);
        frm.reset();
    }
}

// A touch completes the row it began on, also when a refresh removed rows above it
// between the finger's press and its release.
TEST_F(FrmTodosTeste, ATouchSurvivesARefreshThatMovesItsRow) {
    abrir();
    const QPoint ponto = centroDaLinha(2);  // b1
    mouse(QEvent::MouseButtonPress, ponto);
    EXPECT_EQ(atual(), "b1");
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_DESCRICAO = 'a1'"));
    frm->tmHoraTimer();
    EXPECT_EQ(atual(), "b1");
    EXPECT_EQ(frm->dbgConsulta->linhaAtual(), 1);
    mouse(QEvent::MouseButtonRelease, ponto);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = 'b1'")),
              QStringLiteral("F"));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = 'a2'")),
              QStringLiteral("A"));
}

// A double tap is one touch: the row that slid up under the finger after the first
// completion is not completed by the second tap.
TEST_F(FrmTodosTeste, ADoubleTapCompletesOneRow) {
    abrir();
    const QPoint ponto = centroDaLinha(0);  // a1
    mouse(QEvent::MouseButtonPress, ponto);
    mouse(QEvent::MouseButtonRelease, ponto);
    ASSERT_EQ(abertas(), "2");
    mouse(QEvent::MouseButtonDblClick, ponto);
    mouse(QEvent::MouseButtonRelease, ponto);
    EXPECT_EQ(abertas(), "2");
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = 'a2'")),
              QStringLiteral("A"));
}

TEST_F(FrmTodosTeste, TheFontButtonReachesTheGrid) {
    abrir();
    EXPECT_TRUE(telaAberta(tela::Todos));
    ajustarFonteDasGrades(tela::Todos, 14);
    EXPECT_EQ(frm->dbgConsulta->fontePontos(), 14);
    frm.reset();
    EXPECT_FALSE(telaAberta(tela::Todos));
}

// The model follows a refresh with removals, insertions and changes: no reset, so
// the views' persistent indexes (current row, a touch) stay on their items.
TEST(ModeloTodos, UpdatesInPlace) {
    auto linha = [](int seq, const char* descricao) {
        LinhaTodos l;
        l.chave = ChaveTodos{kHoje, seq, 1};
        l.TRP_SITUACAO = QStringLiteral("A");
        l.TRP_DESCRICAO = QString::fromLatin1(descricao);
        return l;
    };
    TModeloTodos m;
    m.atualizar({linha(1, "a"), linha(2, "b"), linha(3, "c"), linha(5, "e")});
    const QPersistentModelIndex c(m.index(2, 0));
    int resets = 0, removidas = 0, inseridas = 0, alteradas = 0;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [&] { ++removidas; });
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&] { ++inseridas; });
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++alteradas; });

    m.atualizar({linha(3, "c"), linha(4, "d"), linha(5, "E"), linha(6, "f")});
    QStringList r;
    for (const LinhaTodos& l : m.linhas()) r << l.TRP_DESCRICAO;
    EXPECT_EQ(r.join(QLatin1Char(' ')), QStringLiteral("c d E f"));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(removidas, 1);  // a and b in one run
    EXPECT_EQ(inseridas, 2);  // d, then f
    EXPECT_EQ(alteradas, 1);  // e
    EXPECT_EQ(c.row(), 0);
}

TEST_F(FrmTodosTeste, SearchKeypadTypesSixDigitsAndTheSaleTypeButtonsAreExclusive) {
    TfrmConsultarTodos d(md, QRect(0, 0, 1024, 768));
    d.show();
    for (int i = 1; i <= 7; ++i) d.btnDigitos[i]->click();
    EXPECT_EQ(d.edtPedido->text(), QStringLiteral("123456"));
    d.btnApagar->click();
    EXPECT_EQ(d.edtPedido->text(), QStringLiteral("12345"));
    d.btnLimpar->click();
    EXPECT_EQ(d.edtPedido->text(), QString());
    EXPECT_FALSE(d.btnVirgula->isEnabled());

    EXPECT_TRUE(d.btnTiposVenda[botao_tipo_venda::Balcao]->isChecked());
    d.btnTiposVenda[botao_tipo_venda::PapaFila]->click();
    int marcados = 0;
    for (auto* botao : d.btnTiposVenda) marcados += botao->isChecked() ? 1 : 0;
    EXPECT_EQ(marcados, 1);
    EXPECT_EQ(d.TipoVenda(), botao_tipo_venda::PapaFila);

    // Letters typed in the field are ignored; Enter searches.
    d.edtPedido->setFocus();
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(d.edtPedido, &letra);
    EXPECT_EQ(d.edtPedido->text(), QString());
    d.TipoVendaClick(botao_tipo_venda::Balcao);
    d.edtPedido->setText(QString::number(b.ctrlVenda));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d.edtPedido, &enter);
    ASSERT_TRUE(d.Encontrada());
    EXPECT_EQ(d.Encontrada()->VEN_CONTROLE, b.venControle);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace
