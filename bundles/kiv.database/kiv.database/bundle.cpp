// The declaration of kiv.database: the connection to the process's SQLite database and its
// statement component.

#include "kiv.database/connection.h"
#include "kiv.database/databaseservlet.h"
#include "kiv.database/statement.h"
#include "kiv/kit/entry.h"

namespace kiv::database {

namespace {

// Shared by the feature's service and the interface's procedure below, so that the two
// declarations of executeUpdate cannot drift apart.
constexpr const char* kExecuteUpdateKey =
    "#B #ZBkiv.data.Variant #ZBkiv.data.Variant #ZBkiv.data.Variant #ZBkiv.data.Variant )l )7 )C";

// Each of these servlet keys is likewise used twice, once for the service and once for the
// procedure of the same name. A changed method signature needs its key changed here, in one place.
constexpr const char* kCreateTableKey = "#C #C )7 )C";
constexpr const char* kExcuteKey = "#C )7 )C";
constexpr const char* kQueryKey = "#x )x )7 )C";
constexpr const char* kSingleQueryKey = "#C #C #x )x )7 )C";
constexpr const char* kSaveKey = "#A )A )7 )C";
constexpr const char* kSaveChangesKey = "#ZBkiv.TableChanges )A )7 )C";
constexpr const char* kQueryTakingKey = "#x )x )ZBkiv.TakenForms )7 )C";

// Declares each feature's services first, then the interface whose methods carry them out, then
// the component that joins the two through implements() and feature().
void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.database");
    bundle.feature(feature::kStatement).service("executeUpdate", kExecuteUpdateKey);

    bundle.interface<IConnection>("kiv.database.IConnection")
        .getter<&IConnection::getDatabaseFile>("DatabaseFile", ")C")
        .getter<&IConnection::getOpenError>("OpenError", ")C")
        .procedure<&IConnection::openStatement>("openStatement",
                                                ")ZCkiv.database.feature.Statement )7 )C");
    bundle.interface<IStatement>("kiv.database.IStatement")
        .procedure<&IStatement::executeUpdate>("executeUpdate", kExecuteUpdateKey);

    // One connection serves the whole process, so its lock and its statement cache are shared by
    // all who use it.
    bundle.component<ConnectionImpl>("kiv.database.Connection")
        .implements<IConnection>()
        .singleton();
    // Not a singleton by declaration; the connection creates one as its child and attaches callers
    // of openStatement to that one.
    bundle.component<StatementImpl>("kiv.database.Statement")
        .implements<IStatement>()
        .feature(feature::kStatement);

    using S = IDatabaseServlet;
    bundle.feature(feature::kDatabaseServlet)
        .service("createTable", kCreateTableKey)
        .service("excute", kExcuteKey)
        .service("query", kQueryKey)
        .service("singleQuery", kSingleQueryKey)
        .service("save", kSaveKey)
        .service("saveChanges", kSaveChangesKey)
        .service("queryTaking", kQueryTakingKey);
    // The same seven names and keys as the feature's services above; a new operation has to be
    // added to both lists, and to the remote names below only if it may be published.
    bundle.interface<S>("kiv.database.IDatabaseServlet")
        .procedure<&S::createTable>("createTable", kCreateTableKey)
        .procedure<&S::excute>("excute", kExcuteKey)
        .procedure<&S::query>("query", kQueryKey)
        .procedure<&S::singleQuery>("singleQuery", kSingleQueryKey)
        .procedure<&S::save>("save", kSaveKey)
        .procedure<&S::saveChanges>("saveChanges", kSaveChangesKey)
        .procedure<&S::queryTaking>("queryTaking", kQueryTakingKey);
    bundle.component<DatabaseServletImpl>("kiv.database.DatabaseServlet")
        .implements<S>()
        .feature(feature::kDatabaseServlet);
    // A server's own description may publish them, behind its transport's token; the in-process
    // save of handed-over logs and the query whose forms are read as taken are not among them.
    bundle.remoteServicesAs("kiv.database.DatabaseServlet",
                            {{"createTable", "kiv.databaseserver.DatabaseServlet.createTable"},
                             {"excute", "kiv.databaseserver.DatabaseServlet.excute"},
                             {"query", "kiv.databaseserver.DatabaseServlet.query"},
                             {"singleQuery", "kiv.databaseserver.DatabaseServlet.singleQuery"},
                             {"save", "kiv.databaseserver.DatabaseServlet.save"}});
}

}  // namespace

}  // namespace kiv::database

// Stands outside the namespaces, so the function is named in full; its unnamed namespace is still
// visible within this translation unit.
KIV_BUNDLE(kiv::database::declareBundle)
