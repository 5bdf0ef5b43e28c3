/*
 * Reads the pixel size of the X screen of $DISPLAY once, in the constructor, and keeps that
 * connection open until destruction. Built without TRP_HAVE_XCB, nothing connects and size_ stays
 * empty.
 */
#include "platform/screen_size.h"

#ifdef TRP_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace trp::platform {

#ifndef TRP_HAVE_XCB

struct X11ScreenSize::Connection {};
X11ScreenSize::X11ScreenSize() = default;
X11ScreenSize::~X11ScreenSize() = default;

#else

struct X11ScreenSize::Connection {
    xcb_connection_t* c = nullptr;
};

X11ScreenSize::X11ScreenSize() : connection_(std::make_unique<Connection>()) {
    int numero = 0;
    connection_->c = xcb_connect(nullptr, &numero);
    // A failed connection leaves size_ empty.
    if (xcb_connection_has_error(connection_->c)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_->c));
    // The screen number that xcb_connect took from $DISPLAY is skipped to: ":0.1" steps once past
    // screen 0. A number past the last screen leaves rem at 0, and size_ empty.
    for (int i = 0; it.rem > 0 && i < numero; ++i) xcb_screen_next(&it);
    if (it.rem > 0) size_ = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
}

X11ScreenSize::~X11ScreenSize() {
    if (connection_ && connection_->c) xcb_disconnect(connection_->c);
}

#endif

}  // namespace trp::platform
