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
// The font the cook chose stays for up to this many lines of one item.
constexpr int kLinhasAntesDeReduzir = 3;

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
    medirLinhas();
    ajustarTopo();
    update();
}

void TGradeArea::definirLarguraTexto(int largura) {
    larguraTexto_ = std::max(0, largura);
    medirLinhas();
    ajustarTopo();
    update();
}

void TGradeArea::definirRegraCor(bool mudarCor, std::int64_t limiteSegundos) {
    mudarCor_ = mudarCor;
    limite_ = limiteSegundos;
    update();
}

void TGradeArea::definirRelogio(std::function<QDateTime()> agoraServidor) { agoraServidor_ = std::move(agoraServidor); }

int TGradeArea::alturaDe(int linha) const {
    if (linha < 0 || linha >= static_cast<int>(alturas_.size())) return alturaLinha_;
    const auto k = static_cast<std::size_t>(linha);
    if (alturas_[k] == 0) medir(k);
    return alturas_[k];
}

void TGradeArea::medirLinhas() {
    alturas_.assign(linhas_.size(), 0);
    fontes_.assign(linhas_.size(), font());
}

void TGradeArea::medir(std::size_t k) const {
    alturas_[k] = alturaLinha_;
    const int largura = larguraTexto_ - 2 * kMargemTexto;
    // Headers take a smaller font, on one line.
    if (largura <= 0 || linhas_[k].MESTRE == QLatin1String("S")) return;
    const int n = LinhasDoItem(linhas_[k].LINHA, fontes_[k], largura);
    alturas_[k] = alturaLinha_ + (n - 1) * QFontMetrics(fontes_[k]).lineSpacing();
}

QFont TGradeArea::fonteDaLinha(int linha) const {
    if (linha < 0 || linha >= static_cast<int>(fontes_.size())) return font();
    alturaDe(linha);  // measured
    return fontes_[static_cast<std::size_t>(linha)];
}

int TGradeArea::linhasVisiveis() const {
    const int n = static_cast<int>(linhas_.size());
    int y = 0;
    int k = topo_;
    while (k < n && y + alturaDe(k) <= height()) y += alturaDe(k++);
    // Below the last line, the room left counts in lines of one line of text.
    if (k == n) return std::max(1, k - topo_ + (height() - y) / alturaLinha_);
    return std::max(1, k - topo_);
}

int TGradeArea::linhaEm(const QPoint& ponto) const {
    if (ponto.y() < 0) return -1;
    int y = 0;
    for (int k = topo_; k < static_cast<int>(linhas_.size()); ++k) {
        y += alturaDe(k);
        if (ponto.y() < y) return k;
    }
    return -1;
}

QRect TGradeArea::retanguloDaLinha(int linha) const {
    if (linha < topo_ || linha >= static_cast<int>(linhas_.size())) return QRect();
    int y = 0;
    for (int k = topo_; k < linha; ++k) y += alturaDe(k);
    const QRect r(0, y, width(), alturaDe(linha));
    return r.intersects(rect()) ? r : QRect();
}

void TGradeArea::definirLinhas(const std::vector<area::LinhaArea>& linhas, int linhaAtual) {
    // The first line on screen is found again by what it is: orders that left above it
    // do not scroll the panel under the cook's eyes.
    std::optional<area::LinhaArea> primeira;
    int ocorrencia = 0;
    if (topo_ > 0 && topo_ < static_cast<int>(linhas_.size())) {
        primeira = linhas_[static_cast<std::size_t>(topo_)];
        ocorrencia = area::OcorrenciaDaLinha(linhas_, topo_);
    }
    linhas_ = linhas;
    if (primeira) {
        const int achada = area::AcharLinha(linhas_, *primeira, ocorrencia);
        if (achada >= 0) topo_ = achada;
    }
    cabecalhos_.clear();
    for (std::size_t k = 0; k < linhas_.size(); ++k)
        if (linhas_[k].MESTRE == QLatin1String("S")) cabecalhos_.push_back(k);
    const int n = static_cast<int>(linhas_.size());
    atual_ = linhaAtual >= 0 && linhaAtual < n ? linhaAtual : (n > 0 && linhaAtual >= n ? n - 1 : -1);
    medirLinhas();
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

// The current line whole in view, and no empty room below the last line while the
// list fills the grid.
void TGradeArea::ajustarTopo() {
    const int n = static_cast<int>(linhas_.size());
    if (atual_ >= 0) {
        if (atual_ < topo_) topo_ = atual_;
        int fim = 0;  // the current line's bottom
        for (int k = topo_; k <= atual_; ++k) fim += alturaDe(k);
        while (topo_ < atual_ && fim > height()) fim -= alturaDe(topo_++);
    }
    // The first line from which the rest of the list fits.
    int maximo = n;
    for (int y = 0; maximo > 0 && y + alturaDe(maximo - 1) <= height();) y += alturaDe(--maximo);
    topo_ = std::clamp(topo_, 0, std::max(0, maximo));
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

int LinhasDoItem(const QString& linha, QFont& fonte, int largura) {
    const auto linhas = [&] {
        const QFontMetrics fm(fonte);
        if (fm.horizontalAdvance(linha) <= largura) return 1;
        const QRect r = fm.boundingRect(QRect(0, 0, largura, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, linha);
        return std::max(1, (r.height() + fm.lineSpacing() - fm.height()) / fm.lineSpacing());
    };
    int n = linhas();
    while (n > kLinhasAntesDeReduzir && fonte.pixelSize() > 8) {
        fonte.setPixelSize(fonte.pixelSize() - 1);
        n = linhas();
    }
    return n;
}

void TGradeArea::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), kFundoGrade);
    const int n = static_cast<int>(linhas_.size());
    if (n == 0) return;
    const QDateTime agora = agoraServidor_ ? agoraServidor_() : QDateTime();
    // Before the first load there is no clock to count waiting times from.
    const bool mudarCor = mudarCor_ && agora.isValid();
    const int xTexto = larguraMarca_;
    p.setFont(font());
    int proximo = 0;
    for (int i = topo_; i < n && proximo < height(); ++i) {
        const area::LinhaArea& l = linhas_[static_cast<std::size_t>(i)];
        const int y = proximo;
        const int altura = alturaDe(i);
        proximo += altura;
        if (y + altura <= e->rect().top() || y > e->rect().bottom()) continue;
        const area::CoresLinha cores = area::CoresDaLinha(l, i == atual_, mudarCor, limite_, agora);
        const QColor fundo = QColor::fromString(cores.fundo);
        const QRect celulaMarca(0, y, larguraMarca_, altura);
        const QRect celulaTexto(xTexto, y, larguraTexto_, altura);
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
        p.setFont(fonteDaLinha(i));
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, l.LINHA);
        p.setFont(font());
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
