#pragma once
// The ticket panel: the panel program shows the rows of SENHA; the terminal inserts one
// row for every order completed as a whole.

#include "services/tmd.h"
#include "db/dataset.h"
#include "db/transaction.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace trp {

// How many times an insert into SENHA is tried while other terminals keep taking the
// sequence computed for it.
constexpr int kTentativasSenha = 100;

// The start of the message shown when the ticket cannot be sent; the error follows it.
inline const QString kErroPainelSenha = QStringLiteral("Não foi possível enviar a Senha ao Painel de Senha. Erro: ");

// What the panel shows of an order, as one of its production rows carries it.
struct SenhaDoPedido {
    QDate data;
    std::int64_t venControle = 0;
    int tipoVenda = 0;
    int tipoVendaSite = 0;
    QString senha;       // the order's ticket, else the number the customer holds
    QString informacao;  // upper case, without the store's counter legend
};
// The columns of TRP (unaliased) a query selects for SenhaDaLinha. The number called is
// the one the customer holds: the ticket, else the number the board and the area view
// show for a counter pre-sale (its PRV_CTRLALEAT), else the order number.
inline const QString kColunasSenha = QStringLiteral(
    "CASE WHEN TRP_SENHA > 0 THEN TRP_SENHA "
    "WHEN TRP_TIPOVENDA = 1 AND COALESCE(VEN_CONTROLE, 0) < 1 THEN COALESCE((SELECT P.PRV_CTRLALEAT FROM PREVENDA P "
    "WHERE P.LOJ_CODIGO = TRP.LOJ_CODIGO AND P.PRV_CONTROLE = TRP.TRP_CTRLVENDA AND P.PRV_CTRLALEAT > 0), "
    "TRP_CTRLVENDA) "
    "ELSE TRP_CTRLVENDA END AS SENHABALCAO, VEN_CONTROLE, VIT_TIPOVENDASITE, TRP_TIPOVENDA, TRP_INFADICIONAL, CAI_DATA");
SenhaDoPedido SenhaDaLinha(const db::Dataset& q, int linha, const QString& legendaBalcao);

// Inside a write transaction, on the session's thread: inserts the ticket under the next
// sequence of the store's panel, reading it again while other terminals commit that
// sequence first (at most kTentativasSenha times). Throws db::DbError and
// SequenciaSenhaEsgotada; a completion's transaction then writes nothing at all.
void InserirSenha(db::Transaction& tr, std::int32_t loja, std::int32_t pnl, const SenhaDoPedido& s);
// Its statement: one block, run in one round trip.
QString sqlInserirSenha(std::int32_t loja, std::int32_t pnl, const SenhaDoPedido& s);

// Sends the ticket of the order that the row (store iLojaPadrao, date, station, sequence
// and, when above 0, sub-sequence) belongs to, in a transaction of its own. A missing
// row sends nothing. Reports its own errors and never throws.
void ChamarPainelSenha(TMD& md, const QDate& Cai_Data, int TRPCodigo, int TRPSeq, int TRPSeqAux);

// Every try of an insert met a sequence already taken by another terminal.
class SequenciaSenhaEsgotada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs an insert of a new SENHA row (mode 3, default transaction) again while another
// terminal takes its sequence first, at most kTentativasSenha times; the statement is
// built anew for each try. Returns the last result code; throws SequenciaSenhaEsgotada
// when every try met a taken sequence.
std::uint8_t InserirSenhaComNovaSequencia(TMD& md, const std::function<QString()>& montarInsert);

}  // namespace trp
