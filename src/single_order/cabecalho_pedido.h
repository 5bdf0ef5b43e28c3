#pragma once
// The header of the single-order view: the displayed order's sale type, number,
// ticket, order time, production clock and additional information over the blue or
// red header picture, arranged in one of the store's three layouts.

#include "core/exibicao_pedido.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace trp {

class TCabecalhoPedido : public QWidget {
    Q_OBJECT
public:
    // Built in the design arrangement, 806 wide, with no picture (black background).
    explicit TCabecalhoPedido(QWidget* parent = nullptr);

    // AjustarLayoutCabecalho: arranges the header for a layout (layout_cabecalho;
    // Projeto keeps the design arrangement) and remembers the captions, visibility and
    // positions reached as the header defaults.
    void aplicarLayout(int layout);
    int layout() const { return layout_; }
    const GeometriaCabecalho& geometria() const { return geometria_; }
    const LegendasCabecalho& legendasPadrao() const { return padrao_; }

    // ExibirCabecalho's panels. A card order calls the ticket "Controle:" in place.
    void exibir(const DadosCabecalho& dados);
    // AjustarCabecalhoTipoVenda: the defaults, then the captions of the sale type.
    void AjustarCabecalhoTipoVenda(int tipoVenda);
    void aplicarLegendas(const LegendasCabecalho& legendas);

    // The "Produção:" panel.
    void definirTempoProducao(const QString& texto);
    // The size of the values the cook reads from the pass, following the font button:
    // 12 points is the design's 16-pixel text in 19-pixel panels; a larger size grows
    // text and panels alike, each panel staying centred on its row. A number or a time
    // wider than its panel is drawn smaller, never cut.
    void definirFontePontos(int pontos);
    int fontePontos() const { return pontos_; }

    // The header picture: imagem_cabecalho::Azul or Vermelha; any other index shows
    // none (black).
    void definirImagem(int idxImage);
    int imagem() const { return idxImage_; }

    // The labels and value panels, named as the form's controls.
    QLabel* lblTipoVenda;
    QLabel* pnlTipoVenda;
    QLabel* lblMomento;
    QLabel* pnlMomento;
    QLabel* lblInfAdicional;
    QLabel* pnlInfAdicional;
    QLabel* lblPedido;
    QLabel* pnlPedido;
    QLabel* lblSenha;
    QLabel* pnlSenha;
    QLabel* lblProducao;
    QLabel* pnlProducao;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* legenda(const QString& texto, int x, int y);
    QLabel* painel(int x, int y, int largura, Qt::Alignment alinhamento);
    // Places a value panel on its row (the row's design top, for 19-pixel panels).
    void posicionarValor(QLabel* painel, int x, int topoLinha, int largura);
    // Each number and time at the view's size, or smaller when it is wider than its panel.
    void ajustarValores();

    int layout_ = layout_cabecalho::Projeto;
    GeometriaCabecalho geometria_;
    LegendasCabecalho padrao_;
    int pontos_ = 12;
    int idxImage_ = imagem_cabecalho::Nenhuma;
    QPixmap figura_;
};

}  // namespace trp
