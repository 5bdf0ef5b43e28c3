/*
 * Builds the recall screen on the shared list frame, fills its five-column grid from
 * RecuperarLogica, and turns a row touch into a reopen. ExibirRecuperar is the entry point: it
 * hands over to an installed opener when there is one; otherwise it builds the dialog, loads the
 * list under the error guard, shows the dialog modally and returns the key of the order reopened.
 * The dialog covers its parent's screen and keeps the frame centred on each resize. A touch that
 * reopens stores the key and accepts the dialog; any other touch refills the grid from the logic's
 * list.
 */
#include "core/frm_recuperar.h"

#include "services/error_guard.h"
#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/quadro_lista.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

namespace trp {

namespace {

// Empty until definirAbrirRecuperar installs an opener. While it is empty, ExibirRecuperar builds
// the real screen.
AbrirRecuperar abrirInstalado;

// Columns: number, items, finish time, how, ticket; together within the list's 921
// pixels, so the ticket column is never under the paging buttons.
constexpr int kLarguras[] = {100, 420, 100, 210, 80};

}  // namespace

TfrmRecuperar::TfrmRecuperar(TMD& md, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), logica_(md) {
    setObjectName(QStringLiteral("frmRecuperar"));
    montarTela();
    // Uses the parent's screen when it has one, else the primary screen. With no screen at all, a
    // 1024 x 768 area is used.
    const QScreen* tela = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    setGeometry(tela ? tela->geometry() : QRect(0, 0, 1024, 768));
}

void TfrmRecuperar::montarTela() {
    const ui::QuadroLista q =
        ui::MontarQuadroLista(this, QStringLiteral("Pedidos Baixados - Recuperar"), "dbgPedidos", 5, 921);
    pnlQuadro = q.pnlQuadro;
    dbgPedidos = q.grade;
    btnPaginaAcima = q.btnPaginaAcima;
    btnPaginaAbaixo = q.btnPaginaAbaixo;
    btnFechar = q.btnFechar;

    const char* nomes[] = {"lblPedido", "lblItens", "lblBaixado", "lblComo", "lblSenha"};
    const QString legendas[] = {QStringLiteral("Pedido"), QStringLiteral("Itens"), QStringLiteral("Baixado"),
                                QStringLiteral("Como"), QStringLiteral("Senha")};
    // Each caption starts where the previous column ended: at 6, 106, 526, 626 and 836. This keeps
    // the captions over their columns.
    int x = 6;
    for (int c = 0; c < 5; ++c) {
        ui::Legenda(q.pnlColunas, nomes[c], legendas[c])->move(x, 4);
        dbgPedidos->setColumnWidth(c, kLarguras[c]);
        x += kLarguras[c];
    }
    dbgPedidos->setFont(ui::fontePixels(18));
    dbgPedidos->verticalHeader()->hide();
    dbgPedidos->setWordWrap(true);
    // The column is ignored, so a touch on any cell of a row counts as a touch on that row.
    connect(dbgPedidos, &QTableWidget::cellClicked, this, [this](int linha, int) { dbgPedidosCellClick(linha); });
    connect(btnPaginaAcima, &QAbstractButton::clicked, this, [this] { paginar(false); });
    connect(btnPaginaAbaixo, &QAbstractButton::clicked, this, [this] { paginar(true); });
}

void TfrmRecuperar::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    pnlQuadro->move((width() - kLarguraQuadro) / 2, (height() - kAlturaQuadro) / 2);
}

void TfrmRecuperar::MostrarLista() {
    const auto& pedidos = logica_.Pedidos();
    // The old items are dropped before the row count is set, so no text from a longer earlier list
    // survives.
    dbgPedidos->clearContents();
    dbgPedidos->setRowCount(static_cast<int>(pedidos.size()));
    for (int i = 0; i < static_cast<int>(pedidos.size()); ++i) {
        const PedidoRecuperado& p = pedidos[static_cast<std::size_t>(i)];
        // Items are joined one per line. An invalid finish time leaves that cell blank, and the
        // ticket column reads "Chamada" only when the ticket was called.
        const QString textos[] = {p.numero, p.itens.join(QLatin1Char('\n')),
                                  p.fim.isValid() ? p.fim.toString(QStringLiteral("HH:mm:ss")) : QString(), p.como,
                                  p.senhaChamada ? QStringLiteral("Chamada") : QString()};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            dbgPedidos->setItem(i, c, item);
        }
    }
    // Together with word wrap, this makes each row tall enough to show every item line.
    dbgPedidos->resizeRowsToContents();
}

void TfrmRecuperar::paginar(bool abaixo) {
    QScrollBar* barra = dbgPedidos->verticalScrollBar();
    // The scroll bar clamps the value to its range, so paging past either end stops there.
    barra->setValue(barra->value() + (abaixo ? 1 : -1) * barra->pageStep());
}

void TfrmRecuperar::dbgPedidosCellClick(int linha) {
    std::optional<escrita::ChavePedido> chave;
    // An error inside Reabrir is reported by the guard and leaves chave empty, which takes the
    // refill path below.
    executarProtegido([&] { chave = logica_.Reabrir(linha); });
    if (chave) {
        reaberto_ = chave;
        accept();
        return;
    }
    // Without a reopen, the grid is refilled from the logic's current list.
    MostrarLista();
}

std::optional<escrita::ChavePedido> ExibirRecuperar(TMD& md, QWidget* dono) {
    // An installed opener takes over completely; no dialog is built here.
    if (abrirInstalado) return abrirInstalado(md, dono);
    // The parent is the owner's top-level window, so the dialog covers that window's screen.
    TfrmRecuperar frm(md, dono ? dono->window() : nullptr);
    // If the list fails to load, the result is empty and the dialog is never shown.
    if (!executarProtegido([&] { frm.logica().CarregarLista(); })) return std::nullopt;
    frm.MostrarLista();
    frm.exec();
    return frm.Reaberto();
}

// Moving an empty function in puts the real screen back.
void definirAbrirRecuperar(AbrirRecuperar abrir) { abrirInstalado = std::move(abrir); }

}  // namespace trp
