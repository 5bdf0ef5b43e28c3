/*
 * Builds the order search statement and runs it for the search dialog. TiposVendaConsulta fixes
 * the list whose positions stand for sale-type codes. SQLConsultarPedido turns a list position and
 * a typed number into a query on TRP for the station's store and TRP code.
 * ConsultarLogica::Consultar runs that query on the main transaction and reads the key of the
 * first row. When nothing usable comes back, Avisar shows a warning, adding the reason from
 * por_que when the number is a well-formed one.
 */
#include "single_order/consultar.h"

#include "core/chave_nula.h"
#include "core/dialogos.h"
#include "core/funcoes_texto.h"
#include "core/por_que.h"
#include "db/schema_names.h"
#include "db/sql_text.h"

namespace trp {

namespace {
const QString kPapaFila = QStringLiteral("PAPA-FILA");
constexpr int kIndiceBalcao = 0;

bool ehPapaFila(int indice) {
    const QStringList& tipos = TiposVendaConsulta();
    // Only the entry whose uppercase form is "PAPA-FILA" matches, which in the list is the last
    // one. An index outside the list, such as -1 from an empty combo box, is never papa-fila.
    return indice >= 0 && indice < tipos.size() && tipos[indice].toUpper() == kPapaFila;
}

// Returns true for an empty string, so callers check for emptiness first.
bool soDigitos(const QString& texto) {
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
}  // namespace

const QStringList& TiposVendaConsulta() {
    static const QStringList tipos = {QStringLiteral("Balcão"),  QStringLiteral("Delivery"),
                                      QStringLiteral("Mesa"),    QStringLiteral("Cartão"),
                                      QStringLiteral("NF Manual"), QStringLiteral("Papa-fila")};
    return tipos;
}

QString SQLConsultarPedido(std::int64_t loja, std::int64_t trp, int indiceTipoVenda, const QString& numero) {
    QString sql = QStringLiteral("SELECT FIRST 1 TRP_HRPRODUCAOINI, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA FROM TRP "
                                 "WHERE LOJ_CODIGO = ") +
                  db::sql::integer(loja) + QStringLiteral(" AND TRP_CODIGO = ") + db::sql::integer(trp) +
                  QStringLiteral(" AND ");
    // Papa-fila searches code 1 orders that have no sale control. Any other position maps to its
    // code by adding one, so "Mesa" at position 2 searches TRP_TIPOVENDA = 3.
    if (ehPapaFila(indiceTipoVenda))
        sql += QStringLiteral("TRP_TIPOVENDA = 1 AND VEN_CONTROLE = 0");
    else
        sql += QStringLiteral("TRP_TIPOVENDA = ") + db::sql::integer(indiceTipoVenda + 1);
    const QString n = numero.trimmed();
    // A blank number adds neither the number filter nor the ordering, and FIRST 1 then takes
    // whichever order of that sale type the database returns first. A non-digit or
    // longer-than-nine-digit entry is compared with -1 instead of its value. Nine digits always
    // fit an int.
    if (!EstaVazio(n)) {
        // The field takes digits only; anything else cannot be an order number.
        sql += QStringLiteral(" AND TRP_CTRLVENDA = ") +
               (soDigitos(n) && n.size() <= 9 ? db::sql::integer(n.toLongLong()) : QStringLiteral("-1"));
        // Order numbers start again every business date and pre-sales share the sales'
        // numbers: today's order is the one meant, and a sale rather than a pre-sale.
        sql += QStringLiteral(" ORDER BY CAI_DATA DESC, VEN_CONTROLE DESC");
    }
    return sql;
}

void ConsultarLogica::Avisar(const QString& texto, int indiceTipoVenda, const QString& numero) {
    const QString n = numero.trimmed();
    std::optional<QString> motivo;
    // A reason is asked for only when the number is made of at most MaxDigitosPedidoConsulta (5)
    // digits.
    if (!n.isEmpty() && soDigitos(n) && n.size() <= MaxDigitosPedidoConsulta) {
        por_que::Pergunta p;
        p.papaFila = ehPapaFila(indiceTipoVenda);
        // A papa-fila order is asked about as a counter order with its own flag set.
        p.tipoVenda = p.papaFila ? db::tipovenda::Balcao : indiceTipoVenda + 1;
        p.numero = n.toLongLong();
        motivo = por_que::PorQueNaoEsta(md_, p);
    }
    // Without a reason, ComMotivo leaves the text unchanged, and the equality check passed below
    // then selects the larger letters.
    const QString mensagem = por_que::ComMotivo(texto, motivo);
    // With the reason on a second line the text takes the smaller letters, which hold it.
    ExibirMensagem(QStringLiteral("Aviso"), mensagem, mensagem == texto);
}

std::optional<PedidoEncontrado> ConsultarLogica::Consultar(int indiceTipoVenda, const QString& numero) {
    Query q;
    md_.Consultar(SQLConsultarPedido(md_.iLojaPadrao, md_.iTRP_CODIGO, indiceTipoVenda, numero), q,
                  transacao::Principal);
    // An empty result warns and returns nothing, and no fields are read.
    if (q->isEmpty()) {
        Avisar(QStringLiteral("Pedido não encontrado."), indiceTipoVenda, numero);
        return std::nullopt;
    }
    PedidoEncontrado p;
    p.TRP_HRPRODUCAOINI = chave::Hora(q->fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")));
    p.CAI_DATA = q->fieldByName(QStringLiteral("CAI_DATA")).asDate();
    p.VEN_CONTROLE = q->fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger();
    p.TRP_CTRLVENDA = q->fieldByName(QStringLiteral("TRP_CTRLVENDA")).asInteger();
    // Index 0 is "Balcão". A row with no positive sale control is a pre-sale, which is found
    // through "Papa-fila" instead. The trailing space is the only difference from the other
    // message.
    if (indiceTipoVenda == kIndiceBalcao && p.VEN_CONTROLE <= 0) {
        // A counter order that is still a pre-sale is searched as "Papa-fila".
        Avisar(QStringLiteral("Pedido não encontrado. "), indiceTipoVenda, numero);
        return std::nullopt;
    }
    return p;
}

}  // namespace trp
