// Fonts of the screens, rounded panels and the form's preview of keys.

#include "ui/arredondar_painel.h"
#include "ui/fontes.h"
#include "ui/key_preview.h"
#include "ui/quenzo_panel_color.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace trp::ui;

namespace {
void tecla(QWidget* alvo, int key, const QString& texto = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &release);
}
}  // namespace

TEST(Fontes, TahomaOrItsFallbackIsWhatTheScreensGet) {
    registrarFontes();
    const QString familia = familiaDasTelas();
    EXPECT_TRUE(familia == QStringLiteral("Tahoma") || familia == QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QFontInfo(fontePontos(9, true)).family(), familia);
    EXPECT_EQ(QApplication::font().family(), familia);
    EXPECT_EQ(pontosDaFonte(QApplication::font()), 8);
}

TEST(Fontes, AccentsOfCapitalsFitInALabel) {
    registrarFontes();
    for (int pixels : {11, 16, 21, 27}) {
        const QFontMetrics fm(fontePixels(pixels));
        // A label is as tall as the font: what rises above the ascent is cut off. The
        // glyphs' box is rounded outwards, hence the one pixel.
        EXPECT_LE(-fm.boundingRect(QStringLiteral("ÃÇÉÔ")).top(), fm.ascent() + 1) << pixels;
    }
}

TEST(Fontes, PointsAndPixelsAtNinetySixDotsPerInch) {
    // {points, pixels}: the sizes the screens use.
    const std::pair<int, int> casos[] = {{8, 11}, {9, 12}, {10, 13}, {11, 15}, {12, 16}, {14, 19}, {16, 21}, {22, 29}, {24, 32}};
    for (const auto& [pontos, pixels] : casos) {
        EXPECT_EQ(fontePontos(pontos).pixelSize(), pixels) << pontos;
        EXPECT_EQ(pontosDaFonte(fontePontos(pontos)), pontos) << pontos;
        QFont f = fontePixels(40, true);
        definirPontos(f, pontos);
        EXPECT_EQ(pontosDaFonte(f), pontos);
        EXPECT_TRUE(f.bold());
    }
    QFont emPontos;
    emPontos.setPointSize(14);
    EXPECT_EQ(pontosDaFonte(emPontos), 14);
    EXPECT_EQ(fontePixels(27, true).pixelSize(), 27);
}

TEST(Painel, RoundedCornersAreClipped) {
    QuenzoPanelColor painel;
    painel.resize(100, 50);
    painel.aplicarPadraoDasTelas();
    EXPECT_EQ(painel.color(), QColor(Qt::black));
    EXPECT_FALSE(painel.bevel());
    ArredondarPainel(&painel, 15);
    const QRegion mascara = painel.mask();
    for (QPoint canto : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 49), QPoint(99, 49), QPoint(1, 1)})
        EXPECT_FALSE(mascara.contains(canto)) << canto.x() << "," << canto.y();
    for (QPoint dentro : {QPoint(50, 25), QPoint(50, 0), QPoint(0, 25), QPoint(8, 1)})
        EXPECT_TRUE(mascara.contains(dentro)) << dentro.x() << "," << dentro.y();
}

TEST(KeyPreview, FormSeesKeysBeforeItsControlsOnce) {
    QWidget form;
    auto* campo = new QLineEdit(&form);
    auto* outro = new QLineEdit(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(campo);
    layout->addWidget(outro);
    int vistos = 0;
    new KeyPreview(&form, [&](QKeyEvent* e) {
        ++vistos;
        return e->key() == Qt::Key_Return;  // the form takes Enter, lets letters through
    });
    campo->setFocus();
    int enter = 0;
    QObject::connect(campo, &QLineEdit::returnPressed, [&] { ++enter; });

    tecla(campo, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(vistos, 1);
    EXPECT_EQ(enter, 0);

    tecla(campo, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(vistos, 2);
    EXPECT_EQ(campo->text(), QStringLiteral("a"));

    // A key the control ignores travels on to the form without a second preview.
    tecla(campo, Qt::Key_F5);
    EXPECT_EQ(vistos, 3);

    // Keys of other windows are not the form's.
    QLineEdit solto;
    tecla(&solto, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(vistos, 3);
}
