// The production terminal: everything but this entry point lives in the libraries.
#include "app/preparar_banco.h"
#include "app/programa.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char** argv) {
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    if (trp::PedePrepararBanco(argumentos)) {
        // A command of the console: it runs where no display is.
        QCoreApplication app(argc, argv);
        return trp::PrepararBanco(argumentos);
    }
    QApplication app(argc, argv);
    return trp::ExecutarPrograma();
}
