// The write-back rule with two terminals on one station: each acts on the rows as its
// screen showed them, the other terminal having acted first on the same or another
// order. The final rows, the sale items and the tickets show that every write happened
// once; a write that finds its rows changed says so and writes nothing else.

#include "services/tmd.h"
#include "core/escrita_producao.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/schema_names.h"
#include "db/sql_text.h"
#include "db/transaction.h"
#include "services/diario_banco.h"
#include "outra_transacao.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <algorithm>
#include <QStringList>
#include <gtest/gtest.h>

using namespace trp;
using namespace trp::escrita;
using tools::ItemPedido;
using tools::NovoPedido;
using tools::PedidoGravado;

namespace {

const QDate kData(2015, 9, 9);

NovoPedido pedido(QTime ini, std::vector<const char*> itens) {
    NovoPedido p;
    p.data = kData;
    p.hora = ini;
    p.hrProducaoIni = ini;
    for (const char* nome : itens) {
        ItemPedido i;
        i.descricao = QString::fromUtf8(nome);
        p.itens.push_back(i);
    }
    return p;
}

enum class Acao { BaixarItem, BaixarPedido, Segurar, Liberar, Reabrir };

const char* nome(Acao a) {
    switch (a) {
    case Acao::BaixarItem: return "complete item";
    case Acao::BaixarPedido: return "complete order";
    case Acao::Segurar: return "hold";
    case Acao::Liberar: return "release";
    case Acao::Reabrir: return "reopen";
    }
    return "";
}

class EscritaProducao : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("core_escrita")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        banco->apagarPedidos();
        for (TMD* t : {&md, &outro}) {
            t->Conectar(banco->params());
            t->iLojaPadrao = 1;
            t->iTRP_CODIGO = 1;
            t->iPNL_CODIGO = 1;
            t->bTRP_REGTEMPOPRODUCAO = true;
            t->bTRP_ENVIARPEDIDOPAINELSENHA = true;
        }
        md.relogioServidor = [] { return QDateTime(kData, QTime(10, 1, 1)); };
        outro.relogioServidor = [] { return QDateTime(kData, QTime(10, 2, 2)); };
    }
    void TearDown() override { definirEsperaConflito(nullptr); }

    // What a screen shows of the order now: its rows with their situations.
    static std::vector<LinhaVista> vistas(const PedidoGravado& p) {
        std::vector<LinhaVista> v;
        for (const auto& l : p.linhas)
            v.push_back(LinhaVista{l.seq, l.seqAux, situacao(p, l)});
        return v;
    }
    static QString situacao(const PedidoGravado& p, const tools::LinhaTRP& l) {
        return banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND "
                                            "CAI_DATA = %1 AND TRP_SEQ = %2 AND TRP_SEQAUX = %3")
                                 .arg(db::sql::date(p.data), db::sql::integer(l.seq), db::sql::integer(l.seqAux)))
            .trimmed();
    }
    static QString situacoes(const PedidoGravado& p) {
        QString s;
        for (const auto& l : p.linhas) s += situacao(p, l);
        return s;
    }
    // The sale items' finish times, in item order ("-" for none).
    static QString itensComFim(const PedidoGravado& p) {
        QStringList fins;
        for (const auto& l : p.linhas) {
            const QString fim = banco->scalar(QStringLiteral("SELECT VIT_HRPRODUCAOFIM FROM VENDAITEM WHERE LOJ_CODIGO "
                                                             "= 1 AND CAI_DATA = %1 AND VEN_CONTROLE = %2 AND "
                                                             "VIT_NUMLANCTO = %3")
                                                  .arg(db::sql::date(p.data))
                                                  .arg(p.venControle)
                                                  .arg(l.numLancto));
            fins << (fim.isEmpty() ? QStringLiteral("-") : fim);
        }
        return fins.join(QLatin1Char(','));
    }
    // The finish times of the station's rows, "first-last".
    static QString finsTRP() {
        return banco->scalar(QStringLiteral("SELECT MIN(TRP_HRPRODUCAOFIM) FROM TRP")) + QLatin1Char('-') +
               banco->scalar(QStringLiteral("SELECT MAX(TRP_HRPRODUCAOFIM) FROM TRP"));
    }
    static int senhas() { return banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA")).toInt(); }

    // The action as a screen builds it from the rows it shows.
    static Alteracao alteracao(Acao acao, const PedidoGravado& p, const std::vector<LinhaVista>& mostradas) {
        Alteracao a;
        a.pedido = ChavePedido{p.data, p.venControle, p.ctrlVenda, p.hrProducaoIni};
        const auto naSituacao = [&](const QString& s) {
            for (const LinhaVista& v : mostradas)
                if (v.situacao == s) a.linhas.push_back(v);
        };
        switch (acao) {
        case Acao::BaixarItem:
            if (mostradas.front().situacao == db::situacao::Aberto) a.linhas.push_back(mostradas.front());
            a.para = db::situacao::Baixado;
            a.carimbarItens = true;
            break;
        case Acao::BaixarPedido:
            naSituacao(db::situacao::Aberto);
            a.para = db::situacao::Baixado;
            a.pedidoBaixado = db::Sim;
            a.carimbarItens = true;
            a.chamarSenha = true;
            break;
        case Acao::Segurar:
            naSituacao(db::situacao::Aberto);
            a.para = db::situacao::EmEspera;
            a.gravarFim = false;
            break;
        case Acao::Liberar:
            naSituacao(db::situacao::EmEspera);
            a.para = db::situacao::Aberto;
            a.gravarFim = false;
            break;
        case Acao::Reabrir:
            if (mostradas.front().situacao == db::situacao::Baixado) a.linhas.push_back(mostradas.front());
            a.para = db::situacao::Aberto;
            break;
        }
        return a;
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
    TMD outro;
};
test::TestDatabase* EscritaProducao::banco = nullptr;

struct Corrida {
    Acao primeira;       // the other terminal's, done first
    Acao segunda;        // this terminal's, on the rows as it showed them before
    bool mesmoPedido;
    QString antes;       // the order's rows before both ("AA", "EE", "FA")
    QString depois;      // this terminal's order afterwards
    int movidasSegunda;  // rows this terminal's write changed
    int senhasFinal;
    QString aviso;       // what this terminal's cook reads
};

TEST_F(EscritaProducao, TwoTerminalsActingOnWhatTheirScreensShowed) {
    const QString jaBaixado = QStringLiteral("Pedido já baixado em outro terminal");
    const QString alterado = QStringLiteral("Pedido já alterado em outro terminal");
    const QString parte = QStringLiteral("Parte do pedido já havia sido alterada em outro terminal");
    const std::vector<Corrida> casos = {
        // The same order: the second write finds what the first did.
        {Acao::BaixarPedido, Acao::BaixarPedido, true, "AA", "FF", 0, 1, jaBaixado},
        {Acao::BaixarItem, Acao::BaixarPedido, true, "AA", "FF", 1, 1, parte},
        {Acao::BaixarPedido, Acao::BaixarItem, true, "AA", "FF", 0, 1, "Item já produzido"},
        {Acao::BaixarItem, Acao::BaixarItem, true, "AA", "FA", 0, 0, "Item já produzido"},
        {Acao::Segurar, Acao::BaixarPedido, true, "AA", "EE", 0, 0, alterado},
        {Acao::BaixarPedido, Acao::Segurar, true, "AA", "FF", 0, 1, alterado},
        {Acao::Liberar, Acao::Liberar, true, "EE", "AA", 0, 0, alterado},
        {Acao::Reabrir, Acao::Reabrir, true, "FA", "AA", 0, 0, "Item já alterado em outro terminal"},
        // A stale reopen of an item whose order the other terminal completed meanwhile:
        // the reopen goes through only because the cook saw the item produced, as it is.
        {Acao::BaixarPedido, Acao::Reabrir, true, "FA", "AF", 1, 1, ""},
        // Other orders are never touched by a stale screen.
        {Acao::BaixarPedido, Acao::BaixarPedido, false, "AA", "FF", 2, 2, ""},
        {Acao::Segurar, Acao::BaixarItem, false, "AA", "FA", 1, 0, ""},
    };
    for (const Corrida& caso : casos) {
        SCOPED_TRACE(std::string(nome(caso.primeira)) + " then " + nome(caso.segunda) +
                     (caso.mesmoPedido ? " on the same order" : " on another order"));
        banco->apagarPedidos();
        banco->exec(QStringLiteral("DELETE FROM SENHA"));
        dialogos.limpar();
        tools::Cenario c(banco->admin());
        const PedidoGravado deste = c.venda(pedido(QTime(10, 0), {"A", "B"}));
        const PedidoGravado doOutro = caso.mesmoPedido ? deste : c.venda(pedido(QTime(10, 0), {"C", "D"}));
        for (const PedidoGravado* p : {&deste, &doOutro}) {
            int i = 0;
            for (const auto& l : p->linhas)
                banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = '%1' WHERE LOJ_CODIGO = 1 AND CAI_DATA = %2 "
                                           "AND TRP_SEQ = %3 AND TRP_SEQAUX = %4")
                                .arg(caso.antes.at(i++))
                                .arg(db::sql::date(p->data))
                                .arg(l.seq)
                                .arg(l.seqAux));
        }
        const std::vector<LinhaVista> mostradasAqui = vistas(deste);
        const std::vector<LinhaVista> mostradasLa = vistas(doOutro);

        const Resultado primeira = Gravar(outro, alteracao(caso.primeira, doOutro, mostradasLa));
        EXPECT_GT(primeira.movidas, 0);
        const Resultado segunda = Gravar(md, alteracao(caso.segunda, deste, mostradasAqui));

        EXPECT_EQ(situacoes(deste), caso.depois);
        EXPECT_EQ(segunda.movidas, caso.movidasSegunda);
        // The write tells whether it left this order finished, as the rows now say.
        EXPECT_EQ(segunda.pedidoEncerrado,
                  std::all_of(caso.depois.begin(), caso.depois.end(), [](QChar s) { return s == u'F' || s == u'C'; }));
        EXPECT_EQ(senhas(), caso.senhasFinal);
        EXPECT_EQ(AvisoDoResultado(segunda, caso.segunda == Acao::BaixarItem || caso.segunda == Acao::Reabrir),
                  caso.aviso);
        // A sale item is stamped by the write that produced its row, and only then.
        if (caso.mesmoPedido && caso.depois == QStringLiteral("FF") && caso.primeira == Acao::BaixarPedido) {
            EXPECT_EQ(itensComFim(deste), QStringLiteral("10:02:02,10:02:02"));
        }
    }
}

