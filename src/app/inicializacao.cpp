/*
 * Runs the terminal's start-up in order. Inicializacao::DataModuleCreate calls criar, which reads
 * the command line, Quenzo.Ini and the station's own ini (or asks for its numbers). criar then
 * takes the terminal's lock file, reads the credentials, connects to or waits for the database,
 * and checks the indices, the PDV and any running update. Every step fills the shared TMD md and
 * the object's flags, and any exception ends the chain at DataModuleCreate. InicializarTRP then
 * opens the view the configured mode names, and the destructor releases the lock; dialogs and
 * waiting come in through Servicos.
 */
#include "app/inicializacao.h"

#include "core/aguardando_banco.h"

#include "services/aviso_indices.h"
#include "services/dialogs_service.h"
#include "services/error_guard.h"
#include "services/ini_files.h"
#include "services/registro.h"
#include "services/registro_textos.h"
#include "app/credenciais_banco.h"
#include "app/conexao_banco.h"
#include "app/visoes.h"
#include "core/aviso_novo_pedido.h"
#include "core/configurar_trp.h"
#include "core/travamento_aviso_atualizacao.h"
#include "db/sql_text.h"
#include "platform/paths.h"
#include "ui/interface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <stdexcept>

namespace trp {

namespace {
// Every key read in this file comes from this one section, both in Quenzo.Ini and in the station's
// ini.
const QString secao = QLatin1String(kSecao);

std::int16_t pequeno(int valor, int padrao) {
    // A value outside the 16-bit range falls back to the default instead of wrapping: 40000 with
    // default 8 gives 8.
    return valor >= std::numeric_limits<std::int16_t>::min() && valor <= std::numeric_limits<std::int16_t>::max()
               ? static_cast<std::int16_t>(valor)
               : static_cast<std::int16_t>(padrao);
}

std::int16_t lerPequeno(const QString& arquivo, const char* chave, int padrao) {
    return pequeno(LerIniInteiro(arquivo, secao, QLatin1String(chave), padrao), padrao);
}
}  // namespace

std::int32_t InteiroObrigatorio(const QString& texto) {
    bool ok = false;
    // Surrounding spaces are allowed, so " 12 " reads as 12, while "12a" or an empty text throws.
    const int v = texto.trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto).toStdString());
    return v;
}

std::int32_t InteiroDoIni(const QString& arquivo, const QString& chave, const QString& padrao) {
    // The default is text too, so a missing key goes through the same check as a written one.
    const QString texto = LerIni(arquivo, secao, chave, padrao);
    try {
        return InteiroObrigatorio(texto);
    } catch (const std::runtime_error& e) {
        // The administrator has to know which file and key to correct.
        throw std::runtime_error((QString::fromStdString(e.what()) + QStringLiteral("\rChave \"%1\" do arquivo %2")
                                                                      .arg(chave, platform::localPath(arquivo)))
                                     .toStdString());
    }
}

void VerificarLeitura(const QString& arquivo) {
    const QString nome = platform::localPath(arquivo);
    // A missing file, or a folder in its place, is left to each caller's own handling. Only a file
    // that exists but cannot be opened stops start-up, since the INI reader would silently hand
    // back defaults for it.
    if (!QFileInfo(nome).isFile()) return;
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo %1.\r%2").arg(nome, f.errorString()).toStdString());
}

void AplicarLinhaComando(TMD& md, const LinhaComando& linha) {
    md.bTRPMontagem = linha.bTRPMontagem;
    md.iTRP_CODIGOmontagem = linha.iTRP_CODIGOmontagem;
}

void ExcluirExecutavelAntigo() {
    const QString antigo = platform::localPath(QLatin1String(kExecutavelAntigo));
    if (QFileInfo(antigo).isFile()) QFile::remove(antigo);  // a failure changes nothing
}

