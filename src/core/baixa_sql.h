#pragma once
// The statements that mark production rows as produced and stamp the finish time on
// the sale and pre-sale items. Plain functions of their values, so every view runs
// the same text and the variants of the area view and the order board sit beside them.

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

namespace trp::baixa {

// The situations that the order scope treats as open: the single-order view completes
// 'A' rows only, the all-items view (and the sale scope) 'A' and 'C' rows.
enum class SituacoesAbertas { Aberto, AbertoOuCancelado };

// What every statement of one completion shares.
struct Contexto {
    std::int32_t loja = 0;  // iLojaPadrao
    std::int32_t trp = 0;   // iTRP_CODIGO
    QTime fim;              // the finish time, whole seconds
};

// The condition on T.TRP_SITUACAO of the order scope's statements.
QString condicaoSituacao(SituacoesAbertas situacoes);

// A comma-separated list of integers as SelecionarItem builds it ("12,13,14"), checked
// and written back with the SQL literal helpers. Throws std::invalid_argument when an
// element is not an integer.
QString listaInteiros(const QString& lista);

// Item scope: {seqs} and {lanctos} are lists of TRP_SEQ and VIT_NUMLANCTO of the group.
QString sqlT1(const Contexto& c, std::int64_t ven, const QDate& data, const QString& seqs);
QString sqlV1(const Contexto& c, const QDate& data, std::int64_t ven, const QString& lanctos);
QString sqlP1(const Contexto& c, std::int64_t ctrl, const QString& lanctos);
QString sqlQ1(std::int32_t loja, std::int64_t ctrl, const QString& lanctos);

// Order scope: the sub-selects of V2 and P2 take every row of the sale (pre-sale) on
// the station that is still open, whatever its production start.
// venDasLinhas: the sale number the rows carry when it is not the stamped sale's own
// (a pre-sale's rows keep the pre-sale's number after it became a sale).
QString sqlV2(const Contexto& c, const QDate& data, std::int64_t ven, SituacoesAbertas situacoes,
              std::optional<std::int64_t> venDasLinhas = std::nullopt);
QString sqlP2(const Contexto& c, std::int64_t ctrl, SituacoesAbertas situacoes);
QString sqlQ2(std::int32_t loja, std::int64_t ctrl);
// The order's rows: by VEN_CONTROLE for a sale (ven >= 1), by TRP_CTRLVENDA otherwise.
QString sqlT2(const Contexto& c, std::int64_t ven, std::int64_t ctrl, const QDate& data, const QTime& ini,
              SituacoesAbertas situacoes);

// Sale scope: every open or cancelled row of the sale on the station, whatever its
// date and production start.
QString sqlT3(const Contexto& c, std::int64_t ven, std::int64_t ctrl);

}  // namespace trp::baixa