// Both terminals complete the same order at the same moment: this one meets the rows
// the other has locked and not committed, waits, then finds them produced. One ticket,
// the other terminal's finish times, and no error box.
TEST_F(EscritaProducao, AtTheSameMomentTheLaterWriteWaitsAndChangesNothing) {
    tools::Cenario c(banco->admin());
    const PedidoGravado v = c.venda(pedido(QTime(10, 0), {"A", "B"}));
    const std::vector<LinhaVista> mostradas = vistas(v);

    // The other terminal has locked the order's rows, produced them and called the
    // ticket, and has not committed yet.
    test::OutraTransacao emCurso(
        banco->params(),
        {QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F', TRP_HRPRODUCAOFIM = '10:02:02' WHERE LOJ_CODIGO = 1 AND "
                        "VEN_CONTROLE = %1")
             .arg(v.venControle),
         QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, VEN_CONTROLE, CAI_DATA, SEN_SENHA) VALUES "
                        "(1, 1, 1, %1, %2, '1')")
             .arg(v.venControle)
             .arg(db::sql::date(v.data))});
    int esperas = 0;
    definirEsperaConflito([&](std::chrono::milliseconds espera) {
        EXPECT_EQ(espera, std::chrono::milliseconds(100));
        if (++esperas == 2) emCurso.confirmar();
    });
    const Resultado r = Gravar(md, alteracao(Acao::BaixarPedido, v, mostradas));

    EXPECT_EQ(esperas, 2);
    EXPECT_EQ(r.movidas, 0);
    EXPECT_EQ(situacoes(v), QStringLiteral("FF"));
    EXPECT_EQ(finsTRP(), QStringLiteral("10:02:02-10:02:02"));
    EXPECT_EQ(itensComFim(v), QStringLiteral("-,-"));
    EXPECT_EQ(senhas(), 1);
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << dialogos.caixas.join(QLatin1Char('|')).toStdString();
}

