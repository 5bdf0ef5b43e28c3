// Draws the single-order view's pictures into this folder: the header pictures (blue
// and red, 1024 x 92) and the status marks (16 x 16). Not part of the build; run it
// again after changing a picture:
//   g++ -std=c++20 -fPIC desenhar_figuras.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/desenhar_figuras
//   QT_QPA_PLATFORM=offscreen /tmp/desenhar_figuras src/core/resources

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

// A header band: a vertical gradient with a lighter gloss over its upper half and a
// thin light line at the top and a dark one at the bottom.
QImage cabecalho(QColor claro, QColor escuro) {
    QImage img(1024, 92, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient fundo(0, 0, 0, 92);
    fundo.setColorAt(0.0, claro);
    fundo.setColorAt(0.55, escuro);
    fundo.setColorAt(1.0, escuro.darker(140));
    p.fillRect(img.rect(), fundo);
    QLinearGradient brilho(0, 0, 0, 46);
    brilho.setColorAt(0.0, QColor(255, 255, 255, 70));
    brilho.setColorAt(1.0, QColor(255, 255, 255, 10));
    p.fillRect(QRect(0, 0, 1024, 46), brilho);
    p.setPen(claro.lighter(150));
    p.drawLine(0, 0, 1023, 0);
    p.setPen(escuro.darker(200));
    p.drawLine(0, 91, 1023, 91);
    return img;
}

// A round mark of 16 x 16 with a white sign: a tick or a cross.
QImage marca(QColor cor, bool visto) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient bola(QPointF(6, 5), 10);
    bola.setColorAt(0.0, cor.lighter(150));
    bola.setColorAt(1.0, cor.darker(120));
    p.setBrush(bola);
    p.setPen(QPen(cor.darker(170), 1));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (visto) {
        QPainterPath tique;
        tique.moveTo(4.2, 8.3);
        tique.lineTo(7.0, 11.0);
        tique.lineTo(11.8, 5.0);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tique);
    } else {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    bool ok = cabecalho(QColor(0x3A, 0x8E, 0xE6), QColor(0x0B, 0x3C, 0x8C)).save(pasta + "/cabecalho_azul.png");
    ok &= cabecalho(QColor(0xF0, 0x50, 0x50), QColor(0x9C, 0x0A, 0x0A)).save(pasta + "/cabecalho_vermelho.png");
    ok &= marca(QColor(0x1E, 0xA0, 0x32), true).save(pasta + "/status_verde.png");
    ok &= marca(QColor(0xD8, 0x1E, 0x1E), false).save(pasta + "/status_vermelho.png");
    return ok ? 0 : 1;
}
