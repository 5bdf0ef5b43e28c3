// The gallery: every touch control in each of its states, the title bar and footer,
// and buttons that open both dialogs and the plain message box, on one 1024 x 768
// window drawn over the default skin.
//   trp-gallery [--confirmar | --mensagem | --mensagem-pequena] [--sair-apos <ms>]
// The options open a dialog right away and quit later, for screenshots.

#include "services/dialogs_service.h"
#include "services/tmd.h"
#include "core/barra_titulo.h"
#include "core/dialogos.h"
#include "ui/arredondar_painel.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_glass_button.h"
#include "ui/quenzo_office_image.h"
#include "ui/quenzo_panel_color.h"
#include "ui/recursos.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QTimer>

using namespace trp;
using namespace trp::ui;

namespace {

// Builds one titled section: a panel with the screens' default look, placed at area and rounded
// with radius 15, with a 15 px bold light-blue title at (12, 6). Callers place the section's
// controls from y = 34 down so they sit below the title. The panel is parented to pai, so Qt
// deletes it along with the window.
QuenzoPanelColor* secao(QWidget* pai, const QString& titulo, const QRect& area) {
    auto* p = new QuenzoPanelColor(pai);
    p->aplicarPadraoDasTelas();
    p->setGeometry(area);
    ArredondarPainel(p, 15);
    auto* l = new QLabel(titulo, p);
    l->setFont(fontePixels(15, true));
    l->setStyleSheet(QStringLiteral("color: #A8DEFF;"));
    l->move(12, 6);
    return p;
}

// Puts a 16 px tall, horizontally centred caption at (x, y). Callers pass the x and width of the
// control above it, so the text centres under that control.
QLabel* legenda(QWidget* pai, const QString& texto, int x, int y, int largura) {
    auto* l = new QLabel(texto, pai);
    l->setFont(fontePontos(8));
    l->setStyleSheet(QStringLiteral("color: #C8C8C8;"));
    l->setAlignment(Qt::AlignHCenter);
    l->setGeometry(x, y, largura, 16);
    return l;
}

// Sends a synthetic enter event with the pointer at local (2, 2), so the control paints its hot
// state even though no mouse is over it.
void apontar(QWidget* w) {  // shows a control as it looks under the pointer
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &e);
}

// Lays out five QuenzoBtnbar, each 114 wide and 124 apart, and gives button i its state. For
// example, i = 4 sits at x = 14 + 4 * 124 = 510 and ends at 624, inside the 640 wide section.
void botoesDeAcao(QWidget* tela) {
    QuenzoPanelColor* s = secao(tela, QStringLiteral("QuenzoBtnbar: normal, hot, pressed, checked, disabled"),
                                QRect(16, 44, 640, 110));
    const char* nomes[] = {"Baixar Pedido", "Hot", "Pressed", "Pendentes", "Desabilitado"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QuenzoBtnbar(s);
        b->setText(QString::fromLatin1(nomes[i]));
        b->setGeometry(14 + i * 124, 34, 114, 48);
        // With NoFocus the widget never takes keyboard focus, so no button shows a focused look in
        // the screenshots.
        b->setFocusPolicy(Qt::NoFocus);
        if (i == 1) apontar(b);
        // setDown keeps the pressed look without a click.
        if (i == 2) b->setDown(true);
        if (i == 3) {
            b->setCheckable(true);
            b->setChecked(true);
        }
        if (i == 4) b->setEnabled(false);
        // The caption list is indexed by the same i as nomes and the state branches above, so all
        // three must stay in the same order.
        legenda(s, QStringList{"normal", "hot", "pressed", "checked", "disabled"}[i], 14 + i * 124, 86, 114);
    }
}

