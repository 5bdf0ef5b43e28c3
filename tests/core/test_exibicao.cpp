// Presentation rules of the single-order view that need no database: header layout
// and captions, the empty header, colours.

#include "core/exibicao_pedido.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

TEST(ExibicaoLayout, ChoiceFromStoreSettings) {
    struct Caso {
        std::optional<ConfigCabecalhoLoja> config;
        int layout;
    };
    const Caso casos[] = {
        {std::nullopt, layout_cabecalho::Projeto},
        {ConfigCabecalhoLoja{false, true, false}, layout_cabecalho::Alto},
        {ConfigCabecalhoLoja{true, false, true}, layout_cabecalho::Alto},
        {ConfigCabecalhoLoja{false, false, true}, layout_cabecalho::ComSenha},
        {ConfigCabecalhoLoja{false, false, false}, layout_cabecalho::SemSenha},
    };
    // In these cases, with no settings the layout is Projeto. Either of the first two flags gives
    // Alto, even when the third is also set. Otherwise the third flag chooses ComSenha over
    // SemSenha.
    for (const Caso& c : casos) EXPECT_EQ(EscolherLayoutCabecalho(c.config), c.layout);
}

TEST(ExibicaoLayout, GeometryOfEachLayout) {
    // Projeto shares Alto's 90-pixel header but, unlike Alto, shows the ticket.
    const GeometriaCabecalho projeto = GeometriaDoLayout(layout_cabecalho::Projeto);
    EXPECT_EQ(projeto.alturaCabecalho, 90);
    EXPECT_TRUE(projeto.senhaVisivel);
    EXPECT_EQ(projeto.esquerdaLegendaSenha, 646);
    EXPECT_EQ(projeto.esquerdaPainelSenha, 711);

    const GeometriaCabecalho alto = GeometriaDoLayout(layout_cabecalho::Alto);
    EXPECT_EQ(alto.alturaCabecalho, 90);
    EXPECT_EQ(alto.topoLegendasColunas, 105);
    EXPECT_EQ(alto.topoAreaItens, 138);
    EXPECT_FALSE(alto.senhaVisivel);
    EXPECT_TRUE(alto.infAdicionalVisivel);
    EXPECT_EQ(alto.esquerdaLegendaPedido, 378);
    EXPECT_EQ(alto.topoProducao, 36);

    // ComSenha's 35-pixel header fits the order and ticket captions on one line, so the
    // additional-info line is hidden.
    const GeometriaCabecalho comSenha = GeometriaDoLayout(layout_cabecalho::ComSenha);
    EXPECT_EQ(comSenha.alturaCabecalho, 35);
    EXPECT_EQ(comSenha.topoAreaItens, 82);
    EXPECT_TRUE(comSenha.senhaVisivel);
    EXPECT_EQ(comSenha.esquerdaLegendaSenha, 442);
    EXPECT_EQ(comSenha.esquerdaPainelSenha, 509);
    EXPECT_EQ(comSenha.esquerdaLegendaPedido, 281);
    EXPECT_EQ(comSenha.esquerdaPainelPedido, 339);
    EXPECT_EQ(comSenha.topoProducao, 9);
    EXPECT_FALSE(comSenha.infAdicionalVisivel);
    EXPECT_EQ(comSenha.larguraPainelTipoVenda, 213);

    const GeometriaCabecalho semSenha = GeometriaDoLayout(layout_cabecalho::SemSenha);
    EXPECT_FALSE(semSenha.senhaVisivel);
    EXPECT_EQ(semSenha.esquerdaLegendaPedido, 420);
    EXPECT_EQ(semSenha.esquerdaPainelPedido, 490);
    EXPECT_EQ(semSenha.larguraPainelTipoVenda, 215);

    // 768 high screen: order panel 700 high.
    EXPECT_EQ(AlturaAreaItens(700, 90), 488);
    // Both results are the panel height minus the header height minus 122: 700 - 90 - 122 = 488
    // and 700 - 35 - 122 = 543. The short header therefore leaves 55 more pixels for the items.
    EXPECT_EQ(AlturaAreaItens(700, 35), 543);
}

