#pragma once
// The screens are designed in Tahoma at 96 dots per inch. Some sizes are given as a
// character height in pixels, others in points; both become pixel sizes here, so a
// screen looks the same whatever the display's dots per inch.

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace trp::ui {

// Makes Tahoma available: the system's own when installed, otherwise the copy of the
// fonts-wine package (registered with the application), otherwise DejaVu Sans takes
// its place. Also makes Tahoma 8 the application's default font. Call once, after the
// QApplication exists.
void registrarFontes();

// The family the screens are drawn in: "Tahoma" or its fallback.
QString familiaDasTelas();

// A font of the screens' family with the given character height in pixels.
QFont fontePixels(int pixels, bool negrito = false);
// A font of the screens' family with the given point size (at 96 dots per inch).
QFont fontePontos(int pontos, bool negrito = false);

// Point size <-> pixel height at the design's 96 dots per inch (12 points = 16 pixels).
int pontosParaPixels(int pontos);
// The point size a font stands for, whether it was set in pixels or in points.
int pontosDaFonte(const QFont& fonte);
// Sets a font's size in points, keeping its family and style.
void definirPontos(QFont& fonte, int pontos);

// The smallest character height a number or a time shrinks to (about 7 points).
constexpr int kMenorPixels = 9;
// The pixels a text takes on one line, with the overhang of its last letter.
int LarguraTexto(const QFontMetrics& fm, const QString& texto);
// The font, shrunk a pixel at a time down to menorPixels, at which the text fits
// largura on one line: what must never be cut (a number, a time) is drawn smaller.
QFont FonteQueCabe(QFont fonte, const QString& texto, int largura, int menorPixels = kMenorPixels);

}  // namespace trp::ui
