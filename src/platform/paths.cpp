/*
 * Turns file names of the terminal's system into local paths. Those names may have backslashes,
 * drive letters and a letter case that differs from the disk. Drive paths go under the root folder
 * and program files under the program's folder. Missing parts are matched to existing entries
 * ignoring case. The root comes from --root, then TRP_ROOT, then a per-user default.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace trp::platform {

namespace {
QString rootOption;

// A lone slash is kept: "/a//" becomes "/a", "/" stays "/".
QString withoutTrailingSeparator(QString dir) {
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
    return dir;
}

QString environment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// The entry of a folder whose name equals `name` ignoring case, or `name` itself.
QString matchEntry(const QString& folder, const QString& name) {
    // Dot names and an exact existing name return at once, so only a missing name costs a folder
    // listing; with no match the name comes back as given.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return name;
    if (QFileInfo::exists(folder + name)) return name;
    const QStringList entries =
        QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return name;
}
}  // namespace

void takeRootOption(QStringList& args) {
    for (int i = 0; i < args.size(); ++i) {
        // A --root with no value after it stays in the list. The --i revisits the index after
        // removal, and a later --root overrides an earlier one.
        if (args[i] == QLatin1String("--root") && i + 1 < args.size()) {
            setRootFolder(args[i + 1]);
            args.remove(i, 2);
            --i;
        } else if (args[i].startsWith(QLatin1String("--root="))) {
            setRootFolder(args[i].mid(7));
            args.remove(i);
            --i;
        }
    }
}

void setRootFolder(const QString& dir) { rootOption = dir; }

QString defaultRootFolder() {
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/trpquenzo/root");
}

QString rootFolder() {
    QString dir = rootOption;
    if (dir.isEmpty()) dir = environment("TRP_ROOT");
    if (dir.isEmpty()) dir = defaultRootFolder();
    // A relative root is made absolute against the current folder on every call.
    return withoutTrailingSeparator(QDir::cleanPath(QDir(dir).absolutePath()));
}

bool ensureRootFolder() { return QDir().mkpath(rootFolder()); }

QString programFolder() {
    QString dir = environment("TRP_PROGRAM_DIR");
    if (dir.isEmpty() && QCoreApplication::instance()) dir = QCoreApplication::applicationDirPath();
    // Last resort: the folder of the running executable, taken from /proc/self/exe.
    if (dir.isEmpty()) dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
    return withoutTrailingSeparator(QDir(dir).absolutePath());
}

QString programFile(const QString& systemName) {
    QString name = systemName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
    return resolveCase(programFolder() + QLatin1Char('/') + name);
}

QString localPath(const QString& systemName) {
    // Matches "C:", "C:\" or "C:/" at the start: "C:\dados\x.txt" becomes rootFolder +
    // "/dados\x.txt", and then the backslashes become slashes.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:(?:[\\\\/]|$)"));
    QString name = systemName;
    const QRegularExpressionMatch m = drive.match(name);
    if (m.hasMatch()) name = rootFolder() + QLatin1Char('/') + name.mid(m.capturedLength());
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return resolveCase(name);
}

QString resolveCase(const QString& path) {
    // Otherwise each part is matched inside the folder built so far, so later parts are looked up
    // under the corrected earlier ones; repeated slashes are dropped.
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool trailing = path.endsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder = absolute ? QStringLiteral("/") : QString();
    QString result = folder;
    for (int i = 0; i < parts.size(); ++i) {
        const QString entry = matchEntry(folder, parts[i]);
        result += entry;
        if (i + 1 < parts.size()) result += QLatin1Char('/');
        folder = result;
    }
    if (trailing && !result.endsWith(QLatin1Char('/'))) result += QLatin1Char('/');
    return result;
}

}  // namespace trp::platform
