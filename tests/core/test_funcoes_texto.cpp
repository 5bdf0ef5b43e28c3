// Text and time functions: tables of cases, including the replacement scan rule and
// the Enter-as-Tab focus move.

#include "core/funcoes_texto.h"
#include "core/funcoes_texto_foco.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace trp;

namespace {

// Literals are UTF-8 source, so fromUtf8 keeps "ã" as one QChar; the counts below are in
// characters.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(FuncoesTexto, EstaVazio) {
    EXPECT_TRUE(EstaVazio(QString()));
    EXPECT_TRUE(EstaVazio(s("   ")));
    // Tab, CR and LF count as blanks just like spaces, while a single accented letter does not.
    EXPECT_TRUE(EstaVazio(s(" \t\r\n ")));
    EXPECT_FALSE(EstaVazio(s("  a ")));
    EXPECT_FALSE(EstaVazio(s("ã")));
}

TEST(FuncoesTexto, DireitaZerosReplicar) {
    // "Balcão" has 6 characters, and the last 3 are "cão". A count past the length gives the whole
    // text, and zero or a negative count gives an empty text.
    EXPECT_EQ(Direita(s("Balcão"), 3), s("cão"));
    EXPECT_EQ(Direita(s("ab"), 5), s("ab"));
    EXPECT_EQ(Direita(s("ab"), 0), QString());
    EXPECT_EQ(Direita(s("ab"), -1), QString());

    EXPECT_EQ(ZerosEsquerda(s("7"), 3), s("007"));
    EXPECT_EQ(ZerosEsquerda(s("12"), 3), s("012"));
    // Zeros only pad up to the width and never cut, so "1234" at width 3 stays whole. An empty
    // text becomes all zeros.
    EXPECT_EQ(ZerosEsquerda(s("1234"), 3), s("1234"));
    EXPECT_EQ(ZerosEsquerda(QString(), 2), s("00"));

    EXPECT_EQ(Replicar(s("ab"), 3), s("ababab"));
    // A count of zero or below repeats nothing.
    EXPECT_EQ(Replicar(s("ab"), 0), QString());
    EXPECT_EQ(Replicar(s("ab"), -2), QString());
}

