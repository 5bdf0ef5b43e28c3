// The kit's buttons: the defaults their classes set, the colours of appearances A
// and N per state, the state a button is drawn in, and the keys' pictures and captions.

#include "ui/fontes.h"
#include "ui/moldura_foco.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_glass_button.h"
#include "ui/recursos.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLocale>
#include <gtest/gtest.h>

using namespace trp::ui;
using S = QuenzoGlowButton::State;
using P = QuenzoGlowButton::PicturePosition;

namespace {

// Expected colours for the two appearances: the blues of appearance A, the light blues of N, and
// the white that hot and pressed add.
const QColor kAzul(0x33, 0x99, 0xFF);
const QColor kAzulHot(0x5E, 0xAE, 0xFF);
const QColor kClaro(0xA8, 0xDE, 0xFF);
const QColor kClaroHot(0x80, 0xCF, 0xFF);
const QColor kBranco(Qt::white);

// Compares pixels through QImage. Two null pixmaps count as different, so a missing picture never
// matches another missing one.
bool mesmaFigura(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && !b.isNull() && a.toImage() == b.toImage();
}

// Sends a synthetic Enter or Leave straight to the widget. The button takes the hot state without
// any real pointer moving.
void passarPonteiro(QWidget& w, bool dentro) {
    if (dentro) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&w, &e);
    }
}

class Botoes : public ::testing::Test {
protected:
    // Fonts are registered once per suite, before any button is built, so the font-family checks
    // see the registered family.
    static void SetUpTestSuite() { registrarFontes(); }
};

}  // namespace

TEST_F(Botoes, AppearanceColoursPerState) {
    struct Caso {
        S estado;
        StateLook a;  // appearance A
        StateLook n;  // appearance N
    };
    // A is solid blue in normal, checked and disabled. N pairs light blue with white. Only hot and
    // pressed give the last member a valid colour, white.
    const StateLook aSolido{kAzul, {kAzul, kAzul}, {kAzul, kAzul}, QColor()};
    const StateLook nGrad{kClaro, {kClaro, kBranco}, {kClaro, kBranco}, QColor()};
    const Caso casos[] = {
        {S::Normal, aSolido, nGrad},
        {S::Hot, {kAzul, {kAzulHot, kAzulHot}, {kAzulHot, kAzulHot}, kBranco},
         {kClaroHot, {kClaroHot, kBranco}, {kClaroHot, kBranco}, kBranco}},
        {S::Pressed, {kAzul, {kAzul, kAzul}, {kAzul, kAzul}, kBranco}, {kClaro, {kClaro, kBranco}, {kClaro, kBranco}, kBranco}},
        {S::Checked, aSolido, nGrad},
        {S::Disabled, aSolido, nGrad},
    };
    QuenzoBtnbar bar;
    QuenzoBtnKeyboard tecla;
    QuenzoBtnNavigation nav;
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.estado));
        // Bar and keyboard share appearance A; navigation uses N.
        EXPECT_EQ(bar.look(c.estado), c.a);
        EXPECT_EQ(tecla.look(c.estado), c.a);
        EXPECT_EQ(nav.look(c.estado), c.n);
    }
}

TEST_F(Botoes, ClassDefaults) {
    QuenzoBtnbar bar;
    QuenzoBtnKeyboard tecla;
    QuenzoBtnNavigation nav;
    // All three classes share a bold 9-point font in the screens' family, a white caption and no
    // picture.
    for (QuenzoGlowButton* b : std::initializer_list<QuenzoGlowButton*>{&bar, &tecla, &nav}) {
        EXPECT_EQ(b->font().family(), familiaDasTelas());
        EXPECT_EQ(pontosDaFonte(b->font()), 9);
        EXPECT_TRUE(b->font().bold());
        EXPECT_EQ(b->fontColor(), kBranco);
        EXPECT_TRUE(b->picture().isNull());
    }
    EXPECT_EQ(tecla.keyType(), QuenzoBtnKeyboard::bkNone);
    EXPECT_EQ(nav.keyType(), QuenzoBtnNavigation::bnNone);
    // Navigation keys hide their empty caption, while bar buttons show theirs.
    EXPECT_FALSE(nav.showCaption());
    EXPECT_TRUE(nav.text().isEmpty());
    EXPECT_TRUE(bar.showCaption());
}