TEST(ExibicaoLegendas, TableAndCardThenBackToDefaults) {
    // Each sale type below is derived from these SemSenha defaults.
    const LegendasCabecalho padrao = LegendasDoLayout(layout_cabecalho::SemSenha);

    const LegendasCabecalho mesa = LegendasParaTipoVenda(padrao, 3);
    EXPECT_EQ(mesa.legendaPedido, QStringLiteral("Mesa:"));
    // For a table order, the order caption moves left from 420 to 345 and its panel narrows to 50,
    // which makes room for the Controle caption at 470.
    EXPECT_EQ(mesa.esquerdaLegendaPedido, 345);
    EXPECT_EQ(mesa.esquerdaPainelPedido, 405);
    EXPECT_EQ(mesa.larguraPainelPedido, 50);
    EXPECT_EQ(mesa.legendaSenha, QStringLiteral("Controle:"));
    EXPECT_TRUE(mesa.senhaVisivel);  // shown even in a layout that hides the ticket
    EXPECT_EQ(mesa.esquerdaLegendaSenha, 470);
    EXPECT_EQ(mesa.larguraLegendaSenha, 85);
    EXPECT_EQ(mesa.esquerdaPainelSenha, 550);
    EXPECT_EQ(mesa.larguraPainelSenha, 60);

    const LegendasCabecalho cartao = LegendasParaTipoVenda(padrao, 4);
    EXPECT_EQ(cartao.legendaPedido, QStringLiteral("Cartão:"));
    EXPECT_EQ(cartao.esquerdaPainelPedido, 410);
    EXPECT_EQ(cartao.legendaSenha, QStringLiteral("Controle:"));

    // Type 5 only swaps in a shorter caption and shifts it, keeping the default panel width and
    // the hidden ticket.
    const LegendasCabecalho nf = LegendasParaTipoVenda(padrao, 5);
    EXPECT_EQ(nf.legendaPedido, QStringLiteral("NF:"));
    EXPECT_EQ(nf.esquerdaLegendaPedido, 377);
    EXPECT_EQ(nf.esquerdaPainelPedido, 411);
    EXPECT_EQ(nf.larguraPainelPedido, padrao.larguraPainelPedido);
    EXPECT_EQ(nf.legendaSenha, QStringLiteral("Senha:"));
    EXPECT_FALSE(nf.senhaVisivel);

    // A delivery order after a table order: the defaults, whatever came before.
    const LegendasCabecalho delivery = LegendasParaTipoVenda(padrao, 2);
    // These equal SemSenha's 420 and 490, because each call starts from padrao rather than from
    // the previous result.
    EXPECT_EQ(delivery.legendaPedido, QStringLiteral("Pedido:"));
    EXPECT_EQ(delivery.esquerdaLegendaPedido, 420);
    EXPECT_EQ(delivery.esquerdaPainelPedido, 490);
    EXPECT_EQ(delivery.legendaSenha, QStringLiteral("Senha:"));
    EXPECT_FALSE(delivery.senhaVisivel);
}

TEST(ExibicaoCabecalho, EmptyHeader) {
    const DadosCabecalho vazio = CabecalhoVazio();
    // The type and additional-info fields hold one space rather than being empty; the other three
    // fields are empty.
    EXPECT_EQ(vazio.tipoVenda, QStringLiteral(" "));
    EXPECT_EQ(vazio.infAdicional, QStringLiteral(" "));
    EXPECT_TRUE(vazio.pedido.isEmpty() && vazio.senha.isEmpty() && vazio.momento.isEmpty());
}

TEST(ExibicaoGrade, ColoursAndIconsBySituation) {
    struct Caso {
        const char* situacao;
        bool selecionada;
        QColor texto, fundo;
        int icone;
    };
    // Selection darkens the background of A, C and F rows. F and E share the unselected light
    // green and black text but differ in icon, and A and E have no icon (-1).
    const Caso casos[] = {
        {"A", false, Qt::white, QColor(0xFF, 0, 0), -1},
        {"A", true, Qt::white, QColor(0xD2, 0, 0), -1},
        {"C", false, Qt::white, QColor(0xC0, 0xC0, 0xC0), 1},
        {"C", true, Qt::white, QColor(0x80, 0x80, 0x80), 1},
        {"F", false, Qt::black, QColor(0xC0, 0xDC, 0xC0), 3},
        {"F", true, Qt::black, QColor(0x00, 0x80, 0x40), 3},
        {"E", false, Qt::black, QColor(0xC0, 0xDC, 0xC0), -1},
    };
    for (const Caso& c : casos) {
        const CoresLinha cores = CoresDaLinha(QString::fromLatin1(c.situacao), c.selecionada);
        EXPECT_EQ(cores.texto, c.texto) << c.situacao;
        EXPECT_EQ(cores.fundo, c.fundo) << c.situacao;
        // textoDeDestaque follows selection alone, whatever the situation.
        EXPECT_EQ(cores.textoDeDestaque, c.selecionada);
        EXPECT_EQ(IconeDaSituacao(QString::fromLatin1(c.situacao)), c.icone) << c.situacao;
    }
}

}  // namespace
