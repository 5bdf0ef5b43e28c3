#include "core/resolucao_tela.h"

#include "core/dialogos.h"

namespace trp {

bool ResolucaoPermitida(int larguraTela) { return larguraTela > 1023; }

bool VerificarResolucao(int larguraTela) {
    if (ResolucaoPermitida(larguraTela)) return true;
    ExibirMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Resolução do monitor deve ser maior ou igual à 1024 por 768."), false);
    return false;
}

}  // namespace trp
