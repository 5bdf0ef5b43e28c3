/*
 * Converts between QString and an attachment's text bytes: UTF-8 goes through Qt, and Windows-1252
 * is mapped one character at a time, where only bytes 0x80 to 0x9F need the table and every other
 * byte equals its Latin-1 code point. encodingOfCharset picks the encoding from the lc_ctype name;
 * encodeText and decodeText apply it.
 */
#include "db/text_encoding.h"

#include <array>

namespace trp::db {

namespace {

// 0x80 to 0x9F; the rest of Windows-1252 is Latin-1.
constexpr std::array<char16_t, 32> kAlto = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

char windows1252Byte(char16_t c) {
    // Below 0x80 and from 0xA0 to 0xFF the character's code is its byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kAlto.size(); ++i)
        if (kAlto[i] == c && c != 0xFFFD) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

TextEncoding encodingOfCharset(const QString& lcCtype) {
    const QString nome = lcCtype.trimmed().toUpper();
    // Trimmed and upper-cased first, so " win1252" matches; any other name, AUTO included, gives
    // UTF-8.
    return nome == QLatin1String(charset::Win1252) || nome == QLatin1String("NONE") ? TextEncoding::Windows1252
                                                                                     : TextEncoding::Utf8;
}

QByteArray encodeText(TextEncoding encoding, const QString& text) {
    if (encoding == TextEncoding::Utf8) return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the Basic Multilingual Plane is two QChars: one '?' for it.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        bytes.append(windows1252Byte(text[i].unicode()));
    }
    return bytes;
}

QString decodeText(TextEncoding encoding, const char* bytes, qsizetype length) {
    if (encoding == TextEncoding::Utf8) return QString::fromUtf8(bytes, length);
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Each byte gives exactly one QChar, so the text is sized to the byte count up front.
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kAlto[b - 0x80] : char16_t(b));
    }
    return text;
}

}  // namespace trp::db
