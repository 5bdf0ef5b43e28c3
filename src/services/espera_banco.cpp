#include "services/espera_banco.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <mutex>

namespace trp {

namespace {
// A statement on the LAN answers in a few ms; waiting that long blocks no frame.
constexpr std::chrono::milliseconds kEsperaDireta{25};

bool ehEntrada(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride: return true;
    default: return false;
    }
}

bool ehPressao(QEvent::Type t) {
    return t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::TouchBegin;
}

class FiltroDescarte : public QObject {
public:
    int pressoes = 0;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (!ehEntrada(e->type())) return false;
        // One press reaches the window first and is then made again for the widget
        // under it: the window's is the one counted.
        if (ehPressao(e->type()) && alvo->isWindowType()) ++pressoes;
        return true;
    }
};

// Shared between the GUI's wait and the job's completion on the session's thread.
struct Aviso {
    std::mutex mutex;
    QEventLoop* laco = nullptr;
};
}  // namespace

int DescartarEntradaRetida() {
    auto* app = QCoreApplication::instance();
    if (!app) return 0;
    FiltroDescarte filtro;
    app->installEventFilter(&filtro);
    // Twice: a press delivered now can post the release it pairs with.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(&filtro);
    return filtro.pressoes;
}

ResultadoEspera AguardarTrabalho(db::Job& job, std::chrono::milliseconds limite) {
    ResultadoEspera r;
    const auto inicio = std::chrono::steady_clock::now();
    if (job.waitFor(std::min(limite, kEsperaDireta))) {
        r.respondeu = true;
        return r;
    }
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        r.respondeu = job.waitFor(limite - std::min(limite, kEsperaDireta));
        return r;
    }
    auto aviso = std::make_shared<Aviso>();
    QEventLoop laco;
    {
        std::lock_guard lock(aviso->mutex);
        aviso->laco = &laco;
    }
    job.onDone([aviso] {
        std::lock_guard lock(aviso->mutex);
        if (aviso->laco) QMetaObject::invokeMethod(aviso->laco, "quit", Qt::QueuedConnection);
    });
    const auto passado = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &laco, &QEventLoop::quit);
    prazo.start(std::max<std::chrono::milliseconds>(limite - passado, std::chrono::milliseconds(0)));
    if (!job.done()) laco.exec(QEventLoop::ExcludeUserInputEvents);
    {
        std::lock_guard lock(aviso->mutex);
        aviso->laco = nullptr;
    }
    job.onDone(nullptr);
    r.respondeu = job.done();
    if (!r.respondeu) r.entradasRecusadas = DescartarEntradaRetida();
    return r;
}

}  // namespace trp
