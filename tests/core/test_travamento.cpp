// The terminal lock and the update guard: exact file names, what one instance does
// to another's files, the markers the updater holds, and the update-in-progress box.

#include "core/travamento.h"
#include "core/travamento_aviso_atualizacao.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace trp;

namespace {

QByteArray conteudo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class Travamento : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pastaAtual.isValid() && pastaPrograma.isValid());
        anterior = QDir::currentPath();
        QDir::setCurrent(pastaAtual.path());
        qputenv("TRP_PROGRAM_DIR", pastaPrograma.path().toLocal8Bit());
    }
    void TearDown() override {
        QDir::setCurrent(anterior);
        qunsetenv("TRP_PROGRAM_DIR");
    }
    QString atual(const QString& nome) const { return pastaAtual.path() + QLatin1Char('/') + nome; }
    QString marcador(const QString& sufixo) const {
        return pastaPrograma.path() + QStringLiteral("/ATIVO_QUENZOUPDATE_") + sufixo;
    }
    // The updater at work: holds a marker the way it does.
    void atualizadorSegura(platform::LockedFile& arquivo, const QString& sufixo) {
        ASSERT_TRUE(arquivo.create(marcador(sufixo)));
    }
    QStringList arquivosDoPrograma() const { return QDir(pastaPrograma.path()).entryList(QDir::Files); }

    QTemporaryDir pastaAtual, pastaPrograma;
    QString anterior;
};

TEST(NomesDoTravamento, NamesAndTheirHolderLine) {
    EXPECT_EQ(NomeArquivoTravamento(1, QStringLiteral("TRPQUENZO")), QStringLiteral("ATIVO_TRPQUENZO.001"));
    EXPECT_EQ(NomeArquivoTravamento(12, QStringLiteral("TRPQUENZOMONTAGEM")), QStringLiteral("ATIVO_TRPQUENZOMONTAGEM.012"));
    EXPECT_EQ(NomeArquivoTravamento(1234, QStringLiteral("TRPQUENZO")), QStringLiteral("ATIVO_TRPQUENZO.1234"));
    EXPECT_EQ(NomeArquivoTravamento(5, QStringLiteral("TRPQUENZO"), QStringLiteral("C:\\Quenzo")),
              QStringLiteral("C:\\Quenzo\\ATIVO_TRPQUENZO.005"));
    EXPECT_EQ(SufixoAtualizacaoTerminal(0), QStringLiteral("ATUALIZACAO_TERMINAL.000"));
    EXPECT_EQ(SufixoAtualizacaoTerminal(7), QStringLiteral("ATUALIZACAO_TERMINAL.007"));

    EXPECT_EQ(DataHoraExponencial(QDateTime(QDate(2026, 12, 12), QTime(12, 0))), QStringLiteral(" 4.63685000000000E+0004"));
    EXPECT_EQ(DataHoraExponencial(QDateTime(QDate(1899, 12, 31), QTime(6, 0))), QStringLiteral(" 1.25000000000000E+0000"));
}

TEST_F(Travamento, ASecondInstanceOfTheSameTerminalCannotStart) {
    ArquivoTravamento primeiro, segundo, montagem;
    ASSERT_TRUE(CriarArquivoTravamento(1, QStringLiteral("TRPQUENZO"), primeiro, QString()));
    const QString nome = atual(QStringLiteral("ATIVO_TRPQUENZO.001"));
    const QByteArray linha = conteudo(nome);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^TRPQUENZO 1 ATIVADO EM  \\d\\.\\d{14}E\\+\\d{4}\r\n$"))
                    .match(QString::fromLatin1(linha))
                    .hasMatch())
        << linha.constData();

    EXPECT_FALSE(CriarArquivoTravamento(1, QStringLiteral("TRPQUENZO"), segundo, QString()));
    // The loser releases nothing of the holder's.
    LiberarArquivoTravamento(1, QStringLiteral("TRPQUENZO"), segundo);
    EXPECT_EQ(conteudo(nome), linha);

    // Assembly mode on the same terminal has a lock of its own.
    EXPECT_TRUE(CriarArquivoTravamento(1, QStringLiteral("TRPQUENZOMONTAGEM"), montagem, QString()));
    EXPECT_TRUE(QFile::exists(atual(QStringLiteral("ATIVO_TRPQUENZOMONTAGEM.001"))));

    LiberarArquivoTravamento(1, QStringLiteral("TRPQUENZO"), primeiro);
    EXPECT_FALSE(QFile::exists(nome));
    EXPECT_TRUE(CriarArquivoTravamento(1, QStringLiteral("TRPQUENZO"), segundo, QString()));
}

