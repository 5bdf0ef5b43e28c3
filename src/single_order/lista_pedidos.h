#pragma once
// The order list of the single-order view (cdsBusca): one entry per order of the
// station, in ascending production start time (time of day, whatever the date), with
// a current entry and the at-start and at-end flags the navigation reads.
//
// The list is never read whole: the station's orders include its whole history, and
// even its open orders, read every two seconds, would cost more than the refresh may.
// Each move or locate is answered by one indexed query that reads the entry it lands
// on, so it costs the same at ten thousand or a million produced rows.

#include "core/regras_pedido.h"
#include "services/tmd.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <memory>
#include <optional>

namespace trp {

// One order of the station: the order key and the order list's two computed columns.
struct EntradaPedido {
    std::int64_t LOJ_CODIGO = 0;
    std::int64_t VEN_CONTROLE = 0;
    std::int64_t TRP_CTRLVENDA = 0;
    QDate CAI_DATA = kDataZero;
    std::int64_t TRP_CODIGO = 0;
    QTime TRP_HRPRODUCAOINI = kHoraZero;
    std::int64_t MIN_SEQ = 0;       // lowest TRP_SEQ of the order (of its rows in the list's situation)
    std::int64_t QTDE_FECHADO = 0;  // rows of the whole sale on the station that are not open
    // Key columns a till left NULL: their values above are then zero, the key the order
    // is loaded by, and the list places them where the station's index does, before
    // every value of the column (the list statement groups them apart from the zeros).
    bool horaNula = false;
    bool venNula = false;
    bool ctrlNulo = false;

    // Same order: the columns the orders are grouped by.
    bool mesmoPedido(const EntradaPedido& outra) const;
};

// Ordered access to the entries of one loaded list. Each call answers from the
// database or from what the source read when the list was loaded; an empty optional
// means there is no such entry.
class FonteListaPedidos {
public:
    virtual ~FonteListaPedidos() = default;
    virtual std::optional<EntradaPedido> primeira() = 0;
    virtual std::optional<EntradaPedido> ultima() = 0;
    virtual std::optional<EntradaPedido> seguinte(const EntradaPedido& atual) = 0;
    virtual std::optional<EntradaPedido> anterior(const EntradaPedido& atual) = 0;
    // The first entry, in list order, with exactly that value.
    virtual std::optional<EntradaPedido> localizarMinSeq(std::int64_t minSeq) = 0;
    virtual std::optional<EntradaPedido> localizarCtrlVenda(std::int64_t ctrlVenda) = 0;
    // The first entry with that MIN_SEQ, or else the first with that TRP_CTRLVENDA.
    virtual std::optional<EntradaPedido> localizarMinSeqOuCtrlVenda(std::int64_t minSeq, std::int64_t ctrlVenda) = 0;
};

class ListaPedidos {
public:
    explicit ListaPedidos(TMD& md);
    ~ListaPedidos();

    // Closes the list and loads it again: every order of the station when the
    // situation is blank after trimming, otherwise only the orders that have a row in
    // that situation. The current entry is then the first one, at-start is set (and
    // at-end too when the list is empty). Database errors are reported by the data
    // module; a list whose statement failed stays closed.
    void Carregar(const QString& situacao);
    void Fechar();
    bool Aberta() const { return fonte_ != nullptr; }

    bool Vazia();
    bool Bof();
    bool Eof();

    // Makes the first entry with exactly that value current and clears both flags;
    // when there is none, nothing changes. False on a closed list.
    bool LocalizarMinSeq(std::int64_t minSeq);
    bool LocalizarCtrlVenda(std::int64_t ctrlVenda);
    // LocalizarMinSeq, and LocalizarCtrlVenda when that finds nothing, in one query.
    bool LocalizarMinSeqOuCtrlVenda(std::int64_t minSeq, std::int64_t ctrlVenda);

    // Next: on the last entry at-end is set and the entry stays; otherwise the
    // following entry becomes current and both flags are cleared. Anterior is the
    // same towards the first entry and at-start.
    void Proximo();
    void Anterior();
    // The first (last) entry becomes current and at-start (at-end) is set.
    void Primeiro();
    void Ultimo();

    // The current entry; zero values on an empty or closed list.
    const EntradaPedido& Atual();

private:
    void resolverPrimeira();
    bool localizada(std::optional<EntradaPedido> achada);

    TMD& md_;
    std::unique_ptr<FonteListaPedidos> fonte_;
    // Right after a load the current entry is the first one; it is read only when
    // something asks for it, since a load is usually followed by a locate.
    bool primeiraPendente_ = false;
    std::optional<EntradaPedido> atual_;
    bool bof_ = true;
    bool eof_ = true;
};

}  // namespace trp
