// The new-order sound: once per order that reaches the station after the terminal
// started, never for a refresh that brings nothing new, nothing while it is off; and
// where the station's file points the sound.

#include "core/aviso_novo_pedido.h"
#include "db/sql_text.h"
#include "platform/paths.h"
#include "arquivos_teste.h"
#include "recording_dialogs.h"
#include "recording_log.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trp;

namespace {

struct TocadorGravado : TocadorSom {
    void tocar(const QString& arquivo) override { tocados << arquivo; }
    QStringList tocados;
};

class AvisoNovoPedidoTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("core_aviso_novo_pedido")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        banco->apagarPedidos();
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
    }

    tools::PedidoGravado pedido(int trp = 1, int loja = 1) {
        tools::Cenario c(banco->admin());
        tools::NovoPedido p;
        p.loja = loja;
        p.trp = trp;
        p.data = QDate(2015, 9, 9);
        p.hora = QTime(10, 0, ++segundos % 60);
        tools::ItemPedido item;
        item.descricao = QStringLiteral("X-Burger");
        p.itens = {item, item};
        return c.venda(p);
    }
    // A row the till adds later to an order it already sent.
    void outroItem(const tools::PedidoGravado& p) {
        banco->exec(QStringLiteral("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, CAI_DATA, TRP_SEQ, TRP_SEQAUX, VEN_CONTROLE, "
                                   "TRP_CTRLVENDA, TRP_SITUACAO, TRP_HRPRODUCAOINI) VALUES (%1, %2, %3, 900, 1, %4, %5, "
                                   "'A', %6)")
                        .arg(p.loja)
                        .arg(p.trp)
                        .arg(db::sql::date(p.data))
                        .arg(p.venControle)
                        .arg(p.ctrlVenda)
                        .arg(db::sql::time(p.hrProducaoIni)));
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    test::RecordingLog log;
    TMD md;
    TocadorGravado tocador;
    int segundos = 0;
};
test::TestDatabase* AvisoNovoPedidoTeste::banco = nullptr;

TEST_F(AvisoNovoPedidoTeste, SoundsOncePerNewOrderAndNeverForARefreshWithNothingNew) {
    AvisoNovoPedido aviso({true, QStringLiteral("/sons/novo.wav")}, tocador);
    const tools::PedidoGravado antigo = pedido();
    EXPECT_EQ(aviso.Verificar(md), 0);  // open when the terminal starts: not new
    EXPECT_EQ(aviso.Verificar(md), 0);

    const tools::PedidoGravado novo = pedido();
    EXPECT_EQ(aviso.Verificar(md), 1);
    EXPECT_EQ(tocador.tocados, QStringList{QStringLiteral("/sons/novo.wav")});

    // Refreshes after it: nothing new, another item of the same order, a completion,
    // an order of another station or another store's station 2.
    EXPECT_EQ(aviso.Verificar(md), 0);
    outroItem(novo);
    EXPECT_EQ(aviso.Verificar(md), 0);
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE VEN_CONTROLE = %1").arg(antigo.venControle));
    EXPECT_EQ(aviso.Verificar(md), 0);
    pedido(2);
    EXPECT_EQ(aviso.Verificar(md), 0);
    // An item the cook opens again does not make its order new.
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'A' WHERE VEN_CONTROLE = %1").arg(antigo.venControle));
    EXPECT_EQ(aviso.Verificar(md), 0);
    EXPECT_EQ(tocador.tocados.size(), 1);

    // Two orders in one refresh: both counted, one sound.
    pedido();
    pedido();
    EXPECT_EQ(aviso.Verificar(md), 2);
    EXPECT_EQ(tocador.tocados.size(), 2);
    EXPECT_EQ(log.com(QStringLiteral("pedido(s) novo(s) na estação 1")).size(), 2);
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(AvisoNovoPedidoTeste, OffBySettingIsSilentAndAnotherStationStartsAfresh) {
    AvisoNovoPedido desligado({false, QStringLiteral("/sons/novo.wav")}, tocador);
    desligado.Verificar(md);
    pedido();
    EXPECT_EQ(desligado.Verificar(md), 0);

    // The program's check is off until start-up turns it on.
    ConfigurarAvisoNovoPedido({false, QStringLiteral("/sons/novo.wav")}, &tocador);
    AvisarNovoPedido(md);
    pedido();
    AvisarNovoPedido(md);
    EXPECT_TRUE(tocador.tocados.isEmpty());

    ConfigurarAvisoNovoPedido({true, QStringLiteral("/sons/novo.wav")}, &tocador);
    AvisarNovoPedido(md);
    pedido();
    AvisarNovoPedido(md);
    EXPECT_EQ(tocador.tocados.size(), 1);
    // The station changes (assembly mode of another station): its open orders are known.
    pedido(3);
    md.iTRP_CODIGO = 3;
    AvisarNovoPedido(md);
    EXPECT_EQ(tocador.tocados.size(), 1);
    ConfigurarAvisoNovoPedido({});
}

TEST(ConfigSomNovoPedido, ReadFromTheStationsFile) {
    QTemporaryDir tmp;
    const QString raiz = tmp.filePath(QStringLiteral("raiz"));
    const QString programa = tmp.filePath(QStringLiteral("programa"));
    platform::setRootFolder(raiz);
    qputenv("TRP_PROGRAM_DIR", programa.toLocal8Bit());
    test::escreverArquivo(programa + QStringLiteral("/sons/Novo.wav"), "RIFF");
    const QString ini = tmp.filePath(QStringLiteral("TRPQuenzo.Ini"));

    struct Caso {
        const char* texto;
        bool ativo;
        QString arquivo;
    };
    const Caso casos[] = {
        {"[Configuracoes]\nTrp=1\n", false, QLatin1String(kSomNovoPedidoPadrao)},
        {"[Configuracoes]\nSomNovoPedido=0\nArquivoSomNovoPedido=/x.wav\n", false, QStringLiteral("/x.wav")},
        {"[configuracoes]\nsomnovopedido=1\n", true, QLatin1String(kSomNovoPedidoPadrao)},
        {"[Configuracoes]\nSomNovoPedido=1\nArquivoSomNovoPedido=/usr/share/a.oga\n", true, QStringLiteral("/usr/share/a.oga")},
        {"[Configuracoes]\nSomNovoPedido=1\nArquivoSomNovoPedido=SONS\\novo.wav\n", true, programa + QStringLiteral("/sons/Novo.wav")},
        {"[Configuracoes]\nSomNovoPedido=1\nArquivoSomNovoPedido=C:\\Sons\\pedido.wav\n", true, raiz + QStringLiteral("/Sons/pedido.wav")},
        {"[Configuracoes]\nSomNovoPedido=sim\n", false, QLatin1String(kSomNovoPedidoPadrao)},
    };
    for (const Caso& c : casos) {
        test::escreverArquivo(ini, c.texto);
        const ConfigSomNovoPedido lido = LerConfigSomNovoPedido(ini);
        EXPECT_EQ(lido.ativo, c.ativo) << c.texto;
        EXPECT_EQ(lido.arquivo, c.arquivo) << c.texto;
    }
    qunsetenv("TRP_PROGRAM_DIR");
    platform::setRootFolder(QString());
}

}  // namespace
