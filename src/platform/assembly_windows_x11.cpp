#include "platform/assembly_windows_x11.h"

#ifndef TRP_HAVE_XCB

namespace trp::platform {
std::unique_ptr<AssemblyWindows> openX11AssemblyWindows() { return nullptr; }
}  // namespace trp::platform

#else

#include <QByteArray>
#include <QList>
#include <QString>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace trp::platform {

namespace {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

enum Atom { NetActiveWindow, NetSupportingWmCheck, NetWmState, NetWmStateAbove, AtomCount };
constexpr const char* kAtomNames[AtomCount] = {"_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK",
                                               "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"};

// _NET_WM_STATE actions and the source indication of a request made on a user's
// behalf by a program other than the window's own ("pager"), which window managers
// honour without their focus-stealing rules.
constexpr uint32_t kStateAdd = 1;
constexpr uint32_t kSourcePager = 2;

// How well a WM_CLASS value ("instance\0class\0") names `classe`: 2 exactly, 1 in
// another letter case, 0 not at all.
int classMatch(const QByteArray& wmClass, const QString& classe) {
    int best = 0;
    for (const QByteArray& part : wmClass.split('\0')) {
        if (part.isEmpty()) continue;
        QString name = QString::fromUtf8(part);
        if (name.contains(QChar::ReplacementCharacter)) name = QString::fromLatin1(part);  // ICCCM's Latin-1
        if (name == classe) return 2;
        if (name.compare(classe, Qt::CaseInsensitive) == 0) best = 1;
    }
    return best;
}

class X11AssemblyWindows final : public AssemblyWindows {
public:
    ~X11AssemblyWindows() override { disconnect(); }

    bool connect() {
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_)) {
            disconnect();
            return false;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
        if (!it.rem) {
            disconnect();
            return false;
        }
        root_ = it.data->root;
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies;
        for (int i = 0; i < AtomCount; ++i)
            cookies[i] = xcb_intern_atom(c_, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
        for (int i = 0; i < AtomCount; ++i) {
            Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c_, cookies[i], nullptr));
            if (!r) {
                disconnect();
                return false;
            }
            atoms_[i] = r->atom;
        }
        return true;
    }

    void DevolverFoco(const QString& classe, quintptr janelaPropria) override {
        if (classe.isEmpty() || !ready()) return;
        const auto own = xcb_window_t(janelaPropria);
        const xcb_window_t till = findByClass(classe, own);
        if (till) {
            const bool wm = windowManagerRuns();
            if (wm) {
                sendToRoot(till, atoms_[NetActiveWindow], {kSourcePager, XCB_CURRENT_TIME, own, 0, 0});
            } else {
                raise(till);
                xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, till, XCB_CURRENT_TIME);
            }
            if (own) keepAbove(own, wm);
        }
        finish();
    }

    void ManterAcima(quintptr janela) override {
        if (!janela || !ready()) return;
        keepAbove(xcb_window_t(janela), windowManagerRuns());
        finish();
    }

    QString backend() const override { return QStringLiteral("x11"); }

