#pragma once
// The screen a station shows while its monitor is narrower than the views need (a
// monitor that came up late or at a low resolution, read at 800 × 600 on a kitchen
// computer): no box for nobody to read and no exit that leaves the kitchen without its
// screen, but a full screen that tells what is wrong, looked at again whenever a
// screen is added or changes size (and every few seconds besides). The station's view
// opens as soon as the screen is wide enough.

#include <QSize>
#include <QString>
#include <chrono>
#include <functional>

namespace trp {

// The size of the screen a main view opens on.
using TamanhoDaTela = std::function<QSize()>;
// The primary screen's size; the design's 1024 × 768 when the system has no screen.
QSize TamanhoDaTelaPrincipal();

// The waiting screen's text, naming the screen's size now.
QString TextoTelaEstreita(const QSize& tela);

// True at once when the screen is wide enough. Otherwise shows the waiting screen until
// it is (true) or the program is asked to stop (false). intervalo: the look again that
// does not wait for the system to report a change.
bool AguardarTelaLarga(const TamanhoDaTela& tamanho = TamanhoDaTelaPrincipal,
                       std::chrono::milliseconds intervalo = std::chrono::seconds(2));

}  // namespace trp
