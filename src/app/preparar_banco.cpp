/*
 * Creates in the database what the terminal needs and may lack: first the missing indexes, then
 * the journal. PrepararBanco reads Quenzo.Ini and the credentials as the terminal does, attaches a
 * plain connection, and writes each step's report to the given output. The status is 0 only when
 * both steps complete, 1 otherwise.
 */
#include "app/preparar_banco.h"

#include "app/conexao_banco.h"
#include "app/inicializacao.h"
#include "services/diario_banco.h"
#include "services/indices_banco.h"
#include "platform/paths.h"

#include <exception>

namespace trp {

bool PedePrepararBanco(const QStringList& argumentos) {
    return argumentos.contains(QLatin1String(kOpcaoPrepararBanco), Qt::CaseInsensitive);
}

int PrepararBanco(QStringList argumentos, std::FILE* saida) {
    auto escrever = [saida](const QString& linha) {
        std::fprintf(saida, "%s\n", linha.toUtf8().constData());
        std::fflush(saida);
    };
    try {
        platform::takeRootOption(argumentos);  // a local PathDB is a folder under the root
        // The credentials options leave the list before the credentials are read below.
        TomarOpcaoCredenciais(argumentos);
        TMD md;
        const ConfiguracaoLocal local = LerQuenzoIni(md);
        const CredenciaisBanco credenciais = LerCredenciaisBanco();
        const db::ConnectionParams params =
            ParametrosConexao(local.servidor, local.pathDB, local.charsetBanco, credenciais);
        // The database and user are named before attaching, so a failed attach still shows which
        // ones were tried.
        escrever(QStringLiteral("Banco de dados: %1, usuário %2").arg(params.database, params.user));
        db::Connection conexao;
        try {
            conexao.attach(params);
        } catch (const db::DbError& e) {
            if (!e.loginRefused()) throw;
            // The message's carriage returns become newlines for the console.
            escrever(MensagemAcessoRecusado(credenciais).replace(QLatin1Char('\r'), QLatin1Char('\n')));
            return 1;
        }
        const bool completo = CriarIndicesAusentes(conexao, escrever);
        escrever(completo ? QStringLiteral("Todos os índices do Terminal Produção estão no banco de dados.")
                          : QStringLiteral("Faltam índices: veja as mensagens acima."));
        // The journal step runs even when indexes are missing; the two results are combined only
        // at the end.
        const bool comDiario = diario::CriarSeAusente(conexao, escrever);
        return completo && comDiario ? 0 : 1;
    } catch (const db::DbError& e) {
        escrever(QStringLiteral("Erro no banco de dados: %1").arg(e.message()));
    } catch (const std::exception& e) {
        escrever(QString::fromUtf8(e.what()));
    }
    // Reached only after an exception was caught and printed.
    return 1;
}

}  // namespace trp
