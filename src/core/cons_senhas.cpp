/*
 * Keeps the station panel's called tickets in memory for the list screen, with the current row.
 * CarregarLista fills the list from SENHA and resets the row to 0. ChamarNovamente re-queues one
 * ticket and then reloads, so it ends at row 0 too. The paging calls and DefinirLinhaAtual only
 * move the row within the loaded list.
 */
#include "core/cons_senhas.h"

#include "core/dialogos.h"
#include "core/consultas.h"
#include "core/painel_senha.h"
#include "db/sql_text.h"

#include <QHash>
#include <algorithm>

namespace trp {

using namespace db;

// Nine rows down, stopping at the last: at row 5 of 12 this gives min(14, 11) = 11.
int LinhaPaginaAbaixo(int atual, int total) {
    if (total <= 0) return 0;
    return std::min(atual + kLinhasPorPagina, total - 1);
}

int LinhaPaginaAcima(int atual, int total) {
    if (total <= 0) return 0;
    // The current row is first brought within the list, so a row left past the end of a shorter
    // list still pages: at row 20 of 12 this gives 11 - 9 = 2, and at row 5 it gives 0.
    return std::max(std::min(atual, total - 1) - kLinhasPorPagina, 0);
}

ConsSenhasLogica::ConsSenhasLogica(TMD& md) : md_(md) {}

void ConsSenhasLogica::CarregarLista() {
    senhas_.clear();
    // Cleared before the query, so a read that raises leaves an empty list at row 0.
    linhaAtual_ = 0;
    Query q;
    md_.Consultar(QStringLiteral("SELECT SEN_SENHA , SEN_SEQ , SEN_TIPOVENDA , SEN_TIPOVENDASITE FROM SENHA WHERE "
                                 "LOJ_CODIGO = ") +
                      sql::integer(md_.iLojaPadrao) + QStringLiteral(" AND PNL_CODIGO = ") +
                      sql::integer(md_.iPNL_CODIGO) + QStringLiteral(" ORDER BY SEN_SEQ DESC"),
                  q, transacao::Padrao);
    // The sale type texts come from the auxiliary transaction's snapshot, the same for
    // the whole time the list is shown: one look-up per distinct pair of codes.
    QHash<QPair<int, int>, QString> textos;
    senhas_.reserve(static_cast<size_t>(q->recordCount()));
    for (; !q->eof(); q->next()) {
        SenhaChamada s;
        s.senha = q->fieldByName(QStringLiteral("SEN_SENHA")).asString();
        s.seq = q->fieldByName(QStringLiteral("SEN_SEQ")).asInteger();
        s.tipoVenda = static_cast<int>(q->fieldByName(QStringLiteral("SEN_TIPOVENDA")).asInteger());
        s.tipoVendaSite = static_cast<int>(q->fieldByName(QStringLiteral("SEN_TIPOVENDASITE")).asInteger());
        const QPair<int, int> chave(s.tipoVendaSite, s.tipoVenda);
        // The key is the pair (site code, sale type), so ten tickets of the same pair cost one
        // look-up.
        if (!textos.contains(chave)) textos.insert(chave, DescricaoTipoVenda(md_, s.tipoVendaSite, s.tipoVenda));
        s.tipoVendaTexto = textos.value(chave);
        senhas_.push_back(std::move(s));
    }
}

void ConsSenhasLogica::ChamarNovamente(int linha) {
    // An index outside the loaded list is ignored, without a dialog.
    if (linha < 0 || linha >= static_cast<int>(senhas_.size())) return;
    // The row becomes current before the question, so it stays selected even when the cook
    // declines.
    linhaAtual_ = linha;
    const std::int64_t seq = senhas_[static_cast<size_t>(linha)].seq;
    if (!ExibirConfirmacao(QStringLiteral("Deseja chamar essa senha novamente?"))) return;

    const QString loja = sql::integer(md_.iLojaPadrao);
    const QString painel = sql::integer(md_.iPNL_CODIGO);
    const QString daSenha =
        QStringLiteral(" WHERE LOJ_CODIGO = ") + loja + QStringLiteral(" AND PNL_CODIGO = ") + painel +
        QStringLiteral(" AND SEN_SEQ = ") + sql::integer(seq);
    // Starts as a failure, so an exhausted sequence keeps the old row.
    std::uint8_t copia = resultado::ErroBanco;
    try {
        // The copy gets MAX(SEN_SEQ) + 1 of its store and panel, so it sorts first in the DESC
        // list. The delete below names the old sequence and cannot remove the copy.
        copia = InserirSenhaComNovaSequencia(md_, [&] {
            return QStringLiteral(
                       "INSERT INTO SENHA( LOJ_CODIGO , PNL_CODIGO , SEN_SEQ , VEN_CONTROLE , CAI_DATA , SEN_SENHA , "
                       "SEN_INFADICIONAL , SEN_TIPOVENDA , SEN_TIPOVENDASITE ) SELECT LOJ_CODIGO , PNL_CODIGO , "
                       "(SELECT COALESCE(MAX(SEN_SEQ), 0) + 1 FROM SENHA WHERE LOJ_CODIGO = S.LOJ_CODIGO AND "
                       "PNL_CODIGO = S.PNL_CODIGO) , VEN_CONTROLE , CAI_DATA , SEN_SENHA , SEN_INFADICIONAL , "
                       "SEN_TIPOVENDA , SEN_TIPOVENDASITE FROM SENHA S") +
                   daSenha;
        });
    } catch (const SequenciaSenhaEsgotada& e) {
        ExibirMensagem(QStringLiteral("ATENÇÃO"), kErroPainelSenha + QString::fromUtf8(e.what()), false);
    }
    // The old call goes only when its copy is there: a failed copy never loses the ticket.
    if (copia == resultado::Sucesso) md_.ExecutarSQL(QStringLiteral("DELETE FROM SENHA") + daSenha, modo_transacao::IniciarEConfirmar, transacao::Padrao);
    // Reloads whether or not the copy succeeded.
    CarregarLista();
}

void ConsSenhasLogica::PaginaAbaixo() { linhaAtual_ = LinhaPaginaAbaixo(linhaAtual_, static_cast<int>(senhas_.size())); }

void ConsSenhasLogica::PaginaAcima() { linhaAtual_ = LinhaPaginaAcima(linhaAtual_, static_cast<int>(senhas_.size())); }

void ConsSenhasLogica::DefinirLinhaAtual(int linha) {
    const int total = static_cast<int>(senhas_.size());
    // Example: row 15 of 12 becomes 11, and -3 becomes 0.
    linhaAtual_ = total == 0 ? 0 : std::clamp(linha, 0, total - 1);
}

}  // namespace trp
