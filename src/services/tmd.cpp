#include "services/tmd.h"

#include "services/dialogs_service.h"
#include "services/espera_banco.h"
#include "services/registro.h"
#include "services/registro_textos.h"
#include "db/db_error.h"

#include <QTimer>
#include <algorithm>
#include <utility>
#include <thread>

namespace trp {

namespace {
// Abandoned attachments still blocked on the network at most; none is started beyond.
constexpr int kMaxSessoesAbandonadas = 8;
// Attachments being tried at once while the network is gone.
constexpr std::size_t kMaxTentativasPendentes = 3;
const QString kMensagemConexaoPerdida = QStringLiteral(
    "A conexão com o banco de dados foi perdida.\r"
    "O terminal volta a se conectar sozinho assim que o servidor responder.");
}

TMD::TMD() : sessao_(db::Session::create()) {}

TMD::~TMD() {
    timerReconexao_.reset();
    for (Tentativa& t : tentativas_) t.sessao->abandon();
    // Ends the session in an orderly way when it answers; a server that no longer
    // answers is not waited on beyond the bound.
    auto sessao = sessao_;
    auto job = sessao->submit([sessao] { sessao->connection().detach(); });
    job->waitFor(std::min(limiteResposta, std::chrono::milliseconds(500)));
    sessao->abandon();
}

void TMD::naSessao(std::function<void()> trabalho, bool confirmacao) {
    auto job = sessao_->submit(std::move(trabalho));
    ++aguardando_;
    const ResultadoEspera espera = AguardarTrabalho(*job, limiteResposta);
    --aguardando_;
    if (espera.respondeu) {
        job->rethrow();
        return;
    }
    sessaoPerdida(QStringLiteral("o banco de dados não respondeu em %1 ms").arg(limiteResposta.count()));
    if (espera.entradasRecusadas > 0) AcaoNaoRegistrada(espera.entradasRecusadas);
    if (confirmacao) {
        gravacaoIncerta_ = true;
        registrarAviso(QStringLiteral("A confirmação de uma gravação não teve resposta em %1 ms: o que foi gravado "
                                      "será lido do banco quando a conexão voltar")
                           .arg(limiteResposta.count()));
    }
    throw db::ConnectionLostError("o banco de dados não respondeu a tempo");
}

void TMD::ComConexao(std::function<void(db::Connection&)> f) {
    exigirConexao();
    naSessao([sessao = sessao_, f = std::move(f)] { f(sessao->connection()); });
}

void TMD::exigirConexao() {
    if (conectado_) return;
    ++falhasDeConexao_;
    throw db::ConnectionLostError("sem conexão com o banco de dados");
}

void TMD::sessaoPerdida(const QString& motivo) {
    const bool estava = conectado_;
    conectado_ = false;
    ++falhasDeConexao_;
    if (!semConexaoDesde_) {
        semConexaoDesde_ = QDateTime::currentDateTime();
        voltouEm_.reset();
        acoesNaoRegistradas_ = 0;
        gravacaoIncerta_ = false;
        registrarErro(QStringLiteral("Conexão com o banco de dados perdida (%1)").arg(motivo));
        if (escritasPendentes_ > 0)
            registrarAviso(QStringLiteral("%1 gravações da transação em andamento não foram confirmadas")
                               .arg(escritasPendentes_));
        escritasPendentes_ = 0;
    }
    // The session is never waited on again: a new one attaches in the background.
    if (estava || !sessao_->abandoned()) trocarSessao();
    iniciarReconexao();
}

void TMD::iniciarReconexao() {
    if (!timerReconexao_) {
        timerReconexao_ = std::make_unique<QTimer>();
        timerReconexao_->setInterval(100);
        QObject::connect(timerReconexao_.get(), &QTimer::timeout, [this] { verificarReconexao(); });
    }
    if (!params_.database.isEmpty() && !timerReconexao_->isActive()) {
        timerReconexao_->start();
        verificarReconexao();
    }
}

void TMD::trocarSessao() {
    sessao_->abandon();
    abandonadas_.push_back(sessao_);
    while (abandonadas_.size() > 16) abandonadas_.pop_front();
    sessao_ = db::Session::create();
    sessao_->connection().setParams(params_);
}

void TMD::verificarReconexao() {
    const auto agora = std::chrono::steady_clock::now();
    // The first attempt that answers wins. One that hangs (the network still gone) is
    // not waited on: a new one starts every interval beside it, and the hung one is
    // kept as a candidate, since its held bytes may get through when the network
    // returns; the oldest are abandoned beyond a few.
    for (auto it = tentativas_.begin(); it != tentativas_.end();) {
        if (!it->job->done()) {
            ++it;
            continue;
        }
        Tentativa t = std::move(*it);
        it = tentativas_.erase(it);
        try {
            t.job->rethrow();
        } catch (const db::DbError& e) {
            t.sessao->abandon();
            acessoRecusado_ = e.loginRefused();
            // A long outage writes one line a minute, not one every attempt.
            if (e.code() != ultimoCodigoTentativa_ || ++tentativasSemRegistro_ >= 30) {
                registrarAviso(QStringLiteral("Nova tentativa de conexão falhou (código %1): %2")
                                   .arg(e.code())
                                   .arg(MensagemDoBancoParaRegistro(e.message())));
                ultimoCodigoTentativa_ = e.code();
                tentativasSemRegistro_ = 0;
            }
            continue;
        } catch (...) {
            t.sessao->abandon();
            continue;
        }
        // Back: the fresh attachment becomes the session every screen uses.
        for (Tentativa& outra : tentativas_) outra.sessao->abandon();
        tentativas_.clear();
        trocarSessao();
        sessao_ = t.sessao;
        conectado_ = true;
        acessoRecusado_ = false;
        timerReconexao_->stop();
        conexaoRespondeu();
        for (const auto& [chave, f] : std::map(aoReconectar_)) f();
        return;
    }
    if (ultimaTentativa_ && agora - *ultimaTentativa_ < intervaloReconexao) return;
    while (tentativas_.size() >= kMaxTentativasPendentes) {
        tentativas_.front().sessao->abandon();
        tentativas_.erase(tentativas_.begin());
    }
    // What abandoned attachments hold stays bounded: while too many still wait on the
    // network, no new one is started.
    if (db::Session::abandonedAlive() >= kMaxSessoesAbandonadas) return;
    ultimaTentativa_ = agora;
    auto nova = db::Session::create();
    const db::ConnectionParams params = params_;
    auto job = nova->submit([nova = nova.get(), params] { nova->connection().attach(params); });
    tentativas_.push_back(Tentativa{nova, job, agora});
}

void TMD::ConectarEmSegundoPlano(const db::ConnectionParams& params) {
    params_ = params;
    if (conectado_) return;
    ultimaTentativa_.reset();
    if (!semConexaoDesde_) semConexaoDesde_ = QDateTime::currentDateTime();
    sessao_->connection().setParams(params_);
    iniciarReconexao();
}

int TMD::AoReconectar(std::function<void()> f) {
    aoReconectar_[++proximaChave_] = std::move(f);
    return proximaChave_;
}

void TMD::RemoverAoReconectar(int chave) { aoReconectar_.erase(chave); }

void TMD::AcaoNaoRegistrada(int quantas) {
    acoesNaoRegistradas_ += quantas;
    registrarAviso(QStringLiteral("%1 ação(ões) do cozinheiro recusada(s): sem conexão com o banco de dados").arg(quantas));
}

void TMD::Conectar(const db::ConnectionParams& params) {
    params_ = params;
    auto sessao = sessao_;
    const auto limite = limiteResposta;
    // The attach has a bound of its own, the connect timeout.
    limiteResposta = std::max(limiteResposta, std::chrono::milliseconds(1000 * (params.connectTimeoutSeconds + 1)));
    try {
        naSessao([sessao, params] {
            sessao->connection().detach();
            sessao->connection().attach(params);
        });
    } catch (...) {
        limiteResposta = limite;
        throw;
    }
    limiteResposta = limite;
    conectado_ = true;
    registrarInfo(QStringLiteral("Conectado ao banco de dados %1 (conjunto de caracteres %2)")
                      .arg(params.database, ibdConexao().charsetInUse()));
    conexaoRespondeu();
}

void TMD::conexaoRespondeu() {
    ++operacoesRespondidas_;
    conexaoPerdidaAvisada_ = false;
    if (semConexaoDesde_) {
        registrarInfo(QStringLiteral("Conexão com o banco de dados restabelecida após %1 s sem conexão (%2 operações "
                                     "falharam desde o início do programa)")
                          .arg(semConexaoDesde_->secsTo(QDateTime::currentDateTime()))
                          .arg(falhasDeConexao_));
        voltouEm_ = QDateTime::currentDateTime();
    }
    semConexaoDesde_.reset();
}

db::Transaction& TMD::TransacaoDoSeletor(std::uint8_t ComponenteTransacao) {
    return ComponenteTransacao == transacao::Auxiliar ? ibtAux() : ibtPrincipal();
}

void TMD::CriarDataSet(const QString& sSQL, Query& Obj, std::uint8_t ComponenteTransacao) {
    Obj = std::make_unique<db::Dataset>(&TransacaoDoSeletor(ComponenteTransacao), sSQL);
}

std::uint8_t TMD::falhaDeBanco(const db::DbError& e, const QString& sql) {
    if (!e.connectionLost()) {
        registrarErro(QStringLiteral("Erro do banco de dados %1: %2 | %3")
                          .arg(e.code())
                          .arg(MensagemDoBancoParaRegistro(e.message()), SqlParaRegistro(sql)));
        return TratarErro(e.code(), e.message());
    }
    // Only letting a lost attachment go is possible; a new one attaches in the background.
    sessaoPerdida(QStringLiteral("código %1: %2 | %3")
                      .arg(e.code())
                      .arg(MensagemDoBancoParaRegistro(e.message()), SqlParaRegistro(sql)));
    if (marcasDeConexao == 0 && !conexaoPerdidaAvisada_) {
        conexaoPerdidaAvisada_ = true;
        dialogs().caixaMensagem(kMensagemConexaoPerdida + QStringLiteral("\r") + e.message(), TipoCaixa::Erro);
    }
    return resultado::ErroBanco;
}

std::uint8_t TMD::AbrirDataSet(db::Dataset& Obj) {
    try {
        exigirConexao();
    } catch (const db::ConnectionLostError&) {
        Obj.markConnectionLost();
        return resultado::ErroBanco;
    }
    // The query is read into a copy the session's thread owns: a read that never
    // answers leaves nothing behind that the screen still uses.
    auto sessao = sessao_;
    auto copia = std::make_shared<db::Dataset>(Obj);
    try {
        naSessao([sessao, copia, descartadas = std::exchange(descartadas_, {})]() mutable {
            descartadas.clear();
            // A read outside a write or an explicit auxiliary transaction runs in the
            // attachment's read-only read committed transaction, which stays open: it
            // sees what others committed at each statement and, being read-only, holds
            // back neither the oldest active nor the oldest snapshot, so starting and
            // committing one per read would only cost two round trips.
            db::Transaction* propria = copia->transaction();
            db::Transaction* leitura = nullptr;
            if (propria && !propria->isActive()) {
                leitura = &sessao->reading();
                copia->setTransaction(leitura);
            }
            try {
                copia->open();
                if (leitura) copia->keepAfterTransaction();
            } catch (const db::DbError& e) {
                if (e.connectionLost()) copia->markConnectionLost();
                else if (leitura) {
                    try {
                        leitura->rollback();  // the next read starts a fresh one
                    } catch (const db::DbError&) {
                        // Nothing was written in it; the next operation reports the connection.
                    }
                }
                throw;
            }
        });
        Obj = std::move(*copia);
        conexaoRespondeu();
        return resultado::Sucesso;
    } catch (const db::ConnectionLostError&) {
        Obj.markConnectionLost();
        return resultado::ErroBanco;
    } catch (const db::DbError& e) {
        if (e.connectionLost()) Obj.markConnectionLost();
        return falhaDeBanco(e, Obj.sql());
    }
}

void TMD::EncerrarOperacao() {
    if (!conectado_) return;
    if (ibtPrincipal().isActive()) desfazendoGravacoes(QStringLiteral("a ação terminou sem confirmá-las"));
    auto sessao = sessao_;
    // The reading transaction stays: it holds nothing back.
    if (!ibtPrincipal().isActive() && !ibtAux().isActive()) return;
    try {
        naSessao([sessao] {
            for (db::Transaction* tr : {&sessao->principal(), &sessao->auxiliary()}) {
                if (!tr->isActive()) continue;
                try {
                    tr->rollback();
                } catch (const db::DbError&) {
                    // Nothing of it was committed; a connection that fails here is
                    // reported by the next operation.
                }
            }
        });
    } catch (const db::ConnectionLostError&) {
        // Abandoned with its session: the server rolls it back.
    }
}

void TMD::desfazendoGravacoes(const QString& motivo) {
    if (escritasPendentes_ > 0)
        registrarAviso(QStringLiteral("Desfeitas %1 gravações: %2").arg(escritasPendentes_).arg(motivo));
    escritasPendentes_ = 0;
}

void TMD::Descartar(Query& Obj) {
    // Freed by the session's next read, on its thread: a job of its own would wake the
    // thread once more every tick.
    if (Obj) descartadas_.push_back(std::shared_ptr<db::Dataset>(Obj.release()));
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
        exigirConexao();
        auto sessao = sessao_;
        db::Transaction* tr = &TransacaoDoSeletor(ComponenteTransacao);
        auto linhas = std::make_shared<std::uint64_t>(0);
        naSessao([sessao, tr, sSQL, linhas] { *linhas = sessao->connection().execute(*tr, sSQL); });
        conexaoRespondeu();
        // Every write of the terminal, with what it changed; its commit follows. A
        // statement that changed nothing (the refreshes' automatic completion finding
        // no order past its time) would only bury the writes.
        if (*linhas > 0) {
            registrarInfo(QStringLiteral("Gravação, %1 linha(s): %2").arg(*linhas).arg(SqlParaRegistro(sSQL)));
            if (tr == &ibtPrincipal()) ++escritasPendentes_;
        }
    } catch (const db::ConnectionLostError&) {
        result = resultado::ErroBanco;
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
    } catch (const db::ConnectionLostError&) {
        throw;
    } catch (const db::DbError& e) {
        if (!e.connectionLost()) {
            registrarErro(QStringLiteral("Erro do banco de dados %1 ao encerrar uma transação: %2")
                              .arg(e.code())
                              .arg(MensagemDoBancoParaRegistro(e.message())));
            throw;
        }
        falhaDeBanco(e, QStringLiteral("(transação)"));
        throw db::ConnectionLostError(e.what());
    }
}

