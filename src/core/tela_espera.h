#pragma once
// The full screen a station shows while it waits at start-up for something outside it
// (the database, a monitor wide enough): white text on black over the whole screen,
// for whoever passes by, with nothing to press.

#include <QString>
#include <QWidget>

class QLabel;

namespace trp {

class TelaEspera : public QWidget {
public:
    // nome and nomeRotulo: the object names of the screen and of its text (tests find
    // them by these).
    TelaEspera(const QString& nome, const QString& nomeRotulo, const QString& texto);
    void definirTexto(const QString& texto);
    // Covers the primary screen as it is now, and shows itself.
    void cobrirTela();

private:
    QLabel* texto_;
};

}  // namespace trp
