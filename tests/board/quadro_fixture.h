/*
 * Gives the order-board tests a shared fixture: one test database per suite, emptied of orders
 * before each test, a scenario that writes a station in display mode "M" and two tills of store 1,
 * and a TMD connected to it whose server clock answers with the fixture's agora. abrir builds a
 * fresh board logic on the recording screen, sets its number of areas, runs a subclass hook, then
 * shows it inside Executar. The helpers after it read what the board holds per area: which areas
 * have an order and the sale control number of each shown order. One more helper completes an
 * order's rows straight in TRP.
 */
#pragma once
// What the order board's tests share: a station in display mode "M" on the test
// server, the server's clock fixed at 10:00, orders written as a till writes them,
// and a screen that records what the board asked it to show.

#include "board/trp_multiplos_pedidos.h"

#include "db/sql_text.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace trp::test {

// One fixed day for both the written orders and agora, so the waiting times never depend on the
// real date.
inline const QDate kHoje(2024, 5, 10);

// Sets only the description and the situation, "A" unless given; the description is read as UTF-8
// so accented names match the rows the board loads.
inline tools::ItemPedido item(const char* descricao, const char* situacao = "A") {
    tools::ItemPedido i;
    i.descricao = QString::fromUtf8(descricao);
    i.situacao = QString::fromLatin1(situacao);
    return i;
}

// Keeps only the area index of each selection and a count of help requests, for the tests to
// inspect.
class TelaQuadroGravada : public TelaTRPMultiplosPedidos {
public:
    void AreaSelecionada(int, int a) override { selecoes.push_back(a); }
    void ExibirAjuda() override { ++ajudas; }
    std::vector<int> selecoes;
    int ajudas = 0;
};

class QuadroFixture : public ::testing::Test {
protected:
    static void criarBanco(const QString& nome) { banco = new TestDatabase(nome); }
    // Resets the pointer after deleting, so no dangling database is left between suites.
    static void apagarBanco() {
        delete banco;
        banco = nullptr;
    }

    // Orders are deleted first so each test starts with an empty board; the station and tills are
    // written before md connects.
    void SetUp() override {
        banco->apagarPedidos();
        cenario = std::make_unique<tools::Cenario>(banco->admin());
        estacao.tipo = QStringLiteral("M");
        cenario->estacao(estacao);
        cenario->pdv(1, 1, QStringLiteral("Caixa 1"));
        cenario->pdv(1, 2, QStringLiteral("Caixa Dois Com Nome Longo"));
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        md.sTRP_TIPO = QStringLiteral("M");
        md.bTRP_MUDARCOR = true;
        md.iTRP_MUDARCORTEMPO = 600;
        md.iFontAreaPedido = 8;
        // At 10:00, an order sold at 9:50 shows ten minutes of waiting.
        agora = QDateTime(kHoje, QTime(10, 0));
        // Captures this, so a test that changes agora moves the server clock the logic reads.
        md.relogioServidor = [this] { return agora; };
    }

    tools::PedidoGravado venda(QTime hora, std::vector<tools::ItemPedido> itens = {item("X-Burger")},
                               int tipoVenda = 1) {
        tools::NovoPedido p;
        p.data = kHoje;
        p.hora = hora;
        p.tipoVenda = tipoVenda;
        p.itens = std::move(itens);
        return cenario->venda(p);
    }
    // n orders a minute apart from 8:00.
    std::vector<tools::PedidoGravado> vendas(int n) {
        std::vector<tools::PedidoGravado> r;
        for (int i = 0; i < n; ++i) r.push_back(venda(QTime(8, 0).addSecs(60 * i)));
        return r;
    }

    // The logic is rebuilt on every call; antesDeExibir runs after DefinirAreas and before Exibir,
    // so a subclass's clocks already apply to the first showing. The ASSERT ends only this helper,
    // not the calling test.
    void abrir(int areas) {
        logica = std::make_unique<TRPMultiplosPedidosLogica>(md);
        logica->definirTela(&tela);
        logica->DefinirAreas(areas);
        antesDeExibir();
        ASSERT_TRUE(logica->Executar([&] { logica->Exibir(); }));
    }
    // What a fixture sets on the logic before it first shows (its clocks).
    virtual void antesDeExibir() {}

    int areasComPedido() const {
        int n = 0;
        for (int a = 0; a < logica->nAreas; ++a) n += logica->vazia(a) ? 0 : 1;
        return n;
    }
    // Reads the area's first row, so call it only for an area that is not empty, as vensNaTela
    // does.
    std::int64_t ven(int a) const { return logica->cdsClientAreas[static_cast<std::size_t>(a)].front().VEN_CONTROLE; }
    // Sale numbers in area order, skipping empty areas.
    std::vector<std::int64_t> vensNaTela() const {
        std::vector<std::int64_t> r;
        for (int a = 0; a < logica->nAreas; ++a)
            if (!logica->vazia(a)) r.push_back(ven(a));
        return r;
    }
    // Writes straight to the database, bypassing the board; tests follow it with a timer call so
    // the board reloads.
    void completar(const tools::PedidoGravado& g) {
        banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE CAI_DATA = %1 AND VEN_CONTROLE = %2")
                        .arg(db::sql::date(g.data), db::sql::integer(g.venControle)));
    }

    static inline TestDatabase* banco = nullptr;
    std::unique_ptr<tools::Cenario> cenario;
    tools::Estacao estacao;
    TMD md;
    QDateTime agora;
    RecordingDialogs dialogos;
    TelaQuadroGravada tela;
    std::unique_ptr<TRPMultiplosPedidosLogica> logica;
};

}  // namespace trp::test
