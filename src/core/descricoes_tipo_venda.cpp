/*
 * Caches DescricaoTipoVenda results in a hash keyed by "site/type", for example "3/1".
 */
#include "core/descricoes_tipo_venda.h"

#include "core/consultas.h"

namespace trp {

namespace {
// How long the texts are kept before they are asked again.
constexpr qint64 kValidadeSeg = 300;
}  // namespace

QString DescricoesTipoVenda::operator()(TMD& md, int codigoSite, int tipoVenda) {
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    // The whole cache goes at once when it is over 300 s old, counted from the last clearing and
    // not per text.
    if (!lidas_.isValid() || lidas_.secsTo(agora) > kValidadeSeg) {
        textos_.clear();
        lidas_ = agora;
    }
    const QString chave = QString::number(codigoSite) + QLatin1Char('/') + QString::number(tipoVenda);
    const auto it = textos_.constFind(chave);
    if (it != textos_.constEnd()) return *it;
    const QString texto = DescricaoTipoVenda(md, codigoSite, tipoVenda);
    // Empty texts are kept too, so a missing code is not asked again until expiry.
    textos_.insert(chave, texto);
    return texto;
}

}  // namespace trp
