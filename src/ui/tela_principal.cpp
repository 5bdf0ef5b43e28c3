#include "ui/tela_principal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace trp::ui {

// Watches the program's windows: when one other than the view hides, the view is told
// once the event loop has finished closing it (a modal dialog's exec returns first).
class RetomadaDoTeclado : public QObject {
public:
    explicit RetomadaDoTeclado(TelaPrincipal* tela) : QObject(tela), tela_(tela) { qApp->installEventFilter(this); }
    ~RetomadaDoTeclado() override {
        if (qApp) qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() != QEvent::Hide || !alvo->isWidgetType()) return false;
        auto* janela = static_cast<QWidget*>(alvo);
        if (!janela->isWindow() || janela == tela_ || tela_->retomadaPendente_) return false;
        const Qt::WindowType tipo = janela->windowType();
        if (tipo == Qt::Popup || tipo == Qt::ToolTip) return false;  // a list's drop-down, a hint
        tela_->retomadaPendente_ = true;
        QPointer<TelaPrincipal> tela = tela_;
        QTimer::singleShot(0, tela_, [tela] {
            if (tela) tela->aposOutraJanelaFechar();
        });
        return false;
    }

private:
    TelaPrincipal* tela_;
};

TelaPrincipal::TelaPrincipal(QWidget* parent, Qt::WindowFlags f)
    : QDialog(parent, f), retomada_(new RetomadaDoTeclado(this)) {}

// The watch goes first: the windows the view owns hide while it is destroyed.
TelaPrincipal::~TelaPrincipal() { delete retomada_; }

void TelaPrincipal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TelaPrincipal::RetomarTeclado() {
    if (QWidget* foco = focusWidget()) foco->setFocus(Qt::ActiveWindowFocusReason);
}

bool TelaPrincipal::noTopo() const {
    // A modal window over the view (a confirmation, a search, another view opened from
    // the title bar) keeps the keyboard; so does a message shown without waiting.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) return false;
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (janela == this || !janela->isVisible() || !qobject_cast<QDialog*>(janela)) continue;
        if (dynamic_cast<TelaPrincipal*>(janela)) continue;  // a view below or beside
        return false;
    }
    return true;
}

void TelaPrincipal::aposOutraJanelaFechar() {
    retomadaPendente_ = false;
    if (!retomarTeclado_ || !isVisible() || !noTopo()) return;
    if (!isActiveWindow()) activateWindow();
    RetomarTeclado();
}

}  // namespace trp::ui
