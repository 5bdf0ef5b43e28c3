// The new-order sound as it comes out: the system's player plays the default sound
// into a null sink of a PulseAudio server of the test's own, its monitor is recorded,
// and sox measures that the recording is not silence. Skipped, saying why, where that
// server or its tools cannot run.

#include "core/aviso_novo_pedido.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>

using namespace trp;

namespace {

constexpr const char* kSink = "trp_som_teste";

// A PulseAudio server with one null sink, reachable only through a socket in a
// temporary folder; the programs the test starts (and the player the terminal starts)
// find it through PULSE_SERVER.
class ServidorDeSom {
public:
    ServidorDeSom() {
        const QString pasta = dir_.path();
        QDir(pasta).mkpath(QStringLiteral("home"));
        QDir(pasta).mkpath(QStringLiteral("run"));
        QFile::setPermissions(pasta + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = pasta + QStringLiteral("/socket");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), pasta + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta + QStringLiteral("/run"));
        env.remove(QStringLiteral("PULSE_SERVER"));
        servidor_.setProcessEnvironment(env);
        servidor_.setProcessChannelMode(QProcess::MergedChannels);
        servidor_.start(QStringLiteral("pulseaudio"),
                        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                         QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                         QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                         QStringLiteral("module-null-sink sink_name=%1").arg(QLatin1String(kSink)), QStringLiteral("-L"),
                         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket_)});
        anterior_ = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", endereco().toLocal8Bit());
        QElapsedTimer t;
        t.start();
        while (servidor_.state() != QProcess::NotRunning && t.elapsed() < 10000) {
            if (pactl({QStringLiteral("info")}).contains(QLatin1String(kSink))) {
                pronto_ = true;
                return;
            }
            QThread::msleep(100);
        }
    }
    ~ServidorDeSom() {
        if (anterior_.isNull()) qunsetenv("PULSE_SERVER");
        else qputenv("PULSE_SERVER", anterior_);
        servidor_.terminate();
        if (!servidor_.waitForFinished(5000)) servidor_.kill();
        servidor_.waitForFinished();
    }

    bool pronto() const { return pronto_; }
    QString log() { return QString::fromLocal8Bit(servidor_.readAll()); }
    QString endereco() const { return QStringLiteral("unix:") + socket_; }
    QString pasta() const { return dir_.path(); }

    static QString pactl(const QStringList& argumentos) {
        QProcess p;
        p.start(QStringLiteral("pactl"), argumentos);
        p.waitForFinished(5000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    // Waits until pactl's short list of the kind ("sink-inputs", "source-outputs") has
    // an entry (true) or until it has none again (false).
    static bool aguardarLista(const QString& tipo, bool comEntrada, int limiteMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < limiteMs) {
            const bool tem = !pactl({QStringLiteral("list"), QStringLiteral("short"), tipo}).trimmed().isEmpty();
            if (tem == comEntrada) return true;
            QThread::msleep(50);
        }
        return false;
    }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcess servidor_;
    QByteArray anterior_;
    bool pronto_ = false;
};

