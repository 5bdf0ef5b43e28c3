// The recall: the station's last completed orders of its business day, newest first,
// read from the completion journal or, without it, from the production rows; and the
// reopen of one of them, alone and with another terminal acting on the same order.

#include "core/escrita_producao.h"
#include "core/pedidos_reabertos.h"
#include "core/recuperar_pedidos.h"
#include "db/dataset.h"
#include "db/schema_names.h"
#include "db/sql_text.h"
#include "db/transaction.h"
#include "services/diario_banco.h"
#include "services/tmd.h"
#include "recording_dialogs.h"
#include "recuperar_teste.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace trp;
using tools::ItemPedido;
using tools::NovoPedido;
using tools::PedidoGravado;

namespace {

const QDate kHoje(2015, 9, 9);

NovoPedido pedido(QTime ini, std::vector<const char*> itens, int trp = 1, QDate data = kHoje) {
    NovoPedido p;
    p.data = data;
    p.trp = trp;
    p.hora = ini;
    p.hrProducaoIni = ini;
    for (const char* nome : itens) {
        ItemPedido i;
        i.descricao = QString::fromUtf8(nome);
        p.itens.push_back(i);
    }
    return p;
}

class RecuperarPedidos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco = new test::TestDatabase(QStringLiteral("core_recuperar"));
        diario::CriarSeAusente(banco->admin(), [](const QString&) {});
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        banco->apagarPedidos();
        banco->exec(QStringLiteral("DELETE FROM TRP_DIARIO"));
        reabertos::Esquecer();
        int terminal = 3;
        for (TMD* t : {&md, &outro}) {
            t->Conectar(banco->params());
            t->iLojaPadrao = 1;
            t->iTRP_CODIGO = 1;
            t->iPNL_CODIGO = 1;
            t->iTerminalTRP = terminal++;
            t->bTRP_REGTEMPOPRODUCAO = true;
            t->bTRP_ENVIARPEDIDOPAINELSENHA = true;
            t->bDiario = true;
            horaDe(*t, QTime(12, 0));
        }
    }
    static void horaDe(TMD& t, QTime hora) {
        t.relogioServidor = [hora] { return QDateTime(kHoje, hora); };
    }
    // Completes the whole order on terminal t at the given time, as a view does.
    static escrita::Resultado baixar(TMD& t, const PedidoGravado& p, QTime quando, bool automatica = false) {
        const QDate data = p.data;
        t.relogioServidor = [data, quando] { return QDateTime(data, quando); };
        escrita::Alteracao a = test::BaixaDoPedido(p);
        a.chamarSenha = true;
        a.automatica = automatica;
        const escrita::Resultado r = escrita::Gravar(t, a);
        horaDe(t, QTime(12, 0));
        return r;
    }
    // The first column of every row, joined by the separator.
    static QString juntar(const QString& sql, const QString& separador = QString()) {
        db::Transaction tr(banco->admin(), db::TransactionKind::ReadCommittedNoWait);
        db::Dataset d(&tr, sql);
        d.open();
        QStringList r;
        for (int i = 0; i < d.recordCount(); ++i) r << d.value(i, 0).asString().trimmed();
        tr.commit();
        return r.join(separador);
    }
    static QString situacoes(const PedidoGravado& p) {
        return juntar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_CODIGO = %1 AND CAI_DATA = %2 AND "
                                     "VEN_CONTROLE = %3 ORDER BY TRP_SEQ")
                          .arg(p.trp)
                          .arg(db::sql::date(p.data))
                          .arg(p.venControle));
    }
    static QStringList numeros(const RecuperarLogica& r) {
        QStringList l;
        for (const PedidoRecuperado& p : r.Pedidos()) l << p.numero;
        return l;
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
    TMD outro;
};
test::TestDatabase* RecuperarPedidos::banco = nullptr;

