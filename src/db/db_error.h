#pragma once
// A database error with the server's status vector.

#include <QString>
#include <stdexcept>
#include <vector>

namespace trp::db {

// Status codes of the Firebird server that the terminal tells apart.
namespace status {
constexpr long UniqueKeyViolation = 335544665;
constexpr long ForeignKeyViolation = 335544466;
constexpr long Deadlock = 335544336;
constexpr long UpdateConflict = 335544451;
constexpr long LockConflict = 335544345;
constexpr long NetworkError = 335544721;
constexpr long NetworkReadError = 335544726;
constexpr long NetworkWriteError = 335544727;
constexpr long ConnectionLost = 335544741;
constexpr long AttachmentShutdown = 335544856;
constexpr long DatabaseShutdown = 335544528;
// The server refused the user name or the password.
constexpr long LoginRefused = 335544472;
}  // namespace status

class DbError : public std::runtime_error {
public:
    DbError(std::vector<long> codes, const QString& message);

    // The first status code of the vector: the one the server reports the error by.
    long code() const { return codes_.empty() ? 0 : codes_.front(); }
    const std::vector<long>& codes() const { return codes_; }
    const QString& message() const { return message_; }
    bool hasCode(long c) const;
    // The attachment is gone (network down, server restarted, attachment killed):
    // only releasing it is possible.
    bool connectionLost() const;
    // The server refused the user name or the password: trying again changes nothing.
    bool loginRefused() const { return hasCode(status::LoginRefused); }

private:
    std::vector<long> codes_;
    QString message_;
};

// Raised when a query result is read that is not open: never opened, ended with
// its transaction, or failed. Not a database error: it reaches the general handler.
class DatasetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading a query that failed because the connection was lost. The loss has been
// reported once already, so the general handler abandons the action silently.
class ConnectionLostError : public DatasetError {
public:
    using DatasetError::DatasetError;
};

}  // namespace trp::db
