// "trpquenzo --why TYPE NUMBER [--date D]": the program itself, with no display, reads
// the store's and the station's local files like the terminal, prints the line and ends
// with its status; and how the command line is read.

#include "app/por_que_comando.h"

#include "services/diario_banco.h"
#include "arquivos_teste.h"
#include "banco_quenzo.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trp;

namespace {

// Each case goes through PerguntaDaLinhaComando alone; a tipo of 0 must be refused with a message,
// and any other case must yield exactly that sale type, flags and date.
TEST(PorQueLinhaComando, SaleTypesNumbersAndDates) {
    struct Caso {
        QStringList argumentos;
        int tipo;  // 0: refused
        bool papaFila = false;
        bool mesa = false;
        QDate data = {};
    };
    // Names match whatever their case, accent, space or hyphen. The digits 5 and 1 act as the type
    // itself, while 6 is refused. Papa-Fila is type 1 with its own flag, and mesa and Cartão both
    // set numeroDaMesa. --date works as a separate word or after '=', before or after --why. The
    // number is refused when it carries a letter, runs to ten digits or is missing. --date is
    // refused when it has no value or is not year-month-day.
    const Caso casos[] = {
        {{"--why", "balcao", "12"}, 1},
        {{"--why", "Balcão", "12"}, 1},
        {{"--why", "DELIVERY", "12", "--date", "2024-05-09"}, 2, false, false, QDate(2024, 5, 9)},
        {{"--why", "mesa", "7"}, 3, false, true},
        {{"--date=2024-05-09", "--why", "Cartão", "159"}, 4, false, true, QDate(2024, 5, 9)},
        {{"--why", "nf manual", "3"}, 5},
        {{"--why", "NF-Manual", "3"}, 5},
        {{"--why", "Papa-Fila", "12"}, 1, true},
        {{"--why", "5", "12"}, 5},
        {{"--why", "6", "12"}, 0},
        {{"--why", "pizza", "12"}, 0},
        {{"--why", "balcao", "12a"}, 0},
        {{"--why", "balcao", "1234567890"}, 0},
        {{"--why", "balcao"}, 0},
        {{"--why", "balcao", "12", "--date", "10/05/2024"}, 0},
        {{"--why", "balcao", "12", "--date"}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        QString erro;
        const auto p = PerguntaDaLinhaComando(c.argumentos, erro);
        // ASSERT rather than EXPECT: a case that parses against the table ends the test, since p
        // is dereferenced below.
        ASSERT_EQ(p.has_value(), c.tipo != 0);
        if (!p) {
            // A refusal must always explain itself.
            EXPECT_FALSE(erro.isEmpty());
            continue;
        }
        EXPECT_EQ(p->tipoVenda, c.tipo);
        EXPECT_EQ(p->papaFila, c.papaFila);
        EXPECT_EQ(p->numeroDaMesa, c.mesa);
        // value_or(QDate()) lets an absent --date compare equal to a case that left data at its
        // default.
        EXPECT_EQ(p->data.value_or(QDate()), c.data);
    }
}

// A status of -1 stands for a run that did not end normally (see executar), which no case expects.
struct Execucao {
    int status = -1;
    QString saida;
};

class PorQueComando : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco = new test::BancoQuenzo(QStringLiteral("por_que_comando"));
        // Runs before the INSERT into TRP_DIARIO at the end of this setup; its message callback
        // discards everything.
        ASSERT_TRUE(diario::CriarSeAusente(banco->admin(), [](const QString&) {}));
        tools::Cenario c(banco->admin());
        for (int trp : {1, 3}) {
            tools::Estacao e;
            e.trp = trp;
            c.estacao(e);
        }
        // Sale 40 went to station 3; sale 41 was produced here by this computer's terminal.
        for (int trp : {3, 1}) {
            tools::NovoPedido p;
            p.trp = trp;
            p.data = kData;
            p.hora = QTime(12, 0);
            p.venControle = trp == 3 ? 40 : 41;
            p.itens = {tools::ItemPedido{}};
            c.venda(p);
        }
        db::Transaction tr(banco->admin(), db::TransactionKind::ServerDefault);
        // One transaction marks sale 41 finished at 12:42:10 and adds a diary row saying terminal
        // 5 finished it.
        banco->admin().execute(tr, QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F', TRP_HRPRODUCAOFIM = '12:42:10' "
                                                  "WHERE VEN_CONTROLE = 41"));
        // DIA_TERMINAL 5 must match the TerminalTRP=5 that SetUp writes, or the answer would not
        // say "neste terminal"; the printed time drops the seconds of 12:42:10.
        banco->admin().execute(tr, QStringLiteral("INSERT INTO TRP_DIARIO (LOJ_CODIGO, TRP_CODIGO, DIA_TERMINAL, "
                                                  "CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, TRP_HRPRODUCAOINI, DIA_ACAO, "
                                                  "DIA_COMO, DIA_LINHAS) VALUES (1, 1, 5, '2024/05/10', 41, 41, "
                                                  "'12:00:00', 'F', 'C', 1)"));
        // Committed here, before any test starts the program with its own connection, so the
        // program can see these rows.
        tr.commit();
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    // Runs for every test with fresh temporary folders: the station file with Trp=1 and
    // TerminalTRP=5 under the root, Quenzo.Ini from the test database, and a credentials file with
    // the server's user and password. executar points the program at these through TRP_ROOT,
    // TRP_PROGRAM_DIR and --credentials.
    void SetUp() override {
        test::escreverArquivo(raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini"),
                              "[Configuracoes]\r\nTrp=1\r\nTerminalTRP=5\r\n");
        test::escreverArquivo(programa.path() + QStringLiteral("/Quenzo.Ini"), banco->quenzoIni());
        const db::ConnectionParams p = test::serverParams(QString());
        test::escreverArquivo(credenciais(), "[Banco]\r\nUsuario=" + p.user.toUtf8() + "\r\nSenha=" +
                                                 p.password.toUtf8() + "\r\n");
    }
    QString credenciais() const { return programa.path() + QStringLiteral("/Credenciais.Ini"); }

