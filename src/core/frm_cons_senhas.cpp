/*
 * Shows the called tickets in a full-screen frameless dialog: a centred frame whose grid has
 * ticket and sale-type columns, page buttons and a close button. The list and its current row are
 * held by logica_; the grid only mirrors them. ExibirForm loads the list, fills the grid and runs
 * the dialog modally, and a click on a row runs logica_.ChamarNovamente for it and refills.
 * preenchendo_ keeps the grid's own current-cell changes, fired while it is rebuilt or moved by
 * code, from overwriting the logic's current row.
 */
#include "core/frm_cons_senhas.h"

#include "services/error_guard.h"
#include "core/telas_da_barra.h"
#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/quadro_lista.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>

namespace trp {

namespace {

// Text put in the row header of the logic's current row.
const QString kIndicador = QStringLiteral("\u25B6");

}  // namespace

TfrmConsSenhas::TfrmConsSenhas(TMD& md, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), logica_(md) {
    setObjectName(QStringLiteral("frmConsSenhas"));
    montarTela();
    // Covers the parent's screen, else the primary one, else 1024 x 768 when there is no screen.
    const QScreen* tela = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    setGeometry(tela ? tela->geometry() : QRect(0, 0, 1024, 768));
}

void TfrmConsSenhas::montarTela() {
    const ui::QuadroLista q = ui::MontarQuadroLista(this, QStringLiteral("Senhas Chamadas"), "dbgSenhas", 2, 945);
    pnlQuadro = q.pnlQuadro;
    dbgSenhas = q.grade;
    btnPaginaAcima = q.btnPaginaAcima;
    btnPaginaAbaixo = q.btnPaginaAbaixo;
    btnFechar = q.btnFechar;

    ui::Legenda(q.pnlColunas, "lblSenhas", QStringLiteral("Senhas"))->move(37, 4);
    ui::Legenda(q.pnlColunas, "lblTipoVenda", QStringLiteral("Tipo de Venda"))->move(541, 4);
    dbgSenhas->setFont(ui::fontePixels(33));
    dbgSenhas->setColumnWidth(0, 526);
    dbgSenhas->setColumnWidth(1, 311);
    dbgSenhas->verticalHeader()->setFont(ui::fontePixels(12));
    dbgSenhas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the 33-pixel font's line height plus 6, so the large text is not clipped.
    dbgSenhas->verticalHeader()->setDefaultSectionSize(QFontMetrics(dbgSenhas->font()).height() + 6);
    dbgSenhas->setShowGrid(true);
    // The selection stays visible when the grid has no focus.
    QPalette pal = dbgSenhas->palette();
    // The same colours in both groups keep the selection as visible without focus as with it.
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(grupo, QPalette::Highlight, QColor(0x33, 0x99, 0xFF));
        pal.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    dbgSenhas->setPalette(pal);
    connect(dbgSenhas, &QTableWidget::cellClicked, this, [this](int linha, int) { dbgSenhasCellClick(linha); });
    connect(dbgSenhas, &QTableWidget::currentCellChanged, this,
            [this](int linha, int, int, int) { dbgSenhasLinhaMudou(linha); });
    connect(btnPaginaAcima, &QAbstractButton::clicked, this, [this] { btnPaginaAcimaClick(); });
    connect(btnPaginaAbaixo, &QAbstractButton::clicked, this, [this] { btnPaginaAbaixoClick(); });
}

void TfrmConsSenhas::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Recentres the frame on every resize, the initial setGeometry included.
    pnlQuadro->move((width() - kLarguraQuadro) / 2, (height() - kAlturaQuadro) / 2);
}

void TfrmConsSenhas::MostrarLista() {
    // clearContents and setRowCount can move the current cell; the flag keeps those transient rows
    // out of DefinirLinhaAtual.
    preenchendo_ = true;
    const auto& senhas = logica_.Senhas();
    dbgSenhas->clearContents();
    dbgSenhas->setRowCount(static_cast<int>(senhas.size()));
    for (int i = 0; i < static_cast<int>(senhas.size()); ++i) {
        const SenhaChamada& s = senhas[static_cast<size_t>(i)];
        dbgSenhas->setItem(i, 0, new QTableWidgetItem(s.senha));
        auto* tipo = new QTableWidgetItem(s.tipoVendaTexto);
        tipo->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        dbgSenhas->setItem(i, 1, tipo);
        // An empty header item per row gives marcarLinhaAtual something to write into; it skips
        // rows without one.
        dbgSenhas->setVerticalHeaderItem(i, new QTableWidgetItem(QString()));
    }
    preenchendo_ = false;
    irParaLinhaAtual();
}

void TfrmConsSenhas::marcarLinhaAtual() {
    for (int i = 0; i < dbgSenhas->rowCount(); ++i)
        if (QTableWidgetItem* h = dbgSenhas->verticalHeaderItem(i))
            h->setText(i == logica_.LinhaAtual() ? kIndicador : QString());
    if (dbgSenhas->rowCount() > 0) dbgSenhas->scrollToItem(dbgSenhas->item(logica_.LinhaAtual(), 0));
}

void TfrmConsSenhas::dbgSenhasLinhaMudou(int linha) {
    // A negative row arrives when the grid has no current cell, as when it is emptied.
    if (preenchendo_ || linha < 0) return;
    logica_.DefinirLinhaAtual(linha);
    marcarLinhaAtual();
}

void TfrmConsSenhas::dbgSenhasCellClick(int linha) {
    // The grid is refilled whatever the call's outcome, so it shows whatever the logic now holds.
    executarProtegido([&] { logica_.ChamarNovamente(linha); });
    MostrarLista();
}

void TfrmConsSenhas::irParaLinhaAtual() {
    if (dbgSenhas->rowCount() == 0) return;
    preenchendo_ = true;
    // setCurrentCell fires currentCellChanged; the flag stops that echo from setting the logic's
    // row again.
    dbgSenhas->setCurrentCell(logica_.LinhaAtual(), 0);
    preenchendo_ = false;
    marcarLinhaAtual();
}

void TfrmConsSenhas::btnPaginaAcimaClick() {
    // The logic moves its current row by a page; the grid then follows it.
    logica_.PaginaAcima();
    irParaLinhaAtual();
}

void TfrmConsSenhas::btnPaginaAbaixoClick() {
    logica_.PaginaAbaixo();
    irParaLinhaAtual();
}

void TfrmConsSenhas::ExibirForm(TMD& md, QWidget* parent) {
    TfrmConsSenhas frm(md, parent);
    // When loading fails the dialog is never shown.
    if (!executarProtegido([&] { frm.logica().CarregarLista(); })) return;
    frm.MostrarLista();
    frm.exec();
}

void RegistrarTelaSenhas() {
    // The bar gets an opener that places the dialog over the calling widget's top-level window, or
    // over none.
    registrarExibirSenhas(
        [](TMD& md, QWidget* origem) { TfrmConsSenhas::ExibirForm(md, origem ? origem->window() : nullptr); });
}

}  // namespace trp
