/*
 * Finds the screen area a main view covers and checks that it is at least 1024 pixels wide. When
 * it is narrower, ExibirMensagem warns the user.
 */
#include "core/resolucao_tela.h"

#include "core/dialogos.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace trp {

QRect GeometriaTela(const QWidget* origem) {
    const QScreen* tela = origem && origem->window()->screen() ? origem->window()->screen()
                                                                 : QGuiApplication::primaryScreen();
    return tela ? tela->geometry() : QRect(0, 0, 1024, 768);
}

// Above 1023, so a width of exactly 1024 passes.
bool ResolucaoPermitida(int larguraTela) { return larguraTela > 1023; }

bool VerificarResolucao(int larguraTela) {
    if (ResolucaoPermitida(larguraTela)) return true;
    ExibirMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Resolução do monitor deve ser maior ou igual à 1024 por 768."), false);
    return false;
}

}  // namespace trp
