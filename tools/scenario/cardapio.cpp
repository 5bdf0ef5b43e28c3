/*
 * Builds the simulated restaurant's menu as a fixed table of ProdutoCardapio values. Small factory
 * helpers fill in, for each kind of product, the quantities customers ask for and the relative
 * weight of each quantity. Combos and composite dishes copy their kind's flag onto every
 * component, so each row written for a part carries it too. cardapio() builds the table once, on
 * its first call, through a function-local static, and returns a const reference to it.
 */
#include "scenario/cardapio.h"

namespace trp::tools {

namespace {

// One unit is 1000. So kUm / 2 = 500 means half a unit, and 750 means three quarters of a kilo.
constexpr std::int64_t kUm = 1000;  // quantities are thousandths

// Builds a bare order row. Descriptions are read as UTF-8 because the menu names carry accents.
// Unit codes are read as Latin-1; all the codes used here (UN, KG, POR) are plain letters.
ItemPedido item(int codigo, const char* descricao, const char* unidade = "UN", std::int64_t qtde = kUm) {
    ItemPedido i;
    i.codProduto = codigo;
    i.descricao = QString::fromUtf8(descricao);
    i.unidade = QString::fromLatin1(unidade);
    i.qtdeMilesimos = qtde;
    return i;
}

// quantidades and pesosQuantidades are paired by index, and every call in this file passes them
// with equal length. The defaults are 1, 2 or 3 units with weights 14, 4 and 1, so out of every 19
// weight points, 14 go to a single unit.
ProdutoCardapio simples(int codigo, const char* descricao, int frequencia, const char* unidade = "UN",
                        std::vector<std::int64_t> quantidades = {kUm, 2 * kUm, 3 * kUm},
                        std::vector<int> pesos = {14, 4, 1}) {
    ProdutoCardapio p;
    p.modelo = item(codigo, descricao, unidade);
    p.quantidades = std::move(quantidades);
    p.pesosQuantidades = std::move(pesos);
    p.frequencia = frequencia;
    return p;
}

// Sold by weight: the customer asks for half a kilo, a kilo and a half...
ProdutoCardapio porPeso(int codigo, const char* descricao, int frequencia, std::vector<std::int64_t> quantidades) {
    // Every listed quantity gets weight 1, so no quantity is favoured. The unit is forced to KG.
    std::vector<int> pesos(quantidades.size(), 1);
    return simples(codigo, descricao, frequencia, "KG", std::move(quantidades), std::move(pesos));
}

// A portion: whole or half ("meia porção").
ProdutoCardapio porcao(int codigo, const char* descricao, int frequencia) {
    // A half portion is kUm / 2 = 500. The weights 8, 4 and 2 put whole, half and double portions
    // in a 4:2:1 ratio.
    return simples(codigo, descricao, frequencia, "POR", {kUm, kUm / 2, 2 * kUm}, {8, 4, 2});
}

ProdutoCardapio combo(int codigo, const char* descricao, int frequencia, std::vector<ItemPedido> componentes) {
    // A combo sells 1 or 2 units, with weights 6 and 1. The combined flag is set on the model row
    // and on every component, so each row that is written carries the combo mark.
    ProdutoCardapio p = simples(codigo, descricao, frequencia, "UN", {kUm, 2 * kUm}, {6, 1});
    p.tipo = TipoProduto::Combinado;
    p.modelo.combinado = true;
    p.modelo.componentes = std::move(componentes);
    // The flag goes on the stored copies, which is why the loop takes a reference. A copy here
    // would leave the components unmarked.
    for (ItemPedido& c : p.modelo.componentes) c.combinado = true;
    return p;
}

ProdutoCardapio prato(int codigo, const char* descricao, int frequencia, std::vector<ItemPedido> componentes,
                      std::initializer_list<const char*> observacoes) {
    // Only composite dishes fill observacoes. Plain items and combos leave it empty.
    ProdutoCardapio p = simples(codigo, descricao, frequencia, "UN", {kUm, 2 * kUm}, {7, 1});
    p.tipo = TipoProduto::Composto;
    for (const char* o : observacoes) p.observacoes.push_back(QString::fromUtf8(o));
    p.modelo.composto = true;
    p.modelo.componentes = std::move(componentes);
    // Components get the composto flag and keep their own default quantity of one unit (kUm).
    for (ItemPedido& c : p.modelo.componentes) c.composto = true;
    return p;
}

std::vector<ProdutoCardapio> montarCardapio() {
    // Codes are grouped by hundreds per section: 1xx sandwiches, 2xx dishes, 3xx portions, 4xx
    // grill, 5xx desserts, 6xx drinks, 7xx combos, 8xx composite dishes. Some component codes,
    // such as 110, 311–313, 604–606 and the 9xx sides, appear only as parts and are never sold on
    // their own. In Combo Família the burgers are built with quantity 2 * kUm = 2000, which is two
    // of each per combo.
    return {
        // Sandwiches.
        simples(101, "X-Burguer", 6),
        simples(102, "X-Salada", 7),
        simples(103, "X-Bacon", 6),
        simples(104, "X-Tudo", 4),
        simples(105, "X-Egg", 3),
        simples(106, "Misto Quente", 4),
        simples(107, "Bauru", 2),
        simples(108, "Cachorro-Quente Completo", 3),
        simples(109, "Beirute de Filé Mignon", 2),
        // Dishes.
        simples(201, "Filé à Parmegiana", 4, "UN", {kUm, 2 * kUm}, {5, 1}),
        simples(202, "Bife à Cavalo", 3, "UN", {kUm, 2 * kUm}, {5, 1}),
        simples(203, "Strogonoff de Frango", 4, "UN", {kUm, 2 * kUm}, {5, 1}),
        simples(204, "Moqueca de Peixe", 2, "UN", {kUm, 2 * kUm}, {3, 1}),
        simples(205, "Escondidinho de Carne-Seca", 3, "UN", {kUm, 2 * kUm}, {5, 1}),
        simples(206, "Frango Grelhado com Legumes", 3, "UN", {kUm}, {1}),
        simples(207, "Galinhada", 2, "UN", {kUm}, {1}),
        simples(208, "Baião de Dois", 2, "UN", {kUm, 2 * kUm}, {4, 1}),
        simples(209, "Virado à Paulista", 2, "UN", {kUm}, {1}),
        // Portions.
        porcao(301, "Batata Frita", 7),
        porcao(302, "Mandioca Frita", 4),
        porcao(303, "Calabresa Acebolada", 4),
        porcao(304, "Frango à Passarinho", 4),
        porcao(305, "Isca de Tilápia", 3),
        porcao(306, "Polenta Frita", 2),
        porcao(307, "Pão de Queijo", 3),
        simples(308, "Pastel de Carne", 3, "UN", {kUm, 2 * kUm, 4 * kUm}, {5, 3, 1}),
        simples(309, "Pastel de Queijo", 3, "UN", {kUm, 2 * kUm, 4 * kUm}, {5, 3, 1}),
        simples(310, "Coxinha de Frango com Catupiry", 3, "UN", {kUm, 3 * kUm, 6 * kUm}, {4, 2, 1}),
        // Grill, by weight.
        porPeso(401, "Picanha na Chapa", 3, {kUm / 2, kUm, 750}),
        porPeso(402, "Costela no Bafo", 2, {kUm, 2500, kUm / 2}),
        porPeso(403, "Linguiça Toscana", 2, {kUm / 2, kUm}),
        porPeso(404, "Fraldinha Assada", 2, {kUm / 2, 1500}),
        porPeso(405, "Maminha ao Alho", 1, {kUm / 2, kUm}),
        // Desserts.
        simples(501, "Pudim de Leite Condensado", 3),
        simples(502, "Petit Gâteau com Sorvete", 3),
        simples(503, "Mousse de Maracujá", 2),
        simples(504, "Romeu e Julieta", 1),
        simples(505, "Brigadeirão", 2),
        simples(506, "Açaí na Tigela 500 ml", 3),
        // Drinks made at the bar counter.
        simples(601, "Suco de Laranja 500 ml", 4),
        simples(602, "Caipirinha de Limão", 3),
        simples(603, "Vitamina de Abacate", 1),
        // Combos: each part is an item of the sale.
        combo(701, "Combo X-Salada", 5,
              {item(102, "X-Salada"), item(311, "Batata Frita Pequena"), item(604, "Suco de Laranja 300 ml")}),
        combo(702, "Combo Família", 2,
              {item(101, "X-Burguer", "UN", 2 * kUm), item(102, "X-Salada", "UN", 2 * kUm),
               item(312, "Batata Frita Grande")}),
        combo(703, "Combo Kids", 2,
              {item(110, "Mini Hambúrguer"), item(313, "Batata Smile"), item(605, "Suco de Uva 300 ml")}),
        combo(704, "Combo Pastel e Caldo de Cana", 1,
              {item(308, "Pastel de Carne"), item(606, "Caldo de Cana 500 ml")}),
        // Composite dishes: the sides are parts of the dish.
        prato(801, "Prato Executivo", 5,
              {item(901, "Arroz Branco"), item(902, "Feijão Carioca"), item(903, "Bife Acebolado"),
               item(904, "Salada Verde"), item(905, "Batata Frita")},
              {"SEM SALADA", "BIFE BEM PASSADO", "TROCAR BATATA POR PURÊ"}),
        prato(802, "Feijoada Completa", 3,
              {item(901, "Arroz Branco"), item(906, "Couve Refogada"), item(907, "Farofa de Bacon"),
               item(908, "Torresmo"), item(909, "Laranja Fatiada")},
              {"SEM TORRESMO", "FAROFA À PARTE", "CAPRICHAR NA COUVE"}),
        prato(803, "Marmitex Grande", 3,
              {item(901, "Arroz Branco"), item(910, "Feijão Tropeiro"), item(911, "Frango Grelhado"),
               item(912, "Vinagrete")},
              {"SEM VINAGRETE", "FEIJÃO À PARTE"}),
        prato(804, "Hambúrguer Artesanal 180 g", 4,
              {item(913, "Pão Brioche"), item(914, "Blend Bovino 180 g"), item(915, "Queijo Cheddar"),
               item(916, "Cebola Caramelizada")},
              {"PONTO: MAL PASSADO", "PONTO: BEM PASSADO", "SEM CEBOLA", "ALÉRGICO A AMENDOIM"}),
        prato(805, "Açaí Montado 700 ml", 2,
              {item(917, "Granola"), item(918, "Banana"), item(919, "Leite Condensado"), item(920, "Morango")},
              {"GRANOLA À PARTE", "SEM LEITE CONDENSADO", "CAPRICHAR NO MORANGO"}),
    };
}

}  // namespace

// The table is built on the first call and never rebuilt, and every caller receives the same
// vector.
const std::vector<ProdutoCardapio>& cardapio() {
    // C++ runs a local static initialiser exactly once, even when the first calls arrive at the
    // same time.
    static const std::vector<ProdutoCardapio> produtos = montarCardapio();
    return produtos;
}

}  // namespace trp::tools
