#pragma once
// Builds the suite's tables in a database (tests, demo, simulator).

#include "db/connection.h"

#include <QStringList>

namespace trp::tools {

extern const char* const kSchemaSql;

// The DDL statements of the schema, comments removed, in order.
QStringList schemaStatements();
// Runs every statement of the schema in one transaction and commits it.
void applySchema(db::Connection& connection);
// Creates the database named by the connection's parameters and its tables.
void createDatabaseWithSchema(db::Connection& connection);

}  // namespace trp::tools
