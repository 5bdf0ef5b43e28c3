/*
 * Builds the back office side of a simulated store and writes it through the scenario: five
 * stations, one per display mode, four tills, five store sale types and one settings record. The
 * fixed tables are function-local statics, built at first call and shared by reference afterwards.
 * montarLojaSimulada assembles the stations and settings from the options, writes stations, tills,
 * sale types and settings in that order, and returns what it built for the set-up report.
 */
#include "scenario/loja_simulada.h"

namespace trp::tools {

const std::vector<TipoVendaLoja>& tiposVendaLojaSimulada() {
    // Each entry is code, name, production description (blank where the name serves) and the till
    // sale type it goes with, 0 for any; the codes 1 to 5 are the keys montarLojaSimulada writes.
    static const std::vector<TipoVendaLoja> tipos = {
        {1, QStringLiteral("iFood"), QStringLiteral("IFOOD"), 2},
        {2, QStringLiteral("Telefone"), QString(), 2},
        {3, QStringLiteral("Drive-Thru"), QStringLiteral("DRIVE"), 1},
        {4, QStringLiteral("Retirada no Balcão"), QStringLiteral("RETIRADA"), 1},
        {5, QStringLiteral("Funcionário"), QString(), 0},
    };
    return tipos;
}

const std::vector<PdvSimulado>& pdvsSimulados() {
    // Till codes 1 and 2 are the counter, 3 the delivery desk and 4 the dining room; only code 1
    // is written with "S" as its last column.
    static const std::vector<PdvSimulado> pdvs = {
        {1, QStringLiteral("Caixa 01")},
        {2, QStringLiteral("Caixa 02")},
        {3, QStringLiteral("Delivery")},
        {4, QStringLiteral("Salão")},
    };
    return pdvs;
}

QString descricaoModo(const Estacao& e) {
    // A station without a type counts as "P", and upper-casing lets a lower-case code match too.
    const QString tipo = e.tipo.value_or(QStringLiteral("P")).toUpper();
    if (tipo == QLatin1String("P")) return QStringLiteral("single-order view");
    if (tipo == QLatin1String("T")) return QStringLiteral("all-items view");
    if (tipo == QLatin1String("A")) {
        QStringList tills;
        // At most four tills are listed however large qtdeArea is; the Montagem station, with
        // qtdeArea 4 and tills 1 to 4, gives "area view, one panel per till (1, 2, 3, 4)".
        for (int i = 0; i < e.qtdeArea && i < 4; ++i) tills << QString::number(e.pdvArea[i]);
        return QStringLiteral("area view, one panel per till (%1)").arg(tills.join(QStringLiteral(", ")));
    }
    if (tipo == QLatin1String("C")) return QStringLiteral("consolidated products view");
    // Any other code, "M" included, falls back to the board text, so the Expedição station with
    // qtdeArea 8 gives "order board, 8 areas".
    return QStringLiteral("order board, %1 areas").arg(e.qtdeArea);
}

namespace {

// Common base of every station: no areas, panel 1; the callers then set the options of each
// display mode.
Estacao estacao(int loja, int trp, const char* descricao, const char* tipo) {
    Estacao e;
    e.loja = loja;
    e.trp = trp;
    // The description is read as UTF-8 because names such as "Expedição" carry accents.
    e.descricao = QString::fromUtf8(descricao);
    e.tipo = QString::fromLatin1(tipo);
    e.qtdeArea = 0;
    e.pdvArea[0] = e.pdvArea[1] = 0;
    e.pnl = 1;
    return e;
}

std::vector<Estacao> estacoesSimuladas(int loja) {
    // Single order: colour after 10 minutes, tickets sent to panel 1.
    Estacao cozinha = estacao(loja, 1, "Cozinha", "P");
    cozinha.mudarCor = QStringLiteral("S");
    cozinha.mudarCorTempo = 600;
    cozinha.enviarPedidoPainelSenha = QStringLiteral("S");

    // All items: colour after 5 minutes, orders older than an hour completed by themselves.
    Estacao chapa = estacao(loja, 2, "Chapa e Fritura", "T");
    chapa.mudarCorTempo = 300;
    chapa.ocultarPedido = QStringLiteral("S");
    chapa.ocultarPedidoTempo = 3600;

    // One panel per till.
    Estacao montagem = estacao(loja, 3, "Montagem", "A");
    montagem.qtdeArea = 4;
    // The four panels take the till codes from pdvsSimulados, so each simulated till gets its own
    // panel; this reads the first four entries of that list.
    for (int i = 0; i < 4; ++i) montagem.pdvArea[i] = pdvsSimulados()[static_cast<size_t>(i)].codigo;
    montagem.mudarCorTempo = 480;
    montagem.ocultarPedido = QStringLiteral("S");
    montagem.ocultarPedidoTempo = 5400;
    montagem.enviarPedidoPainelSenha = QStringLiteral("S");

    // Consolidated products: no colours, no production times.
    Estacao sobremesas = estacao(loja, 4, "Sobremesas e Bebidas", "C");
    sobremesas.mudarCor = QStringLiteral("N");
    sobremesas.regTempoProducao = QStringLiteral("N");
    sobremesas.permitirBaixa = QStringLiteral("N");

    // Order board with eight areas.
    Estacao expedicao = estacao(loja, 5, "Expedição", "M");
    expedicao.qtdeArea = 8;
    expedicao.mudarCorTempo = 600;
    expedicao.enviarPedidoPainelSenha = QStringLiteral("S");

    // The vector order gives station numbers 1 to 5 for the modes P, T, A, C and M.
    return {cozinha, chapa, montagem, sobremesas, expedicao};
}

ConfigLoja configSimulada(const OpcoesLoja& o) {
    ConfigLoja c;
    // Tables and cards order more items into the same order on the board.
    c.mesTrpPorLancto = QStringLiteral("S");
    c.carTrpPorLancto = QStringLiteral("S");
    c.tipoVendaAbertura = QStringLiteral("S");
    // The only setting taken from the options; the rest are fixed for every simulated store.
    c.balInfLegenda = o.legenda;
    // The single-order view shows the additional information of counter and delivery orders.
    c.balPegarInf = QStringLiteral("S");
    c.delPegarInf = QStringLiteral("S");
    c.trpMontagemQtde = 6;
    return c;
}

}  // namespace

LojaMontada montarLojaSimulada(Cenario& cenario, const OpcoesLoja& opcoes) {
    LojaMontada m;
    // The returned record holds what was built here, not rows read back from the database.
    m.estacoes = estacoesSimuladas(opcoes.loja);
    m.config = configSimulada(opcoes);
    for (const Estacao& e : m.estacoes) cenario.estacao(e);
    for (const PdvSimulado& p : pdvsSimulados())
        cenario.pdv(opcoes.loja, p.codigo, p.descricao, p.codigo == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    for (const TipoVendaLoja& t : tiposVendaLojaSimulada())
        cenario.tipoVendaLoja(opcoes.loja, t.codigo, t.nome, t.descricaoProducao);
    // ChaveValor writes one row per setting, otherwise a single row for the store carries every
    // setting.
    if (opcoes.layout == LayoutConfig::ChaveValor) cenario.configLojaChaveValor(opcoes.loja, m.config);
    else cenario.configLojaUmaLinha(opcoes.loja, m.config);
    return m;
}

}  // namespace trp::tools
