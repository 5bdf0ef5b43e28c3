// The production terminal: everything but this entry point lives in the libraries.
#include "app/parada.h"
#include "app/programa.h"
#include "core/dialogos.h"

#include <QApplication>

int main(int argc, char** argv) {
    int status = 0;
    {
        QApplication app(argc, argv);
        trp::instalarDialogosQt();
        status = trp::ExecutarPrograma();
    }
    return trp::CodigoDeSaida(status);
}
