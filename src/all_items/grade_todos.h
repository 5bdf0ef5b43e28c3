#pragma once
// The grid of the all-items view (dbgConsulta): the station's rows with the status
// mark, the sale type, the order number, the ticket, the description and the
// quantity, coloured by situation and waiting time. Its model is updated in place on
// every refresh (rows removed, inserted and changed by their keys), so the current
// row, the scroll position and a touch in progress survive the refresh.

#include "all_items/exibicao_todos.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QTableView>
#include <vector>

namespace trp {

namespace coluna_todos {
constexpr int Status = 0;
constexpr int TipoVenda = 1;
constexpr int Pedido = 2;
constexpr int Senha = 3;
constexpr int Descricao = 4;
constexpr int Qtde = 5;
constexpr int Quantidade = 6;
}  // namespace coluna_todos

class TModeloTodos : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Brings the rows to novas, both in key order: rows gone are removed, new ones
    // inserted, changed ones reported, each as a run of neighbouring rows.
    void atualizar(const std::vector<LinhaTodos>& novas);
    const std::vector<LinhaTodos>& linhas() const { return linhas_; }

    // What turns rows red: the station's switch and limit in seconds, and the server's
    // time of the last tick (the waiting times count on from it).
    void definirRegraCor(bool mudarCor, std::int64_t limiteSegundos);
    void definirRelogio(const QDateTime& servidor);
    bool vencida(const LinhaTodos& linha) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

private:
    std::vector<LinhaTodos> linhas_;
    bool mudarCor_ = false;
    std::int64_t limite_ = 0;
    QDateTime servidor_;
    QElapsedTimer desdeRelogio_;
};

class TGradeTodos : public QTableView {
    Q_OBJECT
public:
    explicit TGradeTodos(QWidget* parent = nullptr);

    const TModeloTodos& modelo() const { return modelo_; }
    TModeloTodos& modelo() { return modelo_; }

    // The rows of a refresh, the current row after it (-1: none); the rows on screen
    // stay where they were when they are still there.
    void atualizar(const std::vector<LinhaTodos>& linhas, int linhaAtual);
    int linhaAtual() const;
    // Moves the current row without emitting linhaAlterada (the logic moved it).
    void definirLinhaAtual(int linha);
    // No row chosen: nothing highlighted; the first arrow key chooses the row at
    // lacuna (down) or the one before it (up), the rows beside the one that left.
    void definirSemEscolha(int lacuna);
    // One visible page up or down, as the scroll buttons do; returns the new row.
    int paginarAcima();
    int paginarAbaixo();

    void definirFontePontos(int pontos);
    int fontePontos() const { return pontos_; }
    // Column widths of the design.
    void definirLarguras();

signals:
    // The cook moved the current row (arrow keys).
    void linhaAlterada(int linha);
    // A touch on a row ended on the row it began on (its row number now).
    void linhaTocada(int linha);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int linhasPorPagina() const;
    void ajustarAlturas();

    TModeloTodos modelo_;
    bool silencioso_ = false;
    int pontos_ = 12;
    // The row a touch began on; it follows the row through a refresh and is invalid
    // when the row left the list meanwhile.
    QPersistentModelIndex toque_;
    QPoint inicioToque_;
    int lacuna_ = -1;  // while no row is chosen
};

}  // namespace trp
