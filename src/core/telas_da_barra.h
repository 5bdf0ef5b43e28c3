#pragma once
// What the title bar reaches on other screens without knowing them: the screens it
// opens ("Senhas", "Consolidado") and the grids its font button sizes. Each screen
// registers itself; while nothing is registered the bar's buttons do nothing.

#include "services/tmd.h"

#include <QList>
#include <functional>

class QWidget;

namespace trp {

// The screen kinds named by the font button's tag.
namespace tela {
constexpr int Pedido = 1;       // single-order view, grid dbgConsulta
constexpr int Todos = 2;        // all-items view, grid dbgConsulta
constexpr int Area = 3;         // area view, grids dbgConsulta1 to dbgConsulta4
constexpr int Quadro = 4;       // order board, grids GridArea1 to GridArea12
constexpr int Consolidado = 5;  // consolidated view, grid dbgConsulta
}  // namespace tela

// Object names of the forms the bar treats apart.
inline constexpr const char* kFormConfiguracao = "frmPDVQuenzo";
inline constexpr const char* kFormConsolidado = "frmTRPQuenzoConsolidado";

// Opens a screen modally and returns when it is closed; origem is the button pressed.
using AbrirTela = std::function<void(TMD& md, QWidget* origem)>;

// The called-tickets screen (TfrmConsSenhas) and the consolidated view, opened by the
// bar's "Senhas" and "Consolidado" buttons.
void registrarExibirSenhas(AbrirTela abrir);
void registrarExibirConsolidado(AbrirTela abrir);
const AbrirTela& exibirSenhasRegistrado();
const AbrirTela& exibirConsolidadoRegistrado();

// An open screen whose grids follow the font button: the point size of its first
// grid, and how to give every grid a new point size.
struct GradesDaTela {
    std::function<int()> tamanho;
    std::function<void(int)> aplicar;
};

// Marks a screen of that kind as open, with its grids, until it is destroyed or
// forgotten. A second registration of the same kind replaces the first.
void registrarTelaAberta(int tipo, QWidget* tela, GradesDaTela grades);
// The same for grids that are widgets sized by their font.
void registrarTelaAberta(int tipo, QWidget* tela, const QList<QWidget*>& grades);
void esquecerTelaAberta(QWidget* tela);
// True while a screen of that kind is registered and alive.
bool telaAberta(int tipo);
// The grids of the open screen of that kind take the point size when their first
// grid differs from it; nothing when no such screen is open.
void ajustarFonteDasGrades(int tipo, int pontos);

}  // namespace trp
