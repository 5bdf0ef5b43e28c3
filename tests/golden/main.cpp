// The golden screenshots of one screen size: the offscreen platform is given a screen
// of that many pixels (its configuration file), and the program's scale is chosen
// for it by start-up's own rule, before the QApplication, as the terminal does on X11.
//   test_golden --screen 1280x1024 [gtest options]
#include "app/escala_tela.h"
#include "golden.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

int main(int argc, char** argv) {
    QSize tela(1024, 768);
    std::vector<char*> argumentos;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
            const QList<QByteArray> partes = QByteArray(argv[++i]).split('x');
            if (partes.size() == 2) tela = QSize(partes[0].toInt(), partes[1].toInt());
            continue;
        }
        argumentos.push_back(argv[i]);
    }
    int n = int(argumentos.size());
    argumentos.push_back(nullptr);

    QTemporaryDir pasta;
    const QString config = pasta.filePath(QStringLiteral("offscreen.json"));
    QFile arquivo(config);
    if (!arquivo.open(QIODevice::WriteOnly)) return 2;
    arquivo.write(QStringLiteral("{\"screens\": [{\"name\": \"golden\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                                 "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                      .arg(tela.width())
                      .arg(tela.height())
                      .toUtf8());
    arquivo.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    // Only the rule decides: a factor in the developer's environment would change the pictures.
    qunsetenv("QT_SCALE_FACTOR");
    const trp::EscolhaDeEscala escala = trp::EscolherEscala(false, {}, tela);
    if (!escala.fator.isEmpty()) qputenv("QT_SCALE_FACTOR", escala.fator);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    trp::test::golden::definirTela(tela);

    QApplication app(n, argumentos.data());
    ::testing::InitGoogleTest(&n, argumentos.data());
    const int resultado = RUN_ALL_TESTS();
    std::fflush(nullptr);
    std::_Exit(resultado);
}
