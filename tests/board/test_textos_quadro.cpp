// The board's texts fitted to their places at the smallest and the largest font of the
// font button: which texts shrink, which are elided, which wrap; numbers, times, the
// pager and the travel marker never cut; no line of a long text lost.

#include "board/textos_quadro.h"

#include "ui/fontes.h"

#include <gtest/gtest.h>

using namespace trp::quadro;

namespace {

constexpr int kPontosDoBotao[] = {8, 11};

// A label shows its text whole when its rect is as wide as the text and inside the
// header.
void inteiro(const RotuloCabecalho& r, const QString& esperado, const char* nome) {
    SCOPED_TRACE(nome);
    EXPECT_EQ(r.texto, esperado);
    EXPECT_GE(r.onde.width(), LarguraTexto(QFontMetrics(r.fonte), r.texto));
    EXPECT_GE(r.onde.left(), 0);
    EXPECT_LE(r.onde.right(), kLarguraCabecalho - 1);
}

QString semBrancos(QString s) { return s.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')); }

}  // namespace

TEST(TextosQuadro, TheHeaderKeepsNumbersTimesAndEveryLineOfItsAddress) {
    const QString endereco55 = QStringLiteral("Rua das Acácias Amarelas, 1234, Apto 56, Bloco B, Fundo");
    ASSERT_EQ(endereco55.size(), 55);
    struct Caso {
        const char* nome;
        TextosCabecalho t;
    } casos[] = {
        {"counter order", {QStringLiteral("Balcão: "), QStringLiteral("1234"), QStringLiteral("00:12:34"),
                           QStringLiteral("1-Caixa 1"), QString(), false, 172, 172, QString()}},
        {"longest sale type, 10-digit number",
         {QStringLiteral("Delivery Site Parceiro:"), QStringLiteral("1234567890"), QStringLiteral("23:59:59"),
          QStringLiteral("12-Caixa Dois Com Nome L"), QString(), false, 172, 172, QString()}},
        {"take-away with a pager",
         {QStringLiteral("Delivery: "), QStringLiteral("9876"), QStringLiteral("01:02:03"),
          QStringLiteral("12-Caixa Principa"), QStringLiteral("Pager: 123"), true, 112, 177, endereco55}},
        {"take-away without a pager",
         {QStringLiteral("Mesa: "), QStringLiteral("42"), QStringLiteral("00:00:07"), QStringLiteral("3-Salão"),
          QString(), true, 172, 172, endereco55}},
        {"a word longer than a line",
         {QStringLiteral("Balcão: "), QStringLiteral("5"), QStringLiteral("10:00:00"), QStringLiteral("1-Caixa 1"),
          QString(), false, 172, 172, QString(55, QLatin1Char('W'))}},
    };
    for (int pontos : kPontosDoBotao)
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " at " + std::to_string(pontos) + " points");
            const LayoutCabecalho l = LayoutDoCabecalho(c.t, trp::ui::fontePontos(pontos, true));
            // The number ends the first line whole, the sale type elided before it if
            // it must; the time whole at the right, clear of it.
            EXPECT_TRUE(l.tipoVenda.texto.endsWith(c.t.numero));
            EXPECT_GE(l.tipoVenda.onde.width(), LarguraTexto(QFontMetrics(l.tipoVenda.fonte), l.tipoVenda.texto));
            inteiro(l.tempo, c.t.tempo, "time");
            EXPECT_LE(l.tempo.onde.right(), 240);
            EXPECT_LE(l.tipoVenda.onde.right(), l.tempo.onde.left());
            // The pager and the travel marker whole, in that order, the till before them.
            int fimPdv = kLarguraCabecalho;
            if (c.t.viagem) {
                inteiro(l.viagem, kTextoViagem, "travel marker");
                fimPdv = l.viagem.onde.left();
            }
            if (!c.t.pager.isEmpty()) {
                inteiro(l.pager, c.t.pager, "pager");
                EXPECT_LE(l.pager.onde.right(), fimPdv);
                fimPdv = l.pager.onde.left();
            }
            EXPECT_LE(l.pdv.onde.right(), fimPdv);
            // The address: every letter kept, each line within its label, every line
            // inside the label and the label inside the header.
            const QFontMetrics fm(l.infAdic.fonte);
            const QStringList linhas = l.infAdic.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            EXPECT_EQ(semBrancos(l.infAdic.texto), semBrancos(c.t.infAdic));
            for (const QString& linha : linhas) EXPECT_LE(LarguraTexto(fm, linha), l.infAdic.onde.width()) << linha.toStdString();
            EXPECT_GE(l.infAdic.onde.height(), static_cast<int>(linhas.size()) * fm.lineSpacing());
            EXPECT_LE(l.infAdic.onde.bottom(), l.altura - 1);
            EXPECT_LE(l.btnBaixa.bottom(), l.altura - 1);
            EXPECT_GE(l.altura, kAlturaCabecalho);
            // The texts of the second line never grow below the first's.
            EXPECT_GE(l.pdv.onde.top(), l.tipoVenda.onde.bottom());
            EXPECT_GE(l.infAdic.onde.top(), l.pdv.onde.bottom());
        }
}

