// The panel read with one statement gives, line by line and field by field, what the
// order-by-order reading gives, over a scenario with every kind of order: each sale
// type, pre-sales (one became a sale), combos, composite dishes, cancelled rows,
// take-away, additional information, pagers, a sale with two orders, an order
// completed from the menu, yesterday's open order and two tills.

#include "carga_por_pedido.h"
#include "pedidos_area.h"

#include <QLocale>
#include <functional>
#include <set>
#include <gtest/gtest.h>

using namespace trp;
using test::itemArea;
using test::kHoje;

namespace {

class CargaPorPedidoTeste : public test::AreaFixture {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("carga_por_pedido")); }
    static void TearDownTestSuite() { apagarBanco(); }

    tools::PedidoGravado pedido(QTime hora, int pdv, int tipo, std::vector<tools::ItemPedido> itens,
                                const std::function<void(tools::NovoPedido&)>& ajustar = {}) {
        tools::NovoPedido p;
        p.data = kHoje;
        p.hora = hora;
        p.pdv = pdv;
        p.tipoVenda = tipo;
        p.itens = std::move(itens);
        if (ajustar) ajustar(p);
        return p.tipoVenda == 1 && p.ctrlAleatorio ? cenario->preVenda(p) : cenario->venda(p);
    }

    void montarCenario() {
        cenario->tipoVendaLoja(1, 7, QStringLiteral("Balcão Expresso"), QString());
        auto prato = itemArea("Prato feito", "A", {itemArea("Arroz", "A", {}, 0), itemArea("Feijão", "F", {}, 0)});
        auto combo = itemArea("Combo 1", "A", {itemArea("Refri", "A", {}, 0), itemArea("Batata P", "A", {}, 500)});
        combo.combinado = true;
        auto pratoNulo = prato;
        pratoNulo.compostoNulo = true;

        pedido(QTime(9, 31), 1, 1, {itemArea("X-Burger"), itemArea("Batata", "F"), prato}, [](auto& p) {
            p.pager = 15;
            p.infAdicional = QStringLiteral("sem cebola");
        });
        pedido(QTime(9, 32), 1, 1, {combo, itemArea("Suco", "C")}, [](auto& p) { p.viagem = true; });
        pedido(QTime(9, 33), 1, 1, {itemArea("Pastel")}, [](auto& p) { p.ctrlAleatorio = 4321; });
        pedido(QTime(9, 34), 1, 1, {itemArea("Coxinha"), itemArea("Kibe", "C")}, [](auto& p) {
            p.ctrlAleatorio = 42;
            p.tipoVendaSite = 7;
        });
        const auto virouVenda = pedido(QTime(9, 35), 1, 1, {itemArea("Esfiha")}, [](auto& p) { p.ctrlAleatorio = 77; });
        cenario->converterPreVenda(virouVenda);
        pedido(QTime(9, 36), 1, 1, {itemArea("Cancelado", "C")});
        pedido(QTime(9, 37), 2, 3, {itemArea("Picanha"), pratoNulo}, [](auto& p) { p.ctrlVenda2 = 12; });
        pedido(QTime(9, 38), 2, 4, {itemArea("Chopp")}, [](auto& p) { p.ctrlVenda2 = 33; });
        pedido(QTime(9, 39), 2, 2, {itemArea("Pizza")}, [](auto& p) {
            p.numeroDelivery = 901;
            p.pager = 3;
        });
        pedido(QTime(9, 40), 2, 5, {itemArea("Lasanha")});
        pedido(QTime(9, 41), 2, 1, {itemArea("Sorvete")}, [](auto& p) { p.tipoVendaSite = 7; });
        const auto duasVezes = pedido(QTime(9, 42), 1, 1, {itemArea("Primeiro prato")});
        tools::NovoPedido depois;
        depois.data = kHoje;
        depois.hora = QTime(9, 55);
        depois.pdv = 1;
        depois.itens = {itemArea("Sobremesa")};
        cenario->maisItensNaVenda(duasVezes, depois);
        const auto baixado = pedido(QTime(9, 43), 1, 1, {itemArea("Já saiu")});
        banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F', TRP_PEDIDOBAIXADO = 'S' WHERE VEN_CONTROLE = %1 "
                                   "AND CAI_DATA = %2")
                        .arg(baixado.venControle)
                        .arg(db::sql::date(kHoje)));
        pedido(QTime(23, 50), 1, 1, {itemArea("De ontem")}, [](auto& p) { p.data = kHoje.addDays(-1); });
        // Two counter pre-sales of the same second, each its own order.
        pedido(QTime(9, 44), 1, 1, {itemArea("Pão de queijo")}, [](auto& p) { p.ctrlAleatorio = 501; });
        pedido(QTime(9, 44), 1, 1, {itemArea("Café"), itemArea("Bolo")}, [](auto& p) { p.ctrlAleatorio = 502; });
        // A till that left the production start NULL.
        const auto semInicio = pedido(QTime(9, 45), 2, 1, {itemArea("Sem início")});
        banco->exec(QStringLiteral("UPDATE TRP SET TRP_HRPRODUCAOINI = NULL WHERE VEN_CONTROLE = %1 AND CAI_DATA = %2")
                        .arg(semInicio.venControle)
                        .arg(db::sql::date(kHoje)));
    }

    // Every field of every line, one text per line.
    static std::string descrever(const std::vector<area::LinhaArea>& linhas) {
        QStringList r;
        for (const area::LinhaArea& l : linhas)
            r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14")
                     .arg(l.LINHA, QString::number(l.CONTROLE), l.TIPO, l.MESTRE, l.TEMPO.toString(),
                          QString::number(l.SEQ), l.DATA.toString(Qt::ISODate), l.SITUACAO, l.COMBINADO)
                     .arg(l.QTDE)
                     .arg(l.ORDEM ? QString::number(*l.ORDEM) : QStringLiteral("-"))
                     .arg(l.NUMLANCTO)
                     .arg(l.CONTROLEVENDA)
                     .arg(l.HRPRODUCAOINI.toString());
        return r.join(QLatin1Char('\n')).toStdString();
    }
    static std::string descrever(const std::vector<area::TotalPedido>& totais) {
        QStringList r;
        for (const area::TotalPedido& t : totais)
            r << QStringLiteral("%1|%2|%3|%4").arg(t.CONTROLE).arg(t.ITENSATIVOS).arg(t.CONTROLEVENDA).arg(t.HRPRODUCAOINI.toString());
        return r.join(QLatin1Char('\n')).toStdString();
    }

    area::Carga porPedido(int painel, int paineis, int fonte, int largura,
                          std::vector<area::PedidoVencido>* vencidos = nullptr) {
        const auto geometria = area::LayoutPaineis(QSize(largura, 1024), 31, paineis);
        sql_area::Filtro f;
        f.loja = 1;
        f.trp = 1;
        if (paineis > 1) f.pdv = md.aPDV_CODIGOAREA[painel];
        area::ParametrosCarga p;
        p.pdv = f.pdv;
        p.comOrdem = painel == 1;
        p.atualizarTotais = painel == 1;
        p.tamanhoFonte = fonte;
        p.larguraGrade = geometria[static_cast<std::size_t>(painel - 1)].larguraGrade;
        p.servidor = agora;
        p.separadorDecimal = QLocale().decimalPoint().at(0);
        p.ocultarVencidos = md.bTRP_OCULTARPEDIDO;
        p.limiteOcultar = md.iTRP_OCULTARPEDIDOTEMPO;
        area::Carga c = test::CarregarPorPedido(md, f, p, vencidos);
        area::Ordenar(c.linhas, area::OrdemLista::PorControle);
        return c;
    }
};

