#pragma once
// Writing a panel's lines from its rows, without the database: the open orders found
// among the rows (grouped as the server groups them, open before cancelled), for each
// one whether its sale still has rows to produce, its rows, its header, information
// and item lines, its active items and its totals row. The view reads the rows with
// one statement (sql_area::linhasDoPainel) and completes the overdue orders through
// the callback.

#include "area/linha_area.h"
#include "area/memoria_itens.h"
#include "core/escrita_producao.h"
#include "db/dataset.h"
#include "db/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace trp::area {

// One TRP row as the panel's statement reads it. Nullable columns stay optional where
// the grouping tells NULL from 0.
struct FilaTRP {
    QDate CAI_DATA;
    std::optional<std::int64_t> VEN_CONTROLE;
    std::optional<std::int64_t> TRP_CTRLVENDA;
    std::optional<std::int64_t> TRP_CTRLVENDA2;
    QTime TRP_HRPRODUCAOINI;  // invalid: NULL
    std::optional<std::int64_t> TRP_TIPOVENDA;
    std::optional<std::int64_t> VIT_TIPOVENDASITE;
    QString TRP_SITUACAO;
    std::optional<std::int64_t> PDV_CODIGO;
    QString TRP_PEDIDOBAIXADO;
    QString TRP_INFADICIONAL;
    QTime TRP_HORA;
    QString TRP_VIAGEM;
    db::Decimal TRP_QTDE;
    QString TRP_DESCRICAO;
    int TRP_SEQAUX = 0;
    QString TRP_COMBINADO;
    int TRP_SEQ = 0;
    int VIT_NUMLANCTO = 0;
    QString TRP_COMPOSTO;
    std::optional<QString> PGE_CODIGO;     // the sale's active pager
    std::optional<QString> PRV_CTRLALEAT;  // a counter pre-sale's random number; nullopt: no pre-sale
};

// Reads the rows of the panel's statement; with pdv, only that till's rows.
std::vector<FilaTRP> LerFilas(const db::Dataset& q, std::optional<std::int64_t> pdv = std::nullopt);

// An overdue order to complete: its sale, sale type and date.
struct PedidoVencido {
    QDate data;
    std::int64_t ven = 0;
    std::int64_t ctrl = 0;
    int tipoVenda = 0;
    QTime ini;
    // The order's rows still open, as the panel read them: only these are completed.
    std::vector<escrita::LinhaVista> linhas;
};

struct ParametrosCarga {
    std::optional<int> pdv;   // the panel's till when several panels are shown
    bool comOrdem = false;    // panel 1 numbers its orders (ORDEM)
    int ordemInicial = 0;
    int passoOrdem = 1;       // -1 in assembly mode with a number of newest orders
    bool atualizarTotais = false;
    // Assembly mode's newest orders: the open orders only, newest sale first.
    bool maisNovosPrimeiro = false;
    int tamanhoFonte = 12;
    int larguraGrade = 0;
    QDateTime servidor;       // the server's clock for this load
    bool ocultarVencidos = false;
    std::int64_t limiteOcultar = 0;
    QChar separadorDecimal = QLatin1Char(',');
    // The panel's item lines of the last load: an order whose rows did not change takes
    // them again. None: every line is written.
    MemoriaItens* memoria = nullptr;
};

// A fingerprint of everything a panel's lines are written from but the clock: the
// hashes the statement's rows came with (Dataset::setRowHashes; of the till pdv, when
// given) and the load's parameters; 0 when the rows came without them. The same one a tick later means only the waiting times
// moved, and the rows need not even be read into the panel.
std::size_t ImpressaoDaCarga(const db::Dataset& q, std::optional<std::int64_t> pdv, const ParametrosCarga& p);

struct Carga {
    std::vector<LinhaArea> linhas;  // in the order written; the view sorts them
    std::vector<TotalPedido> totais;
};

using DescricaoTipoVenda = std::function<QString(int codigoSite, int tipoVenda)>;
using CompletarVencido = std::function<void(const PedidoVencido&)>;

// The panel's lines. An overdue order (with ocultarVencidos) is completed through the
// callback, written nowhere, and its sale's open rows of that sale type count as
// produced for the orders that follow, as the database now has them.
Carga MontarPainel(std::vector<FilaTRP> filas, const ParametrosCarga& p, const DescricaoTipoVenda& descricao,
                   const CompletarVencido& completar);

// The grouped open orders (statement A's rows) of a panel's rows, in grouping order.
struct PedidoAgrupado {
    QTime ini;
    std::optional<std::int64_t> ven;
    QDate data;
    std::optional<std::int64_t> tipoVenda;
    QString situacao;
    std::optional<std::int64_t> ctrl;
    std::optional<std::int64_t> ctrl2;
    std::optional<std::int64_t> tipoVendaSite;
    auto operator<=>(const PedidoAgrupado&) const = default;
};
std::vector<PedidoAgrupado> Agrupar(const std::vector<FilaTRP>& filas, std::optional<int> pdv);

// The sale type caption of statement A ("Balcão", "Delivery", ...), empty for other codes.
QString TipoDoAgrupado(std::optional<std::int64_t> tipoVenda);

// The lines of one order from its rows (the first one is the lead row), the place
// counter and the item line written last before it. Used by MontarPainel; shared with
// the tests' per-order reading.
struct DadosPedido {
    PedidoAgrupado grupo;
    QString descricao;
    QString numero;
    std::optional<QString> pager;
    std::optional<int> ordem;
};
void EscreverPedido(const DadosPedido& d, const std::vector<const FilaTRP*>& linhas, const ParametrosCarga& p,
                    double& ultimaQtde, Carga& carga);

// The order number shown: the table or card number, the sale control, or a counter
// pre-sale's random number ("0" without the pre-sale).
QString NumeroDoPedido(const PedidoAgrupado& g, const std::optional<QString>& ctrlAleatorio);

}  // namespace trp::area
