/*
 * Sets up the kit's button subclasses. Each constructor lays appearance A or N and the white bold
 * 9-point font over the glow button's defaults. Both setKeyType methods look the key up in a
 * static table indexed by the enum value and apply its pictures, caption and picture position.
 * Both return early when the type is unchanged, so setting the starting type again applies
 * nothing.
 */
#include "ui/quenzo_botoes.h"

#include "ui/fontes.h"
#include "ui/recursos.h"

#include <QLocale>

namespace trp::ui {

namespace {
void fonteDosBotoes(QuenzoGlowButton& botao) {
    botao.setFont(fontePontos(9, true));
    botao.setFontColor(Qt::white);
}
}  // namespace

QuenzoBtnbar::QuenzoBtnbar(QWidget* parent) : QuenzoGlowButton(parent) {
    aplicarAparenciaA(*this);
    fonteDosBotoes(*this);
}

QuenzoBtnKeyboard::QuenzoBtnKeyboard(QWidget* parent) : QuenzoGlowButton(parent) {
    aplicarAparenciaA(*this);
    fonteDosBotoes(*this);
}

void QuenzoBtnKeyboard::setKeyType(KeyType tipo) {
    if (tipo == keyType_) return;
    keyType_ = tipo;
    struct Tecla {
        const char* figura;  // nullptr: no pictures
        bool trocaLegenda;
        const char* legenda;
        bool trocaPosicao;
        PicturePosition posicao;
    };
    // Rows follow the KeyType order, since the enum value is the index. A false trocaLegenda keeps
    // the caption the button has; bkBackspace's empty legend clears it so only its picture shows.
    static const Tecla teclas[] = {
        /* bkNone      */ {nullptr, false, nullptr, false, PicturePosition::Left},
        /* bkComma     */ {nullptr, true, nullptr, false, PicturePosition::Left},
        /* bkSpace     */ {nullptr, true, "Espaço", false, PicturePosition::Left},
        /* bkEnter     */ {"ENTER", true, "Enter", true, PicturePosition::Top},
        /* bkBackspace */ {"SETA", true, "", false, PicturePosition::Left},
        /* bkClear     */ {"ERASER", true, "Limpar", true, PicturePosition::Top},
        /* bkCancel    */ {"CANCEL", false, nullptr, true, PicturePosition::Left},
    };
    const Tecla& t = teclas[tipo];
    if (t.figura) {
        const QString nome = QString::fromLatin1(t.figura);
        setPicture(figura(nome));
        // The disabled picture is the same resource name with "D" appended, e.g. "ENTERD" for
        // "ENTER".
        setDisabledPicture(figura(nome + QLatin1Char('D')));
    } else {
        setPicture(QPixmap());
        setDisabledPicture(QPixmap());
    }
    if (tipo == bkComma)
        setText(QLocale().decimalPoint());  // the separator of the locale in force
    else if (t.trocaLegenda)
        setText(QString::fromUtf8(t.legenda));
    // When trocaPosicao is false, the picture keeps its current position.
    if (t.trocaPosicao) setPicturePosition(t.posicao);
    update();
}

QuenzoBtnNavigation::QuenzoBtnNavigation(QWidget* parent) : QuenzoGlowButton(parent) {
    aplicarAparenciaN(*this);
    fonteDosBotoes(*this);
    setShowCaption(false);
    setText(QString());
}

void QuenzoBtnNavigation::setKeyType(KeyType tipo) {
    if (tipo == keyType_) return;
    keyType_ = tipo;
    // Indexed by KeyType. bnNone clears only the picture, leaving position and caption as they
    // were.
    static const char* const figuras[] = {nullptr, "BTNUP", "BTNDOWN", "BTNLEFT", "BTNRIGHT"};
    if (!figuras[tipo]) {
        setPicture(QPixmap());
    } else {
        setPicture(figura(QString::fromLatin1(figuras[tipo])));
        setPicturePosition(PicturePosition::Top);
        setText(QString());
    }
    update();
}

}  // namespace trp::ui
