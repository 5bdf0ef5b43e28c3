#pragma once
// Start-up of the terminal: the data module's creation (local files, terminal lock,
// connection, till check, update guard), the station's configuration and the view
// its display mode names, and the release of the lock at the end.
//
// The steps are plain functions over TMD, so they run without a display; the dialogs
// they may open come in as functions.

#include "core/aguardando_banco.h"
#include "app/linha_comando.h"
#include "services/tmd.h"
#include "core/travamento.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace trp {

namespace ui {
class TInterface;
}

// What "Quenzo.Ini" says about the database.
struct ConfiguracaoLocal {
    QString servidor;
    QString pathDB;
    QString charsetBanco;
};

// The station's local file and the folder start-up makes sure of.
inline constexpr const char* kArquivoTRPIni = "C:\\TRPQuenzo\\TRPQuenzo.Ini";
inline constexpr const char* kPastaTRPIni = "C:\\TRPQuenzo\\";
inline constexpr const char* kExecutavelAntigo = "c:\\TRPQuenzo\\TRPQuenzo.Exe";
inline constexpr const char* kArquivoPDVIni = "C:\\PDVQuenzo\\PDVQuenzo.INI";
inline constexpr const char* kQuenzoIni = "Quenzo.Ini";
inline constexpr const char* kSecao = "Configuracoes";

// The setup dialog: (data module, file, in-out station, in-out terminal) -> confirmed.
using ConfigurarTerminal =
    std::function<bool(TMD& md, const QString& arquivo, std::int16_t& trp, std::int16_t& terminal)>;

// An integer that has to be one: "'abc' não é um valor inteiro válido" otherwise.
std::int32_t InteiroObrigatorio(const QString& texto);
// A key of a local file that has to be an integer; the error names the key and the file.
std::int32_t InteiroDoIni(const QString& arquivo, const QString& chave, const QString& padrao);
// A local file that exists has to be readable: the error names it and the system's reason.
void VerificarLeitura(const QString& arquivo);

// The steps of the data module's creation, in their order.
void AplicarLinhaComando(TMD& md, const LinhaComando& linha);
void ExcluirExecutavelAntigo();
ConfiguracaoLocal LerQuenzoIni(TMD& md);
void AplicarPadroes(TMD& md);
// The station and terminal numbers: the command line in assembly mode, otherwise the
// station's file or the setup dialog. False when the dialog was left unconfirmed.
bool LerConfiguracaoTerminal(TMD& md, const ConfigurarTerminal& configurar);
// The warning of a terminal whose lock another instance holds.
QString MensagemTerminalEmUso(int terminal);
// The error of a lock file that could not be made (a folder the program may not
// write to): the file, its folder and the system's reason.
QString MensagemTravamentoImpossivel(int terminal, const QString& arquivo, const QString& motivo);
// The message of a display mode whose view the program does not have yet.
QString MensagemVisaoIndisponivel(QChar modo, const QString& modoExibicao);
// The till installed on this computer, when CADPDV knows it; 0 otherwise.
void VerificarPDV(TMD& md);

// The program's start-up and end around the data module TMD it creates: local files,
// terminal lock, connection, till check and update guard (DataModuleCreate), the
// station's view (InicializarTRP), the lock's release (DataModuleDestroy).
class Inicializacao {
public:
    // Waits for a database that did not answer at start-up: true once it answers,
    // false when the program is asked to stop meanwhile.
    using AguardarBanco = std::function<bool(TMD& md, const db::ConnectionParams& params, const BancoAguardado& banco)>;
    struct Servicos {
        ConfigurarTerminal configurarTerminal;
        ExibirAvisoAtualizacao exibirAtualizacao;
        AguardarBanco aguardarBanco;
    };
    // The program's own dialogs.
    static Servicos servicosDoPrograma();

    explicit Inicializacao(Servicos servicos = servicosDoPrograma());
    ~Inicializacao();  // DataModuleDestroy
    Inicializacao(const Inicializacao&) = delete;
    Inicializacao& operator=(const Inicializacao&) = delete;

    TMD md;
    ArquivoTravamento ArqTravamento;
    ConfiguracaoLocal local;
    // DataModuleCreate ended while waiting for a database that never answered.
    bool semBanco = false;
    // DataModuleCreate ended because the suite's updater was at work.
    bool atualizacaoEmAndamento = false;

    // False when the program has to end: the reason has been shown.
    bool DataModuleCreate(const QStringList& argumentos);
    // Loads the station's configuration and opens its view; returns when the view
    // is closed. False when no view could be opened (the reason has been shown).
    bool InicializarTRP();
    // Releases the terminal lock; also run by the destructor.
    void DataModuleDestroy();

private:
    bool criar(const QStringList& argumentos);

    Servicos servicos_;
    std::unique_ptr<ui::TInterface> interface_;
};

}  // namespace trp
