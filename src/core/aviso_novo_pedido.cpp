/*
 * Reads the new-order sound settings, plays a file through the system's command-line players and
 * counts orders of the station not seen before. Verificar reads the keys of the station's open
 * orders on each tick: the first check after a station change only learns them, and later checks
 * count keys inserted for the first time, playing the sound once when any appear. One program-wide
 * AvisoNovoPedido lives in a function-local static; ConfigurarAvisoNovoPedido replaces it and
 * AvisarNovoPedido runs it.
 */
#include "core/aviso_novo_pedido.h"

#include "services/ini_files.h"
#include "services/registro.h"
#include "db/dataset.h"
#include "db/sql_text.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace trp {

namespace {
const QString kSecao = QStringLiteral("Configuracoes");
// Orders remembered before the ones no longer open are forgotten.
constexpr std::size_t kLimiteConhecidos = 5000;

// Order of resolution: empty gives the default sound; a drive prefix such as "C:\sons\a.wav" goes
// through platform::localPath; another absolute path stays as is; anything else, e.g. "a.wav", is
// taken from the program folder.
QString caminhoDoSom(const QString& nome) {
    if (nome.isEmpty()) return QLatin1String(kSomNovoPedidoPadrao);
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:\\\\"));
    if (drive.match(nome).hasMatch()) return platform::localPath(nome);
    if (QDir::isAbsolutePath(nome)) return nome;
    return platform::programFile(nome);
}
}  // namespace

ConfigSomNovoPedido LerConfigSomNovoPedido(const QString& arquivoIni) {
    ConfigSomNovoPedido c;
    // Any non-zero integer turns the sound on; 0 is the default.
    c.ativo = InteiroOuPadrao(LerIni(arquivoIni, kSecao, QStringLiteral("SomNovoPedido"), QStringLiteral("0")), 0) != 0;
    c.arquivo = caminhoDoSom(LerIni(arquivoIni, kSecao, QStringLiteral("ArquivoSomNovoPedido"), QString()).trimmed());
    return c;
}

bool ArquivoWav(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray cabecalho = f.read(12);
    // Only the first 12 bytes are read: "RIFF" at offset 0 and "WAVE" at offset 8; a file shorter
    // than that is not WAV.
    return cabecalho.size() == 12 && cabecalho.startsWith("RIFF") && cabecalho.mid(8, 4) == "WAVE";
}

void TocadorSistema::tocar(const QString& arquivo) {
    // Only the first failure of this player is logged, so a missing file does not add a line on
    // every tick.
    const auto falha = [&](const QString& texto) {
        if (!falhaRegistrada_) registrarAviso(texto);
        falhaRegistrada_ = true;
    };
    if (!QFileInfo(arquivo).isFile()) return falha(QStringLiteral("Som de pedido novo: o arquivo %1 não existe").arg(arquivo));
    bool soWav = false;
    // The players are tried in this order and the first that starts ends the call; aplay is
    // skipped for a non-WAV file, and soWav records this so the final message can say why.
    for (const char* nome : {"paplay", "pw-play", "aplay"}) {
        const QString programa = QStandardPaths::findExecutable(QLatin1String(nome));
        if (programa.isEmpty()) continue;
        // aplay takes any other file for raw samples and plays it as noise.
        if (qstrcmp(nome, "aplay") == 0 && !ArquivoWav(arquivo)) {
            soWav = true;
            continue;
        }
        // startDetached does not wait for the sound; a failed start moves on to the next player.
        if (QProcess::startDetached(programa, {arquivo})) return;
    }
    if (soWav)
        return falha(QStringLiteral("Som de pedido novo: o aplay toca só arquivos WAV, e %1 não é um; instale o paplay "
                                    "(pulseaudio-utils) ou o pw-play (pipewire-bin)")
                         .arg(arquivo));
    falha(QStringLiteral("Som de pedido novo: nenhum tocador (paplay, pw-play, aplay) pôde ser iniciado"));
}

