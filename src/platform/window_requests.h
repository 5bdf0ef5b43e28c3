#pragma once
// The three requests the till program sends to the assembly strip's window, as the
// strip's top-level widget receives them:
//
//   another program resized the window  -> reloadRequested()   (reload the panel)
//   another program moved the window    -> restoreRequested()  (un-minimise)
//   a close request from outside        -> minimizeRequested() (the close is refused)
//
// "From another program" is what the window system delivers (a spontaneous event):
// the strip's own resize(), move() and close() pass through untouched, so the view
// can still size itself and close at a stop. On X11 the requests arrive as a
// ConfigureNotify of a size or a position (a configure request of another client,
// handled by the window manager when one runs) and as WM_DELETE_WINDOW; the README's
// "Assembly mode: the till program's side" shows how a till sends them.

#include <QObject>

namespace trp::platform {

class WindowRequests : public QObject {
    Q_OBJECT
public:
    // Filters the events of `window` (the view's top-level widget), which owns it.
    explicit WindowRequests(QObject* window);

    // While inactive every event passes and nothing is signalled: a close from
    // outside then closes the window. Active from the start.
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }

signals:
    void reloadRequested();
    void restoreRequested();
    void minimizeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* window_;
    bool active_ = true;
};

}  // namespace trp::platform