TEST_F(Botoes, ScreenSettingsOutliveTheDefaults) {
    QuenzoBtnKeyboard tecla;
    const QFont propria = fontePixels(16, false);
    const StateLook verde{Qt::darkGreen, {Qt::green, Qt::green}, {Qt::green, Qt::green}, Qt::black};
    tecla.setFont(propria);
    tecla.setFontColor(Qt::yellow);
    // The look, font and colour are set before the key type and before a disable/enable cycle. A
    // key type or state change that reapplied the class defaults would therefore show up in the
    // checks below.
    tecla.setLook(S::Normal, verde);
    tecla.setKeyType(QuenzoBtnKeyboard::bkEnter);
    tecla.setEnabled(false);
    tecla.setEnabled(true);
    EXPECT_EQ(tecla.font(), propria);
    EXPECT_EQ(tecla.fontColor(), QColor(Qt::yellow));
    EXPECT_EQ(tecla.look(S::Normal), verde);
}

TEST_F(Botoes, StateShownAndCaptionColour) {
    QuenzoBtnbar b;
    b.setFontColor(Qt::black);  // so the white of hot and pressed shows
    struct Caso {
        const char* nome;
        bool habilitado, dentro, abaixado, marcado;
        S estado;
        QColor texto;
    };
    // The table fixes the priority of states: disabled over everything, pressed over checked,
    // checked over hot. The caption turns white only when hot or pressed.
    const Caso casos[] = {
        {"normal", true, false, false, false, S::Normal, Qt::black},
        {"hot", true, true, false, false, S::Hot, kBranco},
        {"pressed", true, true, true, false, S::Pressed, kBranco},
        {"checked", true, false, false, true, S::Checked, Qt::black},
        {"pressed over checked", true, false, true, true, S::Pressed, kBranco},
        {"checked over hot", true, true, false, true, S::Checked, Qt::black},
        {"disabled over all", false, true, true, true, S::Disabled, Qt::black},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.setEnabled(c.habilitado);
        passarPonteiro(b, c.dentro);
        // setCheckable comes first because a button that is not checkable ignores setChecked.
        b.setCheckable(c.marcado);
        b.setChecked(c.marcado);
        b.setDown(c.abaixado);
        EXPECT_EQ(b.currentState(), c.estado);
        EXPECT_EQ(b.currentTextColor(), c.texto);
        // The down flag is cleared so a pressed case does not leak into the next one.
        b.setDown(false);
    }
}

TEST_F(Botoes, KeyboardKeyTypes) {
    struct Caso {
        QuenzoBtnKeyboard::KeyType tipo;
        const char* legenda;  // nullptr: the caption set before stays
        const char* figura;   // nullptr: no pictures
        P posicao;
    };
    // A null legenda means the caption "Voltar" set beforehand must survive. Each picture's
    // disabled variant has the same name with a "D" suffix.
    const Caso casos[] = {
        {QuenzoBtnKeyboard::bkSpace, "Espaço", nullptr, P::Left},
        {QuenzoBtnKeyboard::bkEnter, "Enter", "ENTER", P::Top},
        {QuenzoBtnKeyboard::bkBackspace, "", "SETA", P::Left},
        {QuenzoBtnKeyboard::bkClear, "Limpar", "ERASER", P::Top},
        {QuenzoBtnKeyboard::bkCancel, nullptr, "CANCEL", P::Left},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.legenda ? c.legenda : "cancel");
        QuenzoBtnKeyboard k;
        // The caption is set first to show which key types overwrite it. Space, enter, backspace
        // (with an empty caption) and clear overwrite it; cancel keeps it.
        k.setText(QStringLiteral("Voltar"));
        k.setKeyType(c.tipo);
        EXPECT_EQ(k.keyType(), c.tipo);
        EXPECT_EQ(k.text(), c.legenda ? QString::fromUtf8(c.legenda) : QStringLiteral("Voltar"));
        EXPECT_EQ(k.picturePosition(), c.posicao);
        if (!c.figura) {
            EXPECT_TRUE(k.picture().isNull());
            EXPECT_TRUE(k.disabledPicture().isNull());
            continue;
        }
        const QString nome = QString::fromLatin1(c.figura);
        EXPECT_TRUE(mesmaFigura(k.picture(), figura(nome)));
        EXPECT_TRUE(mesmaFigura(k.disabledPicture(), figura(nome + "D")));
        // The disabled picture must really differ from the normal one.
        EXPECT_FALSE(mesmaFigura(k.picture(), k.disabledPicture()));
        // A disabled key shows its pale picture.
        EXPECT_TRUE(mesmaFigura(k.currentPicture(), figura(nome)));
        k.setEnabled(false);
        // Once disabled, the current picture switches to the "D" variant.
        EXPECT_TRUE(mesmaFigura(k.currentPicture(), figura(nome + "D")));
    }
}

