// The title bar: its controls, places and visibility rules by display mode and form,
// the font button's tags and the sizes it saves, the footer, and the buttons that
// open or close screens.

#include "services/ini_files.h"
#include "services/tmd.h"
#include "core/barra_titulo.h"
#include "core/telas_da_barra.h"
#include "recording_dialogs.h"
#include "ui/fontes.h"

#include <QAbstractButton>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>

using namespace trp;

namespace {

// A screen with its title panel, as every view builds it.
struct Tela {
    // Builds a dialog whose object name the title bar reads when choosing its buttons, at the
    // given width so horizontal places scale with it; the default 1024 gives the places checked in
    // ControlsAndPlaces.
    explicit Tela(const char* nomeForm = "frmTRPQuenzo", int largura = 1024) {
        form.setObjectName(QString::fromLatin1(nomeForm));
        form.resize(largura, 300);
        // The panel is a child of the form and 31 high, the same height as imgBarraTitulo; every
        // control the bar adds is searched for below it.
        painel = new QWidget(&form);
        painel->setGeometry(0, 0, largura, 31);
    }
    template <typename T = QWidget>
    T* achar(const char* nome) const {
        // Finds a control by object name anywhere under the panel and returns null when the bar
        // did not create it, which is how absent buttons are tested.
        return painel->findChild<T*>(QString::fromLatin1(nome));
    }
    QDialog form;
    QWidget* painel;
};

// The default caption ends in a blank; that trailing blank widens lblCaptionTitulo and so moves
// the font button right.
void montar(TMD& md, Tela& t, const QString& caption = QStringLiteral("TRPQuenzo - Pedidos ")) {
    MontarBarraTitulo(md, t.painel, true, false, caption);
}

// The fixture starts each test with the sizes 12, 8 and 22 and an ini path inside a fresh
// temporary folder, so each test writes its own file.
class BarraTitulo : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before any bar is built, as the first step of every test.
        ui::registrarFontes();
        md.sTRP_TIPO = QStringLiteral("P");
        md.iFontTRP = 12;
        md.iFontAreaPedido = 8;
        md.iFontConsolidado = 22;
        md.sArquivoTRPIni = tmp.path() + QStringLiteral("/TRPQuenzo.Ini");
    }
    // Registrations made through registrarExibirSenhas and registrarExibirConsolidado outlive the
    // fixture unless cleared here, and a lambda capturing one test's locals would otherwise stay
    // registered for the next test.
    void TearDown() override {
        registrarExibirSenhas(nullptr);
        registrarExibirConsolidado(nullptr);
    }
    // Reads a key from the Configuracoes section with "-" as the default, so "-" means the click
    // never wrote that key.
    QString lido(const char* chave) {
        return LerIni(md.sArquivoTRPIni, QStringLiteral("Configuracoes"), QString::fromLatin1(chave), QStringLiteral("-"));
    }
    QTemporaryDir tmp;
    TMD md;
    test::RecordingDialogs dialogos;
};

}  // namespace

