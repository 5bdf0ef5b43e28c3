/*
 * Splits the embedded schema text into statements and runs them in one transaction, optionally
 * leaving out the indexes; createDatabaseWithSchema first creates the database and then applies
 * the same schema.
 */
#include "scenario/schema.h"

#include "db/transaction.h"

namespace trp::tools {

QStringList schemaStatements() {
    QStringList statements;
    QString current;
    // Lines are gathered until one ends with ';', so a semicolon inside a line never ends a
    // statement; text after the last ';' is never returned.
    for (const QString& rawLine : QString::fromUtf8(kSchemaSql).split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        current += rawLine + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            // Trimming first makes the ';' the last character, so chop removes exactly it.
            current.chop(1);
            statements << current;
            current.clear();
        }
    }
    return statements;
}

bool isIndexStatement(const QString& statement) {
    // Collapsing whitespace and upper-casing lets "create  descending index" match as well.
    const QString s = statement.simplified().toUpper();
    return s.startsWith(QLatin1String("CREATE INDEX ")) || s.startsWith(QLatin1String("CREATE DESCENDING INDEX ")) ||
           s.startsWith(QLatin1String("CREATE ASCENDING INDEX "));
}

void applySchema(db::Connection& connection, const SchemaOptions& options) {
    db::Transaction tr(connection, db::TransactionKind::ServerDefault);
    // DDL must be committed before the tables can take rows.
    for (const QString& statement : schemaStatements())
        if (options.indexes || !isIndexStatement(statement)) connection.execute(tr, statement);
    tr.commit();
}

void createDatabaseWithSchema(db::Connection& connection, const SchemaOptions& options) {
    connection.createDatabase(8192, options.defaultCharset);
    applySchema(connection, options);
}

}  // namespace trp::tools
