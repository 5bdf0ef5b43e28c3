// The single-order view's item grid on the offscreen platform: row colours and
// status marks as painted, the current row and its signals, paging.

#include "core/grade_itens.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace trp;

namespace {

std::vector<LinhaGrade> linhas(int n, const char* situacoes = "AFC") {
    std::vector<LinhaGrade> v;
    for (int i = 0; i < n; ++i)
        v.push_back({QString(QLatin1Char(situacoes[i % 3])), QStringLiteral("Item %1").arg(i), QStringLiteral("1")});
    return v;
}

TEST(GradeItens, RowsArePaintedInTheirSituationColours) {
    TGradeItens grade;
    grade.resize(770, 300);
    grade.definirLinhas(linhas(3));  // A, F, C
    grade.definirLinhaAtual(2);
    grade.show();
    const QImage img = grade.viewport()->grab().toImage();
    const int altura = grade.verticalHeader()->defaultSectionSize();
    auto fundo = [&](int linha) { return img.pixelColor(grade.columnViewportPosition(1) + 300, linha * altura + 2); };
    EXPECT_EQ(fundo(0), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(fundo(1), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(fundo(2), QColor(0x80, 0x80, 0x80));  // the selected cancelled row

    // Status marks at 6, 5 of the status cell: green on the produced row, red on the
    // cancelled one, none on the open row.
    auto marca = [&](int linha) { return img.pixelColor(6 + 8, grade.rowViewportPosition(linha) + 5 + 3); };
    EXPECT_EQ(marca(0), QColor(0xFF, 0x00, 0x00));
    EXPECT_GT(marca(1).green(), marca(1).red() + 60);
    EXPECT_GT(marca(2).red(), marca(2).green() + 60);
}

TEST(GradeItens, CurrentRowSignalsAndPaging) {
    TGradeItens grade;
    grade.resize(770, 10 * 30);
    grade.show();
    QList<int> alterada, duplo;
    QObject::connect(&grade, &TGradeItens::linhaAlterada, [&](int l) { alterada << l; });
    QObject::connect(&grade, &TGradeItens::linhaDuploClique, [&](int l) { duplo << l; });
    EXPECT_EQ(grade.linhaAtual(), -1);

    grade.definirLinhas(linhas(40));
    grade.definirLinhaAtual(3);
    EXPECT_EQ(grade.linhaAtual(), 3);
    EXPECT_EQ(alterada.count(), 0);  // moves by the logic are not the user's

    const int pagina = grade.viewport()->height() / grade.verticalHeader()->defaultSectionSize();
    ASSERT_GT(pagina, 1);
    EXPECT_EQ(grade.paginarAbaixo(), 3 + pagina);
    EXPECT_EQ(grade.paginarAcima(), 3);
    EXPECT_EQ(grade.paginarAcima(), 0);
    grade.definirLinhaAtual(38);
    EXPECT_EQ(grade.paginarAbaixo(), 39);
    EXPECT_EQ(alterada.count(), 0);

    // A reload keeps the row while the new rows reach it.
    grade.definirLinhas(linhas(10));
    EXPECT_EQ(grade.linhaAtual(), 9);
    grade.definirLinhaAtual(4);
    grade.definirLinhas(linhas(10));
    EXPECT_EQ(grade.linhaAtual(), 4);

    // The user's click and double click.
    grade.definirLinhaAtual(0);
    const QPoint ponto(grade.columnViewportPosition(1) + 10, grade.rowViewportPosition(2) + 5);
    QMouseEvent press(QEvent::MouseButtonPress, ponto, grade.viewport()->mapToGlobal(ponto), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grade.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, ponto, grade.viewport()->mapToGlobal(ponto), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grade.viewport(), &release);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, ponto, grade.viewport()->mapToGlobal(ponto), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grade.viewport(), &dbl);
    ASSERT_EQ(alterada.count(), 1);
    EXPECT_EQ(alterada.at(0), 2);
    ASSERT_EQ(duplo.count(), 1);
    EXPECT_EQ(duplo.at(0), 2);
}

}  // namespace
