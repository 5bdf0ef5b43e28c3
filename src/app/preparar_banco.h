#pragma once
// "trpquenzo --prepare-database": adds the terminal's indexes to the store's database
// that "Quenzo.Ini" names, as the user of the credentials file (app/credenciais_banco.h),
// printing each step, and ends. It needs no display.

#include <QStringList>
#include <cstdio>

namespace trp {

// The option is among the arguments (without the program's name).
bool PedePrepararBanco(const QStringList& argumentos);
// Runs the command inside an existing QCoreApplication, with the terminal's "--root"
// and "--credentials" options; 0 when every index is there at the end, 1 otherwise (the output says why).
int PrepararBanco(QStringList argumentos, std::FILE* saida = stdout);

}  // namespace trp
