/*
 * Finds and reads the file with the database user and password. TomarOpcaoCredenciais and
 * DefinirArquivoCredenciais store a chosen file in a file-scope variable. ArquivoCredenciais
 * checks that variable first, then the environment variable, then the program's folder.
 * LerCredenciaisBanco reads the keys from that file over the defaults, and MensagemAcessoRecusado
 * explains a refused login from what was read. The option must be taken before ArquivoCredenciais
 * is called, or the choice does not count.
 */
#include "app/credenciais_banco.h"

#include "services/ini_files.h"
#include "services/registro.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace trp {

namespace {
QString opcaoArquivo;

// An empty value counts as missing: "Usuario=" keeps the default user.
QString valorOuPadrao(const QString& arquivo, const char* chave, const QString& padrao) {
    const QString v = LerIniOpcional(arquivo, QLatin1String(kSecaoCredenciais), QLatin1String(chave), QString());
    return v.isEmpty() ? padrao : v;
}
}  // namespace

void TomarOpcaoCredenciais(QStringList& argumentos) {
    const QString opcao = QLatin1String(kOpcaoCredenciais);
    const QString comIgual = opcao + QLatin1Char('=');
    for (int i = 0; i < argumentos.size(); ++i) {
        // A "--credentials" that is the last argument has no value and is left in the list. After
        // a removal, i steps back so the argument that moved into its place is examined. When the
        // option appears twice, the later one wins.
        if (argumentos[i] == opcao && i + 1 < argumentos.size()) {
            DefinirArquivoCredenciais(argumentos[i + 1]);
            argumentos.remove(i, 2);
            --i;
        } else if (argumentos[i].startsWith(comIgual)) {
            DefinirArquivoCredenciais(argumentos[i].mid(comIgual.size()));
            argumentos.remove(i);
            --i;
        }
    }
}

void DefinirArquivoCredenciais(const QString& arquivo) { opcaoArquivo = arquivo; }

QString ArquivoCredenciais() {
    if (!opcaoArquivo.isEmpty()) return platform::localPath(opcaoArquivo);
    const QString variavel = qEnvironmentVariable(kVariavelCredenciais);
    if (!variavel.isEmpty()) return platform::localPath(variavel);
    return platform::programFile(QLatin1String(kArquivoCredenciais));
}

CredenciaisBanco LerCredenciaisBanco(const QString& arquivo) {
    CredenciaisBanco c;
    c.arquivo = arquivo;
    const QFileInfo info(arquivo);
    // A missing file is not an error: the defaults come back with doArquivo false, which is the
    // case MensagemAcessoRecusado reports as a missing file.
    if (!info.exists()) return c;
    QFile f(arquivo);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        // The login name from USER goes into the suggested adduser command; without it, a
        // placeholder word is shown.
        QString usuario = qEnvironmentVariable("USER");
        if (usuario.isEmpty()) usuario = QStringLiteral("USUARIO");
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo de usuário e senha do banco de dados %1.\r"
                                                "%2\rO usuário do terminal precisa poder lê-lo: ponha-o no grupo do "
                                                "arquivo (sudo adduser %3 trpquenzo) e entre de novo na sessão.")
                                     .arg(arquivo, info.isFile() ? f.errorString() : QStringLiteral("Não é um arquivo."),
                                          usuario)
                                     .toStdString());
    }
    // The file was opened only to prove it can be read; the keys are read below by name.
    f.close();
    // A file that other users can read is still used, with only a warning in the log.
    if (info.permissions() & QFileDevice::ReadOther)
        registrarAviso(QStringLiteral("O arquivo %1 com a senha do banco de dados pode ser lido por todos os usuários "
                                      "deste computador: deixe-o legível só pelo dono e pelo grupo do terminal "
                                      "(chmod 640)")
                           .arg(arquivo));
    c.usuario = valorOuPadrao(arquivo, kChaveUsuario, c.usuario);
    c.senha = valorOuPadrao(arquivo, kChaveSenha, c.senha);
    c.doArquivo = true;
    return c;
}

QString MensagemAcessoRecusado(const CredenciaisBanco& c) {
    const QString origem =
        c.doArquivo ? QStringLiteral("Usuário e senha: chaves %1 e %2 da seção [%3] do arquivo %4.")
                          .arg(QLatin1String(kChaveUsuario), QLatin1String(kChaveSenha),
                               QLatin1String(kSecaoCredenciais), c.arquivo)
                    : QStringLiteral("O arquivo %4 não existe: foram usados o usuário e a senha padrão. Crie-o com as "
                                     "chaves %1 e %2 na seção [%3].")
                          .arg(QLatin1String(kChaveUsuario), QLatin1String(kChaveSenha),
                               QLatin1String(kSecaoCredenciais), c.arquivo);
    return QStringLiteral("O banco de dados recusou o usuário \"%1\" ou a sua senha.\r%2").arg(c.usuario, origem);
}

}  // namespace trp
