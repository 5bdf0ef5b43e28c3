#pragma once
// Builds the suite's tables in a database (tests, demo, simulator).

#include "db/connection.h"

#include <QStringList>

namespace trp::tools {

extern const char* const kSchemaSql;

// How a database is built: the tables always; the indexes only the terminal adds
// (a store's database as the suite's installer makes it has none); the database's
// default character set (NONE as older installations have it).
struct SchemaOptions {
    bool indexes = true;
    QString defaultCharset = QStringLiteral("UTF8");
};

// The DDL statements of the schema, comments removed, in order.
QStringList schemaStatements();
// A CREATE [DESCENDING] INDEX statement.
bool isIndexStatement(const QString& statement);
// Runs the statements of the schema in one transaction and commits it.
void applySchema(db::Connection& connection, const SchemaOptions& options = {});
// Creates the database named by the connection's parameters and its tables.
void createDatabaseWithSchema(db::Connection& connection, const SchemaOptions& options = {});

}  // namespace trp::tools
