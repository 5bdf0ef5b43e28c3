#pragma once
// The bytes of texts on an attachment: UTF-8, or Windows-1252 on databases whose
// default character set is NONE, where the suite's other programs store their texts
// as Windows-1252 bytes.

#include <QByteArray>
#include <QString>

namespace trp::db {

enum class TextEncoding { Utf8, Windows1252 };

// The connection character set ("lc_ctype") asked for: UTF8, WIN1252, or AUTO (the
// database's default decides: NONE gives WIN1252, any declared one UTF8).
namespace charset {
inline constexpr const char* Auto = "AUTO";
inline constexpr const char* Utf8 = "UTF8";
inline constexpr const char* Win1252 = "WIN1252";
}  // namespace charset

// The bytes an lc_ctype carries: WIN1252 and NONE (raw bytes, the suite's Windows-1252)
// are Windows-1252, everything else UTF-8.
TextEncoding encodingOfCharset(const QString& lcCtype);

// A character that Windows-1252 cannot hold becomes '?'.
QByteArray encodeText(TextEncoding encoding, const QString& text);
// The five bytes Windows-1252 leaves undefined read as U+FFFD.
QString decodeText(TextEncoding encoding, const char* bytes, qsizetype length);

}  // namespace trp::db
