// Start-up (the creation of the data module TMD) from end to end on a database of this computer (the
// embedded engine, as a single-computer store runs): local files, the setup dialog,
// the terminal lock, the till check, the update guard and the view's choice.

#include "app/inicializacao.h"
#include "app/programa.h"
#include "app/visoes.h"
#include "core/aguardando_tela.h"
#include "core/travamento.h"
#include "db/transaction.h"
#include "platform/paths.h"
#include "arquivos_teste.h"
#include "recording_dialogs.h"
#include "retomar_lacos.h"
#include "scenario/schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

using namespace trp;

namespace {

struct Configuracao {
    QString arquivo;
    std::int16_t trp, terminal;
};

// Each test gets fresh root, program and current folders, while the database is built once for the
// whole suite and shared by every test.
class InicializacaoTeste : public ::testing::Test {
protected:
    // Builds the database file with its schema once. It seeds one till, (store 5, till 7), and two
    // stations of store 1: station 2 of type 'x' with 12 areas, and station 4 of type 'c' with
    // none.
    static void SetUpTestSuite() {
        dados = new QTemporaryDir;
        db::Connection c;
        c.setParams(banco());
        tools::createDatabaseWithSchema(c);
        db::Transaction tr(c, db::TransactionKind::ServerDefault);
        // The till's row belongs to another store: the check does not look at the store.
        c.execute(tr, QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (5, 7)"));
        c.execute(tr, QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_TIPO, TRP_QTDEAREA) VALUES (1, 2, 'x', 12)"));
        c.execute(tr, QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_TIPO, TRP_QTDEAREA) VALUES (1, 4, 'c', 0)"));
        // The rows are committed and the connection detached before any start in the tests opens
        // the same file itself.
        tr.commit();
        c.detach();
    }
    static void TearDownTestSuite() {
        delete dados;
        dados = nullptr;
    }
    // Only the database file inside the shared folder and the password are set, with no server, so
    // the embedded engine opens the file directly.
    static db::ConnectionParams banco() {
        db::ConnectionParams p;
        p.database = dados->path() + QStringLiteral("/Quenzo.fdb");
        p.password = QStringLiteral("lanternox");
        return p;
    }

    // The current folder becomes `atual`, which is where the lock files ATIVO_* are expected.
    // Clearing the views keeps one registered by an earlier test from answering in this one.
    void SetUp() override {
        anterior = QDir::currentPath();
        QDir::setCurrent(atual.path());
        platform::setRootFolder(raiz.path());
        qputenv("TRP_PROGRAM_DIR", programa.path().toLocal8Bit());
        limparVisoes();
    }
    // Undoes SetUp so the next test starts from the process's own folders and no registered views.
    void TearDown() override {
        limparVisoes();
        QDir::setCurrent(anterior);
        platform::setRootFolder(QString());
        qunsetenv("TRP_PROGRAM_DIR");
    }

    static void escrever(const QString& caminho, const QByteArray& texto) { test::escreverArquivo(caminho, texto); }
    // Store 1, an empty Servidor and PathDB pointing at the shared folder give the local start on
    // the suite's database.
    void quenzoIni() {
        escrever(programa.path() + QStringLiteral("/Quenzo.Ini"),
                 "[Configuracoes]\r\nLojaPadrao=1\r\nServidor=\r\nPathDB=" + dados->path().toLocal8Bit() + "\r\n");
    }
    // Callers pass only the keys, each ending in CRLF; the section header is added here.
    void trpIni(const QByteArray& chaves) {
        escrever(raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini"), "[Configuracoes]\r\n" + chaves);
    }
    QString atualArquivo(const char* nome) const { return atual.path() + QLatin1Char('/') + QLatin1String(nome); }

    // The setup dialog fake records its arguments and returns false, as an unconfirmed dialog,
    // unless `respostaConfiguracao` is set; in that case it writes the answer into the references.
    // The update warning is recorded and accepted. The database wait records the database and file
    // and returns false, as if a stop came during the wait.
    Inicializacao::Servicos servicos() {
        return {[this](TMD&, const QString& arquivo, std::int16_t& trp, std::int16_t& terminal) {
                    // Recorded before the answer is written, so a test sees the numbers the start
                    // read from the file.
                    configuracoes.push_back({arquivo, trp, terminal});
                    if (!respostaConfiguracao) return false;
                    trp = respostaConfiguracao->first;
                    terminal = respostaConfiguracao->second;
                    return true;
                },
                [this](const QString& mensagem, const QString&, bool, bool, int) {
                    avisosAtualizacao << mensagem;
                    return true;
                },
                [this](TMD&, const db::ConnectionParams& params, const BancoAguardado& banco) {
                    esperasBanco << params.database + QStringLiteral(" | ") + banco.arquivo;
                    return false;  // asked to stop while waiting
                }};
    }

    // Held by pointer so one folder outlives every test of the suite.
    static QTemporaryDir* dados;
    QTemporaryDir raiz, programa, atual;
    QString anterior;
    test::RecordingDialogs dialogos;
    std::vector<Configuracao> configuracoes;
    // Empty means the dialog is left unconfirmed.
    std::optional<std::pair<std::int16_t, std::int16_t>> respostaConfiguracao;
    QStringList avisosAtualizacao;
    QStringList esperasBanco;
};
QTemporaryDir* InicializacaoTeste::dados = nullptr;

// Terminal 3 locks ATIVO_TRPQUENZO.003 in the current folder: the terminal number padded to three
// digits. The program folder gets no lock.
TEST_F(InicializacaoTeste, NormalStartReadsTheLocalFilesTakesTheLockAndChecksTheTill) {
    quenzoIni();
    trpIni("Trp=2\r\nTerminalTRP=3\r\nFontTRP=abc\r\nFontAreaPedido=11\r\nOrdemConsolidado=2\r\n");
    escrever(raiz.path() + QStringLiteral("/PDVQuenzo/PDVQuenzo.INI"), "[Configuracoes]\r\nNumPDV=7\r\n");
    // Any old TRPQuenzo.Exe left in the station's folder is expected to be removed by the start.
    escrever(raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Exe"), "old");
    {
        Inicializacao dm(servicos());
        ASSERT_TRUE(dm.DataModuleCreate({})) << dialogos.textos.join('|').toStdString();
        EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join('|').toStdString();
        EXPECT_TRUE(configuracoes.empty());
        const TMD& md = dm.md;
        EXPECT_FALSE(md.bTRPMontagem);
        EXPECT_EQ(md.iLojaPadrao, 1);
        EXPECT_EQ(md.iTRP_CODIGO, 2);
        EXPECT_EQ(md.iTerminalTRP, 3);
        // FontTRP=abc is no number, yet the start gives 12 and shows no box.
        EXPECT_EQ(md.iFontTRP, 12);
        EXPECT_EQ(md.iFontAreaPedido, 11);
        EXPECT_EQ(md.iFontConsolidado, 22);
        EXPECT_EQ(md.iOrdemConsolidado, 2);
        // NumPDV=7 matches the till row of store 5, so the till check ignores the store.
        EXPECT_EQ(md.iPDV_CODIGO, 7);
        EXPECT_EQ(md.sSistema, QStringLiteral("TRPQUENZO"));
        EXPECT_EQ(md.sArquivoTRPIni, raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini"));
        EXPECT_FALSE(QFile::exists(raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Exe")));
        EXPECT_TRUE(QFile::exists(atualArquivo("ATIVO_TRPQUENZO.003")));
        EXPECT_TRUE(QDir(programa.path()).entryList({QStringLiteral("ATIVO_*")}, QDir::Files).isEmpty());

        // A second instance of terminal 3 refuses to start and leaves the first one's file.
        Inicializacao segundo(servicos());
        EXPECT_FALSE(segundo.DataModuleCreate({}));
        EXPECT_EQ(dialogos.caixas, QStringList{MensagemTerminalEmUso(3)});
        EXPECT_TRUE(MensagemTerminalEmUso(3).contains(QStringLiteral("(TERMINAL 3)")));
    }
    // The lock goes away when the first Inicializacao is destroyed at the end of the scope.
    EXPECT_FALSE(QFile::exists(atualArquivo("ATIVO_TRPQUENZO.003")));  // released at the end

    // A till that CADPDV does not know counts as none.
    escrever(raiz.path() + QStringLiteral("/PDVQuenzo/PDVQuenzo.INI"), "[Configuracoes]\r\nNumPDV=8\r\n");
    // With NumPDV=8 no row in CADPDV matches, so iPDV_CODIGO drops to 0.
    Inicializacao dm(servicos());
    ASSERT_TRUE(dm.DataModuleCreate({}));
    EXPECT_EQ(dm.md.iPDV_CODIGO, 0);
}

TEST_F(InicializacaoTeste, AssemblyModeTakesItsNumbersFromTheCommandLine) {
    quenzoIni();
    trpIni("Trp=9\r\nTerminalTRP=9\r\nFontTRP=14\r\n");
    Inicializacao dm(servicos());
    // The lowercase word is accepted, and the number 5 becomes both the station and the terminal,
    // overriding Trp=9 in the file.
    ASSERT_TRUE(dm.DataModuleCreate({QStringLiteral("montagem"), QStringLiteral("5")}));
    EXPECT_TRUE(dm.md.bTRPMontagem);
    EXPECT_EQ(dm.md.iTRP_CODIGO, 5);
    EXPECT_EQ(dm.md.iTerminalTRP, 5);
    EXPECT_EQ(dm.md.iFontTRP, 12);  // the station's file is not read
    EXPECT_EQ(dm.md.sSistema, QStringLiteral("TRPQUENZOMONTAGEM"));
    // The system name gains MONTAGEM and the lock name follows it: ATIVO_TRPQUENZOMONTAGEM.005.
    EXPECT_TRUE(QFile::exists(atualArquivo("ATIVO_TRPQUENZOMONTAGEM.005")));
    EXPECT_TRUE(configuracoes.empty());
}

TEST_F(InicializacaoTeste, MissingNumbersOpenTheSetupDialog) {
    quenzoIni();
    {
        // First start: the folder is made, the dialog left unconfirmed ends the program.
        Inicializacao dm(servicos());
        // No station file exists yet, so the dialog receives 0 and 0. Its false answer ends the
        // start before the lock is taken.
        EXPECT_FALSE(dm.DataModuleCreate({}));
        ASSERT_EQ(configuracoes.size(), 1u);
        EXPECT_EQ(configuracoes[0].arquivo, raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini"));
        EXPECT_EQ(configuracoes[0].trp, 0);
        EXPECT_EQ(configuracoes[0].terminal, 0);
        EXPECT_TRUE(QFileInfo(raiz.path() + QStringLiteral("/TRPQuenzo")).isDir());
        EXPECT_TRUE(QDir(atual.path()).entryList(QDir::Files).isEmpty());  // no lock taken
    }
    trpIni("Trp=3\r\n");
    // The file holds Trp=3 only, so the dialog gets 3 and 0. The answer {3, 4} makes terminal 4
    // and lock .004.
    respostaConfiguracao = {{3, 4}};
    Inicializacao dm(servicos());
    ASSERT_TRUE(dm.DataModuleCreate({}));
    ASSERT_EQ(configuracoes.size(), 2u);
    EXPECT_EQ(configuracoes[1].trp, 3);
    EXPECT_EQ(configuracoes[1].terminal, 0);
    EXPECT_EQ(dm.md.iTRP_CODIGO, 3);
    EXPECT_EQ(dm.md.iTerminalTRP, 4);
    EXPECT_TRUE(QFile::exists(atualArquivo("ATIVO_TRPQUENZO.004")));
}

TEST_F(InicializacaoTeste, BadLocalFilesOrDatabaseEndTheStart) {
    trpIni("Trp=2\r\nTerminalTRP=3\r\n");
    {
        // No "Quenzo.Ini": one warning per key, then no database to open: the station
        // waits for it on its own screen, with no box.
        Inicializacao dm(servicos());
        // Three identical boxes appear, one per key read from the missing file. The wait service
        // runs once, and its false answer sets semBanco. The lock was taken before the wait.
        EXPECT_FALSE(dm.DataModuleCreate({}));
        const QString aviso = QStringLiteral("Arquivo Inexistente: \n") + programa.path() + QStringLiteral("/Quenzo.Ini");
        EXPECT_EQ(dialogos.caixas, (QStringList{aviso, aviso, aviso}));
        ASSERT_EQ(esperasBanco.size(), 1);
        EXPECT_TRUE(esperasBanco[0].endsWith(QStringLiteral("Quenzo.fdb"))) << esperasBanco[0].toStdString();
        EXPECT_TRUE(dm.semBanco);
        EXPECT_TRUE(QFile::exists(atualArquivo("ATIVO_TRPQUENZO.003")));
    }
    EXPECT_FALSE(QFile::exists(atualArquivo("ATIVO_TRPQUENZO.003")));  // released on the way out

    // A store number that is no number: the message names the key and the file to correct.
    dialogos.limpar();
    // A bad store number fails before the lock is taken, as the empty current folder below shows.
    escrever(programa.path() + QStringLiteral("/Quenzo.Ini"), "[Configuracoes]\r\nLojaPadrao=abc\r\n");
    Inicializacao dm(servicos());
    EXPECT_FALSE(dm.DataModuleCreate({}));
    EXPECT_EQ(dialogos.caixas, QStringList{QStringLiteral("'abc' não é um valor inteiro válido\rChave \"LojaPadrao\" do arquivo ") +
                                           programa.path() + QStringLiteral("/Quenzo.Ini")});
    EXPECT_TRUE(QDir(atual.path()).entryList(QDir::Files).isEmpty());
}

// Each case makes the lock file impossible to create in a different way; the box must name the
// file and the system's error text.
TEST_F(InicializacaoTeste, ALockFileThatCannotBeMadeIsToldAsItIs) {
    quenzoIni();
    trpIni("Trp=2\r\nTerminalTRP=3\r\n");
    // A name taken by a folder fails for every user; a folder without write permission
    // fails for every user but root.
    struct Caso {
        const char* nome;
        std::function<void()> preparar, desfazer;
        int erro;
    };
    const QString pasta = atual.path();
    const Caso casos[] = {
        {"name taken by a folder", [&] { QDir(pasta).mkdir(QStringLiteral("ATIVO_TRPQUENZO.003")); },
         [&] { QDir(pasta).rmdir(QStringLiteral("ATIVO_TRPQUENZO.003")); }, EISDIR},
        {"folder not writable", [&] { QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner); },
         [&] { QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); },
         EACCES},
    };
    for (const Caso& caso : casos) {
        // Under effective user 0 the write succeeds, so the permission case cannot fail and is
        // skipped.
        if (caso.erro == EACCES && ::geteuid() == 0) continue;  // root writes anywhere
        dialogos.limpar();
        caso.preparar();
        {
            Inicializacao dm(servicos());
            EXPECT_FALSE(dm.DataModuleCreate({})) << caso.nome;
        }
        // Undone after the instance is gone and before the next case, so each case starts from a
        // writable, empty current folder.
        caso.desfazer();
        // The expected box is built from terminal 3, the lock's full path and the text for the
        // errno the case should produce.
        const QString esperada =
            MensagemTravamentoImpossivel(3, atualArquivo("ATIVO_TRPQUENZO.003"), qt_error_string(caso.erro));
        EXPECT_EQ(dialogos.caixas, QStringList{esperada}) << caso.nome;
        EXPECT_TRUE(esperada.contains(pasta)) << esperada.toStdString();
        EXPECT_TRUE(esperada.contains(qt_error_string(caso.erro))) << esperada.toStdString();
    }
}

TEST_F(InicializacaoTeste, AnUpdateInProgressEndsTheStart) {
    quenzoIni();
    trpIni("Trp=2\r\nTerminalTRP=3\r\n");
    // Holding the updater's marker in the program folder stands for an update running. The start
    // must report it through the update service and take no lock.
    platform::LockedFile atualizador;
    ASSERT_TRUE(atualizador.create(programa.path() + QStringLiteral("/ATIVO_QUENZOUPDATE_ATUALIZACAO_TERMINAL.000")));
    {
        Inicializacao dm(servicos());
        EXPECT_FALSE(dm.DataModuleCreate({}));
        EXPECT_EQ(avisosAtualizacao, QStringList{kMensagemAtualizacaoTerminal});
    }
    EXPECT_TRUE(QDir(atual.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(InicializacaoTeste, TheStationsDisplayModeChoosesTheView) {
    quenzoIni();
    trpIni("Trp=2\r\nTerminalTRP=3\r\n");
    Inicializacao dm(servicos());
    ASSERT_TRUE(dm.DataModuleCreate({}));
    int areas = -1;
    // The view for 'M' records the area count it receives, which shows that InicializarTRP loaded
    // the CADTRP row before calling it.
    registrarVisao(QLatin1Char('M'), [&](TMD& md) {
        areas = md.iTRP_QTDEAREA;
        return true;
    });
    EXPECT_TRUE(dm.InicializarTRP());  // "x" is the order board's
    // The stored type 'x' comes back upper-cased.
    EXPECT_EQ(dm.md.sTRP_TIPO, QStringLiteral("X"));
    EXPECT_EQ(areas, 12);

    // A mode whose view the program does not have: a message naming it, no view.
    dm.md.iTRP_CODIGO = 4;
    EXPECT_FALSE(dm.InicializarTRP());
    EXPECT_EQ(dialogos.caixas, QStringList{MensagemVisaoIndisponivel(QLatin1Char('C'), QStringLiteral("C"))});
    EXPECT_TRUE(dialogos.caixas[0].contains(QStringLiteral("\"C\"")));
}

// ExecutarPrograma runs the whole program and returns its exit status. Each case forces one cause
// and checks the status and the boxes it leaves.
TEST_F(InicializacaoTeste, TheExitStatusTellsARefusalFromAClosedView) {
    quenzoIni();
    enum class Condicao { Nenhuma, SemVisao, QuenzoIniRuim, OutraInstancia, SemBanco, TelaEstreita, Atualizacao };
    struct Caso {
        const char* nome;
        QByteArray trpIni;
        Condicao condicao;
        bool visaoFechada;  // the order board's view stands in, and the cook closes it
        int status;
    } const casos[] = {
        {"view closed", "Trp=2\r\nTerminalTRP=3\r\n", Condicao::Nenhuma, true, kSaidaFechada},
        {"no view for the mode", "Trp=2\r\nTerminalTRP=3\r\n", Condicao::SemVisao, false, kSaidaRecusada},
        // The offscreen screen (800 pixels wide) is waited on until the stop a service would send.
        {"screen too narrow for the view", "Trp=4\r\nTerminalTRP=3\r\n", Condicao::TelaEstreita, false, kSaidaRecusada},
        {"bad local file", "Trp=2\r\nTerminalTRP=3\r\n", Condicao::QuenzoIniRuim, true, kSaidaRecusada},
        {"terminal in use", "Trp=2\r\nTerminalTRP=3\r\n", Condicao::OutraInstancia, true, kSaidaRecusada},
        // The two refusals the kiosk service starts the terminal again after.
        {"database not answering", "Trp=2\r\nTerminalTRP=3\r\n", Condicao::SemBanco, true, kSaidaSemBanco},
        {"update in progress", "Trp=2\r\nTerminalTRP=3\r\n", Condicao::Atualizacao, true, kSaidaAtualizacao},
    };
    for (const Caso& caso : casos) {
        trpIni(caso.trpIni);
        if (caso.condicao == Condicao::QuenzoIniRuim)
            escrever(programa.path() + QStringLiteral("/Quenzo.Ini"), "[Configuracoes]\r\nLojaPadrao=x\r\n");
        if (caso.condicao == Condicao::SemBanco)
            escrever(programa.path() + QStringLiteral("/Quenzo.Ini"),
                     "[Configuracoes]\r\nServidor=127.0.0.1/1\r\nPathDB=/nada/\r\n");
        // Declared inside the loop, so a marker held for one case is released before the next case
        // starts.
        platform::LockedFile outraInstancia;
        if (caso.condicao == Condicao::OutraInstancia) {
            ASSERT_TRUE(outraInstancia.create(atualArquivo("ATIVO_TRPQUENZO.003")));
        }
        // The updater at work; the update box closes by itself while it holds its marker.
        platform::LockedFile atualizador;
        if (caso.condicao == Condicao::Atualizacao) {
            ASSERT_TRUE(atualizador.create(programa.path() + QStringLiteral("/ATIVO_QUENZOUPDATE_ATUALIZACAO_SERVIDOR")));
        }
        dialogos.limpar();
        QString telaDeEspera;
        // Only the database wait and the narrow-screen wait show a labelled screen. The other
        // cases leave the label name empty and set no timer.
        const QString rotuloDeEspera = caso.condicao == Condicao::SemBanco     ? QStringLiteral("lblAguardandoBanco")
                                       : caso.condicao == Condicao::TelaEstreita ? QStringLiteral("lblAguardandoTela")
                                                                                 : QString();
        if (!rotuloDeEspera.isEmpty()) {
            // The station waits on its own screen; the stop a service would send ends the wait.
            QTimer::singleShot(1500, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* l = w->findChild<QLabel*>(rotuloDeEspera); l && w->isVisible()) telaDeEspera = l->text();
                QCoreApplication::exit(0);
            });
        }
        const int status = ExecutarPrograma([&] {
            // A view that returns at once counts as the cook closing it. An empty function
            // registered for 'M' counts as no view for the mode.
            if (caso.visaoFechada) registrarVisao(QLatin1Char('M'), [](TMD&) { return true; });
            if (caso.condicao == Condicao::SemVisao) registrarVisao(QLatin1Char('M'), {});
        });
        if (!rotuloDeEspera.isEmpty()) test::retomarLacos();
        EXPECT_EQ(status, caso.status) << caso.nome;
        // A database that does not answer and a screen too narrow are waited for on a
        // screen of their own, with no box; the update box is the guard's own window.
        const bool semCaixa = caso.status == kSaidaFechada || !rotuloDeEspera.isEmpty() ||
                              caso.condicao == Condicao::Atualizacao;
        EXPECT_EQ(dialogos.textos.size(), semCaixa ? 0 : 1) << caso.nome;
        if (caso.condicao == Condicao::SemBanco) {
            EXPECT_TRUE(telaDeEspera.startsWith(QStringLiteral("Aguardando o banco de dados desde "))) << telaDeEspera.toStdString();
            EXPECT_TRUE(telaDeEspera.contains(QStringLiteral("127.0.0.1/1"))) << telaDeEspera.toStdString();
        }
        if (caso.condicao == Condicao::TelaEstreita) {
            // The offscreen platform's screen is narrower than the 1024-pixel design, so the start
            // waits on the narrow-screen text for that size.
            EXPECT_EQ(telaDeEspera, TextoTelaEstreita(TamanhoDaTelaPrincipal())) << telaDeEspera.toStdString();
            EXPECT_LT(TamanhoDaTelaPrincipal().width(), 1024);
        }
        // In the "terminal in use" case the test's own LockedFile still holds the file, so its
        // presence proves nothing there.
        if (caso.condicao != Condicao::OutraInstancia) {
            EXPECT_FALSE(QFile::exists(atualArquivo("ATIVO_TRPQUENZO.003"))) << caso.nome;
        }
        // Puts back the good Quenzo.Ini and clears the views, since some cases replace the file or
        // register a view.
        quenzoIni();
        limparVisoes();
    }
}

}  // namespace
