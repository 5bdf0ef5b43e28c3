// Presentation rules of the single-order view: layouts, captions, display values,
// colours and the production clock.

#include "views/exibicao_pedido.h"

#include "db/schema_names.h"

#include <cstdlib>

namespace trp {

namespace {
// Milliseconds in one day: used to wrap times of day around midnight and to turn whole days into
// milliseconds.
constexpr std::int64_t kMsPorDia = 24LL * 60 * 60 * 1000;

// Flags are compared trimmed and upper-cased, so stray spaces or lower case still match the
// constants.
QString maiusculo(const QString& s) { return s.trimmed().toUpper(); }
}  // namespace

// ---- Header layouts -------------------------------------------------------------

int EscolherLayoutCabecalho(const std::optional<ConfigCabecalhoLoja>& config) {
    // With no store configuration the design layout is used. Otherwise either of the first two
    // flags chooses Alto before CFG_CTRLIMPRUNICOBALCAODELIVERY is looked at.
    if (!config) return layout_cabecalho::Projeto;
    if (config->CFG_BALPEGARINF || config->CFG_DELPEGARINF) return layout_cabecalho::Alto;
    if (config->CFG_CTRLIMPRUNICOBALCAODELIVERY) return layout_cabecalho::ComSenha;
    return layout_cabecalho::SemSenha;
}

GeometriaCabecalho GeometriaDoLayout(int layout) {
    GeometriaCabecalho g;  // the design arrangement
    // Projeto and unknown numbers keep the defaults, and Alto only hides the password. The two
    // short layouts share a lower header, move the captions and items up and hide the additional
    // information. They then differ in whether the password shows and in where the order caption
    // sits.
    switch (layout) {
    case layout_cabecalho::Alto:
        g.senhaVisivel = false;
        break;
    case layout_cabecalho::ComSenha:
    case layout_cabecalho::SemSenha:
        g.alturaCabecalho = 35;
        g.topoLegendasColunas = 53;
        g.topoAreaItens = 82;
        g.topoProducao = 9;
        g.infAdicionalVisivel = false;
        if (layout == layout_cabecalho::ComSenha) {
            g.esquerdaLegendaSenha = 442;
            g.esquerdaPainelSenha = 509;
            g.esquerdaLegendaPedido = 281;
            g.esquerdaPainelPedido = 339;
        } else {
            g.senhaVisivel = false;
            g.esquerdaLegendaPedido = 420;
            g.esquerdaPainelPedido = 490;
            g.larguraPainelTipoVenda = 215;
        }
        break;
    default:
        break;
    }
    return g;
}

int AlturaAreaItens(int alturaPainelPedido, int alturaCabecalho) {
    // The item area is what the order panel leaves after the header, the column captions, the
    // button bar and a further fixed 28 pixels.
    return alturaPainelPedido - alturaCabecalho - medidas_pedido::AlturaLegendasColunas -
           medidas_pedido::AlturaBarraBotoes - 28;
}

// ---- Header captions by sale type ----------------------------------------------

LegendasCabecalho LegendasDoLayout(int layout) {
    // The captions start from the layout's positions, which LegendasParaTipoVenda may then
    // override per sale type.
    const GeometriaCabecalho g = GeometriaDoLayout(layout);
    LegendasCabecalho l;
    l.esquerdaLegendaPedido = g.esquerdaLegendaPedido;
    l.esquerdaPainelPedido = g.esquerdaPainelPedido;
    l.senhaVisivel = g.senhaVisivel;
    l.esquerdaLegendaSenha = g.esquerdaLegendaSenha;
    l.esquerdaPainelSenha = g.esquerdaPainelSenha;
    return l;
}

LegendasCabecalho LegendasParaTipoVenda(const LegendasCabecalho& padrao, int tipoVenda) {
    LegendasCabecalho l = padrao;
    // Mesa and Cartão put the control number in the password slot, at one fixed place and width,
    // and make it visible even in layouts that hide the password.
    auto controle = [&l] {
        l.legendaSenha = QStringLiteral("Controle:");
        l.esquerdaLegendaSenha = 470;
        l.larguraLegendaSenha = 85;
        l.esquerdaPainelSenha = 550;
        l.larguraPainelSenha = 60;
        l.senhaVisivel = true;
    };
    switch (tipoVenda) {
    case db::tipovenda::Mesa:
        l.legendaPedido = QStringLiteral("Mesa:");
        l.esquerdaLegendaPedido = 345;
        l.esquerdaPainelPedido = 405;
        l.larguraPainelPedido = 50;
        controle();
        break;
    case db::tipovenda::Cartao:
        l.legendaPedido = QStringLiteral("Cartão:");
        l.esquerdaLegendaPedido = 345;
        l.esquerdaPainelPedido = 410;
        l.larguraPainelPedido = 50;
        controle();
        break;
    // NF moves only the order caption and leaves the password fields as the layout set them. Any
    // other sale type returns the defaults unchanged.
    case db::tipovenda::NFManual:
        l.legendaPedido = QStringLiteral("NF:");
        l.esquerdaLegendaPedido = 377;
        l.esquerdaPainelPedido = 411;
        break;
    default:
        break;
    }
    return l;
}

// ---- Display values of an item row ----------------------------------------------

RegraTipoVenda RegraDoTipoVenda(const LinhaItem& linha) {
    RegraTipoVenda r;
    switch (linha.TRP_TIPOVENDA) {
    case db::tipovenda::Balcao:
        // A Balcão row with neither a positive sale control nor a positive site sale type shows
        // the fixed text "Papa-Fila". With either one, it shows the Balcão code's description
        // instead.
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
        // Mesa and Cartão share one rule: each names its own code and takes the order number from
        // the second control field.
        r.descricaoDoCodigo = linha.TRP_TIPOVENDA;
        r.origemPedido = OrigemNumeroPedido::ControleVenda2;
        break;
    case db::tipovenda::NFManual:
        r.descricaoDoCodigo = db::tipovenda::NFManual;
        r.origemPedido = OrigemNumeroPedido::NotaManual;
        break;
    default:
        break;
    }
    return r;
}

QString FormatarQtde(const LinhaItem& linha, QChar separadorDecimal) {
    const QString composto = maiusculo(linha.TRP_COMPOSTO);
    const QString combinado = maiusculo(linha.TRP_COMBINADO);
    const bool principal = linha.TRP_SEQAUX == db::SeqAuxPrincipal;
    // Composed items show a quantity only on the main row, and combined items show it on every
    // row. Plain items, with both flags at Nao, also always show it. Any other mix of flags leaves
    // the cell empty.
    const bool mostra = (composto == db::Sim && principal) || combinado == db::Sim ||
                        (composto == db::Nao && combinado == db::Nao);
    // A zero quantity also leaves the cell empty.
    if (!mostra || linha.TRP_QTDE.units == 0) return {};

    // "########0.####": up to four decimals, rounded, trailing zeros dropped.
    const std::int64_t dezMilesimos = linha.TRP_QTDE.unitsAtScale(-4);
    // For example, 2.5 becomes 25000 ten-thousandths: whole part 2, fraction "5000" chopped to
    // "5", so "2,5" with a comma separator. For -0.25 the absolute value gives "0,25", and the
    // sign is added afterwards, since -2500 / 10000 alone would lose it.
    const std::int64_t absoluto = std::llabs(dezMilesimos);
    QString texto = QString::number(absoluto / 10000);
    QString fracao = QStringLiteral("%1").arg(absoluto % 10000, 4, 10, QLatin1Char('0'));
    while (fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
    if (!fracao.isEmpty()) texto += separadorDecimal + fracao;
    if (dezMilesimos < 0) texto.prepend(QLatin1Char('-'));
    // Longer texts are cut to twelve characters.
    return texto.left(12);
}

QString FormatarHora(const QTime& hora) {
    // An invalid time leaves the cell empty.
    return hora.isValid() ? hora.toString(QStringLiteral("HH:mm:ss")) : QString();
}

ValoresExibicao ValoresSemConsulta(const LinhaItem& linha, QChar separadorDecimal) {
    ValoresExibicao v;
    v.Qtde = FormatarQtde(linha, separadorDecimal);
    const bool mesaOuCartao =
        linha.TRP_TIPOVENDA == db::tipovenda::Mesa || linha.TRP_TIPOVENDA == db::tipovenda::Cartao;
    // Mesa and Cartão rows show the control number as their password; other rows show the stored
    // password.
    v.senha = mesaOuCartao ? QString::number(linha.TRP_CTRLVENDA) : linha.TRP_SENHA;
    v.legendaSenhaControle = linha.TRP_TIPOVENDA == db::tipovenda::Cartao;
    // Non-main rows stop here with a blank sale type, so the time and order number appear only on
    // the main row.
    if (linha.TRP_SEQAUX != db::SeqAuxPrincipal) {
        v.Tipo_Venda = QStringLiteral(" ");
        return v;
    }
    v.Hora = FormatarHora(linha.TRP_HORA);
    const RegraTipoVenda regra = RegraDoTipoVenda(linha);
    // Only a fixed text is set here; a rule that names a code leaves Tipo_Venda empty.
    if (!regra.descricaoDoCodigo) v.Tipo_Venda = regra.textoFixo;
    // Delivery and NF rows get no order number here, and the second control field is cut to seven
    // characters.
    if (regra.origemPedido == OrigemNumeroPedido::ControleVenda) v.Pedido = QString::number(linha.TRP_CTRLVENDA);
    else if (regra.origemPedido == OrigemNumeroPedido::ControleVenda2) v.Pedido = linha.TRP_CTRLVENDA2.left(7);
    return v;
}

// ---- Header of the displayed order ----------------------------------------------

DadosCabecalho ComporCabecalho(const LinhaItem& primeira, const ValoresExibicao& valores) {
    DadosCabecalho d;
    // The sale type and the additional information are each prefixed with one space.
    d.tipoVenda = QLatin1Char(' ') + valores.Tipo_Venda;
    d.pedido = valores.Pedido;
    d.senha = valores.senha;
    d.momento = valores.Hora;
    d.infAdicional = QLatin1Char(' ') + primeira.TRP_INFADICIONAL;
    d.legendaSenhaControle = valores.legendaSenhaControle;
    return d;
}

DadosCabecalho CabecalhoVazio() { return DadosCabecalho{}; }

// ---- Grid colours and status icons ----------------------------------------------

CoresLinha CoresDaLinha(const QString& situacao, bool selecionada) {
    CoresLinha c;
    c.textoDeDestaque = selecionada;
    // Open rows are red, cancelled rows grey and every other status green. A selected row takes a
    // darker shade of its colour.
    if (situacao == db::situacao::Aberto) {
        c.texto = Qt::white;
        c.fundo = selecionada ? QColor(0xD2, 0x00, 0x00) : QColor(0xFF, 0x00, 0x00);
    } else if (situacao == db::situacao::Cancelado) {
        c.texto = Qt::white;
        c.fundo = selecionada ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0xC0, 0xC0);
    } else {
        c.texto = Qt::black;
        c.fundo = selecionada ? QColor(0x00, 0x80, 0x40) : QColor(0xC0, 0xDC, 0xC0);
    }
    return c;
}

int IconeDaSituacao(const QString& situacao) {
    // Only Baixado and Cancelado get an icon index; any other status gives -1.
    if (situacao == db::situacao::Baixado) return 3;
    if (situacao == db::situacao::Cancelado) return 1;
    return -1;
}

// ---- Production clock and time rules --------------------------------------------

QString TextoTempoProducao(const QDateTime& hrServer, const std::optional<QTime>& hrProducaoIni) {
    // Without a start time, the clock shows the server's time of day. With one, it shows the
    // elapsed time wrapped into a day. For example, server 00:10:00 and start 23:50:00 give
    // (600000 - 85800000) % 86400000 = -85200000, plus a day = 1200000, which is 00:20:00.
    std::int64_t ms = hrServer.time().msecsSinceStartOfDay();
    if (hrProducaoIni) {
        // A start time that is present but invalid counts as midnight.
        const QTime inicio = hrProducaoIni->isValid() ? *hrProducaoIni : QTime(0, 0);
        ms = ((ms - inicio.msecsSinceStartOfDay()) % kMsPorDia + kMsPorDia) % kMsPorDia;
    }
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)).toString(QStringLiteral("HH:mm:ss"));
}