ConfiguracaoLocal LerQuenzoIni(TMD& md) {
    const QString arquivo = platform::programFile(QLatin1String(kQuenzoIni));
    VerificarLeitura(arquivo);
    // LojaPadrao must be a valid integer when present; an invalid text throws, naming the key and
    // the file.
    md.iLojaPadrao = InteiroDoIni(arquivo, QStringLiteral("LojaPadrao"), QStringLiteral("1"));
    ConfiguracaoLocal local;
    local.servidor = LerIni(arquivo, secao, QStringLiteral("Servidor"), QString());
    local.pathDB = LerIni(arquivo, secao, QStringLiteral("PathDB"), QString());
    local.charsetBanco = LerIniOpcional(arquivo, secao, QStringLiteral("CharsetBanco"), QString());
    // How long a screen waits for the database before it is marked stale (ms).
    const QString chaveLimite = QStringLiteral("LimiteRespostaBanco");
    // An absent or blank LimiteRespostaBanco leaves md.limiteResposta as it was; a written value
    // outside 500 to 60000, such as 200, stops start-up.
    if (!LerIniOpcional(arquivo, secao, chaveLimite, QString()).trimmed().isEmpty()) {
        const std::int32_t limite = InteiroDoIni(arquivo, chaveLimite, QStringLiteral("3000"));
        if (limite < 500 || limite > 60000)
            throw std::runtime_error(QStringLiteral("O valor %1 deve estar entre 500 e 60000 (milissegundos).\r"
                                                    "Chave \"%2\" do arquivo %3")
                                         .arg(limite)
                                         .arg(chaveLimite, platform::localPath(arquivo))
                                         .toStdString());
        md.limiteResposta = std::chrono::milliseconds(limite);
    }
    return local;
}

void AplicarPadroes(TMD& md) {
    // This runs after Quenzo.Ini is read and before the station's ini, which overrides these
    // values. The montagem fields set from the command line are left alone.
    md.iTRP_CODIGO = 0;
    md.iTerminalTRP = 0;
    md.sTRP_TIPO = QStringLiteral("M");
    md.iFontAreaPedido = 8;
    md.iFontConsolidado = 22;
    md.iFontTRP = 12;
    md.iOrdemConsolidado = 1;
}

bool LerConfiguracaoTerminal(TMD& md, const ConfigurarTerminal& configurar) {
    if (md.bTRPMontagem) {
        // In montagem mode the command line's station is also the terminal number, and no ini is
        // read, written or asked for. The distinct sSistema goes with that number into the lock
        // calls.
        md.iTRP_CODIGO = md.iTerminalTRP = md.iTRP_CODIGOmontagem;
        md.sSistema = QStringLiteral("TRPQUENZOMONTAGEM");
        return true;
    }
    const QString& arquivo = md.sArquivoTRPIni;
    if (!QFileInfo(arquivo).isFile()) {
        // Without the file, its folder is created and every value keeps its default, so both
        // numbers are 0 and the setup callback is called below.
        CriarDiretorio(QLatin1String(kPastaTRPIni));
    } else {
        // Unreadable, the file would give no numbers and the setup dialog would ask for
        // numbers it already holds, then overwrite it.
        VerificarLeitura(arquivo);
        md.iTRP_CODIGO = lerPequeno(arquivo, "Trp", 0);
        md.iTerminalTRP = lerPequeno(arquivo, "TerminalTRP", 0);
        md.iFontAreaPedido = lerPequeno(arquivo, "FontAreaPedido", 8);
        md.iFontTRP = lerPequeno(arquivo, "FontTRP", 12);
        md.iFontConsolidado = lerPequeno(arquivo, "FontConsolidado", 22);
        md.iOrdemConsolidado = lerPequeno(arquivo, "OrdemConsolidado", 1);
    }
    // A zero or negative station or terminal number sends the current values to the setup
    // callback, which edits them in place; if the callback refuses, the start is refused.
    if (md.iTRP_CODIGO <= 0 || md.iTerminalTRP <= 0) {
        std::int16_t trp = md.iTRP_CODIGO, terminal = md.iTerminalTRP;
        if (!configurar(md, arquivo, trp, terminal)) return false;
        md.iTRP_CODIGO = trp;
        md.iTerminalTRP = terminal;
    }
    md.sSistema = QStringLiteral("TRPQUENZO");
    return true;
}

