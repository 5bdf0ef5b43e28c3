// The views of the program, one line each, e.g.
//   registrarVisao(QLatin1Char('P'), [](TMD& md) { TfrmTRPQuenzo::ExibirForm(md); });
// The order board reads its number of areas from md.iTRP_QTDEAREA, and the area view
// its assembly mode from md.bTRPMontagem.

#include "app/visoes.h"
#include "services/tmd.h"
#include "core/frm_cons_senhas.h"
#include "views/frm_trp_quenzo_consolidado.h"
#include "views/frm_trp_quenzo.h"

namespace trp {

void RegistrarVisoesDoPrograma() {
    registrarVisao(QLatin1Char('P'), [](TMD& md) { TfrmTRPQuenzo::ExibirForm(md); });
    registrarVisao(QLatin1Char('C'), [](TMD& md) { TfrmTRPQuenzoConsolidado::ExibirForm(md); });

    // What the title bar's "Senhas" and "Consolidado" buttons open over any view.
    RegistrarTelaSenhas();
    RegistrarConsolidadoNaBarra();
}

}  // namespace trp
