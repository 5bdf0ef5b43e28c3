#include "core/frm_recuperar.h"

#include "services/error_guard.h"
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
#include <QScrollBar>
#include <QTableWidget>

namespace trp {

namespace {

const QColor kFundoLista(0xB0, 0xE2, 0xFF);
constexpr int kLarguraPaginacao = 60;

AbrirRecuperar abrirInstalado;

// Columns: number, items, finish time, how, ticket; together within the list's 921
// pixels, so the ticket column is never under the paging buttons.
constexpr int kLarguras[] = {100, 420, 100, 210, 80};

}  // namespace

TfrmRecuperar::TfrmRecuperar(TMD& md, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), logica_(md) {
    setObjectName(QStringLiteral("frmRecuperar"));
    montarTela();
    const QScreen* tela = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    setGeometry(tela ? tela->geometry() : QRect(0, 0, 1024, 768));
}

void TfrmRecuperar::montarTela() {
    ui::aplicarFundo(this, ui::Interface().ImageMainTRP());
    pnlQuadro = ui::Quadro(this, "pnlQuadro", QRect(8, 8, kLarguraQuadro, kAlturaQuadro));

    auto* pnlCabecalho = ui::Quadro(pnlQuadro, "pnlCabecalho", QRect(5, 7, 999, 38));
    QLabel* lblTitulo = ui::Legenda(pnlCabecalho, "lblTitulo", QStringLiteral("Pedidos Baixados - Recuperar"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setGeometry(pnlCabecalho->rect());

    auto* pnlLista = new QWidget(pnlQuadro);
    pnlLista->setObjectName(QStringLiteral("pnlLista"));
    pnlLista->setGeometry(5, 58, 999, 534);
    auto* pnlColunas = ui::Quadro(pnlLista, "pnlColunas", QRect(14, 6, 981, 28));
    const char* nomes[] = {"lblPedido", "lblItens", "lblBaixado", "lblComo", "lblSenha"};
    const QString legendas[] = {QStringLiteral("Pedido"), QStringLiteral("Itens"), QStringLiteral("Baixado"),
                                QStringLiteral("Como"), QStringLiteral("Senha")};
    int x = 6;
    for (int c = 0; c < 5; ++c) {
        ui::Legenda(pnlColunas, nomes[c], legendas[c])->move(x, 4);
        x += kLarguras[c];
    }

    dbgPedidos = new QTableWidget(0, 5, pnlLista);
    dbgPedidos->setObjectName(QStringLiteral("dbgPedidos"));
    dbgPedidos->setGeometry(14, 33, 921, 489);
    dbgPedidos->setFont(ui::fontePixels(18));
    dbgPedidos->horizontalHeader()->hide();
    dbgPedidos->verticalHeader()->hide();
    for (int c = 0; c < 5; ++c) dbgPedidos->setColumnWidth(c, kLarguras[c]);
    dbgPedidos->setWordWrap(true);
    dbgPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPedidos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPedidos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgPedidos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = dbgPedidos->palette();
    pal.setColor(QPalette::Base, kFundoLista);
    pal.setColor(QPalette::Text, Qt::blue);
    dbgPedidos->setPalette(pal);
    connect(dbgPedidos, &QTableWidget::cellClicked, this, [this](int linha, int) { dbgPedidosCellClick(linha); });

    // The paging column at the list's right, where a scroll bar would stand.
    const int xPaginacao = pnlLista->width() - kLarguraPaginacao;
    const int metade = dbgPedidos->height() / 2;
    const QRect acima(xPaginacao, dbgPedidos->y(), kLarguraPaginacao, metade);
    btnPaginaAcima = ui::Seta(pnlLista, "btnPaginaAcima", ui::QuenzoBtnNavigation::bnUP, acima, Qt::StrongFocus);
    btnPaginaAbaixo = ui::Seta(pnlLista, "btnPaginaAbaixo", ui::QuenzoBtnNavigation::bnDown,
                               acima.translated(0, dbgPedidos->height() - metade), Qt::StrongFocus);
    connect(btnPaginaAcima, &QAbstractButton::clicked, this, [this] { paginar(false); });
    connect(btnPaginaAbaixo, &QAbstractButton::clicked, this, [this] { paginar(true); });

    auto* pnlBotoes = ui::Quadro(pnlQuadro, "pnlBotoes", QRect(5, 592, 999, 73));
    btnFechar = ui::BotaoBarra(pnlBotoes, "btnFechar", QStringLiteral("&Fechar"), QRect(399, 8, 201, 57),
                               ui::fontePontos(9, true), Qt::StrongFocus);
    connect(btnFechar, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TfrmRecuperar::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    pnlQuadro->move((width() - kLarguraQuadro) / 2, (height() - kAlturaQuadro) / 2);
}

void TfrmRecuperar::MostrarLista() {
    const auto& pedidos = logica_.Pedidos();
    dbgPedidos->clearContents();
    dbgPedidos->setRowCount(static_cast<int>(pedidos.size()));
    for (int i = 0; i < static_cast<int>(pedidos.size()); ++i) {
        const PedidoRecuperado& p = pedidos[static_cast<std::size_t>(i)];
        const QString textos[] = {p.numero, p.itens.join(QLatin1Char('\n')),
                                  p.fim.isValid() ? p.fim.toString(QStringLiteral("HH:mm:ss")) : QString(), p.como,
                                  p.senhaChamada ? QStringLiteral("Chamada") : QString()};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            dbgPedidos->setItem(i, c, item);
        }
    }
    dbgPedidos->resizeRowsToContents();
}

void TfrmRecuperar::paginar(bool abaixo) {
    QScrollBar* barra = dbgPedidos->verticalScrollBar();
    barra->setValue(barra->value() + (abaixo ? 1 : -1) * barra->pageStep());
}

void TfrmRecuperar::dbgPedidosCellClick(int linha) {
    std::optional<escrita::ChavePedido> chave;
    executarProtegido([&] { chave = logica_.Reabrir(linha); });
    if (chave) {
        reaberto_ = chave;
        accept();
        return;
    }
    MostrarLista();
}

std::optional<escrita::ChavePedido> ExibirRecuperar(TMD& md, QWidget* dono) {
    if (abrirInstalado) return abrirInstalado(md, dono);
    TfrmRecuperar frm(md, dono ? dono->window() : nullptr);
    if (!executarProtegido([&] { frm.logica().CarregarLista(); })) return std::nullopt;
    frm.MostrarLista();
    frm.exec();
    return frm.Reaberto();
}

void definirAbrirRecuperar(AbrirRecuperar abrir) { abrirInstalado = std::move(abrir); }

}  // namespace trp