void TMD::GravarTransacao(std::function<void(db::Transaction&)> escrita) {
    if (ibtPrincipal().isActive()) desfazendoGravacoes(QStringLiteral("uma gravação completa começou"));
    exigirConexao();
    auto sessao = sessao_;
    try {
        naSessao(
            [sessao, escrita = std::move(escrita)] {
                db::Transaction& tr = sessao->principal();
                tr.rollback();
                tr.start();
                try {
                    escrita(tr);
                    tr.commit();
                } catch (...) {
                    try {
                        tr.rollback();
                    } catch (...) {
                    }
                    throw;
                }
            },
            true);
        conexaoRespondeu();
    } catch (const db::ConnectionLostError&) {
        throw;
    } catch (const db::DbError& e) {
        if (!e.connectionLost()) throw;
        falhaDeBanco(e, QStringLiteral("(gravação)"));
        throw db::ConnectionLostError(e.what());
    }
}

void TMD::EsperarSemCongelar(std::chrono::milliseconds tempo) {
    if (!conectado_) return;
    naSessao([tempo] { std::this_thread::sleep_for(tempo); });
}

void TMD::IniciarTransacao(std::uint8_t ComponenteTransacao) {
    if (ComponenteTransacao > transacao::Auxiliar) return;
    db::Transaction* tr = &TransacaoDoSeletor(ComponenteTransacao);
    if (tr == &ibtPrincipal() && tr->isActive()) desfazendoGravacoes(QStringLiteral("uma nova transação começou"));
    exigirConexao();
    transacaoProtegida([&] {
        naSessao([sessao = sessao_, tr] {
            tr->rollback();
            tr->start();
        });
    });
}

