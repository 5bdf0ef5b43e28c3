/*
 * Keeps the registry from mode letter to view opener in a function-local static map, built on
 * first use, so registrations made during start-up all reach the same map. Lookups, the mode
 * choice and the message names all work with these letters.
 */
#include "app/visoes.h"

#include <map>

namespace trp {

namespace {
std::map<char16_t, AbrirVisao>& registro() {
    static std::map<char16_t, AbrirVisao> visoes;
    return visoes;
}
}  // namespace

void registrarVisao(QChar modo, AbrirVisao abrir) { registro()[modo.unicode()] = std::move(abrir); }

void limparVisoes() { registro().clear(); }

const AbrirVisao* visaoRegistrada(QChar modo) {
    const auto it = registro().find(modo.unicode());
    // An entry holding an empty function counts as unregistered, so no caller gets an opener that
    // would throw when called.
    return it == registro().end() || !it->second ? nullptr : &it->second;
}

QChar ModoDaVisao(bool bTRPMontagem, const QString& sTRP_TIPO) {
    if (bTRPMontagem) return QLatin1Char('A');
    for (const char modo : {'P', 'T', 'A', 'C'})
        if (sTRP_TIPO == QLatin1Char(modo)) return QLatin1Char(modo);
    return QLatin1Char('M');
}

QString NomeDaVisao(QChar modo) {
    switch (modo.toLatin1()) {
    case 'P': return QStringLiteral("pedido individual");
    case 'T': return QStringLiteral("todos os itens");
    case 'A': return QStringLiteral("por área");
    case 'C': return QStringLiteral("produto consolidado");
    default: return QStringLiteral("múltiplos pedidos");
    }
}

}  // namespace trp
