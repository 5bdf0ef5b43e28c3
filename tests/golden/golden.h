#pragma once
// A window grabbed to a picture and held to its golden file, tests/golden/<name>.png.
// TRP_GOLDEN_UPDATE=1 writes the files instead (scripts/update-golden.sh); a failure
// writes what was drawn and a map of the differences to the build folder.

#include <QSize>
#include <QString>

class QWidget;

namespace trp::test::golden {

// The physical screen of this run (main.cpp), part of each picture's name.
void definirTela(QSize tela);
QSize tela();

bool atualizando();

// Grabs janela at the screen's pixels and compares it with the golden file nome.png;
// a mismatch fails the current test with the name, the share of differing pixels and
// the paths of the pictures written.
void Verificar(const QString& nome, QWidget* janela);

}  // namespace trp::test::golden
