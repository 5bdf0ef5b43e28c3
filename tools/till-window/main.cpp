// trp-till-window: a till program's window, standing in for the till beside an
// assembly strip (the terminal started with MONTAGEM) in tests and demonstrations.
// It writes its window class into the till window file, so the strip gives it the
// keyboard focus back after every touch, and its buttons send the strip the three
// window requests: reload, restore, minimise.

#include "pedidos_faixa.h"

#include "platform/paths.h"
#include "platform/till_window_file.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <memory>

#include <cstdio>

namespace {

using namespace trp::till_window;

const char* const kDescricao = R"(A till program's window beside the assembly strip, for tests and demonstrations.

It opens a window of WM_CLASS --class, appends that class as the last line of the
till window file ROOT/PDVQuenzo/LOG_TRPMontagem.DAT (ROOT: --root, else TRP_ROOT,
else ~/.local/share/trpquenzo/root, as for the terminal), and prints "janela ID"
once its window is on screen. Its buttons send the assembly strip (the window
whose WM_CLASS or title is --target) the three requests:
  Recarregar  the strip reloads its panel (its width changes by a pixel: one more
              from an even width, one less from an odd one)
  Restaurar   the strip is restored when minimised (it moves by a pixel, likewise)
  Minimizar   the strip minimises (a close request, WM_DELETE_WINDOW)

With --send the program only sends one request and ends: 0 sent, 1 no X server
or no such window, 2 wrong usage.)";

// Appends the class as the last line of the till window file, as a Windows till
// writes it (CRLF).
bool gravarClasse(const QString& classe, QString& erro) {
    // The path depends on the root resolved by takeRootOption in main; mkpath makes its folder on
    // a fresh root, and any failure there shows up in the open below.
    const QString arquivo = trp::platform::tillWindowFile();
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    // Append keeps the classes written before, so the newest one is the last line.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        erro = arquivo + QStringLiteral(": ") + f.errorString();
        return false;
    }
    // No explicit close: the QFile destructor flushes and closes the file on return.
    f.write(classe.toLatin1() + "\r\n");
    return true;
}

// The till window: a focus indicator, a product code field and a button per request, all requests
// going through the one X connection x_.
class JanelaCaixa : public QWidget {
public:
    JanelaCaixa(const QString& classe, const QString& alvo) : alvo_(alvo) {
        setWindowTitle(QStringLiteral("Caixa (simulado) - %1").arg(classe));
        auto* grade = new QGridLayout(this);
        // Rows: 0 title, 1 focus indicator, 2 product code, 3 the three buttons in columns 0 to 2,
        // 4 status; row 5 stretches to take the spare height.
        grade->addWidget(new QLabel(QStringLiteral("Caixa simulado, janela da classe \"%1\"").arg(classe)), 0, 0, 1, 3);
        foco_ = new QLabel;
        grade->addWidget(foco_, 1, 0, 1, 3);
        codigo_ = new QLineEdit;
        codigo_->setPlaceholderText(QStringLiteral("Código do produto"));
        grade->addWidget(codigo_, 2, 0, 1, 3);
        int coluna = 0;
        for (Pedido p : {Pedido::Recarregar, Pedido::Restaurar, Pedido::Minimizar}) {
            auto* b = new QPushButton(nomeDoPedido(p));
            b->setFocusPolicy(Qt::NoFocus);  // the product code keeps the keyboard
            b->setMinimumHeight(48);
            // p is captured by value, so each button sends its own request.
            connect(b, &QPushButton::clicked, this, [this, p] { enviar(p); });
            grade->addWidget(b, 3, coluna++);
        }
        situacao_ = new QLabel(QStringLiteral("Faixa de montagem: \"%1\"").arg(alvo));
        grade->addWidget(situacao_, 4, 0, 1, 3);
        grade->setRowStretch(5, 1);
        // Redrawn on every focus change so a test or a viewer sees when the strip hands the
        // keyboard back; the call after sets the first text.
        connect(qApp, &QApplication::focusWindowChanged, this, [this] { mostrarFoco(); });
        mostrarFoco();
    }

private:
    void mostrarFoco() {
        const bool comFoco = isActiveWindow();
        foco_->setText(comFoco ? QStringLiteral("Com o foco do teclado") : QStringLiteral("Sem o foco do teclado"));
        foco_->setStyleSheet(comFoco ? QStringLiteral("color: darkgreen; font-weight: bold")
                                     : QStringLiteral("color: darkred"));
    }

