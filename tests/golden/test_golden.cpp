// Every display mode drawn on the offscreen platform against the real test server, at
// the smallest and the largest font of the title bar's font button, held to its golden
// picture. The rows are those of a busy kitchen with the widest values each field
// takes: an order of 40 items, four-digit order numbers, a 55-character delivery
// address, a quantity of 123456.789 (ten characters). The server's clock is fixed at 10:00 on 10/05/2024,
// and the two labels that show the terminal's own clock (the title bar's date, the
// clock some views start with) are set to the same moment, so every picture is the
// same from run to run and machine to machine.

#include "golden.h"

#include "all_items/frm_trp_quenzo_todos.h"
#include "area/frm_trp_quenzo_mult.h"
#include "board/frm_trp_multiplos_pedidos.h"
#include "consolidated/frm_trp_quenzo_consolidado.h"
#include "platform/paths.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "services/tmd.h"
#include "single_order/frm_trp_quenzo.h"
#include "test_database.h"
#include "ui/fontes.h"
#include "ui/interface.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace trp;

namespace {

const QDate kHoje(2024, 5, 10);
const QDateTime kAgora(kHoje, QTime(10, 0));

// The stations of the store, one a display mode (and number of panels or areas).
struct Estacao {
    int trp;
    const char* tipo;
    int areas;
};
constexpr Estacao kPedido{1, "P", 8}, kTodos{2, "T", 8}, kConsolidado{3, "C", 8}, kArea1{4, "A", 1},
    kArea4{5, "A", 4}, kQuadro8{6, "M", 8}, kQuadro12{7, "M", 12};
constexpr Estacao kEstacoes[] = {kPedido, kTodos, kConsolidado, kArea1, kArea4, kQuadro8, kQuadro12};

const char* const kPratos[] = {
    "X-Burger",          "X-Salada Especial da Casa", "Batata Frita Grande", "Refrigerante Lata",
    "Filé à Parmegiana", "Suco de Laranja 500 ml",    "Porção de Calabresa", "Açaí na Tigela com Granola",
    "Pão de Queijo",     "Salada Caesar com Frango",  "Pastel de Carne",     "Petit Gâteau com Sorvete",
};

tools::ItemPedido item(int n, std::int64_t milesimos = 1000, const char* unidade = "UN") {
    tools::ItemPedido i;
    i.codProduto = 1 + n % int(std::size(kPratos));
    i.descricao = QString::fromUtf8(kPratos[n % int(std::size(kPratos))]);
    i.qtdeMilesimos = milesimos;
    i.unidade = QString::fromLatin1(unidade);
    return i;
}

class Golden : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        raiz = new QTemporaryDir;
        platform::setRootFolder(raiz->path());
        ui::registrarFontes();
        pele = ui::TInterface::Create(QStringLiteral(TRP_SKIN_DIR));
        pele->LoadImages();
        ui::definirInterface(pele.get());
        banco = new test::TestDatabase(QStringLiteral("golden"));
        tools::Cenario cenario(banco->admin());
        for (int pdv = 1; pdv <= 4; ++pdv)
            cenario.pdv(1, pdv, pdv == 2 ? QStringLiteral("Caixa Dois Com Nome Longo") : QStringLiteral("Caixa %1").arg(pdv));
        for (const Estacao& e : kEstacoes) escreverPedidos(cenario, e);
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
        ui::definirInterface(nullptr);
        pele.reset();
        delete raiz;
    }

    // The same kitchen on every station: the long delivery order first (the oldest,
    // so the single-order view shows it), then thirteen smaller ones of every sale
    // type from the four tills, a few minutes apart, some past the colour's time.
    static void escreverPedidos(tools::Cenario& cenario, const Estacao& e) {
        tools::Estacao estacao;
        estacao.trp = e.trp;
        estacao.descricao = QStringLiteral("Cozinha %1").arg(e.trp);
        estacao.tipo = QString::fromLatin1(e.tipo);
        estacao.qtdeArea = e.areas;
        estacao.pdvArea[0] = 1;
        estacao.pdvArea[1] = 2;
        estacao.pdvArea[2] = e.areas == 4 ? 3 : 0;
        estacao.pdvArea[3] = e.areas == 4 ? 4 : 0;
        cenario.estacao(estacao);

        tools::NovoPedido longo;
        longo.trp = e.trp;
        longo.data = kHoje;
        longo.hora = QTime(9, 12, 31);
        longo.tipoVenda = 2;
        longo.pdv = 1;
        longo.venControle = 1000 * e.trp + 101;
        longo.senha = 4821;
        longo.numeroDelivery = 9347;
        longo.infAdicional = QStringLiteral("Rua das Acácias Floridas, 1234, apto 567 - Jd. Paulista");  // 55
        for (int i = 0; i < 40; ++i) longo.itens.push_back(i == 3 ? item(i, 123456789, "KG") : item(i, 1000 + 1000 * (i % 3)));
        cenario.venda(longo);

        for (int n = 0; n < 13; ++n) {
            tools::NovoPedido p;
            p.trp = e.trp;
            p.data = kHoje;
            p.hora = QTime(9, 20).addSecs(n * 217);
            p.tipoVenda = 1 + n % 4;  // balcão, delivery, mesa, cartão
            p.pdv = 1 + n % 4;
            p.venControle = 1000 * e.trp + 200 + n;
            p.senha = 5100 + n;
            if (p.tipoVenda == 2) p.numeroDelivery = 9400 + n;
            if (p.tipoVenda == 3 || p.tipoVenda == 4) p.ctrlVenda2 = 1200 + n;
            if (p.tipoVenda == 2) p.infAdicional = QStringLiteral("Av. Brasil, %1").arg(1500 + n);
            for (int i = 0; i <= n % 4; ++i) p.itens.push_back(item(n + 5 * i, i == 1 ? 2500 : 1000));
            cenario.venda(p);
        }
    }

    void SetUp() override {
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTerminalTRP = 1;
        md.sArquivoTRPIni = QStringLiteral("C:\\TRPQuenzo\\TRPQuenzo.Ini");
        md.relogioServidor = [] { return kAgora; };
    }
    void TearDown() override {
        if (janela) janela->close();
        janela.reset();
    }

    // The station's configuration as start-up reads it, and a font of the button.
    void estacao(const Estacao& e, int fonte) {
        md.iTRP_CODIGO = static_cast<std::int16_t>(e.trp);
        md.CarregarConfigTRP();
        md.iFontTRP = 12;
        md.iFontAreaPedido = 8;
        md.iFontConsolidado = 22;
        if (md.sTRP_TIPO == QLatin1String("M")) md.iFontAreaPedido = static_cast<std::int16_t>(fonte);
        else if (md.sTRP_TIPO == QLatin1String("C")) md.iFontConsolidado = static_cast<std::int16_t>(fonte);
        else md.iFontTRP = static_cast<std::int16_t>(fonte);
    }

    // Shows the view on the whole screen, lets its first load run, and compares.
    void mostrarEComparar(const QString& modo, int fonte) {
        janela->show();
        QEventLoop laco;
        QTimer::singleShot(300, &laco, &QEventLoop::quit);
        laco.exec();
        // The terminal's own clock in the two labels that show it before a refresh.
        for (QLabel* l : janela->findChildren<QLabel*>(QStringLiteral("lblDataTitulo")))
            l->setText(kHoje.toString(QStringLiteral("dd/MM/yyyy")));
        for (QLabel* l : janela->findChildren<QLabel*>(QStringLiteral("lblHora")))
            l->setText(kAgora.time().toString(QStringLiteral("hh:mm")));
        QApplication::processEvents();
        const QSize tela = test::golden::tela();
        test::golden::Verificar(
            QStringLiteral("%1-%2x%3-fonte-%4").arg(modo).arg(tela.width()).arg(tela.height()).arg(fonte), janela.get());
    }

    // The view at the smallest and the largest size of the title bar's font button.
    void visao(const Estacao& e, const QString& modo, const std::function<QWidget*()>& criar) {
        const QLatin1String tipo(e.tipo);
        const int fontes[2] = {tipo == QLatin1String("M") ? 8 : tipo == QLatin1String("C") ? 22 : 12,
                               tipo == QLatin1String("M") ? 11 : tipo == QLatin1String("C") ? 24 : 14};
        for (int fonte : fontes) {
            SCOPED_TRACE(testing::Message() << qPrintable(modo) << " font " << fonte);
            estacao(e, fonte);
            janela.reset(criar());
            mostrarEComparar(modo, fonte);
            janela->close();
            janela.reset();
        }
    }

    static inline QTemporaryDir* raiz = nullptr;
    static inline std::unique_ptr<ui::TInterface> pele;
    static inline test::TestDatabase* banco = nullptr;
    TMD md;
    test::RecordingDialogs dialogos;
    std::unique_ptr<QWidget> janela;
};

