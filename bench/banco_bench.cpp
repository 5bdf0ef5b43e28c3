#include "banco_bench.h"
#include "rede_bench.h"

#include "db/dataset.h"
#include "db/sql_text.h"
#include "db/transaction.h"
#include "scenario/cenario.h"
#include "scenario/dia_movimentado.h"
#include "scenario/gerador_pedidos.h"
#include "scenario/schema.h"
#include "services/indices_banco.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace trp::bench {

using namespace trp::db;

namespace {

constexpr int kLinhasPorDia = 2740;  // a busy station: about a million rows a year
constexpr int kDiasPorLote = 30;
// Today's open orders were sent within the last two hours, and a busy day hides orders
// after two and a half: the nearest strays, yesterday's from 21:00, are older than
// that at any time of today.
constexpr int kJanelaAbertos = 7200;
constexpr int kLimiteOcultar = 9000;

QString env(const char* nome, const char* padrao) {
    const QByteArray v = qgetenv(nome);
    return v.isEmpty() ? QString::fromLatin1(padrao) : QString::fromLocal8Bit(v);
}

// Names the history and the schema it was loaded with: a changed schema (a new
// index) loads the history again.
QString marca(int linhasHistorico, CanceladosHistorico cancelados) {
    const QByteArray schema = tools::schemaStatements().join(QLatin1Char('\n')).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(schema, QCryptographicHash::Sha1).toHex().left(12));
    return QStringLiteral("bench %1 %2%3")
        .arg(linhasHistorico)
        .arg(hash, cancelados == CanceladosHistorico::Produzidos ? QStringLiteral(" F") : QString());
}

QString consultarTexto(Connection& c, const QString& sqlText) {
    Transaction tr(c, TransactionKind::ReadCommittedNoWait);
    Dataset d(&tr, sqlText);
    d.open();
    const QString v = d.isEmpty() ? QString() : d.value(0, 0).asString();
    tr.commit();
    return v;
}

void executar(Connection& c, const QString& sqlText) {
    Transaction tr(c, TransactionKind::ServerDefault);
    c.execute(tr, sqlText);
    tr.commit();
}

// Produced orders of three rows on the days before today: one order in ten a
// pre-sale, every sale type, a start every 37 seconds from 08:00, one row in 50
// cancelled at the till. Loaded by the server itself, a month per statement.
void carregarHistorico(Connection& c, int linhas, CanceladosHistorico cancelados) {
    const QString cancelado = cancelados == CanceladosHistorico::Deixados ? QStringLiteral("'C'") : QStringLiteral("'F'");
    const int dias = (linhas + kLinhasPorDia - 1) / kLinhasPorDia;
    for (int inicio = 1; inicio <= dias; inicio += kDiasPorLote) {
        const int fim = std::min(dias, inicio + kDiasPorLote - 1);
        const int restantes = linhas - (inicio - 1) * kLinhasPorDia;
        std::fprintf(stderr, "  history: days %d to %d of %d\n", inicio, fim, dias);
        executar(c, QStringLiteral(R"(EXECUTE BLOCK AS
  DECLARE d INTEGER; DECLARE s INTEGER; DECLARE o INTEGER; DECLARE n INTEGER;
  DECLARE dt DATE; DECLARE hr TIME; DECLARE ven INTEGER;
BEGIN
  d = %1; n = 0;
  WHILE (d <= %2 AND n < %3) DO
  BEGIN
    dt = CURRENT_DATE - d; s = 1; o = 1;
    WHILE (s <= %4 AND n < %3) DO
    BEGIN
      hr = CAST('08:00:00' AS TIME) + MOD(o * 37, 57600);
      ven = IIF(MOD(o, 10) = 0, 0, o);
      INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, CAI_DATA, TRP_SEQ, TRP_SEQAUX, VEN_CONTROLE, TRP_CTRLVENDA,
        TRP_CTRLVENDA2, TRP_TIPOVENDA, VIT_TIPOVENDASITE, VIT_NUMLANCTO, PDV_CODIGO, TRP_CODPRODUTO, TRP_DESCRICAO,
        TRP_QTDE, TRP_UNIDADE, TRP_SITUACAO, TRP_HORA, TRP_HRPRODUCAOINI, TRP_HRPRODUCAOFIM, TRP_SENHA,
        TRP_INFADICIONAL, TRP_VIAGEM, TRP_COMBINADO, TRP_COMPOSTO, TRP_OBSDIGITADA)
      VALUES (1, 1, :dt, :s, 1, :ven, :o, MOD(:o, 40), IIF(:ven = 0, 1, MOD(:o, 5) + 1), 0, MOD(:s - 1, 3) + 1, 1,
        100 + MOD(:s, 17), 'Produto ' || MOD(:s, 17), 1, 'UN', IIF(MOD(:s, 50) = 0, %5, 'F'), :hr, :hr,
        :hr + 600, 0, '', 'N', 'N', 'N', 'N');
      s = s + 1; n = n + 1;
      IF (MOD(s, 3) = 1) THEN o = o + 1;
    END
    d = d + 1;
  END
END)")
                             .arg(sql::integer(inicio), sql::integer(fim), sql::integer(restantes),
                                  sql::integer(kLinhasPorDia), cancelado));
    }
}

}  // namespace

