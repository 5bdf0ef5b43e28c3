#pragma once
// The data module: the connection, the two transactions, the station's
// configuration and the query operations every screen uses.

#include "services/configuracao_trp.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/session.h"
#include "db/transaction.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace trp {

// Result codes of Consultar, ExecutarSQL and TratarErro.
namespace resultado {
constexpr std::uint8_t Sucesso = 1;
constexpr std::uint8_t ChaveDuplicada = 2;      // unique or primary key violation, nothing shown
constexpr std::uint8_t ChaveEstrangeira = 3;    // foreign key violation or bad argument
constexpr std::uint8_t ErroBanco = 4;           // any other database error, already shown
}  // namespace resultado

// What ExecutarSQL does with the principal transaction around the statement.
namespace modo_transacao {
constexpr std::uint8_t Nenhum = 0;             // neither start nor commit
constexpr std::uint8_t Iniciar = 1;            // start it before
constexpr std::uint8_t Confirmar = 2;          // commit it after success
constexpr std::uint8_t IniciarEConfirmar = 3;  // both
}  // namespace modo_transacao

// Transaction selector: 0 principal, 1 auxiliary, any other value the connection's
// default (the principal one). The program uses 3 for the default.
namespace transacao {
constexpr std::uint8_t Principal = 0;
constexpr std::uint8_t Auxiliar = 1;
constexpr std::uint8_t Padrao = 3;
}  // namespace transacao

using Query = std::unique_ptr<db::Dataset>;

class TMD : public ConfiguracaoTRP {
public:
    TMD();
    ~TMD();
    TMD(const TMD&) = delete;
    TMD& operator=(const TMD&) = delete;

    // No write transaction outlives its operation: on a shared database a transaction
    // left open holds back garbage collection for every program of the store.
    //  - ibtPrincipal (read_committed, rec_version, nowait) carries writes: a statement
    //    or IniciarTransacao starts it, the operation commits or rolls it back.
    //  - ibtAux (server defaults: snapshot, wait) is a snapshot only inside
    //    IniciarTransacao(Auxiliar): reads in it see one moment until it ends.
    //  - Every other read runs in ibtLeitura (read only, read committed), which stays
    //    open for the attachment's life: it sees what the tills committed at each
    //    statement and, read-only, holds back neither the oldest active nor the oldest
    //    snapshot. A read costs no start or commit.
    // A query read outside a write stays readable; one read inside a write is closed
    // when the write ends.
    //
    // They belong to the current session (db/session.h): every call into the database
    // client runs on the session's thread, and the GUI thread waits for it at most
    // limiteResposta. A session that did not answer in time is abandoned and a new one
    // attaches in the background; these references then name the new session's.
    db::Connection& ibdConexao() { return sessao_->connection(); }
    db::Transaction& ibtPrincipal() { return sessao_->principal(); }
    db::Transaction& ibtAux() { return sessao_->auxiliary(); }
    db::Transaction& ibtLeitura() { return sessao_->reading(); }

    // Opens the connection with the given parameters and waits for it (the attach's
    // own timeout bounds the wait). Throws db::DbError.
    void Conectar(const db::ConnectionParams& params);
    // Remembers the parameters and attaches in the background, trying again every
    // intervaloReconexao until the database answers: the GUI never waits for it.
    // Conectado() tells when it has.
    void ConectarEmSegundoPlano(const db::ConnectionParams& params);
    bool Conectado() const { return conectado_; }
    // The last background attach was refused for its user or password: waiting for
    // the database changes nothing until the store corrects them.
    bool AcessoRecusado() const { return acessoRecusado_; }

    // How long the GUI waits for one call into the database before the screen is
    // marked stale and the attachment abandoned ("LimiteRespostaBanco", ms).
    std::chrono::milliseconds limiteResposta{3000};
    // How often a new attachment is tried while there is none. An attempt that hangs
    // stays a candidate beside the newer ones (three at most), since what the network
    // held gets through first when it returns.
    std::chrono::milliseconds intervaloReconexao{2000};