QString MensagemTerminalEmUso(int terminal) {
    return QStringLiteral(
               "O Terminal Produção já está carregado neste terminal (TERMINAL %1).\r\r"
               "Procure na barra de tarefas, junto ao menu iniciar, uma janela minimizada do programa, "
               "ou verifique se outro computador executa um TRP com o mesmo número de terminal (%1).")
        .arg(terminal);
}

QString MensagemTravamentoImpossivel(int terminal, const QString& arquivo, const QString& motivo) {
    const QFileInfo info(arquivo);
    // arg(terminal) fills %1 first; the three strings then fill %2 to %4.
    return QStringLiteral("Não foi possível criar o arquivo de travamento %2 na pasta %3 (TERMINAL %1).\r%4")
        .arg(terminal)
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), motivo);
}

QString MensagemVisaoIndisponivel(QChar modo, const QString& modoExibicao) {
    return QStringLiteral("A tela \"%1\" (modo de exibição \"%2\") ainda não está disponível neste programa.")
        .arg(NomeDaVisao(modo), modoExibicao);
}

void VerificarPDV(TMD& md) {
    // The PDV code ends as 0 unless the PDV ini exists, its NumPDV fits 16 bits and CADPDV has
    // that code.
    md.iPDV_CODIGO = 0;
    const QString arquivo = platform::localPath(QLatin1String(kArquivoPDVIni));
    if (!QFileInfo(arquivo).isFile()) return;
    const std::int32_t numPdv = InteiroDoIni(arquivo, QStringLiteral("NumPDV"), QStringLiteral("0"));
    md.iPDV_CODIGO = pequeno(numPdv, 0);
    Query q;
    // The query runs on the auxiliary transaction; an empty result resets the code to 0.
    md.Consultar(QStringLiteral("SELECT PDV_CODIGO FROM CADPDV WHERE PDV_CODIGO = %1").arg(db::sql::integer(numPdv)), q,
                 transacao::Auxiliar);
    if (q->isEmpty()) md.iPDV_CODIGO = 0;
}

Inicializacao::Servicos Inicializacao::servicosDoPrograma() {
    // These are the callbacks the program itself uses; the constructor takes any set, so start-up
    // can also run with others.
    return {&TfrmPDVQuenzo::ExibirForm, &ExibirSYSMensagem, &AguardarBancoDeDados};
}

Inicializacao::Inicializacao(Servicos servicos) : servicos_(std::move(servicos)) {}

Inicializacao::~Inicializacao() {
    DataModuleDestroy();
    // The global interface is cleared only while it still points at this object's interface, so
    // one installed elsewhere stays in place and none is left pointing at a destroyed one.
    if (interface_ && &ui::Interface() == interface_.get()) ui::definirInterface(nullptr);
}

bool Inicializacao::DataModuleCreate(const QStringList& argumentos) {
    // Exceptions from any step below, such as an unreadable file, an invalid integer or charset,
    // or unreadable credentials, end here after TratarExcecaoGeral.
    try {
        return criar(argumentos);
    } catch (...) {
        // A failed step ends the creation: the remaining steps are not carried out.
        TratarExcecaoGeral();
        return false;
    }
}

