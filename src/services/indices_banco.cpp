/*
 * Compares the terminal's fixed index list with the database catalogue and creates what is
 * missing. LerIndicesDoBanco reads the RDB$ system tables into one record per index.
 * IndiceEquivalente decides whether a catalogue index covers a wanted one. IndicesAusentes and
 * CriarIndicesAusentes both walk IndicesDoTerminal against that snapshot. The creator appends each
 * index it makes to its own snapshot, so entries later in the list see it.
 */
#include "services/indices_banco.h"

#include "db/dataset.h"
#include "db/transaction.h"

#include <algorithm>

namespace trp {

std::vector<IndiceDoBanco> LerIndicesDoBanco(db::Connection& conexao) {
    db::Transaction tr(conexao, db::TransactionKind::ReadCommittedNoWait);
    // The LEFT JOIN keeps an index with no segment rows as one row with a null field name. The
    // ORDER BY keeps each index's rows together with its columns in key order, which the grouping
    // loop below depends on.
    db::Dataset d(&tr, QStringLiteral(
                           "SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, COALESCE(I.RDB$INDEX_TYPE, 0), "
                           "COALESCE(I.RDB$INDEX_INACTIVE, 0), S.RDB$FIELD_NAME "
                           "FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                           "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    d.open();
    std::vector<IndiceDoBanco> indices;
    for (int linha = 0; linha < d.recordCount(); ++linha) {
        const QString nome = d.value(linha, 0).asString().trimmed();
        // A new record starts whenever the trimmed name changes, since catalogue names come
        // space-padded. Index type 1 counts as descending, and an inactive flag of 0 (null is
        // turned into 0) counts as active.
        if (indices.empty() || indices.back().nome != nome) {
            indices.push_back({nome, d.value(linha, 1).asString().trimmed(), {}, d.value(linha, 2).asInteger() == 1,
                               d.value(linha, 3).asInteger() == 0});
        }
        if (!d.value(linha, 4).isNull()) indices.back().colunas << d.value(linha, 4).asString().trimmed();
    }
    tr.commit();
    return indices;
}

const IndiceDoBanco* IndiceEquivalente(const IndiceTerminal& indice, const std::vector<IndiceDoBanco>& existentes) {
    for (const IndiceDoBanco& e : existentes) {
        // The wanted columns must be a leading prefix of the existing ones. For example, wanted
        // (TRP_CODIGO, TRP_SITUACAO) is covered by an active ascending TRP index on (TRP_CODIGO,
        // TRP_SITUACAO, CAI_DATA), but not by one on (TRP_SITUACAO, TRP_CODIGO). Table and column
        // names compare case-sensitively.
        if (!e.ativo || e.descendente != indice.descendente || e.tabela != indice.tabela) continue;
        if (e.colunas.size() >= indice.colunas.size() && e.colunas.mid(0, indice.colunas.size()) == indice.colunas)
            return &e;
    }
    return nullptr;
}

std::vector<IndiceTerminal> IndicesAusentes(db::Connection& conexao) {
    const std::vector<IndiceDoBanco> existentes = LerIndicesDoBanco(conexao);
    std::vector<IndiceTerminal> ausentes;
    for (const IndiceTerminal& i : IndicesDoTerminal())
        if (!IndiceEquivalente(i, existentes)) ausentes.push_back(i);
    return ausentes;
}

namespace {
QString nomeLivre(const QString& nome, const std::vector<IndiceDoBanco>& existentes) {
    auto usado = [&](const QString& n) {
        return std::any_of(existentes.begin(), existentes.end(), [&](const IndiceDoBanco& e) { return e.nome == n; });
    };
    QString livre = nome;
    // Tries the plain name first, then nome_2, nome_3 and so on, until no index in the snapshot
    // has that exact name.
    for (int n = 2; usado(livre); ++n) livre = nome + QStringLiteral("_%1").arg(n);
    return livre;
}
}  // namespace

bool CriarIndicesAusentes(db::Connection& conexao, const std::function<void(const QString&)>& informar) {
    std::vector<IndiceDoBanco> existentes = LerIndicesDoBanco(conexao);
    bool completo = true;
    for (const IndiceTerminal& indice : IndicesDoTerminal()) {
        if (const IndiceDoBanco* e = IndiceEquivalente(indice, existentes)) {
            informar(e->nome == indice.nome ? QStringLiteral("Já existe: %1").arg(indice.descricao())
                                            : QStringLiteral("Já existe: %1, como %2").arg(indice.descricao(), e->nome));
            continue;
        }
        const QString nome = nomeLivre(indice.nome, existentes);
        try {
            db::Transaction tr(conexao, db::TransactionKind::ServerDefault);
            conexao.execute(tr, indice.comandoCriar(nome));
            tr.commit();
        } catch (const db::DbError& e) {
            // A lost connection aborts the whole run. Any other server error is reported, marks
            // the result as incomplete, and moves on to the next index.
            if (e.connectionLost()) throw;
            completo = false;
            informar(QStringLiteral("Não foi possível criar %1: %2").arg(indice.descricao(), e.message()));
            continue;
        }
        // Recording the new index lets a later entry covered by it be reported as already there.
        // It also keeps nomeLivre from handing out the same name twice.
        existentes.push_back({nome, indice.tabela, indice.colunas, indice.descendente, true});
        informar(nome == indice.nome ? QStringLiteral("Criado: %1 (%2)").arg(indice.descricao(), indice.motivo)
                                     : QStringLiteral("Criado: %1, como %2 (%3)").arg(indice.descricao(), nome, indice.motivo));
    }
    return completo;
}

}  // namespace trp
