/*
 * Builds the strip with both arrows as its children, so posicionar sets their geometry inside the
 * strip and they move with it.
 */
#include "ui/faixa_rolagem.h"

#include "ui/construtores.h"

namespace trp::ui {

FaixaRolagem::FaixaRolagem(QWidget* pai, QAnyStringView nomeAcima, QAnyStringView nomeAbaixo)
    : QWidget(pai),
      acima_(Seta(this, nomeAcima, QuenzoBtnNavigation::bnUP)),
      abaixo_(Seta(this, nomeAbaixo, QuenzoBtnNavigation::bnDown)) {
    setObjectName(QStringLiteral("pnlRolagem"));
}

void FaixaRolagem::posicionar(const QRect& area) {
    setGeometry(area);
    const int metade = area.height() / 2;
    acima_->setGeometry(0, 0, area.width(), metade);
    abaixo_->setGeometry(0, metade, area.width(), area.height() - metade);
    raise();
}

}  // namespace trp::ui
