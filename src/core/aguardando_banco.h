#pragma once
// The screen a station shows while its database does not answer at start-up (a
// kitchen computer that boots before the server, a network still coming up): no box
// for nobody to read and no exit for a service to restart, but a full screen that
// tells since when it waits and for which server and file, while the data module
// tries a new attachment every two seconds in the background. The station's view
// opens as soon as the database answers.

#include "db/connection.h"

#include <QDateTime>
#include <QString>

namespace trp {

class TMD;

// What the waiting screen names: the server and the database file as the store set
// them, the local file where they are set, and the file of the user and password.
struct BancoAguardado {
    QString servidor;
    QString arquivo;
    QString configuracao;
    QString credenciais;
};

// The waiting screen's text.
QString TextoAguardandoBanco(const QDateTime& desde, const BancoAguardado& banco);

// Shows the waiting screen until the database answers (true), the program is asked to
// stop or the database refuses the user or password (false; md.AcessoRecusado() tells).
bool AguardarBancoDeDados(TMD& md, const db::ConnectionParams& params, const BancoAguardado& banco);

}  // namespace trp
