/*
 * Builds the order keypad as buttons placed at fixed pixel positions, and gives the pure string
 * helpers that the digit and backspace keys feed into the order field. The three-column grid is
 * laid out from a 4 × 3 legend table, and two tall keys sit in a fourth column. Only the digit
 * keys are wired here, through aoDigito; the comma, clear, backspace and Enter keys come back
 * unconnected. The returned struct holds plain pointers to widgets parented to pai. TeclarDigito
 * and ApagarUltimoDigito only compute the new field text and leave applying it to the caller.
 */
#include "core/teclado_pedido.h"

#include "ui/fontes.h"

namespace trp {

namespace {

// Each key is 60 wide with a 6-pixel gap to the next column (66 − 60).
constexpr int kPassoColuna = 66;
// Each key is 70 tall with a 6-pixel gap to the next row (76 − 70).
constexpr int kPassoLinha = 76;
constexpr QSize kTecla(60, 70);
// The tall keys span two rows: 70 + 6 + 70 = 146, so they line up with both keys beside them.
constexpr QSize kTeclaAlta(60, 146);
// This is one pixel past where a fourth column at kPassoColuna would start (3 × 66 = 198).
constexpr int kColunaAltas = 199;  // from the first column

ui::QuenzoBtnKeyboard* criarTecla(QWidget* pai, const QString& nome, const QRect& geometria) {
    auto* b = new ui::QuenzoBtnKeyboard(pai);
    b->setObjectName(nome);
    b->setGeometry(geometria);
    b->setFocusPolicy(Qt::NoFocus);  // a touch on a key leaves the focus where it was
    return b;
}

}  // namespace

TecladoPedido MontarTecladoPedido(QWidget* pai, QPoint origem, const std::function<void(QChar)>& aoDigito) {
    TecladoPedido t;
    const char* teclas[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {",", "0", "Limpar"}};
    // The list is pre-sized to ten entries because QList::operator[] needs the index to exist
    // before digitos[legenda.toInt()] can assign to it.
    for (int i = 0; i < 10; ++i) t.digitos << nullptr;
    for (int l = 0; l < 4; ++l) {
        for (int c = 0; c < 3; ++c) {
            const QString legenda = QString::fromLatin1(teclas[l][c]);
            // Example: the "5" key, at l = 1 and c = 1, lands at origem + (66, 76).
            const QRect area(origem + QPoint(c * kPassoColuna, l * kPassoLinha), kTecla);
            if (legenda == QLatin1String(",")) {
                t.virgula = criarTecla(pai, QStringLiteral("btnVirgula"), area);
                t.virgula->setKeyType(ui::QuenzoBtnKeyboard::bkComma);
                t.virgula->setFont(ui::fontePixels(21, true));
                t.virgula->setEnabled(false);
            } else if (legenda == QLatin1String("Limpar")) {
                t.limpar = criarTecla(pai, QStringLiteral("btnLimpar"), area);
                t.limpar->setKeyType(ui::QuenzoBtnKeyboard::bkClear);
                t.limpar->setFont(ui::fontePixels(12, true));
            } else {
                auto* tecla = criarTecla(pai, QStringLiteral("btn") + legenda, area);
                tecla->setText(legenda);
                tecla->setFont(ui::fontePixels(24, true));
                // The list is indexed by digit value, so digitos[0] is the "0" key even though it
                // is built in the last row.
                t.digitos[legenda.toInt()] = tecla;
                // The lambda copies aoDigito and the key's character, so it does not depend on the
                // caller's function object. The key is the context object, so the connection ends
                // with the key.
                QObject::connect(tecla, &QAbstractButton::clicked, tecla,
                                 [aoDigito, digito = legenda.at(0)] { aoDigito(digito); });
            }
        }
    }
    // Backspace covers rows 0 and 1; Enter covers rows 2 and 3, starting at y = 2 × 76 = 152.
    t.apagar = criarTecla(pai, QStringLiteral("btnApagar"), QRect(origem + QPoint(kColunaAltas, 0), kTeclaAlta));
    t.apagar->setKeyType(ui::QuenzoBtnKeyboard::bkBackspace);
    t.enter = criarTecla(pai, QStringLiteral("btnEnter"),
                         QRect(origem + QPoint(kColunaAltas, 2 * kPassoLinha), kTeclaAlta));
    t.enter->setKeyType(ui::QuenzoBtnKeyboard::bkEnter);
    t.enter->setFont(ui::fontePixels(12, true));
    return t;
}

QString TeclarDigito(const QString& campo, QChar digito, int maximo) {
    // A non-digit such as the comma, or a field already at maximo characters, comes back
    // unchanged. With maximo at 0 or below, nothing is ever appended.
    if (!digito.isDigit() || campo.size() >= maximo) return campo;
    return campo + digito;
}

// On an empty field this is left(-1), which QString answers with the whole string, so an empty
// field stays empty.
QString ApagarUltimoDigito(const QString& campo) { return campo.left(campo.size() - 1); }

}  // namespace trp
