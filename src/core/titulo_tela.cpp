/*
 * Builds the title panel across the top of a screen with the shared title bar on it. Optionally it
 * adds the clock label and returns both, so the view can update the time.
 */
#include "core/titulo_tela.h"

#include "core/barra_titulo.h"

#include <QLabel>
#include <QWidget>

namespace trp {

QWidget* MontarPainelTitulo(TMD& md, QWidget* tela, const QString& Caption) {
    auto* painel = new QWidget(tela);
    painel->setObjectName(QStringLiteral("pnlTitulo"));
    // The width is read once, so the panel does not follow later resizes of tela.
    painel->setGeometry(0, 0, tela->width(), AlturaPainelTitulo);
    MontarBarraTitulo(md, painel, true, false, Caption);
    return painel;
}

TituloComRelogio MontarTituloComRelogio(TMD& md, QWidget* tela, const QString& Caption) {
    QWidget* painel = MontarPainelTitulo(md, tela, Caption);
    QLabel* relogio = MontarRelogioTitulo(painel);
    relogio->show();  // the panel may be on screen already, as the bar's controls
    return {painel, relogio};
}

}  // namespace trp
