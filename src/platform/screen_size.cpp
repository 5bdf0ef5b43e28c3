#include "platform/screen_size.h"

#ifndef TRP_HAVE_XCB

namespace trp::platform {
std::optional<QSize> x11ScreenSize() { return std::nullopt; }
}  // namespace trp::platform

#else

#include <xcb/xcb.h>

namespace trp::platform {

std::optional<QSize> x11ScreenSize() {
    int numero = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &numero);
    std::optional<QSize> tamanho;
    if (!xcb_connection_has_error(c)) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; it.rem > 0 && i < numero; ++i) xcb_screen_next(&it);
        if (it.rem > 0) tamanho = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    }
    xcb_disconnect(c);
    return tamanho;
}

}  // namespace trp::platform

#endif
