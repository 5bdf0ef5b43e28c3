/*
 * Turns the panel query's rows into the area view's display lines. LerFilas copies each row, or
 * only one till's rows, into a FilaTRP. Agrupar reduces the rows to distinct orders by production
 * start and sale fields. MontarPainel walks those orders, completes overdue ones through a
 * callback, and has EscreverPedido emit header, information and item lines plus per-order totals.
 * ImpressaoDaCarga hashes the parameters and rows so a caller can tell whether a reload would
 * write the same lines, and an optional memory reuses an order's item lines across loads.
 */
#include "area/carga_area.h"

#include "core/funcoes_texto.h"
#include "core/pedidos_reabertos.h"
#include "core/regras_pedido.h"
#include "db/schema_names.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace trp::area {

using namespace trp::db;

namespace {

std::optional<std::int64_t> inteiro(const Value& v) { return v.asOptionalInteger(); }
QString texto(const Value& v) { return v.asString(); }
// NULL stays apart from empty text; any other value loses its surrounding blanks.
std::optional<QString> textoOpcional(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.asString().trimmed();
}
QString textoNumero(const std::optional<std::int64_t>& v) { return v ? QString::number(*v) : QString(); }

bool aberta(const QString& s) { return s == situacao::Aberto; }
bool abertaOuCancelada(const QString& s) { return s == situacao::Aberto || s == situacao::Cancelado; }
// Only an exact "S" after trimming counts as completed; any other value, empty included, is still
// pending.
bool naoBaixado(const FilaTRP& f) { return f.TRP_PEDIDOBAIXADO.trimmed() != QLatin1String("S"); }
// Without a till filter every row passes; with one, the row must carry that till, and a row whose
// till is NULL never matches.
bool doPdv(const FilaTRP& f, std::optional<int> pdv) { return !pdv || f.PDV_CODIGO == std::optional<std::int64_t>(*pdv); }

// A sale's rows: a business date and a sale number, and a pre-sale's own control (every
// pre-sale carries sale 0: without it each pre-sale would walk all the day's others).
struct ChaveVenda {
    QDate data;
    std::optional<std::int64_t> ven;
    // Set only for pre-sales, so a regular sale keys on date and sale number alone.
    std::optional<std::int64_t> preVenda;
    bool operator<(const ChaveVenda& o) const {
        return std::tie(data, ven, preVenda) < std::tie(o.data, o.ven, o.preVenda);
    }
};
ChaveVenda chaveVenda(const QDate& data, const std::optional<std::int64_t>& ven,
                      const std::optional<std::int64_t>& ctrl) {
    // For example, sale 57 keys as {date, 57, none} whatever its control, while sale 0 with
    // control 12 keys as {date, 0, 12}. A missing sale number also counts as below 1.
    return ChaveVenda{data, ven, ven.value_or(0) < 1 ? ctrl : std::nullopt};
}

// An invalid time (NULL) sorts first, as the server sorts NULL.
int ordemHora(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() : -1; }

}  // namespace

