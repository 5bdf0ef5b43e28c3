// The database's user and password come from the credentials file: the start and
// "--prepare-database" attach with them, a refused one ends the start with the file and
// keys to edit (also when the server comes back after the waiting screen), and the
// password never reaches the log or a message.

#include "app/credenciais_banco.h"
#include "app/inicializacao.h"
#include "core/aguardando_banco.h"
#include "falha_rede/proxy_falhas.h"
#include "platform/paths.h"
#include "arquivos_teste.h"
#include "banco_quenzo.h"
#include "recording_dialogs.h"
#include "recording_log.h"
#include "saida_preparar_banco.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace trp;

namespace {

// Texts no log line nor message may hold.
const QString kSenhaErrada = QStringLiteral("SenhaErrada#7731");

class CredenciaisBancoTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::BancoQuenzo(QStringLiteral("credenciais")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        anterior = QDir::currentPath();
        QDir::setCurrent(atual.path());
        platform::setRootFolder(raiz.path());
        qputenv("TRP_PROGRAM_DIR", programa.path().toLocal8Bit());
        test::escreverArquivo(raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini"),
                              "[Configuracoes]\r\nTrp=1\r\nTerminalTRP=1\r\n");
        test::escreverArquivo(programa.path() + QStringLiteral("/Quenzo.Ini"), banco->quenzoIni());
    }
    void TearDown() override {
        QDir::setCurrent(anterior);
        platform::setRootFolder(QString());
        DefinirArquivoCredenciais(QString());
        qunsetenv("TRP_PROGRAM_DIR");
        qunsetenv(kVariavelCredenciais);
    }

    QString credenciais(const QByteArray& texto) {
        const QString arquivo = programa.path() + QStringLiteral("/Credenciais.Ini");
        test::escreverArquivo(arquivo, texto);
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        return arquivo;
    }
    static QByteArray certas() {
        const db::ConnectionParams p = test::serverParams(QString());
        return "[Banco]\r\nUsuario=" + p.user.toUtf8() + "\r\nSenha=" + p.password.toUtf8() + "\r\n";
    }
    Inicializacao::Servicos servicos(Inicializacao::AguardarBanco aguardar = nullptr) {
        return {[](TMD&, const QString&, std::int16_t&, std::int16_t&) { return false; },
                [](const QString&, const QString&, bool, bool, int) { return true; }, std::move(aguardar)};
    }
    // Nothing the terminal wrote or showed holds the password.
    void semSenha(const QString& senha) {
        for (const auto& [g, l] : log.linhas) EXPECT_FALSE(l.contains(senha)) << l.toStdString();
        for (const QString& t : dialogos.textos) EXPECT_FALSE(t.contains(senha)) << t.toStdString();
    }

    static test::BancoQuenzo* banco;
    QTemporaryDir raiz, programa, atual;
    QString anterior;
    test::RecordingDialogs dialogos;
    test::RecordingLog log;
};
test::BancoQuenzo* CredenciaisBancoTeste::banco = nullptr;

