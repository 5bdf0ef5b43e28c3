#include "services/tmd.h"

#include "services/dialogs_service.h"
#include "db/db_error.h"

namespace trp {

namespace {
const QString kMensagemConexaoPerdida = QStringLiteral(
    "A conexão com o banco de dados foi perdida.\r"
    "O terminal volta a se conectar sozinho assim que o servidor responder.");
}

TMD::TMD()
    : ibtPrincipal(ibdConexao, db::TransactionKind::ReadCommittedNoWait),
      ibtAux(ibdConexao, db::TransactionKind::ServerDefault),
      ibtLeitura(ibdConexao, db::TransactionKind::ReadOnlyReadCommitted) {}

TMD::~TMD() { ibdConexao.detach(); }

void TMD::Conectar(const db::ConnectionParams& params) {
    ibdConexao.detach();
    ibdConexao.attach(params);
    conexaoRespondeu();
}

void TMD::conexaoRespondeu() {
    conexaoPerdidaAvisada_ = false;
    semConexaoDesde_.reset();
}

db::Transaction& TMD::TransacaoDoSeletor(std::uint8_t ComponenteTransacao) {
    return ComponenteTransacao == transacao::Auxiliar ? ibtAux : ibtPrincipal;
}

void TMD::CriarDataSet(const QString& sSQL, Query& Obj, std::uint8_t ComponenteTransacao) {
    Obj = std::make_unique<db::Dataset>(&TransacaoDoSeletor(ComponenteTransacao), sSQL);
}

std::uint8_t TMD::falhaDeBanco(const db::DbError& e) {
    if (silenciarConflitos && (e.hasCode(db::status::Deadlock) || e.hasCode(db::status::UpdateConflict) ||
                               e.hasCode(db::status::LockConflict))) {
        houveConflito = true;
        return resultado::Conflito;
    }
    if (!e.connectionLost()) return TratarErro(e.code(), e.message());
    // Only releasing a lost attachment is possible; the next operation attaches again.
    ibdConexao.dropLostAttachment();
    ++falhasDeConexao_;
    if (!semConexaoDesde_) semConexaoDesde_ = QDateTime::currentDateTime();
    if (marcasDeConexao == 0 && !conexaoPerdidaAvisada_) {
        conexaoPerdidaAvisada_ = true;
        dialogs().caixaMensagem(kMensagemConexaoPerdida + QStringLiteral("\r") + e.message(), TipoCaixa::Erro);
    }
    return resultado::ErroBanco;
}

std::uint8_t TMD::AbrirDataSet(db::Dataset& Obj) {
    // A read outside a write or an explicit auxiliary transaction runs in a short
    // transaction of its own: read-only read committed for the principal, a fresh
    // snapshot for the auxiliary one.
    db::Transaction* propria = Obj.transaction();
    db::Transaction* curta = nullptr;
    if (propria && !propria->isActive()) {
        curta = propria == &ibtAux ? &ibtAux : &ibtLeitura;
        Obj.setTransaction(curta);
    }
    try {
        Obj.open();
        if (curta) {
            curta->commit();
            Obj.keepAfterTransaction();
        }
        conexaoRespondeu();
        return resultado::Sucesso;
    } catch (const db::DbError& e) {
        if (e.connectionLost()) Obj.markConnectionLost();
        else if (curta) encerrarSemErro(*curta);
        return falhaDeBanco(e);
    }
}

void TMD::encerrarSemErro(db::Transaction& tr) {
    try {
        tr.rollback();
    } catch (const db::DbError&) {
        // Nothing was written in it; a connection that fails here is reported by the
        // next operation.
    }
}

void TMD::EncerrarOperacao() {
    for (db::Transaction* tr : {&ibtPrincipal, &ibtAux, &ibtLeitura})
        if (tr->isActive()) encerrarSemErro(*tr);
}

std::uint8_t TMD::Consultar(const QString& sSQL, Query& Obj, std::uint8_t ComponenteTransacao) {
    CriarDataSet(sSQL, Obj, ComponenteTransacao);
    return AbrirDataSet(*Obj);
}

std::uint8_t TMD::ExecutarSQL(const QString& sSQL, std::uint8_t Transacao, std::uint8_t ComponenteTransacao) {
    if (Transacao > 3) {
        dialogs().caixaMensagem(QStringLiteral("Parâmetro TRANSACAO inválido."), TipoCaixa::Aviso);
        return resultado::ChaveEstrangeira;
    }
    if (Transacao == 1 || Transacao == 3) IniciarTransacao(transacao::Principal);
    std::uint8_t result = resultado::Sucesso;
    try {
        db::Transaction& tr = TransacaoDoSeletor(ComponenteTransacao);
        ibdConexao.execute(tr, sSQL);
        conexaoRespondeu();
    } catch (const db::DbError& e) {
        result = falhaDeBanco(e);
    }
    // A failed statement leaves the transaction open and uncommitted.
    if (result == resultado::Sucesso && (Transacao == 2 || Transacao == 3)) ConfirmarTransacao(transacao::Principal);
    return result;
}

void TMD::transacaoProtegida(const std::function<void()>& operacao) {
    try {
        operacao();
    } catch (const db::DbError& e) {
        if (!e.connectionLost()) throw;
        falhaDeBanco(e);
        throw db::ConnectionLostError(e.what());
    }
}

void TMD::IniciarTransacao(std::uint8_t ComponenteTransacao) {
    if (ComponenteTransacao > transacao::Auxiliar) return;
    db::Transaction& tr = TransacaoDoSeletor(ComponenteTransacao);
    transacaoProtegida([&] {
        tr.rollback();
        tr.start();
    });
}

void TMD::CancelarTransacao(std::uint8_t ComponenteTransacao) {
    db::Transaction& tr = TransacaoDoSeletor(ComponenteTransacao);
    transacaoProtegida([&] { tr.rollback(); });
}

void TMD::ConfirmarTransacao(std::uint8_t ComponenteTransacao) {
    db::Transaction& tr = TransacaoDoSeletor(ComponenteTransacao);
    transacaoProtegida([&] { tr.commit(); });
}

std::uint8_t TMD::TratarErro(long ErrCodigo, const QString& ErrMensagem) {
    if (ErrCodigo == db::status::UniqueKeyViolation) return resultado::ChaveDuplicada;
    if (ErrCodigo == db::status::ForeignKeyViolation) return resultado::ChaveEstrangeira;
    dialogs().caixaMensagem(QStringLiteral("Erro: ") + QString::number(ErrCodigo) + QStringLiteral("\r") + ErrMensagem,
                            TipoCaixa::Erro);
    return resultado::ErroBanco;
}

QDateTime TMD::DataHoraServidor() {
    if (relogioServidor) return relogioServidor();
    Query q;
    Consultar(QStringLiteral("SELECT    CURRENT_TIME AS HORASERV, CURRENT_DATE AS DATASERV FROM    RDB$DATABASE"), q,
              transacao::Auxiliar);
    return QDateTime(q->fieldByName(QStringLiteral("DATASERV")).asDate(),
                     q->fieldByName(QStringLiteral("HORASERV")).asTime());
}

QString SelecionarItem(db::Dataset& cdsTRP, const QString& Campo) {
    const auto seqAux = [&] { return cdsTRP.fieldByName(QStringLiteral("TRP_SEQAUX")).asInteger(); };
    const auto valor = [&] { return cdsTRP.fieldByName(Campo).asString(); };
    const QString valorAtual = valor();

    // Back to the main row of the group.
    while (seqAux() >= 2 && cdsTRP.recNo() > 0) cdsTRP.prior();

    QString texto = valor() + QLatin1Char(',');
    cdsTRP.next();
    while (!cdsTRP.eof() && seqAux() >= 2) {
        texto += valor();
        cdsTRP.next();
        if (!cdsTRP.eof() && seqAux() > 1) texto += QLatin1Char(',');
    }
    if (texto.endsWith(QLatin1Char(','))) texto.chop(1);
    if (texto.isEmpty()) texto = valorAtual;
    return texto;
}

}  // namespace trp
