// Presentation rules of the single-order view that need no database: header layout
// and captions, quantities, colours and the production clock.

#include "views/exibicao_pedido.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

// Without store settings the Projeto layout is used. In these cases, setting the first or the
// second flag gives Alto whatever the third flag is. With both of them false, the third flag
// chooses ComSenha over SemSenha.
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
    for (const Caso& c : casos) EXPECT_EQ(EscolherLayoutCabecalho(c.config), c.layout);
}

// Each layout has fixed coordinates. Projeto and Alto use a 90-pixel header and ComSenha a
// 35-pixel one, and the items area starts at 138 for Alto against 82 for ComSenha.
TEST(ExibicaoLayout, GeometryOfEachLayout) {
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
    // In both checks the result is 122 less than the panel minus the header: 700 − 90 − 122 = 488
    // and 700 − 35 − 122 = 543. The 55 header pixels that ComSenha saves go to the items.
    EXPECT_EQ(AlturaAreaItens(700, 35), 543);
}

// Both calls start from SemSenha's defaults. Sale types 3 and 4 relabel the ticket as Controle and
// show it even though this layout hides it. Type 5 relabels the order as NF and keeps the ticket
// hidden. Type 2 gives back the defaults.
TEST(ExibicaoLegendas, TableAndCardThenBackToDefaults) {
    const LegendasCabecalho padrao = LegendasDoLayout(layout_cabecalho::SemSenha);

    const LegendasCabecalho mesa = LegendasParaTipoVenda(padrao, 3);
    EXPECT_EQ(mesa.legendaPedido, QStringLiteral("Mesa:"));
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

    const LegendasCabecalho nf = LegendasParaTipoVenda(padrao, 5);
    EXPECT_EQ(nf.legendaPedido, QStringLiteral("NF:"));
    EXPECT_EQ(nf.esquerdaLegendaPedido, 377);
    EXPECT_EQ(nf.esquerdaPainelPedido, 411);
    // NF moves the order legend and panel left but keeps the default panel width.
    EXPECT_EQ(nf.larguraPainelPedido, padrao.larguraPainelPedido);
    EXPECT_EQ(nf.legendaSenha, QStringLiteral("Senha:"));
    EXPECT_FALSE(nf.senhaVisivel);

    // A delivery order after a table order: the defaults, whatever came before.
    const LegendasCabecalho delivery = LegendasParaTipoVenda(padrao, 2);
    EXPECT_EQ(delivery.legendaPedido, QStringLiteral("Pedido:"));
    EXPECT_EQ(delivery.esquerdaLegendaPedido, 420);
    EXPECT_EQ(delivery.esquerdaPainelPedido, 490);
    EXPECT_EQ(delivery.legendaSenha, QStringLiteral("Senha:"));
    EXPECT_FALSE(delivery.senhaVisivel);
}

// Builds a row from its sequence number, its composite and combined flags as text, and its
// quantity in thousandths stored as Decimal{milesimos, -3}.
LinhaItem linha(int seqAux, const char* composto, const char* combinado, std::int64_t milesimos) {
    LinhaItem l;
    l.TRP_SEQAUX = seqAux;
    l.TRP_COMPOSTO = QString::fromLatin1(composto);
    l.TRP_COMBINADO = QString::fromLatin1(combinado);
    l.TRP_QTDE = db::Decimal{milesimos, -3};
    return l;
}