// An order whose rows were all cancelled at the till is cleared with its cancelled rows,
// and nobody is called for it; a cancelled row goes with the open ones it was shown with.
TEST_F(EscritaProducao, ClearingACancelledOrderCallsNobody) {
    tools::Cenario c(banco->admin());
    const PedidoGravado cancelado = c.venda(pedido(QTime(10, 0), {"A", "B"}));
    const PedidoGravado comCancelado = c.venda(pedido(QTime(10, 0, 30), {"C", "D"}));
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'C' WHERE VEN_CONTROLE = %1 OR (VEN_CONTROLE = %2 AND "
                               "TRP_SEQ = %3)")
                    .arg(cancelado.venControle)
                    .arg(comCancelado.venControle)
                    .arg(comCancelado.linhas[1].seq));
    for (const PedidoGravado* p : {&cancelado, &comCancelado}) {
        Alteracao a;
        a.pedido = ChavePedido{p->data, p->venControle, p->ctrlVenda, p->hrProducaoIni};
        a.linhas = vistas(*p);
        a.acompanhantes = {db::situacao::Cancelado};
        a.para = db::situacao::Baixado;
        a.chamarSenha = true;
        EXPECT_EQ(Gravar(md, a).movidas, 2);
    }
    EXPECT_EQ(situacoes(cancelado), QStringLiteral("FF"));
    EXPECT_EQ(situacoes(comCancelado), QStringLiteral("FF"));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT CAST(LIST(VEN_CONTROLE) AS VARCHAR(20)) FROM SENHA")),
              QString::number(comCancelado.venControle));
}

