#pragma once
// Local configuration files with Windows INI semantics: section and key names are
// case-insensitive, and writing one key keeps every other line of the file.

#include <QString>

namespace trp {

// The value of a key, or the default. A missing file shows "Arquivo Inexistente: "
// and the path once per call; any other problem gives the default silently.
QString LerIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao);
// Writes the value under the key, creating the file, section or key as needed.
void GravarIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);
// Makes sure a folder exists; raises an error "Não foi possível criar o seguinte
// diretório: " + folder when it cannot be created.
bool CriarDiretorio(const QString& caminho);

}  // namespace trp
