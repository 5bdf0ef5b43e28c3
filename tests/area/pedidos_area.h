/*
 * Builds each test's world before the view opens: SetUp clears the orders, registers the station
 * and tills 1 to 4 through the scenario, connects md and ties its server clock to the fixture's
 * agora. A test writes sales with venda, sets any md fields it needs, then calls abrir, which
 * builds the logic from md, so settings made after abrir are not seen by that logic. The line
 * helpers and the database readers then check the panels and the TRP and VENDAITEM rows.
 */
#pragma once
// What the area view's tests share: a station in display mode "A" fed by tills 1 and
// 2, the server's clock fixed at 10:00, items as a till sends them, and reading a
// panel's lines by their text.

#include "area/trp_quenzo_mult.h"

#include "db/sql_text.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace trp::test {

inline const QDate kHoje(2024, 5, 10);

// composto follows from whether any components were given; quantity is in thousandths, so the
// default 1000 is one unit and 500 is half.
inline tools::ItemPedido itemArea(const char* descricao, const char* situacao = "A",
                                  std::vector<tools::ItemPedido> comp = {}, std::int64_t qtdeMilesimos = 1000) {
    tools::ItemPedido i;
    i.descricao = QString::fromUtf8(descricao);
    i.situacao = QString::fromLatin1(situacao);
    i.qtdeMilesimos = qtdeMilesimos;
    i.componentes = std::move(comp);
    i.composto = !i.componentes.empty();
    return i;
}

class DialogosAvisos : public RecordingDialogs {
public:
    void exibirMensagem(const QString& titulo, const QString& texto, bool expandido) override {
        // A message shown not expanded gets " (pequeno)" appended, so a test can tell the two
        // sizes apart; the base call keeps RecordingDialogs' own records filled too.
        avisos << titulo + QStringLiteral(": ") + texto + (expandido ? QString() : QStringLiteral(" (pequeno)"));
        RecordingDialogs::exibirMensagem(titulo, texto, expandido);
    }
    QStringList avisos;
};

class TelaGravada : public TelaTRPQuenzoMult {
public:
    void Encerrar() override { encerrado = true; }
    void DevolverFocoPDV() override { ++focosDevolvidos; }
    void Restaurar() override { ++restauracoes; }
    void Minimizar() override { ++minimizacoes; }
    void PainelAlterado(int) override { ++paineisEscritos; }
    void TemposDoPainelAlterados(int) override { ++temposMovidos; }
    bool encerrado = false;
    int paineisEscritos = 0;  // panels whose lines were written anew
    int temposMovidos = 0;    // panels that kept their lines, only the times moved
    int focosDevolvidos = 0;
    int restauracoes = 0;
    int minimizacoes = 0;
};

class AreaFixture : public ::testing::Test {
protected:
    // banco is shared by every test of a suite, so criarBanco must run in SetUpTestSuite before
    // any SetUp dereferences it.
    static void criarBanco(const QString& nome) { banco = new TestDatabase(nome); }
    static void apagarBanco() {
        delete banco;
        banco = nullptr;
    }

    void SetUp() override {
        // The database outlives each test, so its orders are cleared first and no test sees
        // another's sales.
        banco->apagarPedidos();
        cenario = std::make_unique<tools::Cenario>(banco->admin());
        estacao.tipo = QStringLiteral("A");
        estacao.pdvArea[0] = 1;
        estacao.pdvArea[1] = 2;
        cenario->estacao(estacao);
        cenario->pdv(1, 1, QStringLiteral("Caixa 1"));
        cenario->pdv(1, 2, QStringLiteral("Caixa 2"));
        cenario->pdv(1, 3, QStringLiteral("Caixa 3"));
        cenario->pdv(1, 4, QStringLiteral("Caixa 4"));
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        // Panels are numbered from 1, so element i is the till of panel i (panel 1 to till 1,
        // panel 4 to till 4); element 0 is 0.
        md.aPDV_CODIGOAREA = {0, 1, 2, 3, 4};
        md.bTRP_REGTEMPOPRODUCAO = true;
        md.iFontTRP = 12;
        agora = QDateTime(kHoje, QTime(10, 0));
        // The lambda reads agora at each call, so a test that assigns agora later moves the view's
        // clock for the next tick.
        md.relogioServidor = [this] { return agora; };
    }

