#include "services/tmd.h"

#include "services/dialogs_service.h"
#include "services/registro.h"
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
    registrarInfo(QStringLiteral("Conectado ao banco de dados %1 (conjunto de caracteres %2)")
                      .arg(params.database, ibdConexao.charsetInUse()));
    conexaoRespondeu();
}

void TMD::conexaoRespondeu() {
    conexaoPerdidaAvisada_ = false;
    if (semConexaoDesde_) {
        registrarInfo(QStringLiteral("Conexão com o banco de dados restabelecida após %1 s sem conexão (%2 operações "
                                     "falharam desde o início do programa)")
                          .arg(semConexaoDesde_->secsTo(QDateTime::currentDateTime()))
                          .arg(falhasDeConexao_));
    }
    semConexaoDesde_.reset();
}

db::Transaction& TMD::TransacaoDoSeletor(std::uint8_t ComponenteTransacao) {
    return ComponenteTransacao == transacao::Auxiliar ? ibtAux : ibtPrincipal;
}

void TMD::CriarDataSet(const QString& sSQL, Query& Obj, std::uint8_t ComponenteTransacao) {
    Obj = std::make_unique<db::Dataset>(&TransacaoDoSeletor(ComponenteTransacao), sSQL);
}

std::uint8_t TMD::falhaDeBanco(const db::DbError& e, const QString& sql) {
    if (silenciarConflitos && (e.hasCode(db::status::Deadlock) || e.hasCode(db::status::UpdateConflict) ||
                               e.hasCode(db::status::LockConflict))) {
        houveConflito = true;
        registrarAviso(QStringLiteral("Linhas presas por outro terminal (código %1), a operação espera e repete: %2")
                           .arg(e.code())
                           .arg(SqlEmUmaLinha(sql)));
        return resultado::Conflito;
    }
    if (!e.connectionLost()) {
        registrarErro(QStringLiteral("Erro do banco de dados %1: %2 | %3").arg(e.code()).arg(e.message(), SqlEmUmaLinha(sql)));
        return TratarErro(e.code(), e.message());
    }
    // Only releasing a lost attachment is possible; the next operation attaches again.
    ibdConexao.dropLostAttachment();
    ++falhasDeConexao_;
    if (!semConexaoDesde_) {
        semConexaoDesde_ = QDateTime::currentDateTime();
        registrarErro(QStringLiteral("Conexão com o banco de dados perdida (código %1): %2 | %3")
                          .arg(e.code())
                          .arg(e.message(), SqlEmUmaLinha(sql)));
        if (escritasPendentes_ > 0)
            registrarAviso(QStringLiteral("%1 gravações da transação em andamento não foram confirmadas")
                               .arg(escritasPendentes_));
        escritasPendentes_ = 0;
    }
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
        return falhaDeBanco(e, Obj.sql());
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
    if (ibtPrincipal.isActive()) desfazendoGravacoes(QStringLiteral("a ação terminou sem confirmá-las"));
    for (db::Transaction* tr : {&ibtPrincipal, &ibtAux, &ibtLeitura})
        if (tr->isActive()) encerrarSemErro(*tr);
}

void TMD::desfazendoGravacoes(const QString& motivo) {
    if (escritasPendentes_ > 0)
        registrarAviso(QStringLiteral("Desfeitas %1 gravações: %2").arg(escritasPendentes_).arg(motivo));
    escritasPendentes_ = 0;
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
        const std::uint64_t linhas = ibdConexao.execute(tr, sSQL);
        conexaoRespondeu();
        // Every write of the terminal, with what it changed; its commit follows. A
        // statement that changed nothing (the refreshes' automatic completion finding
        // no order past its time) would only bury the writes.
        if (linhas > 0) {
            registrarInfo(QStringLiteral("Gravação, %1 linha(s): %2").arg(linhas).arg(SqlEmUmaLinha(sSQL)));
            if (&tr == &ibtPrincipal) ++escritasPendentes_;
        }
    } catch (const db::DbError& e) {
        result = falhaDeBanco(e, sSQL);
    }
    // A failed statement leaves the transaction open and uncommitted.
    if (result == resultado::Sucesso && (Transacao == 2 || Transacao == 3)) ConfirmarTransacao(transacao::Principal);
    return result;
}

void TMD::transacaoProtegida(const std::function<void()>& operacao) {
    try {
        operacao();
    } catch (const db::DbError& e) {
        if (!e.connectionLost()) {
            registrarErro(QStringLiteral("Erro do banco de dados %1 ao encerrar uma transação: %2").arg(e.code()).arg(e.message()));
            throw;
        }
        falhaDeBanco(e, QStringLiteral("(transação)"));
        throw db::ConnectionLostError(e.what());
    }
}

void TMD::IniciarTransacao(std::uint8_t ComponenteTransacao) {
    if (ComponenteTransacao > transacao::Auxiliar) return;
    db::Transaction& tr = TransacaoDoSeletor(ComponenteTransacao);
    if (&tr == &ibtPrincipal && tr.isActive()) desfazendoGravacoes(QStringLiteral("uma nova transação começou"));
    transacaoProtegida([&] {
        tr.rollback();
        tr.start();
    });
}

void TMD::CancelarTransacao(std::uint8_t ComponenteTransacao) {
    db::Transaction& tr = TransacaoDoSeletor(ComponenteTransacao);
    if (&tr == &ibtPrincipal) desfazendoGravacoes(QStringLiteral("transação cancelada"));
    transacaoProtegida([&] { tr.rollback(); });
}

void TMD::ConfirmarTransacao(std::uint8_t ComponenteTransacao) {
    db::Transaction& tr = TransacaoDoSeletor(ComponenteTransacao);
    const bool principal = &tr == &ibtPrincipal;
    transacaoProtegida([&] { tr.commit(); });
    if (principal && escritasPendentes_ > 0)
        registrarInfo(QStringLiteral("Confirmadas %1 gravações").arg(escritasPendentes_));
    if (principal) escritasPendentes_ = 0;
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
