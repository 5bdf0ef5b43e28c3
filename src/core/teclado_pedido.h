#pragma once
// The numeric keypad of the order searches: digits 7-8-9 / 4-5-6 / 1-2-3 / comma
// (never enabled), 0, "Limpar" in three columns of 60 × 70 keys, and the backspace
// and "Enter" keys, 60 × 146, in a fourth column. The keys take no focus, so a touch
// leaves it in the order number field.

#include "ui/quenzo_botoes.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

namespace trp {

struct TecladoPedido {
    QList<ui::QuenzoBtnKeyboard*> digitos;  // 0 to 9, by digit
    ui::QuenzoBtnKeyboard* virgula = nullptr;
    ui::QuenzoBtnKeyboard* limpar = nullptr;
    ui::QuenzoBtnKeyboard* apagar = nullptr;
    ui::QuenzoBtnKeyboard* enter = nullptr;
};

// Builds the keypad in pai with the "7" key's top-left corner at origem; a digit key
// calls aoDigito with its digit. The other keys are left for the dialog to connect.
TecladoPedido MontarTecladoPedido(QWidget* pai, QPoint origem, const std::function<void(QChar)>& aoDigito);

// A digit key: the digit is appended while the field holds fewer than maximo characters.
QString TeclarDigito(const QString& campo, QChar digito, int maximo);
// The backspace key: the field without its last character.
QString ApagarUltimoDigito(const QString& campo);

}  // namespace trp
