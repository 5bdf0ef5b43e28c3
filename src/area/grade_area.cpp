#include "area/grade_area.h"

#include "area/figuras_area.h"
#include "ui/fontes.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace trp {

namespace {

const QColor kFundoGrade(0xD8, 0xE4, 0xF8);
// The mark sits this far right of and below its cell's top left corner.
constexpr int kMarcaX = 6;
constexpr int kMarcaY = 5;
constexpr int kLadoMarca = 16;
constexpr int kMargemTexto = 2;

}  // namespace

TGradeArea::TGradeArea(int painel, QWidget* parent)
    : QWidget(parent), painel_(painel), larguraMarca_(painel == 1 ? 22 : 20) {
    setObjectName(QStringLiteral("dbgConsulta%1").arg(painel));
    setProperty("Tag", painel);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    definirFontePontos(12);
}

void TGradeArea::definirFontePontos(int pontos) {
    pontos_ = pontos;
    setFont(ui::fontePontos(pontos));
    // Room for the mark (16 high, 5 from the top) and the text.
    alturaLinha_ = std::max(QFontMetrics(font()).height() + 6, kMarcaY + kLadoMarca + 3);
    ajustarTopo();
    update();
}

void TGradeArea::definirLarguraTexto(int largura) {
    larguraTexto_ = std::max(0, largura);
    update();
}

void TGradeArea::definirRegraCor(bool mudarCor, std::int64_t limiteSegundos) {
    mudarCor_ = mudarCor;
    limite_ = limiteSegundos;
    update();
}

void TGradeArea::definirRelogio(std::function<QDateTime()> agoraServidor) { agoraServidor_ = std::move(agoraServidor); }

int TGradeArea::linhasVisiveis() const { return std::max(1, height() / alturaLinha_); }

int TGradeArea::linhaEm(const QPoint& ponto) const {
    if (ponto.y() < 0) return -1;
    const int linha = topo_ + ponto.y() / alturaLinha_;
    return linha < static_cast<int>(linhas_.size()) ? linha : -1;
}

QRect TGradeArea::retanguloDaLinha(int linha) const {
    if (linha < topo_ || linha >= static_cast<int>(linhas_.size())) return QRect();
    const QRect r(0, (linha - topo_) * alturaLinha_, width(), alturaLinha_);
    return r.intersects(rect()) ? r : QRect();
}

void TGradeArea::definirLinhas(const std::vector<area::LinhaArea>& linhas, int linhaAtual) {
    linhas_ = linhas;
    cabecalhos_.clear();
    for (std::size_t k = 0; k < linhas_.size(); ++k)
        if (linhas_[k].MESTRE == QLatin1String("S")) cabecalhos_.push_back(k);
    const int n = static_cast<int>(linhas_.size());
    atual_ = linhaAtual >= 0 && linhaAtual < n ? linhaAtual : (n > 0 && linhaAtual >= n ? n - 1 : -1);
    ajustarTopo();
    update();
}

void TGradeArea::reescreverCabecalhos(const std::vector<area::LinhaArea>& linhas) {
    if (linhas.size() != linhas_.size()) {
        definirLinhas(linhas, atual_);
        return;
    }
    for (std::size_t k : cabecalhos_) linhas_[k].LINHA = linhas[k].LINHA;
    update();
}

void TGradeArea::definirLinhaAtual(int linha) {
    const int n = static_cast<int>(linhas_.size());
    const int antes = atual_;
    atual_ = n == 0 || linha < 0 ? -1 : std::min(linha, n - 1);
    const int pagina = linhasVisiveis();
    if (antes >= 0 && atual_ >= 0 && pagina > 1 && std::abs(atual_ - antes) >= pagina) topo_ += atual_ - antes;
    ajustarTopo();
    update();
}

// The current line in view, and no empty room below the last line while the list
// fills the grid.
void TGradeArea::ajustarTopo() {
    const int n = static_cast<int>(linhas_.size());
    const int pagina = linhasVisiveis();
    if (atual_ >= 0) {
        if (atual_ < topo_) topo_ = atual_;
        else if (atual_ >= topo_ + pagina) topo_ = atual_ - pagina + 1;
    }
    topo_ = std::clamp(topo_, 0, std::max(0, n - pagina));
}

