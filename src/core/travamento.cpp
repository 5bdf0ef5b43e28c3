#include "core/travamento.h"

#include "core/funcoes_texto.h"
#include "platform/paths.h"

#include <QDate>
#include <QThread>
#include <QTime>

namespace trp {

namespace {
QString numero3(int n) { return ZerosEsquerda(QString::number(n), 3); }
// How long the update guard looks at a held marker before it calls it the updater's.
constexpr int kTentativasSondagem = 10;
constexpr unsigned long kIntervaloSondagemMs = 50;
}  // namespace

QString NomeArquivoTravamento(int terminal, const QString& sistema, const QString& pasta) {
    QString p = pasta;
    if (!p.trimmed().isEmpty() && !p.endsWith(QLatin1Char('\\')) && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('\\');
    return p + QStringLiteral("ATIVO_") + sistema + QLatin1Char('.') + numero3(terminal);
}

QString DataHoraExponencial(const QDateTime& quando) {
    static const QDateTime origem(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime local(quando.date(), quando.time());  // the terminal's clock, as it reads
    const double dias = static_cast<double>(origem.msecsTo(local)) / 86'400'000.0;
    // 15 significant digits and a four-digit exponent: " 4.60005000000000E+0004".
    QString texto = QString::number(dias, 'E', 14);
    const qsizetype e = texto.indexOf(QLatin1Char('E'));
    const QString mantissa = texto.left(e);
    const QChar sinal = texto[e + 1];
    const QString expoente = texto.mid(e + 2);
    texto = mantissa + QLatin1Char('E') + sinal + ZerosEsquerda(expoente, 4);
    return texto.rightJustified(23, QLatin1Char(' '));
}

bool CriarArquivoTravamento(int terminal, const QString& sistema, ArquivoTravamento& arquivo, const QString& pasta) {
    const QString nome = platform::localPath(NomeArquivoTravamento(terminal, sistema, pasta));
    if (!arquivo.create(nome)) return false;
    const QString linha = sistema + QLatin1Char(' ') + QString::number(terminal) + QStringLiteral(" ATIVADO EM ") +
                          DataHoraExponencial(QDateTime::currentDateTime()) + QStringLiteral("\r\n");
    if (arquivo.write(linha.toLatin1())) return true;
    arquivo.closeAndRemove();
    return false;
}

void LiberarArquivoTravamento(int /*terminal*/, const QString& /*sistema*/, ArquivoTravamento& arquivo) {
    // The handle knows the name it took, also when the current folder has changed since.
    arquivo.closeAndRemove();
}

QString SufixoAtualizacaoTerminal(int iPDV_CODIGO) { return QStringLiteral("ATUALIZACAO_TERMINAL.") + numero3(iPDV_CODIGO); }

bool CriarAtivoQuenzoUpdate(ArquivoTravamento& arquivo, const QString& sufixo) {
    if (!arquivo.create(platform::programFile(QLatin1String(kPrefixoAtivoQuenzoUpdate) + sufixo))) return false;
    const QString linha = QStringLiteral("ATIVADO EM ") + DataHoraExponencial(QDateTime::currentDateTime()) + QStringLiteral("\r\n");
    if (arquivo.write(linha.toLatin1())) return true;
    arquivo.closeAndRemove();
    return false;
}

void ExcluirAtivoQuenzoUpdate(ArquivoTravamento& arquivo, const QString& /*sufixo*/) { arquivo.closeAndRemove(); }

bool SemAtualizacao(const QString& sufixo) {
    const QString marcador = platform::programFile(QLatin1String(kPrefixoAtivoQuenzoUpdate) + sufixo);
    // Terminals started together from one program folder probe the same marker: each
    // holds it for an instant, the updater for minutes. A marker held for less than
    // the probes' window is another terminal's probe, not an update.
    for (int tentativa = 0; tentativa < kTentativasSondagem; ++tentativa) {
        if (tentativa > 0) QThread::msleep(kIntervaloSondagemMs);
        ArquivoTravamento ArqTravamento_QuenzoUpdate;
        if (CriarAtivoQuenzoUpdate(ArqTravamento_QuenzoUpdate, sufixo)) {
            ExcluirAtivoQuenzoUpdate(ArqTravamento_QuenzoUpdate, sufixo);
            return true;
        }
        // A program folder this user may not write to (an installed program) is no
        // update: only a marker that somebody holds is.
        if (!platform::LockedFile::heldElsewhere(marcador)) return true;
    }
    return false;
}

bool VerificaAtivoQuenzoUpdate(int iPDV_CODIGO, const ExibirAvisoAtualizacao& exibir) {
    const std::pair<QString, QString> probes[] = {
        {QLatin1String(kSufixoAtualizacaoServidor), kMensagemAtualizacaoServidor},
        {SufixoAtualizacaoTerminal(iPDV_CODIGO), kMensagemAtualizacaoTerminal},
    };
    for (const auto& [sufixo, mensagem] : probes) {
        if (SemAtualizacao(sufixo)) continue;
        exibir(mensagem, QStringLiteral("ERRO"), false, true, iPDV_CODIGO);
        return false;
    }
    return true;
}

}  // namespace trp