TEST(FuncoesTexto, AjustarTexto) {
    struct Caso {
        const char* texto;
        char alinhamento;
        int largura;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Papa-fila", 'E', 20, "Papa-fila           "},
        {"ABC", 'd', 5, "  ABC"},
        {"ABC", 'D', 5, "  ABC"},
        {"ABC", 'e', 5, "ABC  "},
        {"ABCDEFG", 'E', 3, "ABC"},  // a longer text is cut whatever the alignment
        {"ABCDEFG", 'X', 3, "ABC"},
        {"ABC", 'X', 5, "ABC"},      // other letters: a shorter text comes back as it is
        {"ABC", 'D', 3, "ABC"},
        {"Balcão", 'D', 8, "  Balcão"},
        {"", 'E', 2, "  "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AjustarTexto(s(c.texto), QChar(c.alinhamento), c.largura), s(c.esperado))
            << c.texto << " " << c.alinhamento << c.largura;
}

TEST(FuncoesTexto, SubstituirTextoScansEachPositionOnce) {
    struct Caso {
        const char* texto;
        const char* procurado;
        const char* substituto;
        const char* esperado;
    };
    // Each case pins what the scan leaves. In "ABXAB" the X separates the occurrences, so both go,
    // whereas in "ABAB" one "AB" survives.
    const Caso casos[] = {
        {"ABAB", "AB", "", "AB"},                 // the second occurrence slides under the scan
        {"ABXAB", "AB", "", "X"},
        {"BALCAO MARIA", "BALCAO", "", " MARIA"},
        {"ABAB", "AB", "-", "--"},
        {"aab", "a", "aa", "aaaaab"},             // bounded by the original length: ends
        {"abc", "AB", "", "abc"},                 // case-sensitive
        {"abc", "", "x", "abc"},                  // nothing searched, nothing replaced
        {"", "AB", "x", ""},
        {"T.PDV_CODIGO = :PDV_CODIGO AND X", "T.PDV_CODIGO = :PDV_CODIGO", "", " AND X"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SubstituirTexto(s(c.texto), s(c.procurado), s(c.substituto)), s(c.esperado))
            << c.texto << " / " << c.procurado;
}

TEST(FuncoesTexto, FormatarSegundos) {
    EXPECT_EQ(FormatarSegundos(0), s("00:00:00"));
    // 754 s is 12 min 34 s. Hours are not wrapped at 24: 100 h prints as "100".
    EXPECT_EQ(FormatarSegundos(754), s("00:12:34"));
    EXPECT_EQ(FormatarSegundos(3725), s("01:02:05"));
    EXPECT_EQ(FormatarSegundos(86399), s("23:59:59"));
    EXPECT_EQ(FormatarSegundos(100 * 3600), s("100:00:00"));
    // Hours of 1000 or more are grouped with the system locale's separator, so the expectation
    // reads that separator rather than fixing a character.
    const QString sep = QLocale::system().groupSeparator();
    EXPECT_EQ(FormatarSegundos(1234LL * 3600 + 61), s("1") + sep + s("234:01:01"));
    // A negative count prints as a minus sign followed by its magnitude formatted as usual.
    EXPECT_EQ(FormatarSegundos(-3725), s("-01:02:05"));
}

TEST(FuncoesTexto, SegundosParaHora) {
    EXPECT_EQ(SegundosParaHora(0), QTime(0, 0, 0));
    EXPECT_EQ(SegundosParaHora(3725), QTime(1, 2, 5));
    EXPECT_EQ(SegundosParaHora(86399), QTime(23, 59, 59));
    // Only 0 to 86399 seconds fit in a QTime; 86400 and negatives throw.
    EXPECT_THROW(SegundosParaHora(86400), std::out_of_range);
    EXPECT_THROW(SegundosParaHora(-1), std::out_of_range);
}

TEST(FuncoesTexto, EnterMovesToTheNextFieldAsTab) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* primeiro = new QLineEdit(&form);
    auto* escondido = new QLineEdit(&form);
    auto* desabilitado = new QCheckBox(&form);
    auto* segundo = new QLineEdit(&form);
    auto* botao = new QPushButton(QStringLiteral("OK"), &form);
    for (QWidget* w : {static_cast<QWidget*>(primeiro), static_cast<QWidget*>(escondido),
                       static_cast<QWidget*>(desabilitado), static_cast<QWidget*>(segundo),
                       static_cast<QWidget*>(botao)})
        layout->addWidget(w);
    form.show();
    // Hiding the field after show and disabling the check box takes both out of the chain. Enter
    // from primeiro must skip them and land on segundo.
    escondido->hide();
    desabilitado->setEnabled(false);
    form.activateWindow();
    primeiro->setFocus();
    ASSERT_EQ(form.focusWidget(), primeiro);

    QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Any other key returns false and leaves focus alone, so the caller lets it through.
    EXPECT_FALSE(EnterProximoCampo(&form, &letra));
    EXPECT_EQ(form.focusWidget(), primeiro);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(EnterProximoCampo(&form, &enter));
    EXPECT_EQ(form.focusWidget(), segundo);

    QKeyEvent enterTeclado(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    // The keypad Enter, sent with KeypadModifier, moves focus just as Return does.
    EXPECT_TRUE(EnterProximoCampo(&form, &enterTeclado));
    EXPECT_EQ(form.focusWidget(), botao);

    // The chain goes round to the first field again.
    QKeyEvent denovo(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(EnterProximoCampo(&form, &denovo));
    EXPECT_EQ(form.focusWidget(), primeiro);
}

}  // namespace
