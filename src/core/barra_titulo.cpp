/*
 * Builds the title bar and footer onto an existing panel and wires the bar's buttons to the
 * handlers below. MontarBarraTitulo places controls left to right from a running x and from the
 * right at offsets of the panel width W. What it shows depends on the mode letter in md.sTRP_TIPO,
 * on whether the window is the setup or consolidated form, and on assembly mode with a narrow
 * panel. The font button carries a tag from TagFonteTRP, which AlterarFonteTRP reads to choose
 * which of md's sizes to toggle, resize and write to the station's ini file. Every click runs
 * through executarProtegido.
 */
#include "core/barra_titulo.h"

#include "core/marca_conexao.h"
#include "services/error_guard.h"
#include "services/ini_files.h"
#include "core/telas_da_barra.h"
#include "ui/fontes.h"
#include "ui/flat_button.h"
#include "ui/picture_box.h"
#include "ui/quenzo_panel_color.h"
#include "ui/recursos.h"
#include "ui/shadow_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QTime>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace trp {

namespace {

// Section of the station's ini file that receives the font sizes.
const QString kSecao = QStringLiteral("Configuracoes");
const QColor kFaceVermelha(0xEA, 0x39, 0x39);
const QColor kMarinho(0x00, 0x00, 0x80);
const QColor kCinza(0x80, 0x80, 0x80);

// Halves and quarters of widths rounded as the layout was designed: to the nearest,
// halves to the even neighbour.
int arredondar(double valor) { return static_cast<int>(std::nearbyint(valor)); }

// An empty mode gives a null QChar, which TagFonteTRP maps to tela::Pedido and the Senhas
// placement to the left-edge case.
QChar primeiraLetra(const QString& sTRP_TIPO) { return sTRP_TIPO.isEmpty() ? QChar() : sTRP_TIPO.at(0).toUpper(); }

// Stretches the picture over the given rect and lets mouse events pass through to the panel
// beneath.
ui::PictureBox* criarFigura(QWidget* pai, const char* nome, const QPixmap& figura, const QRect& geometria) {
    auto* f = new ui::PictureBox(pai);
    f->setObjectName(QString::fromLatin1(nome));
    f->setPicture(figura);
    f->setStretch(true);
    f->setGeometry(geometria);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->show();  // the panel may be on screen already
    return f;
}

// Plain-text label coloured through its palette's WindowText, mouse-transparent like the pictures.
QLabel* criarRotulo(QWidget* pai, const char* nome, const QFont& fonte, const QColor& cor) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextFormat(Qt::PlainText);
    l->setFont(fonte);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->show();
    return l;
}

// Common setup of every bar button: not greyed when disabled, with a light frame, shown at once.
ui::FlatButton* criarBotao(QWidget* pai, const char* nome, const QRect& geometria, const QString& dica) {
    auto* b = new ui::FlatButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(geometria);
    b->setToolTip(dica);
    b->setGreyWhenDisabled(false);
    b->setLightFrame(true);
    b->show();
    return b;
}

// The red Senhas and Consolidado buttons: red face with a navy 10-point caption.
ui::FlatButton* criarBotaoVermelho(QWidget* pai, const char* nome, const QRect& geometria, const QString& legenda,
                                   const QString& dica) {
    ui::FlatButton* b = criarBotao(pai, nome, geometria, dica);
    b->setText(legenda);
    b->setFaceColor(kFaceVermelha);
    b->setFontColor(kMarinho);
    b->setFont(ui::fontePontos(10));
    return b;
}

// Every click of the bar runs under the general error handler.
void aoClicar(QAbstractButton* botao, std::function<void()> acao) {
    // The lambda owns the moved action, and the button is the connection's context, so the
    // connection ends with the button.
    QObject::connect(botao, &QAbstractButton::clicked, botao, [acao = std::move(acao)] { executarProtegido(acao); });
}

void mostrarFonte(QAbstractButton* botao, const QString& legenda, bool pressionado) {
    botao->setText(legenda);
    botao->setChecked(pressionado);
}

