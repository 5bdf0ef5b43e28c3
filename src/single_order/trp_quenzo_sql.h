#pragma once
// The statements of the single-order view that read the displayed order and the
// pending orders. Every value goes in through the SQL literal helpers.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>

namespace trp::sql_pedido {

// The rows of one order (statement I); a pre-sale (ven 0 or less) is told apart from
// the others of the same date and start time by its TRP_CTRLVENDA.
QString itensPedido(std::int32_t loja, std::int32_t trp, std::int64_t ven, std::int64_t ctrl, const QTime& hora,
                    const QDate& data);

// The columns of statement I, for an item list opened empty.
QStringList colunasItensPedido();

// The open order with that production start time and the lowest MIN_SEQ (statement R,
// after an order completion).
QString reselecionarPedido(std::int32_t loja, std::int32_t trp, const QTime& hora);

// The rows of a sale on the station (statement S).
QString seqSalvo(std::int32_t loja, std::int32_t trp, std::int64_t ven, const QDate& data);

// The open order that started production at that time of day, lowest MIN_SEQ first
// ("Pendente").
QString pedidoPendente(std::int32_t loja, std::int32_t trp, const QTime& hora);

// The station's oldest open order (by business date, start time, MIN_SEQ): what an
// empty screen takes up, so orders never wait unseen.
QString pedidoAbertoMaisAntigo(std::int32_t loja, std::int32_t trp);

// Any open row of the station (the pending check).
QString linhaAberta(std::int32_t loja, std::int32_t trp);

}  // namespace trp::sql_pedido