// The digit string runs "789456123", so the 3 x 3 grid reads like a numeric keypad: column i % 3
// steps 72 px and row i / 3 steps 62 px. For example, i = 4 gives '5' at (86, 96).
void teclado(QWidget* tela) {
    QuenzoPanelColor* s = secao(tela, QStringLiteral("QuenzoBtnKeyboard"), QRect(16, 166, 640, 300));
    const QString digitos = QStringLiteral("789456123");
    for (int i = 0; i < 9; ++i) {
        auto* k = new QuenzoBtnKeyboard(s);
        k->setText(digitos.mid(i, 1));
        k->setFont(fontePixels(24, true));
        k->setGeometry(14 + (i % 3) * 72, 34 + (i / 3) * 62, 66, 56);
    }
    struct Tecla {
        QuenzoBtnKeyboard::KeyType tipo;
        const char* texto;
        QRect lugar;
        bool habilitada;
        const char* nota;
    };
    // Special keys: a bottom row at y = 220 under the digits, a tall column at x = 244, and a wide
    // column at x = 370. The last two are disabled to show that state.
    const Tecla teclas[] = {
        {QuenzoBtnKeyboard::bkComma, "", QRect(14, 220, 66, 56), true, "bkComma"},
        {QuenzoBtnKeyboard::bkNone, "0", QRect(86, 220, 66, 56), true, nullptr},
        {QuenzoBtnKeyboard::bkBackspace, "", QRect(158, 220, 66, 56), true, "bkBackspace"},
        {QuenzoBtnKeyboard::bkEnter, "", QRect(244, 34, 110, 118), true, nullptr},
        {QuenzoBtnKeyboard::bkClear, "", QRect(244, 158, 110, 118), true, "bkClear"},
        {QuenzoBtnKeyboard::bkSpace, "", QRect(370, 34, 250, 56), true, nullptr},
        {QuenzoBtnKeyboard::bkCancel, "Cancelar", QRect(370, 96, 250, 56), true, nullptr},
        {QuenzoBtnKeyboard::bkEnter, "", QRect(370, 158, 120, 96), false, "disabled bkEnter"},
        {QuenzoBtnKeyboard::bkCancel, "Voltar", QRect(500, 158, 120, 96), false, "disabled bkCancel"},
    };
    for (const Tecla& t : teclas) {
        auto* k = new QuenzoBtnKeyboard(s);
        k->setText(QString::fromLatin1(t.texto));
        k->setKeyType(t.tipo);
        // Only keys that show text as their face get the large digit font. The other types keep
        // their default font.
        if (t.tipo == QuenzoBtnKeyboard::bkNone || t.tipo == QuenzoBtnKeyboard::bkComma) k->setFont(fontePixels(24, true));
        k->setGeometry(t.lugar);
        k->setEnabled(t.habilitada);
        if (t.nota && t.lugar.left() >= 244) legenda(s, QString::fromLatin1(t.nota), t.lugar.left(), t.lugar.bottom() + 2, t.lugar.width());
    }
    // One caption for the three bottom-left keys: y = 279 is just under their 220 + 56 bottom
    // edge.
    legenda(s, QStringLiteral("bkComma · 0 · bkBackspace"), 14, 279, 210);
}

// Four 60 x 46 arrows form a cross. To their right are a larger up arrow in the hot state and a
// down arrow held pressed, each with its caption.
void navegacao(QWidget* tela) {
    QuenzoPanelColor* s = secao(tela, QStringLiteral("QuenzoBtnNavigation"), QRect(672, 44, 336, 190));
    const std::pair<QuenzoBtnNavigation::KeyType, QPoint> setas[] = {
        {QuenzoBtnNavigation::bnUP, QPoint(78, 34)},
        {QuenzoBtnNavigation::bnLeft, QPoint(14, 84)},
        {QuenzoBtnNavigation::bnRight, QPoint(142, 84)},
        {QuenzoBtnNavigation::bnDown, QPoint(78, 134)},
    };
    for (const auto& [tipo, lugar] : setas) {
        auto* n = new QuenzoBtnNavigation(s);
        n->setKeyType(tipo);
        n->setGeometry(QRect(lugar, QSize(60, 46)));
    }
    auto* hot = new QuenzoBtnNavigation(s);
    hot->setKeyType(QuenzoBtnNavigation::bnUP);
    hot->setGeometry(240, 40, 80, 62);
    apontar(hot);
    legenda(s, QStringLiteral("hot"), 240, 104, 80);
    auto* baixo = new QuenzoBtnNavigation(s);
    baixo->setKeyType(QuenzoBtnNavigation::bnDown);
    baixo->setGeometry(240, 122, 80, 46);
    baixo->setDown(true);
    legenda(s, QStringLiteral("pressed"), 240, 170, 80);
}

