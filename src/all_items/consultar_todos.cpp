/*
 * Searches the station's open orders from the all-items view. Consultar checks the typed number
 * and runs the query for the chosen button's sale type. On a hit it returns the order's key from
 * the first row; otherwise it shows a warning, adding the reason from por_que when the number was
 * a valid one.
 */
#include "all_items/consultar_todos.h"

#include "core/chave_nula.h"
#include "core/dialogos.h"
#include "core/funcoes_texto.h"
#include "core/por_que.h"
#include "db/schema_names.h"
#include "all_items/trp_quenzo_todos_sql.h"

namespace trp {

namespace {
const QString kAviso = QStringLiteral("Aviso");

// True only for a nonempty string of ASCII digits, so "" and "12a" are both rejected.
bool soDigitos(const QString& texto) {
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !texto.isEmpty();
}
}  // namespace

// The labels follow the order of the botao_tipo_venda constants, so a button index also indexes
// this list.
const QStringList& BotoesTipoVendaTodos() {
    static const QStringList botoes = {QStringLiteral("Balcão"), QStringLiteral("Delivery"),
                                       QStringLiteral("Mesa"),   QStringLiteral("Cartão"),
                                       QStringLiteral("Papa-Fila"), QStringLiteral("NF Manual")};
    return botoes;
}

// Papa-Fila and any unknown index fall to the counter's code. Papa-Fila is told apart only by the
// separate flag passed to the query.
int CodigoTipoVendaDoBotao(int botao) {
    switch (botao) {
    case botao_tipo_venda::Delivery: return db::tipovenda::Delivery;
    case botao_tipo_venda::Mesa: return db::tipovenda::Mesa;
    case botao_tipo_venda::Cartao: return db::tipovenda::Cartao;
    case botao_tipo_venda::NFManual: return db::tipovenda::NFManual;
    default: return db::tipovenda::Balcao;
    }
}

std::optional<VendaEncontrada> ConsultarTodosLogica::Consultar(int botao, const QString& numero) {
    const QString n = numero.trimmed();
    if (EstaVazio(n)) {
        ExibirMensagem(kAviso, QStringLiteral("Preencha o campo PEDIDO."), true);
        return std::nullopt;
    }
    std::optional<VendaEncontrada> venda;
    // The field takes up to six digits; anything else cannot be an order number.
    if (soDigitos(n) && n.size() <= MaxDigitosPedidoTodos) {
        Query q;
        // The number has at most six digits here, so toLongLong cannot overflow.
        md_.Consultar(sql_todos::consultarPedido(md_.iLojaPadrao, md_.iTRP_CODIGO, CodigoTipoVendaDoBotao(botao),
                                                 botao == botao_tipo_venda::PapaFila, n.toLongLong()),
                      q, transacao::Principal);
        if (!q->isEmpty()) {
            venda = VendaEncontrada{q->fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger(),
                                    q->fieldByName(QStringLiteral("TRP_CTRLVENDA")).asInteger(),
                                    q->fieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                    chave::Hora(q->fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")))};
            // A counter order that is still a pre-sale is searched as "Papa-Fila".
            if (botao == botao_tipo_venda::Balcao && venda->VEN_CONTROLE <= 0) venda.reset();
        }
    }
    // Reached both when no row answered and when Balcão found only a pre-sale. A number with
    // non-digits or more than six digits gets the message without a reason.
    if (!venda) {
        std::optional<QString> motivo;
        if (soDigitos(n) && n.size() <= MaxDigitosPedidoTodos) {
            por_que::Pergunta p;
            p.papaFila = botao == botao_tipo_venda::PapaFila;
            p.tipoVenda = CodigoTipoVendaDoBotao(botao);
            // The number the grid shows: a table's or a card's own number for those types.
            p.numeroDaMesa = p.tipoVenda == db::tipovenda::Mesa || p.tipoVenda == db::tipovenda::Cartao;
            p.numero = n.toLongLong();
            motivo = por_que::PorQueNaoEsta(md_, p);
        }
        ExibirMensagem(kAviso, por_que::ComMotivo(QStringLiteral("Pedido não encontrado ou já produzido."), motivo),
                       false);
    }
    return venda;
}

}  // namespace trp