    // Runs f when the connection comes back after a loss (the screens refresh at once
    // instead of waiting for their next tick). The returned key removes it.
    int AoReconectar(std::function<void()> f);
    void RemoverAoReconectar(int chave);
    // Runs f with the current attachment on the session's thread, under the same bound
    // as every call (throws db::ConnectionLostError when it runs out). f must own what
    // it captures: a call that never answers outlives the wait.
    void ComConexao(std::function<void(db::Connection&)> f);
    // True while the GUI waits for a database call: ticks of the screens are skipped,
    // not nested inside the wait.
    bool Aguardando() const { return aguardando_ > 0; }

    db::Transaction& TransacaoDoSeletor(std::uint8_t ComponenteTransacao);

    // A new query on the connection in the selected transaction, not opened.
    void CriarDataSet(const QString& sSQL, Query& Obj, std::uint8_t ComponenteTransacao);
    // Opens the query and fetches its whole result; Obj is returned also after a failure.
    // A select is kept prepared by the attachment (db/statement_cache.h): the texts a
    // refresh tick repeats are prepared once.
    std::uint8_t Consultar(const QString& sSQL, Query& Obj, std::uint8_t ComponenteTransacao);
    // Lets a read's rows go on the session's thread, with its next read: freeing
    // thousands of rows is work the screen need not wait for.
    void Descartar(Query& Obj);
    // Runs a statement that returns no rows. Transacao: a modo_transacao (above 3:
    // "Parâmetro TRANSACAO inválido.").
    std::uint8_t ExecutarSQL(const QString& sSQL, std::uint8_t Transacao, std::uint8_t ComponenteTransacao);
    // Runs a whole write as one job on the session's thread, in the principal
    // transaction: started before escrita, committed after it, rolled back when it
    // throws, so nothing of a failed write stays. Throws what escrita threw (the
    // server's refusals as db::DbError); a wait that runs out throws
    // db::ConnectionLostError and leaves GravacaoIncerta set. escrita must own what it
    // captures: a call that never answers outlives the wait.
    void GravarTransacao(std::function<void(db::Transaction&)> escrita);
    // Lets time pass without freezing the screen: painted and ticking-free, input held,
    // as while a call is outstanding (a write waits so for another terminal's).
    void EsperarSemCongelar(std::chrono::milliseconds tempo);
    void IniciarTransacao(std::uint8_t ComponenteTransacao);
    void CancelarTransacao(std::uint8_t ComponenteTransacao);
    void ConfirmarTransacao(std::uint8_t ComponenteTransacao);
    std::uint8_t TratarErro(long ErrCodigo, const QString& ErrMensagem);
    // The server's current date plus its current time: the one clock of production
    // times. relogioServidor, when set, answers instead of the server (tests put a
    // clock of their own there, so no test depends on the time of day).
    QDateTime DataHoraServidor();
    std::function<QDateTime()> relogioServidor;
    // The server's clock as a statement of the caller read it along with its rows: the
    // clock an outage counts on from, as DataHoraServidor's own reading.
    void RelogioServidorLido(const QDateTime& lido) { registrarRelogio(lido, std::chrono::steady_clock::now()); }
    // The server's clock as last read, moved on with the local clock; read again when
    // that reading is older than validadeRelogio. Every view reads the clock with its
    // tick, so the seconds shown between ticks and a write's finish time cost no round
    // trip. relogioServidor, when set, answers instead.
    QDateTime RelogioEstimado();
    std::chrono::milliseconds validadeRelogio{10000};
    // Opens the query of an in-memory list whose source query CriarDataSet made.
    std::uint8_t AbrirDataSet(db::Dataset& Obj);

    // Fills the fields that come from CADTRP and CONFIGGERAL.
    void CarregarConfigTRP();

    // The end of a screen's action or tick: a transaction it left open (a write that
    // failed before its commit) is rolled back, so none outlives the action.
    void EncerrarOperacao();