// These cases show when the quantity is hidden. It is hidden when it is zero or when a flag is
// neither S nor N after upper-casing. It is also hidden on a composite's component, a row past the
// first with composite S and combined N. Shown quantities drop trailing zeros and have no
// thousands separator, so 1234567125 thousandths gives 1234567,125.
TEST(ExibicaoValores, QuantityPatternAndWhichRowsShowIt) {
    struct Caso {
        LinhaItem linha;
        QChar separador;
        const char* esperado;
    };
    const Caso casos[] = {
        {linha(1, "N", "N", 2500), QLatin1Char(','), "2,5"},
        {linha(1, "N", "N", 2500), QLatin1Char('.'), "2.5"},
        {linha(1, "N", "N", 1000), QLatin1Char(','), "1"},
        {linha(1, "N", "N", 0), QLatin1Char(','), ""},
        {linha(1, "N", "N", 1234567125), QLatin1Char(','), "1234567,125"},  // no thousands separator
        {linha(1, "n", "n", 1000), QLatin1Char(','), "1"},                  // upper-cased
        {linha(1, "S", "N", 3000), QLatin1Char(','), "3"},                  // composite main row
        {linha(2, "S", "N", 3000), QLatin1Char(','), ""},                   // its component
        {linha(2, "N", "S", 2000), QLatin1Char(','), "2"},                  // combined component
        {linha(1, "N", "", 1000), QLatin1Char(','), ""},                    // neither S nor N
        {linha(2, "S", "S", 500), QLatin1Char(','), "0,5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatarQtde(c.linha, c.separador), QString::fromLatin1(c.esperado))
            << c.linha.TRP_COMPOSTO.toStdString() << c.linha.TRP_COMBINADO.toStdString() << c.linha.TRP_SEQAUX;
}

// Type 3 puts CTRLVENDA2 in Pedido. Type 1 shows Papa-Fila with CTRLVENDA as Pedido and the ticket
// as senha. A row with sequence number 2 blanks the type, order and time but keeps its quantity.
// Unknown type 9 leaves the type and order empty but keeps the ticket.
TEST(ExibicaoValores, MainAndComponentRowsWithoutLookUps) {
    LinhaItem mesa = linha(1, "N", "N", 1000);
    mesa.TRP_TIPOVENDA = 3;
    mesa.TRP_CTRLVENDA = 812;
    mesa.TRP_CTRLVENDA2 = QStringLiteral("14");
    mesa.TRP_SENHA = QStringLiteral("77");
    mesa.TRP_HORA = QTime(21, 30, 55);
    ValoresExibicao v = ValoresSemConsulta(mesa, QLatin1Char(','));
    EXPECT_EQ(v.Pedido, QStringLiteral("14"));
    EXPECT_EQ(v.senha, QStringLiteral("812"));  // the sale control takes the ticket's place
    EXPECT_EQ(v.Hora, QStringLiteral("21:30:55"));
    EXPECT_FALSE(v.legendaSenhaControle);

    LinhaItem papaFila = mesa;
    papaFila.TRP_TIPOVENDA = 1;
    papaFila.VEN_CONTROLE = 0;
    papaFila.VIT_TIPOVENDASITE = 0;
    v = ValoresSemConsulta(papaFila, QLatin1Char(','));
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral("Papa-Fila"));
    EXPECT_EQ(v.Pedido, QStringLiteral("812"));
    EXPECT_EQ(v.senha, QStringLiteral("77"));

    LinhaItem componente = mesa;
    componente.TRP_SEQAUX = 2;
    v = ValoresSemConsulta(componente, QLatin1Char(','));
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral(" "));
    EXPECT_TRUE(v.Pedido.isEmpty());
    EXPECT_TRUE(v.Hora.isEmpty());
    EXPECT_EQ(v.Qtde, QStringLiteral("1"));

    LinhaItem outro = mesa;
    outro.TRP_TIPOVENDA = 9;
    v = ValoresSemConsulta(outro, QLatin1Char(','));
    EXPECT_TRUE(v.Tipo_Venda.isEmpty());
    EXPECT_TRUE(v.Pedido.isEmpty());
    EXPECT_EQ(v.senha, QStringLiteral("77"));

    // In the blank header, the type and the extra information are a single space each and the
    // other fields are empty.
    const DadosCabecalho vazio = CabecalhoVazio();
    EXPECT_EQ(vazio.tipoVenda, QStringLiteral(" "));
    EXPECT_EQ(vazio.infAdicional, QStringLiteral(" "));
    EXPECT_TRUE(vazio.pedido.isEmpty() && vazio.senha.isEmpty() && vazio.momento.isEmpty());
}