    void enviar(Pedido p) {
        const xcb_window_t faixa = x_.encontrar(alvo_, xcb_window_t(winId()));
        // A zero window means no match; either that or a failed send leaves the status at not
        // found.
        if (!faixa || !x_.enviar(faixa, p)) {
            situacao_->setText(QStringLiteral("Faixa de montagem \"%1\" não encontrada").arg(alvo_));
            return;
        }
        // The strip's window id is shown in hexadecimal.
        situacao_->setText(QStringLiteral("%1: enviado à janela 0x%2").arg(nomeDoPedido(p)).arg(faixa, 0, 16));
        // Focus goes back to the product code so typing continues in the till's field after a
        // touch.
        codigo_->setFocus();
    }

    QString alvo_;
    ConexaoX x_;
    QLabel* foco_;
    QLabel* situacao_;
    QLineEdit* codigo_;
};

}  // namespace

int main(int argc, char** argv) {
    // An X11 program by nature: its class and the requests are X11's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QStringList argumentos;
    // The arguments are copied before any application object exists, because --send decides which
    // kind of application to create.
    for (int i = 0; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    trp::platform::takeRootOption(argumentos);  // --root DIR, as for the terminal
    // Both "--send NAME" and "--send=NAME" are detected by hand here; the parser reads the value
    // later.
    const bool soEnviar = argumentos.contains(QStringLiteral("--send")) ||
                          !argumentos.filter(QStringLiteral("--send=")).isEmpty();
    std::unique_ptr<QCoreApplication> app;
    // With --send no QApplication is made, so no window is opened.
    if (soEnviar)
        app = std::make_unique<QCoreApplication>(argc, argv);  // no window
    else
        app = std::make_unique<QApplication>(argc, argv);

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QString::fromUtf8(kDescricao));
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("root"), QStringLiteral("The folder that stands for \"C:\\\"."),
                      QStringLiteral("DIR")});
    opcoes.addOption({QStringLiteral("class"), QStringLiteral("WM_CLASS of the till's window (default PDVQuenzo)."),
                      QStringLiteral("NAME"), QStringLiteral("PDVQuenzo")});
    opcoes.addOption({QStringLiteral("target"),
                      QStringLiteral("WM_CLASS or title of the assembly strip (default trpquenzo)."),
                      QStringLiteral("TEXT"), QStringLiteral("trpquenzo")});
    opcoes.addOption({QStringLiteral("send"),
                      QStringLiteral("Send one request (recarregar, restaurar, minimizar) and end."),
                      QStringLiteral("REQUEST")});
    opcoes.addOption({QStringLiteral("no-file"), QStringLiteral("Do not write the till window file.")});
    // process ends the program itself on --help or on an option it does not know.
    opcoes.process(argumentos);
    const QString classe = opcoes.value(QStringLiteral("class"));
    const QString alvo = opcoes.value(QStringLiteral("target"));

    if (soEnviar) {
        const auto pedido = pedidoPorNome(opcoes.value(QStringLiteral("send")));
        // An unknown request name is wrong usage, exit 2, checked before any X connection is
        // opened.
        if (!pedido) {
            std::fprintf(stderr, "trp-till-window: unknown request \"%s\" (recarregar, restaurar, minimizar)\n",
                         qPrintable(opcoes.value(QStringLiteral("send"))));
            return 2;
        }
        // A connection of its own, separate from any window; without an X server it ends with exit
        // 1.
        ConexaoX x;
        if (!x.valid()) {
            std::fprintf(stderr, "trp-till-window: no X server (DISPLAY \"%s\")\n", qgetenv("DISPLAY").constData());
            return 1;
        }
        const xcb_window_t faixa = x.encontrar(alvo);
        // A missing strip and a failed send both end with exit 1.
        if (!faixa || !x.enviar(faixa, *pedido)) {
            std::fprintf(stderr, "trp-till-window: no window \"%s\"\n", qPrintable(alvo));
            return 1;
        }
        return 0;
    }

    // The class is written as one line of the till window file, so it must be non-empty and hold
    // no line break.
    if (classe.isEmpty() || classe.contains(QLatin1Char('\n'))) {
        std::fprintf(stderr, "trp-till-window: --class needs a name of one line\n");
        return 2;
    }
    // The window's WM_CLASS: instance and class both the name given (read by Qt when
    // it creates the first window).
    qputenv("RESOURCE_NAME", classe.toLocal8Bit());
    QCoreApplication::setApplicationName(classe);
    // The file is written before the window exists, so a write failure ends with exit 1 and no
    // window is shown.
    if (!opcoes.isSet(QStringLiteral("no-file"))) {
        QString erro;
        if (!gravarClasse(classe, erro)) {
            std::fprintf(stderr, "trp-till-window: %s\n", qPrintable(erro));
            return 1;
        }
    }
    JanelaCaixa janela(classe, alvo);
    janela.setGeometry(0, 0, 780, 480);
    janela.show();
    // After show the native window exists and winId is its X id; flushing lets a script reading
    // the pipe get the line at once.
    std::printf("janela %lu\n", static_cast<unsigned long>(janela.winId()));
    std::fflush(stdout);
    return app->exec();
}
