#include "services/registro_textos.h"

#include <QRegularExpression>

namespace trp {

namespace {

// A literal's content that is a key or a code, not a text someone typed.
bool chaveOuCodigo(const QString& conteudo) {
    static const QRegularExpression formas(QStringLiteral(
        "^(?:"
        "\\d{4}[/-]\\d{2}[/-]\\d{2}(?:[ T]\\d{2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?)?"  // date, date-time
        "|\\d{2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?"                                       // time of day
        "|[A-Z]"                                                                       // situation, flag
        "|-?\\d{1,6}"                                                                  // ticket, small number
        ")$"));
    return conteudo.isEmpty() || formas.match(conteudo).hasMatch();
}

// Copies text, replacing each literal between aspas (the delimiter doubled inside it
// stands for itself) that is not a key or a code. Outside literals, espacos says
// whether runs of white space become one space.
QString ocultarLiterais(const QString& texto, QChar aspas, bool espacos) {
    static const QString oculto = QString::fromUtf8(kTextoOculto);
    QString saida;
    saida.reserve(texto.size());
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        const QChar c = texto[i];
        // A quote right after a letter or digit is an apostrophe ("can't"), not a literal.
        if (c == aspas && (i == 0 || !texto[i - 1].isLetterOrNumber())) {
            QString conteudo;
            qsizetype j = i + 1;
            bool fechado = false;
            while (j < n) {
                if (texto[j] == aspas) {
                    if (j + 1 < n && texto[j + 1] == aspas) {
                        conteudo += aspas;
                        j += 2;
                        continue;
                    }
                    fechado = true;
                    break;
                }
                conteudo += texto[j++];
            }
            // An unclosed literal runs to the end: hidden all the same.
            if (fechado && chaveOuCodigo(conteudo))
                saida += texto.mid(i, j - i + 1);
            else
                saida += oculto;
            i = fechado ? j + 1 : n;
            continue;
        }
        if (espacos && c.isSpace()) {
            while (i < n && texto[i].isSpace()) ++i;
            if (!saida.isEmpty() && i < n) saida += QLatin1Char(' ');
            continue;
        }
        saida += c;
        ++i;
    }
    return saida;
}

}  // namespace

QString SqlParaRegistro(const QString& sql) { return ocultarLiterais(sql, QLatin1Char('\''), true); }

QString MensagemDoBancoParaRegistro(const QString& mensagem) {
    QString saida = ocultarLiterais(mensagem, QLatin1Char('\''), false);
    // Names of tables, columns and constraints are quoted with '"' too and stay; only
    // the text a conversion failed on is a value.
    static const QRegularExpression conversao(QStringLiteral("(string )\"(?:[^\"]|\"\")*\"?"),
                                              QRegularExpression::CaseInsensitiveOption);
    saida.replace(conversao, QStringLiteral("\\1\"…\""));
    return saida;
}

}  // namespace trp