std::vector<FilaTRP> LerFilas(const Dataset& q, std::optional<std::int64_t> pdv) {
    const auto col = [&](const char* nome) { return q.fieldIndex(QString::fromLatin1(nome)); };
    const int cData = col("CAI_DATA"), cVen = col("VEN_CONTROLE"), cCtrl = col("TRP_CTRLVENDA"),
              cCtrl2 = col("TRP_CTRLVENDA2"), cIni = col("TRP_HRPRODUCAOINI"), cTipo = col("TRP_TIPOVENDA"),
              cSite = col("VIT_TIPOVENDASITE"), cSit = col("TRP_SITUACAO"), cPdv = col("PDV_CODIGO"),
              cBaixado = col("TRP_PEDIDOBAIXADO"), cInf = col("TRP_INFADICIONAL"), cHora = col("TRP_HORA"),
              cViagem = col("TRP_VIAGEM"), cQtde = col("TRP_QTDE"), cDesc = col("TRP_DESCRICAO"),
              cSeqAux = col("TRP_SEQAUX"), cComb = col("TRP_COMBINADO"), cSeq = col("TRP_SEQ"),
              cLancto = col("VIT_NUMLANCTO"), cComp = col("TRP_COMPOSTO"), cPager = col("PGE_CODIGO"),
              cAleat = col("PRV_CTRLALEAT");
    std::vector<FilaTRP> filas;
    const int n = q.recordCount();
    filas.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Rows of other tills are dropped before any column is decoded.
        if (pdv && inteiro(q.value(i, cPdv)) != pdv) continue;
        FilaTRP f;
        f.CAI_DATA = q.value(i, cData).asDate();
        f.VEN_CONTROLE = inteiro(q.value(i, cVen));
        f.TRP_CTRLVENDA = inteiro(q.value(i, cCtrl));
        f.TRP_CTRLVENDA2 = inteiro(q.value(i, cCtrl2));
        // A NULL time becomes an invalid QTime, which ordemHora places before every real time.
        f.TRP_HRPRODUCAOINI = q.value(i, cIni).isNull() ? QTime() : q.value(i, cIni).asTime();
        f.TRP_TIPOVENDA = inteiro(q.value(i, cTipo));
        f.VIT_TIPOVENDASITE = inteiro(q.value(i, cSite));
        f.TRP_SITUACAO = texto(q.value(i, cSit));
        f.PDV_CODIGO = inteiro(q.value(i, cPdv));
        f.TRP_PEDIDOBAIXADO = texto(q.value(i, cBaixado));
        f.TRP_INFADICIONAL = texto(q.value(i, cInf));
        f.TRP_HORA = q.value(i, cHora).isNull() ? QTime() : q.value(i, cHora).asTime();
        f.TRP_VIAGEM = texto(q.value(i, cViagem));
        // A NULL quantity becomes a default Decimal.
        f.TRP_QTDE = q.value(i, cQtde).isNull() ? Decimal{} : q.value(i, cQtde).asDecimal();
        f.TRP_DESCRICAO = texto(q.value(i, cDesc));
        f.TRP_SEQAUX = static_cast<int>(q.value(i, cSeqAux).asInteger());
        f.TRP_COMBINADO = texto(q.value(i, cComb));
        f.TRP_SEQ = static_cast<int>(q.value(i, cSeq).asInteger());
        f.VIT_NUMLANCTO = static_cast<int>(q.value(i, cLancto).asInteger());
        f.TRP_COMPOSTO = texto(q.value(i, cComp));
        // The pager and pre-sale control columns may be absent from the result; the fields then
        // stay unset, as they do for NULL values.
        if (cPager >= 0) f.PGE_CODIGO = textoOpcional(q.value(i, cPager));
        if (cAleat >= 0 && !q.value(i, cAleat).isNull()) f.PRV_CTRLALEAT = q.value(i, cAleat).asString().trimmed();
        filas.push_back(std::move(f));
    }
    return filas;
}

// Keeps open and cancelled rows of the till. Groups are sorted by production start, then by sale,
// date, sale type, situation, controls and site type. Equal keys are then removed, so each
// combination appears once.
std::vector<PedidoAgrupado> Agrupar(const std::vector<FilaTRP>& filas, std::optional<int> pdv) {
    // Compared in place: the grouping runs over every row of the panel on every tick.
    const auto resto = [](const PedidoAgrupado& g) {
        return std::tie(g.ven, g.data, g.tipoVenda, g.situacao, g.ctrl, g.ctrl2, g.tipoVendaSite);
    };
    const auto menor = [&](const PedidoAgrupado& a, const PedidoAgrupado& b) {
        const int ha = ordemHora(a.ini), hb = ordemHora(b.ini);
        return ha != hb ? ha < hb : resto(a) < resto(b);
    };
    const auto igual = [&](const PedidoAgrupado& a, const PedidoAgrupado& b) {
        return ordemHora(a.ini) == ordemHora(b.ini) && resto(a) == resto(b);
    };
    std::vector<PedidoAgrupado> grupos;
    for (const FilaTRP& f : filas) {
        if (!abertaOuCancelada(f.TRP_SITUACAO) || !doPdv(f, pdv)) continue;
        PedidoAgrupado g{f.TRP_HRPRODUCAOINI, f.VEN_CONTROLE, f.CAI_DATA,        f.TRP_TIPOVENDA,
                         f.TRP_SITUACAO,      f.TRP_CTRLVENDA, f.TRP_CTRLVENDA2, f.VIT_TIPOVENDASITE};
        // An order's rows mostly come together: its repeats go at once.
        if (!grupos.empty() && igual(grupos.back(), g)) continue;
        grupos.push_back(std::move(g));
    }
    std::sort(grupos.begin(), grupos.end(), menor);
    // std::unique drops only adjacent equals, and the sort makes equal keys adjacent because menor
    // and igual compare the same fields.
    grupos.erase(std::unique(grupos.begin(), grupos.end(), igual), grupos.end());
    return grupos;
}