// Newest completion first, at most 30, only this station's orders of the business day
// with every row completed or cancelled; the same list whether it comes from the
// journal or from the production rows, which alone cannot say how it was completed.
TEST_F(RecuperarPedidos, ListsTheStationsLastCompletedOrdersOfTheDayNewestFirst) {
    tools::Cenario c(banco->admin());
    std::vector<PedidoGravado> baixados;
    for (int i = 0; i < kPedidosRecuperaveis + 2; ++i)
        baixados.push_back(c.venda(pedido(QTime(9, 0).addSecs(i * 60), {"X-Burguer", "Batata"})));
    for (int i = 0; i < static_cast<int>(baixados.size()); ++i)
        baixar(md, baixados[static_cast<std::size_t>(i)], QTime(10, 0).addSecs(i * 60), i == 1);
    // Completed later than every other, yet not of this station, of this day, or whole.
    const PedidoGravado outraEstacao = c.venda(pedido(QTime(11, 0), {"Pizza"}, 2));
    const PedidoGravado outroDia = c.venda(pedido(QTime(11, 0), {"Suco"}, 1, kHoje.addDays(-3)));
    const PedidoGravado emParte = c.venda(pedido(QTime(11, 1), {"Salada", "Sopa"}));
    const PedidoGravado aberto = c.venda(pedido(QTime(11, 2), {"Bolo"}));
    md.iTRP_CODIGO = 2;
    baixar(md, outraEstacao, QTime(11, 30));
    md.iTRP_CODIGO = 1;
    baixar(md, outroDia, QTime(11, 31));
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F', TRP_HRPRODUCAOFIM = '11:32:00' WHERE TRP_SEQ = %1 "
                               "AND CAI_DATA = %2 AND TRP_CODIGO = 1")
                    .arg(emParte.primeiroSeq())
                    .arg(db::sql::date(kHoje)));

    QStringList esperados;
    for (int i = static_cast<int>(baixados.size()) - 1; i >= 2; --i)
        esperados << QString::number(baixados[static_cast<std::size_t>(i)].venControle);
    for (const bool comDiario : {true, false}) {
        SCOPED_TRACE(comDiario ? "journal" : "production rows");
        md.bDiario = comDiario;
        RecuperarLogica r(md);
        r.CarregarLista();
        EXPECT_EQ(numeros(r), esperados);
        ASSERT_EQ(r.Pedidos().size(), std::size_t(kPedidosRecuperaveis));
        const PedidoRecuperado& ultimo = r.Pedidos().front();
        EXPECT_EQ(ultimo.itens, (QStringList{QStringLiteral("1 X-Burguer"), QStringLiteral("1 Batata")}));
        EXPECT_EQ(ultimo.fim, QTime(10, 31));
        EXPECT_EQ(ultimo.baixadas.size(), 2u);
        EXPECT_TRUE(ultimo.senhaChamada);
        EXPECT_EQ(ultimo.como, comDiario ? QStringLiteral("Cozinheiro, terminal 3") : QString());
    }
    // The journal tells an automatic completion apart: the second order, once newer
    // orders are gone from the day.
    md.bDiario = true;
    banco->exec(QStringLiteral("DELETE FROM TRP WHERE CAI_DATA = %1 AND TRP_HRPRODUCAOINI >= '09:02:00'")
                    .arg(db::sql::date(kHoje)));
    RecuperarLogica r(md);
    r.CarregarLista();
    EXPECT_EQ(numeros(r), (QStringList{QString::number(baixados[1].venControle), QString::number(baixados[0].venControle)}));
    ASSERT_EQ(r.Pedidos().size(), 2u);
    EXPECT_EQ(r.Pedidos().front().como, QStringLiteral("Automático (tempo esgotado)"));
}

// Reopening puts the completed rows back to open with no finish time, on the sale's
// items too, records the reopen in the journal and marks the order until a completion
// takes it again. The question says when the customer was already called.
TEST_F(RecuperarPedidos, ReopensTheOrderAndMarksItUntilCompletedAgain) {
    tools::Cenario c(banco->admin());
    const PedidoGravado semSenha = c.venda(pedido(QTime(9, 0), {"Bolo"}));
    const PedidoGravado v = c.venda(pedido(QTime(9, 5), {"X-Burguer", "Batata", "Suco"}));
    c.cancelarItem(1, 1, kHoje, v.linhas.back().seq);
    md.bTRP_ENVIARPEDIDOPAINELSENHA = false;
    baixar(md, semSenha, QTime(10, 0));
    md.bTRP_ENVIARPEDIDOPAINELSENHA = true;
    baixar(md, v, QTime(10, 1));
    EXPECT_EQ(situacoes(v), QStringLiteral("FFC"));

    RecuperarLogica r(md);
    r.CarregarLista();
    ASSERT_EQ(numeros(r), (QStringList{QString::number(v.venControle), QString::number(semSenha.venControle)}));
    EXPECT_EQ(r.Pedidos()[0].itens, (QStringList{QStringLiteral("1 X-Burguer"), QStringLiteral("1 Batata"),
                                                 QStringLiteral("1 Suco (cancelado)")}));
    EXPECT_FALSE(r.Pedidos()[1].senhaChamada);
    EXPECT_EQ(PerguntaReabrir(r.Pedidos()[1]), QStringLiteral("Reabrir o pedido %1?").arg(semSenha.venControle));

    // Declined: nothing changes.
    dialogos.responder({false});
    EXPECT_FALSE(r.Reabrir(0));
    EXPECT_EQ(situacoes(v), QStringLiteral("FFC"));

    dialogos.responder({true});
    const auto reaberto = r.Reabrir(0);
    ASSERT_TRUE(reaberto);
    EXPECT_EQ(dialogos.confirmacoes.back(),
              QStringLiteral("Reabrir o pedido %1?\rAtenção: a senha já foi chamada.").arg(v.venControle));
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_EQ(situacoes(v), QStringLiteral("AAC"));  // the cancelled row stays as the till left it
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE VEN_CONTROLE = %1 AND (TRP_HRPRODUCAOFIM "
                                           "IS NOT NULL OR TRP_PEDIDOBAIXADO <> 'N') AND TRP_SITUACAO = 'A'")
                                .arg(v.venControle)),
              QStringLiteral("0"));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(VIT_HRPRODUCAOFIM) FROM VENDAITEM WHERE VEN_CONTROLE = %1 AND "
                                           "VIT_NUMLANCTO IN (%2, %3)")
                                .arg(v.venControle)
                                .arg(v.linhas[0].numLancto)
                                .arg(v.linhas[1].numLancto)),
              QStringLiteral("0"));
    EXPECT_EQ(juntar(QStringLiteral("SELECT DIA_ACAO || DIA_LINHAS FROM TRP_DIARIO WHERE VEN_CONTROLE = %1 ORDER BY "
                                    "DIA_SEQ")
                         .arg(v.venControle),
                     QStringLiteral(" ")),
              QStringLiteral("F2 R2"));
    EXPECT_TRUE(reabertos::Reaberto(*reaberto));
    // The list no longer holds it: it is open again.
    EXPECT_EQ(numeros(r), QStringList{QString::number(semSenha.venControle)});

    // Completed again, it is a completed order like any other and loses the mark.
    baixar(md, v, QTime(10, 20));
    EXPECT_EQ(situacoes(v), QStringLiteral("FFC"));
    EXPECT_FALSE(reabertos::Reaberto(*reaberto));
    r.CarregarLista();
    EXPECT_EQ(r.Pedidos().front().fim, QTime(10, 20));
}