AvisoNovoPedido::AvisoNovoPedido(ConfigSomNovoPedido config, TocadorSom& tocador)
    : config_(std::move(config)), tocador_(tocador) {}

int AvisoNovoPedido::Verificar(TMD& md) {
    if (!config_.ativo) return 0;
    // A change of station drops the known keys, and the next check only learns the orders already
    // open.
    if (md.iTRP_CODIGO != estacao_) {
        estacao_ = md.iTRP_CODIGO;
        primeira_ = true;
        conhecidos_.clear();
    }
    Query q;
    // DISTINCT over the order's keys and start time gives one row per order rather than per item;
    // COALESCE turns null parts into 0 or midnight so the key text is the same on every tick.
    const QString sql = QStringLiteral(
                            "SELECT DISTINCT LOJ_CODIGO, CAI_DATA, COALESCE(VEN_CONTROLE, 0) AS VEN, "
                            "COALESCE(TRP_CTRLVENDA, 0) AS CTRL, COALESCE(TRP_HRPRODUCAOINI, TIME '00:00:00') AS INI "
                            "FROM TRP WHERE TRP_CODIGO = %1 AND TRP_SITUACAO = 'A'")
                            .arg(db::sql::integer(md.iTRP_CODIGO));
    // A failure was reported by the data module; the next tick looks again.
    if (md.Consultar(sql, q, transacao::Principal) != resultado::Sucesso) return 0;

    std::unordered_set<QString> abertos;
    int novos = 0;
    for (q->first(); !q->eof(); q->next()) {
        // The five parts joined with '|' make one key per order; two orders differ when any part
        // differs.
        const QString chave = QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(q->fieldByName(QStringLiteral("LOJ_CODIGO")).asString(),
                                       q->fieldByName(QStringLiteral("CAI_DATA")).asString(),
                                       q->fieldByName(QStringLiteral("VEN")).asString(),
                                       q->fieldByName(QStringLiteral("CTRL")).asString(),
                                       q->fieldByName(QStringLiteral("INI")).asString());
        abertos.insert(chave);
        // insert(...).second is true only for an unseen key; on the first check nothing is
        // counted, so orders already open stay silent.
        if (conhecidos_.insert(chave).second && !primeira_) ++novos;
    }
    // Past 5000 known keys, only the keys open now are kept; they were all inserted this tick, so
    // none counts as new next time.
    if (conhecidos_.size() > kLimiteConhecidos) conhecidos_ = std::move(abertos);
    primeira_ = false;
    // Several new orders in one tick play the sound once.
    if (novos > 0) {
        registrarInfo(QStringLiteral("%1 pedido(s) novo(s) na estação %2: som %3").arg(novos).arg(estacao_).arg(config_.arquivo));
        tocador_.tocar(config_.arquivo);
    }
    return novos;
}

namespace {
struct AvisoDoPrograma {
    TocadorSistema sistema;
    std::unique_ptr<AvisoNovoPedido> aviso;
};
// Built on first use and shared by every caller for the rest of the program.
AvisoDoPrograma& doPrograma() {
    static AvisoDoPrograma a;
    return a;
}
}  // namespace

void ConfigurarAvisoNovoPedido(const ConfigSomNovoPedido& config, TocadorSom* tocador) {
    AvisoDoPrograma& a = doPrograma();
    // Reset first, so turning the sound off leaves no checker and AvisarNovoPedido does nothing.
    a.aviso.reset();
    // A player that is passed in is held by reference, so it must outlive the checker.
    if (config.ativo) a.aviso = std::make_unique<AvisoNovoPedido>(config, tocador ? *tocador : a.sistema);
}

void AvisarNovoPedido(TMD& md) {
    if (AvisoDoPrograma& a = doPrograma(); a.aviso) a.aviso->Verificar(md);
}

}  // namespace trp