void vidroEImagens(QWidget* tela) {
    // The glass buttons form a 2 x 2 grid, 156 px across and 56 px down. Only "Em espera" is drawn
    // hot.
    QuenzoPanelColor* s = secao(tela, QStringLiteral("QuenzoGlassButton · QuenzoOfficeImage"), QRect(672, 246, 336, 220));
    struct Vidro {
        const char* texto;
        QColor cor;
        bool hot;
    };
    const Vidro vidros[] = {{"Abertos", QColor(0x1E, 0x6F, 0xD9), false},
                            {"Em espera", QColor(0xC0, 0x39, 0x2B), true},
                            {"Produzidos", QColor(0x1E, 0x8E, 0x3E), false},
                            {"Ajuda", QColor(0x40, 0x40, 0x48), false}};
    for (int i = 0; i < 4; ++i) {
        auto* g = new QuenzoGlassButton(s);
        g->setText(QString::fromUtf8(vidros[i].texto));
        g->setFont(fontePontos(10, true));
        g->setBackColor(vidros[i].cor);
        g->setGeometry(14 + (i % 2) * 156, 36 + (i / 2) * 56, 148, 46);
        if (vidros[i].hot) apontar(g);
    }
    const char* figuras[] = {"BTNUP", "BTNDOWN", "RELOGIO", "ICONE", "INFORMACAO"};
    for (int i = 0; i < 5; ++i) {
        auto* img = new QuenzoOfficeImage(s);
        // These names match PNGs that gerar_figuras.cpp writes. The two arrows are stretched into
        // 20 x 20 boxes; the other three are 34 x 34 and not stretched. The last one, i = 4, sits
        // at x = 268 and ends at 302.
        img->setPicture(figura(QString::fromLatin1(figuras[i])));
        img->setStretch(i < 2);
        img->setGeometry(20 + i * 62, 160, i < 2 ? 20 : 34, i < 2 ? 20 : 34);
    }
    legenda(s, QStringLiteral("office images (click)"), 14, 200, 308);
}

// Four panels 236 px apart: the class's own default, a gradient without bevel, a flat rounded one,
// and the screens' default.
void paineis(QWidget* tela) {
    QuenzoPanelColor* s = secao(tela, QStringLiteral("QuenzoPanelColor · ArredondarPainel"), QRect(16, 478, 992, 150));
    auto* simples = new QuenzoPanelColor(s);
    simples->setGeometry(14, 36, 220, 96);
    simples->setCaption(QStringLiteral("Painel com relevo\n(padrão da classe)"));
    auto* degrade = new QuenzoPanelColor(s);
    degrade->setGeometry(250, 36, 220, 96);
    degrade->setBevel(false);
    degrade->setColor(QColor(0x3A, 0x7B, 0xD5));
    degrade->setColorTo(QColor(0x0B, 0x2E, 0x63));
    degrade->setFontColor(Qt::white);
    degrade->setFont(fontePontos(11, true));
    degrade->setCaption(QStringLiteral("Degradê"));
    auto* arredondado = new QuenzoPanelColor(s);
    arredondado->setGeometry(486, 36, 220, 96);
    arredondado->setBevel(false);
    arredondado->setColor(QColor(0xFF, 0xF4, 0xC2));
    arredondado->setFont(fontePontos(11, true));
    arredondado->setCaption(QStringLiteral("Área arredondada (15)"));
    ArredondarPainel(arredondado, 15);
    auto* preto = new QuenzoPanelColor(s);
    // setColor and setFontColor come after aplicarPadraoDasTelas, so they take precedence over
    // whatever it sets.
    preto->aplicarPadraoDasTelas();
    preto->setGeometry(722, 36, 254, 96);
    preto->setColor(QColor(0x20, 0x20, 0x20));
    preto->setFontColor(Qt::white);
    preto->setCaption(QStringLiteral("Padrão das telas: preto, sem relevo, Tahoma 8"));
}

