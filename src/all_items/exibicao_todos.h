#pragma once
// The all-items view's rules without a database: the display values of a row, the
// colours of a row by its situation and waiting time, and the row whose order "Baixar
// Pedido" completes.

#include "core/regras_pedido.h"

#include <QColor>
#include <QDate>
#include <QTime>
#include <cstdint>
#include <QString>
#include <functional>
#include <vector>

namespace trp {

// What the all-items grid shows of a row, computed on load.
struct ValoresTodos {
    QString Tipo_Venda;     // the sale type's own name; a single space on components
    QString Tipo_VendaRes;  // the sale type as the station's store names it (shown)
    QString Pedido;         // the order number
    QString Qtde;
    QString Hora;           // TRP_HORA, hh:mm:ss, main rows only
    bool operator==(const ValoresTodos&) const = default;
};

// The store's description of a sale type (DescricaoTipoVenda): site type, sale type.
using DescricaoTipo = std::function<QString(int codigoSite, int tipoVenda)>;

ValoresTodos ValoresDaLinhaTodos(const LinhaItem& linha, const DescricaoTipo& descricao, QChar separadorDecimal);

// The colours of a row.
struct CoresTodos {
    QColor texto;
    QColor fundo;
    bool textoDeDestaque = false;  // the system's highlight-text colour
};
// vencida: an open row waiting longer than the station's colour limit.
CoresTodos CoresDaLinhaTodos(const QString& situacao, bool vencida, bool selecionada);
// True when the station turns late rows red and the row, open, waited past the limit.
bool LinhaVencida(const QString& situacao, bool mudarCor, std::int64_t decorrido, std::int64_t limite);

// The row whose order "Baixar Pedido" completes: from linha back to the nearest main
// row (seqAux below 2), stopping at the first row. A main row without an order number
// (a table without its number) is still its order's row: going on past it would
// complete the order above.
int LinhaPrincipalAcima(const std::vector<int>& seqAux, int linha);

}  // namespace trp

namespace trp {

// The key of a row of the station's list: it stays the same across reloads.
struct ChaveTodos {
    QDate CAI_DATA;
    std::int64_t TRP_SEQ = 0;
    std::int64_t TRP_SEQAUX = 0;
    bool operator==(const ChaveTodos&) const = default;
    // The list's order: business date, entry sequence, main row before components.
    bool operator<(const ChaveTodos& o) const {
        if (CAI_DATA != o.CAI_DATA) return CAI_DATA < o.CAI_DATA;
        if (TRP_SEQ != o.TRP_SEQ) return TRP_SEQ < o.TRP_SEQ;
        return TRP_SEQAUX < o.TRP_SEQAUX;
    }
};

// One row as the grid and the footer show it.
struct LinhaTodos {
    ChaveTodos chave;
    QString TRP_SITUACAO;
    QString TRP_SENHA;
    QString TRP_DESCRICAO;
    QString TRP_INFADICIONAL;
    QTime TRP_HORA;
    std::int64_t VEN_CONTROLE = 0;
    std::int64_t TRP_CTRLVENDA = 0;
    QTime TRP_HRPRODUCAOINI;  // as a key: NULL is 00:00:00
    ValoresTodos valores;
    bool reaberto = false;  // the order was reopened here and is not completed again
    bool operator==(const LinhaTodos&) const = default;
};

}  // namespace trp