// Two terminals with the same list: the first reopens, the second's reopen finds the
// rows no longer as it showed them, writes nothing and says so. When the first
// terminal's cook completes the order meanwhile, the second's reopen is a reopen of
// that newer completion: nothing is lost either way.
TEST_F(RecuperarPedidos, TwoTerminalsOneReopeningWhileTheOtherCompletes) {
    tools::Cenario c(banco->admin());
    const PedidoGravado v = c.venda(pedido(QTime(9, 0), {"X-Burguer", "Batata"}));
    baixar(md, v, QTime(10, 0));
    RecuperarLogica aqui(md);
    RecuperarLogica ali(outro);
    aqui.CarregarLista();
    ali.CarregarLista();
    ASSERT_EQ(aqui.Pedidos().size(), 1u);
    ASSERT_EQ(ali.Pedidos().size(), 1u);

    dialogos.responder({true, true});
    ASSERT_TRUE(aqui.Reabrir(0));
    EXPECT_FALSE(ali.Reabrir(0));
    EXPECT_EQ(dialogos.mensagens, QStringList{QStringLiteral("Pedido já alterado em outro terminal")});
    EXPECT_EQ(situacoes(v), QStringLiteral("AA"));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM TRP_DIARIO WHERE DIA_ACAO = 'R'")),
              QStringLiteral("1"));

    // This terminal completes the order again; the other reopens it from its list,
    // which shows the rows completed as they are now.
    baixar(md, v, QTime(10, 30));
    ali.CarregarLista();
    dialogos.responder({true});
    ASSERT_TRUE(ali.Reabrir(0));
    EXPECT_EQ(situacoes(v), QStringLiteral("AA"));
    EXPECT_EQ(juntar(QStringLiteral("SELECT DIA_ACAO || DIA_TERMINAL FROM TRP_DIARIO ORDER BY DIA_SEQ"), QStringLiteral(" ")),
              QStringLiteral("F3 R3 F3 R4"));
}

// This terminal reopens an order and, before its cook gets to it, another terminal (a
// program of its own, whose completion never reaches this one's marks) completes it
// again. This terminal's completion then finds nothing to write and says so, and the
// order is no longer marked here: a later reopen elsewhere is not shown as this
// terminal's.
TEST_F(RecuperarPedidos, AReopenedOrderCompletedByAnotherTerminalLosesItsMarkHere) {
    tools::Cenario c(banco->admin());
    const PedidoGravado v = c.venda(pedido(QTime(9, 0), {"X-Burguer", "Batata"}));
    baixar(md, v, QTime(10, 0));
    RecuperarLogica aqui(md);
    aqui.CarregarLista();
    dialogos.responder({true});
    const auto reaberto = aqui.Reabrir(0);
    ASSERT_TRUE(reaberto);
    ASSERT_TRUE(reabertos::Reaberto(*reaberto));

    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F', TRP_PEDIDOBAIXADO = 'S' WHERE VEN_CONTROLE = %1")
                    .arg(v.venControle));
    // The cook's "Baixar Pedido" on the rows the view still showed open.
    escrita::Alteracao a = test::BaixaDoPedido(v);
    for (const tools::LinhaTRP& l : v.linhas)
        a.linhas.push_back(escrita::LinhaVista{l.seq, escrita::kQualquerSeqAux, db::situacao::Aberto});
    const escrita::Resultado r = escrita::Gravar(md, a);
    EXPECT_TRUE(r.nada());
    EXPECT_EQ(escrita::AvisoDoResultado(r, false), QStringLiteral("Pedido já baixado em outro terminal"));
    EXPECT_FALSE(reabertos::Reaberto(*reaberto));
}

}  // namespace
