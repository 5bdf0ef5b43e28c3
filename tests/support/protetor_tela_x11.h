#pragma once
// The X screen saver's settings of the server of $DISPLAY, read and set on a
// connection of the test's own: what the terminal has to switch off while it runs and
// put back after it.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>

namespace trp::test {

struct ProtetorDeTela {
    int timeout = 0;
    int interval = 0;
    int preferBlanking = 0;
    int allowExposures = 0;
    bool operator==(const ProtetorDeTela&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ProtetorDeTela& p) {
    return os << "{timeout " << p.timeout << ", interval " << p.interval << ", blanking " << p.preferBlanking
              << ", exposures " << p.allowExposures << "}";
}

class ConexaoX {
public:
    ConexaoX() : c_(xcb_connect(nullptr, nullptr)) {}
    ~ConexaoX() { xcb_disconnect(c_); }
    ConexaoX(const ConexaoX&) = delete;
    ConexaoX& operator=(const ConexaoX&) = delete;

    bool ok() const { return !xcb_connection_has_error(c_); }

    ProtetorDeTela ler() {
        ProtetorDeTela p;
        if (auto* r = xcb_get_screen_saver_reply(c_, xcb_get_screen_saver(c_), nullptr)) {
            p = {r->timeout, r->interval, r->prefer_blanking, r->allow_exposures};
            std::free(r);
        }
        return p;
    }

    void definir(const ProtetorDeTela& p) {
        xcb_set_screen_saver(c_, static_cast<int16_t>(p.timeout), static_cast<int16_t>(p.interval),
                             static_cast<uint8_t>(p.preferBlanking), static_cast<uint8_t>(p.allowExposures));
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));  // the server has it
    }

    xcb_connection_t* conexao() { return c_; }

private:
    xcb_connection_t* c_;
};

}  // namespace trp::test
