#pragma once
// A form that sees its keys before its controls do: the handler gets every key
// pressed while the focus is anywhere on the form, and a key it takes never reaches
// the control with the focus.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace trp::ui {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // The handler returns true when it took the key. Lives as long as the form.
    using Handler = std::function<bool(QKeyEvent*)>;
    KeyPreview(QWidget* form, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QPointer<QWidget> form_;
    Handler handler_;
};

}  // namespace trp::ui
