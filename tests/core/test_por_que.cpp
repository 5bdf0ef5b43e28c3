// "Why isn't my order here?": each answer from a small store of three stations, the
// completions written the way the screens write them, so the journal read is the one
// the terminals keep.

#include "core/por_que.h"

#include "core/escrita_producao.h"
#include "services/diario_banco.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <functional>
#include <gtest/gtest.h>

using namespace trp;
using por_que::Pergunta;
using tools::ItemPedido;
using tools::NovoPedido;
using tools::PedidoGravado;

namespace {

// The server clock set in SetUp returns this date, so every sale defaults to "today". Dates
// derived from it feed the expected text: kHoje.addDays(-1) is shown as 09/05/2024.
const QDate kHoje(2024, 5, 10);
// The sale number every case writes and asks about. The "nothing at all" case asks for 41 so that
// no row matches.
constexpr int kNumero = 40;

class PorQue : public ::testing::Test {
public:  // the cases' lambdas build their rows through it
    // One database serves every case. The journal table is created when it is absent, with its
    // messages dropped. Stations 1 to 3 exist so that cases can send a sale to station 2 or 3.
    static void SetUpTestSuite() {
        banco = new test::TestDatabase(QStringLiteral("core_por_que"));
        ASSERT_TRUE(diario::CriarSeAusente(banco->admin(), [](const QString&) {}));
        tools::Cenario c(banco->admin());
        for (int trp : {1, 2, 3}) {
            tools::Estacao e;
            e.trp = trp;
            c.estacao(e);
        }
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    // Each question comes from terminal 1 of station 1 in store 1, with the journal on and the
    // clock at 12:30. A completion journalled by terminal 1 is therefore answered with "neste
    // terminal".
    void SetUp() override {
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        md.iTerminalTRP = 1;
        md.bDiario = true;
        md.relogioServidor = [] { return QDateTime(kHoje, QTime(12, 30)); };
    }
    // The cases share one test, so the loop calls this before each case to drop every order and
    // journal row the previous case left.
    void limpar() {
        banco->apagarPedidos();
        banco->exec(QStringLiteral("DELETE FROM TRP_DIARIO"));
    }

    // Sale kNumero (type, station, date), with one item in the situation given; none
    // without a situation.
    PedidoGravado venda(int tipo = 1, int trp = 1, QDate data = kHoje, const char* situacao = "A") {
        NovoPedido p;
        p.tipoVenda = tipo;
        p.trp = trp;
        p.data = data;
        p.hora = QTime(12, 0);
        p.venControle = kNumero;
        // With a null situation the order gets no item, which the "never sent to production" case
        // relies on.
        if (situacao) {
            ItemPedido i;
            i.descricao = QStringLiteral("Pastel");
            i.situacao = QString::fromLatin1(situacao);
            p.itens = {i};
        }
        return cenario.venda(p);
    }
    // The order completed as a screen does it, by the terminal given, at 12:42.
    void baixar(const PedidoGravado& g, int terminal, bool automatica = false) {
        // The completion is journalled under this terminal at 12:42:10, and the answers show only
        // hours and minutes (12:42).
        md.iTerminalTRP = static_cast<std::int16_t>(terminal);
        md.relogioServidor = [] { return QDateTime(kHoje, QTime(12, 42, 10)); };
        escrita::Alteracao a;
        a.pedido = {g.data, g.venControle, g.ctrlVenda, g.hrProducaoIni};
        // Every line is named as the screen saw it, open ("A"), and moved to "F". The assert that
        // follows demands that every line moved.
        for (const auto& l : g.linhas) a.linhas.push_back({l.seq, l.seqAux, QStringLiteral("A")});
        a.para = QStringLiteral("F");
        a.automatica = automatica;
        ASSERT_EQ(escrita::Gravar(md, a).movidas, static_cast<int>(g.linhas.size()));
        // Restored so the question that follows is asked from terminal 1 at 12:30, whatever
        // terminal completed the order.
        md.iTerminalTRP = 1;
        md.relogioServidor = [] { return QDateTime(kHoje, QTime(12, 30)); };
    }

    static test::TestDatabase* banco;
    TMD md;
    tools::Cenario cenario{banco->admin()};
};
test::TestDatabase* PorQue::banco = nullptr;

// A question carrying only the number. Every other field keeps its default, so each case changes
// just what it needs.
Pergunta balcao(std::int64_t numero = kNumero) {
    Pergunta p;
    p.numero = numero;
    return p;
}

TEST_F(PorQue, EachAnswerFromTheProductionRowsTheSaleTablesAndTheJournal) {
    Pergunta papaFila = balcao();
    papaFila.papaFila = true;
    Pergunta delivery = balcao();
    delivery.tipoVenda = 2;
    Pergunta doDia1 = balcao();
    doDia1.data = QDate(2024, 5, 1);

    struct Caso {
        const char* nome;
        std::function<Pergunta(PorQue&)> montar;  // writes the rows, returns the question
        QString linha;
    };
    const Caso casos[] = {
        {"produced on this terminal", [](PorQue& t) { t.baixar(t.venda(), 1); return balcao(); },
         QStringLiteral("Pedido 40 produzido às 12:42 neste terminal.")},
        {"produced on terminal 2", [](PorQue& t) { t.baixar(t.venda(), 2); return balcao(); },
         QStringLiteral("Pedido 40 produzido às 12:42 no terminal 2.")},
        {"produced automatically as overdue", [](PorQue& t) { t.baixar(t.venda(), 2, true); return balcao(); },
         QStringLiteral("Pedido 40 produzido às 12:42 automaticamente, por tempo esgotado.")},
        {"produced without the journal",
         [](PorQue& t) {
             t.baixar(t.venda(), 2);
             // With the journal turned off, only the production rows answer, so the line names
             // neither the terminal nor the manner of completion.
             t.md.bDiario = false;
             return balcao();
         },
         QStringLiteral("Pedido 40 produzido às 12:42.")},
        {"produced before the journal was kept",
         [](PorQue& t) {
             t.baixar(t.venda(), 2);
             // The rows stay completed but their journal entries are gone, so the answer is the
             // same as without the journal.
             banco->exec(QStringLiteral("DELETE FROM TRP_DIARIO"));
             return balcao();
         },
         QStringLiteral("Pedido 40 produzido às 12:42.")},
        {"on hold", [](PorQue& t) { t.venda(1, 1, kHoje, "E"); return balcao(); },
         QStringLiteral("Pedido 40 em espera.")},
        {"open", [](PorQue& t) { t.venda(); return balcao(); }, QStringLiteral("Pedido 40 em aberto.")},
        {"sent to another station", [](PorQue& t) { t.venda(1, 3); return balcao(); },
         QStringLiteral("Pedido 40 enviado à estação 3.")},
        {"cancelled at the till", [](PorQue& t) { t.venda(1, 1, kHoje, "C"); return balcao(); },
         QStringLiteral("Pedido 40 cancelado no caixa.")},
        {"a sale cancelled before it was sent",
         [](PorQue&) {
             // A VENDA row cancelled at the till with no production rows at all still answers as
             // cancelled.
             banco->exec(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO) "
                                        "VALUES (1, '2024/05/10', 40, 'C')"));
             return balcao();
         },
         QStringLiteral("Pedido 40 cancelado no caixa.")},
        {"never sent to production", [](PorQue& t) { t.venda(1, 1, kHoje, nullptr); return balcao(); },
         QStringLiteral("Pedido 40 não foi enviado à produção.")},
        {"a pre-sale never sent",
         [papaFila](PorQue& t) {
             // A pre-sale with no items, asked for under its own control number as a "papaFila"
             // question. The number is known only once written, hence the %1 in the expected line.
             NovoPedido p;
             p.data = kHoje;
             const PedidoGravado g = t.cenario.preVenda(p);
             Pergunta q = papaFila;
             q.numero = g.ctrlVenda;
             return q;
         },
         QStringLiteral("Pedido %1 não foi enviado à produção.")},
        {"a counter number that is a pre-sale",
         [](PorQue& t) {
             NovoPedido p;
             p.data = kHoje;
             // With one item the pre-sale is in production, and asking for its number at the
             // counter answers that it is Papa-fila.
             p.itens = {ItemPedido{}};
             return balcao(t.cenario.preVenda(p).ctrlVenda);
         },
         QStringLiteral("Pedido %1 é Papa-fila.")},
        {"a sale paid from a pre-sale",
         [](PorQue& t) {
             NovoPedido p;
             p.data = kHoje;
             p.itens = {ItemPedido{}};
             const PedidoGravado pv = t.cenario.preVenda(p);
             // The pre-sale becomes sale 40, so the counter question for 40 is answered through
             // the pre-sale.
             t.cenario.converterPreVenda(pv, kNumero);
             return balcao();
         },
         QStringLiteral("Pedido 40 é a pré-venda 1 (Papa-fila).")},
        {"sent as another sale type", [delivery](PorQue& t) { t.venda(1); return delivery; },
         QStringLiteral("Pedido 40 é do tipo Balcão.")},
        {"yesterday's, produced", [](PorQue& t) { t.baixar(t.venda(1, 1, kHoje.addDays(-1)), 1); return balcao(); },
         QStringLiteral("Pedido 40 é de 09/05/2024, produzido às 12:42 neste terminal.")},
        {"of an earlier date", [](PorQue& t) { t.venda(1, 2, QDate(2024, 4, 2)); return balcao(); },
         QStringLiteral("Pedido 40 é de 02/04/2024.")},
        {"a date asked for that does not have it", [doDia1](PorQue& t) { t.venda(); return doDia1; },
         QStringLiteral("Pedido 40 é de 10/05/2024.")},
        {"a table's number", [](PorQue& t) {
             NovoPedido p;
             // A table sale (type 3) whose table number 33 is in ctrlVenda2. It is asked for with
             // numeroDaMesa and its one item is on hold.
             p.tipoVenda = 3;
             p.data = kHoje;
             p.ctrlVenda2 = 33;
             p.itens = {ItemPedido{}};
             p.itens[0].situacao = QStringLiteral("E");
             t.cenario.venda(p);
             Pergunta q = balcao(33);
             q.tipoVenda = 3;
             q.numeroDaMesa = true;
             return q;
         },
         QStringLiteral("Pedido 33 em espera.")},
        {"nothing at all", [](PorQue& t) { t.venda(2, 1); return balcao(41); }, QStringLiteral("Pedido não encontrado.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpar();
        // The case "produced without the journal" turns the journal off, so it is set back on
        // before every case.
        md.bDiario = true;
        const Pergunta p = c.montar(*this);
        // %1 takes the number the case returned, such as a pre-sale's control number.
        const QString esperada = c.linha.contains(QLatin1String("%1")) ? c.linha.arg(p.numero) : c.linha;
        // A read that fails yields "(falhou)", so it shows up as a mismatch in the test output
        // instead of an empty optional.
        EXPECT_EQ(por_que::PorQueNaoEsta(md, p).value_or(QStringLiteral("(falhou)")), esperada);
    }
}

// The latest date answers before the one before, and on a date the station's own rows
// before another station's.
TEST_F(PorQue, TheStationsOwnLatestOrderAnswers) {
    limpar();
    // Today's sale on station 3 outranks yesterday's, even though yesterday's was produced on this
    // station. The first answer therefore points to station 3.
    const PedidoGravado hoje = venda(1, 3);      // today on station 3
    baixar(venda(1, 1, kHoje.addDays(-1)), 2);  // yesterday here, produced on terminal 2
    EXPECT_EQ(por_que::PorQueNaoEsta(md, balcao()), QStringLiteral("Pedido 40 enviado à estação 3."));

    // More of today's sale: sent to station 2, then here and produced.
    const auto mais = [&](int trp, QTime hora) {
        NovoPedido p;
        p.trp = trp;
        p.hora = hora;
        p.itens = {ItemPedido{}};
        return cenario.maisItensNaVenda(hoje, p);
    };
    mais(2, QTime(12, 5));
    // With rows on stations 2 and 3 and none here, both stations are named in the answer.
    EXPECT_EQ(por_que::PorQueNaoEsta(md, balcao()), QStringLiteral("Pedido 40 enviado às estações 2 e 3."));
    // Once today's sale has a completed row on this station, that row answers ahead of the other
    // stations'.
    baixar(mais(1, QTime(12, 10)), 1);
    EXPECT_EQ(por_que::PorQueNaoEsta(md, balcao()), QStringLiteral("Pedido 40 produzido às 12:42 neste terminal."));
}

TEST(PorQueMensagem, TheSearchesTextComesFirst) {
    // The search's text comes first, then the reason, joined by a carriage return.
    EXPECT_EQ(por_que::ComMotivo(QStringLiteral("Pedido não encontrado."), QStringLiteral("Pedido 4 em espera.")),
              QStringLiteral("Pedido não encontrado.\rPedido 4 em espera."));
    // Nothing more to say, or a read that failed: the search's text alone.
    EXPECT_EQ(por_que::ComMotivo(QStringLiteral("Pedido não encontrado. "), por_que::kNaoEncontrado),
              QStringLiteral("Pedido não encontrado. "));
    // A read that failed (nullopt) adds nothing, just as kNaoEncontrado does, and the text is
    // returned unchanged, trailing space included.
    EXPECT_EQ(por_que::ComMotivo(QStringLiteral("X"), std::nullopt), QStringLiteral("X"));
}

}  // namespace
