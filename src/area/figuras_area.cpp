#include "area/figuras_area.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace trp::area {

namespace {

// A plain sign on a transparent square: a green tick or a red cross, with a darker
// outline and a white edge around it, so that it reads on the light lines, on the
// grey of a cancelled one and on the green of a highlighted produced one alike.
QPixmap desenhar(int indice, int lado) {
    QPixmap img(lado, lado);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = lado / 16.0;
    QPainterPath sinal;
    QColor cor;
    if (indice == figura_marca::VistoVerde) {
        cor = QColor(0x12, 0x9A, 0x2A);
        sinal.moveTo(2.5 * s, 8.5 * s);
        sinal.lineTo(6.2 * s, 12.2 * s);
        sinal.lineTo(13.5 * s, 3.5 * s);
    } else {
        cor = QColor(0xD8, 0x1E, 0x1E);
        sinal.moveTo(3.5 * s, 3.5 * s);
        sinal.lineTo(12.5 * s, 12.5 * s);
        sinal.moveTo(12.5 * s, 3.5 * s);
        sinal.lineTo(3.5 * s, 12.5 * s);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 6.4 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sinal);
    p.setPen(QPen(cor.darker(160), 4.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sinal);
    p.setPen(QPen(cor, 2.6 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sinal);
    return img;
}

}  // namespace

QPixmap FiguraMarcaArea(int indice, int lado) {
    if (indice != figura_marca::VistoVerde && indice != figura_marca::CruzVermelha) return QPixmap();
    // Drawn once per index and size: the grids ask for them on every paint.
    static QHash<qint64, QPixmap> feitas;
    const qint64 chave = qint64(indice) << 32 | lado;
    auto it = feitas.constFind(chave);
    if (it == feitas.constEnd()) it = feitas.insert(chave, desenhar(indice, lado));
    return *it;
}

}  // namespace trp::area
