/*
 * Test helper that writes a whole file, creating its folder first.
 */
#include "arquivos_teste.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace trp::test {

void escreverArquivo(const QString& caminho, const QByteArray& texto) {
    // Section 0..-2 drops the last path part: "a/b/x.ini" gives "a/b".
    QDir().mkpath(caminho.section(QLatin1Char('/'), 0, -2));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << caminho.toStdString();
        return;
    }
    f.write(texto);
}

}  // namespace trp::test
