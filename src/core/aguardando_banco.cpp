/*
 * Builds the waiting screen's text and holds start-up in a local event loop while the data module
 * attaches in the background. AguardarBancoDeDados starts the background attempts, covers the
 * screen with a TelaEspera, then checks the data module every 200 ms until it reports a connection
 * or a refused login; only md.Conectado() after the loop decides the result.
 */
#include "core/aguardando_banco.h"

#include "core/tela_espera.h"
#include "services/registro.h"
#include "services/tmd.h"

#include <QEventLoop>
#include <QTimer>

namespace trp {

QString TextoAguardandoBanco(const QDateTime& desde, const BancoAguardado& banco) {
    // An empty server is shown as "(este computador)"; the start time shows hours, minutes and
    // seconds only.
    return QStringLiteral("Aguardando o banco de dados desde %1\n\nServidor: %2\nArquivo: %3\n\n"
                          "Uma nova tentativa é feita a cada 2 segundos; a tela da estação abre assim que o "
                          "banco de dados responder.\n\nServidor e pasta do banco: chaves Servidor e PathDB de %4\n"
                          "Usuário e senha do banco: chaves Usuario e Senha, seção [Banco], de %5")
        .arg(desde.toString(QStringLiteral("HH:mm:ss")),
             banco.servidor.isEmpty() ? QStringLiteral("(este computador)") : banco.servidor, banco.arquivo,
             banco.configuracao, banco.credenciais);
}

bool AguardarBancoDeDados(TMD& md, const db::ConnectionParams& params, const BancoAguardado& banco) {
    const QDateTime desde = QDateTime::currentDateTime();
    registrarAviso(QStringLiteral("Aguardando o banco de dados %1: nova tentativa a cada %2 ms")
                       .arg(params.database)
                       .arg(md.intervaloReconexao.count()));
    // Attempts start before the screen shows, so the first 200 ms check may already find the
    // database answering.
    md.ConectarEmSegundoPlano(params);

    TelaEspera tela(QStringLiteral("frmAguardandoBanco"), QStringLiteral("lblAguardandoBanco"),
                    TextoAguardandoBanco(desde, banco));
    tela.cobrirTela();

    QEventLoop laco;
    QTimer verificar;
    // Both outcomes quit the loop; a refusal ends in false below because Conectado() stays false.
    QObject::connect(&verificar, &QTimer::timeout, &laco, [&] {
        if (md.Conectado() || md.AcessoRecusado()) laco.quit();
    });
    verificar.start(200);
    laco.exec();  // also left when the program is asked to stop
    // A stop request or a refused login both leave the station unconnected here, so both return
    // false.
    if (!md.Conectado()) return false;
    registrarInfo(QStringLiteral("Banco de dados respondeu após %1 s de espera").arg(desde.secsTo(QDateTime::currentDateTime())));
    return true;
}

}  // namespace trp