void TMD::CancelarTransacao(std::uint8_t ComponenteTransacao) {
    db::Transaction* tr = &TransacaoDoSeletor(ComponenteTransacao);
    if (tr == &ibtPrincipal()) desfazendoGravacoes(QStringLiteral("transação cancelada"));
    if (!conectado_) return;  // abandoned with its session: the server rolls it back
    transacaoProtegida([&] { naSessao([sessao = sessao_, tr] { tr->rollback(); }); });
}

void TMD::ConfirmarTransacao(std::uint8_t ComponenteTransacao) {
    db::Transaction* tr = &TransacaoDoSeletor(ComponenteTransacao);
    const bool principal = tr == &ibtPrincipal();
    exigirConexao();
    transacaoProtegida([&] { naSessao([sessao = sessao_, tr] { tr->commit(); }, principal && escritasPendentes_ > 0); });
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
    const auto lidoEm = std::chrono::steady_clock::now();
    if (Consultar(QStringLiteral("SELECT    CURRENT_TIME AS HORASERV, CURRENT_DATE AS DATASERV FROM    RDB$DATABASE"), q,
                  transacao::Auxiliar) == resultado::Sucesso) {
        const QDateTime lido(q->fieldByName(QStringLiteral("DATASERV")).asDate(),
                             q->fieldByName(QStringLiteral("HORASERV")).asTime());
        registrarRelogio(lido, lidoEm);
        return lido;
    }
    // Without the server, its clock as last read moves on with the local one, so the
    // waiting times on screen keep counting.
    if (relogioLido_) return relogioMovido(lidoEm);
    return QDateTime(q->fieldByName(QStringLiteral("DATASERV")).asDate(),
                     q->fieldByName(QStringLiteral("HORASERV")).asTime());
}

void TMD::registrarRelogio(const QDateTime& lido, std::chrono::steady_clock::time_point em) {
    // The server gives whole seconds: a reading is the true time less up to a second.
    // An earlier reading moved on that lies ahead of this one, by less than that second,
    // is the closer of the two and stays.
    if (relogioLido_) {
        const qint64 adiante = lido.msecsTo(relogioMovido(em));
        if (adiante > 0 && adiante < 1000) return;
    }
    relogioLido_ = std::make_pair(lido, em);
}

QDateTime TMD::RelogioEstimado() {
    if (relogioServidor) return relogioServidor();
    const auto agora = std::chrono::steady_clock::now();
    if (!relogioLido_ || agora - relogioLido_->second > validadeRelogio) return DataHoraServidor();
    return relogioMovido(agora);
}

QDateTime TMD::relogioMovido(std::chrono::steady_clock::time_point em) const {
    const auto passado = std::chrono::duration_cast<std::chrono::milliseconds>(em - relogioLido_->second);
    return relogioLido_->first.addMSecs(passado.count());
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
