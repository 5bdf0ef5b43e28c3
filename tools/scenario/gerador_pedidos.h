#pragma once
// The simulated tills and pre-sale stations of one store: a seeded, realistic mix of
// orders written with the scenario builders, exactly as the suite's tills write them.

#include "scenario/cenario.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace trp::tools {

struct OpcoesGerador {
    int loja = 1;
    std::vector<int> estacoes{1};  // stations the orders are sent to
    // Tills that send them: the first two serve the counter, the third the delivery
    // desk, the fourth the dining room (a shorter list shares the roles).
    std::vector<int> pdvs{1, 2, 3, 4};
    quint32 semente = 1;
};

// One order written by the simulated tills, and what else they did in the same step.
struct PedidoSimulado {
    QString tipo;      // "Balcão", "Delivery", "Mesa", "Cartão", "NF Manual", "Pré-venda"
    QString numero;    // the number the stations show for the order
    bool maisItens = false;  // a later order of a sale already sent
    int pdv = 0;
    std::vector<int> estacoes;
    QStringList detalhes;  // ticket, pager, take-away, store sale type, additional information
    QStringList itens;     // "2 X-Salada", "0,5 KG Picanha na Chapa", ...
    std::vector<PedidoGravado> gravados;  // one per station
    QStringList eventos;   // pre-sales paid at a till, items cancelled
    // One line: type, number, station, till, details and items.
    QString linha() const;
};

class GeradorPedidos {
public:
    // Writes through the scenario's connection. The same seed on the same database
    // state writes the same orders.
    GeradorPedidos(Cenario& cenario, OpcoesGerador opcoes);

    // Writes the next order, stamped with the moment given or else the server's
    // current time. The first steps walk through every kind of order the stations
    // display; the mix is random after them.
    PedidoSimulado gravarProximo(std::optional<QDateTime> momento = std::nullopt);

    QDateTime agoraServidor();
    int passos() const { return passo_; }

    // How many steps the opening walk through every kind of order takes.
    static int passosDeVitrine();

private:
    enum class Tipo { Balcao, Delivery, Mesa, Cartao, NFManual, PreVenda, MaisItens };
    enum class Forca { Sortear, Sim, Nao };
    enum class Produto { Qualquer, PorPeso, Combo, Composto };
    struct Plano {
        Tipo tipo = Tipo::Balcao;
        Forca pager = Forca::Sortear;
        Forca viagem = Forca::Sortear;
        Forca informacao = Forca::Sortear;
        Forca tipoLoja = Forca::Sortear;
        Produto primeiroProduto = Produto::Qualquer;
        Forca dividir = Forca::Sortear;
        Forca converter = Forca::Sortear;
        Forca cancelarItem = Forca::Sortear;
        Forca cancelarPedido = Forca::Sortear;
    };
    struct ItemRecente {
        int trp = 0;
        QDate data;
        int seq = 0;
        std::vector<int> seqAux;
        QString texto;
    };
    struct PedidoRecente {
        QString rotulo;
        PedidoGravado principal;
        std::vector<ItemRecente> itens;
    };
    struct VendaRecente {
        NovoPedido modelo;
        PedidoGravado gravado;
        QTime ultimaProducao;  // the latest production start of the sale
        QString tipo;
        QString numero;
        QStringList detalhes;
    };
    struct PreVendaPendente {
        PedidoGravado gravado;
        QString numero;
    };

    Plano planejar();
    bool decidir(Forca f, int porcento);
    int sortear(int n) { return static_cast<int>(rng_.bounded(n)); }
    int sortearEntre(int menor, int maior) { return static_cast<int>(rng_.bounded(menor, maior + 1)); }
    template <class T>
    const T& escolher(const std::vector<T>& v) {
        return v[static_cast<size_t>(sortear(static_cast<int>(v.size())))];
    }

    int estacao();
    int pdvDoTipo(Tipo t);
    int tipoVendaLoja(int tipoVenda, Forca f, int porcento);
    std::vector<ItemPedido> itens(Produto primeiro, int quantos);
    ItemPedido item(Produto tipo, std::vector<int>& usados);
    int proximoNumero(const QString& sql, int inicio);
    // The customer's name behind the store's legend, as the tills write it.
    QString comLegenda(const QString& nome);

    void gravarVenda(const Plano& plano, NovoPedido& p, PedidoSimulado& r);
    void gravarPreVenda(const Plano& plano, NovoPedido& p, PedidoSimulado& r);
    bool gravarMaisItens(NovoPedido& p, PedidoSimulado& r);
    void converterPreVenda(PedidoSimulado& r);
    void cancelarItem(PedidoSimulado& r);
    void cancelarPedido(PedidoSimulado& r);
    bool aberto(const ItemRecente& i);
    void lembrar(const PedidoSimulado& r, const std::vector<std::vector<ItemPedido>>& itensPorEstacao);

    Cenario& cenario_;
    OpcoesGerador opcoes_;
    QRandomGenerator rng_;
    int passo_ = 0;
    std::deque<VendaRecente> vendas_;
    std::deque<PreVendaPendente> preVendas_;
    std::deque<PedidoRecente> recentes_;
    // What the back office set up for the store, read at first use.
    std::optional<std::vector<int>> tiposLoja_;
    std::optional<QString> legenda_;
};

// Quantity as the stations show it: up to three decimals, a decimal comma ("0,5").
QString textoQuantidade(std::int64_t milesimos);
// "2 X-Salada", "0,5 KG Picanha na Chapa", "1 Combo Kids [combo: 3 partes]".
QString textoItem(const ItemPedido& item);

}  // namespace trp::tools