bool Inicializacao::criar(const QStringList& argumentos) {
    try {
        // Any failure before definirInterface leaves the global interface unset.
        interface_ = ui::TInterface::Create(platform::programFile(QStringLiteral("Imagem\\")));
        interface_->LoadImages();
        ui::definirInterface(interface_.get());
    } catch (...) {
        // The screens fall back to their plain colours.
    }

    // The command line is read first, so montagem mode is known before the station's ini is
    // consulted.
    AplicarLinhaComando(md, LerLinhaComando(argumentos));
    md.sArquivoTRPIni = platform::localPath(QLatin1String(kArquivoTRPIni));
    ExcluirExecutavelAntigo();
    local = LerQuenzoIni(md);
    registrarInfo(QStringLiteral("Configuração lida de %1: loja %2, servidor \"%3\", PathDB \"%4\"")
                      .arg(platform::programFile(QLatin1String(kQuenzoIni)))
                      .arg(md.iLojaPadrao)
                      .arg(local.servidor, local.pathDB));
    AplicarPadroes(md);
    if (!LerConfiguracaoTerminal(md, servicos_.configurarTerminal)) {
        registrarAviso(QStringLiteral("Início recusado: a estação e o terminal não foram configurados"));
        return false;
    }
    registrarInfo(QStringLiteral("Estação %1, terminal %2%3 (%4)")
                      .arg(md.iTRP_CODIGO)
                      .arg(md.iTerminalTRP)
                      .arg(md.bTRPMontagem ? QStringLiteral(", modo montagem") : QString())
                      .arg(md.sArquivoTRPIni));

    // The lock is taken before the credentials and the connection, so a second instance of the
    // same terminal stops without touching the database.
    if (!CriarArquivoTravamento(md.iTerminalTRP, md.sSistema, ArqTravamento, QString())) {
        // Only a lock that another instance holds is "already running"; a folder the
        // program cannot write to is told as it is.
        registrarAviso(ArqTravamento.heldByAnother()
                           ? QStringLiteral("Início recusado: o terminal %1 já está em uso por outra instância")
                                 .arg(md.iTerminalTRP)
                           : QStringLiteral("Início recusado: arquivo de travamento do terminal %1: %2")
                                 .arg(md.iTerminalTRP)
                                 .arg(ArqTravamento.errorString()));
        if (ArqTravamento.heldByAnother())
            dialogs().caixaMensagem(MensagemTerminalEmUso(md.iTerminalTRP), TipoCaixa::Aviso);
        else
            dialogs().caixaMensagem(MensagemTravamentoImpossivel(md.iTerminalTRP,
                                                                 platform::localPath(NomeArquivoTravamento(
                                                                     md.iTerminalTRP, md.sSistema)),
                                                                 ArqTravamento.errorString()),
                                    TipoCaixa::Erro);
        return false;
    }

    // An unreadable credentials file throws here and ends start-up through DataModuleCreate.
    const CredenciaisBanco credenciais = LerCredenciaisBanco();
    registrarInfo(credenciais.doArquivo
                      ? QStringLiteral("Usuário do banco de dados %1, de %2").arg(credenciais.usuario, credenciais.arquivo)
                      : QStringLiteral("Usuário do banco de dados %1 e senha padrão: %2 não existe")
                            .arg(credenciais.usuario, credenciais.arquivo));
    const db::ConnectionParams conexao =
        ParametrosConexao(local.servidor, local.pathDB, local.charsetBanco, credenciais);
    // A user or password the server refuses is the store's to correct: waiting would
    // change nothing, so the start ends with the file and keys to edit.
    const auto acessoRecusado = [&](long codigo) {
        registrarErro(QStringLiteral("Início recusado: o banco de dados %1 recusou o usuário %2 (código %3); "
                                     "usuário e senha em %4")
                          .arg(conexao.database, credenciais.usuario)
                          .arg(codigo)
                          .arg(credenciais.arquivo));
        dialogs().caixaMensagem(MensagemAcessoRecusado(credenciais), TipoCaixa::Erro);
        return false;
    };
    try {
        md.Conectar(conexao);
    } catch (const std::exception& e) {
        // Only db::DbError carries a code and the login-refused test. Any other exception is
        // logged with code 0 and its own text, and also leads to the waiting screen.
        const auto* erro = dynamic_cast<const db::DbError*>(&e);
        if (erro && erro->loginRefused()) return acessoRecusado(erro->code());
        // Nothing to press and nothing to end: the station waits on a screen of its
        // own and opens its view as soon as the database answers.
        registrarErro(QStringLiteral("Sem conexão com o banco de dados %1 ao iniciar (código %2): %3")
                          .arg(conexao.database)
                          .arg(erro ? erro->code() : 0)
                          .arg(erro ? MensagemDoBancoParaRegistro(erro->message()) : QString::fromUtf8(e.what())));
        // The waiting screen gets the server and the file separately: "srv:D:\Dados\Quenzo.fdb"
        // loses its "srv:" prefix, while a local name is kept whole.
        QString arquivo = NomeBancoDados(local.servidor, local.pathDB);
        if (!local.servidor.isEmpty() && arquivo.startsWith(local.servidor + QLatin1Char(':')))
            arquivo = arquivo.mid(local.servidor.size() + 1);
        const BancoAguardado banco{local.servidor, arquivo, platform::programFile(QLatin1String(kQuenzoIni)),
                                   credenciais.arquivo};
        // A missing waiting service counts as the wait being abandoned.
        if (!servicos_.aguardarBanco || !servicos_.aguardarBanco(md, conexao, banco)) {
            // The server came back but refused the user or password.
            if (md.AcessoRecusado()) return acessoRecusado(db::status::LoginRefused);
            // semBanco, like atualizacaoEmAndamento below, records why false was returned beyond a
            // plain refusal.
            semBanco = true;
            registrarAviso(QStringLiteral("Início interrompido enquanto aguardava o banco de dados %1").arg(conexao.database));
            return false;
        }
    }
    // These checks run only with a connection, made either directly or after the wait.
    AvisarIndicesAusentes(md);
    VerificarDiario(md);

    VerificarPDV(md);
    // VerificarPDV runs first because the update check takes the PDV code it found.
    if (!VerificaAtivoQuenzoUpdate(md.iPDV_CODIGO, servicos_.exibirAtualizacao)) {
        atualizacaoEmAndamento = true;
        registrarAviso(QStringLiteral("Início recusado: uma atualização do sistema está em andamento"));
        return false;
    }
    return true;
}

