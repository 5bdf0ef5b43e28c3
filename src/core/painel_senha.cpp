#include "core/painel_senha.h"

#include "core/dialogos.h"
#include "core/funcoes_texto.h"
#include "db/db_error.h"
#include "db/sql_text.h"

#include <stdexcept>

namespace trp {

using namespace db;

std::uint8_t InserirSenhaComNovaSequencia(TMD& md, const std::function<QString()>& montarInsert) {
    for (int tentativa = 0; tentativa < kTentativasSenha; ++tentativa) {
        const std::uint8_t resultado = md.ExecutarSQL(montarInsert(), modo_transacao::IniciarEConfirmar, transacao::Padrao);
        if (resultado != resultado::ChaveDuplicada) return resultado;
    }
    throw SequenciaSenhaEsgotada(QStringLiteral("a sequência do painel continuou tomada por outros terminais após %1 "
                                            "tentativas.")
                                 .arg(kTentativasSenha)
                                 .toStdString());
}

namespace {

struct SenhaDoPedido {
    std::int64_t venControle = 0;
    int tipoVenda = 0;
    int tipoVendaSite = 0;
    QString senha;
    QString informacao;
};

// The ticket of the row's order; false when the row does not exist.
bool lerSenhaDoPedido(TMD& md, const QDate& data, int trpCodigo, int trpSeq, int trpSeqAux, SenhaDoPedido& s) {
    QString sqlText = QStringLiteral(
                          "SELECT CASE WHEN TRP_SENHA > 0 THEN TRP_SENHA ELSE TRP_CTRLVENDA END AS SENHABALCAO , "
                          "VEN_CONTROLE , VIT_TIPOVENDASITE , TRP_TIPOVENDA , TRP_INFADICIONAL FROM TRP WHERE "
                          "LOJ_CODIGO = ") +
                      sql::integer(md.iLojaPadrao) + QStringLiteral(" AND CAI_DATA = ") + sql::date(data) +
                      QStringLiteral(" AND TRP_CODIGO = ") + sql::integer(trpCodigo) +
                      QStringLiteral(" AND TRP_SEQ = ") + sql::integer(trpSeq);
    if (trpSeqAux > 0) sqlText += QStringLiteral(" AND TRP_SEQAUX = ") + sql::integer(trpSeqAux);
    Query q;
    md.Consultar(sqlText, q, transacao::Padrao);
    if (q->fieldByName(QStringLiteral("VEN_CONTROLE")).isNull()) return false;
    s.venControle = q->fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger();
    s.tipoVenda = static_cast<int>(q->fieldByName(QStringLiteral("TRP_TIPOVENDA")).asInteger());
    s.tipoVendaSite = static_cast<int>(q->fieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger());
    s.senha = q->fieldByName(QStringLiteral("SENHABALCAO")).asString();
    // The store's legend ("BALCAO") is a till's caption, not part of the customer's name.
    s.informacao = SubstituirTexto(q->fieldByName(QStringLiteral("TRP_INFADICIONAL")).asString().toUpper(),
                                   md.sCFG_BALINFLEGENDA.toUpper(), QString());
    return true;
}

std::int64_t proximaSequencia(TMD& md) {
    Query q;
    md.Consultar(QStringLiteral("SELECT COALESCE(MAX(SEN_SEQ), 0) + 1 AS SEQUENCIADOR FROM SENHA WHERE LOJ_CODIGO = ") +
                     sql::integer(md.iLojaPadrao) + QStringLiteral(" AND PNL_CODIGO = ") + sql::integer(md.iPNL_CODIGO),
                 q, transacao::Padrao);
    return q->fieldByName(QStringLiteral("SEQUENCIADOR")).asInteger();
}

QString mensagemDoErro(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

void ChamarPainelSenha(TMD& md, const QDate& Cai_Data, int TRPCodigo, int TRPSeq, int TRPSeqAux) {
    try {
        SenhaDoPedido s;
        if (!lerSenhaDoPedido(md, Cai_Data, TRPCodigo, TRPSeq, TRPSeqAux, s)) return;
        InserirSenhaComNovaSequencia(md, [&] {
            return QStringLiteral("INSERT INTO SENHA( LOJ_CODIGO , PNL_CODIGO , SEN_SEQ , VEN_CONTROLE , CAI_DATA , "
                                  "SEN_SENHA , SEN_TIPOVENDA , SEN_TIPOVENDASITE , SEN_INFADICIONAL ) VALUES( ") +
                   sql::integer(md.iLojaPadrao) + QStringLiteral(" , ") + sql::integer(md.iPNL_CODIGO) +
                   QStringLiteral(" , ") + sql::integer(proximaSequencia(md)) + QStringLiteral(" , ") +
                   sql::integer(s.venControle) + QStringLiteral(" , ") + sql::date(Cai_Data) + QStringLiteral(" , ") +
                   sql::text(s.senha) + QStringLiteral(" , ") + sql::integer(s.tipoVenda) + QStringLiteral(" , ") +
                   sql::integer(s.tipoVendaSite) + QStringLiteral(" , ") + sql::text(s.informacao) +
                   QStringLiteral(" )");
        });
    } catch (const std::exception& e) {
        ExibirMensagem(QStringLiteral("ATENÇÃO"), kErroPainelSenha + mensagemDoErro(e), false);
    } catch (...) {
        ExibirMensagem(QStringLiteral("ATENÇÃO"), kErroPainelSenha + QStringLiteral("erro desconhecido."),
                                 false);
    }
}

}  // namespace trp