TEST_F(CargaPorPedidoTeste, OneStatementGivesTheLinesOfTheOrderByOrderReading) {
    montarCenario();
    const struct {
        int paineis;
        int fonte;
        int largura;
    } layouts[] = {{1, 12, 1280}, {2, 12, 1280}, {4, 12, 1280}, {4, 14, 1920}};
    for (const auto& l : layouts) {
        md.iFontTRP = static_cast<std::int16_t>(l.fonte);
        abrir(l.paineis, l.largura);
        for (int i = 1; i <= std::min(l.paineis, 2); ++i) {
            const area::Carga esperado = porPedido(i, l.paineis, l.fonte, l.largura);
            EXPECT_EQ(descrever(logica->painel(i).linhas), descrever(esperado.linhas))
                << l.paineis << " panels, font " << l.fonte << ", panel " << i;
            if (i == 1) {
                EXPECT_EQ(descrever(logica->totais()), descrever(esperado.totais)) << l.paineis << " panels";
            }
            EXPECT_FALSE(esperado.linhas.empty());
        }
    }
}

// Each tick takes again the item lines of the orders whose rows did not change, and a
// tick whose rows did not change at all only writes the waiting times again: after
// changes at the tills, in the kitchen and on the clock, every line is still the one
// the order-by-order reading writes.
TEST_F(CargaPorPedidoTeste, TicksAfterChangesGiveTheLinesOfTheOrderByOrderReading) {
    montarCenario();
    md.iFontTRP = 12;
    abrir(2, 1280);
    const auto mudancas = {
        std::function<void()>([] {}),
        // Only the clock moves: the lines are kept and their waiting times written again.
        std::function<void()>([&] { agora = agora.addSecs(3600 + 7); }),
        std::function<void()>([&] {
            banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_DESCRICAO = 'X-Burger'"));
        }),
        std::function<void()>([&] {
            banco->exec(QStringLiteral("UPDATE TRP SET TRP_QTDE = 3, TRP_DESCRICAO = 'Pastel de queijo' WHERE "
                                       "TRP_DESCRICAO = 'Pastel'"));
            agora = agora.addSecs(75);
        }),
        std::function<void()>([&] {
            banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'C' WHERE TRP_DESCRICAO = 'Chopp'"));
            pedido(QTime(9, 58), 2, 1, {itemArea("Novo")});
        }),
    };
    int passo = 0;
    for (const auto& mudar : mudancas) {
        mudar();
        logica->tmHoraTimer();
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(descrever(logica->painel(i).linhas), descrever(porPedido(i, 2, 12, 1280).linhas))
                << "step " << passo << ", panel " << i;
        ++passo;
    }
}