db::ConnectionParams prepararBanco(int linhasHistorico, CanceladosHistorico cancelados) {
    const QString nome = cancelados == CanceladosHistorico::Deixados ? QStringLiteral("bench-pedido-%1.fdb")
                                                                      : QStringLiteral("bench-produzidos-%1.fdb");
    ConnectionParams p;
    p.database = env("TRP_TEST_HOST", "127.0.0.1") + QLatin1Char(':') + env("TRP_TEST_DBDIR", "/var/tmp/trp-tests") +
                 QLatin1Char('/') + nome.arg(linhasHistorico);
    p.password = env("TRP_TEST_PASSWORD", "lanternox");

    Connection c;
    c.setParams(p);
    const QString esperada = marca(linhasHistorico, cancelados);
    try {
        c.attach();
        if (consultarTexto(c, QStringLiteral("SELECT TRP_DESCRICAO FROM CADTRP WHERE LOJ_CODIGO = 1 AND "
                                             "TRP_CODIGO = 1")) == esperada) {
            // A run stopped while the indexes were away leaves them missing.
            CriarIndicesAusentes(c, [](const QString&) {});
            return p;
        }
        c.dropDatabase();
    } catch (const DbError&) {
        // No such database yet.
    }
    std::fprintf(stderr, "Creating %s with %d history rows\n", qPrintable(p.database), linhasHistorico);
    tools::createDatabaseWithSchema(c);
    tools::Cenario cenario(c);
    tools::Estacao estacao;
    estacao.descricao = esperada;
    cenario.estacao(estacao);
    tools::ConfigLoja config;
    config.balPegarInf = QStringLiteral("S");
    cenario.configLojaUmaLinha(1, config);
    carregarHistorico(c, linhasHistorico, cancelados);
    // Fresh index statistics, as a database that grew over time has them.
    executar(c, QStringLiteral("EXECUTE BLOCK AS DECLARE i VARCHAR(63); BEGIN FOR SELECT RDB$INDEX_NAME FROM "
                               "RDB$INDICES WHERE RDB$RELATION_NAME = 'TRP' INTO :i DO EXECUTE STATEMENT "
                               "'SET STATISTICS INDEX ' || TRIM(:i); END"));
    return p;
}