// The font button's caption and state from the sizes in force when the bar is built.
void estadoInicialDaFonte(const TMD& md, QAbstractButton* botao) {
    // Mode M reflects the order-area size and any other mode the item size. A size other than the
    // two known ones leaves the caption untouched.
    if (md.sTRP_TIPO == QLatin1String("M")) {
        if (md.iFontAreaPedido == 8) mostrarFonte(botao, QStringLiteral("A"), true);
        else if (md.iFontAreaPedido == 11) mostrarFonte(botao, QStringLiteral("A+"), false);
    } else {
        if (md.iFontTRP == 12) mostrarFonte(botao, QStringLiteral("A"), false);
        else if (md.iFontTRP == 14) mostrarFonte(botao, QStringLiteral("A+"), true);
    }
    // This check runs last and overrides the one above for mode C: size 22 gives A+ pressed, 24
    // gives A unpressed.
    if (md.sTRP_TIPO == QLatin1String("C")) {
        if (md.iFontConsolidado == 22) mostrarFonte(botao, QStringLiteral("A+"), true);
        else if (md.iFontConsolidado == 24) mostrarFonte(botao, QStringLiteral("A"), false);
    }
}

// Compares the top-level window's object name with a form name, ignoring case.
bool ehFormulario(const QWidget* painel, const char* nome) {
    return painel->window()->objectName().toUpper() == QString::fromLatin1(nome).toUpper();
}

}  // namespace

int TagFonteTRP(const QString& sTRP_TIPO) {
    switch (primeiraLetra(sTRP_TIPO).unicode()) {
    case 'T': return tela::Todos;
    case 'A': return tela::Area;
    case 'M': return tela::Quadro;
    case 'C': return tela::Consolidado;
    default: return tela::Pedido;
    }
}

