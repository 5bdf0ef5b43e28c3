#pragma once
// Local files the tests lay out (INI files, folders of the root and program folder).

#include <QByteArray>
#include <QString>

namespace trp::test {

// Writes a file, making its folder first; a failure fails the running test.
void escreverArquivo(const QString& caminho, const QByteArray& texto);

}  // namespace trp::test