// Each row of the table pairs a button label with the dialog it opens.
void dialogos(QWidget* tela) {
    QuenzoPanelColor* s = secao(tela, QStringLiteral("Diálogos"), QRect(16, 640, 992, 96));
    struct Acao {
        const char* texto;
        std::function<void()> executar;
    };
    const Acao acoes[] = {
        {"Confirmação", [] { ExibirConfirmacao(QStringLiteral("Deseja baixar o pedido 1234 inteiro?")); }},
        {"Mensagem grande", [] { ExibirMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Número do TRP inválido."), true); }},
        {"Mensagem pequena",
         [] {
             ExibirMensagem(QStringLiteral("AVISO"),
                            QStringLiteral("Nome de arquivo inválido para o arquivo de configuração de TRP."), false);
         }},
        {"Caixa do sistema",
         [] { dialogs().caixaMensagem(QStringLiteral("Não foi possível conectar ao banco de dados."), TipoCaixa::Erro); }},
    };
    for (int i = 0; i < 4; ++i) {
        auto* b = new QuenzoBtnbar(s);
        b->setText(QString::fromUtf8(acoes[i].texto));
        b->setGeometry(14 + i * 244, 34, 230, 50);
        // The lambda captures a copy of the std::function. The acoes array is local and is gone
        // once dialogos returns, but the connection outlives it. Using b as the context ends the
        // connection when the button is destroyed.
        QObject::connect(b, &QAbstractButton::clicked, b, [f = acoes[i].executar] { f(); });
    }
}

}  // namespace

// Fonts, resources and the Qt dialogs are set up before any widget exists. The skin is loaded from
// Imagem/ next to the executable and installed with definirInterface before the screen is built.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Terminal Produção"));
    registrarFontes();
    inicializarRecursos();
    instalarDialogosQt();
    auto pele = TInterface::Create(QCoreApplication::applicationDirPath() + QStringLiteral("/Imagem/"));
    pele->LoadImages();
    // definirInterface receives a raw pointer. pele lives until main returns, which is after
    // app.exec(), so the pointer stays valid while the window is shown.
    definirInterface(pele.get());

    TMD md;  // the bar's font button needs the station's sizes; no database is opened
    md.sTRP_TIPO = QStringLiteral("P");
    md.iFontTRP = 12;
    md.iFontAreaPedido = 8;
    md.iFontConsolidado = 22;
    // The TRP ini file points into the system temp directory.
    md.sArquivoTRPIni = QDir::temp().filePath(QStringLiteral("trp-gallery.ini"));

    QWidget tela(nullptr, Qt::FramelessWindowHint);
    tela.setObjectName(QStringLiteral("frmGaleria"));
    tela.setWindowTitle(QStringLiteral("Galeria"));
    tela.setGeometry(0, 0, 1024, 768);
    // When aplicarFundo returns false, the window gets a flat dark background instead. The
    // #frmGaleria selector limits that style to this widget, so children do not inherit it.
    if (!aplicarFundo(&tela, Interface().ImageMainTRP())) tela.setStyleSheet(QStringLiteral("#frmGaleria { background: #101822; }"));

    // The title bar takes rows 0 to 30 and the footer rows 748 to 767. The sections below fit in
    // between: their tops run from 44 down to 640, and the last one ends at 736.
    auto* pnlTitulo = new QWidget(&tela);
    pnlTitulo->setGeometry(0, 0, 1024, 31);
    MontarBarraTitulo(md, pnlTitulo, true, false, QStringLiteral("TRPQuenzo - Galeria "));
    auto* rodape = new QWidget(&tela);
    rodape->setGeometry(0, 748, 1024, 20);
    MontarRodape(rodape, true);

    botoesDeAcao(&tela);
    teclado(&tela);
    navegacao(&tela);
    vidroEImagens(&tela);
    paineis(&tela);
    dialogos(&tela);
    tela.show();

    const QStringList args = app.arguments();
    const int i = args.indexOf(QStringLiteral("--sair-apos"));
    // The option is used only when a value follows it. For example, "--sair-apos 2000" quits after
    // 2 s. A non-numeric value gives toInt() 0, so the timer fires as soon as the event loop runs.
    if (i >= 0 && i + 1 < args.size()) QTimer::singleShot(args.at(i + 1).toInt(), &app, &QApplication::quit);
    // This fires 300 ms into the event loop, after tela.show(). Only the first matching option is
    // used, in the order written.
    QTimer::singleShot(300, &tela, [args] {
        if (args.contains(QStringLiteral("--confirmar")))
            ExibirConfirmacao(QStringLiteral("Deseja baixar o pedido 1234 inteiro?"));
        else if (args.contains(QStringLiteral("--mensagem")))
            ExibirMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Número do TRP inválido."), true);
        else if (args.contains(QStringLiteral("--mensagem-pequena")))
            ExibirMensagem(QStringLiteral("AVISO"),
                           QStringLiteral("Nome de arquivo inválido para o arquivo de configuração de TRP."), false);
    });
    return app.exec();
}
