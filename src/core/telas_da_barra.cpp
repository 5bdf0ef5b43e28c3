/*
 * Keeps process-wide registries as function-local statics: two replaceable screen openers for the
 * bar, and a map from screen kind to the open screen with its grid-font callbacks. An entry leaves
 * the map through esquecerTelaAberta. Once its QPointer goes null on destruction, the entry counts
 * as closed. ajustarFonteDasGrades only resizes the grids of a screen that telaAberta finds alive.
 */
#include "core/telas_da_barra.h"

#include "ui/fontes.h"

#include <QPointer>
#include <QWidget>
#include <map>

namespace trp {

namespace {

struct TelaAberta {
    QPointer<QWidget> tela;
    GradesDaTela grades;
};

AbrirTela& senhas() {
    static AbrirTela f;
    return f;
}

AbrirTela& consolidado() {
    static AbrirTela f;
    return f;
}

std::map<int, TelaAberta>& abertas() {
    static std::map<int, TelaAberta> m;
    return m;
}

}  // namespace

void registrarExibirSenhas(AbrirTela abrir) { senhas() = std::move(abrir); }
void registrarExibirConsolidado(AbrirTela abrir) { consolidado() = std::move(abrir); }
const AbrirTela& exibirSenhasRegistrado() { return senhas(); }
const AbrirTela& exibirConsolidadoRegistrado() { return consolidado(); }

void registrarTelaAberta(int tipo, QWidget* tela, GradesDaTela grades) {
    if (!tela) return;
    // Assigning through operator[] replaces any earlier entry of the same kind.
    abertas()[tipo] = TelaAberta{tela, std::move(grades)};
}

void registrarTelaAberta(int tipo, QWidget* tela, const QList<QWidget*>& grades) {
    QList<QPointer<QWidget>> guardadas;
    for (QWidget* g : grades) guardadas << g;
    GradesDaTela g;
    // The first grid stands for all of them. The result is 0 when the list is empty or that grid
    // has been destroyed.
    g.tamanho = [guardadas]() { return guardadas.isEmpty() || !guardadas.first() ? 0 : ui::pontosDaFonte(guardadas.first()->font()); };
    g.aplicar = [guardadas](int pontos) {
        for (const QPointer<QWidget>& grade : guardadas) {
            // Grids destroyed since registration are skipped.
            if (!grade) continue;
            QFont f = grade->font();
            ui::definirPontos(f, pontos);
            grade->setFont(f);
        }
    };
    registrarTelaAberta(tipo, tela, std::move(g));
}

void esquecerTelaAberta(QWidget* tela) {
    for (auto it = abertas().begin(); it != abertas().end();)
        it = (it->second.tela == tela || !it->second.tela) ? abertas().erase(it) : std::next(it);
}

bool telaAberta(int tipo) {
    const auto it = abertas().find(tipo);
    return it != abertas().end() && it->second.tela;
}

void ajustarFonteDasGrades(int tipo, int pontos) {
    if (!telaAberta(tipo)) return;
    // operator[] inserts nothing here, because telaAberta has just found this entry.
    const GradesDaTela& g = abertas()[tipo].grades;
    if (g.tamanho && g.aplicar && g.tamanho() != pontos) g.aplicar(pontos);
}

}  // namespace trp
