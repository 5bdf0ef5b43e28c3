#include "core/exibicao_pedido_figuras.h"

#include "core/exibicao_pedido.h"

#include <QHash>
#include <mutex>

// Outside any namespace, as Qt's resource macro requires.
static void registrarFigurasDoPedido() { Q_INIT_RESOURCE(exibicao_pedido); }

namespace trp {

namespace {
QPixmap carregar(const char* nome) {
    InicializarRecursosExibicao();
    // Loaded once: the header asks for its picture at every colour change.
    static QHash<QString, QPixmap> cache;
    const QString caminho = QStringLiteral(":/trp/pedido/") + QLatin1String(nome);
    auto it = cache.constFind(caminho);
    if (it == cache.constEnd()) it = cache.insert(caminho, QPixmap(caminho));
    return *it;
}
}  // namespace

void InicializarRecursosExibicao() {
    static std::once_flag feito;
    std::call_once(feito, registrarFigurasDoPedido);
}

QPixmap FiguraCabecalho(int idxImage) {
    if (idxImage == imagem_cabecalho::Azul) return carregar("cabecalho_azul.png");
    if (idxImage == imagem_cabecalho::Vermelha) return carregar("cabecalho_vermelho.png");
    return QPixmap();
}

QPixmap IconeStatus(int indice) {
    if (indice == 1) return carregar("status_vermelho.png");
    if (indice == 3) return carregar("status_verde.png");
    return QPixmap();
}

}  // namespace trp
