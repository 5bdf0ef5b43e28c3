/*
 * Keeps an X display from blanking over a connection the object owns. The constructor reads the
 * screen saver settings and the DPMS state and turns both off. The destructor puts back only what
 * it found and changed, then closes the connection. In a build without the X libraries the opener
 * returns null, so the caller falls back to doing nothing.
 */
#include "platform/display_awake_x11.h"

#ifndef TRP_HAVE_XCB

namespace trp::platform {
std::unique_ptr<DisplayAwake> openX11DisplayAwake() { return nullptr; }
}  // namespace trp::platform

#else

#include <xcb/xcb.h>
#ifdef TRP_HAVE_XCB_DPMS
#include <xcb/dpms.h>
#endif

#include <cstdlib>

namespace trp::platform {

namespace {

class X11DisplayAwake final : public DisplayAwake {
public:
    // Takes the connection over; it is closed only in the destructor. If the screen saver cannot
    // be read, haveSaver_ stays false, so it is neither changed nor restored.
    explicit X11DisplayAwake(xcb_connection_t* c) : c_(c) {
        xcb_get_screen_saver_reply_t* saver = xcb_get_screen_saver_reply(c_, xcb_get_screen_saver(c_), nullptr);
        if (saver) {
            saver_ = *saver;
            std::free(saver);
            haveSaver_ = true;
            // Timeout 0 turns the screen saver off; the other three stay as they were.
            xcb_set_screen_saver(c_, 0, saver_.interval, saver_.prefer_blanking, saver_.allow_exposures);
            // A screen already blanked when the terminal starts comes back.
            xcb_force_screen_saver(c_, XCB_SCREEN_SAVER_RESET);
        }
#ifdef TRP_HAVE_XCB_DPMS
        dpmsWasEnabled_ = dpmsEnabled();
        // The checked request waits for the server's answer before going on.
        if (dpmsWasEnabled_) xcb_request_check(c_, xcb_dpms_disable_checked(c_));
#endif
        // Sends the screen saver requests, which xcb only buffers until a flush.
        xcb_flush(c_);
    }

    // Restores the timeout from the saved reply; DPMS is turned back on only if it was on at
    // start.
    ~X11DisplayAwake() override {
        if (haveSaver_)
            xcb_set_screen_saver(c_, saver_.timeout, saver_.interval, saver_.prefer_blanking, saver_.allow_exposures);
#ifdef TRP_HAVE_XCB_DPMS
        if (dpmsWasEnabled_) xcb_request_check(c_, xcb_dpms_enable_checked(c_));
#endif
        // Waits for the server to have taken the requests before the connection goes.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        xcb_disconnect(c_);
    }

    QString backend() const override { return QStringLiteral("x11"); }

    QString description() const override {
        QString texto = haveSaver_ ? QStringLiteral("protetor de tela do X desligado (estava em %1 s)").arg(saver_.timeout)
                                   : QStringLiteral("protetor de tela do X não lido");
        texto += dpmsWasEnabled_ ? QStringLiteral(", economia de energia do monitor (DPMS) desligada")
                                 : QStringLiteral(", economia de energia do monitor (DPMS) já desligada ou ausente");
        return texto;
    }

private:
#ifdef TRP_HAVE_XCB_DPMS
    // Whether the server has DPMS, can do it and has it on.
    bool dpmsEnabled() {
        // A server without the DPMS extension reads as off, so nothing is disabled or restored.
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_dpms_id);
        if (!ext || !ext->present) return false;
        xcb_dpms_capable_reply_t* capable = xcb_dpms_capable_reply(c_, xcb_dpms_capable(c_), nullptr);
        const bool can = capable && capable->capable;
        std::free(capable);
        if (!can) return false;
        xcb_dpms_info_reply_t* info = xcb_dpms_info_reply(c_, xcb_dpms_info(c_), nullptr);
        const bool on = info && info->state;
        std::free(info);
        return on;
    }
#endif

    xcb_connection_t* c_;
    xcb_get_screen_saver_reply_t saver_{};
    bool haveSaver_ = false;
    bool dpmsWasEnabled_ = false;
};

}  // namespace

// A failed connection still has to be disconnected to free it, and null is returned.
std::unique_ptr<DisplayAwake> openX11DisplayAwake() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    return std::make_unique<X11DisplayAwake>(c);
}

}  // namespace trp::platform

#endif
