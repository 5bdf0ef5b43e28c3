/*
 * Holds the terminal's fixed list of wanted indexes and turns each entry into DDL text and a
 * readable label. IndicesDoTerminal builds the list once, on its first call, so IndicesAusentes
 * and CriarIndicesAusentes always walk the entries in the order written here. comandoCriar and
 * descricao only format an entry's fields.
 */
#include "services/indices_terminal.h"

namespace trp {

QString IndiceTerminal::comandoCriar(const QString& outroNome) const {
    // Names and columns are pasted in unquoted. For example, IX_TRP_VENDA gives "CREATE INDEX
    // IX_TRP_VENDA ON TRP (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)", and a descending entry gives
    // "CREATE DESCENDING INDEX ...". An empty outroNome falls back to nome.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(descendente ? QStringLiteral("DESCENDING ") : QString(), outroNome.isEmpty() ? nome : outroNome, tabela,
             colunas.join(QStringLiteral(", ")));
}

QString IndiceTerminal::descricao() const {
    // For a descending entry the suffix lands inside the parentheses, after the last column, e.g.
    // "IX_TRP_DIA_DESC em TRP (LOJ_CODIGO, TRP_CODIGO, CAI_DATA, TRP_HRPRODUCAOINI, VEN_CONTROLE,
    // TRP_CTRLVENDA, descendente)".
    return QStringLiteral("%1 em %2 (%3%4)")
        .arg(nome, tabela, colunas.join(QStringLiteral(", ")), descendente ? QStringLiteral(", descendente") : QString());
}

const std::vector<IndiceTerminal>& IndicesDoTerminal() {
    // A station's orders in list order: start time, then a fixed tie order, each order's lowest TRP_SEQ first.
    const QStringList ordemDaLista = {QStringLiteral("TRP_CODIGO"),   QStringLiteral("TRP_HRPRODUCAOINI"),
                                      QStringLiteral("CAI_DATA"),     QStringLiteral("LOJ_CODIGO"),
                                      QStringLiteral("VEN_CONTROLE"), QStringLiteral("TRP_CTRLVENDA"),
                                      QStringLiteral("TRP_SEQ")};
    // The list is initialised once, on the first call, and copies ordemDaLista into two entries at
    // that point; later calls rebuild the local list but do not use it. The two order entries
    // differ only in direction, and IndiceEquivalente compares direction, so each needs its own
    // index in the database.
    static const std::vector<IndiceTerminal> indices = {
        {QStringLiteral("IX_TRP_SITUACAO"), QStringLiteral("TRP"),
         {QStringLiteral("LOJ_CODIGO"), QStringLiteral("TRP_CODIGO"), QStringLiteral("TRP_SITUACAO"),
          QStringLiteral("CAI_DATA")},
         false, QStringLiteral("cada atualização lê as linhas abertas da estação e as canceladas dos últimos dias")},
        {QStringLiteral("IX_TRP_CTRLVENDA"), QStringLiteral("TRP"),
         {QStringLiteral("LOJ_CODIGO"), QStringLiteral("TRP_CODIGO"), QStringLiteral("TRP_CTRLVENDA")}, false,
         QStringLiteral("pré-vendas e o escopo da venda acham suas linhas pelo controle da venda, sem data")},
        {QStringLiteral("IX_TRP_VENDA"), QStringLiteral("TRP"),
         {QStringLiteral("LOJ_CODIGO"), QStringLiteral("CAI_DATA"), QStringLiteral("VEN_CONTROLE")}, false,
         QStringLiteral("a baixa dos itens da venda e as consultas de pedido leem as linhas de uma venda")},
        {QStringLiteral("IX_TRP_ESTACAO_SITUACAO"), QStringLiteral("TRP"),
         {QStringLiteral("TRP_CODIGO"), QStringLiteral("TRP_SITUACAO")}, false,
         QStringLiteral("a lista de pedidos acha os pedidos abertos da estação, de qualquer loja")},
        {QStringLiteral("IX_TRP_ESTACAO_ORDEM"), QStringLiteral("TRP"),
         ordemDaLista, false, QStringLiteral("percorre os pedidos da estação na ordem da lista: próximo e primeiro pedido")},
        {QStringLiteral("IX_TRP_ESTACAO_ORDEM_DESC"), QStringLiteral("TRP"),
         ordemDaLista, true, QStringLiteral("o mesmo percurso de trás para frente: pedido anterior e último pedido")},
        {QStringLiteral("IX_TRP_DIA_DESC"), QStringLiteral("TRP"),
         {QStringLiteral("LOJ_CODIGO"), QStringLiteral("TRP_CODIGO"), QStringLiteral("CAI_DATA"),
          QStringLiteral("TRP_HRPRODUCAOINI"), QStringLiteral("VEN_CONTROLE"), QStringLiteral("TRP_CTRLVENDA")},
         true, QStringLiteral("a vista dos baixados lê os pedidos mais recentes do dia primeiro, sem ler o dia inteiro")},
        {QStringLiteral("IX_TRP_ESTACAO_SEQ"), QStringLiteral("TRP"),
         {QStringLiteral("TRP_CODIGO"), QStringLiteral("TRP_SEQ"), QStringLiteral("TRP_SITUACAO")}, false,
         QStringLiteral("cada atualização localiza o pedido exibido pelo seu menor TRP_SEQ")},
        {QStringLiteral("IX_TRP_ESTACAO_CTRLVENDA"), QStringLiteral("TRP"),
         {QStringLiteral("TRP_CODIGO"), QStringLiteral("TRP_CTRLVENDA"), QStringLiteral("TRP_SITUACAO")}, false,
         QStringLiteral("localiza o pedido exibido pelo controle da venda")},
        {QStringLiteral("IX_CONFIGGERAL_LOJA"), QStringLiteral("CONFIGGERAL"), {QStringLiteral("LOJ_CODIGO")}, false,
         QStringLiteral("as configurações da loja são lidas por loja")},
    };
    // The reference points to a function-local static, so callers may keep it for the life of the
    // program.
    return indices;
}

}  // namespace trp
