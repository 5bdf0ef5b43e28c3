#pragma once
// The till's side of assembly mode: finding the assembly strip's window and sending
// it the three window requests the strip honours.
//
//   Recarregar  the strip's width changes by one pixel: it reloads
//   Restaurar   the strip moves by one pixel: it un-minimises
//   Minimizar   a close request (WM_DELETE_WINDOW): it minimises instead of closing

#include <QString>

#include <optional>
#include <xcb/xcb.h>

namespace trp::till_window {

enum class Pedido { Recarregar, Restaurar, Minimizar };

std::optional<Pedido> pedidoPorNome(const QString& nome);  // "recarregar", "restaurar", "minimizar"
QString nomeDoPedido(Pedido pedido);

class ConexaoX {
public:
    // The server of $DISPLAY; valid() tells whether it could be reached.
    ConexaoX();
    ~ConexaoX();
    ConexaoX(const ConexaoX&) = delete;
    ConexaoX& operator=(const ConexaoX&) = delete;
    bool valid() const { return c_ != nullptr; }

    // The top-level window whose WM_CLASS instance or class, or whose title, is
    // `alvo` (letter case ignored), other than `exceto`; the one on screen and
    // highest in the stacking order first. 0 when there is none.
    xcb_window_t encontrar(const QString& alvo, xcb_window_t exceto = 0);

    // Sends the request to `janela` and waits until the server has handled it.
    // False when the window is gone.
    bool enviar(xcb_window_t janela, Pedido pedido);

private:
    xcb_atom_t atom(const char* nome);
    QString texto(xcb_window_t janela, xcb_atom_t propriedade, xcb_atom_t tipo);
    bool gerenciadorPresente();
    void sincronizar();

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
};

}  // namespace trp::till_window
