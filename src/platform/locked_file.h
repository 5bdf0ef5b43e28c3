#pragma once
// A file held open for writing that excludes every other writer while it is held:
// the Windows sharing rule that the terminal lock and the updater's markers rely
// on, made with an exclusive flock on the same file name.

#include <QByteArray>
#include <QString>

#include <cerrno>

namespace trp::platform {

class LockedFile {
public:
    LockedFile() = default;
    ~LockedFile();  // releases the lock, leaves the file
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens or creates the file and takes its lock without waiting, then empties it.
    // False when another holder has it, or on any error (nothing is left open).
    // An existing file is never emptied before its lock is held.
    bool create(const QString& path);
    // Writes at the end and flushes to disk. False on any error.
    bool write(const QByteArray& bytes);

    bool isOpen() const { return fd_ >= 0; }
    // Why the last create or write failed: another holder has the file, or the
    // system's reason ("Permission denied" for a folder this user may not write to).
    bool heldByAnother() const { return error_ == EWOULDBLOCK; }
    QString errorString() const;
    // The absolute name the file was created under.
    const QString& path() const { return path_; }

    // Releases the lock. False when nothing was held or closing failed.
    bool close();
    // Deletes the file while still holding it, then releases it, so no other
    // process can take a lock on the name that is being removed. False when
    // nothing was held.
    bool closeAndRemove();

    // Whether a holder (create) has the file now, without creating or changing it. The
    // test is a shared lock taken and dropped at once: only a holder refuses it, so any
    // number of processes may test one file at the same moment without seeing each
    // other. A missing file is held by nobody.
    static bool heldElsewhere(const QString& path);

private:
    bool fail(int error);  // records the error; false

    int fd_ = -1;
    int error_ = 0;
    QString path_;
};

}  // namespace trp::platform
