#include "ui/construtores.h"

#include "ui/quenzo_panel_color.h"

#include <QLabel>

namespace trp::ui {

namespace {
void posicionarSeDada(QWidget* w, const QRect& geometria) {
    if (geometria.isValid()) w->setGeometry(geometria);
}
}  // namespace

QuenzoPanelColor* Quadro(QWidget* pai, QAnyStringView nome, const QRect& geometria) {
    auto* p = new QuenzoPanelColor(pai);
    p->setObjectName(nome);
    p->aplicarPadraoDasTelas();
    posicionarSeDada(p, geometria);
    return p;
}

QLabel* Legenda(QWidget* pai, QAnyStringView nome, const QString& texto, int pixels) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    l->setText(texto);
    l->setFont(fontePixels(pixels, true));
    QPalette cores = l->palette();
    cores.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(cores);
    l->adjustSize();
    return l;
}

QuenzoBtnbar* BotaoBarra(QWidget* pai, QAnyStringView nome, const QString& legenda, const QRect& geometria,
                         const QFont& fonte, Qt::FocusPolicy foco) {
    auto* b = new QuenzoBtnbar(pai);
    b->setObjectName(nome);
    b->setText(legenda);
    b->setFont(fonte);
    b->setFontColor(Qt::white);
    b->setFocusPolicy(foco);
    posicionarSeDada(b, geometria);
    return b;
}

QuenzoBtnNavigation* Seta(QWidget* pai, QAnyStringView nome, QuenzoBtnNavigation::KeyType tipo,
                          const QRect& geometria, Qt::FocusPolicy foco) {
    auto* b = new QuenzoBtnNavigation(pai);
    b->setObjectName(nome);
    b->setKeyType(tipo);
    b->setFocusPolicy(foco);
    posicionarSeDada(b, geometria);
    return b;
}

}  // namespace trp::ui
