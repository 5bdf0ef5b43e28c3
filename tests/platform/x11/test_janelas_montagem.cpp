// The assembly strip's window operations on a real X server: the focus goes back to
// the till program's window (trp-till-window, a child process) named by the till
// window file, the strip stays above it, and the till's three requests reach the
// strip's signals. Each test runs twice: with no window manager (the strip raises
// and focuses by itself) and under one (openbox, started by the tests when no
// manager runs; activation through _NET_ACTIVE_WINDOW).

#include "platform/assembly_windows.h"
#include "platform/paths.h"
#include "platform/till_window_file.h"
#include "platform/window_requests.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace trp::platform;

namespace {

const QString kCaixa = QStringLiteral("TrpTesteCaixa");

// Processes events until `done` holds or `ms` have passed; the final value.
bool esperar(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Processes events for `ms`: for what must not happen.
void aguardar(int ms) {
    esperar([] { return false; }, ms);
}

// What the tests read of the X server, on a connection of their own.
class X {
public:
    X() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~X() { xcb_disconnect(c_); }
    bool ok() const { return root_ != 0; }

    xcb_atom_t atom(const char* nome) {
        auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }
    std::vector<uint32_t> propriedade(xcb_window_t w, const char* nome, xcb_atom_t tipo) {
        auto* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, atom(nome), tipo, 0, 64), nullptr);
        std::vector<uint32_t> v;
        if (r && r->format == 32) {
            const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r));
            v.assign(d, d + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
        return v;
    }
    bool gerenciador() {
        const auto w = propriedade(root_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        return !w.empty() && propriedade(w[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == w;
    }
    // A window manager takes new windows into its frames (it names itself somewhat
    // before it does).
    bool gerenciaJanelas() {
        const xcb_window_t sonda = xcb_generate_id(c_);
        xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, sonda, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          tela->root_visual, 0, nullptr);
        xcb_map_window(c_, sonda);
        const bool emMoldura = esperar([&] {
            auto* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, sonda), nullptr);
            const bool f = r && r->parent != root_;
            std::free(r);
            return f;
        }, 500);
        xcb_destroy_window(c_, sonda);
        xcb_flush(c_);
        return emMoldura;
    }
    xcb_window_t foco() {
        auto* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const xcb_window_t w = r ? r->focus : 0;
        std::free(r);
        return w;
    }
    xcb_window_t ativa() {
        const auto w = propriedade(root_, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        return w.empty() ? 0 : w[0];
    }
    bool estadoAcima(xcb_window_t w) {
        const auto estados = propriedade(w, "_NET_WM_STATE", XCB_ATOM_ATOM);
        return std::count(estados.begin(), estados.end(), atom("_NET_WM_STATE_ABOVE")) > 0;
    }
    bool visivel(xcb_window_t w) {
        auto* r = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        const bool v = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(r);
        return v;
    }
    // The place among the root's children (bottom to top) of the window or of the
    // frame a window manager put it in.
    int altura(xcb_window_t w) {
        while (true) {
            auto* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
            if (!r) return -1;
            const xcb_window_t pai = r->parent;
            std::free(r);
            if (pai == root_) break;
            w = pai;
        }
        auto* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        const xcb_window_t* f = xcb_query_tree_children(r);
        const int n = xcb_query_tree_children_length(r);
        const int i = int(std::find(f, f + n, w) - f);
        std::free(r);
        return i < n ? i : -1;
    }
    // Gives the window the focus as a pager or a window manager would (Qt's own
    // request carries the time of its last event, which the server ignores after a
    // focus change made at the current time).
    void focar(xcb_window_t w) {
        if (gerenciador()) {
            xcb_client_message_event_t ev;
            std::memset(&ev, 0, sizeof ev);
            ev.response_type = XCB_CLIENT_MESSAGE;
            ev.format = 32;
            ev.window = w;
            ev.type = atom("_NET_ACTIVE_WINDOW");
            ev.data.data32[0] = 2;
            xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&ev));
        } else {
            xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
        }
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
};

