/*
 * Implements the shared text helpers: a blank test, a right slice, zero and blank padding,
 * repetition, replacement, and turning seconds into a duration text or a time of day. Each
 * function takes its text by const reference and returns a new text.
 */
#include "core/funcoes_texto.h"

#include <QLocale>
#include <stdexcept>

namespace trp {

bool EstaVazio(const QString& texto) {
    // Any character at or below a space counts as blank, so "  \t" is empty. One character above
    // the space makes the text not empty.
    for (QChar c : texto)
        if (c.unicode() > u' ') return false;
    return true;
}

QString Direita(const QString& texto, int n) {
    if (n <= 0) return QString();
    return texto.right(n);
}

QString ZerosEsquerda(const QString& texto, int largura) {
    if (texto.size() >= largura) return texto;
    // For example, "7" at width 3 gives "007".
    return QString(largura - texto.size(), QLatin1Char('0')) + texto;
}

QString Replicar(const QString& texto, int n) {
    if (n <= 0) return QString();
    return texto.repeated(n);
}

QString AjustarTexto(const QString& texto, QChar alinhamento, int largura) {
    if (largura < 0) largura = 0;
    // Cutting keeps the left part, so "ABCDE" at width 3 gives "ABC".
    if (texto.size() > largura) return texto.left(largura);
    const QString brancos(largura - texto.size(), QLatin1Char(' '));
    // Upper-casing first lets "d" and "e" work like "D" and "E".
    switch (alinhamento.toUpper().unicode()) {
    case u'D': return brancos + texto;
    case u'E': return texto + brancos;
    default: return texto;
    }
}

QString SubstituirTexto(const QString& texto, const QString& procurado, const QString& substituto) {
    // An empty searched text would match at every position and insert the replacement
    // everywhere: nothing is searched, nothing replaced.
    if (procurado.isEmpty()) return texto;
    QString resultado = texto;
    const qsizetype tamanhoInicial = texto.size();
    // The bound is the length before any replacement, so a change in the length of resultado does
    // not move it.
    for (qsizetype p = 0; p < tamanhoInicial; ++p) {
        if (QStringView(resultado).mid(p).startsWith(procurado)) {
            resultado.remove(p, procurado.size());
            resultado.insert(p, substituto);
        }
    }
    return resultado;
}

namespace {
// For example, 5 gives "05".
QString doisDigitos(std::int64_t v) { return ZerosEsquerda(QString::number(v), 2); }

// At least two digits, grouped by thousands with the system's separator.
QString horasAgrupadas(std::int64_t horas) {
    const QString digitos = doisDigitos(horas);
    const QString separador = QLocale::system().groupSeparator();
    QString resultado;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // A separator goes before each group of three counted from the right. With a comma as
        // separator, "12345" gives "12,345".
        if (i > 0 && (digitos.size() - i) % 3 == 0) resultado += separador;
        resultado += digitos[i];
    }
    return resultado;
}
}  // namespace

QString FormatarSegundos(std::int64_t segundos) {
    // For example, -3725 gives "-01:02:05".
    if (segundos < 0) return QLatin1Char('-') + FormatarSegundos(-segundos);
    // Hours are not wrapped at a day: 90061 gives 25:01:01.
    return horasAgrupadas(segundos / 3600) + QLatin1Char(':') + doisDigitos((segundos % 3600) / 60) +
           QLatin1Char(':') + doisDigitos(segundos % 60);
}

QTime SegundosParaHora(std::int64_t segundos) {
    if (segundos < 0 || segundos >= 86400)
        throw std::out_of_range("Hora inválida: " + std::to_string(segundos) + " segundos.");
    // After the range check the value fits in an int.
    const int s = static_cast<int>(segundos);
    return QTime(s / 3600, (s % 3600) / 60, s % 60);
}

}  // namespace trp