// Assembly mode with a number of newest orders: the strip's one panel shows the newest
// sales' open orders, numbered downwards, as the order-by-order reading of the newest
// sales writes them.
TEST_F(CargaPorPedidoTeste, AssemblyModesNewestOrdersAreThoseOfTheOrderByOrderReading) {
    montarCenario();
    tools::ConfigLoja config;
    config.trpMontagemQtde = 5;
    cenario->configLojaUmaLinha(1, config);
    md.iFontTRP = 12;
    logica = std::make_unique<TRPQuenzoMultLogica>(md, true);
    ASSERT_TRUE(logica->Exibir(QRect(0, 0, 1920, 1080), 31));
    ASSERT_EQ(logica->iCFG_TRPMONTAGEMQTDE, 5);

    sql_area::Filtro f;
    f.loja = 1;
    f.trp = 1;
    f.exigirTipoArea = false;
    f.maisNovos = 5;
    area::ParametrosCarga p;
    p.comOrdem = true;
    p.ordemInicial = 5;
    p.passoOrdem = -1;
    p.maisNovosPrimeiro = true;
    p.atualizarTotais = true;
    p.tamanhoFonte = 12;
    p.larguraGrade = area::LayoutMontagem(area::JanelaMontagem(QRect(0, 0, 1920, 1080)).size(), 31).larguraGrade;
    p.servidor = agora;
    p.separadorDecimal = QLocale().decimalPoint().at(0);
    area::Carga esperado = test::CarregarPorPedido(md, f, p);
    area::Ordenar(esperado.linhas, area::OrdemLista::PorOrdem);
    ASSERT_FALSE(esperado.linhas.empty());
    EXPECT_EQ(descrever(logica->painel(1).linhas), descrever(esperado.linhas));
    EXPECT_EQ(descrever(logica->totais()), descrever(esperado.totais));
    banco->exec(QStringLiteral("DELETE FROM CONFIGGERAL"));
}

