#include "core/por_que.h"

#include "core/chave_nula.h"
#include "db/schema_names.h"
#include "db/sql_text.h"
#include "services/diario_banco.h"

#include <QStringList>
#include <QTime>
#include <algorithm>
#include <vector>

namespace trp::por_que {

namespace {

using db::sql::integer;

// The rows of one order on one station in one situation, as the production rows hold them.
struct Grupo {
    int trp = 0;
    QDate data;
    std::int64_t ven = 0;  // NULL is 0, as in the order's key
    std::int64_t ctrl = 0;
    QTime ini;
    QString situacao;
    QTime fim;  // the latest finish time of the group
};

// What the answer is about: an order's state on a date, told in words after "Pedido N".
struct Fato {
    QDate data;       // invalid: the reader knows no date for it
    QString estado;   // "produzido às 10:42 no terminal 2"
};

QString horaMinuto(const QTime& t) { return t.toString(QStringLiteral("hh:mm")); }

QString legendaTipoVenda(std::int64_t codigo) {
    switch (codigo) {
    case db::tipovenda::Balcao: return QStringLiteral("Balcão");
    case db::tipovenda::Delivery: return QStringLiteral("Delivery");
    case db::tipovenda::Mesa: return QStringLiteral("Mesa");
    case db::tipovenda::Cartao: return QStringLiteral("Cartão");
    case db::tipovenda::NFManual: return QStringLiteral("NF Manual");
    default: return QString::number(codigo);
    }
}

bool ehBalcao(const Pergunta& p) { return p.tipoVenda == db::tipovenda::Balcao && !p.papaFila && !p.numeroDaMesa; }

// The rows the search meant: its sale type and its number, on the stations given.
QString condicaoPedido(const Pergunta& p, const QList<int>& estacoes) {
    QStringList lista;
    for (int e : estacoes) lista << integer(e);
    QString c = QStringLiteral(" TRP_CODIGO IN (") + lista.join(QLatin1Char(',')) + QStringLiteral(")");
    c += QStringLiteral(" AND TRP_TIPOVENDA = ") + integer(p.papaFila ? db::tipovenda::Balcao : p.tipoVenda);
    if (p.papaFila) c += QStringLiteral(" AND COALESCE(VEN_CONTROLE, 0) <= 0");
    c += (p.numeroDaMesa ? QStringLiteral(" AND TRP_CTRLVENDA2 = ") : QStringLiteral(" AND TRP_CTRLVENDA = ")) +
         integer(p.numero);
    return c;
}

class Leitura {
public:
    Leitura(TMD& md, const Pergunta& p) : md_(md), p_(p) {}

    std::optional<QString> responder();

private:
    bool consultar(const QString& sql, Query& q) {
        return md_.Consultar(sql, q, transacao::Principal) == resultado::Sucesso;
    }
    bool lerEstacoes();
    bool lerGrupos();
    std::optional<Fato> fatoDaProducao(const QDate& data, bool& falhou);
    std::optional<QString> quemProduziu(const Grupo& g);
    bool lerVenda(std::optional<Fato>& fato);
    bool lerOutraData(std::optional<QDate>& data);
    bool lerPreVenda(bool& existe);
    QString frase(const Fato& f) const;