void MontarBarraTitulo(TMD& md, QWidget* Painel, bool ComFechar, bool ComMinimizar, const QString& Caption) {
    const int W = Painel->width();
    // On the setup dialog the bar builds no Senhas button, no Consolidado button and no connection
    // mark.
    const bool configuracao = ehFormulario(Painel, kFormConfiguracao);
    // Assembly mode's strip beside a till, narrower than the design's 1024 pixels,
    // leaves out the system's name and the date, and closes up its buttons.
    const bool estreita = md.bTRPMontagem && W < 1024;

    // The background covers the whole panel and is lowered so every later control draws above it.
    ui::PictureBox* fundo = criarFigura(Painel, "imgBarraTitulo", ui::figura(QStringLiteral("BARRA")), Painel->rect());
    fundo->lower();
    criarFigura(Painel, "imgIconeTitulo", ui::figura(QStringLiteral("ICONE")), QRect(8, 4, 20, 20));
    // The caption starts 41 pixels in: the icon's 8-pixel margin, its 20-pixel width and a
    // 13-pixel gap.
    int x = 8 + 13 + 20;

    QLabel* caption = criarRotulo(Painel, "lblCaptionTitulo", ui::fontePontos(10, true), kCinza);
    caption->setText(Caption);
    // As wide as the text with its trailing blank, which the screens' captions all have.
    caption->setGeometry(x, 7, QFontMetrics(caption->font()).horizontalAdvance(Caption), caption->sizeHint().height());
    // x ends 4 pixels past the caption. The font button goes there on a narrow strip and 80 pixels
    // further right otherwise.
    x += 4 + caption->width();

    ui::FlatButton* fonte = criarBotao(Painel, "btnFontePedido", QRect(estreita ? x : x + 80, 3, 35, 23),
                                       QStringLiteral("Aumentar/Diminuir a fonte dos itens nas áreas"));
    fonte->setCheckable(true);
    fonte->setFont(ui::fontePontos(9, true));
    fonte->setProperty("tag", TagFonteTRP(md.sTRP_TIPO));
    // Mode M shifts the font button 4 pixels left.
    if (md.sTRP_TIPO == QLatin1String("M")) fonte->move(fonte->x() - 4, fonte->y());
    estadoInicialDaFonte(md, fonte);
    // md is captured by reference, so it must stay alive as long as the button can be clicked.
    aoClicar(fonte, [&md, fonte] { AlterarFonteTRP(md, fonte); });

    auto* nome = new ui::ShadowLabel(Painel);
    nome->setObjectName(QStringLiteral("lblNomeSistema"));
    nome->setTextFormat(Qt::PlainText);
    nome->setFont(ui::fontePontos(16));
    nome->setTextColor(kMarinho);
    nome->setShadowColor(QApplication::palette().color(QPalette::Light));
    nome->setShadowOffset(QPoint(-1, -1));
    nome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nome->setAttribute(Qt::WA_TransparentForMouseEvents);
    nome->show();
    // The name stays empty in mode M and on a narrow strip. Its width is then 0, and the label
    // collapses at the centre.
    if (md.sTRP_TIPO != QLatin1String("M") && !estreita)
        nome->setText(QStringLiteral("Terminal de Requisição de Produtos"));
    const int larguraNome = nome->text().isEmpty() ? 0 : nome->sizeHint().width();
    // Half of W and half of the text width are rounded separately. W 1024 and a text 301 wide give
    // 512 - 150 = 362, since 150.5 rounds to the even 150.
    nome->setGeometry(arredondar(W / 2.0) - arredondar(larguraNome / 2.0), 1, larguraNome, 70);

    if (!configuracao) {
        const QChar modo = primeiraLetra(md.sTRP_TIPO);
        // On a narrow strip the button sits 160 from the right, the date's place. Modes A, P and T
        // put it a quarter of W plus 55 from the right, so W 1280 gives 1280 - 320 - 55 = 905. Any
        // other mode, M and C included, puts it at x 0.
        const int esquerda = estreita                                          ? W - 160
                             : (modo == 'A' || modo == 'P' || modo == 'T') ? W - arredondar(W / 4.0) - 35 - 20
                                                                           : 0;
        ui::FlatButton* senhas = criarBotaoVermelho(Painel, "btnSenhas", QRect(esquerda, 3, 70, 23), QStringLiteral("Senhas"),
                                                    QStringLiteral("Exibir senhas para chamar no Painel de Senha"));
        aoClicar(senhas, [&md, senhas] { ExibirSenhas(md, senhas); });
    }

    if (ComFechar) {
        // Close sits 4 pixels from the right edge and is 40 wide. Minimize, when asked for, sits 2
        // pixels left of it.
        ui::FlatButton* fechar = criarBotao(Painel, "btnFecharTitulo", QRect(W - 4 - 40, 2, 40, 23), QString());
        fechar->setPicture(ui::figura(QStringLiteral("FECHAR")));
        aoClicar(fechar, [fechar] { CloseForm(fechar); });
    }
    if (ComMinimizar) {
        ui::FlatButton* minimizar = criarBotao(Painel, "btnMinimizarTitulo", QRect(W - 4 - 40 - 2 - 40, 2, 40, 23), QString());
        minimizar->setPicture(ui::figura(QStringLiteral("MINIMIZAR")));
        aoClicar(minimizar, [minimizar] { minimizar->window()->showMinimized(); });
    }

    // MontarRelogioTitulo places the time label just right of this icon at W - 90.
    criarFigura(Painel, "imgRelogioTitulo", ui::figura(QStringLiteral("RELOGIO")), QRect(W - 90, 8, 13, 13));

    // Consolidado is offered only while no consolidated screen is open and the bar is on neither
    // the consolidated nor the setup form.
    if (!telaAberta(tela::Consolidado) && !ehFormulario(Painel, kFormConsolidado) && !configuracao) {
        ui::FlatButton* consolidado = criarBotaoVermelho(Painel, "btnConsolidado", QRect(W - 75 - 162, 3, 75, 23),
                                                         QStringLiteral("Consolidado"),
                                                         QStringLiteral("Exibe Trp de produto consolidado"));
        aoClicar(consolidado, [&md, consolidado] { ExibirConsolidado(md, consolidado); });
    }

    QLabel* data = criarRotulo(Painel, "lblDataTitulo", ui::fontePontos(8, true), Qt::black);
    // Formatted as day/month/year when the bar is built.
    data->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    data->adjustSize();
    data->setGeometry(W - 160, 7, 70, data->height());
    // Hidden on a narrow strip, where Senhas takes its place at W - 160.
    data->setVisible(!estreita);

    // The screens' mark of a lost connection; the setup dialog runs before any refresh.
    if (!configuracao) new MarcaConexao(md, Painel);
}