// Selecting a row darkens the background for A, C and F, and textoDeDestaque follows the
// selection. Icons are 1 for C and 3 for F, while A and E have none (-1). Unselected E rows share
// F's colours.
TEST(ExibicaoGrade, ColoursAndIconsBySituation) {
    struct Caso {
        const char* situacao;
        bool selecionada;
        QColor texto, fundo;
        int icone;
    };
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
        EXPECT_EQ(cores.textoDeDestaque, c.selecionada);
        EXPECT_EQ(IconeDaSituacao(QString::fromLatin1(c.situacao)), c.icone) << c.situacao;
    }
}

// At 00:10, an order taken at 23:50 wraps past midnight to 20 minutes. Without an order the
// server's time is shown with its milliseconds dropped.
TEST(ExibicaoTempo, ProductionClockAcrossMidnight) {
    const QDateTime agora(QDate(2024, 3, 2), QTime(0, 10, 0));
    EXPECT_EQ(TextoTempoProducao(agora, QTime(23, 50, 0)), QStringLiteral("00:20:00"));
    EXPECT_EQ(TextoTempoProducao(agora, QTime(0, 5, 30)), QStringLiteral("00:04:30"));
    EXPECT_EQ(TextoTempoProducao(agora, QTime(0, 10, 0)), QStringLiteral("00:00:00"));
    EXPECT_EQ(TextoTempoProducao(QDateTime(QDate(2024, 3, 2), QTime(14, 5, 9, 900)), std::nullopt),
              QStringLiteral("14:05:09"));  // no order: the server's time of day
}

// The result is the order's age in whole seconds. 11:50:01 to 12:00 is 599, one second short of
// the 600 limit used below. 12:00:00.999 minus 11:59:59 is 1.999, truncated to 1.
TEST(ExibicaoTempo, ElapsedTimeAndTheRulesItDrives) {
    const QDate hoje(2024, 3, 2);
    const QDate ontem(2024, 3, 1);
    struct Caso {
        QDateTime servidor;
        QDate data;
        QTime hora;
        std::int64_t segundos;
    };
    const Caso casos[] = {
        {QDateTime(hoje, QTime(0, 10)), ontem, QTime(23, 50), 20 * 60},
        {QDateTime(hoje, QTime(0, 10)), ontem, QTime(0, 5), 5 * 60},  // previous business date, after midnight
        {QDateTime(hoje, QTime(12, 0)), hoje, QTime(11, 50, 1), 599},
        {QDateTime(hoje, QTime(12, 0)), hoje, QTime(11, 49, 59), 601},
        {QDateTime(hoje, QTime(12, 0, 0, 999)), hoje, QTime(11, 59, 59), 1},  // truncated
        {QDateTime(hoje, QTime(12, 0)), hoje, QTime(12, 0, 30), 30},          // absolute
        {QDateTime(hoje, QTime(12, 0)), QDate(2024, 2, 29), QTime(11, 0), 86400 + 3600},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TempoDecorridoPedido(c.servidor, c.data, c.hora), c.segundos) << c.hora.toString().toStdString();

    // With a limit of 600, exactly 600 is still Azul and not late. 601 turns Vermelha and late, so
    // reaching the limit itself counts as on time.
    EXPECT_EQ(ImagemCabecalhoPorTempo(599, 600), imagem_cabecalho::Azul);
    EXPECT_EQ(ImagemCabecalhoPorTempo(600, 600), imagem_cabecalho::Azul);
    EXPECT_EQ(ImagemCabecalhoPorTempo(601, 600), imagem_cabecalho::Vermelha);
    EXPECT_FALSE(PedidoPassouDoTempo(600, 600));
    EXPECT_TRUE(PedidoPassouDoTempo(601, 600));
}

}  // namespace
