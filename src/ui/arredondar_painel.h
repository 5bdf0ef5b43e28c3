#pragma once

class QWidget;

namespace trp::ui {

// Clips a panel to a rounded rectangle the size of its client area, with corner
// ellipses TamanhoCanto wide and high, and repaints it. The clip keeps the size the
// panel has now (round it again after resizing it).
void ArredondarPainel(QWidget* Painel, int TamanhoCanto);

}  // namespace trp::ui
