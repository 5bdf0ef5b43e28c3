/*
 * Simulates a store's stream of orders on top of Cenario. Each gravarProximo call draws a Plano: a
 * fixed walk of twelve steps comes first, then a weighted mix. It writes the plan as a sale, a
 * pre-sale or a later order of a recent sale, then may pay a pending pre-sale or cancel an item or
 * a whole order. Later calls depend on short memories the generator keeps: vendas_ (recent sales,
 * templates for later orders), preVendas_ (pre-sales waiting to be paid, oldest first), recentes_
 * (recent orders with the TRP rows of each item) and the cached store sale types and legend.
 * Running numbers such as senha and the delivery and manual-invoice numbers come from the
 * database's maximum plus one, and each write is retried on a unique-key clash.
 */
#include "scenario/gerador_pedidos.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "db/schema_names.h"
#include "db/sql_text.h"
#include "db/transaction.h"
#include "scenario/cardapio.h"
#include "scenario/loja_simulada.h"

#include <algorithm>
#include <functional>

namespace trp::tools {

using namespace trp::db;

namespace {

// Customer names for counter and pre-sale information, written after the store's legend by
// comLegenda.
const std::vector<QString> kNomes = {
    QStringLiteral("Maria"),        QStringLiteral("João Pedro"), QStringLiteral("Ana Clara"),
    QStringLiteral("José Antônio"), QStringLiteral("Francisca"),  QStringLiteral("Luíza"),
    QStringLiteral("Gabriel"),      QStringLiteral("Conceição"),  QStringLiteral("Sebastião"),
    QStringLiteral("Letícia"),      QStringLiteral("Thiago"),     QStringLiteral("Débora"),
    QStringLiteral("Raimundo"),     QStringLiteral("Vitória"),    QStringLiteral("Júlio César"),
};

// Delivery notes; gravarVenda writes one as the information of most delivery orders.
const std::vector<QString> kEntregas = {
    QStringLiteral("Entregar: Rua das Acácias, 214 - ap 32"),
    QStringLiteral("Entregar: Av. Brasil, 1500 - bloco B"),
    QStringLiteral("Entregar: Rua São João, 87 - fundos"),
    QStringLiteral("Entregar: Travessa Boa Vista, 12 - casa 2"),
    QStringLiteral("Entregar: Rua Dom Pedro II, 450"),
    QStringLiteral("Troco para R$ 100,00"),
    QStringLiteral("Pago on-line - não cobrar na entrega"),
    QStringLiteral("Interfone quebrado: ligar ao chegar"),
};

// Notes for table and card sales, drawn for few of them.
const std::vector<QString> kObservacoesMesa = {
    QStringLiteral("Aniversariante na mesa"),
    QStringLiteral("Cliente alérgico a camarão"),
    QStringLiteral("Servir a entrada primeiro"),
    QStringLiteral("Mesa com criança: caprichar na batata"),
};

// Notes for manual-invoice sales.
const std::vector<QString> kNotasFiscais = {
    QStringLiteral("NF para Construtora Horizonte Ltda"),
    QStringLiteral("NF: almoço da equipe - Escritório Jardim"),
    QStringLiteral("Evento: confraternização da Padaria Pão d'Ouro"),
};

// Every information text is cut to this many characters before it is written, so a long legend
// plus a name still fits.
constexpr int kInfAdicionalMax = 55;  // TRP_INFADICIONAL

// A write that met a key taken in the meantime by another till is written again
// with fresh numbers: every scenario write is one transaction, rolled back on error.
template <class F>
auto comRepeticao(F&& escrever) {
    // The loop has no bound in its header: a success leaves by returning the writer's result, and
    // the third failure leaves by rethrowing.
    for (int tentativa = 1;; ++tentativa) {
        try {
            return escrever();
        } catch (const DbError& e) {
            // Anything but a unique-key violation is rethrown at once; a clash is retried by
            // calling the writer again, at most three calls in all.
            if (!e.hasCode(status::UniqueKeyViolation) || tentativa == 3) throw;
        }
    }
}

using Linhas = std::vector<std::vector<Value>>;

// The rows of a query, kept after its transaction ends.
Linhas consultar(Connection& c, const QString& sqlText) {
    // Attaches on first use, so callers need not open the connection first.
    if (!c.isAttached()) c.attach();
    // Each query runs in its own read-committed, no-wait transaction, so it sees what has been
    // committed by then.
    Transaction tr(c, TransactionKind::ReadCommittedNoWait);
    Dataset d(&tr, sqlText);
    d.open();
    Linhas linhas;
    // Values are gathered record by record and field by field into plain vectors before the commit
    // ends the dataset's transaction.
    for (int i = 0; i < d.recordCount(); ++i) {
        std::vector<Value> linha;
        for (int j = 0; j < d.fieldNames().size(); ++j) linha.push_back(d.value(i, j));
        linhas.push_back(std::move(linha));
    }
    tr.commit();
    return linhas;
}

}  // namespace

// Reads milesimos as a decimal with scale -3 (2500 is 2.5) and turns the decimal point into a
// comma.
QString textoQuantidade(std::int64_t milesimos) {
    return Decimal{milesimos, -3}.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

// Builds the quantity, then the unit unless it is UN or empty, then the description; items with
// components get a bracketed tail. For example, a composite with three components, one of them a
// note of quantity 0, ends in " [prato: 2 partes, <note>]".
QString textoItem(const ItemPedido& item) {
    QString t = textoQuantidade(item.qtdeMilesimos) + QLatin1Char(' ');
    if (item.unidade != QLatin1String("UN") && !item.unidade.isEmpty()) t += item.unidade + QLatin1Char(' ');
    t += item.descricao;
    if (item.componentes.empty()) return t;
    // A combo counts all its components as parts.
    if (item.combinado) return t + QStringLiteral(" [combo: %1 partes]").arg(item.componentes.size());
    QStringList obs;
    for (const ItemPedido& c : item.componentes)
        if (c.qtdeMilesimos == 0) obs << c.descricao;
    // Zero-quantity components are the typed notes that item() adds, so they are listed by name
    // instead of counted.
    const auto partes = item.componentes.size() - static_cast<size_t>(obs.size());
    QString extra = QStringLiteral(" [prato: %1 partes").arg(partes);
    if (!obs.isEmpty()) extra += QStringLiteral(", ") + obs.join(QStringLiteral(", "));
    return t + extra + QLatin1Char(']');
}

// One fixed-width line per written order: the type (with " +" for a later order of an existing
// sale) padded to 12, the number padded to 6, the stations joined by "+", the PDV, the items, then
// any details in parentheses.
QString PedidoSimulado::linha() const {
    QStringList est;
    for (int e : estacoes) est << QString::number(e);
    QString l = (maisItens ? tipo + QStringLiteral(" +") : tipo).leftJustified(12) + QLatin1Char(' ') +
                numero.leftJustified(6) + QStringLiteral(" estação ") + est.join(QLatin1Char('+')).leftJustified(3) +
                QStringLiteral(" PDV ") + QString::number(pdv) + QStringLiteral("  ") +
                itens.join(QStringLiteral("; "));
    if (!detalhes.isEmpty()) l += QStringLiteral("  (") + detalhes.join(QStringLiteral(", ")) + QLatin1Char(')');
    return l;
}

// Empty station or PDV lists fall back to {1}, so estacao() and pdvDoTipo() always have something
// to pick from.
GeradorPedidos::GeradorPedidos(Cenario& cenario, OpcoesGerador opcoes)
    : cenario_(cenario), opcoes_(std::move(opcoes)), rng_(opcoes_.semente) {
    if (opcoes_.estacoes.empty()) opcoes_.estacoes = {1};
    if (opcoes_.pdvs.empty()) opcoes_.pdvs = {1};
}

// Length of the opening walk, matching planejar's cases 0 to 11.
int GeradorPedidos::passosDeVitrine() { return 12; }

// Orders are stamped with the database server's clock rather than this machine's.
QDateTime GeradorPedidos::agoraServidor() {
    const Linhas l = consultar(cenario_.connection(), QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    return l.at(0).at(0).asDateTime();
}

// A forced answer returns without drawing. Otherwise a draw below porcento out of 100 says yes, so
// 25 means about one time in four.
bool GeradorPedidos::decidir(Forca f, int porcento) {
    if (f == Forca::Sim) return true;
    if (f == Forca::Nao) return false;
    return sortear(100) < porcento;
}

// passo_ counts every call, so the first twelve calls on a generator always give the same walk
// whatever the seed.
GeradorPedidos::Plano GeradorPedidos::planejar() {
    const int n = passo_++;
    if (n < passosDeVitrine()) {
        // The opening walk: every kind of order and event the stations show, once.
        Plano p;
        // The walk writes no side events unless a case asks for one.
        p.converter = p.cancelarItem = p.cancelarPedido = p.dividir = Forca::Nao;
        switch (n) {
        case 0:  // counter sale, the customer's name behind the store's legend
            p.tipo = Tipo::Balcao;
            p.informacao = Forca::Sim;
            p.pager = p.tipoLoja = Forca::Nao;
            break;
        case 1:  // delivery through a store sale type, a combo
            p.tipo = Tipo::Delivery;
            p.tipoLoja = p.informacao = Forca::Sim;
            p.primeiroProduto = Produto::Combo;
            break;
        case 2:  // table with a composite dish, split between two stations
            p.tipo = Tipo::Mesa;
            p.primeiroProduto = Produto::Composto;
            p.dividir = Forca::Sim;
            break;
        case 3:  // "Papa-Fila": a pre-sale without a store sale type, to take away
            p.tipo = Tipo::PreVenda;
            p.tipoLoja = Forca::Nao;
            p.viagem = Forca::Sim;
            break;
        case 4:  // card, sold by weight
            p.tipo = Tipo::Cartao;
            p.primeiroProduto = Produto::PorPeso;
            break;
        case 5:
            p.tipo = Tipo::NFManual;
            p.informacao = Forca::Sim;
            break;
        case 6:  // counter sale with a pager, take-away, store sale type
            p.tipo = Tipo::Balcao;
            p.pager = p.viagem = p.tipoLoja = Forca::Sim;
            p.primeiroProduto = Produto::PorPeso;
            break;
        case 7:  // a later order of an earlier sale, most likely the table or the card
            p.tipo = Tipo::MaisItens;
            break;
        case 8:  // pre-sale with a store sale type; the one of step 3 is paid
            p.tipo = Tipo::PreVenda;
            p.tipoLoja = p.converter = Forca::Sim;
            break;
        case 9:  // an item of an earlier order cancelled
            p.tipo = Tipo::Delivery;
            p.cancelarItem = Forca::Sim;
            p.primeiroProduto = Produto::Composto;
            break;
        case 10:  // an earlier order cancelled whole
            p.tipo = Tipo::Balcao;
            p.cancelarPedido = p.informacao = Forca::Sim;
            break;
        // Step 11: a split table order with a combo first.
        default:
            p.tipo = Tipo::Mesa;
            p.dividir = Forca::Sim;
            p.primeiroProduto = Produto::Combo;
            break;
        }
        return p;
    }
    // After the walk, the type comes from a draw out of 100: 26 counter, 13 delivery, 15 table, 9
    // card, 5 manual invoice, 20 pre-sale and 12 later orders of a sale.
    Plano p;
    const int r = sortear(100);
    p.tipo = r < 26   ? Tipo::Balcao
             : r < 39 ? Tipo::Delivery
             : r < 54 ? Tipo::Mesa
             : r < 63 ? Tipo::Cartao
             : r < 68 ? Tipo::NFManual
             : r < 88 ? Tipo::PreVenda
                      : Tipo::MaisItens;
    return p;
}

int GeradorPedidos::estacao() { return escolher(opcoes_.estacoes); }

// Delivery uses the third PDV and tables and cards the fourth, each clamped to the last one
// listed; other types draw one of the first two. With pdvs {1, 2, 3}, delivery gets 3, a table
// gets 3 and a counter sale gets 1 or 2.
int GeradorPedidos::pdvDoTipo(Tipo t) {
    const auto& pdvs = opcoes_.pdvs;
    const int n = static_cast<int>(pdvs.size());
    switch (t) {
    case Tipo::Delivery: return pdvs[static_cast<size_t>(std::min(2, n - 1))];
    case Tipo::Mesa:
    case Tipo::Cartao: return pdvs[static_cast<size_t>(std::min(3, n - 1))];
    default: return pdvs[static_cast<size_t>(sortear(std::min(2, n)))];
    }
}

// Picks a CADTIPOVENDA code of the store for the order's sale type, or 0 for none.
int GeradorPedidos::tipoVendaLoja(int tipoVenda, Forca f, int porcento) {
    // Only the store's sale types that the back office registered, read once.
    if (!tiposLoja_) {
        tiposLoja_.emplace();
        for (const auto& linha : consultar(cenario_.connection(),
                                           QStringLiteral("SELECT TPV_CODIGO FROM CADTIPOVENDA WHERE LOJ_CODIGO = %1 "
                                                          "ORDER BY 1")
                                               .arg(sql::integer(opcoes_.loja))))
            tiposLoja_->push_back(static_cast<int>(linha.at(0).asInteger()));
    }
    // A code is a candidate when the simulated store ties it to no sale type, or ties it to this
    // one; when several ties list the code, the last one wins.
    std::vector<int> candidatos;
    for (const int codigo : *tiposLoja_) {
        int usadoCom = 0;
        for (const TipoVendaLoja& t : tiposVendaLojaSimulada())
            if (t.codigo == codigo) usadoCom = t.tipoVenda;
        if (usadoCom == 0 || usadoCom == tipoVenda) candidatos.push_back(codigo);
    }
    // The draw happens whatever the table holds, so a seed gives the same mix on any database.
    const bool usar = decidir(f, porcento);
    const int sorteio = sortear(1000);
    if (!usar || candidatos.empty()) return 0;
    // The draw modulo the candidate count picks one: with 3 candidates, a draw of 7 picks index 1.
    return candidatos[static_cast<size_t>(sorteio) % candidatos.size()];
}

// Makes a weighted draw of one product of the asked kind not yet in usados, then a weighted draw
// of its quantity. The chosen product is added to usados.
ItemPedido GeradorPedidos::item(Produto tipo, std::vector<int>& usados) {
    // A composite dish asked for by name (the opening walk) always carries a note.
    const bool comNota = tipo == Produto::Composto;
    std::vector<const ProdutoCardapio*> candidatos;
    int soma = 0;
    for (const ProdutoCardapio& p : cardapio()) {
        const bool serve = tipo == Produto::Qualquer                                            ? true
                           : tipo == Produto::PorPeso ? p.modelo.unidade == QLatin1String("KG")
                           : tipo == Produto::Combo   ? p.tipo == TipoProduto::Combinado
                                                      : p.tipo == TipoProduto::Composto;
        if (!serve || std::find(usados.begin(), usados.end(), p.modelo.codProduto) != usados.end()) continue;
        candidatos.push_back(&p);
        soma += p.frequencia;
    }
    // Walks the frequencies cumulatively: with frequencies 5, 3, 2 and a draw of 6, the first is
    // passed (6 - 5 = 1) and the second is chosen.
    int r = sortear(soma);
    const ProdutoCardapio* escolhido = candidatos.back();
    for (const ProdutoCardapio* p : candidatos) {
        if (r < p->frequencia) {
            escolhido = p;
            break;
        }
        r -= p->frequencia;
    }
    usados.push_back(escolhido->modelo.codProduto);

    int somaQ = 0;
    for (int peso : escolhido->pesosQuantidades) somaQ += peso;
    int rq = sortear(somaQ);
    // Quantities are drawn the same way, against pesosQuantidades.
    std::int64_t qtde = escolhido->quantidades.front();
    for (size_t i = 0; i < escolhido->quantidades.size(); ++i) {
        if (rq < escolhido->pesosQuantidades[i]) {
            qtde = escolhido->quantidades[i];
            break;
        }
        rq -= escolhido->pesosQuantidades[i];
    }

    ItemPedido it = escolhido->modelo;
    it.qtdeMilesimos = qtde;
    // Component quantities are per unit of the main item and scale with it in thousandths: a 500
    // component in a 1500 item becomes 750.
    for (ItemPedido& c : it.componentes) c.qtdeMilesimos = c.qtdeMilesimos * qtde / 1000;
    switch (escolhido->tipo) {
    case TipoProduto::Simples:
        // Older tills leave TRP_COMPOSTO empty; some items carry a typed note.
        it.compostoNulo = sortear(100) < 10;
        if (sortear(100) < 8) it.obsDigitada = QStringLiteral("S");
        break;
    case TipoProduto::Composto:
        // A composite with notes gets a typed note in about a third of the draws, or always when
        // asked for by name. The note is a component with code 0, quantity 0 and no unit, which
        // textoItem lists by name.
        if ((sortear(100) < 35 || comNota) && !escolhido->observacoes.empty()) {
            ItemPedido obs;
            obs.codProduto = 0;
            obs.descricao = escolher(escolhido->observacoes);
            obs.qtdeMilesimos = 0;
            obs.unidade.clear();
            obs.composto = true;
            obs.obsDigitada = QStringLiteral("S");
            it.componentes.push_back(obs);
        }
        break;
    case TipoProduto::Combinado: break;
    }
    return it;
}

// The first item is of the asked kind and the rest of any kind; sharing usados keeps a product
// from appearing twice in one order.
std::vector<ItemPedido> GeradorPedidos::itens(Produto primeiro, int quantos) {
    std::vector<int> usados;
    std::vector<ItemPedido> v;
    v.push_back(item(primeiro, usados));
    while (static_cast<int>(v.size()) < quantos) v.push_back(item(Produto::Qualquer, usados));
    return v;
}

// Returns the query's first value plus one, or inicio when it returns no row or nothing above 0. A
// MAX of 41 gives 42; an empty VENDAMANUAL gives 1001.
int GeradorPedidos::proximoNumero(const QString& sqlText, int inicio) {
    const Linhas l = consultar(cenario_.connection(), sqlText);
    const std::int64_t maior = l.empty() ? 0 : l.front().at(0).asInteger();
    return maior > 0 ? static_cast<int>(maior) + 1 : inicio;
}

// Writes one order in this sequence: plan, time (the given moment or the server's, cut to the
// second), station, the write itself, then the side events.
PedidoSimulado GeradorPedidos::gravarProximo(std::optional<QDateTime> momento) {
    const Plano plano = planejar();
    const QDateTime quando = momento ? *momento : agoraServidor();

    NovoPedido p;
    p.loja = opcoes_.loja;
    p.data = quando.date();
    p.hora = QTime(quando.time().hour(), quando.time().minute(), quando.time().second());
    p.trp = estacao();

    PedidoSimulado r;
    // Only a later-order plan tries gravarMaisItens. When there is no recent sale, or its day is
    // over, the plan falls back to a new table sale.
    const bool maisItensGravados = plano.tipo == Tipo::MaisItens && gravarMaisItens(p, r);
    if (plano.tipo == Tipo::PreVenda) {
        gravarPreVenda(plano, p, r);
    } else if (!maisItensGravados) {
        Plano venda = plano;
        if (venda.tipo == Tipo::MaisItens) venda.tipo = Tipo::Mesa;  // no sale to add to yet
        gravarVenda(venda, p, r);
    }

    // What the tills do besides: a pre-sale paid, an item or a whole order cancelled.
    if (!preVendas_.empty() && decidir(plano.converter, 35)) converterPreVenda(r);
    if (decidir(plano.cancelarItem, 6)) cancelarItem(r);
    else if (decidir(plano.cancelarPedido, 2)) cancelarPedido(r);
    return r;
}

// Fills the order by sale type, draws its items and splits them over two stations when asked. It
// then writes them and remembers the sale for later orders and cancellations.
void GeradorPedidos::gravarVenda(const Plano& plano, NovoPedido& p, PedidoSimulado& r) {
    const QString loja = sql::integer(opcoes_.loja);
    const QString data = sql::date(p.data);

    p.pdv = pdvDoTipo(plano.tipo);
    QStringList detalhes;
    QString info;
    switch (plano.tipo) {
    case Tipo::Balcao: {
        p.tipoVenda = tipovenda::Balcao;
        r.tipo = QStringLiteral("Balcão");
        // 65% of counter sales get a senha: the store's highest of the day plus one.
        if (sortear(100) < 65)
            p.senha = proximoNumero(QStringLiteral("SELECT MAX(TRP_SENHA) FROM TRP WHERE LOJ_CODIGO = %1 AND "
                                                   "CAI_DATA = %2")
                                        .arg(loja, data),
                                    1);
        if (decidir(plano.pager, 25)) p.pager = sortearEntre(1, 40);
        p.viagem = decidir(plano.viagem, 30);
        // The name is drawn even when no information is written.
        const QString nome = escolher(kNomes);
        if (decidir(plano.informacao, 45)) info = comLegenda(nome);
        p.tipoVendaSite = tipoVendaLoja(p.tipoVenda, plano.tipoLoja, 25);
        break;
    }
    case Tipo::Delivery:
        p.tipoVenda = tipovenda::Delivery;
        r.tipo = QStringLiteral("Delivery");
        p.numeroDelivery = proximoNumero(QStringLiteral("SELECT MAX(VDE_NUMPEDIDO) FROM VENDADELIVERY WHERE "
                                                        "LOJ_CODIGO = %1 AND CAI_DATA = %2")
                                             .arg(loja, data),
                                         1);
        // A chance of 100 makes delivery orders always take-away unless the plan forces Nao.
        p.viagem = decidir(plano.viagem, 100);
        if (decidir(plano.informacao, 70)) info = escolher(kEntregas);
        p.tipoVendaSite = tipoVendaLoja(p.tipoVenda, plano.tipoLoja, 55);
        break;
    case Tipo::Mesa:
    case Tipo::Cartao:
        p.tipoVenda = plano.tipo == Tipo::Mesa ? tipovenda::Mesa : tipovenda::Cartao;
        r.tipo = plano.tipo == Tipo::Mesa ? QStringLiteral("Mesa") : QStringLiteral("Cartão");
        // A table or card that is not already open among the recent sales.
        for (int tentativa = 0; tentativa < 10; ++tentativa) {
            p.ctrlVenda2 = plano.tipo == Tipo::Mesa ? sortearEntre(1, 40) : sortearEntre(101, 250);
            const bool emUso = std::any_of(vendas_.begin(), vendas_.end(), [&](const VendaRecente& v) {
                return v.modelo.tipoVenda == p.tipoVenda && v.modelo.ctrlVenda2 == p.ctrlVenda2;
            });
            if (!emUso) break;
        }
        // Tables and cards are never take-away unless forced.
        p.viagem = decidir(plano.viagem, 0);
        if (decidir(plano.informacao, plano.tipo == Tipo::Mesa ? 15 : 10)) info = escolher(kObservacoesMesa);
        p.tipoVendaSite = tipoVendaLoja(p.tipoVenda, plano.tipoLoja, 5);
        break;
    default:
        p.tipoVenda = tipovenda::NFManual;
        r.tipo = QStringLiteral("NF Manual");
        // Manual-invoice numbers run over the whole store, not per day, starting at 1001.
        p.numeroManual =
            proximoNumero(QStringLiteral("SELECT MAX(VMA_NUMERO) FROM VENDAMANUAL WHERE LOJ_CODIGO = %1").arg(loja), 1001);
        p.viagem = decidir(plano.viagem, 20);
        if (decidir(plano.informacao, 30)) info = escolher(kNotasFiscais);
        p.tipoVendaSite = tipoVendaLoja(p.tipoVenda, plano.tipoLoja, 5);
        break;
    }
    p.infAdicional = info.left(kInfAdicionalMax);
    // The item count is 1 plus half the smaller of two draws of 10, so one to five items, most
    // often few. A smaller draw of 3 gives 1 + 1 = 2.
    std::vector<ItemPedido> todos = itens(plano.primeiroProduto, 1 + std::min(sortear(10), sortear(10)) / 2);

    // Part of the sale goes to another station when the products are made elsewhere.
    std::vector<std::vector<ItemPedido>> porEstacao{todos};
    int outra = 0;
    // A split needs two stations and either a 25% draw or a forced one; a one-item order first
    // gets a second item, so both parts are non-empty.
    if (opcoes_.estacoes.size() > 1 && decidir(plano.dividir, 25)) {
        if (todos.size() < 2) {
            std::vector<int> usados{todos.front().codProduto};
            todos.push_back(item(Produto::Qualquer, usados));
        }
        // corte falls in 1..size-1, so with three items the first station gets one or two of them.
        const size_t corte = 1 + static_cast<size_t>(sortear(static_cast<int>(todos.size()) - 1));
        porEstacao = {std::vector<ItemPedido>(todos.begin(), todos.begin() + static_cast<long>(corte)),
                      std::vector<ItemPedido>(todos.begin() + static_cast<long>(corte), todos.end())};
        // Redraws until the other station differs from the order's.
        do outra = estacao();
        while (outra == p.trp);
    }

    p.itens = porEstacao.front();
    // The first part is the sale itself. The rest is written as another production start of that
    // sale on the other station, with the same production start time.
    const PedidoGravado g = comRepeticao([&] { return cenario_.venda(p); });
    r.gravados.push_back(g);
    r.estacoes.push_back(p.trp);
    if (outra != 0) {
        NovoPedido resto = p;
        resto.trp = outra;
        resto.itens = porEstacao.back();
        resto.hrProducaoIni = g.hrProducaoIni;
        r.gravados.push_back(comRepeticao([&] { return cenario_.maisItensNaVenda(g, resto); }));
        r.estacoes.push_back(outra);
    }

    r.pdv = p.pdv;
    // Picks the number shown: the delivery number, the table or card number, or the manual-invoice
    // number; for counter sales, the sale's TRP_CTRLVENDA.
    switch (plano.tipo) {
    case Tipo::Delivery:
        r.numero = QString::number(*p.numeroDelivery);
        detalhes << QStringLiteral("venda %1").arg(g.venControle);
        break;
    case Tipo::Mesa:
    case Tipo::Cartao:
        r.numero = QString::number(p.ctrlVenda2);
        detalhes << QStringLiteral("controle %1").arg(g.venControle);
        break;
    case Tipo::NFManual:
        r.numero = QString::number(*p.numeroManual);
        detalhes << QStringLiteral("venda %1").arg(g.venControle);
        break;
    default: r.numero = QString::number(g.ctrlVenda); break;
    }
    if (p.senha > 0) detalhes << QStringLiteral("senha %1").arg(p.senha);
    if (p.pager) detalhes << QStringLiteral("pager %1").arg(*p.pager);
    if (p.viagem) detalhes << QStringLiteral("viagem");
    if (p.tipoVendaSite > 0) detalhes << QStringLiteral("tipo da loja %1").arg(p.tipoVendaSite);
    if (!p.infAdicional.isEmpty()) detalhes << QLatin1Char('"') + p.infAdicional + QLatin1Char('"');
    r.detalhes = detalhes;
    // All items are listed, including those sent to the other station.
    for (const ItemPedido& i : todos) r.itens << textoItem(i);

    // The sale becomes a template for later orders. Its items and its delivery, manual-invoice and
    // pager numbers are dropped, so a later order does not write those rows again.
    VendaRecente v;
    v.modelo = p;
    v.modelo.itens.clear();
    v.modelo.numeroDelivery.reset();
    v.modelo.numeroManual.reset();
    v.modelo.pager.reset();
    v.gravado = g;
    v.ultimaProducao = g.hrProducaoIni;
    v.tipo = r.tipo;
    v.numero = r.numero;
    v.detalhes = detalhes;
    vendas_.push_back(v);
    // Only the 12 most recent sales can get a later order.
    if (vendas_.size() > 12) vendas_.pop_front();
    lembrar(r, porEstacao);
}

// Writes a counter pre-sale with a customer number of two to four digits, an optional senha (40%),
// optional information and one to four items. The pre-sale then joins the queue of pre-sales to be
// paid.
void GeradorPedidos::gravarPreVenda(const Plano& plano, NovoPedido& p, PedidoSimulado& r) {
    p.tipoVenda = tipovenda::Balcao;  // a counter line without a sale yet: "Papa-Fila"
    p.pdv = pdvDoTipo(Tipo::PreVenda);
    // The number the customer is called by: two to four digits.
    const int digitos = sortearEntre(2, 4);
    // Two digits give 10..99, three give 100..999 and four give 1000..9999.
    p.ctrlAleatorio = sortearEntre(digitos == 2 ? 10 : digitos == 3 ? 100 : 1000, digitos == 2 ? 99 : digitos == 3 ? 999 : 9999);
    if (sortear(100) < 40)
        p.senha = proximoNumero(QStringLiteral("SELECT MAX(TRP_SENHA) FROM TRP WHERE LOJ_CODIGO = %1 AND CAI_DATA = %2")
                                    .arg(sql::integer(opcoes_.loja), sql::date(p.data)),
                                1);
    p.viagem = decidir(plano.viagem, 30);
    const QString nome = escolher(kNomes);
    if (decidir(plano.informacao, 35)) p.infAdicional = comLegenda(nome).left(kInfAdicionalMax);
    p.tipoVendaSite = tipoVendaLoja(p.tipoVenda, plano.tipoLoja, 15);
    // Uses the same skewed count as sales, but from draws of 8: one to four items.
    p.itens = itens(plano.primeiroProduto, 1 + std::min(sortear(8), sortear(8)) / 2);

    const PedidoGravado g = comRepeticao([&] { return cenario_.preVenda(p); });
    r.tipo = QStringLiteral("Pré-venda");
    r.numero = QString::number(g.prvControle);
    r.pdv = p.pdv;
    r.estacoes = {p.trp};
    r.gravados = {g};
    r.detalhes << QStringLiteral("nº %1").arg(*p.ctrlAleatorio);
    // Without a store sale type, the pre-sale is labelled Papa-Fila.
    if (p.tipoVendaSite <= 0) r.detalhes << QStringLiteral("Papa-Fila");
    else r.detalhes << QStringLiteral("tipo da loja %1").arg(p.tipoVendaSite);
    if (p.senha > 0) r.detalhes << QStringLiteral("senha %1").arg(p.senha);
    if (p.viagem) r.detalhes << QStringLiteral("viagem");
    if (!p.infAdicional.isEmpty()) r.detalhes << QLatin1Char('"') + p.infAdicional + QLatin1Char('"');
    for (const ItemPedido& i : p.itens) r.itens << textoItem(i);
    // Queued at the back; converterPreVenda pays from the front.
    preVendas_.push_back({g, r.numero});
    lembrar(r, {p.itens});
}

// Returns the name behind the store's counter legend, or the name alone when the legend is empty;
// a legend "Cliente:" gives "Cliente: Maria".
QString GeradorPedidos::comLegenda(const QString& nome) {
    // The store's legend, from whichever layout of CONFIGGERAL the store uses, read once.
    if (!legenda_) {
        const Linhas l = consultar(cenario_.connection(),
                                   QStringLiteral("SELECT CFG_HABILITACAO, CFG_VALOR, CFG_BALINFLEGENDA FROM "
                                                  "CONFIGGERAL WHERE LOJ_CODIGO = %1")
                                       .arg(sql::integer(opcoes_.loja)));
        QString legenda;
        // A single row is read as the one-row layout's column. Otherwise, the key-value row named
        // CFG_BALINFLEGENDA gives its CFG_VALOR.
        if (l.size() == 1) legenda = l.front().at(2).asString();
        else
            for (const auto& linha : l)
                if (linha.at(0).asString().trimmed() == QLatin1String("CFG_BALINFLEGENDA"))
                    legenda = linha.at(1).asString();
        legenda_ = legenda.trimmed();
    }
    return legenda_->isEmpty() ? nome : *legenda_ + QLatin1Char(' ') + nome;
}

// Adds one or two items to a remembered sale as a new production start on that sale's own station.
// Returns false when no sale is remembered or no later time is left on its day.
bool GeradorPedidos::gravarMaisItens(NovoPedido& p, PedidoSimulado& r) {
    if (vendas_.empty()) return false;
    // Tables and cards order again most often; a counter customer sometimes comes back.
    std::vector<int> pesos;
    int soma = 0;
    for (const VendaRecente& v : vendas_) {
        const bool salao = v.modelo.tipoVenda == tipovenda::Mesa || v.modelo.tipoVenda == tipovenda::Cartao;
        pesos.push_back(salao ? 4 : 1);
        soma += pesos.back();
    }
    // Weighted pick: weights [1, 4, 1] and a draw of 3 pass the first (3 - 1 = 2) and stop at the
    // second.
    int sorteio = sortear(soma);
    size_t i = 0;
    while (sorteio >= pesos[i]) sorteio -= pesos[i++];
    VendaRecente& v = vendas_[i];

    NovoPedido n = v.modelo;
    n.hora = p.hora;
    // Cleared so that the production start takes the new hora.
    n.hrProducaoIni.reset();
    // A new production start: another order of the same sale on the station.
    if (v.gravado.data == p.data && n.hora <= v.ultimaProducao) {
        n.hora = v.ultimaProducao.addSecs(1);
        if (n.hora <= v.ultimaProducao) return false;  // the day is over
    }
    n.itens = itens(Produto::Qualquer, 1 + sortear(2));
    const PedidoGravado g = comRepeticao([&] { return cenario_.maisItensNaVenda(v.gravado, n); });
    // v is a reference into vendas_, so the next later order of this sale starts after this one.
    v.ultimaProducao = n.hora;

    r.tipo = v.tipo;
    r.numero = v.numero;
    r.maisItens = true;
    r.pdv = n.pdv;
    r.estacoes = {n.trp};
    r.gravados = {g};
    r.detalhes = v.detalhes;
    for (const ItemPedido& it : n.itens) r.itens << textoItem(it);
    lembrar(r, {n.itens});
    return true;
}

// Pays the oldest pending pre-sale and reports the sale control it became.
void GeradorPedidos::converterPreVenda(PedidoSimulado& r) {
    const PreVendaPendente pv = preVendas_.front();
    preVendas_.pop_front();
    const int ven = comRepeticao([&] { return cenario_.converterPreVenda(pv.gravado); });
    r.eventos << QStringLiteral("Pré-venda %1 paga no caixa: virou a venda %2").arg(pv.numero, QString::number(ven));
}

// True only when the item's TRP_SEQ has rows and every one of them is still open ("A"). The count
// is checked first, so a seq without rows is never read as open.
bool GeradorPedidos::aberto(const ItemRecente& i) {
    const Linhas l = consultar(cenario_.connection(),
                               QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN TRP_SITUACAO = 'A' THEN 1 ELSE 0 END) "
                                              "FROM TRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 AND CAI_DATA = %3 "
                                              "AND TRP_SEQ = %4")
                                   .arg(sql::integer(opcoes_.loja), sql::integer(i.trp), sql::date(i.data),
                                        sql::integer(i.seq)));
    const std::int64_t linhas = l.front().at(0).asInteger();
    return linhas > 0 && l.front().at(1).asInteger() == linhas;
}

void GeradorPedidos::cancelarItem(PedidoSimulado& r) {
    // An earlier order: the customer changed their mind after the kitchen got it.
    if (recentes_.size() < 2) return;
    // Draws among all remembered orders except the last one, which is the order this call just
    // wrote.
    PedidoRecente& pedido = recentes_[static_cast<size_t>(sortear(static_cast<int>(recentes_.size()) - 1))];
    std::vector<size_t> abertos;
    for (size_t i = 0; i < pedido.itens.size(); ++i)
        if (aberto(pedido.itens[i])) abertos.push_back(i);
    // Nothing is cancelled when every item of the drawn order is already in production, finished
    // or cancelled.
    if (abertos.empty()) return;
    const size_t escolhido = abertos[static_cast<size_t>(sortear(static_cast<int>(abertos.size())))];
    const ItemRecente item = pedido.itens[escolhido];
    cenario_.cancelarItem(opcoes_.loja, item.trp, item.data, item.seq);
    // The cancelled item is forgotten, so it cannot be drawn again.
    pedido.itens.erase(pedido.itens.begin() + static_cast<long>(escolhido));
    r.eventos << QStringLiteral("Cancelado no caixa: %1 (%2)").arg(item.texto, pedido.rotulo);
}

// Cancels every item of an earlier order, but only when all of them are still open. The order is
// then forgotten, along with its sale or pending pre-sale, so no later order or payment uses it.
void GeradorPedidos::cancelarPedido(PedidoSimulado& r) {
    if (recentes_.size() < 2) return;
    const size_t escolhido = static_cast<size_t>(sortear(static_cast<int>(recentes_.size()) - 1));
    // A copy, since the entry is erased below.
    const PedidoRecente pedido = recentes_[escolhido];
    for (const ItemRecente& i : pedido.itens)
        if (!aberto(i)) return;  // the kitchen has started on it: too late to cancel it all
    for (const ItemRecente& i : pedido.itens) cenario_.cancelarItem(opcoes_.loja, i.trp, i.data, i.seq);
    recentes_.erase(recentes_.begin() + static_cast<long>(escolhido));
    const PedidoGravado& g = pedido.principal;
    auto mesma = [&g](const PedidoGravado& o) {
        return o.data == g.data && o.venControle == g.venControle && o.prvControle == g.prvControle;
    };
    // Sales match on date and sale control, and pre-sales on date and pre-sale control, each only
    // when that control is set.
    std::erase_if(vendas_, [&](const VendaRecente& v) { return g.venControle > 0 && mesma(v.gravado); });
    std::erase_if(preVendas_, [&](const PreVendaPendente& p) { return g.prvControle > 0 && mesma(p.gravado); });
    r.eventos << QStringLiteral("Cancelado no caixa: o pedido %1 inteiro").arg(pedido.rotulo);
}

// Keeps an order's items, with the TRP rows written for each, for the cancellations. The k-th
// written order is paired with the k-th item group.
void GeradorPedidos::lembrar(const PedidoSimulado& r, const std::vector<std::vector<ItemPedido>>& itensPorEstacao) {
    PedidoRecente pedido;
    pedido.rotulo = r.tipo + QLatin1Char(' ') + r.numero;
    pedido.principal = r.gravados.front();
    for (size_t k = 0; k < r.gravados.size() && k < itensPorEstacao.size(); ++k) {
        const PedidoGravado& g = r.gravados[k];
        size_t proximo = 0;
        int seqAtual = -1;
        // The rows come main row first, then its components, one TRP_SEQ per item.
        for (const LinhaTRP& linha : g.linhas) {
            // A new TRP_SEQ starts the next item, and its rows' TRP_SEQAUX values gather under it.
            // Rows seq 10 (aux 1, 2) and seq 11 (aux 1) for two items give items 10 [1, 2] and 11
            // [1]; seqs beyond the group's items add their rows to the last item.
            if (linha.seq != seqAtual && proximo < itensPorEstacao[k].size()) {
                seqAtual = linha.seq;
                pedido.itens.push_back({g.trp, g.data, linha.seq, {}, textoItem(itensPorEstacao[k][proximo++])});
            }
            pedido.itens.back().seqAux.push_back(linha.seqAux);
        }
    }
    recentes_.push_back(std::move(pedido));
    // Only the 15 latest orders can be cancelled.
    if (recentes_.size() > 15) recentes_.pop_front();
}

}  // namespace trp::tools
