// The program's scale on a larger screen: the rule from the screen's size, and who
// wins when the user set a factor or turned the scale off.

#include "app/escala_tela.h"

#include <gtest/gtest.h>

using namespace trp;

TEST(EscalaTela, FactorIsTheLargestThatKeepsTheDesignWhole) {
    struct Caso {
        int largura, altura;
        double fator;
    };
    const Caso casos[] = {
        {1024, 768, 1},    {1280, 1024, 1.25}, {1366, 768, 1},    {1920, 1080, 1.4},
        {800, 600, 1},     {2560, 1440, 1.87}, {1280, 800, 1.04}, {1600, 900, 1.17},
        {3840, 2160, 2.81}, {2048, 1536, 2},   {1023, 2000, 1},   {0, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.largura << " × " << c.altura);
        const double f = FatorDeEscala(c.largura, c.altura);
        EXPECT_DOUBLE_EQ(f, c.fator);
        // The screen stays at least as large as the design in the program's pixels.
        if (f > 1) {
            EXPECT_GE(c.largura / f, 1024.0);
            EXPECT_GE(c.altura / f, 768.0);
        }
    }
}

TEST(EscalaTela, TheUsersFactorAndTheSwitchWin) {
    const QSize grande(1920, 1080);
    EXPECT_EQ(EscolherEscala(false, {}, grande).fator, QByteArray("1.4"));
    EXPECT_EQ(EscolherEscala(false, {}, QSize(1280, 1024)).fator, QByteArray("1.25"));
    EXPECT_EQ(EscolherEscala(false, {}, QSize(2560, 1440)).fator, QByteArray("1.87"));

    const EscolhaDeEscala doUsuario = EscolherEscala(false, "2", grande);
    EXPECT_TRUE(doUsuario.fator.isEmpty());
    EXPECT_TRUE(doUsuario.razao.contains(QLatin1String("QT_SCALE_FACTOR=2")));
    EXPECT_TRUE(EscolherEscala(true, {}, grande).fator.isEmpty());
    EXPECT_TRUE(EscolherEscala(false, {}, std::nullopt).fator.isEmpty());
    // The design's own size and a screen too narrow (waited on as before) get no factor.
    EXPECT_TRUE(EscolherEscala(false, {}, QSize(1366, 768)).fator.isEmpty());
    EXPECT_TRUE(EscolherEscala(false, {}, QSize(800, 600)).fator.isEmpty());
    EXPECT_EQ(EscolherEscala(false, {}, grande).razao,
              QStringLiteral("escala da tela: 1.4 (tela de 1920 × 1080, desenho de 1371 × 771)"));
}

TEST(EscalaTela, TheOptionLeavesTheArgumentsTheRestReads) {
    QStringList argumentos{QStringLiteral("--no-scale"), QStringLiteral("MONTAGEM"), QStringLiteral("5")};
    TomarOpcaoSemEscala(argumentos);
    EXPECT_EQ(argumentos, (QStringList{QStringLiteral("MONTAGEM"), QStringLiteral("5")}));
}
