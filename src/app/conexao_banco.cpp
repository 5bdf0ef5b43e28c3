/*
 * Turns the Servidor, PathDB and CharsetBanco values of Quenzo.Ini, together with the credentials,
 * into the connection parameters. NomeBancoDados builds the database name: server, colon and
 * folder plus the file for a remote server, or a local path for the embedded engine.
 * ParametrosConexao adds the checked character set, the user and the password.
 */
#include "app/conexao_banco.h"

#include "platform/paths.h"

#include <stdexcept>

namespace trp {

namespace {
QString comSeparador(QString pasta, QChar separador) {
    // An empty folder gets no separator, so each caller decides what an empty folder means.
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
    // The separator follows the folder. "/var/db" gives "srv:/var/db/Quenzo.fdb", while
    // "D:\Dados", a folder mixing both separators or an empty folder all get backslashes, so an
    // empty PathDB becomes "srv:\Quenzo.fdb".
    const QChar separador = pasta.contains(QLatin1Char('/')) && !pasta.contains(QLatin1Char('\\')) ? QLatin1Char('/')
                                                                                                    : QLatin1Char('\\');
    QString caminho = pasta.isEmpty() ? QString(separador) : comSeparador(pasta, separador);
    return servidor.trimmed() + QLatin1Char(':') + caminho + QLatin1String(kArquivoBanco);
}

namespace {
QString charsetDaConexao(const QString& valor) {
    // The name is compared in upper case and returned that way: "utf8" is passed on as "UTF8".
    const QString nome = valor.trimmed().toUpper();
    if (nome.isEmpty()) return QLatin1String(db::charset::Auto);
    for (const char* conhecido : {db::charset::Auto, db::charset::Utf8, db::charset::Win1252})
        if (nome == QLatin1String(conhecido)) return nome;
    throw std::runtime_error(
        QStringLiteral("CharsetBanco inválido em Quenzo.Ini: \"%1\". Use AUTO, UTF8 ou WIN1252.").arg(valor).toStdString());
}
}  // namespace

db::ConnectionParams ParametrosConexao(const QString& servidor, const QString& pathDB, const QString& charsetBanco,
                                       const CredenciaisBanco& credenciais) {
    db::ConnectionParams p;
    p.charset = charsetDaConexao(charsetBanco);
    p.database = NomeBancoDados(servidor, pathDB);
    p.user = credenciais.usuario;
    p.password = credenciais.senha;
    return p;
}

}  // namespace trp
