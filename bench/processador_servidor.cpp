/*
 * Finds the processor time of the process listening on a local TCP port, using only /proc.
 * inodeDaEscuta reads the kernel's socket tables for the inode of the listening socket.
 * processoComSocket scans each process's open descriptors for a link to that socket, and
 * segundosDeProcessadorDoServidor reads that process's stat file. Any step that finds nothing
 * makes the result empty.
 */
#include "processador_servidor.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <unistd.h>

namespace trp::bench {

namespace {

// The inode of the socket listening on the port (state 0A), from /proc/net/tcp and tcp6.
QString inodeDaEscuta(int porta) {
    // The local address column ends in the port as four uppercase hex digits, e.g. 3050 gives
    // ":0BEA".
    const QString sufixo = QStringLiteral(":%1").arg(porta, 4, 16, QLatin1Char('0')).toUpper();
    for (const char* tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(tabela));
        if (!f.open(QIODevice::ReadOnly)) continue;
        f.readLine();  // the heading
        while (!f.atEnd()) {
            const QStringList c = QString::fromLatin1(f.readLine()).simplified().split(QLatin1Char(' '));
            // After simplifying, column 1 is the local address, column 3 the state (0A is
            // listening) and column 9 the inode. Rows with fewer than ten columns are skipped, and
            // tcp is searched before tcp6.
            if (c.size() > 9 && c[1].endsWith(sufixo) && c[3] == QLatin1String("0A")) return c[9];
        }
    }
    return QString();
}

QString processoComSocket(const QString& inode) {
    const QByteArray alvo = QStringLiteral("socket:[%1]").arg(inode).toLatin1();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool numero = false;
        // Only directories with numeric names are processes; the other entries under /proc are
        // passed over.
        pid.toInt(&numero);
        if (!numero) continue;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char destino[64] = {};
            const QByteArray caminho = fds.filePath(fd).toLocal8Bit();
            // readlink writes no terminator, so the target is built from the returned length. A
            // descriptor that cannot be read gives n < 0 and is passed over.
            const ssize_t n = ::readlink(caminho.constData(), destino, sizeof destino - 1);
            if (n > 0 && QByteArray(destino, static_cast<int>(n)) == alvo) return pid;
        }
    }
    return QString();
}

}  // namespace

std::optional<double> segundosDeProcessadorDoServidor(int porta) {
    const QString inode = inodeDaEscuta(porta);
    // An inode of 0 is treated the same as none found.
    if (inode.isEmpty() || inode == QLatin1String("0")) return std::nullopt;
    const QString pid = processoComSocket(inode);
    if (pid.isEmpty()) return std::nullopt;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    // The fields after the command's closing parenthesis: utime and stime are the 12th
    // and 13th of them, in clock ticks.
    const QByteArray texto = stat.readAll();
    // The split starts after the last ") ", so a command name containing spaces or parentheses
    // cannot shift the fields. Index 0 is the state.
    const QList<QByteArray> c = texto.mid(texto.lastIndexOf(')') + 2).split(' ');
    if (c.size() < 13) return std::nullopt;
    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    // Clock ticks become seconds: at 100 ticks a second, 250 user plus 50 system ticks give 3.0.
    return (c[11].toDouble() + c[12].toDouble()) / ticks;
}

}  // namespace trp::bench
