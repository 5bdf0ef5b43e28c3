#pragma once
// A statistic of the board's footer ("Baixados: 12"): its caption in the footer's font
// and its figure larger, on one baseline, so that the figures read from the pass. The
// text stays the whole statistic, as a plain label's.

#include <QLabel>

namespace trp {

class TRotuloEstatistica : public QLabel {
    Q_OBJECT
public:
    explicit TRotuloEstatistica(const QString& texto, QWidget* parent = nullptr);

    void definirFontes(const QFont& legenda, const QFont& figura);
    QFont fonteLegenda() const { return legenda_; }
    QFont fonteFigura() const { return figura_; }
    // The pixels the caption and the figure take.
    int larguraNecessaria() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont legenda_;
    QFont figura_;
};

}  // namespace trp
