#pragma once
// A station 1 of store 1 on a fresh database, a data module connected to it, the
// station's local file in a temporary root folder and a recorder for the dialogs.

#include "services/ini_files.h"
#include "services/tmd.h"
#include "scenario/cenario.h"
#include "db/sql_text.h"
#include "platform/paths.h"
#include "recording_dialogs.h"
#include "test_database.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace trp::test {

// The recorder, keeping also the text style of each message (true: expanded).
class DialogosComEstilo : public RecordingDialogs {
public:
    void exibirMensagem(const QString& titulo, const QString& texto, bool expandido) override {
        expandidos << expandido;
        RecordingDialogs::exibirMensagem(titulo, texto, expandido);
    }
    QList<bool> expandidos;
};

class ConsolidadoFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new TestDatabase(QStringLiteral("consolidado")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        platform::setRootFolder(raiz.path());
        ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("TRPQuenzo")));
        limpar();
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        md.iTerminalTRP = 1;
        md.sTRP_TIPO = QStringLiteral("C");
        md.sArquivoTRPIni = QStringLiteral("C:\\TRPQuenzo\\TRPQuenzo.Ini");
        md.iFontTRP = 12;
        md.iFontAreaPedido = 8;
        md.iFontConsolidado = 22;
        md.iOrdemConsolidado = 1;
    }
    void TearDown() override { platform::setRootFolder(QString()); }

    void limpar() {
        banco->apagarPedidos();
    }

    tools::PedidoGravado venda(const std::vector<tools::ItemPedido>& itens, int loja = 1, int trp = 1) {
        tools::NovoPedido p;
        p.loja = loja;
        p.trp = trp;
        p.itens = itens;
        return cenario.venda(p);
    }

    // The cook completes every row of an order.
    void produzir(const tools::PedidoGravado& pedido) {
        QStringList seqs;
        for (const auto& l : pedido.linhas) seqs << QString::number(l.seq);
        banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE LOJ_CODIGO = ") +
                    db::sql::integer(pedido.loja) + QStringLiteral(" AND TRP_CODIGO = ") +
                    db::sql::integer(pedido.trp) + QStringLiteral(" AND CAI_DATA = ") + db::sql::date(pedido.data) +
                    QStringLiteral(" AND TRP_SEQ IN (") + seqs.join(QLatin1Char(',')) + QLatin1Char(')'));
    }

    // What the next start of the program will read.
    int chaveSalva(const char* chave) {
        return LerIniInteiro(md.sArquivoTRPIni, QStringLiteral("Configuracoes"), QString::fromUtf8(chave), -1);
    }
    int ordemSalva() { return chaveSalva("OrdemConsolidado"); }

    static TestDatabase* banco;
    QTemporaryDir raiz;
    DialogosComEstilo dialogos;
    TMD md;
    tools::Cenario cenario{banco->admin()};
};

inline TestDatabase* ConsolidadoFixture::banco = nullptr;

}  // namespace trp::test