TEST_F(CredenciaisBancoTeste, TheStartAndThePrepareCommandAttachWithTheFilesUserAndPassword) {
    struct Caso {
        const char* nome;
        QByteArray texto;
        bool conecta;
    };
    const Caso casos[] = {
        {"right user and password", certas(), true},
        {"wrong password", "[Banco]\r\nSenha=" + kSenhaErrada.toUtf8() + "\r\n", false},
        {"unknown user", "[banco]\r\nusuario=NINGUEM_AQUI\r\nsenha='" + kSenhaErrada.toUtf8() + "'\r\n", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.limpar();
        log.limpar();
        const QString arquivo = credenciais(c.texto);
        {
            Inicializacao dm(servicos());
            EXPECT_EQ(dm.DataModuleCreate({}), c.conecta);
            EXPECT_EQ(dm.md.Conectado(), c.conecta);
            EXPECT_FALSE(dm.semBanco);  // a refused login is not a database to wait for
        }
        EXPECT_EQ(log.com(QStringLiteral("de ") + arquivo).size(), 1) << log.com(QString()).join('\n').toStdString();
        if (c.conecta) {
            EXPECT_TRUE(dialogos.caixas.isEmpty()) << dialogos.textos.join('|').toStdString();
        } else {
            ASSERT_EQ(dialogos.caixas.size(), 1) << dialogos.textos.join('|').toStdString();
            const QString& caixa = dialogos.caixas[0];
            EXPECT_TRUE(caixa.startsWith(QStringLiteral("O banco de dados recusou o usuário"))) << caixa.toStdString();
            EXPECT_TRUE(caixa.contains(QStringLiteral("chaves Usuario e Senha da seção [Banco] do arquivo ") + arquivo))
                << caixa.toStdString();
            EXPECT_EQ(log.com(QStringLiteral("Início recusado: o banco de dados")).size(), 1);
        }

        // The index command reads the same file, here through its option.
        const auto [status, saida] =
            test::ExecutarPrepararBanco({QStringLiteral("--prepare-database"), QStringLiteral("--credentials=") + arquivo});
        EXPECT_EQ(status, c.conecta ? 0 : 1) << saida.toStdString();
        EXPECT_EQ(saida.contains(QStringLiteral("Todos os índices")), c.conecta) << saida.toStdString();
        EXPECT_EQ(saida.contains(arquivo), !c.conecta) << saida.toStdString();
        EXPECT_FALSE(saida.contains(kSenhaErrada)) << saida.toStdString();
        DefinirArquivoCredenciais(QString());
        semSenha(kSenhaErrada);
        semSenha(test::serverParams(QString()).password);
    }
}

// A kitchen computer that boots before the server waits on its screen; a server that
// then answers but refuses the password ends the wait with the file to edit, instead
// of a waiting screen that would wait for ever.
TEST_F(CredenciaisBancoTeste, AServerBackAfterTheWaitThatRefusesThePasswordEndsTheStart) {
    tools::ProxyFalhas proxy("127.0.0.1", 3050);
    const uint16_t porta = proxy.iniciar();
    proxy.definirCorte(true);
    test::escreverArquivo(programa.path() + QStringLiteral("/Quenzo.Ini"),
                          "[Configuracoes]\r\nLojaPadrao=1\r\nServidor=127.0.0.1/" + QByteArray::number(porta) +
                              "\r\nPathDB=" + banco->pasta().toLocal8Bit() + "\r\n");
    const QString arquivo = credenciais("[Banco]\r\nSenha=" + kSenhaErrada.toUtf8() + "\r\n");
    QString telaDeEspera;
    Inicializacao dm(servicos([&](TMD& md, const db::ConnectionParams& params, const BancoAguardado& aguardado) {
        telaDeEspera = TextoAguardandoBanco(QDateTime::currentDateTime(), aguardado);
        md.intervaloReconexao = std::chrono::milliseconds(200);
        QTimer::singleShot(600, [&] { proxy.definirCorte(false); });
        return AguardarBancoDeDados(md, params, aguardado);
    }));
    EXPECT_FALSE(dm.DataModuleCreate({}));
    EXPECT_FALSE(dm.semBanco);
    EXPECT_TRUE(telaDeEspera.contains(QStringLiteral("chaves Usuario e Senha, seção [Banco], de ") + arquivo))
        << telaDeEspera.toStdString();
    ASSERT_EQ(dialogos.caixas.size(), 1) << dialogos.textos.join('|').toStdString();
    EXPECT_TRUE(dialogos.caixas[0].contains(arquivo)) << dialogos.caixas[0].toStdString();
    semSenha(kSenhaErrada);
    proxy.parar();
}

TEST_F(CredenciaisBancoTeste, TheFileItsPlaceAndItsDefaults) {
    // Where it is: the option, else the variable, else the program's folder.
    EXPECT_EQ(ArquivoCredenciais(), programa.path() + QStringLiteral("/Credenciais.Ini"));
    qputenv(kVariavelCredenciais, "/etc/outro/cred.ini");
    EXPECT_EQ(ArquivoCredenciais(), QStringLiteral("/etc/outro/cred.ini"));
    QStringList argumentos{QStringLiteral("MONTAGEM"), QStringLiteral("--credentials"), QStringLiteral("/srv/c.ini"),
                           QStringLiteral("5")};
    TomarOpcaoCredenciais(argumentos);
    EXPECT_EQ(argumentos, (QStringList{QStringLiteral("MONTAGEM"), QStringLiteral("5")}));
    EXPECT_EQ(ArquivoCredenciais(), QStringLiteral("/srv/c.ini"));

    // A missing file, key or value gives the defaults; quotes keep a password's blanks.
    const CredenciaisBanco padrao;
    const struct {
        const char* texto;  // nullptr: no file
        const char* usuario;
        const char* senha;
    } casos[] = {
        {nullptr, "SYSDBA", nullptr},
        {"[Banco]\r\n", "SYSDBA", nullptr},
        {"[Banco]\r\nUsuario=\r\nSenha=\r\n", "SYSDBA", nullptr},
        {"[Banco]\r\nUsuario=COZINHA\r\n", "COZINHA", nullptr},
        {"; comentário\n[BANCO]\nsenha=\" com brancos \"\n", "SYSDBA", " com brancos "},
        {"[Configuracoes]\r\nSenha=outra\r\n", "SYSDBA", nullptr},  // another section
    };
    for (const auto& c : casos) {
        const QString arquivo = programa.path() + QStringLiteral("/caso.ini");
        QFile::remove(arquivo);
        if (c.texto) test::escreverArquivo(arquivo, c.texto);
        const CredenciaisBanco lidas = LerCredenciaisBanco(arquivo);
        EXPECT_EQ(lidas.usuario, QLatin1String(c.usuario)) << (c.texto ? c.texto : "no file");
        EXPECT_EQ(lidas.senha, c.senha ? QString::fromUtf8(c.senha) : padrao.senha) << (c.texto ? c.texto : "no file");
        EXPECT_EQ(lidas.doArquivo, c.texto != nullptr);
    }

    // A file everyone may read is used, with a warning that names it, not its content.
    const QString aberto = credenciais("[Banco]\r\nSenha=" + kSenhaErrada.toUtf8() + "\r\n");
    QFile::setPermissions(aberto, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    log.limpar();
    EXPECT_EQ(LerCredenciaisBanco(aberto).senha, kSenhaErrada);
    ASSERT_EQ(log.linhas.size(), 1);
    EXPECT_EQ(log.linhas[0].first, Gravidade::Aviso);
    EXPECT_TRUE(log.linhas[0].second.contains(aberto)) << log.linhas[0].second.toStdString();
    semSenha(kSenhaErrada);

    // One that cannot be read is an error naming it, not a silent fall back to the
    // defaults (which would end in a refused login that hides the cause).
    const QString pasta = programa.path() + QStringLiteral("/nao-e-arquivo");
    QDir().mkpath(pasta);
    try {
        LerCredenciaisBanco(pasta);
        ADD_FAILURE() << "a folder was read as the credentials file";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(pasta)) << e.what();
    }
}

}  // namespace
