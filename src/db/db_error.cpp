/*
 * Builds a DbError from the server's status codes and formatted message. connectionLost returns
 * true when any code in the vector is one of the six network or shutdown codes.
 */
#include "db/db_error.h"

#include <algorithm>

namespace trp::db {

DbError::DbError(std::vector<long> codes, const QString& message)
    : std::runtime_error(message.toStdString()), codes_(std::move(codes)), message_(message) {}

bool DbError::hasCode(long c) const {
    return std::find(codes_.begin(), codes_.end(), c) != codes_.end();
}

bool DbError::connectionLost() const {
    return hasCode(status::NetworkError) || hasCode(status::NetworkReadError) ||
           hasCode(status::NetworkWriteError) || hasCode(status::ConnectionLost) ||
           hasCode(status::AttachmentShutdown) || hasCode(status::DatabaseShutdown);
}

}  // namespace trp::db
