/*
 * Turns resize, move and close events that the window system delivers to one window into three
 * signals, through an event filter owned by that window and switched by active_.
 */
#include "platform/window_requests.h"

#include <QEvent>

namespace trp::platform {

WindowRequests::WindowRequests(QObject* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

bool WindowRequests::eventFilter(QObject* watched, QEvent* event) {
    // Events the program causes itself are not spontaneous, so they pass untouched.
    if (watched != window_ || !active_ || !event->spontaneous()) return false;
    switch (event->type()) {
    case QEvent::Resize:
        emit reloadRequested();
        // Returning false lets the window still apply the new size.
        return false;
    case QEvent::Move:
        emit restoreRequested();
        return false;
    case QEvent::Close:
        event->ignore();  // the window stays: refused, it is minimised instead
        emit minimizeRequested();
        return true;
    default:
        return false;
    }
}

}  // namespace trp::platform
