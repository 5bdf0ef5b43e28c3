// Order rules every view shares: display values and time rules.

#include "core/regras_pedido.h"

#include "db/schema_names.h"

#include <cstdlib>

namespace trp {

namespace {
// 86,400,000 milliseconds, used to wrap and to count whole days.
constexpr std::int64_t kMsPorDia = 24LL * 60 * 60 * 1000;

// Trimmed and upper-cased, so spacing and case do not affect the comparisons with db::Sim and
// db::Nao.
QString maiusculo(const QString& s) { return s.trimmed().toUpper(); }
}  // namespace

// ---- Display values of an item row ----------------------------------------------

RegraTipoVenda RegraDoTipoVenda(const LinhaItem& linha) {
    RegraTipoVenda r;
    switch (linha.TRP_TIPOVENDA) {
    case db::tipovenda::Balcao:
        // "Papa-Fila" only when both VEN_CONTROLE and VIT_TIPOVENDASITE are 0 or below. Either way
        // the number comes from TRP_CTRLVENDA.
        if (linha.VEN_CONTROLE <= 0 && linha.VIT_TIPOVENDASITE <= 0) r.textoFixo = QStringLiteral("Papa-Fila");
        else r.descricaoDoCodigo = db::tipovenda::Balcao;
        r.origemPedido = OrigemNumeroPedido::ControleVenda;
        break;
    case db::tipovenda::Delivery:
        r.descricaoDoCodigo = db::tipovenda::Delivery;
        r.origemPedido = OrigemNumeroPedido::Delivery;
        break;
    case db::tipovenda::Mesa:
    case db::tipovenda::Cartao:
        r.descricaoDoCodigo = linha.TRP_TIPOVENDA;
        r.origemPedido = OrigemNumeroPedido::ControleVenda2;
        break;
    case db::tipovenda::NFManual:
        r.descricaoDoCodigo = db::tipovenda::NFManual;
        r.origemPedido = OrigemNumeroPedido::NotaManual;
        break;
    // Unknown codes keep no description, an empty text and origin Nenhuma.
    default:
        break;
    }
    return r;
}

QString FormatarQtde(const LinhaItem& linha, QChar separadorDecimal) {
    const QString composto = maiusculo(linha.TRP_COMPOSTO);
    const QString combinado = maiusculo(linha.TRP_COMBINADO);
    const bool principal = linha.TRP_SEQAUX == db::SeqAuxPrincipal;
    // Example: a component row (not principal) of a composite that is not combined has composto S
    // and combinado N, fails all three tests and shows nothing.
    const bool mostra = (composto == db::Sim && principal) || combinado == db::Sim ||
                        (composto == db::Nao && combinado == db::Nao);
    if (!mostra || linha.TRP_QTDE.units == 0) return {};

    // "########0.####": up to four decimals, rounded, trailing zeros dropped.
    const std::int64_t dezMilesimos = linha.TRP_QTDE.unitsAtScale(-4);
    const std::int64_t absoluto = std::llabs(dezMilesimos);
    // The whole part and fraction come from the absolute value, so the sign is added once at the
    // end. Example: 2.5 gives 25000, so "2" and "5000", which is trimmed to "5", giving "2,5".
    QString texto = QString::number(absoluto / 10000);
    QString fracao = QStringLiteral("%1").arg(absoluto % 10000, 4, 10, QLatin1Char('0'));
    while (fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
    if (!fracao.isEmpty()) texto += separadorDecimal + fracao;
    if (dezMilesimos < 0) texto.prepend(QLatin1Char('-'));
    // Capped at twelve characters.
    return texto.left(12);
}

QString FormatarHora(const QTime& hora) {
    return hora.isValid() ? hora.toString(QStringLiteral("HH:mm:ss")) : QString();
}

ValoresExibicao ValoresSemConsulta(const LinhaItem& linha, QChar separadorDecimal) {
    ValoresExibicao v;
    v.Qtde = FormatarQtde(linha, separadorDecimal);
    const bool mesaOuCartao =
        linha.TRP_TIPOVENDA == db::tipovenda::Mesa || linha.TRP_TIPOVENDA == db::tipovenda::Cartao;
    // Tables and cards show their sale control as the ticket; the other types show TRP_SENHA.
    v.senha = mesaOuCartao ? QString::number(linha.TRP_CTRLVENDA) : linha.TRP_SENHA;
    v.legendaSenhaControle = linha.TRP_TIPOVENDA == db::tipovenda::Cartao;
    // Component rows stop here: one space as the type, and no Hora or Pedido.
    if (linha.TRP_SEQAUX != db::SeqAuxPrincipal) {
        v.Tipo_Venda = QStringLiteral(" ");
        return v;
    }
    v.Hora = FormatarHora(linha.TRP_HORA);
    const RegraTipoVenda regra = RegraDoTipoVenda(linha);
    // With a code to describe, Tipo_Venda stays empty for the caller's look-up.
    if (!regra.descricaoDoCodigo) v.Tipo_Venda = regra.textoFixo;
    // Delivery and manual-invoice numbers are left empty here. TRP_CTRLVENDA2 is cut to seven
    // characters.
    if (regra.origemPedido == OrigemNumeroPedido::ControleVenda) v.Pedido = QString::number(linha.TRP_CTRLVENDA);
    else if (regra.origemPedido == OrigemNumeroPedido::ControleVenda2) v.Pedido = linha.TRP_CTRLVENDA2.left(7);
    return v;
}

// ---- Production clock and time rules --------------------------------------------

QString TextoTempoProducao(const QDateTime& hrServer, const std::optional<QTime>& hrProducaoIni) {
    std::int64_t ms = hrServer.time().msecsSinceStartOfDay();
    if (hrProducaoIni) {
        // An invalid start counts from midnight.
        const QTime inicio = hrProducaoIni->isValid() ? *hrProducaoIni : QTime(0, 0);
        // The double modulo keeps the result within one day. Example: start 23:50, server 00:10
        // gives -85,200,000 ms, which wraps to 1,200,000 ms, shown as 00:20:00.
        ms = ((ms - inicio.msecsSinceStartOfDay()) % kMsPorDia + kMsPorDia) % kMsPorDia;
    }
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)).toString(QStringLiteral("HH:mm:ss"));
}

