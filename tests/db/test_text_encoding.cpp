// The bytes of texts on a Windows-1252 attachment: the suite's other programs read
// exactly these bytes, so a wrong one is a broken accent on a till or a panel.

#include "db/text_encoding.h"

#include <gtest/gtest.h>

using namespace trp::db;

TEST(TextEncoding, Windows1252BothWays) {
    const std::pair<QString, QByteArray> casos[] = {
        {QStringLiteral("Balcão"), QByteArray("Balc\xE3o")},
        {QStringLiteral("Pão de Queijo"), QByteArray("P\xE3o de Queijo")},
        {QStringLiteral("Crème brûlée"), QByteArray("Cr\xE8me br\xFBl\xE9" "e")},
        // The block where Windows-1252 differs from Latin-1.
        {QStringLiteral("€ 5 – “Ž” œ"), QByteArray("\x80 5 \x96 \x93\x8E\x94 \x9C")},
        {QString(), QByteArray()},
    };
    for (const auto& [texto, bytes] : casos) {
        EXPECT_EQ(encodeText(TextEncoding::Windows1252, texto), bytes) << texto.toStdString();
        EXPECT_EQ(decodeText(TextEncoding::Windows1252, bytes.constData(), bytes.size()), texto) << texto.toStdString();
    }
    EXPECT_EQ(encodeText(TextEncoding::Utf8, QStringLiteral("Balcão")), QByteArray("Balc\xC3\xA3o"));
}

TEST(TextEncoding, WhatWindows1252CannotHold) {
    // One '?' per character, also for one outside the Basic Multilingual Plane.
    EXPECT_EQ(encodeText(TextEncoding::Windows1252, QStringLiteral("a✓b😀c")), QByteArray("a?b?c"));
    // The bytes Windows-1252 leaves undefined.
    const QByteArray indefinidos("\x81\x8D\x8F\x90\x9D");
    EXPECT_EQ(decodeText(TextEncoding::Windows1252, indefinidos.constData(), indefinidos.size()),
              QString(5, QChar(0xFFFD)));
    EXPECT_EQ(encodeText(TextEncoding::Windows1252, QString(QChar(0xFFFD))), QByteArray("?"));
}

TEST(TextEncoding, TheCharsetNamesTheBytes) {
    EXPECT_EQ(encodingOfCharset(QStringLiteral("WIN1252")), TextEncoding::Windows1252);
    EXPECT_EQ(encodingOfCharset(QStringLiteral("none")), TextEncoding::Windows1252);
    EXPECT_EQ(encodingOfCharset(QStringLiteral("UTF8")), TextEncoding::Utf8);
}
