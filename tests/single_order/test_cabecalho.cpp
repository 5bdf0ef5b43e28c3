// The single-order view's header widget: layouts, the captions by sale type and the
// header picture, on the offscreen platform.

#include "single_order/cabecalho_pedido.h"
#include "core/exibicao_pedido_figuras.h"
#include "ui/fontes.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace trp;

namespace {

TEST(CabecalhoPedido, LayoutsPlaceAndHideItsParts) {
    TCabecalhoPedido cab;
    EXPECT_EQ(cab.size(), QSize(806, 90));  // the design arrangement shows the ticket
    EXPECT_FALSE(cab.lblSenha->isHidden());
    EXPECT_EQ(cab.pnlSenha->geometry(), QRect(711, 9, 86, 19));
    EXPECT_EQ(cab.pnlInfAdicional->geometry(), QRect(134, 61, 665, 19));

    cab.aplicarLayout(layout_cabecalho::Alto);
    EXPECT_EQ(cab.height(), 90);
    EXPECT_TRUE(cab.lblSenha->isHidden());
    EXPECT_TRUE(cab.pnlSenha->isHidden());
    EXPECT_FALSE(cab.pnlInfAdicional->isHidden());

    cab.aplicarLayout(layout_cabecalho::ComSenha);
    EXPECT_EQ(cab.height(), 35);
    EXPECT_FALSE(cab.pnlSenha->isHidden());
    EXPECT_EQ(cab.lblSenha->x(), 442);
    EXPECT_EQ(cab.pnlSenha->x(), 509);
    EXPECT_EQ(cab.lblPedido->x(), 281);
    EXPECT_EQ(cab.pnlPedido->x(), 339);
    EXPECT_EQ(cab.pnlProducao->geometry(), QRect(711, 9, 86, 19));
    EXPECT_EQ(cab.lblProducao->y(), 9);
    EXPECT_TRUE(cab.pnlInfAdicional->isHidden());

    cab.aplicarLayout(layout_cabecalho::SemSenha);
    EXPECT_TRUE(cab.pnlSenha->isHidden());
    EXPECT_EQ(cab.pnlPedido->x(), 490);
    EXPECT_EQ(cab.pnlTipoVenda->width(), 215);
    EXPECT_EQ(cab.geometria().topoAreaItens, 82);
}

TEST(CabecalhoPedido, TableOrderThenDeliveryRestoresTheDefaults) {
    TCabecalhoPedido cab;
    cab.aplicarLayout(layout_cabecalho::ComSenha);

    DadosCabecalho mesa;
    mesa.tipoVenda = QStringLiteral(" MESA");
    mesa.pedido = QStringLiteral("14");
    mesa.senha = QStringLiteral("812");
    mesa.momento = QStringLiteral("21:30:55");
    cab.exibir(mesa);
    cab.AjustarCabecalhoTipoVenda(3);
    EXPECT_EQ(cab.lblPedido->text(), QStringLiteral("Mesa:"));
    EXPECT_EQ(cab.pnlPedido->geometry(), QRect(405, 9, 50, 19));
    EXPECT_EQ(cab.lblSenha->text(), QStringLiteral("Controle:"));
    EXPECT_EQ(cab.lblSenha->geometry().left(), 470);
    EXPECT_EQ(cab.lblSenha->width(), 85);
    EXPECT_EQ(cab.pnlSenha->geometry(), QRect(550, 9, 60, 19));
    EXPECT_EQ(cab.pnlPedido->text(), QStringLiteral("14"));
    EXPECT_EQ(cab.pnlSenha->text(), QStringLiteral("812"));
    EXPECT_EQ(cab.pnlTipoVenda->text(), QStringLiteral(" MESA"));

    DadosCabecalho delivery;
    delivery.tipoVenda = QStringLiteral(" DELIVERY");
    delivery.pedido = QStringLiteral("345");
    cab.exibir(delivery);
    cab.AjustarCabecalhoTipoVenda(2);
    EXPECT_EQ(cab.lblPedido->text(), QStringLiteral("Pedido:"));
    EXPECT_EQ(cab.pnlPedido->geometry(), QRect(339, 9, 75, 19));
    EXPECT_EQ(cab.lblSenha->text(), QStringLiteral("Senha:"));
    EXPECT_EQ(cab.lblSenha->x(), 442);
    EXPECT_EQ(cab.pnlSenha->geometry(), QRect(509, 9, 86, 19));

    // A card order loaded by a refresh calls the ticket "Controle:" in place.
    DadosCabecalho cartao;
    cartao.legendaSenhaControle = true;
    cab.exibir(cartao);
    EXPECT_EQ(cab.lblSenha->text(), QStringLiteral("Controle:"));
    EXPECT_EQ(cab.lblSenha->x(), 442);

    cab.exibir(CabecalhoVazio());
    EXPECT_EQ(cab.pnlTipoVenda->text(), QStringLiteral(" "));
    EXPECT_EQ(cab.pnlInfAdicional->text(), QStringLiteral(" "));
    EXPECT_TRUE(cab.pnlPedido->text().isEmpty());
}

TEST(CabecalhoPedido, PictureSitsOnTheBottomEdge) {
    ASSERT_EQ(FiguraCabecalho(imagem_cabecalho::Azul).size(), QSize(1024, 92));
    ASSERT_EQ(FiguraCabecalho(imagem_cabecalho::Vermelha).size(), QSize(1024, 92));
    EXPECT_TRUE(FiguraCabecalho(imagem_cabecalho::Nenhuma).isNull());

    TCabecalhoPedido cab;
    cab.aplicarLayout(layout_cabecalho::SemSenha);
    auto corEm = [&cab](int y) { return cab.grab().toImage().pixelColor(3, y); };
    EXPECT_EQ(cab.imagem(), imagem_cabecalho::Nenhuma);
    EXPECT_EQ(corEm(30), QColor(Qt::black));

    cab.definirImagem(imagem_cabecalho::Vermelha);
    const QImage vermelha = FiguraCabecalho(imagem_cabecalho::Vermelha).toImage();
    EXPECT_EQ(corEm(30), vermelha.pixelColor(3, 92 - 35 + 30));  // the picture's lower part
    cab.definirImagem(imagem_cabecalho::Azul);
    EXPECT_EQ(cab.imagem(), imagem_cabecalho::Azul);
    EXPECT_GT(corEm(30).blue(), corEm(30).red());
}

// The font button's larger size reaches the header's values: the order number and the
// production time grow with the grid, stay inside the header and on their rows, and a
// number wider than its panel is drawn smaller rather than cut.
TEST(CabecalhoPedido, TheFontButtonGrowsTheValuesAndNumbersAreNeverCut) {
    ui::registrarFontes();  // the terminal's own font: the sizes below are measured in it
    struct Caso {
        int layout;
        int tipoVenda;  // 3: a table's narrow number panel
        const char* pedido;
        const char* producao;
    };
    const Caso casos[] = {
        {layout_cabecalho::Projeto, 1, "1234", "00:25:47"},
        {layout_cabecalho::ComSenha, 3, "1234", "123:59:59"},
        {layout_cabecalho::SemSenha, 1, "1234567890", "00:00:01"},
        {layout_cabecalho::Alto, 3, "98765", "00:25:47"},
    };
    auto inteiro = [](const QLabel* l) {
        return QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->contentsRect().width();
    };
    for (const Caso& c : casos) {
        for (const int pontos : {12, 14}) {
            SCOPED_TRACE(testing::Message() << "layout " << c.layout << ", " << c.pedido << ", " << pontos << " pt");
            TCabecalhoPedido cab;
            cab.aplicarLayout(c.layout);
            cab.definirFontePontos(pontos);
            DadosCabecalho d;
            d.pedido = QString::fromLatin1(c.pedido);
            d.senha = QStringLiteral("8123");
            d.momento = QStringLiteral("21:30:55");
            cab.exibir(d);
            cab.AjustarCabecalhoTipoVenda(c.tipoVenda);
            cab.definirTempoProducao(QString::fromLatin1(c.producao));
            for (const QLabel* l : {cab.pnlPedido, cab.pnlSenha, cab.pnlMomento, cab.pnlProducao}) {
                // The compact layouts leave the time of the order below their one row.
                if (l->isHidden() || (l == cab.pnlMomento && cab.height() < 60)) continue;
                SCOPED_TRACE(l->text().toStdString());
                EXPECT_TRUE(inteiro(l));
                EXPECT_TRUE(cab.rect().contains(l->geometry()));
                EXPECT_GE(l->geometry().height(), l->fontInfo().pixelSize());
            }
            // Rows keep their centres: the production time beside its caption.
            EXPECT_NEAR(cab.pnlProducao->geometry().center().y(),
                        cab.lblProducao->y() + 19 / 2, 2);
        }
    }

    // The larger size is larger: a short number takes it whole.
    TCabecalhoPedido pequeno, grande;
    grande.definirFontePontos(14);
    for (TCabecalhoPedido* cab : {&pequeno, &grande}) {
        DadosCabecalho d;
        d.pedido = QStringLiteral("1234");
        cab->exibir(d);
        cab->definirTempoProducao(QStringLiteral("00:25:47"));
    }
    EXPECT_EQ(pequeno.pnlPedido->fontInfo().pixelSize(), 16);
    EXPECT_GT(grande.pnlPedido->fontInfo().pixelSize(), pequeno.pnlPedido->fontInfo().pixelSize());
    EXPECT_GT(grande.pnlProducao->fontInfo().pixelSize(), pequeno.pnlProducao->fontInfo().pixelSize());
    EXPECT_GT(grande.pnlProducao->height(), pequeno.pnlProducao->height());
    // Back to the design size, the design geometry.
    grande.definirFontePontos(12);
    EXPECT_EQ(grande.pnlProducao->geometry(), pequeno.pnlProducao->geometry());
    EXPECT_EQ(grande.pnlPedido->geometry(), pequeno.pnlPedido->geometry());
}

}  // namespace