private:
    // Connected; a connection the server dropped is opened again.
    bool ready() {
        if (c_ && !xcb_connection_has_error(c_)) return true;
        disconnect();
        return connect();
    }

    void disconnect() {
        if (c_) xcb_disconnect(c_);
        c_ = nullptr;
    }

    xcb_window_t windowProperty(xcb_window_t window, xcb_atom_t property) {
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (!r || r->type != XCB_ATOM_WINDOW || r->format != 32 || xcb_get_property_value_length(r.get()) != 4)
            return 0;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
    }

    // An EWMH window manager runs: the root names its check window, which names
    // itself (a property left behind by a manager that has gone names nothing).
    bool windowManagerRuns() {
        const xcb_window_t check = windowProperty(root_, atoms_[NetSupportingWmCheck]);
        return check && windowProperty(check, atoms_[NetSupportingWmCheck]) == check;
    }

    // The top-level window whose WM_CLASS names `classe`, other than `exclude`; 0 if
    // none. Windows without a class are looked into, down to the clients a
    // reparenting window manager puts inside its frames.
    xcb_window_t findByClass(const QString& classe, xcb_window_t exclude) {
        xcb_window_t best = 0;
        int bestRank = 0;
        std::vector<xcb_window_t> level{root_};
        for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
            std::vector<xcb_query_tree_cookie_t> trees;
            for (xcb_window_t w : level) trees.push_back(xcb_query_tree(c_, w));
            std::vector<xcb_window_t> children;  // bottom to top within each parent
            for (auto cookie : trees) {
                Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c_, cookie, nullptr));
                if (!r) continue;  // gone meanwhile
                const xcb_window_t* w = xcb_query_tree_children(r.get());
                children.insert(children.end(), w, w + xcb_query_tree_children_length(r.get()));
            }
            std::vector<xcb_get_property_cookie_t> classes;
            std::vector<xcb_get_window_attributes_cookie_t> attributes;
            for (xcb_window_t w : children) {
                classes.push_back(xcb_get_property(c_, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256));
                attributes.push_back(xcb_get_window_attributes(c_, w));
            }
            std::vector<xcb_window_t> next;
            for (size_t i = 0; i < children.size(); ++i) {
                Reply<xcb_get_property_reply_t> cls(xcb_get_property_reply(c_, classes[i], nullptr));
                Reply<xcb_get_window_attributes_reply_t> attr(
                    xcb_get_window_attributes_reply(c_, attributes[i], nullptr));
                if (!attr) continue;
                const int length = cls ? xcb_get_property_value_length(cls.get()) : 0;
                if (length <= 0) {
                    next.push_back(children[i]);
                    continue;
                }
                if (children[i] == exclude) continue;
                const int match = classMatch(
                    QByteArray(static_cast<const char*>(xcb_get_property_value(cls.get())), length), classe);
                if (!match) continue;
                // An exact name first, then a window on screen; among equals the one
                // higher in the stacking order (listed later).
                const int rank = match * 2 + (attr->map_state == XCB_MAP_STATE_VIEWABLE ? 1 : 0);
                if (rank >= bestRank) {
                    best = children[i];
                    bestRank = rank;
                }
            }
            level = std::move(next);
        }
        return best;
    }

    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data) {
        xcb_client_message_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = window;
        ev.type = type;
        std::memcpy(ev.data.data32, data.data(), sizeof ev.data.data32);
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ev));
    }

    void raise(xcb_window_t window) {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }

    void keepAbove(xcb_window_t window, bool wm) {
        if (wm) {
            // A mapped window asks the manager; one not mapped yet carries the state
            // in its property, which the manager reads when the window is mapped.
            const xcb_atom_t above = atoms_[NetWmStateAbove];
            sendToRoot(window, atoms_[NetWmState], {kStateAdd, above, 0, kSourcePager, 0});
            Reply<xcb_get_window_attributes_reply_t> attr(
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr));
            if (attr && attr->map_state == XCB_MAP_STATE_UNMAPPED && !hasState(window, above))
                xcb_change_property(c_, XCB_PROP_MODE_APPEND, window, atoms_[NetWmState], XCB_ATOM_ATOM, 32, 1,
                                    &above);
        }
        raise(window);
    }

    bool hasState(xcb_window_t window, xcb_atom_t state) {
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, atoms_[NetWmState], XCB_ATOM_ATOM, 0, 64), nullptr));
        if (!r || r->format != 32) return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
        const int count = xcb_get_property_value_length(r.get()) / 4;
        return std::find(atoms, atoms + count, state) != atoms + count;
    }

    // Waits until the server has handled every request, and drops the errors of
    // requests on windows that went away meanwhile (a closed till, say): there is
    // nothing to report.
    void finish() {
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) std::free(e);
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t atoms_[AtomCount]{};
};

}  // namespace

std::unique_ptr<AssemblyWindows> openX11AssemblyWindows() {
    auto x11 = std::make_unique<X11AssemblyWindows>();
    if (!x11->connect()) return nullptr;
    return x11;
}

}  // namespace trp::platform

#endif
