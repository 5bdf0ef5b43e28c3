/*
 * Decides how the all-items grid shows a row: its display texts, whether it is overdue and its
 * colours. LinhaPrincipalAcima finds the order's main row at or above a given row.
 */
#include "all_items/exibicao_todos.h"

#include "db/schema_names.h"

#include <algorithm>

namespace trp {

namespace {
const QColor kVermelho(0xFF, 0x00, 0x00);
const QColor kVermelhoSelecionado(0xD2, 0x00, 0x00);
const QColor kVerde(0xC0, 0xDC, 0xC0);
const QColor kVerdeSelecionado(0x00, 0x80, 0x00);
const QColor kPrata(0xC0, 0xC0, 0xC0);
const QColor kCinzaSelecionado(0x80, 0x80, 0x80);
}  // namespace

ValoresTodos ValoresDaLinhaTodos(const LinhaItem& linha, const DescricaoTipo& descricao, QChar separadorDecimal) {
    ValoresTodos v;
    v.Qtde = FormatarQtde(linha, separadorDecimal);
    // Auxiliary rows show only their quantity; their type cell holds a single space rather than
    // being empty.
    if (linha.TRP_SEQAUX != db::SeqAuxPrincipal) {
        v.Tipo_Venda = QStringLiteral(" ");
        return v;
    }
    v.Hora = FormatarHora(linha.TRP_HORA);
    const QString ctrl = QString::number(linha.TRP_CTRLVENDA);
    // Each sale type sets the label, the description given by the callback for the site type (cut
    // to 20 characters) and the order shown (cut to 7).
    auto tipo = [&](const char* nome, int codigo, const QString& pedido) {
        v.Tipo_Venda = QString::fromUtf8(nome);
        v.Tipo_VendaRes = descricao(linha.VIT_TIPOVENDASITE, codigo).left(20);
        v.Pedido = pedido.left(7);
    };
    switch (linha.TRP_TIPOVENDA) {
    case db::tipovenda::Balcao:
        // A counter row with VEN_CONTROLE of 0 or less is shown as Papa-Fila, and its description
        // falls back to that label when VIT_TIPOVENDASITE is below 1.
        if (linha.VEN_CONTROLE > 0) {
            tipo("Balcão", db::tipovenda::Balcao, ctrl);
        } else {
            tipo("Papa-Fila", db::tipovenda::Balcao, ctrl);
            if (linha.VIT_TIPOVENDASITE < 1) v.Tipo_VendaRes = QStringLiteral("Papa-Fila");
        }
        break;
    case db::tipovenda::Delivery: tipo("Delivery", db::tipovenda::Delivery, ctrl); break;
    // Table and card rows show TRP_CTRLVENDA2 instead of the control number.
    case db::tipovenda::Mesa: tipo("Mesa", db::tipovenda::Mesa, linha.TRP_CTRLVENDA2); break;
    case db::tipovenda::Cartao: tipo("Cartão", db::tipovenda::Cartao, linha.TRP_CTRLVENDA2); break;
    case db::tipovenda::NFManual: tipo("NF Manual", db::tipovenda::NFManual, ctrl); break;
    // An unknown type leaves the type, description and order empty, while Hora and Qtde are still
    // filled.
    default: break;
    }
    return v;
}

bool LinhaVencida(const QString& situacao, bool mudarCor, std::int64_t decorrido, std::int64_t limite) {
    // Only open rows can be overdue, and only when colour changing is on; a row exactly at the
    // limit is not overdue.
    return mudarCor && situacao == db::situacao::Aberto && decorrido > limite;
}

CoresTodos CoresDaLinhaTodos(const QString& situacao, bool vencida, bool selecionada) {
    // Cancelled takes precedence over overdue. The third field is true for selected cancelled and
    // selected normal rows, and false otherwise.
    if (situacao == db::situacao::Cancelado)
        return selecionada ? CoresTodos{Qt::black, kCinzaSelecionado, true} : CoresTodos{Qt::black, kPrata, false};
    if (vencida)
        return selecionada ? CoresTodos{Qt::white, kVermelhoSelecionado, false}
                           : CoresTodos{Qt::yellow, kVermelho, false};
    return selecionada ? CoresTodos{Qt::black, kVerdeSelecionado, true} : CoresTodos{Qt::black, kVerde, false};
}

// Steps up from the clamped row while its SeqAux is 2 or more, stopping at row 0 at worst. With
// seqAux {1,2,2,1,2}, row 2 gives 0, and row 9 clamps to 4 and gives 3; an empty list gives -1.
int LinhaPrincipalAcima(const std::vector<int>& seqAux, int linha) {
    if (seqAux.empty()) return -1;
    int i = std::clamp(linha, 0, static_cast<int>(seqAux.size()) - 1);
    while (i > 0 && seqAux[static_cast<std::size_t>(i)] >= 2) --i;
    return i;
}

}  // namespace trp