// At the design's 8 points a short order keeps the design's places.
TEST(TextosQuadro, AShortHeaderAtEightPointsKeepsTheDesign) {
    const TextosCabecalho t{QStringLiteral("Balcão: "), QStringLiteral("12"), QStringLiteral("00:01:00"),
                            QStringLiteral("1-Caixa 1"), QStringLiteral("Pager: 7"), true, 112, 177,
                            QStringLiteral("Sem cebola")};
    const LayoutCabecalho l = LayoutDoCabecalho(t, trp::ui::fontePontos(8, true));
    ASSERT_LE(QFontMetrics(trp::ui::fontePontos(8, true)).height(), 13) << "the font is taller than the design's";
    EXPECT_EQ(l.altura, 58);
    EXPECT_EQ(l.tipoVenda.onde.topLeft(), QPoint(2, 0));
    EXPECT_EQ(l.pdv.onde.topLeft(), QPoint(2, 13));
    EXPECT_EQ(l.pager.onde.topLeft(), QPoint(112, 13));
    // The travel marker at its place, or as much further left as its text needs to end
    // inside the header.
    EXPECT_EQ(l.viagem.onde.top(), 13);
    EXPECT_LE(l.viagem.onde.left(), 177);
    EXPECT_GE(l.viagem.onde.left(), 177 - 8);
    EXPECT_LE(l.viagem.onde.right(), kLarguraCabecalho - 1);
    EXPECT_EQ(l.infAdic.onde, QRect(49, 26, 140, 28));
    EXPECT_EQ(l.btnEspera, QRect(-4, 29, 49, 25));
    EXPECT_EQ(l.btnBaixa, QRect(193, 29, 49, 25));
}

TEST(TextosQuadro, LinesBreakAtBlanksAndInsideWordsTooLongNeverLosingALetter) {
    const QFontMetrics fm(trp::ui::fontePontos(11, true));
    struct {
        QString texto;
        int largura;
        int linhas;  // -1: several, not counted
    } casos[] = {
        {QString(), 140, 0},
        {QStringLiteral("   "), 140, 0},
        {QStringLiteral("Coca"), 140, 1},
        {QStringLiteral("X-Burger Duplo com Bacon e Queijo Extra"), 140, -1},
        {QString(40, QLatin1Char('M')), 100, -1},
        {QStringLiteral("Pizza  Grande   Calabresa"), 1000, 1},
        {QStringLiteral("W"), 3, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + " in " + std::to_string(c.largura));
        const QStringList linhas = QuebrarLinhas(c.texto, fm, c.largura);
        if (c.linhas >= 0) EXPECT_EQ(linhas.size(), c.linhas);
        else EXPECT_GT(linhas.size(), 1);
        EXPECT_EQ(semBrancos(linhas.join(QString())), semBrancos(c.texto));
        if (c.largura > 20) {
            for (const QString& l : linhas) EXPECT_LE(LarguraTexto(fm, l), c.largura) << l.toStdString();
        }
    }
}