TEST_F(BarraTitulo, ControlsAndPlaces) {
    Tela t;
    montar(md, t);
    // Places at width 1024; btnSenhas sits at the width minus a quarter of it minus 55: 1024 - 256
    // - 55 = 713.
    const std::pair<const char*, QRect> fixos[] = {
        {"imgBarraTitulo", QRect(0, 0, 1024, 31)},   {"imgIconeTitulo", QRect(8, 4, 20, 20)},
        {"btnSenhas", QRect(1024 - 256 - 55, 3, 70, 23)}, {"btnFecharTitulo", QRect(980, 2, 40, 23)},
        {"imgRelogioTitulo", QRect(934, 8, 13, 13)},  {"btnConsolidado", QRect(787, 3, 75, 23)},
    };
    for (const auto& [nome, lugar] : fixos) {
        QWidget* w = t.achar(nome);
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_EQ(w->geometry(), lugar) << nome;
    }
    // This form gets no minimize button.
    EXPECT_EQ(t.achar("btnMinimizarTitulo"), nullptr);

    auto* caption = t.achar<QLabel>("lblCaptionTitulo");
    EXPECT_EQ(caption->text(), QStringLiteral("TRPQuenzo - Pedidos "));
    // The caption starts at x 41, right of the 20-wide icon placed at x 8.
    EXPECT_EQ(caption->pos(), QPoint(41, 7));
    // The caption's trailing blank moves the font button too.
    EXPECT_GT(caption->width(), QFontMetrics(caption->font()).horizontalAdvance(QStringLiteral("TRPQuenzo - Pedidos")));
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(ui::pontosDaFonte(caption->font()), 10);

    auto* fonte = t.achar<QAbstractButton>("btnFontePedido");
    // The font button starts 80 past the caption's end, which is its left 41, plus a gap of 4,
    // plus its measured width.
    EXPECT_EQ(fonte->geometry(), QRect(41 + 4 + caption->width() + 80, 3, 35, 23));
    EXPECT_EQ(fonte->toolTip(), QStringLiteral("Aumentar/Diminuir a fonte dos itens nas áreas"));
    EXPECT_TRUE(fonte->isCheckable());

    auto* nome = t.achar<QLabel>("lblNomeSistema");
    EXPECT_EQ(nome->text(), QStringLiteral("Terminal de Requisição de Produtos"));
    // The system name is centred on half the form width: x = 512 minus its own rounded half width.
    EXPECT_EQ(nome->x(), 512 - static_cast<int>(std::nearbyint(nome->width() / 2.0)));
    EXPECT_EQ(nome->y(), 1);
    EXPECT_EQ(nome->height(), 70);
    EXPECT_EQ(ui::pontosDaFonte(nome->font()), 16);

    auto* senhas = t.achar<QAbstractButton>("btnSenhas");
    EXPECT_EQ(senhas->text(), QStringLiteral("Senhas"));
    EXPECT_EQ(senhas->toolTip(), QStringLiteral("Exibir senhas para chamar no Painel de Senha"));
    auto* consolidado = t.achar<QAbstractButton>("btnConsolidado");
    EXPECT_EQ(consolidado->text(), QStringLiteral("Consolidado"));
    EXPECT_EQ(consolidado->toolTip(), QStringLiteral("Exibe Trp de produto consolidado"));

    auto* data = t.achar<QLabel>("lblDataTitulo");
    EXPECT_EQ(data->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The date label spans 864 to 934, exactly where the 13-pixel clock image begins.
    EXPECT_EQ(data->pos(), QPoint(864, 7));
    EXPECT_EQ(data->width(), 70);
}

// Each row sets the mode letter in sTRP_TIPO, the three sizes, the form name and whether the
// consolidated view is open, then checks the font button's tag, legend, pressed state and place,
// and which buttons exist.
TEST_F(BarraTitulo, FontButtonAndButtonsByModeAndForm) {
    struct Caso {
        const char* modo;
        int fontTRP, fontArea, fontCons;
        const char* form;
        bool consolidadoAberto;
        int tag;
        const char* legenda;
        bool pressionado;
        int deslocamento;  // font button from caption end + 80
        int senhasEsquerda;  // -1: no "Senhas" button
        bool temConsolidado;
        bool temNome;
    };
    // The same 713 as in ControlsAndPlaces: the Senhas place whenever the button stands at the
    // right.
    const int direita = 1024 - 256 - 55;
    // Worked rows: mode P at 12 shows "A" unpressed and at 14 "A+" pressed; board mode M reads
    // iFontAreaPedido, is pressed at 8, shifts the font button 4 left, puts Senhas at x 0 and
    // leaves the name empty; mode C reads iFontConsolidado and is pressed at 22; the unknown mode
    // X keeps tag 1 but puts Senhas at 0.
    const Caso casos[] = {
        {"P", 12, 8, 22, "frmTRPQuenzo", false, 1, "A", false, 0, direita, true, true},
        {"P", 14, 8, 22, "frmTRPQuenzo", false, 1, "A+", true, 0, direita, true, true},
        {"T", 12, 8, 22, "frmTRPQuenzoTodos", false, 2, "A", false, 0, direita, true, true},
        {"A", 14, 8, 22, "frmTRPQuenzoArea", false, 3, "A+", true, 0, direita, true, true},
        {"M", 12, 8, 22, "frmTRPAreaPedido", false, 4, "A", true, -4, 0, true, false},
        {"M", 12, 11, 22, "frmTRPAreaPedido", false, 4, "A+", false, -4, 0, true, false},
        {"C", 12, 8, 22, "frmTRPQuenzoConsolidado", false, 5, "A+", true, 0, 0, false, true},
        {"C", 12, 8, 24, "frmTRPQuenzoConsolidado", false, 5, "A", false, 0, 0, false, true},
        {"X", 12, 8, 22, "frmTRPQuenzo", false, 1, "A", false, 0, 0, true, true},
        // The consolidated view opened from the single-order view: no button of its own.
        {"P", 12, 8, 22, "frmTRPQuenzoConsolidado", true, 1, "A", false, 0, direita, false, true},
        // Any screen while the consolidated view is open.
        {"P", 12, 8, 22, "frmTRPQuenzo", true, 1, "A", false, 0, direita, false, true},
        // The setup dialog: neither "Senhas" nor "Consolidado", whatever the case of its name.
        {"P", 12, 8, 22, "FRMPDVQUENZO", false, 1, "A", false, 0, -1, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.form);
        md.sTRP_TIPO = QString::fromLatin1(c.modo);
        md.iFontTRP = c.fontTRP;
        md.iFontAreaPedido = c.fontArea;
        md.iFontConsolidado = c.fontCons;
        QWidget consolidadoAberto;
        // The consolidated view counts as open only while montar runs; it is registered with no
        // grids and forgotten before the local widget is destroyed at the end of the iteration.
        if (c.consolidadoAberto) registrarTelaAberta(tela::Consolidado, &consolidadoAberto, QList<QWidget*>{});
        Tela t(c.form);
        montar(md, t);
        esquecerTelaAberta(&consolidadoAberto);

        auto* fonte = t.achar<QAbstractButton>("btnFontePedido");
        EXPECT_EQ(fonte->property("tag").toInt(), c.tag);
        EXPECT_EQ(fonte->text(), QString::fromLatin1(c.legenda));
        EXPECT_EQ(fonte->isChecked(), c.pressionado);
        // The caption's width depends on its font, so the end is measured rather than fixed.
        const int fimCaption = 41 + 4 + t.achar("lblCaptionTitulo")->width();
        EXPECT_EQ(fonte->x(), fimCaption + 80 + c.deslocamento);

        auto* senhas = t.achar("btnSenhas");
        // A senhasEsquerda of -1 means the button must not exist; otherwise its x is compared.
        EXPECT_EQ(senhas != nullptr, c.senhasEsquerda >= 0);
        if (senhas) {
            EXPECT_EQ(senhas->x(), c.senhasEsquerda);
        }
        EXPECT_EQ(t.achar("btnConsolidado") != nullptr, c.temConsolidado);
        // The name label is read without a null check, so every row expects it to exist; board
        // mode only leaves its text empty.
        EXPECT_EQ(t.achar<QLabel>("lblNomeSistema")->text().isEmpty(), !c.temNome);
    }
}

TEST_F(BarraTitulo, OddWidthsRoundHalvesToEven) {
    // The setup dialog is 487 wide: a half of 243.5 becomes 244, a quarter of 121.75 becomes 122.
    md.sTRP_TIPO = QStringLiteral("A");
    // Width 487 as the setup dialog: the quarter 121.75 gives 122, so Senhas is at 487 - 122 - 35
    // - 20 = 310, the same formula as 1024 - 256 - 55.
    Tela t("frmTRPQuenzoArea", 487);
    montar(md, t);
    EXPECT_EQ(t.achar("btnSenhas")->x(), 487 - 122 - 35 - 20);
    auto* nome = t.achar("lblNomeSistema");
    // The half width 243.5 gives 244; std::nearbyint in the default rounding mode also rounds
    // halves to even for the label's own half width.
    EXPECT_EQ(nome->x(), 244 - static_cast<int>(std::nearbyint(nome->width() / 2.0)));
}

// Each row opens a screen of the given type with one grid at gradeAntes points, clicks the font
// button once, then checks md's sizes, the button, the grid and the three ini keys.
TEST_F(BarraTitulo, FontButtonSwitchesResizesAndSaves) {
    struct Caso {
        const char* nome;
        const char* modo;
        int fontTRP, fontArea, fontCons;
        int tipoTela;     // the screen whose grid is open
        int gradeAntes;   // its grid's size before the click
        // after the click
        int novoTRP, novaArea, novoCons;
        const char* legenda;
        bool pressionado;
        int gradeDepois;
        const char* salvoTRP;   // "-": not written
        const char* salvoArea;
        const char* salvoCons;
    };
    // Worked rows: single-order at 14 drops to 12 and writes only FontTRP=12; board at 8 goes to
    // 11 and writes FontAreaPedido=11; consolidated at 22 writes FontAreaPedido=11 and
    // FontConsolidado=24 and sets its grid to 24.
    const Caso casos[] = {
        {"single-order at 14", "P", 14, 8, 22, tela::Pedido, 14, 12, 8, 22, "A", true, 12, "12", "-", "-"},
        {"single-order at 12", "P", 12, 8, 22, tela::Pedido, 12, 14, 8, 22, "A+", false, 14, "14", "-", "-"},
        {"all-items", "T", 12, 8, 22, tela::Todos, 12, 14, 8, 22, "A+", false, 14, "14", "-", "-"},
        {"area view", "A", 14, 8, 22, tela::Area, 14, 12, 8, 22, "A", true, 12, "12", "-", "-"},
        {"board at 8", "M", 12, 8, 22, tela::Quadro, 8, 12, 11, 22, "A+", true, 11, "-", "11", "-"},
        {"board at 11", "M", 12, 11, 22, tela::Quadro, 11, 12, 8, 22, "A", false, 8, "-", "8", "-"},
        {"consolidated at 22", "C", 12, 8, 22, tela::Consolidado, 22, 12, 11, 24, "A+", true, 24, "-", "11", "24"},
        {"consolidated at 24", "C", 12, 11, 24, tela::Consolidado, 24, 12, 8, 22, "A", false, 22, "-", "8", "22"},
        // The consolidated view over the single-order view: tag 1 sizes the grid underneath.
        {"tag 1 leaves the consolidated grid", "P", 12, 8, 22, tela::Consolidado, 22, 14, 8, 22, "A+", false, 22, "14",
         "-", "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removed per case so a key that reads "-" was not written by this click.
        QFile::remove(md.sArquivoTRPIni);
        md.sTRP_TIPO = QString::fromLatin1(c.modo);
        md.iFontTRP = c.fontTRP;
        md.iFontAreaPedido = c.fontArea;
        md.iFontConsolidado = c.fontCons;
        QWidget telaAberta;
        // The grid is a child of the screen widget, so both go when the iteration ends.
        QWidget grade(&telaAberta);
        QFont f = grade.font();
        ui::definirPontos(f, c.gradeAntes);
        grade.setFont(f);
        // The registration is in place before the click, which resizes the grid of the open screen
        // of this type.
        registrarTelaAberta(c.tipoTela, &telaAberta, QList<QWidget*>{&grade});

        Tela t;
        montar(md, t);
        t.achar<QAbstractButton>("btnFontePedido")->click();
        auto* fonte = t.achar<QAbstractButton>("btnFontePedido");
        EXPECT_EQ(md.iFontTRP, c.novoTRP);
        EXPECT_EQ(md.iFontAreaPedido, c.novaArea);
        EXPECT_EQ(md.iFontConsolidado, c.novoCons);
        EXPECT_EQ(fonte->text(), QString::fromLatin1(c.legenda));
        EXPECT_EQ(fonte->isChecked(), c.pressionado);
        EXPECT_EQ(ui::pontosDaFonte(grade.font()), c.gradeDepois);
        EXPECT_EQ(lido("FontTRP"), QString::fromLatin1(c.salvoTRP));
        EXPECT_EQ(lido("FontAreaPedido"), QString::fromLatin1(c.salvoArea));
        EXPECT_EQ(lido("FontConsolidado"), QString::fromLatin1(c.salvoCons));
        // Forgotten before the widgets go out of scope, so the next case registers a fresh screen.
        esquecerTelaAberta(&telaAberta);
    }
    // No message box in any case, so every save succeeded.
    EXPECT_TRUE(dialogos.caixas.isEmpty());
}

TEST_F(BarraTitulo, AreaViewGridsFollowTheFirst) {
    md.sTRP_TIPO = QStringLiteral("A");
    md.iFontTRP = 12;
    QWidget tela;
    QList<QWidget*> grades;
    for (int i = 0; i < 4; ++i) {
        auto* g = new QWidget(&tela);
        QFont f = g->font();
        // The first grid starts at 12 and the other three at 9.
        ui::definirPontos(f, i == 0 ? 12 : 9);
        g->setFont(f);
        grades << g;
    }
    registrarTelaAberta(tela::Area, &tela, grades);
    Tela t;
    montar(md, t);
    t.achar<QAbstractButton>("btnFontePedido")->click();
    // All four end at 14, the three that started at 9 included, so each grid is not stepped from
    // its own size.
    for (QWidget* g : grades) EXPECT_EQ(ui::pontosDaFonte(g->font()), 14);
    esquecerTelaAberta(&tela);
    // Once forgotten, the area screen is no longer reported as open.
    EXPECT_FALSE(telaAberta(tela::Area));
}

TEST_F(BarraTitulo, AFileThatCannotBeWrittenIsReportedNotThrown) {
    // Two missing folders under the temporary path make the save fail.
    md.sArquivoTRPIni = tmp.path() + QStringLiteral("/sem/pasta/TRPQuenzo.Ini");
    Tela t;
    montar(md, t);
    t.achar<QAbstractButton>("btnFontePedido")->click();
    // The size still changes in memory despite the failed save.
    EXPECT_EQ(md.iFontTRP, 14);
    // The failure comes out as one message box, not as an exception out of the click.
    EXPECT_EQ(dialogos.caixas.size(), 1);
}

TEST_F(BarraTitulo, SenhasAndConsolidadoOpenTheRegisteredScreens) {
    Tela t;
    montar(md, t);
    // Nothing registered: the buttons do nothing.
    t.achar<QAbstractButton>("btnSenhas")->click();
    t.achar<QAbstractButton>("btnConsolidado")->click();
    EXPECT_TRUE(dialogos.textos.isEmpty());

    QStringList abertas;
    // Each callback gets the same TMD and the clicked button as its origin, seen here by object
    // name.
    registrarExibirSenhas([&](TMD& m, QWidget* origem) {
        EXPECT_EQ(&m, &md);
        abertas << QStringLiteral("senhas:") + origem->objectName();
    });
    registrarExibirConsolidado([&](TMD&, QWidget* origem) {
        abertas << QStringLiteral("consolidado:") + origem->objectName();
        throw std::runtime_error("sem conexão");  // reaches the general handler, not the event loop
    });
    t.achar<QAbstractButton>("btnSenhas")->click();
    t.achar<QAbstractButton>("btnConsolidado")->click();
    EXPECT_EQ(abertas, QStringList({QStringLiteral("senhas:btnSenhas"), QStringLiteral("consolidado:btnConsolidado")}));
    // The thrown text is shown as the only message box.
    EXPECT_EQ(dialogos.caixas, QStringList({QStringLiteral("sem conexão")}));
}

TEST_F(BarraTitulo, CloseButtonClosesItsForm) {
    Tela t;
    montar(md, t);
    // Shown first so that closing can turn isVisible false.
    t.form.show();
    int resultado = -1;
    // finished carries the result code, which for the close button is Rejected.
    QObject::connect(&t.form, &QDialog::finished, [&](int r) { resultado = r; });
    t.achar<QAbstractButton>("btnFecharTitulo")->click();
    EXPECT_FALSE(t.form.isVisible());
    EXPECT_EQ(resultado, QDialog::Rejected);
}

TEST_F(BarraTitulo, Footer) {
    // The footer is built once with its divider and once without.
    for (bool divisor : {true, false}) {
        QWidget rodape;
        rodape.resize(1024, 20);
        MontarRodape(&rodape, divisor);
        EXPECT_EQ(rodape.findChild<QWidget*>(QStringLiteral("imgBarraRodape"))->geometry(), QRect(0, 0, 1024, 20));
        QWidget* d = rodape.findChild<QWidget*>(QStringLiteral("shpDivisorRodape"));
        EXPECT_EQ(d != nullptr, divisor);
        if (d) {
            // The divider is 2 by 16 at x 650, 2 below the top of the 20-high footer.
            EXPECT_EQ(d->geometry(), QRect(650, 2, 2, 16));
        }
    }
}
