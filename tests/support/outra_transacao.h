#pragma once
// Another terminal in the middle of a write: its own attachment runs statements in a
// read-committed transaction and keeps the rows they touched locked until it commits or
// rolls back.

#include "db/connection.h"
#include "db/transaction.h"

#include <QString>
#include <initializer_list>

namespace trp::test {

class OutraTransacao {
public:
    OutraTransacao(const db::ConnectionParams& params, std::initializer_list<QString> instrucoes)
        : transacao_(conexao_, db::TransactionKind::ReadCommittedNoWait) {
        conexao_.setParams(params);
        conexao_.attach();
        for (const QString& sql : instrucoes) conexao_.execute(transacao_, sql);
    }
    db::Connection& conexao() { return conexao_; }
    db::Transaction& transacao() { return transacao_; }
    void confirmar() { transacao_.commit(); }
    void desfazer() { transacao_.rollback(); }

private:
    db::Connection conexao_;
    db::Transaction transacao_;
};

}  // namespace trp::test