std::int64_t TempoDecorridoPedido(const QDateTime& servidor, const QDate& caiData, const QTime& trpHora) {
    return std::llabs(TempoDecorridoComSinal(servidor, caiData, trpHora));
}

std::int64_t TempoDecorridoComSinal(const QDateTime& servidor, const QDate& caiData, const QTime& trpHora) {
    const QTime hora = trpHora.isValid() ? trpHora : QTime(0, 0);
    QDate inicio = caiData;
    // Example: a past business date with order time 00:30 and server time 01:00 is taken as one
    // day later, giving 30 minutes; order time 23:00 keeps its date. Only one day is ever added.
    if (caiData < servidor.date() && hora <= servidor.time()) inicio = caiData.addDays(1);
    // Whole days and times of day apart, so no time-zone change gets in between.
    const std::int64_t ms = (servidor.date().toJulianDay() - inicio.toJulianDay()) * kMsPorDia +
                            servidor.time().msecsSinceStartOfDay() - hora.msecsSinceStartOfDay();
    // Integer division drops any part of a second.
    return ms / 1000;
}

int ImagemCabecalhoPorTempo(std::int64_t decorrido, std::int64_t limite) {
    return decorrido > limite ? imagem_cabecalho::Vermelha : imagem_cabecalho::Azul;
}

// An elapsed time equal to the limit is not yet past it.
bool PedidoPassouDoTempo(std::int64_t decorrido, std::int64_t limite) { return decorrido > limite; }

}  // namespace trp
