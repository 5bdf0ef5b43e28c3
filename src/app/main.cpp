// The production terminal: everything but this entry point lives in the libraries.
#include "app/programa.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return trp::ExecutarPrograma();
}
