#pragma once
// Records the terminal's log lines while alive, instead of the standard error.

#include "services/registro.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace trp::test {

class RecordingLog : public Registro {
public:
    RecordingLog() { definirRegistro(this); }
    ~RecordingLog() override { definirRegistro(nullptr); }
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    void escrever(Gravidade gravidade, const QString& linha) override { linhas.emplace_back(gravidade, linha); }

    // The lines that contain the text, in their order.
    QStringList com(const QString& texto) const {
        QStringList r;
        for (const auto& [g, l] : linhas)
            if (l.contains(texto)) r << l;
        return r;
    }
    void limpar() { linhas.clear(); }

    std::vector<std::pair<Gravidade, QString>> linhas;
};

}  // namespace trp::test