// Setting the key type to its current value does nothing. Switching to bkNone drops only the
// pictures; the Top placement set by Enter stays.
TEST_F(Botoes, KeyTypeChangesOnlyWhenDifferent) {
    QuenzoBtnKeyboard k;
    k.setKeyType(QuenzoBtnKeyboard::bkEnter);
    k.setText(QStringLiteral("OK"));
    k.setKeyType(QuenzoBtnKeyboard::bkEnter);  // same value: the screen's caption stays
    EXPECT_EQ(k.text(), QStringLiteral("OK"));
    k.setKeyType(QuenzoBtnKeyboard::bkNone);  // clears the pictures, keeps caption and placement
    EXPECT_TRUE(k.picture().isNull());
    EXPECT_TRUE(k.disabledPicture().isNull());
    EXPECT_EQ(k.text(), QStringLiteral("OK"));
    EXPECT_EQ(k.picturePosition(), P::Top);
}

TEST_F(Botoes, CommaKeyShowsTheLocaleDecimalSeparator) {
    // The default locale is saved and put back at the end. The key is built after setDefault, so
    // setKeyType reads the separator of the locale under test.
    const QLocale antes;
    const std::pair<QLocale, QString> casos[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral(",")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral(".")},
    };
    for (const auto& [locale, separador] : casos) {
        QLocale::setDefault(locale);
        QuenzoBtnKeyboard k;
        k.setKeyType(QuenzoBtnKeyboard::bkComma);
        EXPECT_EQ(k.text(), separador);
    }
    QLocale::setDefault(antes);
}

// Each arrow loads its own picture with Top placement and clears the caption ("x" beforehand).
// bkNone clears the picture again.
TEST_F(Botoes, NavigationKeyTypes) {
    const std::pair<QuenzoBtnNavigation::KeyType, const char*> casos[] = {
        {QuenzoBtnNavigation::bnUP, "BTNUP"},
        {QuenzoBtnNavigation::bnDown, "BTNDOWN"},
        {QuenzoBtnNavigation::bnLeft, "BTNLEFT"},
        {QuenzoBtnNavigation::bnRight, "BTNRIGHT"},
    };
    for (const auto& [tipo, nome] : casos) {
        SCOPED_TRACE(nome);
        QuenzoBtnNavigation n;
        n.setText(QStringLiteral("x"));
        n.setKeyType(tipo);
        EXPECT_TRUE(mesmaFigura(n.picture(), figura(QString::fromLatin1(nome))));
        EXPECT_EQ(n.picturePosition(), P::Top);
        EXPECT_TRUE(n.text().isEmpty());
        n.setKeyType(QuenzoBtnNavigation::bnNone);
        EXPECT_TRUE(n.picture().isNull());
    }
}

// Every listed picture name loads, and an unknown name gives a null pixmap. Two of the pictures
// also have their sizes fixed.
TEST(Recursos, EveryCompiledPictureIsThere) {
    const char* const nomes[] = {"ENTER",   "ENTERD", "SETA",     "SETAD", "ERASER", "ERASERD",  "CANCEL",
                                 "CANCELD", "BTNUP",  "BTNDOWN",  "BTNLEFT", "BTNRIGHT", "BARRA", "ICONE",
                                 "FECHAR",  "MINIMIZAR", "RELOGIO", "INFORMACAO"};
    for (const char* nome : nomes) EXPECT_FALSE(figura(QString::fromLatin1(nome)).isNull()) << nome;
    EXPECT_TRUE(figura(QStringLiteral("NENHUMA")).isNull());
    EXPECT_EQ(figura(QStringLiteral("RELOGIO")).size(), QSize(13, 13));
    EXPECT_EQ(figura(QStringLiteral("ICONE")).size(), QSize(20, 20));
}

// The button with the keyboard's focus is framed thick, at 3:1 or more against its face
// in every state and on light, dark and gradient faces, so the cook sees it from the
// pass; a dotted line or a frame close to the face's colour fails. Without the focus
// there is no frame.
namespace {

// The pixels of the frame's band (left and top, away from the corners) that stand out
// at 3:1 both from the face just inside them and from the frame's edge just outside
// them (which a dark dialog or a light screen borders), out of all those looked at.
std::pair<int, int> molduraNitida(QWidget& botao) {
    // Looks at the band from borda+1 to fim-1 along the middle third of the left edge (rows) and
    // the top edge (columns), which keeps the corners out. Each band pixel is compared with the
    // face 3 px inside the band and with the pixel just outside borda. For the 136×48 buttons
    // below at a pixel ratio of 1, that is rows 16–31 and columns 45–89, so total = (16 + 45) ×
    // (kLarguraFoco − 1).
    const QImage img = botao.grab().toImage();
    const int w = img.width(), h = img.height();
    const int borda = static_cast<int>(kLarguraFocoBorda);
    const int fim = borda + static_cast<int>(kLarguraFoco), dentro = fim + 3;
    // A pixel counts only if its contraste value reaches 3.0 against both neighbours.
    const auto nitido = [&](QPoint banda, QPoint face, QPoint fora) {
        return contraste(img.pixelColor(banda), img.pixelColor(face)) >= 3.0 &&
               contraste(img.pixelColor(banda), img.pixelColor(fora)) >= 3.0;
    };
    int nitidos = 0, total = 0;
    for (int y = h / 3; y < 2 * h / 3; ++y)
        for (int x = borda + 1; x < fim; ++x, ++total)
            if (nitido({x, y}, {dentro, y}, {borda - 1, y})) ++nitidos;
    for (int x = w / 3; x < 2 * w / 3; ++x)
        for (int y = borda + 1; y < fim; ++y, ++total)
            if (nitido({x, y}, {x, dentro}, {x, borda - 1})) ++nitidos;
    return {nitidos, total};
}

}  // namespace