    // ---- The connection as the screens show it ----------------------------------
    // While the server cannot be reached the screens keep refreshing behind a mark in
    // their title bar (core/marca_conexao.h) instead of a modal box, which would stop
    // their refresh until a cook pressed OK.
    // The local time of the first operation that met the lost connection (or waited
    // past limiteResposta), until the connection is back; nothing while connected.
    const std::optional<QDateTime>& SemConexaoDesde() const { return semConexaoDesde_; }
    // Grows with every operation the database answered (a refresh that read fresh data).
    std::uint64_t OperacoesRespondidas() const { return operacoesRespondidas_; }
    // Grows with every operation that met a lost connection.
    std::uint64_t FalhasDeConexao() const { return falhasDeConexao_; }
    // A cook's action met the lost connection (or a touch or key was refused while a
    // call had not answered): what it did was not recorded.
    void AcaoNaoRegistrada(int quantas = 1);
    // The actions refused since the connection was lost, and when it came back (the
    // note that tells them stays a while after the return).
    int AcoesNaoRegistradas() const { return acoesNaoRegistradas_; }
    const std::optional<QDateTime>& VoltouEm() const { return voltouEm_; }
    // A write whose commit was sent but never answered: whether it was recorded is
    // read back from the database after the return, never guessed.
    bool GravacaoIncerta() const { return gravacaoIncerta_; }
    // Marks on screen now; with none, a lost connection is told once in a message box.
    int marcasDeConexao = 0;

private:
    // Runs trabalho on the session's thread and waits for it at most limiteResposta,
    // keeping the event loop alive meanwhile (user input held, then refused if the
    // wait ran out). Throws what the job threw; a wait that ran out abandons the
    // session and throws db::ConnectionLostError.
    void naSessao(std::function<void()> trabalho, bool confirmacao = false);
    // Throws db::ConnectionLostError at once while there is no attachment.
    void exigirConexao();
    void sessaoPerdida(const QString& motivo);
    // Starts the background attach every intervaloReconexao until one answers.
    void iniciarReconexao();
    void verificarReconexao();
    std::uint8_t falhaDeBanco(const db::DbError& e, const QString& sql);
    // The log's note of the principal transaction's writes that its end discards.
    void desfazendoGravacoes(const QString& motivo);
    // Abandons the current session and makes a fresh, unattached one.
    void trocarSessao();
    // Transaction operations: a lost connection is reported once and then abandons
    // the action quietly; any other database error reaches the general handler.
    void transacaoProtegida(const std::function<void()>& operacao);

    void conexaoRespondeu();

    std::shared_ptr<db::Session> sessao_;
    // The last sessions abandoned: a query read in one of their transactions may still
    // ask it whether it ended, so their objects stay while their threads let go of the
    // attachments.
    std::deque<std::shared_ptr<db::Session>> abandonadas_;
    bool conectado_ = false;
    db::ConnectionParams params_;
    int aguardando_ = 0;
    // The background attaches under way, and when each started.
    struct Tentativa {
        std::shared_ptr<db::Session> sessao;
        std::shared_ptr<db::Job> job;
        std::chrono::steady_clock::time_point inicio;
    };
    std::vector<Tentativa> tentativas_;
    std::optional<std::chrono::steady_clock::time_point> ultimaTentativa_;
    long ultimoCodigoTentativa_ = 0;
    bool acessoRecusado_ = false;
    int tentativasSemRegistro_ = 0;
    std::unique_ptr<QTimer> timerReconexao_;
    std::map<int, std::function<void()>> aoReconectar_;
    int proximaChave_ = 0;
    // The server's clock as last read, against the local monotonic clock then.
    std::optional<std::pair<QDateTime, std::chrono::steady_clock::time_point>> relogioLido_;
    void registrarRelogio(const QDateTime& lido, std::chrono::steady_clock::time_point em);
    // The last reading moved on by the local clock to em (there is one).
    QDateTime relogioMovido(std::chrono::steady_clock::time_point em) const;
    // Reads let go by Descartar, freed on the session's thread by its next read.
    std::vector<std::shared_ptr<db::Dataset>> descartadas_;

    bool conexaoPerdidaAvisada_ = false;
    std::optional<QDateTime> semConexaoDesde_;
    std::optional<QDateTime> voltouEm_;
    int acoesNaoRegistradas_ = 0;
    bool gravacaoIncerta_ = false;
    std::uint64_t falhasDeConexao_ = 0;
    std::uint64_t operacoesRespondidas_ = 0;
    // Writes of the principal transaction since its start, not yet committed.
    int escritasPendentes_ = 0;
};

// The values of Campo over the current item of an item list and its sub-items,
// separated by commas; the cursor is left on the row after the group.
QString SelecionarItem(db::Dataset& cdsTRP, const QString& Campo);

}  // namespace trp
