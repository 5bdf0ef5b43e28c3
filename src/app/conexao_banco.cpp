#include "app/conexao_banco.h"

#include "platform/paths.h"

namespace trp {

namespace {
QString comSeparador(QString pasta, QChar separador) {
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('\\')) && !pasta.endsWith(QLatin1Char('/'))) pasta += separador;
    return pasta;
}
}  // namespace

QString NomeBancoDados(const QString& servidor, const QString& pathDB) {
    const QString pasta = pathDB.trimmed();
    if (servidor.trimmed().isEmpty()) {
        // This computer's own file: an empty folder is the current one.
        const QString local = comSeparador(platform::localPath(pasta), QLatin1Char('/'));
        return platform::resolveCase(local + QLatin1String(kArquivoBanco));
    }
    const QChar separador = pasta.contains(QLatin1Char('/')) && !pasta.contains(QLatin1Char('\\')) ? QLatin1Char('/')
                                                                                                    : QLatin1Char('\\');
    QString caminho = pasta.isEmpty() ? QString(separador) : comSeparador(pasta, separador);
    return servidor.trimmed() + QLatin1Char(':') + caminho + QLatin1String(kArquivoBanco);
}

db::ConnectionParams ParametrosConexao(const QString& servidor, const QString& pathDB) {
    db::ConnectionParams p;
    p.database = NomeBancoDados(servidor, pathDB);
    p.user = QStringLiteral("SYSDBA");
    p.password = QStringLiteral("lanternox");
    return p;
}

}  // namespace trp
