/*
 * Parses the "--why" arguments into a question (sale type, order number, optional date) and
 * answers it from the database with no display. PorQue removes the root and credentials options,
 * parses what remains with PerguntaDaLinhaComando, and reads Quenzo.Ini and the station's own file
 * into a TMD. It then connects and prints the single line por_que::PorQueNaoEsta returns. Every
 * failure ends as one printed message and one of the kPorQue exit statuses.
 */
#include "app/por_que_comando.h"

#include "app/conexao_banco.h"
#include "app/credenciais_banco.h"
#include "app/inicializacao.h"
#include "db/db_error.h"
#include "db/schema_names.h"
#include "platform/paths.h"
#include "services/aviso_indices.h"
#include "services/ini_files.h"

#include <QFileInfo>
#include <exception>

namespace trp {

namespace {

// "Balcão", "NF Manual", "papa_fila" -> "balcao", "nf-manual", "papa-fila".
QString nomeSimples(const QString& texto) {
    // Normalization form D splits an accented letter into its base letter and a non-spacing mark,
    // so dropping those marks below turns "ã" into "a".
    QString s = texto.trimmed().toLower().normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar c : s) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        // Spaces and underscores both become hyphens, so "NF Manual" and "nf_manual" both reach
        // "nf-manual"; every other character is kept, lowercased.
        r += (c == QLatin1Char(' ') || c == QLatin1Char('_')) ? QLatin1Char('-') : c;
    }
    return r;
}

bool soDigitos(const QString& texto) {
    // Empty text is no number, and only ASCII 0 to 9 count, so a sign, a space or a non-ASCII
    // digit fails.
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

bool PedePorQue(const QStringList& argumentos) {
    return argumentos.contains(QLatin1String(kOpcaoPorQue), Qt::CaseInsensitive);
}

std::optional<por_que::Pergunta> PerguntaDaLinhaComando(const QStringList& argumentos, QString& erro) {
    por_que::Pergunta p;
    QStringList resto;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        // The option may stand anywhere and in any letter case; it is skipped, so it never counts
        // as TYPE or NUMBER.
        if (a.compare(QLatin1String(kOpcaoPorQue), Qt::CaseInsensitive) == 0) continue;
        QString data;
        if (a == QLatin1String("--date")) {
            if (i + 1 >= argumentos.size()) {
                erro = QStringLiteral("Falta a data depois de --date (AAAA-MM-DD).");
                return std::nullopt;
            }
            data = argumentos[++i];
        } else if (a.startsWith(QLatin1String("--date="))) {
            // mid(7) drops the seven characters of "--date=".
            data = a.mid(7);
        } else {
            resto << a;
            continue;
        }
        // A repeated --date replaces the earlier one, but each is checked as it is read.
        p.data = QDate::fromString(data.trimmed(), Qt::ISODate);
        if (!p.data->isValid()) {
            erro = QStringLiteral("Data inválida: \"%1\" (use AAAA-MM-DD).").arg(data);
            return std::nullopt;
        }
    }
    // Exactly two positional arguments must remain, TYPE then NUMBER; one more or one fewer gives
    // the usage message.
    if (resto.size() != 2) {
        erro = QStringLiteral("Uso: trpquenzo --why TIPO NUMERO [--date AAAA-MM-DD]");
        return std::nullopt;
    }
    const QString tipo = nomeSimples(resto[0]);
    static const QStringList nomes = {QStringLiteral("balcao"), QStringLiteral("delivery"), QStringLiteral("mesa"),
                                      QStringLiteral("cartao"), QStringLiteral("nf-manual")};
    bool codigo = false;
    const int numeroDoTipo = tipo.toInt(&codigo);
    // A numeric TYPE is taken as the sale type's code when it lies between Balcao and NFManual.
    if (codigo && numeroDoTipo >= db::tipovenda::Balcao && numeroDoTipo <= db::tipovenda::NFManual) {
        p.tipoVenda = numeroDoTipo;
    } else if (nomes.contains(tipo)) {
        // The name's position in the list plus one gives the code: "mesa" sits at index 2 and
        // becomes 3.
        p.tipoVenda = static_cast<int>(nomes.indexOf(tipo)) + 1;
    } else if (tipo == QLatin1String("papa-fila") || tipo == QLatin1String("papafila")) {
        // Papa-fila has no code of its own: it is a counter sale with the papaFila flag set.
        p.tipoVenda = db::tipovenda::Balcao;
        p.papaFila = true;
    } else {
        erro = QStringLiteral("Tipo de venda desconhecido: \"%1\" (balcao, delivery, mesa, cartao, nf-manual, "
                              "papa-fila ou 1 a 5).")
                   .arg(resto[0]);
        return std::nullopt;
    }
    p.numeroDaMesa = p.tipoVenda == db::tipovenda::Mesa || p.tipoVenda == db::tipovenda::Cartao;
    const QString numero = resto[1].trimmed();
    // An empty or non-digit number fails soDigitos; the nine-digit cap keeps the value below 1 000
    // 000 000.
    if (!soDigitos(numero) || numero.size() > 9) {
        erro = QStringLiteral("Número de pedido inválido: \"%1\".").arg(resto[1]);
        return std::nullopt;
    }
    p.numero = numero.toLongLong();
    return p;
}

