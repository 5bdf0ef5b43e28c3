#pragma once
// The station's configuration fields, read by every screen through TMD.

#include <QString>
#include <array>
#include <cstdint>

namespace trp {

struct ConfiguracaoTRP {
    // Local files and command line.
    std::int32_t iLojaPadrao = 0;
    std::int16_t iTRP_CODIGO = 0;
    std::int16_t iTerminalTRP = 0;
    std::int16_t iPDV_CODIGO = 0;
    bool bTRPMontagem = false;
    std::int16_t iTRP_CODIGOmontagem = 0;
    QString sSistema;
    QString sArquivoTRPIni;
    std::int16_t iFontTRP = 0;
    std::int16_t iFontAreaPedido = 0;
    std::int16_t iFontConsolidado = 0;
    std::int16_t iOrdemConsolidado = 0;

    // CADTRP.
    QString sTRP_TIPO;
    bool bPedidoIndividual = false;
    std::int16_t iTRP_QTDEAREA = 0;
    bool bTRP_MUDARCOR = false;
    std::int16_t iTRP_MUDARCORTEMPO = 0;
    bool bTRP_OCULTARPEDIDO = false;
    std::int16_t iTRP_OCULTARPEDIDOTEMPO = 0;
    bool bTRP_REGTEMPOPRODUCAO = false;
    bool bTRP_PERMITIRBAIXA = false;
    std::array<std::int16_t, 5> aPDV_CODIGOAREA{};  // indexed 1 to 4
    std::int32_t iPNL_CODIGO = 0;
    bool bTRP_ENVIARPEDIDOPAINELSENHA = false;

    // CONFIGGERAL.
    bool bCFG_BALTRPPORLANCTO = false;
    bool bCFG_DELTRPPORLANCTO = false;
    bool bCFG_MESTRPPORLANCTO = false;
    bool bCFG_CARTRPPORLANCTO = false;
    bool bCFG_TIPOVENDAABERTURA = false;
    bool bCFG_TIPOVENDAPDV = false;
    QString sCFG_BALINFLEGENDA;

    // The database has the terminal's completion journal (TRP_DIARIO): every write
    // records itself there.
    bool bDiario = false;
};

}  // namespace trp
