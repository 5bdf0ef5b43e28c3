#pragma once
// The scroll strip of a main view's grid: the panel "pnlRolagem" with an up and a down
// arrow, standing at the grid's right end where a scroll bar would be. The arrows
// never take the focus, so the grid keeps it while the cook pages through it.

#include "ui/quenzo_botoes.h"

#include <QAnyStringView>
#include <QRect>
#include <QWidget>

namespace trp::ui {

class FaixaRolagem : public QWidget {
    Q_OBJECT
public:
    // nomeAcima, nomeAbaixo: the arrows' object names ("btUpProduto", "btDownProduto").
    FaixaRolagem(QWidget* pai, QAnyStringView nomeAcima, QAnyStringView nomeAbaixo);

    QuenzoBtnNavigation* acima() const { return acima_; }
    QuenzoBtnNavigation* abaixo() const { return abaixo_; }

    // Places the strip over area (in its parent's coordinates), each arrow half its
    // height (the lower one takes the odd pixel), above the grid it overlaps.
    void posicionar(const QRect& area);

private:
    QuenzoBtnNavigation* acima_;
    QuenzoBtnNavigation* abaixo_;
};

}  // namespace trp::ui
