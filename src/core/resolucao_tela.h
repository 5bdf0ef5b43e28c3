#pragma once
// The screen every main view needs: at least 1024 pixels wide (the design's
// 1024 × 768).

namespace trp {

bool ResolucaoPermitida(int larguraTela);
// Shows the message of a narrower screen and returns false; true when it is wide enough.
bool VerificarResolucao(int larguraTela);

}  // namespace trp
