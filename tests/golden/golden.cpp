/*
 * Holds a window's grab to a golden PNG. definirTela stores the run's screen size before the
 * tests, and Verificar requires each grab to be exactly that size. With TRP_GOLDEN_UPDATE set to
 * 1, Verificar writes the golden file and returns. Otherwise it compares the pictures with
 * CompararImagens and deletes stale output on a pass. On a failure it saves the drawn picture,
 * plus the difference map when the sizes match, and records a non-fatal test failure.
 */
#include "golden.h"

#include "comparar_imagens.h"
#include "ui/fontes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace trp::test::golden {

namespace {
// The size stays 1024x768 until definirTela replaces it.
QSize telaDaExecucao(1024, 768);
}

void definirTela(QSize t) { telaDaExecucao = t; }
QSize tela() { return telaDaExecucao; }

// Only the exact value 1 turns updating on; any other value, or no variable at all, means compare.
bool atualizando() { return qEnvironmentVariable("TRP_GOLDEN_UPDATE") == QLatin1String("1"); }

void Verificar(const QString& nome, QWidget* janela) {
    // A picture drawn in the fallback font differs from every golden one.
    ASSERT_EQ(ui::familiaDasTelas(), QStringLiteral("Tahoma"))
        << "the screens' font is not Tahoma: fonts-wine is missing (scripts/install-deps.sh installs it)";
    // The grab is converted to RGB32, so the saved file and the comparison see the same pixel
    // format.
    const QImage obtida = janela->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString dourada = QDir(QStringLiteral(TRP_GOLDEN_DIR)).filePath(nome + QStringLiteral(".png"));
    // This check runs before the update branch, so a golden file is never written at the wrong
    // size.
    ASSERT_EQ(obtida.size(), telaDaExecucao) << qPrintable(nome) << ": the window was not drawn at the screen's pixels";
    if (atualizando()) {
        ASSERT_TRUE(obtida.save(dourada)) << "could not write " << qPrintable(dourada);
        std::printf("golden: wrote %s\n", qPrintable(dourada));
        return;
    }
    const QImage esperada(dourada);
    ASSERT_FALSE(esperada.isNull()) << qPrintable(nome) << ": no golden picture " << qPrintable(dourada)
                                    << " (scripts/update-golden.sh writes it)";
    const Diferenca d = CompararImagens(obtida, esperada);
    const QDir saida(QStringLiteral(TRP_GOLDEN_OUT));
    const QString caminhoObtida = saida.filePath(nome + QStringLiteral("-obtida.png"));
    const QString caminhoMapa = saida.filePath(nome + QStringLiteral("-diferencas.png"));
    // A pass deletes the drawn and difference pictures left by an earlier failing run, so the
    // output folder holds only pictures of current failures.
    if (Aceita(d)) {  // what an earlier failure left is no longer true
        QFile::remove(caminhoObtida);
        QFile::remove(caminhoMapa);
        return;
    }
    saida.mkpath(QStringLiteral("."));
    obtida.save(caminhoObtida);
    // When the sizes differ the map is empty, so only the drawn picture is saved and named.
    if (!d.mesmoTamanho) {
        ADD_FAILURE() << qPrintable(nome) << ": drawn at " << qPrintable(TamanhoTexto(obtida)) << ", golden is "
                      << qPrintable(TamanhoTexto(esperada)) << "; drawn: " << qPrintable(caminhoObtida);
        return;
    }
    d.mapa.save(caminhoMapa);
    ADD_FAILURE() << qPrintable(nome) << ": " << QString::number(d.percentual, 'f', 2).toStdString()
                  << " % of the pixels differ (" << d.pixelsDiferentes << " of " << d.pixels << ", allowed "
                  << kPercentualAceito << " %, a pixel differs above " << kLimiarCanal << " levels of a channel)\n"
                  << "  golden:      " << qPrintable(dourada) << "\n"
                  << "  drawn:       " << qPrintable(caminhoObtida) << "\n"
                  << "  differences: " << qPrintable(caminhoMapa) << " (in red)\n"
                  << "  A change the views meant to make: scripts/update-golden.sh, then look at the pictures.";
}

}  // namespace trp::test::golden
