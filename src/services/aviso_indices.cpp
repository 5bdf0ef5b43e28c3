/*
 * Runs two start-up checks on the database through TMD::ComConexao: which of the terminal's
 * indexes are missing, and whether the completion journal's table exists. Missing indexes are told
 * on stderr and in one warning box. The journal check sets md.bDiario and writes only to the log.
 * A database error or a lost connection ends the index check with a line on stderr, while the
 * journal check logs the failure and goes on as if the table were absent.
 */
#include "services/aviso_indices.h"

#include "services/dialogs_service.h"
#include "services/diario_banco.h"
#include "services/indices_banco.h"
#include "services/registro.h"

#include <cstdio>

namespace trp {

QString MensagemIndicesAusentes(const std::vector<IndiceTerminal>& ausentes) {
    QStringList nomes;
    for (const IndiceTerminal& i : ausentes) nomes << QStringLiteral("- ") + i.descricao();
    // "\r" breaks the lines in the message box; the stderr copy turns each into "\n".
    return QStringLiteral("Faltam no banco de dados índices de que o Terminal Produção precisa:\r%1\r\r"
                          "Sem eles as telas ficam lentas, pois cada atualização lê todo o histórico da estação. "
                          "Para criá-los, execute uma vez neste computador \"trpquenzo %2\" "
                          "(de preferência fora do horário de vendas).")
        .arg(nomes.join(QLatin1Char('\r')), QLatin1String(kOpcaoPrepararBanco));
}

void AvisarIndicesAusentes(TMD& md) {
    // The lambda fills this shared vector, so the result is read after ComConexao returns.
    auto lidos = std::make_shared<std::vector<IndiceTerminal>>();
    try {
        md.ComConexao([lidos](db::Connection& conexao) { *lidos = IndicesAusentes(conexao); });
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Não foi possível verificar os índices do banco de dados: %s\n", e.message().toUtf8().constData());
        return;
    } catch (const db::ConnectionLostError& e) {
        std::fprintf(stderr, "Não foi possível verificar os índices do banco de dados: %s\n", e.what());
        return;
    }
    const std::vector<IndiceTerminal>& ausentes = *lidos;
    if (ausentes.empty()) return;
    const QString mensagem = MensagemIndicesAusentes(ausentes);
    std::fprintf(stderr, "%s\n", QString(mensagem).replace(QLatin1Char('\r'), QLatin1Char('\n')).toUtf8().constData());
    dialogs().caixaMensagem(mensagem, TipoCaixa::Aviso);
}

void VerificarDiario(TMD& md) {
    auto existe = std::make_shared<bool>(false);
    try {
        md.ComConexao([existe](db::Connection& conexao) { *existe = diario::Existe(conexao); });
    } catch (const db::DbError& e) {
        registrarAviso(QStringLiteral("Não foi possível verificar o diário das baixas (código %1)").arg(e.code()));
    } catch (const db::ConnectionLostError&) {
        registrarAviso(QStringLiteral("Não foi possível verificar o diário das baixas: sem conexão"));
    }
    // After a failed check *existe is still false, so the log gets the failure line and then the
    // "no journal" line too.
    md.bDiario = *existe;
    if (!md.bDiario)
        registrarAviso(QStringLiteral("O banco de dados não tem o diário das baixas (tabela TRP_DIARIO): as baixas não "
                                      "são registradas nele. Para criá-lo, execute uma vez \"trpquenzo %1\"")
                           .arg(QLatin1String(kOpcaoPrepararBanco)));
}

}  // namespace trp
