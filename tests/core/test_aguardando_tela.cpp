// A screen too narrow for the views at start-up: the station waits on a screen of its
// own that says why, looks again when the system reports a screen changed or added
// (and on its timer when it reports nothing), and goes on once the screen is wide
// enough; only a stop ends the wait without a view.

#include "core/aguardando_tela.h"
#include "retomar_lacos.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <functional>

using namespace trp;
using namespace std::chrono_literals;

namespace {

QWidget* telaDeEspera() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmAguardandoTela") && w->isVisible()) return w;
    return nullptr;
}

QString textoDaEspera() {
    QWidget* tela = telaDeEspera();
    auto* rotulo = tela ? tela->findChild<QLabel*>(QStringLiteral("lblAguardandoTela")) : nullptr;
    return rotulo ? rotulo->text() : QString();
}

TEST(AguardandoTela, AWideEnoughScreenGoesOnAtOnce) {
    for (const QSize tela : {QSize(1024, 768), QSize(1920, 1080)}) {
        bool mostrou = false;
        QTimer::singleShot(0, [&] { mostrou = telaDeEspera() != nullptr; });
        EXPECT_TRUE(AguardarTelaLarga([tela] { return tela; }, 1h));
        EXPECT_FALSE(mostrou);
    }
}

TEST(AguardandoTela, ANarrowScreenIsWaitedOnUntilItWidensOrTheProgramStops) {
    QScreen* primaria = QGuiApplication::primaryScreen();
    ASSERT_NE(primaria, nullptr);
    struct Caso {
        const char* nome;
        std::chrono::milliseconds intervalo;
        // What happens while the station waits, with the screen's size to change.
        std::function<void(QSize& tela)> mudanca;
        bool continua;
    } const casos[] = {
        {"the screen reports its new size", 1h,
         [&](QSize& tela) {
             tela = QSize(1280, 1024);
             emit primaria->geometryChanged(QRect(QPoint(0, 0), tela));
         },
         true},
        {"a wide screen is added", 1h,
         [&](QSize& tela) {
             tela = QSize(1920, 1080);
             emit qApp->screenAdded(primaria);
         },
         true},
        {"the system reports nothing: the timer looks again", 50ms, [](QSize& tela) { tela = QSize(1024, 768); }, true},
        {"the program is asked to stop", 1h, [](QSize&) { QCoreApplication::exit(0); }, false},
    };
    for (const Caso& caso : casos) {
        QSize tela(800, 600);
        QString antes, depoisDeOutraEstreita;
        QTimer::singleShot(50, [&] {
            antes = textoDaEspera();
            // Another resolution still too narrow: the screen says so and keeps waiting.
            tela = QSize(1000, 700);
            emit primaria->geometryChanged(QRect(QPoint(0, 0), tela));
            QTimer::singleShot(50, [&] {
                depoisDeOutraEstreita = textoDaEspera();
                caso.mudanca(tela);
            });
        });
        const bool continua = AguardarTelaLarga([&tela] { return tela; }, caso.intervalo);
        if (!caso.continua) test::retomarLacos();
        EXPECT_EQ(continua, caso.continua) << caso.nome;
        EXPECT_EQ(antes, TextoTelaEstreita(QSize(800, 600))) << caso.nome;
        EXPECT_EQ(depoisDeOutraEstreita, TextoTelaEstreita(QSize(1000, 700))) << caso.nome;
        EXPECT_EQ(telaDeEspera(), nullptr) << caso.nome;  // gone once the wait ends
    }
    EXPECT_TRUE(TextoTelaEstreita(QSize(800, 600))
                    .startsWith(QStringLiteral("Resolução do monitor deve ser maior ou igual à 1024 por 768.\n\n"
                                               "Resolução atual: 800 por 600.")));
}

}  // namespace