    // Only standard output is read; stderr is left out of the comparison. A run still going after
    // 20 seconds fails the expectation, and the test moves on.
    Execucao executar(QStringList argumentos) {
        argumentos << QStringLiteral("--credentials") << credenciais();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display to open: a program that started its screens would fail here.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TRP_ROOT"), raiz.path());
        env.insert(QStringLiteral("TRP_PROGRAM_DIR"), programa.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TRP_PROGRAM), argumentos);
        EXPECT_TRUE(p.waitForFinished(20000));
        Execucao e;
        e.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        e.saida = QString::fromUtf8(p.readAllStandardOutput());
        return e;
    }

    // The date the sales are stored under, the same day as the '2024/05/10' written to the diary.
    static inline const QDate kData{2024, 5, 10};
    static test::BancoQuenzo* banco;
    QTemporaryDir raiz, programa;
};
test::BancoQuenzo* PorQueComando::banco = nullptr;

// Status 0 covers every answer, including "not found" and a pointer to another date, status 2 a
// command line it refuses, and status 1 a missing station or database. Asking for 41 on 2024-05-09
// is answered with the sale's real date, and papa-fila 41 misses because 41 is a plain counter
// sale.
TEST_F(PorQueComando, PrintsTheLineAndEndsWithItsStatus) {
    const struct {
        QStringList argumentos;
        int status;
        const char* saida;  // the whole output, or its beginning when it ends with "..."
    } casos[] = {
        {{"--why", "balcao", "40", "--date", "2024-05-10"}, 0, "Pedido 40 enviado à estação 3.\n"},
        {{"--why", "Balcão", "41", "--date=2024-05-10"}, 0, "Pedido 41 produzido às 12:42 neste terminal.\n"},
        {{"--why", "1", "41", "--date", "2024-05-09"}, 0, "Pedido 41 é de 10/05/2024.\n"},
        {{"--why", "papa-fila", "41", "--date", "2024-05-10"}, 0, "Pedido não encontrado.\n"},
        {{"--why", "pizza", "41"}, 2, "Tipo de venda desconhecido: \"pizza\"..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Execucao e = executar(c.argumentos);
        EXPECT_EQ(e.status, c.status);
        QString esperada = QString::fromUtf8(c.saida);
        // A trailing "..." marks a prefix; chopped(3) drops the marker before the comparison.
        if (esperada.endsWith(QLatin1String("...")))
            EXPECT_TRUE(e.saida.startsWith(esperada.chopped(3))) << e.saida.toStdString();
        else
            EXPECT_EQ(e.saida, esperada);
    }

    // The station's file gives no station, or the database is not there: status 1.
    test::escreverArquivo(raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini"), "[Configuracoes]\r\nTrp=0\r\n");
    // Trp=0 names no station, so the command ends with 1 before answering.
    EXPECT_EQ(executar({QStringLiteral("--why"), QStringLiteral("balcao"), QStringLiteral("40")}).status, 1);
    // The station is restored first, so the next failure can come only from the database path.
    test::escreverArquivo(raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini"), "[Configuracoes]\r\nTrp=1\r\n");
    // PathDB points at a folder named "nenhuma" inside the database's folder, which setup never
    // creates.
    test::escreverArquivo(programa.path() + QStringLiteral("/Quenzo.Ini"),
                          "[Configuracoes]\r\nServidor=" + banco->servidor().toLocal8Bit() + "\r\nPathDB=" +
                              banco->pasta().toLocal8Bit() + "/nenhuma\r\n");
    const Execucao semBanco = executar({QStringLiteral("--why"), QStringLiteral("balcao"), QStringLiteral("40")});
    EXPECT_EQ(semBanco.status, 1);
    EXPECT_TRUE(semBanco.saida.startsWith(QStringLiteral("Erro no banco de dados: "))) << semBanco.saida.toStdString();
}

}  // namespace
