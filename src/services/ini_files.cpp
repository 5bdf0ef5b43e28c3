// INI files read and written the way the suite's Windows programs do: files copied
// from Windows may be CRLF and Latin-1, and are written back in their own line
// ending and encoding, with every line that is not the key kept as it was.

#include "services/ini_files.h"

#include "services/dialogs_service.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace trp {

namespace {

// The message is carried as UTF-8 bytes, which TratarExcecaoGeral decodes back with fromUtf8, so
// accented text survives.
[[noreturn]] void falhar(const QString& mensagem) { throw std::runtime_error(mensagem.toUtf8().toStdString()); }

// A file's lines without their terminators, plus what is needed to write them back the same way:
// line ending, encoding, BOM, and whether the last line was terminated.
struct TextoIni {
    QStringList linhas;
    QString fimDeLinha = QStringLiteral("\r\n");  // a new file gets the suite's own line ending
    bool latin1 = false;
    bool bom = false;
    bool fimDeLinhaNoFinal = true;
};

// Text that is not valid UTF-8 is read as Latin-1, which accepts every byte, so decoding never
// fails. The ending is taken from the first newline only: "a\r\nb\n" counts as CRLF. An empty file
// keeps the defaults: CRLF, UTF-8, no BOM and no lines.
TextoIni decodificar(QByteArray bytes) {
    TextoIni t;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        t.bom = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString texto = utf8(bytes);
    if (utf8.hasError()) {
        t.latin1 = true;
        texto = QString::fromLatin1(bytes);
    }
    const qsizetype primeira = texto.indexOf(QLatin1Char('\n'));
    if (primeira >= 0) t.fimDeLinha = primeira > 0 && texto[primeira - 1] == QLatin1Char('\r') ? QStringLiteral("\r\n") : QStringLiteral("\n");
    if (texto.isEmpty()) return t;
    t.fimDeLinhaNoFinal = texto.endsWith(QLatin1Char('\n'));
    t.linhas = texto.split(QLatin1Char('\n'));
    // Splitting "a\nb\n" gives "a", "b" and "", and that last empty piece is the final terminator,
    // not a line.
    if (t.fimDeLinhaNoFinal) t.linhas.removeLast();
    for (QString& l : t.linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return t;
}

QByteArray codificar(const TextoIni& t) {
    QString texto = t.linhas.join(t.fimDeLinha);
    // No lines means no terminator, so an empty list encodes as just the BOM, if there was one.
    if (t.fimDeLinhaNoFinal && !t.linhas.isEmpty()) texto += t.fimDeLinha;
    QByteArray bytes = t.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    return bytes + (t.latin1 ? texto.toLatin1() : texto.toUtf8());
}

// The name of the section a line opens, if it opens one.
std::optional<QString> secaoDaLinha(const QString& linha) {
    const QString l = linha.trimmed();
    if (!l.startsWith(QLatin1Char('['))) return std::nullopt;
    // "[Geral] ; nota" yields "Geral". A line starting with '[' but lacking ']' is not a header
    // and is treated as an ordinary line.
    const qsizetype fim = l.indexOf(QLatin1Char(']'));
    if (fim < 0) return std::nullopt;
    return l.mid(1, fim - 1).trimmed();
}

bool ehComentario(const QString& linha) {
    const QString l = linha.trimmed();
    return l.startsWith(QLatin1Char(';')) || l.startsWith(QLatin1Char('#'));
}

bool mesmoNome(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct Posicao {
    qsizetype secao = -1;        // line of the section's header
    qsizetype ultimaDaSecao = -1; // last non-blank line inside the section
    qsizetype chave = -1;        // line of the key
};

// Example: with lines "[A]", "x=1", "", "; c", "[B]" and section "a", key "y", the header is at 0
// and the last in-section line is 3, because comments count and blank lines do not; the key stays
// -1. Key lines before any header are never found.
Posicao localizar(const QStringList& linhas, const QString& secao, const QString& chave) {
    Posicao p;
    bool dentro = false;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (const auto nome = secaoDaLinha(linha)) {
            if (dentro) break;  // the first section of that name is the one read and written
            dentro = mesmoNome(*nome, secao);
            if (dentro) p.secao = p.ultimaDaSecao = i;
            continue;
        }
        if (!dentro || linha.trimmed().isEmpty()) continue;
        p.ultimaDaSecao = i;
        if (ehComentario(linha)) continue;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Lines without '=' are skipped. The text before the first '=' is trimmed and compared
        // without case, so " X =1" matches key "x".
        if (igual < 0 || !mesmoNome(linha.left(igual).trimmed(), chave)) continue;
        p.chave = i;
        break;
    }
    return p;
}

QString valorDaLinha(const QString& linha) {
    // Quotes are removed only when both ends hold the same quote character: "\"abc\"" gives abc,
    // while "\"abc" is returned unchanged.
    QString v = linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed();
    // Windows drops one pair of quotes around a value.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

}  // namespace

QString LerIniOpcional(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao) {
    // Checking the file first means LerIni's missing-file warning can never fire from here.
    return QFileInfo(platform::localPath(arquivo)).isFile() ? LerIni(arquivo, secao, chave, padrao) : padrao;
}

QString LerIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& padrao) {
    const QString nome = platform::localPath(arquivo);
    if (!QFileInfo(nome).isFile()) {
        dialogs().caixaMensagem(QStringLiteral("Arquivo Inexistente: \n") + nome, TipoCaixa::Aviso);
        return padrao;
    }
    QFile f(nome);
    // A file that exists but cannot be opened gives the default with no message.
    if (!f.open(QIODevice::ReadOnly)) return padrao;
    const TextoIni t = decodificar(f.readAll());
    const Posicao p = localizar(t.linhas, secao, chave);
    return p.chave >= 0 ? valorDaLinha(t.linhas[p.chave]) : padrao;
}

void GravarIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor) {
    const QString nome = platform::localPath(arquivo);
    TextoIni t;
    // With no file, writing starts from an empty TextoIni, so a new file comes out CRLF, UTF-8 and
    // without a BOM.
    if (QFileInfo::exists(nome)) {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly)) falhar(QStringLiteral("Não foi possível ler o arquivo: ") + nome);
        t = decodificar(f.readAll());
    }
    const QString linhaNova = chave + QLatin1Char('=') + valor;
    const Posicao p = localizar(t.linhas, secao, chave);
    if (p.chave >= 0) {
        // Keep the key as it is spelled in the file.
        const QString& atual = t.linhas[p.chave];
        // Everything after the first '=' is replaced, including any trailing comment. The key
        // keeps the file's spelling, but the spaces around the '=' are dropped.
        t.linhas[p.chave] = atual.left(atual.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + valor;
    } else if (p.secao >= 0) {
        // The new key goes right after the section's last non-blank line, so the blank lines
        // before the next header stay after it. For example, a last line of 3 means the key is
        // inserted at 4.
        t.linhas.insert(p.ultimaDaSecao + 1, linhaNova);
        // When the new key ends up as the file's last line, it is given a terminator even if the
        // old last line had none.
        if (p.ultimaDaSecao + 1 == t.linhas.size() - 1) t.fimDeLinhaNoFinal = true;
    } else {
        t.linhas << QLatin1Char('[') + secao + QLatin1Char(']') << linhaNova;
        t.fimDeLinhaNoFinal = true;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile f(nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(codificar(t)) < 0 || !f.commit())
        falhar(QStringLiteral("Não foi possível gravar o arquivo: ") + nome);
}

bool CriarDiretorio(const QString& caminho) {
    QString pasta = platform::localPath(caminho);
    // A trailing slash is removed unless the path is just "/", so that the directory check and the
    // mkdir see the bare folder name.
    if (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/'))) pasta.chop(1);
    if (QFileInfo(pasta).isDir()) return true;
    // mkdir creates only the last level, so the parent folder must already exist.
    if (!QDir().mkdir(pasta)) falhar(QStringLiteral("Não foi possível criar o seguinte diretório: \r") + pasta);
    return true;
}

int InteiroOuPadrao(const QString& texto, int padrao) {
    bool ok = false;
    // " 42 " gives 42, while "", "4x" or a value outside int range makes toInt fail and gives
    // padrao.
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

int LerIniInteiro(const QString& arquivo, const QString& secao, const QString& chave, int padrao) {
    // The empty default means a missing key and an empty value both fail toInt, so both end in
    // padrao.
    return InteiroOuPadrao(LerIni(arquivo, secao, chave, QString()), padrao);
}

}  // namespace trp
