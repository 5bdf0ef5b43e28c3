#include "ui/fontes.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QStringList>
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

// The Tahoma files of fonts-wine live outside fontconfig's folders on Debian.
QStringList arquivosTahoma() {
    QStringList achados;
    const QStringList pastas = {QStringLiteral("/usr/share/wine/fonts"), QStringLiteral("/usr/share/fonts"),
                                QStringLiteral("/usr/local/share/fonts")};
    for (const QString& pasta : pastas) {
        if (!QDir(pasta).exists()) continue;
        QDirIterator it(pasta, {QStringLiteral("tahoma*.ttf"), QStringLiteral("Tahoma*.ttf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) achados << it.next();
        if (!achados.isEmpty()) break;
    }
    return achados;
}

}  // namespace

void registrarFontes() {
    if (sistemaTemFamilia(kTahoma)) {
        familia = kTahoma;
    } else {
        for (const QString& arquivo : arquivosTahoma()) QFontDatabase::addApplicationFont(arquivo);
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

QFont fontePixels(int pixels, bool negrito) {
    QFont f(familia);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont fontePontos(int pontos, bool negrito) { return fontePixels(pontosParaPixels(pontos), negrito); }

}  // namespace trp::ui
