#pragma once
// Local configuration files with Windows INI semantics: section and key names are
// case-insensitive, and writing one key keeps every other line of the file.
// File names are the system's (Windows) names; they are mapped to this computer's
// by the platform layer, so "C:\TRPQuenzo\TRPQuenzo.Ini" and its local name both work.

#include <QString>

namespace trp {

// The value of a key, or the default. A missing file shows "Arquivo Inexistente: "
// and the path once per call; any other problem gives the default silently.
QString LerIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao);
// The same for a key that is seldom written: a missing file gives the default without a
// warning (the keys every installation has already warned about it).
QString LerIniOpcional(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao);
// Writes the value under the key, creating the file, section or key as needed.
// Raises an error when the file cannot be written (its folder must exist).
void GravarIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);
// Makes sure a folder exists; raises an error "Não foi possível criar o seguinte
// diretório: " + folder when it cannot be created.
bool CriarDiretorio(const QString& caminho);

// A key read as an integer: a missing key, an empty or a non-numeric value gives
// the default (the missing-file warning of LerIni still applies).
int LerIniInteiro(const QString& arquivo, const QString& secao, const QString& chave, int padrao);
// The integer a text holds, or the default when it holds none.
int InteiroOuPadrao(const QString& texto, int padrao);

}  // namespace trp
