#include "platform/locked_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trp::platform {

namespace {
// The lock was taken on the inode the name still points to: a holder that deleted
// the file between our open and our lock leaves us a lock on a dead inode.
bool sameFile(int fd, const QByteArray& name) {
    struct stat byFd {}, byName {};
    if (::fstat(fd, &byFd) != 0 || ::stat(name.constData(), &byName) != 0) return false;
    return byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
}
}  // namespace

LockedFile::~LockedFile() { close(); }

bool LockedFile::create(const QString& path) {
    close();
    error_ = 0;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray name = QFile::encodeName(absolute);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return fail(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return fail(error);
        }
        if (!sameFile(fd, name)) {
            ::close(fd);
            continue;
        }
        if (::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            return fail(error);
        }
        fd_ = fd;
        path_ = absolute;
        return true;
    }
    // The name kept pointing at files that holders were deleting: another holder.
    return fail(EWOULDBLOCK);
}

bool LockedFile::write(const QByteArray& bytes) {
    if (fd_ < 0) return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : EIO);
        done += n;
    }
    return ::fsync(fd_) == 0 || fail(errno);
}

bool LockedFile::fail(int error) {
    error_ = error;
    return false;
}

QString LockedFile::errorString() const { return qt_error_string(error_); }

bool LockedFile::heldElsewhere(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // also drops the lock taken just now
    return held;
}

bool LockedFile::close() {
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

bool LockedFile::closeAndRemove() {
    if (fd_ < 0) return false;
    ::unlink(QFile::encodeName(path_).constData());
    return close();
}

}  // namespace trp::platform