    tools::PedidoGravado venda(QTime hora, std::vector<tools::ItemPedido> itens, int pdv, int tipoVenda = 1) {
        tools::NovoPedido p;
        p.data = kHoje;
        p.hora = hora;
        p.pdv = pdv;
        p.tipoVenda = tipoVenda;
        p.itens = std::move(itens);
        return cenario->venda(p);
    }

    // Opens the view with that many panels on a screen of that width.
    void abrir(int paineis, int largura = 1280) {
        // ASSERT_TRUE in a void helper only leaves abrir; the calling test goes on unless it
        // checks for fatal failures.
        md.iTRP_QTDEAREA = static_cast<std::int16_t>(paineis);
        logica = std::make_unique<TRPQuenzoMultLogica>(md);
        ASSERT_TRUE(logica->Exibir(QRect(0, 0, largura, 1024), 31));
    }

    QStringList textos(int painel) const {
        QStringList r;
        for (const area::LinhaArea& l : logica->painel(painel).linhas) r << l.LINHA;
        return r;
    }
    // Only item lines are searched and the first whose text contains the description wins; with no
    // match a failure is recorded and -1 is returned.
    int indice(int painel, const char* descricao) const {
        const auto& l = logica->painel(painel).linhas;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].TIPO == area::kTipoItem && l[i].LINHA.contains(QString::fromUtf8(descricao))) return static_cast<int>(i);
        ADD_FAILURE() << "no line " << descricao;
        return -1;
    }
    const area::LinhaArea& linha(int painel, const char* descricao) const {
        return logica->painel(painel).linhas[static_cast<std::size_t>(indice(painel, descricao))];
    }
    void selecionar(int painel, const char* descricao) { logica->SelecionarLinha(painel, indice(painel, descricao)); }
    void tocar(int painel, const char* descricao) { logica->ToqueLinha(painel, indice(painel, descricao)); }

    // linhaGravada is an index into the recorded sale's lines; its seq and seqAux, with the sale's
    // date, select the one TRP row.
    std::string situacao(const tools::PedidoGravado& g, int linhaGravada) {
        return banco
            ->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE CAI_DATA = %1 AND TRP_SEQ = %2 AND TRP_SEQAUX = %3")
                         .arg(db::sql::date(g.data), db::sql::integer(g.linhas[linhaGravada].seq),
                              db::sql::integer(g.linhas[linhaGravada].seqAux)))
            .toStdString();
    }
    QString fimTRP(const tools::PedidoGravado& g, int linhaGravada) {
        return banco->scalar(
            QStringLiteral("SELECT TRP_HRPRODUCAOFIM FROM TRP WHERE CAI_DATA = %1 AND TRP_SEQ = %2 AND TRP_SEQAUX = %3")
                .arg(db::sql::date(g.data), db::sql::integer(g.linhas[linhaGravada].seq),
                     db::sql::integer(g.linhas[linhaGravada].seqAux)));
    }
    // The sale item is found by store 1, the sale's control and the line's launch number, so a
    // header line's number reads its own item's time.
    QString fimVendaItem(const tools::PedidoGravado& g, int linhaGravada) {
        return banco->scalar(QStringLiteral("SELECT VIT_HRPRODUCAOFIM FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND "
                                            "CAI_DATA = %1 AND VEN_CONTROLE = %2 AND VIT_NUMLANCTO = %3")
                                 .arg(db::sql::date(g.data), db::sql::integer(g.venControle),
                                      db::sql::integer(g.linhas[linhaGravada].numLancto)));
    }

    static inline TestDatabase* banco = nullptr;
    std::unique_ptr<tools::Cenario> cenario;
    tools::Estacao estacao;
    TMD md;
    QDateTime agora;
    DialogosAvisos dialogos;
    std::unique_ptr<TRPQuenzoMultLogica> logica;
};

}  // namespace trp::test
