#pragma once
// What the commands of trp-till share: options, the database string, output and
// the errors that end a command.

#include "db/connection.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <stdexcept>
#include <vector>

namespace trp::till {

// Exit codes.
constexpr int kSucesso = 0;
constexpr int kFalha = 1;   // the database cannot be opened or written
constexpr int kUso = 2;     // a wrong command line

// Ends a command with a message on stderr and the exit code.
struct ErroComando : std::runtime_error {
    ErroComando(const QString& m, int codigo) : std::runtime_error(m.toStdString()), mensagem(m), codigo(codigo) {}
    QString mensagem;
    int codigo;
};
[[noreturn]] void falhar(const QString& mensagem);     // exit code 1
[[noreturn]] void erroDeUso(const QString& mensagem);  // exit code 2

QTextStream& out();
QTextStream& err();

// The options every command takes (--user, --password, --help).
void opcoesDeConexao(QCommandLineParser& parser);
// Parses the command's arguments (the command's name first); false when --help
// was asked and the help text has been printed.
bool analisar(QCommandLineParser& parser, const QStringList& argumentos, const QString& ajuda);
// The one positional argument DB as connection parameters.
db::ConnectionParams parametros(const QCommandLineParser& parser);
// A database string without a host names a local file: the embedded engine.
bool embutido(const QString& banco);

int inteiro(const QCommandLineParser& parser, const QString& opcao, int minimo, int maximo);
double segundos(const QCommandLineParser& parser, const QString& opcao);
// "1,3,5" -> {1, 3, 5}.
std::vector<int> lista(const QCommandLineParser& parser, const QString& opcao);

// Attaches and checks that the suite's tables are there; exit code 1 otherwise.
void abrir(db::Connection& c, const db::ConnectionParams& p);

int comandoCreate(const QStringList& argumentos);
int comandoSetup(const QStringList& argumentos);
int comandoOrders(const QStringList& argumentos);

}  // namespace trp::till