// The two situations each test runs in.
struct SemGerenciador {
    static constexpr bool comGerenciador = false;
};
struct ComGerenciador {
    static constexpr bool comGerenciador = true;
};

template <class Situacao>
class JanelasMontagem : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        X x;
        if (!Situacao::comGerenciador || x.gerenciador()) return;
        // A window manager of the tests' own, on their own X server only.
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty()) return;
        gerenciador_ = new QProcess;
        gerenciador_->setStandardErrorFile(QProcess::nullDevice());
        gerenciador_->setStandardOutputFile(QProcess::nullDevice());
        gerenciador_->start(openbox, {QStringLiteral("--sm-disable")});
        esperar([&] { return x.gerenciador() && x.gerenciaJanelas(); }, 5000);
    }
    static void TearDownTestSuite() {
        if (!gerenciador_) return;
        gerenciador_->terminate();
        if (!gerenciador_->waitForFinished(3000)) gerenciador_->kill();
        gerenciador_->waitForFinished(1000);
        delete gerenciador_;
        gerenciador_ = nullptr;
    }

    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(x.ok());
        if (x.gerenciador() != Situacao::comGerenciador)
            GTEST_SKIP() << (Situacao::comGerenciador ? "no window manager (openbox not installed)"
                                                      : "a window manager runs on this display");
        ASSERT_TRUE(QFileInfo::exists(QStringLiteral(TRP_TILL_WINDOW_PROGRAM)));
        ASSERT_TRUE(tmp.isValid());
        setRootFolder(tmp.path());
        faixa.setWindowTitle(QStringLiteral("Faixa de montagem %1").arg(++numero_));
        faixa.setGeometry(800, 0, 224, 600);
        faixa.show();
        ASSERT_TRUE(esperar([&] { return x.visivel(xcb_window_t(faixa.winId())); }));
    }

    void TearDown() override {
        if (caixa.state() != QProcess::NotRunning) {
            caixa.kill();
            caixa.waitForFinished(2000);
        }
        setRootFolder(QString());
    }

    // Starts the till's window; its X window id.
    xcb_window_t abrirCaixa() {
        caixa.start(QStringLiteral(TRP_TILL_WINDOW_PROGRAM),
                    {QStringLiteral("--root"), tmp.path(), QStringLiteral("--class"), kCaixa});
        if (!esperar([&] { return caixa.canReadLine(); }, 5000)) return 0;
        const QList<QByteArray> linha = caixa.readLine().trimmed().split(' ');
        const auto janela = xcb_window_t(linha.value(1).toULong());
        return esperar([&] { return x.visivel(janela); }) ? janela : 0;
    }

    // The till's request, sent by the till's program.
    int enviar(const char* pedido) {
        return QProcess::execute(QStringLiteral(TRP_TILL_WINDOW_PROGRAM),
                                 {QStringLiteral("--send"), QLatin1String(pedido), QStringLiteral("--target"),
                                  faixa.windowTitle()});
    }

    bool comFoco(xcb_window_t w) {
        return Situacao::comGerenciador ? x.ativa() == w && x.foco() == w : x.foco() == w;
    }

    X x;
    QTemporaryDir tmp;
    QWidget faixa;
    QProcess caixa;
    static inline QProcess* gerenciador_ = nullptr;
    static inline int numero_ = 0;
};

using Situacoes = ::testing::Types<SemGerenciador, ComGerenciador>;
class NomesDasSituacoes {
public:
    template <class T>
    static std::string GetName(int) {
        return T::comGerenciador ? "ComGerenciador" : "SemGerenciador";
    }
};
TYPED_TEST_SUITE(JanelasMontagem, Situacoes, NomesDasSituacoes);