// Orders past their time: the view completes exactly the orders the order-by-order
// reading finds overdue, and writes the lines of the others. Yesterday's order, a
// same-second pair of pre-sales and an order without production start are among them.
TEST_F(CargaPorPedidoTeste, TheOverdueOrdersAreThoseOfTheOrderByOrderReading) {
    montarCenario();
    md.bTRP_OCULTARPEDIDO = true;
    md.iTRP_OCULTARPEDIDOTEMPO = 20 * 60;
    const auto chaves = [](const std::vector<area::PedidoVencido>& v) {
        std::set<std::string> r;
        for (const area::PedidoVencido& p : v)
            r.insert(QStringLiteral("%1|%2|%3|%4")
                         .arg(p.data.toString(Qt::ISODate))
                         .arg(p.ven)
                         .arg(p.ctrl)
                         .arg(p.ini.isValid() ? p.ini.toString() : QStringLiteral("00:00:00"))
                         .toStdString());
        return r;
    };
    std::vector<area::PedidoVencido> esperados;
    std::vector<std::string> linhasEsperadas;
    for (int i = 1; i <= 2; ++i) linhasEsperadas.push_back(descrever(porPedido(i, 2, 12, 1280, &esperados).linhas));
    ASSERT_GE(esperados.size(), 3u);

    // The orders whose open rows the view's tick produced.
    const QString abertasAntes = banco->scalar(QStringLiteral(
        "SELECT CAST(LIST(DISTINCT CAI_DATA || '|' || VEN_CONTROLE || '|' || TRP_CTRLVENDA || '|' || "
        "SUBSTRING(CAST(COALESCE(TRP_HRPRODUCAOINI, TIME '00:00:00') AS VARCHAR(13)) FROM 1 FOR 8), ';') AS "
        "VARCHAR(8000)) FROM TRP WHERE TRP_SITUACAO = 'A'"));
    abrir(2, 1280);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(descrever(logica->painel(i).linhas), linhasEsperadas[static_cast<std::size_t>(i - 1)]) << "panel " << i;
    const QString abertasDepois = banco->scalar(QStringLiteral(
        "SELECT CAST(LIST(DISTINCT CAI_DATA || '|' || VEN_CONTROLE || '|' || TRP_CTRLVENDA || '|' || "
        "SUBSTRING(CAST(COALESCE(TRP_HRPRODUCAOINI, TIME '00:00:00') AS VARCHAR(13)) FROM 1 FOR 8), ';') AS "
        "VARCHAR(8000)) FROM TRP WHERE TRP_SITUACAO = 'A'"));
    std::set<std::string> completadas;
    const QStringList depois = abertasDepois.split(QLatin1Char(';'));
    for (const QString& k : abertasAntes.split(QLatin1Char(';')))
        if (!depois.contains(k)) completadas.insert(k.toStdString());
    // An overdue order of cancelled rows only has no open row to produce.
    std::set<std::string> esperadas;
    for (const std::string& k : chaves(esperados))
        if (abertasAntes.split(QLatin1Char(';')).contains(QString::fromStdString(k))) esperadas.insert(k);
    ASSERT_GE(esperadas.size(), 3u);
    EXPECT_EQ(completadas, esperadas);
}

}  // namespace
