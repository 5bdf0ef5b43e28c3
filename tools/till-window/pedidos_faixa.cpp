#include "pedidos_faixa.h"

#include <QByteArray>
#include <QList>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace trp::till_window {

namespace {

struct Liberar {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Resposta = std::unique_ptr<T, Liberar>;

constexpr uint32_t kGravidadeEstatica = 10;  // x, y are the client window's own position
constexpr uint32_t kOrigemPager = 2;

// One pixel more from an even value, one less from an odd one: the strip's size or
// place changes by one pixel at each request and never drifts. A request is never
// undone by a second change: a strip busy while both arrive sees only the last
// state (the toolkit keeps the newest of a window's pending configure events), which
// would then be the one it already had.
int alternar(int valor) { return (valor % 2 == 0) ? valor + 1 : valor - 1; }

}  // namespace

std::optional<Pedido> pedidoPorNome(const QString& nome) {
    const QString n = nome.toLower();
    if (n == QLatin1String("recarregar")) return Pedido::Recarregar;
    if (n == QLatin1String("restaurar")) return Pedido::Restaurar;
    if (n == QLatin1String("minimizar")) return Pedido::Minimizar;
    return std::nullopt;
}

QString nomeDoPedido(Pedido pedido) {
    switch (pedido) {
    case Pedido::Recarregar: return QStringLiteral("Recarregar");
    case Pedido::Restaurar: return QStringLiteral("Restaurar");
    case Pedido::Minimizar: return QStringLiteral("Minimizar");
    }
    return {};
}

ConexaoX::ConexaoX() {
    int tela = 0;
    c_ = xcb_connect(nullptr, &tela);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < tela && it.rem; ++i) xcb_screen_next(&it);
    if (xcb_connection_has_error(c_) || !it.rem) {
        xcb_disconnect(c_);
        c_ = nullptr;
        return;
    }
    root_ = it.data->root;
}

ConexaoX::~ConexaoX() {
    if (c_) xcb_disconnect(c_);
}

xcb_atom_t ConexaoX::atom(const char* nome) {
    Resposta<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(nome)), nome), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QString ConexaoX::texto(xcb_window_t janela, xcb_atom_t propriedade, xcb_atom_t tipo) {
    Resposta<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, janela, propriedade, tipo, 0, 256), nullptr));
    if (!r || r->type != tipo) return {};
    const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(r.get())),
                           xcb_get_property_value_length(r.get()));
    return tipo == XCB_ATOM_STRING ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

bool ConexaoX::gerenciadorPresente() {
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    auto janela = [&](xcb_window_t w) -> xcb_window_t {
        Resposta<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (!r || r->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(r.get()) != 4) return 0;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
    };
    const xcb_window_t w = janela(root_);
    return w && janela(w) == w;
}

xcb_window_t ConexaoX::encontrar(const QString& alvo, xcb_window_t exceto) {
    if (!c_ || alvo.isEmpty()) return 0;
    const xcb_atom_t netWmName = atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    xcb_window_t melhor = 0;
    bool melhorVisivel = false;
    std::vector<xcb_window_t> nivel{root_};
    for (int profundidade = 0; profundidade < 4 && !nivel.empty(); ++profundidade) {
        std::vector<xcb_window_t> filhas;
        for (xcb_window_t w : nivel) {
            Resposta<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr));
            if (!r) continue;
            const xcb_window_t* f = xcb_query_tree_children(r.get());
            filhas.insert(filhas.end(), f, f + xcb_query_tree_children_length(r.get()));
        }
        std::vector<xcb_window_t> proximo;
        for (xcb_window_t w : filhas) {
            const QString classes = texto(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
            if (classes.isEmpty()) {  // a window manager's frame, or not a program's window
                proximo.push_back(w);
                continue;
            }
            if (w == exceto) continue;
            QStringList nomes = classes.split(QChar(0), Qt::SkipEmptyParts);
            nomes << texto(w, netWmName, utf8) << texto(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            if (!nomes.contains(alvo, Qt::CaseInsensitive)) continue;
            Resposta<xcb_get_window_attributes_reply_t> a(
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
            const bool visivel = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            if (visivel || !melhorVisivel) {
                melhor = w;
                melhorVisivel = visivel;
            }
        }
        nivel = std::move(proximo);
    }
    return melhor;
}

bool ConexaoX::enviar(xcb_window_t janela, Pedido pedido) {
    if (!c_ || !janela) return false;
    Resposta<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, janela), nullptr));
    if (!g) return false;
    switch (pedido) {
    case Pedido::Recarregar: {
        // As XResizeWindow does (a window manager receives it as a configure request).
        const uint32_t largura = alternar(g->width);
        xcb_configure_window(c_, janela, XCB_CONFIG_WINDOW_WIDTH, &largura);
        break;
    }
    case Pedido::Restaurar: {
        // The window's place on the screen; a window manager is asked as a pager asks
        // (_NET_MOVERESIZE_WINDOW with the position of the window itself, not of its
        // frame), so that the window moves by exactly one pixel.
        Resposta<xcb_translate_coordinates_reply_t> p(xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, janela, root_, 0, 0), nullptr));
        if (!p) return false;
        const int x = alternar(p->dst_x);
        const int y = p->dst_y;
        if (gerenciadorPresente()) {
            xcb_client_message_event_t ev;
            std::memset(&ev, 0, sizeof ev);
            ev.response_type = XCB_CLIENT_MESSAGE;
            ev.format = 32;
            ev.window = janela;
            ev.type = atom("_NET_MOVERESIZE_WINDOW");
            // x and y given, static gravity, asked by a pager.
            ev.data.data32[0] = kGravidadeEstatica | (1u << 8) | (1u << 9) | (kOrigemPager << 12);
            ev.data.data32[1] = uint32_t(x);
            ev.data.data32[2] = uint32_t(y);
            xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&ev));
        } else {
            const uint32_t xy[] = {uint32_t(x), uint32_t(y)};
            xcb_configure_window(c_, janela, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
        }
        break;
    }
    case Pedido::Minimizar: {
        // What a window manager sends when its close button is pressed.
        xcb_client_message_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = janela;
        ev.type = atom("WM_PROTOCOLS");
        ev.data.data32[0] = atom("WM_DELETE_WINDOW");
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, janela, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        break;
    }
    }
    sincronizar();
    return true;
}

void ConexaoX::sincronizar() {
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) std::free(e);
}

}  // namespace trp::till_window