// Without ComDivisor only the picture is added. The divider's place is fixed, not derived from the
// panel's width.
void MontarRodape(QWidget* Painel, bool ComDivisor) {
    ui::PictureBox* fundo = criarFigura(Painel, "imgBarraRodape", ui::figura(QStringLiteral("BARRA")), Painel->rect());
    fundo->lower();
    if (!ComDivisor) return;
    auto* divisor = new ui::QuenzoPanelColor(Painel);
    divisor->setObjectName(QStringLiteral("shpDivisorRodape"));
    divisor->setColor(QColor(0xC0, 0xC0, 0xC0));
    divisor->setBevel(false);
    divisor->setGeometry(650, 2, 2, 16);
    divisor->show();
}

void AlterarFonteTRP(TMD& md, QAbstractButton* Sender) {
    const int tag = Sender->property("tag").toInt();
    const QString& arquivo = md.sArquivoTRPIni;
    if (tag < tela::Quadro) {
        if (md.iFontTRP == 12) {
            md.iFontTRP = 14;
            mostrarFonte(Sender, QStringLiteral("A+"), false);
        } else {
            md.iFontTRP = 12;
            mostrarFonte(Sender, QStringLiteral("A"), true);
        }
        // Only the tag's grids are resized, and only FontTRP is saved.
        ajustarFonteDasGrades(tag, md.iFontTRP);
        GravarIni(arquivo, kSecao, QStringLiteral("FontTRP"), QString::number(md.iFontTRP));
        return;
    }
    if (md.iFontAreaPedido == 11) {
        md.iFontAreaPedido = 8;
        mostrarFonte(Sender, QStringLiteral("A"), false);
    } else {
        md.iFontAreaPedido = 11;
        mostrarFonte(Sender, QStringLiteral("A+"), true);
    }
    // The board resizes its grids with the area size.
    if (tag == tela::Quadro) ajustarFonteDasGrades(tela::Quadro, md.iFontAreaPedido);
    // The consolidated tag also toggles iFontConsolidado between 22 and 24, resizes its own grids
    // with it and saves it.
    if (tag == tela::Consolidado) {
        md.iFontConsolidado = md.iFontConsolidado == 22 ? 24 : 22;
        ajustarFonteDasGrades(tela::Consolidado, md.iFontConsolidado);
        GravarIni(arquivo, kSecao, QStringLiteral("FontConsolidado"), QString::number(md.iFontConsolidado));
    }
    // FontAreaPedido is saved for both the Quadro and the Consolidado tag.
    GravarIni(arquivo, kSecao, QStringLiteral("FontAreaPedido"), QString::number(md.iFontAreaPedido));
}

void ExibirSenhas(TMD& md, QWidget* Sender) {
    // Nothing opens while no screen is registered. The registered function receives the clicked
    // button.
    if (const AbrirTela& abrir = exibirSenhasRegistrado()) abrir(md, Sender);
}

void ExibirConsolidado(TMD& md, QWidget* Sender) {
    if (const AbrirTela& abrir = exibirConsolidadoRegistrado()) abrir(md, Sender);
}

// A null sender is ignored.
void CloseForm(QWidget* Sender) {
    if (Sender) Sender->window()->close();
}

// show() is not called here, unlike on the bar's other labels, and the text stays at the build
// time until the caller sets it.
QLabel* MontarRelogioTitulo(QWidget* Painel) {
    auto* lblHora = new QLabel(Painel);
    lblHora->setObjectName(QStringLiteral("lblHora"));
    lblHora->setFont(ui::fontePontos(8, true));
    QPalette pal = lblHora->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    lblHora->setPalette(pal);
    lblHora->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int larguraVazio = QFontMetrics(lblHora->font()).horizontalAdvance(QLatin1Char(' '));
    // W - 75 less one blank's width puts it just past the clock icon, which ends at W - 77.
    lblHora->setGeometry(Painel->width() - 75 - larguraVazio, 7, 35, 13);
    lblHora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm")));
    return lblHora;
}

}  // namespace trp
