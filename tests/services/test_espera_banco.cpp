// How the GUI waits for a database job: the event loop keeps serving timers while a
// slow job runs, a job that answers in time is its answer, one that does not is given
// up after the bound, and the input the window system held meanwhile is dropped and
// counted, never delivered later.

#include "services/espera_banco.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace trp;
using namespace std::chrono_literals;

namespace {

TEST(EsperaBanco, SlowJobsKeepTheLoopServedAndTheBoundIsKept) {
    auto sessao = db::Session::create();
    const struct {
        const char* nome;
        std::chrono::milliseconds trabalho, limite;
        bool respondeu;
    } casos[] = {
        {"a quick statement", 0ms, 1000ms, true},
        {"a slow one within the bound", 300ms, 2000ms, true},
        {"a hung one", 1500ms, 300ms, false},
    };
    for (const auto& c : casos) {
        int tiques = 0;
        QTimer sonda;
        QObject::connect(&sonda, &QTimer::timeout, [&] { ++tiques; });
        sonda.start(20);
        auto job = sessao->submit([t = c.trabalho] { std::this_thread::sleep_for(t); });
        const ResultadoEspera r = AguardarTrabalho(*job, c.limite);
        EXPECT_EQ(r.respondeu, c.respondeu) << c.nome;
        if (c.trabalho >= 300ms) {
            EXPECT_GT(tiques, 3) << c.nome << ": the loop went on serving timers";
        }
        job->waitFor(3000ms);
    }
    sessao->abandon();
}

TEST(EsperaBanco, AJobsErrorReachesTheCaller) {
    auto sessao = db::Session::create();
    auto job = sessao->submit([] { throw db::DbError({335544336}, QStringLiteral("deadlock")); });
    ASSERT_TRUE(AguardarTrabalho(*job, 1000ms).respondeu);
    EXPECT_THROW(job->rethrow(), db::DbError);
    sessao->abandon();
    // An abandoned session runs nothing more: its jobs fail at once.
    auto depois = sessao->submit([] {});
    EXPECT_TRUE(depois->done());
    EXPECT_THROW(depois->rethrow(), db::ConnectionLostError);
}

// A window that records the keys that reach it.
class JanelaGravada : public QWindow {
public:
    int teclas = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++teclas;
        return QWindow::event(e);
    }
};

TEST(EsperaBanco, HeldInputIsDroppedAndCountedNotReplayed) {
    JanelaGravada janela;
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::postEvent(&janela, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(&janela, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    }
    EXPECT_EQ(DescartarEntradaRetida(), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.teclas, 0);

    // Input made after the drop reaches the window as usual.
    QCoreApplication::postEvent(&janela, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.teclas, 1);
}

}  // namespace