TEST_F(Travamento, ALeftOverFileOfACrashedInstanceDoesNotBlock) {
    const QString nome = atual(QStringLiteral("ATIVO_TRPQUENZO.003"));
    {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("TRPQUENZO 3 ATIVADO EM  antigo e bem mais comprido que a linha nova\r\n");
    }
    ArquivoTravamento lock;
    ASSERT_TRUE(CriarArquivoTravamento(3, QStringLiteral("TRPQUENZO"), lock, QString()));
    EXPECT_TRUE(conteudo(nome).startsWith("TRPQUENZO 3 ATIVADO EM "));
    EXPECT_EQ(conteudo(nome).size(), 48);
}

TEST_F(Travamento, UpdateGuardProbesBothMarkers) {
    struct Exibido {
        QString mensagem, tipo;
        bool alto, comTimer;
    };
    std::vector<Exibido> exibidos;
    const ExibirAvisoAtualizacao registrar = [&](const QString& m, const QString& t, bool alto, bool timer, int) {
        exibidos.push_back({m, t, alto, timer});
        return true;
    };

    EXPECT_TRUE(VerificaAtivoQuenzoUpdate(0, registrar));
    EXPECT_TRUE(exibidos.empty());
    EXPECT_TRUE(arquivosDoPrograma().isEmpty());  // the probes leave nothing behind

    {
        platform::LockedFile servidor;
        atualizadorSegura(servidor, QStringLiteral("ATUALIZACAO_SERVIDOR"));
        EXPECT_FALSE(VerificaAtivoQuenzoUpdate(0, registrar));
        ASSERT_EQ(exibidos.size(), 1u);
        EXPECT_EQ(exibidos[0].mensagem, kMensagemAtualizacaoServidor);
        EXPECT_EQ(exibidos[0].tipo, QStringLiteral("ERRO"));
        EXPECT_FALSE(exibidos[0].alto);
        EXPECT_TRUE(exibidos[0].comTimer);
    }
    exibidos.clear();
    {
        platform::LockedFile terminalSemPdv;
        atualizadorSegura(terminalSemPdv, QStringLiteral("ATUALIZACAO_TERMINAL.000"));
        EXPECT_TRUE(VerificaAtivoQuenzoUpdate(7, registrar));  // another till's update
        EXPECT_FALSE(VerificaAtivoQuenzoUpdate(0, registrar));
        ASSERT_EQ(exibidos.size(), 1u);
        EXPECT_EQ(exibidos[0].mensagem, kMensagemAtualizacaoTerminal);
        EXPECT_TRUE(kMensagemAtualizacaoTerminal.endsWith(
            QStringLiteral("no TERMINAL.\r\rAguarde a finalização do processo e tente novamente mais tarde.")));
    }
    EXPECT_TRUE(QFile::exists(marcador(QStringLiteral("ATUALIZACAO_TERMINAL.000"))));  // the updater's own file stays
}

// Terminals started together from one program folder probe the same markers at the same
// moment: a marker another terminal's probe holds for an instant is no update.
TEST_F(Travamento, AnotherTerminalsProbeIsNotTakenForTheUpdater) {
    const QString sufixo = QStringLiteral("ATUALIZACAO_SERVIDOR");
    auto sonda = std::make_unique<platform::LockedFile>();
    atualizadorSegura(*sonda, sufixo);
    std::thread solta([&sonda] {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        sonda->closeAndRemove();
    });
    EXPECT_TRUE(SemAtualizacao(sufixo));
    solta.join();

    // Held for longer, it is the updater's.
    platform::LockedFile atualizador;
    atualizadorSegura(atualizador, sufixo);
    EXPECT_FALSE(SemAtualizacao(sufixo));
}

