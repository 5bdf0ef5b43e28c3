/*
 * Shows a red label over the middle of a screen's title panel while the database is unreachable,
 * and for a short time after it returns. A 500 ms timer calls Atualizar, which copies four
 * readings from the TMD data module into an EstadoConexao and turns them into text with
 * TextoMarcaConexao. Empty text hides the label. The label is resized and re-centred only when the
 * text changes. The constructor and destructor raise and lower md_.marcasDeConexao, a count kept
 * on the shared data module, so it counts the marks that are alive.
 */
#include "core/marca_conexao.h"

#include "services/tmd.h"
#include "ui/fontes.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>

namespace trp {

namespace {
// How long "ação não registrada" stays once the connection is back.
constexpr qint64 kAvisoAcaoSegundos = 15;
// A fixed height in pixels; Atualizar centres it vertically as (panel height − 23) / 2.
constexpr int kAltura = 23;
}  // namespace

namespace {
// Chooses the singular phrase for exactly one refused action and the plural one for every other
// count.
QString acoes(int n) {
    return n == 1 ? QStringLiteral("1 ação não registrada")
                  : QStringLiteral("%1 ações não registradas").arg(n);
}
}  // namespace

QString TextoMarcaConexao(const EstadoConexao& estado, const QDateTime& agora) {
    const QString hora = QStringLiteral("HH:mm:ss");
    // While disconnected, the loss time always wins and voltouEm is ignored; refused actions are
    // added only when the count is above zero.
    if (estado.semConexaoDesde) {
        QString texto = QStringLiteral("Sem conexão desde ") + estado.semConexaoDesde->toString(hora);
        if (estado.acoesNaoRegistradas > 0) texto += QStringLiteral(" - ") + acoes(estado.acoesNaoRegistradas);
        return texto;
    }
    // With voltouEm at 10:00:00, the notice shows at 10:00:14 (14 < 15 seconds) and is empty from
    // 10:00:15. With no refused actions and no uncertain write, partes stays empty, join returns
    // an empty string, and the label hides.
    if (!estado.voltouEm || estado.voltouEm->secsTo(agora) >= kAvisoAcaoSegundos) return QString();
    QStringList partes;
    if (estado.acoesNaoRegistradas > 0)
        partes << acoes(estado.acoesNaoRegistradas) + QStringLiteral(" durante a falta de conexão");
    if (estado.gravacaoIncerta) partes << QStringLiteral("gravação sem resposta: a tela mostra o que o banco registrou");
    return partes.join(QStringLiteral(" - "));
}

MarcaConexao::MarcaConexao(TMD& md, QWidget* painelTitulo) : QLabel(painelTitulo), md_(md) {
    setObjectName(QStringLiteral("lblSemConexao"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFont(ui::fontePontos(11, true));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xD0, 0x00, 0x00));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    // Mouse events pass through to the title panel underneath, so the mark never takes a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // Paired with the decrement in the destructor, so the count on the data module matches the
    // live marks.
    ++md_.marcasDeConexao;
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, [this] { Atualizar(); });
    timer_->start();
}

MarcaConexao::~MarcaConexao() { --md_.marcasDeConexao; }

void MarcaConexao::Atualizar() {
    const QString texto = TextoMarcaConexao(
        {md_.SemConexaoDesde(), md_.AcoesNaoRegistradas(), md_.VoltouEm(), md_.GravacaoIncerta()},
        QDateTime::currentDateTime());
    if (texto.isEmpty()) {
        hide();
        return;
    }
    // Measuring and placing the label only on a change of text avoids a relayout on every tick.
    // raise and show run every time, so the label stays on top of its siblings.
    if (texto != text()) {
        setText(texto);
        // It covers the program's name in the middle of the bar, whose place it takes.
        int largura = fontMetrics().horizontalAdvance(texto) + 24;
        if (const auto* nome = parentWidget()->findChild<QWidget*>(QStringLiteral("lblNomeSistema")))
            largura = std::max(largura, nome->width() + 16);
        const int largo = parentWidget()->width();
        setGeometry((largo - largura) / 2, (parentWidget()->height() - kAltura) / 2, largura, kAltura);
    }
    raise();
    show();
}

}  // namespace trp
