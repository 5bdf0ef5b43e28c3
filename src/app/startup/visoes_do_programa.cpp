// The views of the program, one line each, e.g.
//   registrarVisao(QLatin1Char('P'), [](TMD& md) { TfrmTRPQuenzo::ExibirForm(md); });
// The order board reads its number of areas from md.iTRP_QTDEAREA, and the area view
// its assembly mode from md.bTRPMontagem.

#include "app/startup/demo_alimentador.h"
#include "app/startup/visoes.h"
#include "app/tmd.h"
#include "core/cons_senhas_form.h"
#include "views/consolidado_form.h"
#include "views/frm_trp_quenzo.h"

namespace trp {

void RegistrarVisoesDoPrograma() {
    registrarVisao(QLatin1Char('P'), [](TMD& md) { TfrmTRPQuenzo::ExibirForm(md); });
    registrarVisao(QLatin1Char('C'), [](TMD& md) { TfrmTRPQuenzoConsolidado::ExibirForm(md); });

    // What the title bar's "Senhas" and "Consolidado" buttons open over any view.
    RegistrarTelaSenhas();
    RegistrarConsolidadoNaBarra();

    // The demo's simulated till (TRP_DEMO_FEED), started with whichever view opens.
    // Keep it last: it wraps the views registered above.
    RegistrarAlimentadorDemonstracao();
}

}  // namespace trp
