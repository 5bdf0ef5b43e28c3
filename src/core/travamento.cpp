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

bool SemAtualizacao(const QString& sufixo) {
    const QString marcador = platform::programFile(QLatin1String(kPrefixoAtivoQuenzoUpdate) + sufixo);
    // The probe neither creates the marker nor holds it alone: a shared lock, which only
    // the updater's exclusive hold refuses. Terminals started together from one program
    // folder probe side by side without ever seeing each other, and a program folder
    // this user may not write to is probed all the same.
    for (int tentativa = 0; tentativa < kTentativasSondagem; ++tentativa) {
        if (tentativa > 0) QThread::msleep(kIntervaloSondagemMs);
        if (!platform::LockedFile::heldElsewhere(marcador)) return true;
        // An exclusive hold that ends within the window is a terminal of an older
        // version probing by creating the marker, not an update.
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
