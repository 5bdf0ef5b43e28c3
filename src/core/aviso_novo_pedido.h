#pragma once
// The sound of a new order: when a refresh finds an order of the station that no
// earlier refresh saw, the terminal plays the sound file its TRPQuenzo.Ini names
// (off unless SomNovoPedido=1). The sound plays in a process of its own, so the
// screen never waits for it.
//
// The check is one statement per refresh tick, and only while the sound is on: the
// keys of the station's open orders (an index look-up by station and situation).
// The orders open at the first check are the known ones; an order that comes later
// sounds once, however many items the till adds to it afterwards, and a refresh that
// brings nothing new is silent. Orders that arrive in the same refresh sound once.

#include "services/tmd.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_set>

namespace trp {

struct ConfigSomNovoPedido {
    bool ativo = false;
    QString arquivo;  // the sound file, already a local path
};

// The sound when TRPQuenzo.Ini names none.
inline constexpr const char* kSomNovoPedidoPadrao = "/usr/share/sounds/freedesktop/stereo/bell.oga";

// Reads SomNovoPedido (0 or 1) and ArquivoSomNovoPedido from the station's file,
// section Configuracoes. A relative file name is the program folder's; "C:\..." the
// root folder's.
ConfigSomNovoPedido LerConfigSomNovoPedido(const QString& arquivoIni);

// Plays a sound file without waiting for it.
class TocadorSom {
public:
    virtual ~TocadorSom() = default;
    virtual void tocar(const QString& arquivo) = 0;
};

// Whether the file is a WAV file (a RIFF "WAVE" header): the only kind aplay plays.
bool ArquivoWav(const QString& arquivo);

// The system's players in a detached process: paplay, pw-play or aplay, the first
// one installed that plays the file (aplay only WAV). A missing file or player is
// logged once and otherwise ignored.
class TocadorSistema : public TocadorSom {
public:
    void tocar(const QString& arquivo) override;

private:
    bool falhaRegistrada_ = false;
};

class AvisoNovoPedido {
public:
    AvisoNovoPedido(ConfigSomNovoPedido config, TocadorSom& tocador);

    // One refresh's check of the station md shows; the number of new orders found.
    int Verificar(TMD& md);

private:
    ConfigSomNovoPedido config_;
    TocadorSom& tocador_;
    std::int16_t estacao_ = 0;
    bool primeira_ = true;
    std::unordered_set<QString> conhecidos_;
};

// The program's check, configured at start-up (nothing happens while the sound is
// off); tocador nullptr uses the system's players. Every view calls AvisarNovoPedido
// on its refresh tick.
void ConfigurarAvisoNovoPedido(const ConfigSomNovoPedido& config, TocadorSom* tocador = nullptr);
void AvisarNovoPedido(TMD& md);

}  // namespace trp