    TMD& md_;
    const Pergunta& p_;
    QDate referencia_, primeira_;  // the window of dates: primeira_ to referencia_
    QList<int> estacoes_;
    std::vector<Grupo> grupos_;
};

bool Leitura::lerEstacoes() {
    Query q;
    if (!consultar(QStringLiteral("SELECT TRP_CODIGO FROM CADTRP WHERE LOJ_CODIGO = ") + integer(md_.iLojaPadrao), q))
        return false;
    estacoes_ = {md_.iTRP_CODIGO};
    for (; !q->eof(); q->next()) {
        const int e = static_cast<int>(q->fieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
        if (!estacoes_.contains(e)) estacoes_ << e;
    }
    return true;
}

bool Leitura::lerGrupos() {
    Query q;
    const QString sql =
        QStringLiteral("SELECT TRP_CODIGO, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, TRP_HRPRODUCAOINI, TRP_SITUACAO, "
                       "MAX(TRP_HRPRODUCAOFIM) AS FIM FROM TRP WHERE LOJ_CODIGO = ") +
        integer(md_.iLojaPadrao) + QStringLiteral(" AND") + condicaoPedido(p_, estacoes_) +
        QStringLiteral(" AND CAI_DATA >= ") + db::sql::date(primeira_) + QStringLiteral(" AND CAI_DATA <= ") +
        db::sql::date(referencia_) +
        QStringLiteral(" GROUP BY TRP_CODIGO, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, TRP_HRPRODUCAOINI, TRP_SITUACAO");
    if (!consultar(sql, q)) return false;
    for (; !q->eof(); q->next()) {
        Grupo g;
        g.trp = static_cast<int>(q->fieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
        g.data = q->fieldByName(QStringLiteral("CAI_DATA")).asDate();
        g.ven = q->fieldByName(QStringLiteral("VEN_CONTROLE")).asOptionalInteger().value_or(0);
        g.ctrl = q->fieldByName(QStringLiteral("TRP_CTRLVENDA")).asOptionalInteger().value_or(0);
        g.ini = chave::Hora(q->fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")));
        g.situacao = q->fieldByName(QStringLiteral("TRP_SITUACAO")).asString();
        const db::Value& fim = q->fieldByName(QStringLiteral("FIM"));
        if (!fim.isNull()) g.fim = fim.asTime();
        grupos_.push_back(g);
    }
    return true;
}

// Who completed the order of the group, from the journal's newest completion of it.
std::optional<QString> Leitura::quemProduziu(const Grupo& g) {
    // A row a till or another program marked produced may have no finish time.
    const QString produzido =
        g.fim.isValid() ? QStringLiteral("produzido às ") + horaMinuto(g.fim) : QStringLiteral("produzido");
    if (!md_.bDiario) return produzido;
    Query q;
    const QString sql =
        QStringLiteral("SELECT FIRST 1 DIA_TERMINAL, DIA_COMO FROM TRP_DIARIO WHERE LOJ_CODIGO = ") +
        integer(md_.iLojaPadrao) + QStringLiteral(" AND CAI_DATA = ") + db::sql::date(g.data) + QStringLiteral(" AND ") +
        chave::Igual(QStringLiteral("TRP_CTRLVENDA"), g.ctrl) + QStringLiteral(" AND TRP_CODIGO = ") + integer(g.trp) +
        QStringLiteral(" AND ") + chave::Igual(QStringLiteral("VEN_CONTROLE"), g.ven) + QStringLiteral(" AND ") +
        chave::IgualHora(QStringLiteral("TRP_HRPRODUCAOINI"), g.ini) + QStringLiteral(" AND DIA_ACAO = ") +
        db::sql::text(QString(QLatin1Char(diario::kBaixa))) + QStringLiteral(" AND DIA_LINHAS > 0 ORDER BY DIA_SEQ DESC");
    if (!consultar(sql, q)) return std::nullopt;
    // Produced before the journal existed, or by a program that keeps none: the time alone.
    if (q->isEmpty()) return produzido;
    if (q->fieldByName(QStringLiteral("DIA_COMO")).asString() == QLatin1Char(diario::kVencido))
        return produzido + QStringLiteral(" automaticamente, por tempo esgotado");
    const std::int64_t terminal = q->fieldByName(QStringLiteral("DIA_TERMINAL")).asOptionalInteger().value_or(0);
    if (terminal == md_.iTerminalTRP) return produzido + QStringLiteral(" neste terminal");
    return produzido + QStringLiteral(" no terminal ") + integer(terminal);
}

// The order's state on the date from its production rows; nothing when none is there.
std::optional<Fato> Leitura::fatoDaProducao(const QDate& data, bool& falhou) {
    std::vector<Grupo> doDia;
    for (const Grupo& g : grupos_)
        if (g.data == data) doDia.push_back(g);
    if (doDia.empty()) return std::nullopt;
    if (ehBalcao(p_)) {
        // The counter search finds sales; a pre-sale of that number is searched as Papa-fila.
        const auto preVenda = [](const Grupo& g) { return g.ven <= 0; };
        if (std::all_of(doDia.begin(), doDia.end(), preVenda)) return Fato{data, QStringLiteral("é Papa-fila")};
        doDia.erase(std::remove_if(doDia.begin(), doDia.end(), preVenda), doDia.end());
    }
    std::vector<Grupo> daqui;
    QList<int> outras;
    for (const Grupo& g : doDia) {
        if (g.trp == md_.iTRP_CODIGO) daqui.push_back(g);
        else if (!outras.contains(g.trp)) outras << g.trp;
    }
    if (daqui.empty()) {
        std::sort(outras.begin(), outras.end());
        if (outras.size() == 1) return Fato{data, QStringLiteral("enviado à estação ") + integer(outras.front())};
        QStringList nomes;
        for (int e : outras) nomes << integer(e);
        const QString ultima = nomes.takeLast();
        return Fato{data, QStringLiteral("enviado às estações ") + nomes.join(QStringLiteral(", ")) +
                              QStringLiteral(" e ") + ultima};
    }
    const auto em = [&daqui](const QString& situacao) {
        return std::any_of(daqui.begin(), daqui.end(), [&](const Grupo& g) { return g.situacao == situacao; });
    };
    if (em(db::situacao::Aberto)) return Fato{data, QStringLiteral("em aberto")};
    if (em(db::situacao::EmEspera)) return Fato{data, QStringLiteral("em espera")};
    if (em(db::situacao::Baixado)) {
        // The order completed last, when the sale has several on the station.
        const Grupo* ultimo = nullptr;
        for (const Grupo& g : daqui)
            if (g.situacao == db::situacao::Baixado && (!ultimo || g.fim > ultimo->fim)) ultimo = &g;
        const auto quem = quemProduziu(*ultimo);
        if (!quem) {
            falhou = true;
            return std::nullopt;
        }
        return Fato{data, *quem};
    }
    return Fato{data, QStringLiteral("cancelado no caixa")};
}

// A sale of that number in the window with no production row of its sale type: never
// sent, cancelled before it was, sent as another sale type, or paid from a pre-sale
// whose rows the station has (that day's pre-sale rows, found by their sale control 0).
bool Leitura::lerVenda(std::optional<Fato>& fato) {
    Query q;
    const QString sql =
        QStringLiteral("SELECT V.CAI_DATA, V.VEN_SITUACAO, (SELECT FIRST 1 T.TRP_TIPOVENDA FROM TRP T WHERE "
                       "T.LOJ_CODIGO = V.LOJ_CODIGO AND T.CAI_DATA = V.CAI_DATA AND T.VEN_CONTROLE = V.VEN_CONTROLE) "
                       "AS TIPO, (SELECT FIRST 1 T.TRP_CTRLVENDA FROM TRP T INNER JOIN PREVENDAITEM PI ON "
                       "(PI.LOJ_CODIGO = T.LOJ_CODIGO AND PI.PRV_CONTROLE = T.TRP_CTRLVENDA) WHERE T.LOJ_CODIGO = "
                       "V.LOJ_CODIGO AND T.CAI_DATA = V.CAI_DATA AND T.VEN_CONTROLE = 0 AND PI.VEN_CONTROLE = "
                       "V.VEN_CONTROLE) AS PREVENDA FROM VENDA V WHERE V.LOJ_CODIGO = ") +
        integer(md_.iLojaPadrao) + QStringLiteral(" AND V.VEN_CONTROLE = ") + integer(p_.numero) +
        QStringLiteral(" AND V.CAI_DATA >= ") + db::sql::date(primeira_) + QStringLiteral(" AND V.CAI_DATA <= ") +
        db::sql::date(referencia_) + QStringLiteral(" ORDER BY V.CAI_DATA DESC");
    if (!consultar(sql, q)) return false;
    if (q->isEmpty()) return true;
    const QDate data = q->fieldByName(QStringLiteral("CAI_DATA")).asDate();
    const auto tipo = q->fieldByName(QStringLiteral("TIPO")).asOptionalInteger();
    // A sale paid from a pre-sale keeps the pre-sale's production rows, under its number.
    const auto preVenda = q->fieldByName(QStringLiteral("PREVENDA")).asOptionalInteger();
    if (tipo && *tipo != p_.tipoVenda)
        fato = Fato{data, QStringLiteral("é do tipo ") + legendaTipoVenda(*tipo)};
    else if (!tipo && preVenda)
        fato = Fato{data, QStringLiteral("é a pré-venda %1 (Papa-fila)").arg(*preVenda)};
    else if (q->fieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed() == db::situacao::Cancelado)
        fato = Fato{data, QStringLiteral("cancelado no caixa")};
    else if (!tipo)
        fato = Fato{data, QStringLiteral("não foi enviado à produção")};
    return true;
}

// The latest other business date with production rows of that order.
bool Leitura::lerOutraData(std::optional<QDate>& data) {
    Query q;
    QString sql = QStringLiteral("SELECT FIRST 1 CAI_DATA FROM TRP WHERE LOJ_CODIGO = ") + integer(md_.iLojaPadrao) +
                  QStringLiteral(" AND") + condicaoPedido(p_, estacoes_);
    if (ehBalcao(p_)) sql += QStringLiteral(" AND VEN_CONTROLE > 0");
    sql += QStringLiteral(" AND (CAI_DATA < ") + db::sql::date(primeira_) + QStringLiteral(" OR CAI_DATA > ") +
           db::sql::date(referencia_) + QStringLiteral(") ORDER BY CAI_DATA DESC");
    if (!consultar(sql, q)) return false;
    if (!q->isEmpty()) data = q->fieldByName(QStringLiteral("CAI_DATA")).asDate();
    return true;
}

bool Leitura::lerPreVenda(bool& existe) {
    Query q;
    if (!consultar(QStringLiteral("SELECT PRV_CONTROLE FROM PREVENDA WHERE LOJ_CODIGO = ") + integer(md_.iLojaPadrao) +
                       QStringLiteral(" AND PRV_CONTROLE = ") + integer(p_.numero),
                   q))
        return false;
    existe = !q->isEmpty();
    return true;
}

QString Leitura::frase(const Fato& f) const {
    const QString pedido = QStringLiteral("Pedido ") + integer(p_.numero);
    if (f.data.isValid() && f.data != referencia_)
        return pedido + QStringLiteral(" é de ") + f.data.toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(", ") + f.estado + QLatin1Char('.');
    return pedido + QLatin1Char(' ') + f.estado + QLatin1Char('.');
}

std::optional<QString> Leitura::responder() {
    if (p_.data) {
        referencia_ = primeira_ = *p_.data;
    } else {
        referencia_ = md_.DataHoraServidor().date();
        primeira_ = referencia_.addDays(-1);
    }
    if (!lerEstacoes() || !lerGrupos()) return std::nullopt;

    // The latest date first; on a date, what the production rows say before the sale's.
    for (QDate data = referencia_; data >= primeira_; data = data.addDays(-1)) {
        bool falhou = false;
        if (const auto fato = fatoDaProducao(data, falhou)) return frase(*fato);
        if (falhou) return std::nullopt;
    }
    const bool venda = !p_.papaFila && !p_.numeroDaMesa;
    if (venda) {
        std::optional<Fato> fato;
        if (!lerVenda(fato)) return std::nullopt;
        if (fato) return frase(*fato);
    }
    // Table and card numbers come back every day: another date's says nothing.
    if (!p_.numeroDaMesa) {
        std::optional<QDate> outra;
        if (!lerOutraData(outra)) return std::nullopt;
        if (outra)
            return QStringLiteral("Pedido ") + integer(p_.numero) + QStringLiteral(" é de ") +
                   outra->toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('.');
    }
    if (p_.papaFila) {
        bool existe = false;
        if (!lerPreVenda(existe)) return std::nullopt;
        if (existe) return frase(Fato{QDate(), QStringLiteral("não foi enviado à produção")});
    }
    return kNaoEncontrado;
}

}  // namespace

std::optional<QString> PorQueNaoEsta(TMD& md, const Pergunta& pergunta) { return Leitura(md, pergunta).responder(); }

QString ComMotivo(const QString& textoDaBusca, const std::optional<QString>& motivo) {
    if (!motivo || *motivo == kNaoEncontrado) return textoDaBusca;
    return textoDaBusca + QLatin1Char('\r') + *motivo;
}

}  // namespace trp::por_que
