#pragma once
// The whole program drawn larger on a screen larger than the views' 1024 × 768
// design: Qt's own device-independent scaling (QT_SCALE_FACTOR), chosen from the
// screen's size before the QApplication is built, so every view, dialog and touch
// keeps its design positions and only the pixels grow.

#include "platform/screen_size.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace trp {

inline constexpr char kOpcaoSemEscala[] = "--no-scale";
inline constexpr char kVariavelSemEscala[] = "TRP_NO_SCALE";

// The scale on a screen of largura × altura pixels: the largest that still leaves the
// design's 1024 × 768 whole on it, in hundredths rounded down (so the screen stays at
// least 1024 × 768 of the program's pixels), and never below 1: 1280 × 1024 gives
// 1.25, 1920 × 1080 1.4, 1366 × 768 1 (the height is the design's).
double FatorDeEscala(int largura, int altura);

// What start-up found and chose, for its log line.
struct EscolhaDeEscala {
    QByteArray fator;  // the value for QT_SCALE_FACTOR; empty: the program sets none
    QString razao;
};

// The choice from what start-up read: semEscala (the option or the variable), the
// user's own QT_SCALE_FACTOR (which wins), and the screen's size when it was read.
EscolhaDeEscala EscolherEscala(bool semEscala, const QByteArray& fatorDoUsuario, std::optional<QSize> tela);

// What AjustarEscalaDaTela leaves: the choice, and the X connection the screen was
// read on, which the caller keeps until its QApplication exists.
struct EscalaAjustada {
    EscolhaDeEscala escolha;
    std::unique_ptr<platform::X11ScreenSize> leitura;
};

// Before the QApplication: reads the X screen (when Qt is going to draw on X11),
// sets QT_SCALE_FACTOR as EscolherEscala chose, with Qt's own per-screen factor off
// so the factor is the whole scale, and writes the choice to the log. argumentos are
// the program's (without its name); kOpcaoSemEscala is read, not removed.
EscalaAjustada AjustarEscalaDaTela(const QStringList& argumentos);

// The option taken out of the arguments the rest of start-up reads.
void TomarOpcaoSemEscala(QStringList& argumentos);

}  // namespace trp
