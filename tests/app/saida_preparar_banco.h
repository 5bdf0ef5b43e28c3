#pragma once
// Runs "trpquenzo --prepare-database" in the test's process: its exit status and what
// it printed.

#include "app/preparar_banco.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <utility>

namespace trp::test {

inline std::pair<int, QString> ExecutarPrepararBanco(const QStringList& argumentos = {}) {
    std::FILE* saida = std::tmpfile();
    const int status = PrepararBanco(argumentos, saida);
    std::rewind(saida);
    QByteArray texto;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, saida)) > 0;) texto.append(buf, static_cast<qsizetype>(n));
    std::fclose(saida);
    return {status, QString::fromUtf8(texto)};
}

}  // namespace trp::test
