#include "ui/fontes.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace trp::ui {

namespace {

const QString kTahoma = QStringLiteral("Tahoma");
const QString kReserva = QStringLiteral("DejaVu Sans");

QString familia = kReserva;

bool sistemaTemFamilia(const QString& nome) {
    const QStringList familias = QFontDatabase::families();
    for (const QString& f : familias)
        if (f.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The Tahoma of fonts-wine lives outside fontconfig's folders on Debian. Only its
// regular face is taken: the package's bold face has thin strokes that do not read as
// bold on a kitchen screen, while the bold drawn from the regular face does.
QString arquivoTahoma() {
    const QStringList pastas = {QStringLiteral("/usr/share/wine/fonts"), QStringLiteral("/usr/share/fonts"),
                                QStringLiteral("/usr/local/share/fonts")};
    for (const QString& pasta : pastas) {
        if (!QDir(pasta).exists()) continue;
        QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            if (it.fileName().compare(QStringLiteral("tahoma.ttf"), Qt::CaseInsensitive) == 0) return arquivo;
        }
    }
    return {};
}

// Two traits of the fonts-wine Tahoma, corrected on a copy in memory so that it is
// drawn as Windows draws Tahoma:
// - it asks for its "typographic" line metrics (OS/2 fsSelection bit 7), whose ascent
//   is lower than the accents of capitals: labels as tall as the font would cut off the
//   tilde of "BALCÃO" and "ATENÇÃO". The flag is cleared, so the full ascent counts;
// - its embedded bitmaps for small sizes carry the same short ascent; their tables
//   (EBLC, EBDT, EBSC) are hidden, so every size is drawn from the outlines.
QByteArray comAscendenteCompleto(QByteArray fonte) {
    auto u16 = [&fonte](qint64 pos) { return (quint8(fonte[pos]) << 8) | quint8(fonte[pos + 1]); };
    auto u32 = [&u16](qint64 pos) { return (quint32(u16(pos)) << 16) | quint32(u16(pos + 2)); };
    if (fonte.size() < 12) return fonte;
    const int tabelas = u16(4);
    for (int i = 0; i < tabelas; ++i) {
        const qint64 entrada = 12 + 16 * qint64(i);
        if (entrada + 16 > fonte.size()) break;
        const QByteArray marca = fonte.mid(entrada, 4);
        if (marca == "EBLC" || marca == "EBDT" || marca == "EBSC") {
            fonte[entrada] = 'x';  // an unknown table is ignored
        } else if (marca == "OS/2") {
            const qint64 fsSelection = qint64(u32(entrada + 8)) + 62;
            if (fsSelection + 2 <= fonte.size()) fonte[fsSelection + 1] = char(quint8(fonte[fsSelection + 1]) & ~0x80);
        }
    }
    return fonte;
}

}  // namespace

void registrarFontes() {
    if (sistemaTemFamilia(kTahoma)) {
        familia = kTahoma;
    } else {
        QFile arquivo(arquivoTahoma());
        if (!arquivo.fileName().isEmpty() && arquivo.open(QIODevice::ReadOnly))
            QFontDatabase::addApplicationFontFromData(comAscendenteCompleto(arquivo.readAll()));
        familia = sistemaTemFamilia(kTahoma) ? kTahoma : kReserva;
    }
    QApplication::setFont(fontePontos(8));
}

QString familiaDasTelas() { return familia; }

int pontosParaPixels(int pontos) { return static_cast<int>(std::lround(pontos * 96.0 / 72.0)); }

int pontosDaFonte(const QFont& fonte) {
    if (fonte.pixelSize() > 0) return static_cast<int>(std::lround(fonte.pixelSize() * 72.0 / 96.0));
    return static_cast<int>(std::lround(fonte.pointSizeF()));
}

void definirPontos(QFont& fonte, int pontos) { fonte.setPixelSize(pontosParaPixels(pontos)); }

int LarguraTexto(const QFontMetrics& fm, const QString& texto) {
    if (texto.isEmpty()) return 0;
    return std::max(fm.horizontalAdvance(texto), fm.boundingRect(texto).width()) + 2;
}

QFont FonteQueCabe(QFont fonte, const QString& texto, int largura, int menorPixels) {
    if (fonte.pixelSize() <= 0) fonte.setPixelSize(QFontInfo(fonte).pixelSize());
    while (fonte.pixelSize() > menorPixels && LarguraTexto(QFontMetrics(fonte), texto) > largura)
        fonte.setPixelSize(fonte.pixelSize() - 1);
    return fonte;
}

QFont fontePixels(int pixels, bool negrito) {
    QFont f(familia);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont fontePontos(int pontos, bool negrito) { return fontePixels(pontosParaPixels(pontos), negrito); }

}  // namespace trp::ui
