#pragma once
// The called-tickets list: the tickets already sent to the station's panel, newest call
// first, and calling one of them again. The screen TfrmConsSenhas draws it.

#include "services/tmd.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace trp {

// One row of SENHA for the list.
struct SenhaChamada {
    QString senha;            // SEN_SENHA
    std::int64_t seq = 0;     // SEN_SEQ
    int tipoVenda = 0;        // SEN_TIPOVENDA
    int tipoVendaSite = 0;    // SEN_TIPOVENDASITE
    QString tipoVendaTexto;   // how the sale type is shown (DescricaoTipoVenda)
};

// The paging buttons move the current row by this many rows.
constexpr int kLinhasPorPagina = 9;
// The row a page further down (the last row when fewer follow), or up (the first row
// when fewer precede). An empty list stays at 0.
int LinhaPaginaAbaixo(int atual, int total);
int LinhaPaginaAcima(int atual, int total);

class ConsSenhasLogica {
public:
    explicit ConsSenhasLogica(TMD& md);

    // Reads the station panel's tickets, newest call first; the current row is the first.
    void CarregarLista();
    // Asks "Deseja chamar essa senha novamente?"; when confirmed, copies the row under a
    // new sequence (retrying while another terminal takes it), deletes the old row only
    // when the copy succeeded, and reloads the list: the ticket is then at the top.
    void ChamarNovamente(int linha);

    void PaginaAbaixo();
    void PaginaAcima();

    const std::vector<SenhaChamada>& Senhas() const { return senhas_; }
    int LinhaAtual() const { return linhaAtual_; }
    void DefinirLinhaAtual(int linha);

private:
    TMD& md_;
    std::vector<SenhaChamada> senhas_;
    int linhaAtual_ = 0;
};

}  // namespace trp
