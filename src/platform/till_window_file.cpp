#include "platform/till_window_file.h"

#include "platform/paths.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace trp::platform {

namespace {

// The last line of `tail`, the end of a file; `whole` when it holds the file from its
// first byte. Empty optional: the line starts before `tail`, read more.
std::optional<QByteArray> lastLine(QByteArray tail, bool whole) {
    if (tail.endsWith('\n')) tail.chop(1);  // the break that ends the last line
    if (tail.endsWith('\r')) tail.chop(1);
    const qsizetype brk = tail.lastIndexOf('\n');
    if (brk < 0 && !whole) return std::nullopt;
    QByteArray line = tail.mid(brk + 1);
    if (brk < 0 && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
    return line.trimmed();
}

// Class names are ASCII; a file written by a Windows program in its code page
// decodes as Latin-1 where it is not UTF-8.
QString decode(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(bytes);
    return text;
}

}  // namespace

QString tillWindowFile() { return localPath(QString::fromLatin1(kTillWindowFileName)); }

QString LerClasseJanelaPDV() {
    QFile file(tillWindowFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    qint64 chunk = 4096;
    while (true) {
        const qint64 from = std::max<qint64>(0, size - chunk);
        if (!file.seek(from)) return {};
        const QByteArray tail = file.read(size - from);
        if (tail.size() != size - from) return {};  // shrunk under us: no reliable line
        if (auto line = lastLine(tail, from == 0)) return decode(*line);
        chunk *= 4;
    }
}

}  // namespace trp::platform
