/*
 * Implements the wait screen as a frameless black widget whose only child is a centred,
 * word-wrapped label. definirTexto swaps the message, and cobrirTela sizes the widget to the
 * screen and shows it.
 */
#include "core/tela_espera.h"

#include "core/resolucao_tela.h"
#include "ui/fontes.h"

#include <QLabel>
#include <QVBoxLayout>

namespace trp {

TelaEspera::TelaEspera(const QString& nome, const QString& nomeRotulo, const QString& texto) {
    setObjectName(nome);
    setWindowFlag(Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("background-color: black; color: white;"));
    texto_ = new QLabel(texto, this);
    texto_->setObjectName(nomeRotulo);
    texto_->setTextFormat(Qt::PlainText);
    texto_->setAlignment(Qt::AlignCenter);
    texto_->setWordWrap(true);
    texto_->setFont(ui::fontePontos(18, true));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addWidget(texto_);
}

void TelaEspera::definirTexto(const QString& texto) { texto_->setText(texto); }

void TelaEspera::cobrirTela() {
    // The geometry is read at call time, so calling cobrirTela again follows a screen whose size
    // has changed.
    setGeometry(GeometriaTela(nullptr));
    show();
}

}  // namespace trp
