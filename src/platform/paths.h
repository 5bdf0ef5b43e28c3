#pragma once
// Where the system's Windows file names live on this computer.
//
// The folder that stands for the drive root ("C:\") is the option "--root DIR",
// else the environment variable TRP_ROOT, else a folder of the user's own
// (~/.local/share/trpquenzo/root). "The program's folder" is the executable's
// folder, or TRP_PROGRAM_DIR when set. Names copied from Windows may differ in
// letter case from the files on disk, so look-ups fall back to a case-insensitive
// match.

#include <QString>
#include <QStringList>

namespace trp::platform {

// Takes "--root DIR" or "--root=DIR" out of the arguments and makes it the root.
void takeRootOption(QStringList& args);
// Sets the root folder explicitly (the option; tests). An empty folder forgets it.
void setRootFolder(const QString& dir);
// The folder that stands for "C:\", without a trailing separator.
QString rootFolder();
QString defaultRootFolder();
// Creates the root folder when missing: the drive root always exists on Windows.
bool ensureRootFolder();

// The executable's folder (or TRP_PROGRAM_DIR), without a trailing separator.
QString programFolder();
// A file or folder of the program's folder, given by its system name ("Quenzo.Ini",
// "Imagem\"), mapped like localPath.
QString programFile(const QString& systemName);

// The local name of a system file name: a drive root ("C:\", any letter) becomes the
// root folder, backslashes become "/", and each part of the name that does not exist
// as written is matched case-insensitively against the folder's entries. A relative
// name stays relative to the current folder. A trailing separator is kept.
QString localPath(const QString& systemName);
// The case-insensitive look-up of localPath, on a name that is already local.
QString resolveCase(const QString& path);

}  // namespace trp::platform