TYPED_TEST(JanelasMontagem, FocoVoltaAoCaixaDoArquivoEAFaixaFicaAcima) {
    auto janelas = openAssemblyWindows(QGuiApplication::platformName());
    ASSERT_EQ(janelas->backend(), QStringLiteral("x11"));
    const xcb_window_t caixa = this->abrirCaixa();
    ASSERT_NE(caixa, 0u);
    const auto faixa = xcb_window_t(this->faixa.winId());
    this->x.focar(faixa);
    ASSERT_TRUE(esperar([&] { return this->comFoco(faixa); }))
        << "focus " << this->x.foco() << " active " << this->x.ativa() << " strip " << faixa;

    // The class the till wrote, the strip's focus return, from the strip's side.
    const QString classe = LerClasseJanelaPDV();
    ASSERT_EQ(classe, kCaixa);
    janelas->DevolverFoco(classe, this->faixa.winId());
    EXPECT_TRUE(esperar([&] { return this->comFoco(caixa); }))
        << "focus " << this->x.foco() << " active " << this->x.ativa() << " till " << caixa;
    EXPECT_GT(this->x.altura(faixa), this->x.altura(caixa));
    if (TypeParam::comGerenciador) {
        EXPECT_TRUE(this->x.estadoAcima(faixa));
    }

    // Again after the till's window was raised over the strip: the strip comes back
    // on top; the class in another letter case finds the till's window too.
    this->x.focar(faixa);
    ASSERT_TRUE(esperar([&] { return this->comFoco(faixa); }));
    janelas->DevolverFoco(kCaixa.toUpper(), this->faixa.winId());
    EXPECT_TRUE(esperar([&] { return this->comFoco(caixa); }));
    EXPECT_GT(this->x.altura(faixa), this->x.altura(caixa));
}

TYPED_TEST(JanelasMontagem, FaixaFicaAcimaDoCaixaAtivo) {
    auto janelas = openAssemblyWindows(QGuiApplication::platformName());
    const xcb_window_t caixa = this->abrirCaixa();
    ASSERT_NE(caixa, 0u);
    const auto faixa = xcb_window_t(this->faixa.winId());
    ASSERT_TRUE(esperar([&] { return this->x.altura(caixa) > this->x.altura(faixa); }));

    janelas->ManterAcima(this->faixa.winId());
    EXPECT_TRUE(esperar([&] { return this->x.altura(faixa) > this->x.altura(caixa); }));
    if (TypeParam::comGerenciador) {
        // The manager keeps it there when the till's window is activated.
        EXPECT_TRUE(this->x.estadoAcima(faixa));
        this->x.focar(caixa);
        ASSERT_TRUE(esperar([&] { return this->comFoco(caixa); }));
        aguardar(50);
        EXPECT_GT(this->x.altura(faixa), this->x.altura(caixa));

        // Asked before the window is shown, it is above from the start.
        QWidget outra;
        outra.setGeometry(700, 0, 100, 100);
        janelas->ManterAcima(outra.winId());
        outra.show();
        ASSERT_TRUE(esperar([&] { return this->x.visivel(xcb_window_t(outra.winId())); }));
        EXPECT_TRUE(this->x.estadoAcima(xcb_window_t(outra.winId())));
    }
}

TYPED_TEST(JanelasMontagem, SemJanelaDoCaixaNadaMuda) {
    auto janelas = openAssemblyWindows(QGuiApplication::platformName());
    const xcb_window_t caixa = this->abrirCaixa();
    ASSERT_NE(caixa, 0u);
    const auto faixa = xcb_window_t(this->faixa.winId());
    this->x.focar(faixa);
    ASSERT_TRUE(esperar([&] { return this->comFoco(faixa); }));
    // The till's window opened last, above the strip; a window manager raises the
    // strip it activates.
    const bool faixaAcima = TypeParam::comGerenciador;
    ASSERT_TRUE(esperar([&] { return (this->x.altura(faixa) > this->x.altura(caixa)) == faixaAcima; }));
    for (const QString& classe : {QString(), QStringLiteral("ClasseDeNenhumaJanela"), QStringLiteral("TrpTeste")}) {
        janelas->DevolverFoco(classe, this->faixa.winId());
        aguardar(100);
        EXPECT_TRUE(this->comFoco(faixa)) << classe.toStdString();
        EXPECT_EQ(this->x.altura(faixa) > this->x.altura(caixa), faixaAcima) << classe.toStdString();
    }
    // The strip's own window is never the till's, whatever its class.
    janelas->DevolverFoco(QGuiApplication::applicationName(), this->faixa.winId());
    aguardar(100);
    EXPECT_TRUE(this->comFoco(faixa));
}

