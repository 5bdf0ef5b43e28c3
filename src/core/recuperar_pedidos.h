#pragma once
// The recall: the station's last completed orders of the business day, newest first,
// each with its items, finish time, how it was completed and whether its ticket was
// called; choosing one opens it again. The screen TfrmRecuperar draws it; every view
// opens it from its bar (kTeclaRecuperar).

#include "core/escrita_producao.h"
#include "services/tmd.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <qnamespace.h>
#include <optional>
#include <vector>

namespace trp {

// How many orders the recall lists.
constexpr int kPedidosRecuperaveis = 30;
// The key that opens the recall in every view, and the caption of its bar button.
inline constexpr Qt::Key kTeclaRecuperar = Qt::Key_F8;
inline const QString kLegendaRecuperar = QStringLiteral("Recuperar [F8]");

// One completed order as the recall shows it.
struct PedidoRecuperado {
    escrita::ChavePedido chave;
    QString numero;       // the sale's number, or the pre-sale's control
    QTime fim;            // when it was completed (the server's time)
    QString como;         // "Cozinheiro, terminal 3", "Automático (tempo esgotado)", or empty when unknown
    bool senhaChamada = false;
    QStringList itens;    // "2 X-Burguer", components indented, cancelled ones marked
    std::vector<escrita::LinhaVista> baixadas;  // the completed rows, as shown
};

class RecuperarLogica {
public:
    explicit RecuperarLogica(TMD& md);

    // Reads the list: from the completion journal when the database has it, else from
    // the production rows alone (orders whose rows are all completed or cancelled).
    void CarregarLista();
    // Asks "Reabrir o pedido …?" (saying so when its ticket was already called); when
    // confirmed, opens the rows the list showed completed again, clearing their finish
    // times and those of their sale items, and marks the order as reopened. Tells the cook
    // when another terminal changed the order first. The order's key when any row opened.
    std::optional<escrita::ChavePedido> Reabrir(int linha);

    const std::vector<PedidoRecuperado>& Pedidos() const { return pedidos_; }

private:
    QString datasDoDia(const QDate& hoje) const;
    void lerItens(const QString& datas);
    void lerSenhas(const QString& datas);

    TMD& md_;
    std::vector<PedidoRecuperado> pedidos_;
};

// The confirmation's text.
QString PerguntaReabrir(const PedidoRecuperado& p);

// Both keys name the same order: a sale by its date, number and start, a pre-sale by
// its date, control and start.
bool MesmoPedido(const escrita::ChavePedido& a, const escrita::ChavePedido& b);

// The condition that picks one order's rows (a sale by its number, a pre-sale by its
// control) on TRP with the alias t and its dot ("T.", or empty for none).
QString SQLDoPedido(const escrita::ChavePedido& pedido, const QString& t = QStringLiteral("T."));

}  // namespace trp
