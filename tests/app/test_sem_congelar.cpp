// Every mode under a network that fails the way a store's fails, through the fault
// proxy: a black hole (bytes held, connections kept open: a pulled cable, a hung
// switch) and a cut (connections reset, new ones refused: the server rebooting). For
// each, the event loop keeps serving throughout, the stale mark appears, a cook's
// key during the outage writes nothing and is told, nothing is written after the
// return that nobody did after it, and fresh data follows the return.
//
// TRP_SEM_CONGELAR_PADRAO=1 runs with the production bound and retry interval (3 s,
// 2 s) and prints the figures of the README's table; by default shorter ones keep
// the suite quick.

#include "app/visoes.h"
#include "area/frm_trp_quenzo_mult.h"
#include "board/frm_trp_multiplos_pedidos.h"
#include "falha_rede/proxy_falhas.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "services/tmd.h"
#include "test_database.h"
#include "single_order/frm_trp_quenzo.h"
#include "consolidated/frm_trp_quenzo_consolidado.h"
#include "all_items/frm_trp_quenzo_todos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace trp;

namespace {

enum class Falha { BuracoNegro, Corte };

struct Modo {
    const char* nome;
    QString tipo;       // CADTRP's TRP_TIPO
    bool montagem;      // assembly mode of the area view
    // The cook's completing keys (none: the mode writes nothing). The board's Space on
    // an order's last item opens its confirmation, whose focused "Baixar" the next takes.
    std::vector<int> teclasDeBaixa;
    std::function<std::unique_ptr<QWidget>(TMD&)> abrir;
    // What asks the view for fresh data besides its timer: the till's reload request of
    // the assembly strip, which reads nothing on its own between requests.
    std::function<void(QWidget*)> pedirRecarga = nullptr;
    // The first order's waiting time as the view shows it, read after the view's own
    // reload would have run (empty: no order on screen).
    std::function<QString(QWidget*)> tempoDoPrimeiro = nullptr;
};

QString tempoNaArea(QWidget* w) {
    for (const area::LinhaArea& l : static_cast<TfrmTRPQuenzoMult*>(w)->logica().painel(1).linhas)
        if (l.MESTRE == QLatin1String("S")) return l.LINHA;
    return QString();
}

const Modo kModos[] = {
    {"P single order", QStringLiteral("P"), false, {Qt::Key_Return},
     [](TMD& md) { return std::make_unique<TfrmTRPQuenzo>(md, QRect(0, 0, 1024, 768)); }},
    {"T all items", QStringLiteral("T"), false, {Qt::Key_Return},
     [](TMD& md) { return std::make_unique<TfrmTRPQuenzoTodos>(md, QRect(0, 0, 1024, 768)); }},
    {"A areas", QStringLiteral("A"), false, {Qt::Key_Return},
     [](TMD& md) { return std::make_unique<TfrmTRPQuenzoMult>(md, QRect(0, 0, 1024, 768)); }, nullptr, tempoNaArea},
    {"A assembly", QStringLiteral("A"), true, {},
     [](TMD& md) { return std::make_unique<TfrmTRPQuenzoMult>(md, QRect(0, 0, 1024, 768)); },
     [](QWidget* w) {
         auto& logica = static_cast<TfrmTRPQuenzoMult*>(w)->logica();
         logica.Executar([&] { logica.JanelaRedimensionada(); });
     }},
    {"C consolidated", QStringLiteral("C"), false, {},
     [](TMD& md) { return std::make_unique<TfrmTRPQuenzoConsolidado>(md, QRect(0, 0, 1024, 768)); }},
    {"M board", QStringLiteral("M"), false, {Qt::Key_Space, Qt::Key_Space},
     [](TMD& md) { return std::make_unique<TfrmTRPMultiplosPedidos>(md, 8, QRect(0, 0, 1024, 768)); }, nullptr,
     [](QWidget* w) {
         auto& logica = static_cast<TfrmTRPMultiplosPedidos*>(w)->logica();
         logica.Executar([&] { logica.tmrUpdateAllTimer(); });  // the 5-second reload
         return logica.tempos[0];
     }},
};

bool padraoDeProducao() { return qEnvironmentVariableIntValue("TRP_SEM_CONGELAR_PADRAO") == 1; }

class SemCongelar : public ::testing::TestWithParam<std::tuple<int, Falha>> {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("sem_congelar")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }

