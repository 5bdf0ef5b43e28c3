#include "core/frm_cons_senhas.h"

#include "services/error_guard.h"
#include "core/telas_da_barra.h"
#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>

namespace trp {

namespace {

const QColor kFundoLista(0xB0, 0xE2, 0xFF);
constexpr int kLarguraPaginacao = 60;
const QString kIndicador = QStringLiteral("\u25B6");

}  // namespace

TfrmConsSenhas::TfrmConsSenhas(TMD& md, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), logica_(md) {
    setObjectName(QStringLiteral("frmConsSenhas"));
    montarTela();
    const QScreen* tela = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    setGeometry(tela ? tela->geometry() : QRect(0, 0, 1024, 768));
}

void TfrmConsSenhas::montarTela() {
    ui::aplicarFundo(this, ui::Interface().ImageMainTRP());

    pnlQuadro = ui::Quadro(this, "pnlQuadro", QRect(8, 8, kLarguraQuadro, kAlturaQuadro));

    auto* pnlCabecalho = ui::Quadro(pnlQuadro, "pnlCabecalho", QRect(5, 7, 999, 38));
    QLabel* lblTitulo = ui::Legenda(pnlCabecalho, "lblTitulo", QStringLiteral("Senhas Chamadas"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setGeometry(pnlCabecalho->rect());

    auto* pnlLista = new QWidget(pnlQuadro);
    pnlLista->setObjectName(QStringLiteral("pnlLista"));
    pnlLista->setGeometry(5, 58, 999, 534);
    auto* pnlColunas = ui::Quadro(pnlLista, "pnlColunas", QRect(14, 6, 981, 28));
    ui::Legenda(pnlColunas, "lblSenhas", QStringLiteral("Senhas"))->move(37, 4);
    ui::Legenda(pnlColunas, "lblTipoVenda", QStringLiteral("Tipo de Venda"))->move(541, 4);

    dbgSenhas = new QTableWidget(0, 2, pnlLista);
    dbgSenhas->setObjectName(QStringLiteral("dbgSenhas"));
    dbgSenhas->setGeometry(14, 33, 945, 489);
    dbgSenhas->setFont(ui::fontePixels(33));
    dbgSenhas->horizontalHeader()->hide();
    dbgSenhas->setColumnWidth(0, 526);
    dbgSenhas->setColumnWidth(1, 311);
    dbgSenhas->verticalHeader()->setFont(ui::fontePixels(12));
    dbgSenhas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dbgSenhas->verticalHeader()->setDefaultSectionSize(QFontMetrics(dbgSenhas->font()).height() + 6);
    dbgSenhas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgSenhas->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgSenhas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSenhas->setShowGrid(true);
    // The paging buttons scroll the list; they stand where a scroll bar would.
    dbgSenhas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgSenhas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = dbgSenhas->palette();
    pal.setColor(QPalette::Base, kFundoLista);
    pal.setColor(QPalette::Text, Qt::blue);
    // The selection stays visible when the grid has no focus.
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(grupo, QPalette::Highlight, QColor(0x33, 0x99, 0xFF));
        pal.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    dbgSenhas->setPalette(pal);
    connect(dbgSenhas, &QTableWidget::cellClicked, this, [this](int linha, int) { dbgSenhasCellClick(linha); });
    connect(dbgSenhas, &QTableWidget::currentCellChanged, this,
            [this](int linha, int, int, int) { dbgSenhasLinhaMudou(linha); });

    // The paging column at the list's right, over the grid's empty right edge.
    const int xPaginacao = pnlLista->width() - kLarguraPaginacao;
    const int metade = dbgSenhas->height() / 2;
    const QRect acima(xPaginacao, dbgSenhas->y(), kLarguraPaginacao, metade);
    const QRect abaixo = acima.translated(0, dbgSenhas->height() - metade);
    btnPaginaAcima = ui::Seta(pnlLista, "btnPaginaAcima", ui::QuenzoBtnNavigation::bnUP, acima, Qt::StrongFocus);
    btnPaginaAbaixo = ui::Seta(pnlLista, "btnPaginaAbaixo", ui::QuenzoBtnNavigation::bnDown, abaixo, Qt::StrongFocus);
    btnPaginaAcima->raise();
    btnPaginaAbaixo->raise();
    connect(btnPaginaAcima, &QAbstractButton::clicked, this, [this] { btnPaginaAcimaClick(); });
    connect(btnPaginaAbaixo, &QAbstractButton::clicked, this, [this] { btnPaginaAbaixoClick(); });

    auto* pnlBotoes = ui::Quadro(pnlQuadro, "pnlBotoes", QRect(5, 592, 999, 73));
    btnFechar = ui::BotaoBarra(pnlBotoes, "btnFechar", QStringLiteral("&Fechar"), QRect(399, 8, 201, 57),
                               ui::fontePontos(9, true), Qt::StrongFocus);
    connect(btnFechar, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TfrmConsSenhas::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    pnlQuadro->move((width() - kLarguraQuadro) / 2, (height() - kAlturaQuadro) / 2);
}

void TfrmConsSenhas::MostrarLista() {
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
    if (preenchendo_ || linha < 0) return;
    logica_.DefinirLinhaAtual(linha);
    marcarLinhaAtual();
}

void TfrmConsSenhas::dbgSenhasCellClick(int linha) {
    executarProtegido([&] { logica_.ChamarNovamente(linha); });
    MostrarLista();
}

void TfrmConsSenhas::irParaLinhaAtual() {
    if (dbgSenhas->rowCount() == 0) return;
    preenchendo_ = true;
    dbgSenhas->setCurrentCell(logica_.LinhaAtual(), 0);
    preenchendo_ = false;
    marcarLinhaAtual();
}

void TfrmConsSenhas::btnPaginaAcimaClick() {
    logica_.PaginaAcima();
    irParaLinhaAtual();
}

void TfrmConsSenhas::btnPaginaAbaixoClick() {
    logica_.PaginaAbaixo();
    irParaLinhaAtual();
}

void TfrmConsSenhas::ExibirForm(TMD& md, QWidget* parent) {
    TfrmConsSenhas frm(md, parent);
    if (!executarProtegido([&] { frm.logica().CarregarLista(); })) return;
    frm.MostrarLista();
    frm.exec();
}

void RegistrarTelaSenhas() {
    registrarExibirSenhas(
        [](TMD& md, QWidget* origem) { TfrmConsSenhas::ExibirForm(md, origem ? origem->window() : nullptr); });
}

}  // namespace trp