// Five terminals started at once from one program folder probe both markers side by
// side, again and again: none of them may take the others' probes for the updater,
// however long one of them takes over its probe on a loaded computer, and every one
// of them sees the updater once it holds a marker.
TEST_F(Travamento, TerminalsProbingAtOnceNeverSeeEachOtherAsTheUpdater) {
    {
        // A terminal caught in the middle of its probe of the server marker, for seconds.
        const QString servidor = marcador(QLatin1String(kSufixoAtualizacaoServidor));
        QProcess lenta;
        lenta.start(QStringLiteral("flock"), {QStringLiteral("-s"), servidor, QStringLiteral("sleep"), QStringLiteral("30")});
        ASSERT_TRUE(lenta.waitForStarted());
        const auto sondaNoMeio = [&] {
            return QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), servidor, QStringLiteral("true")}) != 0;
        };
        for (int i = 0; i < 100 && !sondaNoMeio(); ++i) QThread::msleep(20);
        ASSERT_TRUE(sondaNoMeio());
        std::vector<QString> exibidos;
        EXPECT_TRUE(VerificaAtivoQuenzoUpdate(0, [&](const QString& m, const QString&, bool, bool, int) {
            exibidos.push_back(m);
            return true;
        }));
        EXPECT_TRUE(exibidos.empty());
        lenta.kill();
        lenta.waitForFinished();
        QFile::remove(servidor);  // flock(1) made the file; a terminal's probe never does
    }

    const auto sondarJuntos = [](std::chrono::milliseconds duracao) {
        std::atomic<int> semAtualizacao{0}, comAtualizacao{0};
        std::vector<std::thread> terminais;
        for (int t = 0; t < 5; ++t)
            terminais.emplace_back([&] {
                const auto fim = std::chrono::steady_clock::now() + duracao;
                while (std::chrono::steady_clock::now() < fim) {
                    const bool livre = SemAtualizacao(QLatin1String(kSufixoAtualizacaoServidor)) &&
                                       SemAtualizacao(SufixoAtualizacaoTerminal(0));
                    ++(livre ? semAtualizacao : comAtualizacao);
                }
            });
        for (auto& t : terminais) t.join();
        return std::pair<int, int>(semAtualizacao, comAtualizacao);
    };

    const auto [livres, ocupados] = sondarJuntos(std::chrono::milliseconds(400));
    EXPECT_GT(livres, 0);
    EXPECT_EQ(ocupados, 0);
    EXPECT_TRUE(arquivosDoPrograma().isEmpty());  // the probes make no marker

    platform::LockedFile atualizador;
    atualizadorSegura(atualizador, QLatin1String(kSufixoAtualizacaoServidor));
    const auto [livresDurante, ocupadosDurante] = sondarJuntos(std::chrono::milliseconds(100));
    EXPECT_EQ(livresDurante, 0);
    EXPECT_GT(ocupadosDurante, 0);
}

TEST_F(Travamento, UpdateBoxLayoutKeysAndRecheck) {
    TfrmSYSMensagem frm(0);
    frm.definirTipo(QStringLiteral("ERRO"));
    EXPECT_TRUE(frm.imgErro->isVisibleTo(&frm));
    EXPECT_FALSE(frm.imgAtencao->isVisibleTo(&frm));
    EXPECT_EQ(frm.lblTitulo->text(), QStringLiteral("QuenzoUpdate - Atualização Automática"));
    EXPECT_EQ(frm.size(), QSize(474, 195));
    frm.definirAlto(true);
    EXPECT_EQ(frm.height(), 352);
    EXPECT_EQ(frm.pnlOK->geometry(), QRect(0, 304, 474, 48));
    EXPECT_EQ(frm.btnOK->geometry(), QRect(186, 10, 92, 29));
    EXPECT_FALSE(frm.pnlSimNao->isVisibleTo(&frm));

    frm.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&frm, &esc);
    EXPECT_TRUE(frm.isVisible());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&frm, &enter);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Accepted);

    // Re-check every second: nothing happens while no update runs...
    TfrmSYSMensagem aviso(0);
    aviso.bLigarTimer = true;
    aviso.show();
    aviso.Timer1Timer();
    EXPECT_TRUE(aviso.Timer2->isActive());
    aviso.Timer2Timer();
    EXPECT_TRUE(aviso.isVisible());
    EXPECT_TRUE(arquivosDoPrograma().isEmpty());
    // ...and the box closes at once when one still does.
    platform::LockedFile servidor;
    atualizadorSegura(servidor, QStringLiteral("ATUALIZACAO_SERVIDOR"));
    aviso.Timer2Timer();
    EXPECT_FALSE(aviso.isVisible());
    EXPECT_TRUE(aviso.atualizacaoEmAndamento());
    EXPECT_FALSE(aviso.Timer2->isActive());
}

TEST_F(Travamento, UpdateBoxClosesByItselfWhileTheUpdateRuns) {
    platform::LockedFile terminal;
    atualizadorSegura(terminal, QStringLiteral("ATUALIZACAO_TERMINAL.004"));
    TfrmSYSMensagem aviso(4);
    aviso.bLigarTimer = true;
    aviso.show();
    // The timers alone close it (Timer1 switches Timer2 on, Timer2 re-probes); the
    // limit only keeps a broken box from hanging the suite.
    QElapsedTimer limite;
    limite.start();
    while (aviso.isVisible() && limite.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_FALSE(aviso.isVisible());
    EXPECT_TRUE(aviso.atualizacaoEmAndamento());
}

}  // namespace