TEST(TextosQuadro, AFontShrinksOnlyAsFarAsItsTextNeeds) {
    const QFont grande = trp::ui::fontePontos(11, true);
    EXPECT_EQ(FonteQueCabe(grande, QStringLiteral("12"), 200).pixelSize(), grande.pixelSize());
    const QString numero = QStringLiteral("1234567890");
    const int largura = LarguraTexto(QFontMetrics(grande), numero) - 10;
    const QFont menor = FonteQueCabe(grande, numero, largura);
    EXPECT_LT(menor.pixelSize(), grande.pixelSize());
    EXPECT_LE(LarguraTexto(QFontMetrics(menor), numero), largura);
    QFont umAcima = menor;
    umAcima.setPixelSize(menor.pixelSize() + 1);
    EXPECT_GT(LarguraTexto(QFontMetrics(umAcima), numero), largura);
    EXPECT_EQ(FonteQueCabe(grande, numero, 1).pixelSize(), kMenorPixels);
}

// The footer's statistics: their figures larger with the font, each statistic moved on
// only as far as the one before needs; where they would pass the divider or the edge
// the captions shrink before the figures, and nothing is cut.
TEST(TextosQuadro, TheFootersFiguresGrowAndStayWholeAndInOrder) {
    std::vector<Estatistica> esquerda, direita;
    for (const auto& [texto, x] : {std::pair{"PEDIDOS: ", 15}, {"Baixados: 9999", 75}, {"Em Aberto: 9999", 180},
                                   {"Em Espera: 9999", 285}, {"Cancelados: 9999", 390},
                                   {"Baixados Hora Atual: 9999", 495}})
        esquerda.push_back(SepararEstatistica(QString::fromUtf8(texto), x));
    for (const auto& [texto, x] :
         {std::pair{"TEMPO MÉDIO: ", 665}, {"Diário: 23:59:59", 765}, {"Hora Atual: 23:59:59", 886}})
        direita.push_back(SepararEstatistica(QString::fromUtf8(texto), x));
    EXPECT_EQ(esquerda[0].figura, QString());
    EXPECT_EQ(direita[1].legenda, QStringLiteral("Diário: "));
    EXPECT_EQ(direita[1].figura, QStringLiteral("23:59:59"));

    const QFont legenda = trp::ui::fontePontos(8, true);
    for (int pontos : kPontosDoBotao)
        for (const auto& [estatisticas, fim] : {std::pair{esquerda, 646}, std::pair{direita, 1020}}) {
            SCOPED_TRACE(std::to_string(pontos) + " points, ending at " + std::to_string(fim));
            const RodapeDistribuido r =
                DistribuirEstatisticas(legenda, trp::ui::fontePontos(pontos, true), estatisticas, fim, 6);
            ASSERT_EQ(r.lugares.size(), estatisticas.size());
            EXPECT_EQ(r.lugares.front().left(), estatisticas.front().esquerda);
            for (std::size_t i = 0; i < estatisticas.size(); ++i) {
                EXPECT_GE(r.lugares[i].left(), estatisticas[i].esquerda);
                EXPECT_GE(r.lugares[i].width(), LarguraEstatistica(estatisticas[i], r.fonteLegenda, r.fonteFigura));
                if (i > 0) {
                    EXPECT_GT(r.lugares[i].left(), r.lugares[i - 1].right());
                }
            }
            EXPECT_LE(r.lugares.back().right(), fim);
            if (pontos > 8) {
                EXPECT_GT(r.fonteFigura.pixelSize(), legenda.pixelSize()) << "the figures grew";
            }
        }
}