// The same action twice — a double tap, or a retry after an answer that never came —
// has the effect of once.
TEST_F(EscritaProducao, TheSameActionTwiceIsDoneOnce) {
    tools::Cenario c(banco->admin());
    const PedidoGravado v = c.venda(pedido(QTime(10, 0), {"A", "B"}));
    const Alteracao a = alteracao(Acao::BaixarPedido, v, vistas(v));
    EXPECT_EQ(Gravar(md, a).movidas, 2);
    md.relogioServidor = [] { return QDateTime(kData, QTime(10, 5, 0)); };
    const Resultado denovo = Gravar(md, a);
    EXPECT_TRUE(denovo.nada());
    EXPECT_EQ(senhas(), 1);
    EXPECT_EQ(finsTRP(), QStringLiteral("10:01:01-10:01:01"));
    EXPECT_EQ(itensComFim(v), QStringLiteral("10:01:01,10:01:01"));
}

}  // namespace

namespace {

// The journal's rows, oldest first: "action how rows terminal sale/control start".
QStringList linhasDoDiario(test::TestDatabase& banco) {
    db::Transaction tr(banco.admin(), db::TransactionKind::ReadCommittedNoWait);
    db::Dataset d(&tr, QStringLiteral("SELECT DIA_ACAO, DIA_COMO, DIA_LINHAS, DIA_TERMINAL, VEN_CONTROLE, "
                                      "TRP_CTRLVENDA, TRP_HRPRODUCAOINI, CAI_DATA, DIA_MOMENTO FROM TRP_DIARIO "
                                      "ORDER BY DIA_SEQ"));
    d.open();
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i) {
        r << QStringLiteral("%1 %2 %3 t%4 %5/%6 %7 %8")
                 .arg(d.value(i, 0).asString(), d.value(i, 1).asString())
                 .arg(d.value(i, 2).asInteger())
                 .arg(d.value(i, 3).asInteger())
                 .arg(d.value(i, 4).asInteger())
                 .arg(d.value(i, 5).asInteger())
                 .arg(d.value(i, 6).asTime().toString(QStringLiteral("hh:mm")), d.value(i, 7).asDate().toString(Qt::ISODate));
        EXPECT_FALSE(d.value(i, 8).isNull());  // the server's time of the write
    }
    tr.commit();
    return r;
}

}  // namespace

