#pragma once
// What the views' logic tests share: items as a till sends them, and a recorder that
// keeps each message as "title: text", the small style marked.

#include "recording_dialogs.h"
#include "scenario/cenario.h"

#include <QStringList>
#include <vector>

namespace trp::test {

inline tools::ItemPedido item(const char* descricao, const char* situacao = "A",
                              std::vector<tools::ItemPedido> comp = {}) {
    tools::ItemPedido i;
    i.descricao = QString::fromLatin1(descricao);
    i.situacao = QString::fromLatin1(situacao);
    i.componentes = std::move(comp);
    i.composto = !i.componentes.empty();
    return i;
}

class DialogosComAvisos : public RecordingDialogs {
public:
    void exibirMensagem(const QString& titulo, const QString& texto, bool expandido) override {
        avisos << titulo + QStringLiteral(": ") + texto + (expandido ? QString() : QStringLiteral(" (pequeno)"));
        RecordingDialogs::exibirMensagem(titulo, texto, expandido);
    }
    QStringList avisos;
};

}  // namespace trp::test
