// The views of the program, one line each, e.g.
//   registrarVisao(QLatin1Char('P'), [](TMD& md) { TfrmTRPQuenzo::ExibirForm(md); });
// The order board reads its number of areas from md.iTRP_QTDEAREA, and the area view
// its assembly mode from md.bTRPMontagem.

#include "app/startup/visoes.h"
#include "app/tmd.h"

namespace trp {

void RegistrarVisoesDoPrograma() {
}

}  // namespace trp
