#pragma once
// Text and time functions shared by every screen.

#include <QString>
#include <QTime>
#include <cstdint>

namespace trp {

// True when nothing is left after removing leading and trailing blanks and control characters.
bool EstaVazio(const QString& texto);
// The last n characters of the text (the whole text when it is shorter; empty for n <= 0).
QString Direita(const QString& texto, int n);
// The text with "0" in front up to the width; a longer text is returned unchanged.
QString ZerosEsquerda(const QString& texto, int largura);
// The text repeated n times; empty for n <= 0.
QString Replicar(const QString& texto, int n);
// A text of exactly the width: cut when longer; when shorter, padded with blanks in
// front for "D" (right-aligned) or behind for "E" (left-aligned), lower case counting as
// upper case. With any other letter a shorter text comes back unchanged.
QString AjustarTexto(const QString& texto, QChar alinhamento, int largura);
// Replaces the occurrences of the searched text, scanning each position of the original
// length once: after a replacement the scan goes on at the next position, so with an
// empty replacement ABAB minus AB gives AB. Case-sensitive. An empty searched text
// changes nothing.
QString SubstituirTexto(const QString& texto, const QString& procurado, const QString& substituto);
// Seconds as hh:nn:ss; the hours take at least two digits and the system's thousands
// separator (3725 gives 01:02:05). A negative count is written with a leading "-".
QString FormatarSegundos(std::int64_t segundos);
// Seconds as a time of day (3725 gives 01:02:05). Throws std::out_of_range outside
// 0 to 86399, which no time of day can hold.
QTime SegundosParaHora(std::int64_t segundos);

}  // namespace trp