int PorQue(QStringList argumentos, std::FILE* saida) {
    auto escrever = [saida](const QString& linha) {
        // Carriage returns become newlines so a message built for a dialog prints line by line;
        // each line is flushed at once.
        std::fprintf(saida, "%s\n", QString(linha).replace(QLatin1Char('\r'), QLatin1Char('\n')).toUtf8().constData());
        std::fflush(saida);
    };
    try {
        // Both options leave the list here, before parsing, so they never reach the TYPE and
        // NUMBER count.
        platform::takeRootOption(argumentos);
        TomarOpcaoCredenciais(argumentos);
        QString erro;
        const auto pergunta = PerguntaDaLinhaComando(argumentos, erro);
        if (!pergunta) {
            escrever(erro);
            return kPorQueUsoErrado;
        }
        TMD md;
        const ConfiguracaoLocal local = LerQuenzoIni(md);
        // The station's own file, as the terminal reads it; no setup dialog here.
        md.sArquivoTRPIni = platform::localPath(QLatin1String(kArquivoTRPIni));
        // A missing file skips both reads, and a file without Trp gives 0; either way the check
        // below ends the command.
        if (QFileInfo(md.sArquivoTRPIni).isFile()) {
            VerificarLeitura(md.sArquivoTRPIni);
            md.iTRP_CODIGO = static_cast<std::int16_t>(LerIniInteiro(md.sArquivoTRPIni, QLatin1String(kSecao),
                                                                     QStringLiteral("Trp"), 0));
            md.iTerminalTRP = static_cast<std::int16_t>(LerIniInteiro(md.sArquivoTRPIni, QLatin1String(kSecao),
                                                                      QStringLiteral("TerminalTRP"), 0));
        }
        if (md.iTRP_CODIGO <= 0) {
            escrever(QStringLiteral("Este computador não tem estação configurada (Trp em %1).").arg(md.sArquivoTRPIni));
            return kPorQueErroBanco;
        }
        const CredenciaisBanco credenciais = LerCredenciaisBanco();
        const db::ConnectionParams params =
            ParametrosConexao(local.servidor, local.pathDB, local.charsetBanco, credenciais);
        try {
            md.Conectar(params);
        } catch (const db::DbError& e) {
            // Only a refused login gets the credentials message; any other database error goes to
            // the outer handler.
            if (!e.loginRefused()) throw;
            escrever(MensagemAcessoRecusado(credenciais));
            return kPorQueErroBanco;
        }
        VerificarDiario(md);
        // A statement the server refused was told by the data module on the error output.
        const auto linha = por_que::PorQueNaoEsta(md, *pergunta);
        // An empty answer means the server refused a statement, already reported on the error
        // output, so nothing more is printed.
        if (!linha) return kPorQueErroBanco;
        escrever(*linha);
        return kPorQueRespondido;
    } catch (const db::DbError& e) {
        escrever(QStringLiteral("Erro no banco de dados: %1").arg(e.message()));
    } catch (const std::exception& e) {
        escrever(QString::fromUtf8(e.what()));
    }
    return kPorQueErroBanco;
}

}  // namespace trp
