#pragma once
// The statements that stamp a completion's finish time on the sale and pre-sale items
// of the rows it produced. Plain functions of their values.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>

namespace trp::baixa {

// The situations that the order scope treats as open: the single-order view completes
// 'A' rows only, the all-items view (and the sale scope) 'A' and 'C' rows.
enum class SituacoesAbertas { Aberto, AbertoOuCancelado };

// What every statement of one completion shares.
struct Contexto {
    std::int32_t loja = 0;  // iLojaPadrao
    std::int32_t trp = 0;   // iTRP_CODIGO
    QTime fim;              // the finish time, whole seconds; none clears the items' times
};

// A comma-separated list of integers as SelecionarItem builds it ("12,13,14"), checked
// and written back with the SQL literal helpers. Throws std::invalid_argument when an
// element is not an integer.
QString listaInteiros(const QString& lista);

// {lanctos}: the VIT_NUMLANCTO of the produced rows, which number the sale's items and
// the pre-sale's alike.
QString sqlV1(const Contexto& c, const QDate& data, std::int64_t ven, const QString& lanctos);
QString sqlP1(const Contexto& c, std::int64_t ctrl, const QString& lanctos);

// The statements of a write's block that stamp those items: the sale's; or the
// pre-sale's (ven below 1), then those of the sale it became, when it did (the first
// of its items with a VEN_CONTROLE, read into the block's variable V).
QStringList carimbosDoBloco(const Contexto& c, const QDate& data, std::int64_t ven, std::int64_t ctrl,
                            const QString& lanctos);

}  // namespace trp::baixa
