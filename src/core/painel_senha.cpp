/*
 * Writes rows to SENHA, the table the ticket panel program reads. ChamarPainelSenha selects the
 * order's TRP row with kColunasSenha and turns it into a SenhaDoPedido with SenhaDaLinha. It then
 * inserts the row through InserirSenha inside a transaction that GravarTransacao opens.
 * InserirSenha runs the server-side retry block built by sqlInserirSenha and turns a final
 * unique-key violation into SequenciaSenhaEsgotada. InserirSenhaComNovaSequencia is a client-side
 * retry through TMD::ExecutarSQL instead.
 */
#include "core/painel_senha.h"

#include "core/dialogos.h"
#include "core/funcoes_texto.h"
#include "db/db_error.h"
#include "db/sql_text.h"

#include <stdexcept>

namespace trp {

using namespace db;

std::uint8_t InserirSenhaComNovaSequencia(TMD& md, const std::function<QString()>& montarInsert) {
    // montarInsert is called again on each try, so every statement can pick up a newly computed
    // sequence. Any result other than a duplicate key, failures included, ends the loop at once.
    for (int tentativa = 0; tentativa < kTentativasSenha; ++tentativa) {
        const std::uint8_t resultado = md.ExecutarSQL(montarInsert(), modo_transacao::IniciarEConfirmar, transacao::Padrao);
        if (resultado != resultado::ChaveDuplicada) return resultado;
    }
    throw SequenciaSenhaEsgotada(QStringLiteral("a sequência do painel continuou tomada por outros terminais após %1 "
                                            "tentativas.")
                                 .arg(kTentativasSenha)
                                 .toStdString());
}

SenhaDoPedido SenhaDaLinha(const Dataset& q, int linha, const QString& legendaBalcao) {
    // Each field is looked up by name, so these names must match the columns and the SENHABALCAO
    // alias that kColunasSenha selects.
    const auto campo = [&](const char* nome) -> const Value& {
        return q.value(linha, q.fieldIndex(QString::fromLatin1(nome)));
    };
    SenhaDoPedido s;
    s.data = campo("CAI_DATA").asDate();
    s.venControle = campo("VEN_CONTROLE").asInteger();
    s.tipoVenda = static_cast<int>(campo("TRP_TIPOVENDA").asInteger());
    s.tipoVendaSite = static_cast<int>(campo("VIT_TIPOVENDASITE").asInteger());
    s.senha = campo("SENHABALCAO").asString();
    // The store's legend ("BALCAO") is a till's caption, not part of the customer's name.
    s.informacao = SubstituirTexto(campo("TRP_INFADICIONAL").asString().toUpper(), legendaBalcao.toUpper(), QString());
    return s;
}

QString sqlInserirSenha(std::int32_t loja, std::int32_t pnl, const SenhaDoPedido& s) {
    // One block, one round trip: the next sequence and the insert, again while another
    // terminal commits that sequence first (the failed insert is undone alone); the
    // last try's violation reaches the caller.
    const QString proxima = QStringLiteral("SELECT COALESCE(MAX(SEN_SEQ), 0) + 1 FROM SENHA WHERE LOJ_CODIGO = ") +
                            sql::integer(loja) + QStringLiteral(" AND PNL_CODIGO = ") + sql::integer(pnl) +
                            QStringLiteral(" INTO :S;");
    const QString inserir =
        QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, VEN_CONTROLE, CAI_DATA, SEN_SENHA, "
                       "SEN_TIPOVENDA, SEN_TIPOVENDASITE, SEN_INFADICIONAL) VALUES (") +
        sql::integer(loja) + QStringLiteral(", ") + sql::integer(pnl) + QStringLiteral(", :S, ") +
        sql::integer(s.venControle) + QStringLiteral(", ") + sql::date(s.data) + QStringLiteral(", ") +
        sql::text(s.senha) + QStringLiteral(", ") + sql::integer(s.tipoVenda) + QStringLiteral(", ") +
        sql::integer(s.tipoVendaSite) + QStringLiteral(", ") + sql::text(s.informacao) + QStringLiteral(");");
    // T starts at 1, and the loop runs while T < 100, so the guarded tries happen at T = 2 … 100,
    // which is 99 tries. The final unguarded pair makes 100 tries in all, and only its violation
    // escapes. The arg calls fill %1 first; %2 and %3 then take proxima and inserir, each used
    // twice.
    return QStringLiteral("EXECUTE BLOCK AS\n"
                          "DECLARE VARIABLE S INTEGER;\n"
                          "DECLARE VARIABLE T INTEGER = 1;\n"
                          "DECLARE VARIABLE FEITO SMALLINT = 0;\n"
                          "BEGIN\n"
                          "  WHILE (FEITO = 0 AND T < %1) DO\n"
                          "  BEGIN\n"
                          "    T = T + 1;\n"
                          "    %2\n"
                          "    BEGIN\n"
                          "      %3\n"
                          "      FEITO = 1;\n"
                          "      WHEN GDSCODE unique_key_violation DO FEITO = 0;\n"
                          "    END\n"
                          "  END\n"
                          "  IF (FEITO = 0) THEN\n"
                          "  BEGIN\n"
                          "    %2\n"
                          "    %3\n"
                          "  END\n"
                          "END")
        .arg(kTentativasSenha)
        .arg(proxima, inserir);
}