std::int64_t TempoDecorridoPedido(const QDateTime& servidor, const QDate& caiData, const QTime& trpHora) {
    // An invalid order time counts as midnight.
    const QTime hora = trpHora.isValid() ? trpHora : QTime(0, 0);
    QDate inicio = caiData;
    // An earlier date whose hour has already come round again today is moved one day on. So 10:00
    // yesterday, seen at 11:00 today, counts from 10:00 today and gives 3600 seconds.
    if (caiData < servidor.date() && hora <= servidor.time()) inicio = caiData.addDays(1);
    // Whole days and times of day apart, so no time-zone change gets in between.
    const std::int64_t ms = (servidor.date().toJulianDay() - inicio.toJulianDay()) * kMsPorDia +
                            servidor.time().msecsSinceStartOfDay() - hora.msecsSinceStartOfDay();
    // The absolute value is taken in whole seconds, so a start after the server time still gives a
    // positive count.
    return std::llabs(ms) / 1000;
}

int ImagemCabecalhoPorTempo(std::int64_t decorrido, std::int64_t limite) {
    // Only strictly over the limit turns red; at exactly the limit the header stays blue.
    return decorrido > limite ? imagem_cabecalho::Vermelha : imagem_cabecalho::Azul;
}

// Uses the same strict comparison as the header picture, so both change together.
bool PedidoPassouDoTempo(std::int64_t decorrido, std::int64_t limite) { return decorrido > limite; }

}  // namespace trp