void prepararPedidosAbertos(const db::ConnectionParams& params, int pedidos) {
    Connection c;
    c.attach(params);
    Transaction tr(c, TransactionKind::ServerDefault);
    // Every sale goes, so every sale's items first (an earlier busy day left some on
    // earlier dates).
    for (const char* s : {"DELETE FROM TRP WHERE CAI_DATA = CURRENT_DATE", "DELETE FROM VENDAITEM",
                          "DELETE FROM VENDADELIVERY", "DELETE FROM VENDAMANUAL", "DELETE FROM VENDAPAGER",
                          "DELETE FROM VENDA", "DELETE FROM PREVENDAITEM", "DELETE FROM PREVENDA", "DELETE FROM SENHA"})
        c.execute(tr, QString::fromLatin1(s));
    tr.commit();

    tools::Cenario cenario(c);
    tools::GeradorPedidos gerador(cenario, tools::OpcoesGerador{});
    const QDateTime agora = gerador.agoraServidor();
    const QDate hoje = agora.date();
    // The busy day of an earlier run goes first: its stray rows lie on earlier dates.
    tools::DiaMovimentado dia;
    dia.hoje = hoje;
    tools::ApagarDiaMovimentado(c, dia);
    // Sent over the last two hours at most (11 s apart, closer for thousands), the
    // newest a minute ago: none is past the busy day's limit (conectarEstacao).
    const int intervalo = std::clamp(kJanelaAbertos / std::max(1, pedidos), 1, 11);
    const int inicio = std::max(0, QTime(0, 0).secsTo(agora.time()) - 60 - pedidos * intervalo);
    for (int i = 0; i < pedidos; ++i)
        gerador.gravarProximo(QDateTime(hoje, QTime(0, 0).addSecs(std::min(inicio + i * intervalo, 86399))));
    if (diaMovimentado()) tools::EscreverDiaMovimentado(c, dia);
}

std::vector<int> pedidosAbertosAMedir(std::vector<int> padrao) {
    const QString v = env("TRP_BENCH_ABERTOS", "");
    if (v.isEmpty()) return padrao;
    std::vector<int> r;
    for (const QString& n : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (n.trimmed().toInt() > 0) r.push_back(n.trimmed().toInt());
    return r.empty() ? padrao : r;
}

void completarCanceladosAntigos(const db::ConnectionParams& params) {
    Connection c;
    c.attach(params);
    executar(c, QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND "
                               "TRP_SEQ >= %1 AND TRP_SITUACAO = 'C' AND CAI_DATA < CURRENT_DATE - 20")
                    .arg(tools::kPrimeiroSeqDiaMovimentado));
}

bool diaMovimentado() { return qgetenv("TRP_BENCH_DIA") == "movimentado"; }

void conectarEstacao(TMD& md, const db::ConnectionParams& params, ModoEstacao modo, bool prepararEstacao) {
    if (prepararEstacao) {
        Connection c;
        c.attach(params);
        const QString tipo = [modo] {
            switch (modo) {
            case ModoEstacao::Areas: return QStringLiteral("A");
            case ModoEstacao::Todos: return QStringLiteral("T");
            case ModoEstacao::Consolidado: return QStringLiteral("C");
            case ModoEstacao::Quadro: return QStringLiteral("M");
            case ModoEstacao::PedidoIndividual: break;
            }
            return QStringLiteral("P");
        }();
        executar(c, QStringLiteral("UPDATE CADTRP SET TRP_TIPO = ") + sql::text(tipo) +
                        QStringLiteral(" WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND TRP_TIPO IS DISTINCT FROM ") +
                        sql::text(tipo));
        if (modo == ModoEstacao::Areas) {
            // The tills the generator's orders come from (OpcoesGerador::pdvs), one per panel.
            tools::Cenario cenario(c);
            for (const auto& [pdv, nome] : {std::pair{1, "Caixa 01"}, std::pair{2, "Caixa 02"},
                                            std::pair{3, "Delivery"}, std::pair{4, "Salão"}})
                cenario.pdv(1, pdv, QString::fromUtf8(nome));
        }
    }
    md.Conectar(pelaRede(params));
    md.iLojaPadrao = 1;
    md.iTRP_CODIGO = 1;
    md.CarregarConfigTRP();
    // A busy day is measured as the stores that hide orders past their time run it:
    // the strays of earlier days are overdue, none of today's open orders is, at any
    // time of day.
    md.bTRP_OCULTARPEDIDO = diaMovimentado();
    md.iTRP_OCULTARPEDIDOTEMPO = kLimiteOcultar;
}

}  // namespace trp::bench