void InserirSenha(Transaction& tr, std::int32_t loja, std::int32_t pnl, const SenhaDoPedido& s) {
    try {
        tr.connection().executeImmediate(tr, sqlInserirSenha(loja, pnl, s));
    } catch (const DbError& e) {
        // Errors other than a unique-key violation are rethrown unchanged. A violation can only
        // come from the block's last try.
        if (!e.hasCode(status::UniqueKeyViolation)) throw;
        throw SequenciaSenhaEsgotada(QStringLiteral("a sequência do painel continuou tomada por outros terminais após %1 "
                                                    "tentativas.")
                                         .arg(kTentativasSenha)
                                         .toStdString());
    }
}

namespace {
QString mensagemDoErro(const std::exception& e) {
    // A DbError's own message is preferred over what().
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}
}  // namespace

void ChamarPainelSenha(TMD& md, const QDate& Cai_Data, int TRPCodigo, int TRPSeq, int TRPSeqAux) {
    QString sqlText = QStringLiteral("SELECT ") + kColunasSenha + QStringLiteral(" FROM TRP WHERE LOJ_CODIGO = ") +
                      sql::integer(md.iLojaPadrao) + QStringLiteral(" AND CAI_DATA = ") + sql::date(Cai_Data) +
                      QStringLiteral(" AND TRP_CODIGO = ") + sql::integer(TRPCodigo) +
                      QStringLiteral(" AND TRP_SEQ = ") + sql::integer(TRPSeq);
    // The sub-sequence narrows the row only when it is positive; with 0 or less, any TRP_SEQAUX
    // matches.
    if (TRPSeqAux > 0) sqlText += QStringLiteral(" AND TRP_SEQAUX = ") + sql::integer(TRPSeqAux);
    const std::int32_t loja = md.iLojaPadrao, pnl = md.iPNL_CODIGO;
    const QString legenda = md.sCFG_BALINFLEGENDA;
    try {
        // The lambda captures copies of the SQL, store, panel and legend, so it never reads md
        // itself.
        md.GravarTransacao([sqlText, loja, pnl, legenda](Transaction& tr) {
            Dataset q(&tr, sqlText);
            q.open();
            // If no row is found, or the row has a null VEN_CONTROLE, the transaction commits
            // without inserting anything.
            if (q.isEmpty() || q.value(0, q.fieldIndex(QStringLiteral("VEN_CONTROLE"))).isNull()) return;
            InserirSenha(tr, loja, pnl, SenhaDaLinha(q, 0, legenda));
        });
    } catch (const std::exception& e) {
        // Every failure, including SequenciaSenhaEsgotada and non-standard exceptions, ends in a
        // message box, so nothing propagates to the caller.
        ExibirMensagem(QStringLiteral("ATENÇÃO"), kErroPainelSenha + mensagemDoErro(e), false);
    } catch (...) {
        ExibirMensagem(QStringLiteral("ATENÇÃO"), kErroPainelSenha + QStringLiteral("erro desconhecido."), false);
    }
}

}  // namespace trp
