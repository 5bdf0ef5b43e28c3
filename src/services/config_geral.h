#pragma once
// The store's settings in CONFIGGERAL. Installations keep the table in one of two
// layouts: one row per store with a column per setting, or one row per setting
// (CFG_HABILITACAO names it, CFG_VALOR holds it). More than one row for the store
// means the second layout.

#include "db/value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace trp {

class TMD;

// The store's values of the named settings (column names, upper case), by name;
// nullopt when the store has no row for them. In the one-row-per-setting layout a
// setting without a row is missing from the result. The values are read in the
// transaction selected (see TMD).
using ConfigGeral = QHash<QString, db::Value>;
std::optional<ConfigGeral> LerConfigGeral(TMD& md, const QStringList& chaves, std::uint8_t componenteTransacao);

// A setting switched on: "S" in any letter case, blanks ignored; a missing one is off.
bool ConfigLigada(const ConfigGeral& config, const QString& chave);
// A setting's text; empty when missing.
QString ConfigTexto(const ConfigGeral& config, const QString& chave);

}  // namespace trp
