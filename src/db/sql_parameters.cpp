#include "db/sql_parameters.h"

#include <QSet>

#include <vector>

namespace trp::db {

namespace {

bool inicioNome(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool parteNome(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('.');
}

// Words after which a compared literal is whole: the condition ends there.
bool fimDeCondicao(const QString& palavra) {
    static const QSet<QString> palavras{
        QStringLiteral("AND"),  QStringLiteral("OR"),    QStringLiteral("THEN"),   QStringLiteral("ELSE"),
        QStringLiteral("END"),  QStringLiteral("WHEN"),  QStringLiteral("ORDER"),  QStringLiteral("GROUP"),
        QStringLiteral("ROWS"), QStringLiteral("UNION"), QStringLiteral("HAVING"), QStringLiteral("PLAN"),
        QStringLiteral("FOR"),  QStringLiteral("WITH"),  QStringLiteral("WHERE"),  QStringLiteral("JOIN"),
        QStringLiteral("LEFT"), QStringLiteral("INNER"), QStringLiteral("RIGHT")};
    return palavras.contains(palavra.toUpper());
}

// Words that are never a column or a function's name.
bool palavraReservada(const QString& palavra) {
    static const QSet<QString> palavras{
        QStringLiteral("WHERE"),  QStringLiteral("AND"),    QStringLiteral("OR"),    QStringLiteral("NOT"),
        QStringLiteral("ON"),     QStringLiteral("WHEN"),   QStringLiteral("THEN"),  QStringLiteral("ELSE"),
        QStringLiteral("SELECT"), QStringLiteral("FROM"),   QStringLiteral("IN"),    QStringLiteral("EXISTS"),
        QStringLiteral("AS"),     QStringLiteral("JOIN"),   QStringLiteral("HAVING"), QStringLiteral("BY"),
        QStringLiteral("ANY"),    QStringLiteral("ALL"),    QStringLiteral("SOME"),  QStringLiteral("UNION"),
        QStringLiteral("IS"),     QStringLiteral("BETWEEN"), QStringLiteral("LIKE"), QStringLiteral("CASE")};
    return palavras.contains(palavra.toUpper());
}

// The clause a word opens, among those that matter here; empty for any other word.
QString clausula(const QString& palavra) {
    static const QSet<QString> clausulas{QStringLiteral("SELECT"), QStringLiteral("FROM"),  QStringLiteral("WHERE"),
                                         QStringLiteral("GROUP"),  QStringLiteral("HAVING"), QStringLiteral("ORDER"),
                                         QStringLiteral("ON"),     QStringLiteral("JOIN"),  QStringLiteral("UNION")};
    const QString p = palavra.toUpper();
    return clausulas.contains(p) ? p : QString();
}

// Where the scan is, per level of parentheses: in which clause, and whether inside a
// function's arguments (an expression that a select list or GROUP BY may repeat, so
// its literals stay).
struct Nivel {
    QString clausula;
    bool emFuncao = false;
};

// A literal at i: its end and value; false when there is none.
bool lerLiteral(const QString& s, qsizetype i, qsizetype& fim, QString& valor) {
    const qsizetype n = s.size();
    if (i < n && s[i] == QLatin1Char('\'')) {
        valor.clear();
        qsizetype k = i + 1;
        while (k < n) {
            if (s[k] == QLatin1Char('\'')) {
                if (k + 1 < n && s[k + 1] == QLatin1Char('\'')) {
                    valor += QLatin1Char('\'');
                    k += 2;
                    continue;
                }
                fim = k + 1;
                return true;
            }
            valor += s[k++];
        }
        return false;
    }
    qsizetype k = i;
    if (k < n && s[k] == QLatin1Char('-')) ++k;
    const qsizetype digitos = k;
    while (k < n && s[k].isDigit()) ++k;
    if (k == digitos) return false;
    // Whole numbers only: 1.5 sent as a text to an integer column would be rounded,
    // where the literal compares as a decimal. 1e5 and 12abc are not plain either.
    if (k < n && (parteNome(s[k]))) return false;
    fim = k;
    valor = s.mid(i, k - i);
    return true;
}

// What follows a literal ends its condition.
bool terminaCondicao(const QString& s, qsizetype k) {
    const qsizetype n = s.size();
    while (k < n && s[k].isSpace()) ++k;
    if (k == n) return true;
    if (s[k] == QLatin1Char(')') || s[k] == QLatin1Char(';')) return true;
    if (!inicioNome(s[k])) return false;
    qsizetype f = k;
    while (f < n && parteNome(s[f])) ++f;
    return fimDeCondicao(s.mid(k, f - k));
}

}  // namespace

ParameterizedSql parameterize(const QString& sql) {
    ParameterizedSql r;
    const QString inicio = sql.trimmed().left(6).toUpper();
    if (!inicio.startsWith(QLatin1String("SELECT")) && !inicio.startsWith(QLatin1String("WITH"))) {
        r.text = sql;
        return r;
    }
    const qsizetype n = sql.size();
    r.text.reserve(n);
    bool depoisDeColuna = false;  // the last token was a column's name
    bool depoisDeNome = false;    // ... or any name that is not a reserved word
    std::vector<Nivel> niveis(1);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            r.text += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) {  // a text not compared with a column: copied whole
            qsizetype fim = 0;
            QString valor;
            if (!lerLiteral(sql, i, fim, valor)) fim = n;
            r.text += sql.mid(i, fim - i);
            i = fim;
            depoisDeColuna = depoisDeNome = false;
            continue;
        }
        if (c == QLatin1Char('"')) {  // a quoted name
            qsizetype f = sql.indexOf(QLatin1Char('"'), i + 1);
            f = f < 0 ? n : f + 1;
            r.text += sql.mid(i, f - i);
            i = f;
            depoisDeColuna = depoisDeNome = true;
            continue;
        }
        if (inicioNome(c)) {
            qsizetype f = i;
            while (f < n && parteNome(sql[f])) ++f;
            const QString palavra = sql.mid(i, f - i);
            r.text += palavra;
            i = f;
            depoisDeColuna = depoisDeNome = !palavraReservada(palavra);
            if (const QString c = clausula(palavra); !c.isEmpty()) niveis.back().clausula = c;
            continue;
        }
        if (c == QLatin1Char('(')) {
            niveis.push_back({niveis.back().clausula, niveis.back().emFuncao || depoisDeNome});
            r.text += c;
            ++i;
            depoisDeColuna = depoisDeNome = false;
            continue;
        }
        if (c == QLatin1Char(')')) {
            if (niveis.size() > 1) niveis.pop_back();
            r.text += c;
            ++i;
            depoisDeColuna = depoisDeNome = false;
            continue;
        }
        // An operator: = <> != < > <= >=
        qsizetype op = 0;
        if (c == QLatin1Char('=')) op = 1;
        else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!')) {
            op = 1;
            if (i + 1 < n && (sql[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && sql[i + 1] == QLatin1Char('>'))))
                op = 2;
            else if (c == QLatin1Char('!'))
                op = 0;
        }
        if (op > 0) {
            r.text += sql.mid(i, op);
            i += op;
            const Nivel& nivel = niveis.back();
            const bool condicao = nivel.clausula == QLatin1String("WHERE") || nivel.clausula == QLatin1String("ON") ||
                                  nivel.clausula == QLatin1String("HAVING");
            if (!depoisDeColuna || !condicao || nivel.emFuncao) {
                depoisDeColuna = depoisDeNome = false;
                continue;
            }
            depoisDeColuna = depoisDeNome = false;
            qsizetype k = i;
            while (k < n && sql[k].isSpace()) ++k;
            qsizetype fim = 0;
            QString valor;
            if (lerLiteral(sql, k, fim, valor) && terminaCondicao(sql, fim)) {
                r.text += sql.mid(i, k - i) + QLatin1Char('?');
                r.values << valor;
                i = fim;
            }
            continue;
        }
        r.text += c;
        ++i;
        depoisDeColuna = depoisDeNome = false;
    }
    return r;
}

}  // namespace trp::db