    // The event loop runs until cond holds or the time runs out; the probe timer
    // records the longest time the loop went without serving it.
    bool rodarAte(const std::function<bool()>& cond, int ms) {
        QElapsedTimer t;
        t.start();
        while (!cond() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return cond();
    }
    void rodar(int ms) {
        rodarAte([] { return false; }, ms);
    }
    int baixados() { return banco->scalar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO = 'F'")).toInt(); }
    void tecla(QWidget* janela, int codigo) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : janela;
        QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier);
        QApplication::sendEvent(alvo, &press);
        QKeyEvent release(QEvent::KeyRelease, codigo, Qt::NoModifier);
        QApplication::sendEvent(alvo, &release);
    }
    tools::PedidoGravado pedido(const QString& descricao) {
        tools::NovoPedido p;
        tools::ItemPedido i;
        i.descricao = descricao;
        p.itens.push_back(i);
        return cenario.venda(p);
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    tools::Cenario cenario{banco->admin()};
};
test::TestDatabase* SemCongelar::banco = nullptr;

TEST_P(SemCongelar, TheScreenStaysAliveAndNoTapIsReplayed) {
    const Modo& modo = kModos[std::get<0>(GetParam())];
    const Falha falha = std::get<1>(GetParam());
    banco->apagarPedidos();
    tools::Estacao estacao;
    estacao.tipo = modo.tipo;
    estacao.pdvArea[0] = 1;
    estacao.pdvArea[1] = 2;
    cenario.estacao(estacao);
    banco->exec(QStringLiteral("DELETE FROM CADPDV"));
    cenario.pdv(1, 1, QStringLiteral("Caixa 1"));
    cenario.pdv(1, 2, QStringLiteral("Caixa 2"));
    cenario.pdv(1, 3, QStringLiteral("Caixa 3"));
    cenario.pdv(1, 4, QStringLiteral("Caixa 4"));
    pedido(QStringLiteral("X-BURGUER"));
    pedido(QStringLiteral("SUCO"));

    const test::EnderecoServidor servidor = test::enderecoDoServidor();
    tools::ProxyFalhas proxy(servidor.host, servidor.porta);
    const uint16_t porta = proxy.iniciar();
    db::ConnectionParams params = banco->params();
    params.database = QStringLiteral("127.0.0.1/%1").arg(porta) + params.database.mid(params.database.indexOf(':'));
    params.connectTimeoutSeconds = 3;

    TMD md;
    if (!padraoDeProducao()) {
        md.limiteResposta = std::chrono::milliseconds(1000);
        md.intervaloReconexao = std::chrono::milliseconds(500);
    }
    md.Conectar(params);
    md.iLojaPadrao = 1;
    md.iTRP_CODIGO = 1;
    md.iTerminalTRP = 1;
    md.CarregarConfigTRP();
    md.aPDV_CODIGOAREA = {0, 1, 2, 3, 4};
    md.bTRPMontagem = modo.montagem;
    if (modo.montagem) md.iTRP_CODIGOmontagem = 1;

    std::unique_ptr<QWidget> janela = modo.abrir(md);
    janela->show();
    janela->activateWindow();
    rodar(1500);
    ASSERT_TRUE(dialogos.textos.isEmpty()) << modo.nome << ": " << dialogos.textos.join('|').toStdString();
    const int baixadosAntes = baixados();

    // The probe: a timer that the event loop must keep serving whatever the network does.
    QElapsedTimer desdeUltimo;
    desdeUltimo.start();
    qint64 maiorParada = 0;
    QTimer sonda;
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        maiorParada = std::max(maiorParada, desdeUltimo.restart());
    });
    sonda.start(20);

    QElapsedTimer relogio;
    relogio.start();
    if (falha == Falha::BuracoNegro) proxy.definirBuracoNegro(true);
    else proxy.definirCorte(true);
    if (modo.pedirRecarga) modo.pedirRecarga(janela.get());
    ASSERT_TRUE(rodarAte([&] { return md.SemConexaoDesde().has_value(); }, 15000)) << modo.nome;
    const qint64 ateMarca = relogio.elapsed();

    // The last orders stay on screen, their waiting times counting on.
    if (modo.tempoDoPrimeiro) {
        const QString antes = modo.tempoDoPrimeiro(janela.get());
        rodar(1500);
        const QString depois = modo.tempoDoPrimeiro(janela.get());
        EXPECT_FALSE(antes.isEmpty()) << modo.nome;
        EXPECT_NE(depois, antes) << modo.nome;
    }

    // The cook presses the completing key during the outage: refused, told, never queued.
    const int recusadasAntes = md.AcoesNaoRegistradas();
    for (int k : modo.teclasDeBaixa) {
        tecla(janela.get(), k);
        rodar(200);
    }
    rodar(800);
    if (!modo.teclasDeBaixa.empty()) {
        EXPECT_GT(md.AcoesNaoRegistradas(), recusadasAntes) << modo.nome;
    }
    EXPECT_FALSE(md.Conectado());
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << modo.nome << ": " << dialogos.caixas.join('|').toStdString();

    // A till sends an order meanwhile, straight to the server.
    pedido(QStringLiteral("PASTEL"));

    const std::uint64_t respondidasAntes = md.OperacoesRespondidas();
    relogio.restart();
    if (falha == Falha::BuracoNegro) proxy.definirBuracoNegro(false);
    else proxy.definirCorte(false);
    ASSERT_TRUE(rodarAte([&] { return md.Conectado() && md.OperacoesRespondidas() > respondidasAntes + 1; }, 15000))
        << modo.nome;
    const qint64 ateDadosNovos = relogio.elapsed();
    rodar(1500);
    sonda.stop();

    // Nothing was written that the cook did not do after the return.
    EXPECT_EQ(baixados(), baixadosAntes) << modo.nome;
    // The loop served the probe throughout: no freeze, however long the outage.
    EXPECT_LT(maiorParada, 1000) << modo.nome;
    EXPECT_FALSE(md.SemConexaoDesde().has_value());
    if (padraoDeProducao())
        std::printf("| %s | %s | %lld | %lld | %lld |\n", modo.nome,
                    falha == Falha::BuracoNegro ? "black hole" : "cut", static_cast<long long>(maiorParada),
                    static_cast<long long>(ateMarca), static_cast<long long>(ateDadosNovos));
    janela.reset();
}

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<int, Falha>>& info) {
    static const char* const nomes[] = {"P", "T", "A", "Montagem", "C", "M"};
    return std::string(nomes[std::get<0>(info.param)]) +
           (std::get<1>(info.param) == Falha::BuracoNegro ? "_BuracoNegro" : "_Corte");
}

INSTANTIATE_TEST_SUITE_P(, SemCongelar,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kModos))),
                                            ::testing::Values(Falha::BuracoNegro, Falha::Corte)),
                         nomeDoCaso);

}  // namespace
