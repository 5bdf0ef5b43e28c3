#include "board/grade_quadro.h"

#include "ui/fontes.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace trp {

TGradeQuadro::TGradeQuadro(int area, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GridArea%1").arg(area + 1));
    setProperty("Tag", area);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    definirFontePontos(8);
}

void TGradeQuadro::definirFontePontos(int pontos) {
    pontos_ = pontos;
    setFont(ui::fontePontos(pontos, true));
    update();
}

int TGradeQuadro::linhasVisiveis() const { return std::max(1, height() / kAlturaLinha); }

int TGradeQuadro::linhaEm(const QPoint& p) const {
    if (p.y() < 0) return -1;
    const int linha = topo_ + p.y() / kAlturaLinha;
    return linha < static_cast<int>(itens_.size()) ? linha : -1;
}

void TGradeQuadro::definirItens(const std::vector<quadro::ItemQuadro>& itens, int linhaAtual, QChar visao) {
    // The same order keeps the place the cook scrolled to; another starts at its top.
    if (itens.empty() || itens_.empty() || !(itens.front().chave() == itens_.front().chave())) topo_ = 0;
    itens_ = itens;
    visao_ = visao;
    const int n = static_cast<int>(itens_.size());
    atual_ = n == 0 ? -1 : std::clamp(linhaAtual, 0, n - 1);
    ajustarTopo();
    update();
}

void TGradeQuadro::rolar(bool paraBaixo) {
    const int n = static_cast<int>(itens_.size());
    if (n == 0) return;
    const int pagina = linhasVisiveis();
    topo_ = std::clamp(topo_ + (paraBaixo ? pagina : -pagina), 0, std::max(0, n - pagina));
    atual_ = std::clamp(atual_, topo_, std::min(n - 1, topo_ + pagina - 1));
    update();
}

void TGradeQuadro::ajustarTopo() {
    const int n = static_cast<int>(itens_.size());
    const int pagina = linhasVisiveis();
    if (atual_ >= 0) {
        if (atual_ < topo_) topo_ = atual_;
        else if (atual_ >= topo_ + pagina) topo_ = atual_ - pagina + 1;
    }
    topo_ = std::clamp(topo_, 0, std::max(0, n - pagina));
}

void TGradeQuadro::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ajustarTopo();
}

void TGradeQuadro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const int n = static_cast<int>(itens_.size());
    const bool foco = hasFocus();
    const QChar separador = QLocale().decimalPoint().at(0);
    for (int i = topo_; i < n && (i - topo_) * kAlturaLinha < height(); ++i) {
        const quadro::ItemQuadro& item = itens_[static_cast<std::size_t>(i)];
        const int y = (i - topo_) * kAlturaLinha;
        const quadro::CoresCelula cores = quadro::CoresDaCelula(item.TRP_SITUACAO, foco && i == atual_, i, visao_);
        const QRect linha(0, y, width(), kAlturaLinha);
        p.fillRect(linha, cores.fundo);
        if (const int marca = quadro::MarcaDaSituacao(item.TRP_SITUACAO)) {
            p.fillRect(QRect(0, y, kColunaSituacao, kAlturaLinha), Qt::white);
            p.drawPixmap(3, y + 3, FiguraMarcaQuadro(marca));
        }
        QFont f = font();
        f.setStrikeOut(cores.riscado);
        p.setFont(f);
        p.setPen(cores.texto);
        const QRect qtde(kColunaSituacao + 2, y, kColunaQtde - 4, kAlturaLinha);
        const QRect descricao(kColunaSituacao + kColunaQtde + 2, y, kColunaDescricao - 4, kAlturaLinha);
        p.drawText(qtde, Qt::AlignRight | Qt::AlignVCenter, quadro::TextoQtde(item.TRP_QTDE, separador));
        p.drawText(descricao, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.TRP_DESCRICAO.trimmed());
    }
}

void TGradeQuadro::mousePressEvent(QMouseEvent* e) {
    const int linha = linhaEm(e->position().toPoint());
    emit linhaPressionada(linha);
}

// The second press of a double tap is the same touch: pressed again, it would undo
// what the first one did (an item produced, then opened again).
void TGradeQuadro::mouseDoubleClickEvent(QMouseEvent*) {}

QPixmap FiguraCabecalhoQuadro(int indice) {
    QPixmap px(275, 65);
    QPainter p(&px);
    QLinearGradient g(0, 0, 0, 65);
    switch (indice) {
    case quadro::imagem::Vermelha:
        g.setColorAt(0, QColor(0xE8, 0x4A, 0x4A));
        g.setColorAt(1, QColor(0x9C, 0x10, 0x10));
        break;
    case quadro::imagem::Cinza:
        g.setColorAt(0, QColor(0xA8, 0xA8, 0xA8));
        g.setColorAt(1, QColor(0x60, 0x60, 0x60));
        break;
    default:
        g.setColorAt(0, QColor(0x2A, 0x94, 0xD0));
        g.setColorAt(1, QColor(0x04, 0x48, 0x78));
        break;
    }
    p.fillRect(px.rect(), g);
    return px;
}

QPixmap FiguraMarcaQuadro(int marca) {
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    if (marca == 1) {
        p.setPen(QPen(QColor(0x00, 0x90, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath v;
        v.moveTo(2, 8);
        v.lineTo(6, 13);
        v.lineTo(14, 3);
        p.drawPath(v);
    } else if (marca == 2) {
        p.setPen(QPen(QColor(0xE0, 0x00, 0x00), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
    }
    return px;
}

}  // namespace trp