void TGradeArea::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ajustarTopo();
}

QString CabecalhoQueCabe(const QString& linha, QFont& fonte, int largura) {
    if (QFontMetrics(fonte).horizontalAdvance(linha) <= largura) return linha;
    const QString junto = linha.simplified();
    // The screens' fonts are sized in pixels (ui/fontes.h): 8 pixels are 6 points.
    while (QFontMetrics(fonte).horizontalAdvance(junto) > largura && fonte.pixelSize() > 8)
        fonte.setPixelSize(fonte.pixelSize() - 1);
    return junto;
}

void TGradeArea::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), kFundoGrade);
    const int n = static_cast<int>(linhas_.size());
    if (n == 0) return;
    const QDateTime agora = agoraServidor_ ? agoraServidor_() : QDateTime();
    // Before the first load there is no clock to count waiting times from.
    const bool mudarCor = mudarCor_ && agora.isValid();
    const int primeira = topo_ + std::max(0, e->rect().top()) / alturaLinha_;
    const int ultima = std::min(n - 1, topo_ + e->rect().bottom() / alturaLinha_);
    const int xTexto = larguraMarca_;
    p.setFont(font());
    for (int i = primeira; i <= ultima; ++i) {
        const area::LinhaArea& l = linhas_[static_cast<std::size_t>(i)];
        const int y = (i - topo_) * alturaLinha_;
        const area::CoresLinha cores = area::CoresDaLinha(l, i == atual_, mudarCor, limite_, agora);
        const QColor fundo = QColor::fromString(cores.fundo);
        const QRect celulaMarca(0, y, larguraMarca_, alturaLinha_);
        const QRect celulaTexto(xTexto, y, larguraTexto_, alturaLinha_);
        p.fillRect(celulaMarca, fundo);
        p.fillRect(celulaTexto, fundo);
        if (const std::optional<int> marca = area::MarcaDaLinha(l)) {
            const QPixmap figura = area::FiguraMarcaArea(*marca, kLadoMarca);
            p.drawPixmap(celulaMarca.left() + kMarcaX, celulaMarca.top() + kMarcaY, figura);
        }
        p.setPen(QColor::fromString(cores.texto));
        const QRect area = celulaTexto.adjusted(kMargemTexto, 0, -kMargemTexto, 0);
        if (l.MESTRE == QLatin1String("S")) {
            QFont fonte = font();
            const QString texto = CabecalhoQueCabe(l.LINHA, fonte, area.width());
            p.setFont(fonte);
            p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
            p.setFont(font());
            continue;
        }
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, l.LINHA);
    }
}

// A press makes the line under it current and reports it; below the last line the
// current line stays and -1 is reported (a touch on no line).
void TGradeArea::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    const int linha = linhaEm(e->position().toPoint());
    if (linha >= 0) {
        atual_ = linha;
        ajustarTopo();
        update();
    }
    emit linhaPressionada(linha);
}

// Qt delivers a double click's second press as the double click itself. The first press
// was the touch; the second is not a touch again (it would undo what the first did),
// only the double click, and only on a line.
void TGradeArea::mouseDoubleClickEvent(QMouseEvent* e) {
    if (linhaEm(e->position().toPoint()) < 0) return;
    emit duploClique();
}

void TGradeArea::keyPressEvent(QKeyEvent* e) {
    const int n = static_cast<int>(linhas_.size());
    int destino = atual_;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: emit teclaEnter(); return;
    case Qt::Key_Up: destino = atual_ - 1; break;
    case Qt::Key_Down: destino = atual_ + 1; break;
    case Qt::Key_PageUp: destino = atual_ - linhasVisiveis(); break;
    case Qt::Key_PageDown: destino = atual_ + linhasVisiveis(); break;
    default: QWidget::keyPressEvent(e); return;
    }
    if (n == 0) return;
    destino = std::clamp(destino, 0, n - 1);
    if (destino == atual_) return;
    definirLinhaAtual(destino);
    emit linhaMovida(destino);
}

}  // namespace trp
