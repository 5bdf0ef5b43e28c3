// The single-order view's header widget: layouts, the captions by sale type and the
// header picture, on the offscreen platform.

#include "single_order/cabecalho_pedido.h"
#include "core/exibicao_pedido_figuras.h"

#include <QImage>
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

}  // namespace
