#pragma once
// The screen a main view covers and the width it needs: at least 1024 pixels (the
// design's 1024 × 768).

#include <QRect>

class QWidget;

namespace trp {

// The area a main view covers: the screen of the given widget's window, the primary
// screen without one, the design's 1024 × 768 when the system has no screen.
QRect GeometriaTela(const QWidget* origem = nullptr);

bool ResolucaoPermitida(int larguraTela);
// Shows the message of a narrower screen and returns false; true when it is wide enough.
bool VerificarResolucao(int larguraTela);

}  // namespace trp
