#pragma once
// "kiv.database.DatabaseServlet": keeps data-set tables in the process's database, one row per
// table (its name, meta id and table-store binary form), and answers the data providers'
// queries and saves. Only its operations below exist: no statement is built from a caller's
// text.
//
// A query for a caller in this process may leave the rows' bytes unread, for the tables taking
// them to ask for a range at a time (queryTaking); any statement run through the connection, and
// the connection's idle timer after the lend, read them all first.
//
// A save replays each change log on the servlet's own copy of the stored table and writes that
// table's row (a caller in the same process may hand over its logs themselves instead of their
// binary form): the copy is read from the database once and kept while nothing else writes to
// the database (ConnectionImpl::ChangeStamp); any other write, or a failed save, drops the
// copies, so the next save reads the rows again. A save whose table form is as long as the
// stored row overwrites only the blocks of the row that differ. Beside the copy the servlet
// keeps the row's bytes as it wrote them: a handed-over log of modifications whose cells keep
// their length is written into those bytes and only the changed blocks reach the row; the
// copy is then read again from them when a save next needs it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.database/connection.h"
#include "kiv.database/interfaces.h"
#include "kiv/store/btable.h"
#include "kiv/store/formranges.h"
#include "kiv/store/tablechanges.h"
#include "kiv/store/tableform.h"

namespace kiv {
class ByteArray;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::database {

namespace feature {
inline constexpr char kDatabaseServlet[] = "kiv.database.feature.DatabaseServlet";
}

// "kiv.database.IDatabaseServlet".
class IDatabaseServlet : public PassiveComponent {
public:
    // An empty stored table of that name and meta id (kept when one exists).
    virtual RESULT createTable(const std::wstring& name, const std::wstring& metaId, bool& ok,
                               std::wstring& message) = 0;
    // No free statements: always ok false.
    virtual RESULT excute(const std::wstring& text, bool& ok, std::wstring& message) = 0;
    // Request children "table" {tablename, metaid}, none for every table; result children
    // "table" {tablename, data}.
    virtual RESULT query(const data::Record& request, data::Record& result, bool& ok,
                         std::wstring& message) = 0;
    // The one object of the stored table, as a result of one child.
    virtual RESULT singleQuery(const std::wstring& name, const std::wstring& objectId,
                               const data::Record& request, data::Record& result, bool& ok,
                               std::wstring& message) = 0;
    // A save packet "root" of "datatable" {name, metaid, log}, applied in one transaction.
    virtual RESULT save(const ByteArray& packet, ByteArray& answer, bool& ok,
                        std::wstring& message) = 0;
    // The same save of edits handed over in this process: each table's log replayed from its
    // source table, with the same answer. Never published to remote callers.
    virtual RESULT saveChanges(const TableChanges& changes, ByteArray& answer, bool& ok,
                               std::wstring& message) = 0;
    // The same query for a caller in this process whose tables take the answer's bytes: each
    // stored row's bytes are left unread, listed in `forms` by table name, and read a range at
    // a time as the table taking them asks, all of the row as this query read it whatever other
    // connections commit meanwhile (ConnectionImpl::lendBlob). A later statement through the
    // connection (a save, a component's own) and the connection's idle timer
    // (ConnectionImpl::kIdleFinishMs after the lend) read every range still unread first. Never
    // published to remote callers.
    virtual RESULT queryTaking(const data::Record& request, data::Record& result, TakenForms& forms,
                               bool& ok, std::wstring& message) = 0;
};

class DatabaseServletImpl : public IDatabaseServlet {
public:
    RESULT createTable(const std::wstring& name, const std::wstring& metaId, bool& ok,
                       std::wstring& message) override;
    RESULT excute(const std::wstring& text, bool& ok, std::wstring& message) override;
    RESULT query(const data::Record& request, data::Record& result, bool& ok,
                 std::wstring& message) override;
    RESULT singleQuery(const std::wstring& name, const std::wstring& objectId,
                       const data::Record& request, data::Record& result, bool& ok,
                       std::wstring& message) override;
    RESULT save(const ByteArray& packet, ByteArray& answer, bool& ok,
                std::wstring& message) override;
    RESULT saveChanges(const TableChanges& changes, ByteArray& answer, bool& ok,
                       std::wstring& message) override;
    RESULT queryTaking(const data::Record& request, data::Record& result, TakenForms& forms,
                       bool& ok, std::wstring& message) override;

private:
    // A stored table as the servlet last read or wrote it: the table (none while only the form
    // is current) and the row's bytes as last written here (empty when not known).
    struct StoredCopy {
        std::wstring metaId;
        BTable table;
        TableForm form;
    };
    using FormReplay = std::function<bool(TableForm&)>;

    // The process's connection with the table store's table made; null with the reason.
    ConnectionImpl* connection(std::wstring& message);
    // query, the rows' bytes left unread in `forms` when it is given.
    void answer(ConnectionImpl& db, const data::Record& request, data::Record& result,
                TakenForms* forms, bool& ok, std::wstring& message);
    // Drops the copies when the database changed since they were taken.
    void forgetStaleCopies(ConnectionImpl& db);
    // Marks the copies as current with the database as it is now.
    void keepCopies(ConnectionImpl& db);
    // The copy of the stored table, read when there is none; an empty table of `metaId` when
    // nothing is stored under the name. Null, with the reason, when the row is unreadable.
    StoredCopy* storedCopy(ConnectionImpl& db, const std::wstring& name, const std::wstring& metaId,
                           std::wstring& message);
    // Whether the copy's table is current, read again from the copy's form when only the form
    // is; false (the table left without data) when neither is.
    static bool tableOfCopy(StoredCopy& copy);
    // The stored table of the name into `table`; false when there is none or it is unreadable.
    bool load(ConnectionImpl& db, const std::wstring& name, std::wstring& metaId, BTable& table,
              std::wstring& message);
    // Writes the table's row with the statement (insert or replace).
    bool write(ConnectionImpl& db, const char* statement, const std::wstring& name,
               const std::wstring& metaId, const BTable& table, std::wstring& message);
    bool writeBytes(ConnectionImpl& db, const char* statement, const std::wstring& name,
                    const std::wstring& metaId, const ByteArray& bytes, std::wstring& message);
    // Writes the copy's table as its row: in place where the stored row under the same meta id
    // is as long, else (or when that write fails) replacing the row.
    bool writeCopy(ConnectionImpl& db, const std::wstring& name, const std::wstring& metaId,
                   StoredCopy& copy, std::wstring& message);
    bool applyLog(ConnectionImpl& db, const data::Record& change, std::wstring& message);
    // Writes the changed blocks of the copy's form into its row, else the whole row.
    bool writeForm(ConnectionImpl& db, const std::wstring& name, StoredCopy& copy,
                   std::wstring& message);
    // Replays the edits on the copy of the stored table and writes its row: into the kept form
    // where `formReplay` (when given) can, else on the table.
    bool applyEdits(ConnectionImpl& db, const std::wstring& name, const std::wstring& metaId,
                    const std::function<bool(BTable&)>& replay, const FormReplay& formReplay,
                    std::wstring& message);
    // Runs `apply` for each of `count` tables in one transaction and answers as a save does.
    RESULT saveAll(size_t count,
                   const std::function<bool(ConnectionImpl&, size_t, std::wstring&)>& apply,
                   ByteArray& answer, bool& ok, std::wstring& message);

    bool prepared_ = false;
    std::map<std::wstring, StoredCopy> copies_;
    ConnectionImpl::ChangeStamp copiesStamp_;
};

}  // namespace kiv::database
