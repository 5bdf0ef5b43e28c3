#pragma once
// Scenario builders: write what the suite's tills, pre-sale stations and back office
// write, so tests, the demo and the till simulator start from realistic rows.

#include "db/connection.h"
#include "db/transaction.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <vector>

namespace trp::tools {

// CADTRP: one production station.
struct Estacao {
    int loja = 1;
    int trp = 1;
    QString descricao = QStringLiteral("Cozinha");
    std::optional<QString> tipo = QStringLiteral("P");  // nullopt writes NULL
    int qtdeArea = 8;
    QString mudarCor = QStringLiteral("S");
    int mudarCorTempo = 600;
    QString ocultarPedido = QStringLiteral("N");
    int ocultarPedidoTempo = 0;
    QString regTempoProducao = QStringLiteral("S");
    QString permitirBaixa = QStringLiteral("S");
    int pdvArea[4] = {1, 2, 0, 0};
    QString enviarPedidoPainelSenha = QStringLiteral("N");
    int pnl = 1;
};

// The store settings of CONFIGGERAL.
struct ConfigLoja {
    QString balTrpPorLancto = QStringLiteral("N");
    QString delTrpPorLancto = QStringLiteral("N");
    QString mesTrpPorLancto = QStringLiteral("N");
    QString carTrpPorLancto = QStringLiteral("N");
    QString tipoVendaAbertura = QStringLiteral("N");
    QString tipoVendaPdv = QStringLiteral("N");
    QString balInfLegenda;
    QString balPegarInf = QStringLiteral("N");
    QString delPegarInf = QStringLiteral("N");
    QString ctrlImprUnicoBalcaoDelivery = QStringLiteral("N");
    int trpMontagemQtde = 3;
};

// One item of an order: a main row and, for combined and composite products, the
// component rows that follow it.
struct ItemPedido {
    int codProduto = 1;
    QString descricao;
    std::int64_t qtdeMilesimos = 1000;  // DECIMAL(18,3) as thousandths: 2.5 is 2500
    QString unidade = QStringLiteral("UN");
    QString situacao = QStringLiteral("A");
    QString obsDigitada = QStringLiteral("N");
    // A combined item's components are sale items of their own; a composite
    // product's components share the main item's number.
    bool combinado = false;
    bool composto = false;
    bool compostoNulo = false;  // TRP_COMPOSTO NULL (read as "N")
    std::vector<ItemPedido> componentes;
};

struct NovoPedido {
    int loja = 1;
    int trp = 1;
    QDate data;                  // CAI_DATA; today when invalid
    QTime hora;                  // TRP_HORA; now when invalid
    std::optional<QTime> hrProducaoIni;  // TRP_HRPRODUCAOINI; hora when absent
    int tipoVenda = 1;           // TRP_TIPOVENDA
    int tipoVendaSite = 0;       // VIT_TIPOVENDASITE
    int pdv = 1;
    int venControle = 0;         // a sale's control; 0 takes the next one
    int ctrlVenda2 = 0;          // table or card number
    int senha = 0;               // TRP_SENHA
    QString infAdicional;
    bool viagem = false;
    QString situacaoVenda = QStringLiteral("A");  // VEN_SITUACAO
    std::optional<int> numeroDelivery;  // VENDADELIVERY.VDE_NUMPEDIDO
    std::optional<int> numeroManual;    // VENDAMANUAL.VMA_NUMERO
    std::optional<int> pager;           // VENDAPAGER, active
    std::optional<int> ctrlAleatorio;   // PREVENDA.PRV_CTRLALEAT
    std::vector<ItemPedido> itens;
};

// One written TRP row.
struct LinhaTRP {
    int seq = 0;
    int seqAux = 0;
    int numLancto = 0;
};

// What a scenario wrote for one order.
struct PedidoGravado {
    int loja = 0;
    int trp = 0;
    QDate data;
    int venControle = 0;   // 0 for a pre-sale not turned into a sale
    int ctrlVenda = 0;     // TRP_CTRLVENDA: the sale's control, or the pre-sale's PRV_CONTROLE
    int prvControle = 0;   // the pre-sale, 0 for a sale
    QTime hrProducaoIni;
    std::vector<LinhaTRP> linhas;
    int primeiroSeq() const { return linhas.empty() ? 0 : linhas.front().seq; }
};

class Cenario {
public:
    // Writes through the connection (attached on first use); each call commits.
    explicit Cenario(db::Connection& connection);

    void estacao(const Estacao& e);
    void pdv(int loja, int pdv, const QString& descricao, const QString& balTrpMontagem = QStringLiteral("N"));
    void tipoVendaLoja(int loja, int codigo, const QString& nome, const QString& descricaoProducao);
    // One row per store with a column per setting.
    void configLojaUmaLinha(int loja, const ConfigLoja& c);
    // One row per setting: CFG_HABILITACAO holds the name, CFG_VALOR the value.
    void configLojaChaveValor(int loja, const ConfigLoja& c);

    // A sale as a till writes it: VENDA, VENDAITEM and the station's TRP rows, with
    // delivery, manual-invoice and pager rows when asked.
    PedidoGravado venda(NovoPedido pedido);
    // A pre-sale: PREVENDA, PREVENDAITEM and TRP rows with VEN_CONTROLE 0 and
    // TRP_CTRLVENDA = PRV_CONTROLE.
    PedidoGravado preVenda(NovoPedido pedido);
    // The pre-sale becomes a sale: VENDA and VENDAITEM rows, and the pre-sale items
    // point at them. The TRP rows keep VEN_CONTROLE 0. Returns the sale's control.
    int converterPreVenda(const PedidoGravado& preVenda, int venControle = 0);
    // Another production start of an existing sale (a second order on the station).
    PedidoGravado maisItensNaVenda(const PedidoGravado& venda, NovoPedido pedido);
    // The selling side cancels a row.
    void cancelarLinha(int loja, int trp, const QDate& data, int seq, int seqAux = 1);
    // The selling side cancels an item: its main row and its components, at once.
    void cancelarItem(int loja, int trp, const QDate& data, int seq);

    int proximoSeq(int loja, int trp, const QDate& data);
    int proximoControleVenda(int loja, const QDate& data);
    int proximoControlePreVenda(int loja);

    db::Connection& connection() { return connection_; }

private:
    void executar(const QStringList& statements);
    int maximo(const QString& sql);
    void gravarLinhas(NovoPedido& p, PedidoGravado& g, QStringList& sql, bool itensDeVenda, bool itensDePreVenda);

    db::Connection& connection_;
};

}  // namespace trp::tools