bool Inicializacao::InicializarTRP() {
    bool aberta = false;
    // aberta changes only from the view's own result; an unregistered mode shows a message and
    // leaves it false.
    executarProtegido([&] {
        md.CarregarConfigTRP();
        const ConfigSomNovoPedido som = LerConfigSomNovoPedido(md.sArquivoTRPIni);
        ConfigurarAvisoNovoPedido(som);
        registrarInfo(QStringLiteral("Modo de exibição \"%1\"; som de pedido novo %2")
                          .arg(md.sTRP_TIPO, som.ativo ? som.arquivo : QStringLiteral("desligado")));
        // In montagem mode the flag decides the mode whatever sTRP_TIPO says, and the message
        // names "MONTAGEM" in place of the display mode.
        const QChar modo = ModoDaVisao(md.bTRPMontagem, md.sTRP_TIPO);
        const AbrirVisao* visao = visaoRegistrada(modo);
        if (!visao) {
            dialogs().caixaMensagem(MensagemVisaoIndisponivel(modo, md.bTRPMontagem ? QStringLiteral("MONTAGEM") : md.sTRP_TIPO),
                                    TipoCaixa::Aviso);
            return;
        }
        aberta = (*visao)(md);
    });
    return aberta;
}

// The lock is released with the same terminal and sSistema it was taken with; the destructor calls
// this too.
void Inicializacao::DataModuleDestroy() { LiberarArquivoTravamento(md.iTerminalTRP, md.sSistema, ArqTravamento); }

}  // namespace trp