// A missing type or an unknown code gives empty text, so the header shows no type.
QString TipoDoAgrupado(std::optional<std::int64_t> tipoVenda) {
    if (!tipoVenda) return {};
    switch (*tipoVenda) {
    case 1: return QStringLiteral("Balcão");
    case 2: return QStringLiteral("Delivery");
    case 3: return QStringLiteral("Mesa");
    case 4: return QStringLiteral("Cartão");
    case 5: return QStringLiteral("NF Manual");
    default: return {};
    }
}

namespace {
// Everything an order's item lines are written from: its rows' columns and the decimal
// separator (its key and place counter are the memory's key).
std::size_t impressaoDosItens(const std::vector<const FilaTRP*>& linhas, QChar separadorDecimal) {
    // The separator is part of the seed because the same quantities are written differently with
    // ',' or '.'.
    std::size_t h = qHash(separadorDecimal);
    for (const FilaTRP* f : linhas)
        h = qHashMulti(h, f->TRP_SEQAUX, f->TRP_QTDE.units, f->TRP_QTDE.scale, f->TRP_COMPOSTO, f->TRP_COMBINADO,
                       f->TRP_DESCRICAO, f->TRP_SEQ, f->TRP_SITUACAO, f->VIT_NUMLANCTO, f->TRP_HORA, f->CAI_DATA,
                       f->TRP_CTRLVENDA.value_or(0), f->TRP_CTRLVENDA.has_value());
    return h;
}
}  // namespace

std::size_t ImpressaoDaCarga(const Dataset& q, std::optional<std::int64_t> pdv, const ParametrosCarga& p) {
    // The display parameters enter the hash, so a new font size or order step changes the print
    // even when the rows stay the same.
    std::size_t r = qHashMulti(0, p.pdv.has_value(), p.pdv.value_or(0), p.comOrdem, p.ordemInicial, p.passoOrdem,
                               p.atualizarTotais, p.maisNovosPrimeiro, p.tamanhoFonte, p.larguraGrade,
                               p.ocultarVencidos, p.limiteOcultar, p.separadorDecimal);
    // Read without its rows' hashes: 0, which writes the lines again.
    if (!q.hasRowHashes()) return 0;
    // The rows as a set: the statement gives no order among rows of equal keys, and the
    // same rows in another order write the same lines.
    const int cPdv = q.fieldIndex(QStringLiteral("PDV_CODIGO"));
    std::size_t soma = 0;
    std::size_t linhas = 0;
    for (int i = 0; i < q.recordCount(); ++i)
        if (!pdv || q.value(i, cPdv).asOptionalInteger() == pdv) {
            // Each row hash is mixed on its own and then summed, so rows A, B and rows B, A give
            // the same sum; the row count is hashed with it.
            soma += qHash(q.rowHash(i), 0x5bd1e995u);
            ++linhas;
        }
    return qHashMulti(r, soma, linhas);
}

namespace {
// Writes nothing without atualizarTotais. Table and card sales (types 3 and 4) report their second
// control, the others the first, the same choice NumeroDoPedido makes.
void totalDoPedido(const DadosPedido& d, int ativos, const ParametrosCarga& p, Carga& carga) {
    if (!p.atualizarTotais) return;
    const std::int64_t tipo = d.grupo.tipoVenda.value_or(0);
    carga.totais.push_back(TotalPedido{d.grupo.ven.value_or(0), ativos,
                                       (tipo == 3 || tipo == 4) ? d.grupo.ctrl2.value_or(0) : d.grupo.ctrl.value_or(0),
                                       d.grupo.ini});
}
}  // namespace