// Every write of a terminal with the journal leaves one row there, in its own
// transaction: what the rows became, who did it, how many moved. A write the server
// refuses leaves none, and a write that moves nothing records nothing.
TEST_F(EscritaProducao, TheJournalRecordsEachWriteInItsOwnTransaction) {
    ASSERT_TRUE(diario::CriarSeAusente(banco->admin(), [](const QString&) {}));
    // Twice: the second finds it there.
    ASSERT_TRUE(diario::CriarSeAusente(banco->admin(), [](const QString&) {}));
    banco->exec(QStringLiteral("DELETE FROM TRP_DIARIO"));
    md.bDiario = true;
    md.iTerminalTRP = 3;
    tools::Cenario c(banco->admin());
    const PedidoGravado v = c.venda(pedido(QTime(10, 0), {"A", "B"}));
    const QString chave = QStringLiteral("%1/%2 10:00 2015-09-09").arg(v.venControle).arg(v.ctrlVenda);

    const struct {
        Acao acao;
        bool automatica;
        QString linha;  // the journal's new row
    } casos[] = {
        {Acao::Segurar, false, QStringLiteral("E C 2 t3 ") + chave},
        {Acao::Liberar, false, QStringLiteral("L C 2 t3 ") + chave},
        {Acao::BaixarItem, false, QStringLiteral("F C 1 t3 ") + chave},
        {Acao::Reabrir, false, QStringLiteral("R C 1 t3 ") + chave},
        {Acao::BaixarPedido, true, QStringLiteral("F V 2 t3 ") + chave},
    };
    QStringList esperadas;
    for (const auto& caso : casos) {
        SCOPED_TRACE(nome(caso.acao));
        Alteracao a = alteracao(caso.acao, v, vistas(v));
        a.automatica = caso.automatica;
        const Resultado r = Gravar(md, a);
        EXPECT_GT(r.movidas, 0);
        esperadas << caso.linha;
        EXPECT_EQ(linhasDoDiario(*banco), esperadas);
    }

    // Nothing moved (the order is already produced): nothing recorded.
    Gravar(md, alteracao(Acao::BaixarPedido, v, vistas(v)));
    EXPECT_EQ(linhasDoDiario(*banco), esperadas);

    // The server refuses the write: neither the rows nor the journal change.
    const PedidoGravado recusado = c.venda(pedido(QTime(11, 0), {"C"}));
    banco->exec(QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'recusada'"));
    banco->exec(QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA FOR TRP BEFORE UPDATE AS BEGIN "
                               "IF (NEW.VEN_CONTROLE = %1) THEN EXCEPTION E_TESTE_RECUSA; END")
                    .arg(recusado.venControle));
    EXPECT_THROW(Gravar(md, alteracao(Acao::BaixarPedido, recusado, vistas(recusado))), db::DbError);
    banco->exec(QStringLiteral("DROP TRIGGER T_TESTE_RECUSA"));
    banco->exec(QStringLiteral("DROP EXCEPTION E_TESTE_RECUSA"));
    EXPECT_EQ(situacoes(recusado), QStringLiteral("A"));
    EXPECT_EQ(linhasDoDiario(*banco), esperadas);
    md.bDiario = false;
}