TEST_F(Golden, SingleOrder) {
    visao(kPedido, QStringLiteral("pedido"), [&] { return new TfrmTRPQuenzo(md); });
}

TEST_F(Golden, AllItems) {
    visao(kTodos, QStringLiteral("todos"), [&] { return new TfrmTRPQuenzoTodos(md); });
}

TEST_F(Golden, Consolidated) {
    // As its ExibirForm opens it: the sort order read at start-up (1, by quantity) applied.
    md.iOrdemConsolidado = 1;
    visao(kConsolidado, QStringLiteral("consolidado"), [&] {
        auto* frm = new TfrmTRPQuenzoConsolidado(md);
        frm->AplicarOrdem(md.iOrdemConsolidado);
        return frm;
    });
}

TEST_F(Golden, AreaOnePanel) {
    visao(kArea1, QStringLiteral("area-1"), [&] { return new TfrmTRPQuenzoMult(md); });
}

TEST_F(Golden, AreaFourPanels) {
    visao(kArea4, QStringLiteral("area-4"), [&] { return new TfrmTRPQuenzoMult(md); });
}

TEST_F(Golden, BoardEightAreas) {
    visao(kQuadro8, QStringLiteral("board-8-areas"), [&] { return new TfrmTRPMultiplosPedidos(md, 8); });
}

TEST_F(Golden, BoardTwelveAreas) {
    visao(kQuadro12, QStringLiteral("board-12-areas"), [&] { return new TfrmTRPMultiplosPedidos(md, 12); });
}

}  // namespace
