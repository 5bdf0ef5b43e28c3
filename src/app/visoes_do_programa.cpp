// The views of the program, one line each, e.g.
//   registrarVisao(QLatin1Char('P'), visaoPrincipal('P', [](TMD& md) { TfrmTRPQuenzo::ExibirForm(md); }));
// The order board reads its number of areas from md.iTRP_QTDEAREA, and the area view
// its assembly mode from md.bTRPMontagem.

#include "app/visoes.h"
#include "services/tmd.h"
#include "core/frm_cons_senhas.h"
#include "area/frm_trp_quenzo_mult.h"
#include "board/frm_trp_multiplos_pedidos.h"
#include "core/aguardando_tela.h"
#include "consolidated/frm_trp_quenzo_consolidado.h"
#include "single_order/frm_trp_quenzo.h"
#include "all_items/frm_trp_quenzo_todos.h"

#include <cstdio>

namespace trp {

namespace {
// A main view on the primary screen. A screen narrower than the design is waited on:
// the station shows why and opens its view once the screen is wide enough, and only a
// stop the system asks for meanwhile ends it without a view (false). The log line
// tells a service manager's journal, and the program's tests, that the view is up.
AbrirVisao visaoPrincipal(char modo, void (*exibir)(TMD& md)) {
    return [modo, exibir](TMD& md) {
        if (!AguardarTelaLarga()) return false;
        std::fprintf(stderr, "trpquenzo: terminal %d, station %d: view \"%s\" open\n", int(md.iTerminalTRP),
                     int(md.iTRP_CODIGO), qUtf8Printable(NomeDaVisao(QLatin1Char(modo))));
        std::fflush(stderr);
        exibir(md);
        return true;
    };
}
}  // namespace

void RegistrarVisoesDoPrograma() {
    registrarVisao(QLatin1Char('P'), visaoPrincipal('P', [](TMD& md) { TfrmTRPQuenzo::ExibirForm(md); }));
    registrarVisao(QLatin1Char('T'), visaoPrincipal('T', [](TMD& md) { TfrmTRPQuenzoTodos::ExibirForm(md); }));
    registrarVisao(QLatin1Char('A'), visaoPrincipal('A', [](TMD& md) { TfrmTRPQuenzoMult::ExibirForm(md); }));
    registrarVisao(QLatin1Char('C'), visaoPrincipal('C', [](TMD& md) { TfrmTRPQuenzoConsolidado::ExibirForm(md); }));
    // The order board: "M" and every display mode without a view of its own.
    registrarVisao(QLatin1Char('M'), visaoPrincipal('M', [](TMD& md) {
                       TfrmTRPMultiplosPedidos::ExibirForm(md, md.iTRP_QTDEAREA);
                   }));

    // What the title bar's "Senhas" and "Consolidado" buttons open over any view.
    RegistrarTelaSenhas();
    RegistrarConsolidadoNaBarra();
}

}  // namespace trp
