// The declaration of kiv.database: the connection to the process's SQLite database and its
// statement component.

#include "kiv.database/connection.h"
#include "kiv.database/statement.h"
#include "kiv/kit/entry.h"

namespace kiv::database {

namespace {

constexpr const char* kExecuteUpdateKey =
    "#B #ZBkiv.data.Variant #ZBkiv.data.Variant #ZBkiv.data.Variant #ZBkiv.data.Variant )l )7 )C";

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.database");
    bundle.file("server", L"server.xml");  // empty: nothing is published by default
    bundle.feature(feature::kStatement).service("executeUpdate", kExecuteUpdateKey);

    bundle.interface<IConnection>("kiv.database.IConnection")
        .getter<&IConnection::getDatabaseFile>("DatabaseFile", ")C")
        .getter<&IConnection::getOpenError>("OpenError", ")C")
        .procedure<&IConnection::openStatement>("openStatement",
                                                ")ZCkiv.database.feature.Statement )7 )C");
    bundle.interface<IStatement>("kiv.database.IStatement")
        .procedure<&IStatement::executeUpdate>("executeUpdate", kExecuteUpdateKey);

    bundle.component<ConnectionImpl>("kiv.database.Connection")
        .implements<IConnection>()
        .singleton();
    bundle.component<StatementImpl>("kiv.database.Statement")
        .implements<IStatement>()
        .feature(feature::kStatement);
}

}  // namespace

}  // namespace kiv::database

KIV_BUNDLE(kiv::database::declareBundle)