TEST_F(Botoes, TheFocusedButtonHasAThickFrameThatStandsOutFromItsFace) {
    // The window is shown and activated because keyboard focus only reaches widgets in an active,
    // visible window.
    QWidget janela;
    janela.resize(300, 100);
    janela.show();
    janela.activateWindow();
    const auto focar = [&](QWidget& b) {
        b.setFocus();
        // Three rounds of event processing let the focus events arrive. hasFocus then confirms the
        // focus really landed before any grab.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        return b.hasFocus();
    };
    const auto preparar = [](QAbstractButton& b) {
        // A fixed 136×48 geometry sets the sampled area. StrongFocus makes setFocus take effect.
        b.setGeometry(10, 10, 136, 48);
        b.setText(QStringLiteral("Baixar Pedido"));
        b.setFocusPolicy(Qt::StrongFocus);
        b.show();
    };

    // The confirmation's blue buttons in each state they take while focused.
    for (S estado : {S::Normal, S::Hot, S::Pressed, S::Checked}) {
        SCOPED_TRACE(static_cast<int>(estado));
        QuenzoBtnbar botao(&janela);
        preparar(botao);
        if (estado == S::Hot) {
            // A hot button is made with an Enter event, as in passarPonteiro.
            QEnterEvent entrar(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
            QApplication::sendEvent(&botao, &entrar);
        }
        if (estado == S::Pressed) botao.setDown(true);
        if (estado == S::Checked) {
            botao.setCheckable(true);
            botao.setChecked(true);
        }
        // Confirms the intended state before focus is given, so a failure below is about the frame
        // and not the state.
        ASSERT_EQ(botao.currentState(), estado);
        if (estado == S::Normal) {
            const auto [nitidos, total] = molduraNitida(botao);
            // Without focus, fewer than half the band pixels may stand out. This leaves room for a
            // face edge or shading that happens to contrast.
            EXPECT_LT(nitidos, total / 2) << "a frame without the focus";
        }
        ASSERT_TRUE(focar(botao));
        const auto [nitidos, total] = molduraNitida(botao);
        // With focus, every sampled pixel must stand out from both the face and the outside.
        EXPECT_EQ(nitidos, total);
    }
    // Faces the screens give: the header's light green, a dark navy, a glass button.
    for (const auto& [de, ate] : {std::pair{QColor(0xC5, 0xF1, 0xD0), QColor(0x04, 0xBF, 0x62)},
                                  std::pair{QColor(0x00, 0x00, 0x80), QColor(0x00, 0x00, 0x80)},
                                  std::pair{QColor(0xFF, 0xFB, 0xDB), QColor(0xFB, 0xC8, 0x5F)}}) {
        SCOPED_TRACE(de.name().toStdString());
        QuenzoBtnbar botao(&janela);
        preparar(botao);
        // Gives the face a gradient from de to ate and a border of ate darkened to 130.
        botao.setLook(S::Normal, {ate.darker(130), {de, ate}, {ate, ate}, Qt::black});
        ASSERT_TRUE(focar(botao));
        const auto [nitidos, total] = molduraNitida(botao);
        EXPECT_EQ(nitidos, total);
    }
    // Glass buttons are tested on black, blue and white faces.
    for (const QColor& face : {QColor(Qt::black), QColor(0x33, 0x99, 0xFF), QColor(Qt::white)}) {
        SCOPED_TRACE(face.name().toStdString());
        QuenzoGlassButton vidro(&janela);
        preparar(vidro);
        vidro.setBackColor(face);
        ASSERT_TRUE(focar(vidro));
        const auto [nitidos, total] = molduraNitida(vidro);
        EXPECT_EQ(nitidos, total);
    }
}
