/*
 * Holds start-up until the screen is as wide as ResolucaoPermitida allows. AguardarTelaLarga reads
 * the size once and returns true at once when it is wide enough. Otherwise it covers the screen
 * with a TelaEspera and runs a local event loop in which a screen geometry change, an added
 * screen, a primary screen change and each timer tick all run the same check. The check quits the
 * loop when wide enough, or else rewrites the text with the new size and covers the screen again.
 */
#include "core/aguardando_tela.h"

#include "core/resolucao_tela.h"
#include "core/tela_espera.h"
#include "services/registro.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace trp {

QSize TamanhoDaTelaPrincipal() { return GeometriaTela(nullptr).size(); }

QString TextoTelaEstreita(const QSize& tela) {
    return QStringLiteral("Resolução do monitor deve ser maior ou igual à 1024 por 768.\n\n"
                          "Resolução atual: %1 por %2.\n\n"
                          "A tela da estação abre assim que o monitor tiver 1024 pixels de largura ou mais.")
        .arg(tela.width())
        .arg(tela.height());
}

bool AguardarTelaLarga(const TamanhoDaTela& tamanho, std::chrono::milliseconds intervalo) {
    // atual is captured by reference in the check, so after the loop it holds the last size read,
    // and that size decides the result.
    QSize atual = tamanho();
    if (ResolucaoPermitida(atual.width())) return true;
    registrarAviso(QStringLiteral("Tela de %1 × %2 mais estreita que 1024 pixels: aguardando uma tela mais larga")
                       .arg(atual.width())
                       .arg(atual.height()));

    TelaEspera tela(QStringLiteral("frmAguardandoTela"), QStringLiteral("lblAguardandoTela"), TextoTelaEstreita(atual));
    tela.cobrirTela();

    QEventLoop laco;
    const auto verificar = [&] {
        atual = tamanho();
        if (ResolucaoPermitida(atual.width())) {
            laco.quit();
            return;
        }
        tela.definirTexto(TextoTelaEstreita(atual));
        tela.cobrirTela();
    };
    // A monitor plugged in late, or one the system sets to another resolution, is
    // reported as a screen added or changed; the timer covers a system that says nothing.
    const auto acompanhar = [&](QScreen* s) {
        // Queued, so the check runs from the event loop after the screen's signal has returned.
        QObject::connect(s, &QScreen::geometryChanged, &laco, verificar, Qt::QueuedConnection);
    };
    for (QScreen* s : QGuiApplication::screens()) acompanhar(s);
    // A screen added later is followed for size changes too, and is checked right away.
    QObject::connect(qApp, &QGuiApplication::screenAdded, &laco, [&](QScreen* s) {
        acompanhar(s);
        verificar();
    });
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, &laco, verificar, Qt::QueuedConnection);
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, &laco, verificar);
    relogio.start(intervalo);
    laco.exec();  // also left when the program is asked to stop

    // Leaving the loop other than through the check (a stop request) leaves a narrow size, hence
    // false.
    if (!ResolucaoPermitida(atual.width())) return false;
    registrarInfo(QStringLiteral("Tela de %1 × %2: a estação continua").arg(atual.width()).arg(atual.height()));
    return true;
}

}  // namespace trp