// A counter sale (type 1) without a positive sale number shows its pre-sale control, or "0" when
// it has none. Type 3 with ctrl2 42 shows "42". A missing control gives empty text.
QString NumeroDoPedido(const PedidoAgrupado& g, const std::optional<QString>& ctrlAleatorio) {
    const std::int64_t tipo = g.tipoVenda.value_or(0);
    if (tipo == 1 && g.ven.value_or(0) <= 0) return ctrlAleatorio.value_or(QStringLiteral("0"));
    if (tipo == 3 || tipo == 4) return textoNumero(g.ctrl2);
    return textoNumero(g.ctrl);
}

// Appends header lines, then information lines, then item lines to carga, each stamped with the
// sale, start time and order number. linhas must not be empty, with its first row leading.
// ultimaQtde carries the last item's quantity on to the next order's header and information lines.
void EscreverPedido(const DadosPedido& d, const std::vector<const FilaTRP*>& linhas, const ParametrosCarga& p,
                    double& ultimaQtde, Carga& carga) {
    const FilaTRP& lider = *linhas.front();
    const std::int64_t ven = d.grupo.ven.value_or(0);
    const auto nova = [&](const QString& texto) {
        LinhaArea l;
        // Line text is cut to kLarguraLinha characters.
        l.LINHA = texto.left(kLarguraLinha);
        l.CONTROLE = ven;
        l.HRPRODUCAOINI = d.grupo.ini;
        l.ORDEM = d.ordem;
        return l;
    };
    const auto daLider = [&](LinhaArea& l) {
        l.TEMPO = lider.TRP_HORA;
        l.DATA = lider.CAI_DATA;
        l.CONTROLEVENDA = lider.TRP_CTRLVENDA.value_or(0);
        l.QTDE = ultimaQtde;
        l.SEQ = 0;
        l.COMBINADO = QStringLiteral("N");
        l.TIPO = kTipoCabecalho;
    };

    DadosCabecalho cab;
    cab.descricao = d.descricao;
    cab.tipo = TipoDoAgrupado(d.grupo.tipoVenda);
    cab.numero = d.numero;
    cab.tipoVendaLider = static_cast<int>(lider.TRP_TIPOVENDA.value_or(0));
    cab.tipoVendaSiteLider = static_cast<int>(lider.VIT_TIPOVENDASITE.value_or(0));
    cab.ven = ven;
    cab.ctrlVendaLider = lider.TRP_CTRLVENDA.value_or(0);
    cab.pager = d.pager;
    cab.horaLider = lider.TRP_HORA;
    for (const QString& texto : TextoCabecalho(cab, p.servidor, p.tamanhoFonte, p.larguraGrade)) {
        LinhaArea l = nova(texto);
        daLider(l);
        l.MESTRE = QStringLiteral("S");
        l.SITUACAO = QStringLiteral("N");
        l.NUMLANCTO = 0;
        carga.linhas.push_back(std::move(l));
    }
    const auto informacao = [&](const QString& texto) {
        LinhaArea l = nova(texto + QLatin1Char(' '));
        daLider(l);
        l.NUMLANCTO = lider.VIT_NUMLANCTO;
        carga.linhas.push_back(std::move(l));
    };
    if (!EstaVazio(lider.TRP_INFADICIONAL)) informacao(lider.TRP_INFADICIONAL);
    if (lider.TRP_VIAGEM == QLatin1String("S")) informacao(kTextoViagem);
    // An order this terminal reopened says so under its header until it is completed again.
    if (reabertos::Reaberto(escrita::ChavePedido{d.grupo.data, ven, d.grupo.ctrl.value_or(0), d.grupo.ini}))
        informacao(reabertos::kLegenda);

    // The order number is part of the key, so an order that moves to a new position has its items
    // written again.
    const ChaveItens chave{d.grupo.data, ven, d.grupo.ctrl.value_or(0), d.grupo.ini, d.ordem};
    // Without memory no hash is computed and no lookup is made.
    const std::size_t impressao = p.memoria ? impressaoDosItens(linhas, p.separadorDecimal) : 0;
    if (const ItensGuardados* guardados = p.memoria ? p.memoria->achar(chave, impressao) : nullptr) {
        carga.linhas.insert(carga.linhas.end(), guardados->linhas.begin(), guardados->linhas.end());
        // Restored lines update ultimaQtde just as writing them would, so the next order's header
        // gets the same quantity either way.
        if (!guardados->linhas.empty()) ultimaQtde = guardados->linhas.back().QTDE;
        totalDoPedido(d, guardados->ativos, p, carga);
        return;
    }
    // Marks where this order's item lines begin, so that only they are copied into memory.
    const std::size_t primeiroItem = carga.linhas.size();
    int ativos = 0;
    int seqAnterior = 0;
    for (const FilaTRP* f : linhas) {
        LinhaItem item;
        item.TRP_SEQAUX = f->TRP_SEQAUX;
        item.TRP_QTDE = f->TRP_QTDE;
        item.TRP_COMPOSTO = f->TRP_COMPOSTO;
        item.TRP_COMBINADO = f->TRP_COMBINADO;
        LinhaArea l = nova(TextoItem(FormatarQtde(item, p.separadorDecimal), f->TRP_DESCRICAO));
        l.TIPO = kTipoItem;
        l.SEQ = f->TRP_SEQ;
        l.SITUACAO = f->TRP_SITUACAO;
        l.COMBINADO = f->TRP_COMBINADO;
        l.QTDE = f->TRP_QTDE.toDouble();
        l.NUMLANCTO = f->VIT_NUMLANCTO;
        l.TEMPO = f->TRP_HORA;
        l.DATA = f->CAI_DATA;
        l.CONTROLEVENDA = f->TRP_CTRLVENDA.value_or(0);
        ultimaQtde = l.QTDE;
        carga.linhas.push_back(std::move(l));
        // Counts open item numbers with a positive quantity, taking consecutive rows of one
        // TRP_SEQ once. For example, sequences 1, 1, 2, all open with quantity 1, give 2.
        if (f->TRP_SEQ != seqAnterior && aberta(f->TRP_SITUACAO) && f->TRP_QTDE.unitsAtScale(-4) > 0) ++ativos;
        seqAnterior = f->TRP_SEQ;
    }
    if (p.memoria) {
        ItensGuardados novos;
        novos.linhas.assign(carga.linhas.begin() + static_cast<std::ptrdiff_t>(primeiroItem), carga.linhas.end());
        novos.ativos = ativos;
        p.memoria->guardar(chave, impressao, std::move(novos));
    }
    totalDoPedido(d, ativos, p, carga);
}