// "RMS     amplitude:     0.019083" of sox's stat, or -1.
double amplitudeRms(const QString& wav) {
    QProcess sox;
    sox.start(QStringLiteral("sox"), {wav, QStringLiteral("-n"), QStringLiteral("stat")});
    sox.waitForFinished(10000);
    static const QRegularExpression rms(QStringLiteral("RMS\\s+amplitude:\\s+([0-9.]+)"));
    const auto m = rms.match(QString::fromLocal8Bit(sox.readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

TEST(SomTocado, TheDefaultSoundReachesTheSinkAndIsNotSilent) {
    for (const char* programa : {"pulseaudio", "pactl", "parecord", "sox"})
        if (QStandardPaths::findExecutable(QLatin1String(programa)).isEmpty())
            GTEST_SKIP() << programa << " is not installed (scripts/install-deps.sh installs it)";
    if (!QFile::exists(QLatin1String(kSomNovoPedidoPadrao)))
        GTEST_SKIP() << kSomNovoPedidoPadrao << " is not installed (Debian package sound-theme-freedesktop)";
    // The player the terminal picks first must be the one that talks to this server.
    if (QStandardPaths::findExecutable(QStringLiteral("paplay")).isEmpty())
        GTEST_SKIP() << "the terminal would not play through paplay here: this test measures what paplay plays";

    ServidorDeSom servidor;
    if (!servidor.pronto()) GTEST_SKIP() << "a PulseAudio server could not be started here:\n" << servidor.log().toStdString();

    // The sink's monitor is recorded from before the sound until after it. A short
    // latency: with parecord's default the samples of a sound this short were still in
    // its buffer when it was stopped, and the file held silence.
    const QString wav = servidor.pasta() + QStringLiteral("/gravado.wav");
    QProcess gravador;
    gravador.start(QStringLiteral("parecord"), {QStringLiteral("--device=%1.monitor").arg(QLatin1String(kSink)),
                                                QStringLiteral("--latency-msec=20"), wav});
    ASSERT_TRUE(gravador.waitForStarted(5000));
    ASSERT_TRUE(ServidorDeSom::aguardarLista(QStringLiteral("source-outputs"), true, 5000)) << "parecord never recorded";
    QThread::msleep(300);  // the recording stream running before the sound's first sample

    TocadorSistema tocador;
    tocador.tocar(QLatin1String(kSomNovoPedidoPadrao));
    EXPECT_TRUE(ServidorDeSom::aguardarLista(QStringLiteral("sink-inputs"), true, 5000)) << "no player reached the sink";
    EXPECT_TRUE(ServidorDeSom::aguardarLista(QStringLiteral("sink-inputs"), false, 10000)) << "the sound never ended";
    QThread::msleep(300);

    ::kill(static_cast<pid_t>(gravador.processId()), SIGINT);  // parecord completes the WAV header
    ASSERT_TRUE(gravador.waitForFinished(5000));
    const double rms = amplitudeRms(wav);
    ASSERT_GE(rms, 0) << "sox could not read " << wav.toStdString();
    EXPECT_GT(rms, 0.001) << "the recorded sink was silent";
}

// Where aplay is the only player, it gets WAV files and nothing else: any other file
// it would take for raw samples and play as noise. A stand-in aplay on PATH notes the
// files it was given.
TEST(SomTocado, AplayGetsOnlyWavFiles) {
    QTemporaryDir dir;
    const QString bin = dir.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    const QString tocados = dir.path() + QStringLiteral("/tocados");
    QFile aplay(bin + QStringLiteral("/aplay"));
    ASSERT_TRUE(aplay.open(QIODevice::WriteOnly));
    aplay.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(tocados).toLocal8Bit());
    aplay.close();
    aplay.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    struct Caso {
        const char* nome;
        QByteArray conteudo;
        bool wav;
    };
    const Caso casos[] = {
        {"pedido.wav", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16), true},
        {"sino.oga", QByteArray("OggS\0\x02\0\0\0\0\0\0\0\0", 16), false},
        {"filme.wav", QByteArray("RIFF\x24\0\0\0AVI LIST", 16), false},
        {"curto.wav", QByteArray("RIFF"), false},
        {"vazio.wav", QByteArray(), false},
    };
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit());
    QStringList esperados;
    for (const Caso& c : casos) {
        const QString arquivo = dir.path() + QLatin1Char('/') + QLatin1String(c.nome);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        EXPECT_EQ(ArquivoWav(arquivo), c.wav) << c.nome;
        TocadorSistema().tocar(arquivo);
        if (c.wav) esperados << arquivo;
    }
    qputenv("PATH", path);
    EXPECT_FALSE(ArquivoWav(dir.path() + QStringLiteral("/nao-existe.wav")));

    // The stand-in runs detached: wait for the lines it writes.
    QStringList linhas;
    for (int i = 0; i < 100 && linhas.size() < esperados.size(); ++i) {
        QThread::msleep(50);
        QFile f(tocados);
        if (f.open(QIODevice::ReadOnly)) linhas = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QThread::msleep(200);  // a file that should not have been played would show up by now
    QFile f(tocados);
    if (f.open(QIODevice::ReadOnly)) linhas = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(linhas, esperados);
}

}  // namespace
