// Display values of item rows with their look-ups, for every view that lists items.

#include "core/calculadora_exibicao.h"

#include "core/consultas.h"
#include "db/schema_names.h"
#include "db/sql_text.h"

#include <QLocale>

namespace trp {

LinhaItem LinhaItemAtual(const db::Dataset& cdsTRP) {
    auto f = [&cdsTRP](const char* nome) -> const db::Value& { return cdsTRP.fieldByName(QLatin1String(nome)); };
    LinhaItem l;
    l.TRP_SEQ = static_cast<int>(f("TRP_SEQ").asInteger());
    l.TRP_SEQAUX = static_cast<int>(f("TRP_SEQAUX").asInteger());
    l.TRP_TIPOVENDA = static_cast<int>(f("TRP_TIPOVENDA").asInteger());
    l.VIT_TIPOVENDASITE = static_cast<int>(f("VIT_TIPOVENDASITE").asInteger());
    l.VEN_CONTROLE = f("VEN_CONTROLE").asInteger();
    l.TRP_CTRLVENDA = f("TRP_CTRLVENDA").asInteger();
    l.TRP_CTRLVENDA2 = f("TRP_CTRLVENDA2").asString();
    l.TRP_SENHA = f("TRP_SENHA").asString();
    l.CAI_DATA = f("CAI_DATA").asDate();
    l.TRP_HORA = f("TRP_HORA").asTime();
    l.TRP_QTDE = f("TRP_QTDE").asDecimal();
    l.TRP_COMPOSTO = f("TRP_COMPOSTO").asString();
    l.TRP_COMBINADO = f("TRP_COMBINADO").asString();
    l.TRP_INFADICIONAL = f("TRP_INFADICIONAL").asString();
    l.TRP_SITUACAO = f("TRP_SITUACAO").asString();
    return l;
}

CalculadoraExibicao::CalculadoraExibicao(TMD& md, DescricoesTipoVenda* textos)
    : md_(md), textos_(textos), separador_(QLocale().decimalPoint().at(0)) {}

ValoresExibicao CalculadoraExibicao::Calcular(const LinhaItem& linha) {
    ValoresExibicao v = ValoresSemConsulta(linha, separador_);
    if (linha.TRP_SEQAUX != db::SeqAuxPrincipal) return v;
    const RegraTipoVenda regra = RegraDoTipoVenda(linha);
    if (regra.descricaoDoCodigo) v.Tipo_Venda = descricao(linha.VIT_TIPOVENDASITE, *regra.descricaoDoCodigo);
    if (const auto numero = numeroPedido(regra.origemPedido, linha)) v.Pedido = *numero;
    return v;
}

QString CalculadoraExibicao::descricao(int codigoSite, int tipoVenda) {
    const QString chave = QStringLiteral("T%1/%2").arg(QString::number(codigoSite), QString::number(tipoVenda));
    auto it = cache_.constFind(chave);
    if (it != cache_.constEnd()) return *it;
    const QString texto =
        (textos_ ? (*textos_)(md_, codigoSite, tipoVenda) : DescricaoTipoVenda(md_, codigoSite, tipoVenda)).left(20);
    cache_.insert(chave, texto);
    return texto;
}

// Nothing when the order number needs no look-up. Both numbers are read in the
// principal transaction: the auxiliary one keeps the snapshot of its start for the
// whole run and would never see a delivery or an invoice written after it.
std::optional<QString> CalculadoraExibicao::numeroPedido(OrigemNumeroPedido origem, const LinhaItem& linha) {
    QString tabela;
    if (origem == OrigemNumeroPedido::Delivery) tabela = QStringLiteral("SELECT VDE_NUMPEDIDO FROM VENDADELIVERY");
    else if (origem == OrigemNumeroPedido::NotaManual) tabela = QStringLiteral("SELECT VMA_NUMERO FROM VENDAMANUAL");
    else return std::nullopt;

    const QString sql = tabela + QStringLiteral(" WHERE LOJ_CODIGO = ") + db::sql::integer(md_.iLojaPadrao) +
                        QStringLiteral(" AND CAI_DATA = ") + db::sql::date(linha.CAI_DATA) +
                        QStringLiteral(" AND VEN_CONTROLE = ") + db::sql::integer(linha.VEN_CONTROLE);
    auto it = cache_.constFind(sql);
    if (it != cache_.constEnd()) return *it;
    Query q;
    md_.Consultar(sql, q, transacao::Principal);
    // A missing delivery or manual-invoice row leaves the number empty.
    const QString numero = q->isEmpty() ? QString() : q->value(0, 0).asString().left(7);
    cache_.insert(sql, numero);
    return numero;
}

}  // namespace trp