TYPED_TEST(JanelasMontagem, PedidosDoCaixaChegamAosSinaisEOsDaPropriaFaixaNao) {
    auto* pedidos = new WindowRequests(&this->faixa);
    enum { Recarregar, Restaurar, Minimizar };
    std::vector<int> n{0, 0, 0};
    QObject::connect(pedidos, &WindowRequests::reloadRequested, [&] { ++n[Recarregar]; });
    QObject::connect(pedidos, &WindowRequests::restoreRequested, [&] { ++n[Restaurar]; });
    QObject::connect(pedidos, &WindowRequests::minimizeRequested, [&] { ++n[Minimizar]; });

    // The strip's own size and place: nothing. (A window manager may answer them
    // with the size the window had a moment before, which then counts as one more
    // reload: harmless, and not what a test can rule out.)
    this->faixa.resize(230, 580);
    this->faixa.move(790, 10);
    aguardar(150);
    if (TypeParam::comGerenciador) {
        EXPECT_EQ(n[Minimizar], 0);
        n = {0, 0, 0};
    } else {
        EXPECT_EQ(n, (std::vector<int>{0, 0, 0}));
    }

    struct Caso {
        const char* pedido;
        int sinal;
    };
    const Caso casos[] = {{"recarregar", Recarregar}, {"restaurar", Restaurar}, {"minimizar", Minimizar},
                          {"recarregar", Recarregar}, {"restaurar", Restaurar}};
    for (const Caso& c : casos) {
        std::vector<int> esperado = n;
        ++esperado[c.sinal];
        ASSERT_EQ(this->enviar(c.pedido), 0) << c.pedido;
        EXPECT_TRUE(esperar([&] { return n[c.sinal] >= esperado[c.sinal]; })) << c.pedido;
        aguardar(50);
        // A window manager may report one move in two steps: the same request
        // twice, harmless; another request never.
        esperado[c.sinal] = n[c.sinal];
        EXPECT_EQ(n, esperado) << c.pedido << ": that signal, no other";
    }
    EXPECT_TRUE(this->faixa.isVisible()) << "the close request was refused";

    // Inactive (before the view is up): the close request closes, nothing is signalled.
    const std::vector<int> antes = n;
    pedidos->setActive(false);
    ASSERT_EQ(this->enviar("minimizar"), 0);
    EXPECT_TRUE(esperar([&] { return !this->faixa.isVisible(); }));
    EXPECT_EQ(n, antes);

    // The strip's own close (a stop) passes.
    this->faixa.show();
    pedidos->setActive(true);
    ASSERT_TRUE(esperar([&] { return this->x.visivel(xcb_window_t(this->faixa.winId())); }));
    EXPECT_TRUE(this->faixa.close());
    EXPECT_FALSE(this->faixa.isVisible());
    EXPECT_EQ(n[Minimizar], antes[Minimizar]);
}

// The view's wiring: minimise on the close request, restore on the move request.
TYPED_TEST(JanelasMontagem, MinimizadaPeloCaixaERestauradaPeloCaixa) {
    auto* pedidos = new WindowRequests(&this->faixa);
    QObject::connect(pedidos, &WindowRequests::minimizeRequested, &this->faixa, &QWidget::showMinimized);
    QObject::connect(pedidos, &WindowRequests::restoreRequested, [&] {
        if (this->faixa.isMinimized()) this->faixa.showNormal();
    });
    const auto faixa = xcb_window_t(this->faixa.winId());

    ASSERT_EQ(this->enviar("minimizar"), 0);
    EXPECT_TRUE(esperar([&] { return this->faixa.isMinimized(); }));
    if (TypeParam::comGerenciador) {
        EXPECT_TRUE(esperar([&] { return !this->x.visivel(faixa); }));
    }

    ASSERT_EQ(this->enviar("restaurar"), 0);
    EXPECT_TRUE(esperar([&] { return !this->faixa.isMinimized() && this->x.visivel(faixa); }));
}

}  // namespace