Carga MontarPainel(std::vector<FilaTRP> filas, const ParametrosCarga& p, const DescricaoTipoVenda& descricao,
                   const CompletarVencido& completar) {
    Carga carga;
    std::vector<PedidoAgrupado> grupos = Agrupar(filas, p.pdv);
    // Newest-first keeps only open groups and sorts them by sale, then date, both descending. The
    // sort is stable, so equal keys keep their start-time order.
    if (p.maisNovosPrimeiro) {
        std::erase_if(grupos, [](const PedidoAgrupado& g) { return !aberta(g.situacao); });
        std::stable_sort(grupos.begin(), grupos.end(), [](const PedidoAgrupado& a, const PedidoAgrupado& b) {
            return std::tie(b.ven, b.data) < std::tie(a.ven, a.data);
        });
    }

    // The rows of each sale, by business date and sale number.
    std::map<ChaveVenda, std::vector<FilaTRP*>> porVenda;
    // Holds pointers into filas, which is not resized afterwards; the overdue branch writes
    // through them.
    for (FilaTRP& f : filas) porVenda[chaveVenda(f.CAI_DATA, f.VEN_CONTROLE, f.TRP_CTRLVENDA)].push_back(&f);
    const std::vector<FilaTRP*> nenhuma;
    const auto daVenda = [&](const PedidoAgrupado& g) -> const std::vector<FilaTRP*>& {
        const auto it = porVenda.find(chaveVenda(g.data, g.ven, g.ctrl));
        // A sale with no rows yields a shared empty vector, so the returned reference stays valid.
        return it == porVenda.end() ? nenhuma : it->second;
    };

    int ordem = p.ordemInicial;
    double ultimaQtde = 0;
    bool abertaVista = false;
    std::optional<PedidoAgrupado> ultimo;
    for (const PedidoAgrupado& g : grupos) {
        // An order with open and cancelled rows is written once, from its open rows.
        if (!ultimo || ultimo->data != g.data || ultimo->ven != g.ven || ultimo->ini != g.ini) abertaVista = false;
        if (aberta(g.situacao)) abertaVista = true;
        if (abertaVista && g.situacao == situacao::Cancelado) continue;
        ultimo = g;

        const std::vector<FilaTRP*>& venda = daVenda(g);
        // The sale still has rows to produce, not completed as an order.
        const bool pendente = std::any_of(venda.begin(), venda.end(), [&](const FilaTRP* f) {
            return naoBaixado(*f) && abertaOuCancelada(f->TRP_SITUACAO) && doPdv(*f, p.pdv);
        });
        // Skips a group when its sale has no row of this till that is both not completed and open
        // or cancelled.
        if (!pendente) continue;
        // The order's rows, produced ones included, by item number and sub-sequence.
        std::vector<const FilaTRP*> linhas;
        for (const FilaTRP* f : venda)
            if (doPdv(*f, p.pdv) && f->TRP_CTRLVENDA == g.ctrl && naoBaixado(*f) && f->TRP_HRPRODUCAOINI == g.ini)
                linhas.push_back(f);
        if (linhas.empty()) continue;
        std::stable_sort(linhas.begin(), linhas.end(), [](const FilaTRP* a, const FilaTRP* b) {
            return std::tie(a->VIT_NUMLANCTO, a->TRP_SEQAUX, a->TRP_SEQ) < std::tie(b->VIT_NUMLANCTO, b->TRP_SEQAUX, b->TRP_SEQ);
        });
        const FilaTRP& lider = *linhas.front();

        // An order older than limiteOcultar, measured from its leading row's date and time, is
        // completed through the callback with its open rows and is not written.
        if (p.ocultarVencidos && TempoDecorridoComSinal(p.servidor, lider.CAI_DATA, lider.TRP_HORA) > p.limiteOcultar) {
            const int tipo = static_cast<int>(g.tipoVenda.value_or(0));
            PedidoVencido v{g.data, g.ven.value_or(0), g.ctrl.value_or(0), tipo, g.ini, {}};
            for (const FilaTRP* f : linhas)
                if (f->TRP_SITUACAO == situacao::Aberto)
                    v.linhas.push_back(escrita::LinhaVista{static_cast<int>(f->TRP_SEQ),
                                                           static_cast<int>(f->TRP_SEQAUX), f->TRP_SITUACAO});
            completar(v);
            // The database now has this order's open rows produced; other orders of the
            // sale keep theirs.
            for (FilaTRP* f : venda)
                if (std::find(linhas.begin(), linhas.end(), f) != linhas.end() && f->TRP_SITUACAO == situacao::Aberto)
                    f->TRP_SITUACAO = situacao::Baixado;
            continue;
        }

        DadosPedido d;
        d.grupo = g;
        d.descricao = descricao(static_cast<int>(g.tipoVendaSite.value_or(0)), static_cast<int>(g.tipoVenda.value_or(0)));
        // The pre-sale's number rides on the order's own open rows.
        std::optional<QString> aleatorio;
        // Takes the first row of the sale that has the order's control and a pre-sale control,
        // whatever its start time.
        for (const FilaTRP* f : venda)
            if (f->TRP_CTRLVENDA == g.ctrl && f->PRV_CTRLALEAT) {
                aleatorio = f->PRV_CTRLALEAT;
                break;
            }
        d.numero = NumeroDoPedido(g, aleatorio);
        d.pager = lider.PGE_CODIGO;
        // Without comOrdem the order keeps DadosPedido's default number. The counter advances by
        // passoOrdem for every written order either way, so start 10 with step 5 gives 10, 15, 20.
        if (p.comOrdem) d.ordem = ordem;
        EscreverPedido(d, linhas, p, ultimaQtde, carga);
        ordem += p.passoOrdem;
    }
    // Tells the memory the load has ended, once all orders have been walked, even when none was
    // written.
    if (p.memoria) p.memoria->fimDaCarga();
    return carga;
}

}  // namespace trp::area
