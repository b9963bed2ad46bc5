/*
 * Stores data-set tables as rows of one SQLite table and turns queries and saves into statements
 * on those rows. An operation that touches the database first obtains the ready connection.
 * Queries then copy or lend the rows' bytes into a result record, while both kinds of save go
 * through one transaction loop that replays edits on cached copies and writes the rows. The copies
 * outlive the calls, so an operation using them first compares the database's change stamp with
 * the one kept, and one that writes takes a new stamp afterwards. Failure is told by ok staying
 * false; the RESULT is RESULT_OK either way.
 */
#include "kiv.database/databaseservlet.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kiv.database/connection.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablelog.h"

namespace kiv::database {

namespace {

// The primary key on name is what the two insert statements below act on: with a name already
// stored, OR IGNORE leaves its row alone and OR REPLACE puts the new row in its place.
constexpr const char* kCreateStore =
    "CREATE TABLE IF NOT EXISTS \"数据集表\" (name TEXT PRIMARY KEY, metaid TEXT, data BLOB)";
// Each row's bytes are read through a blob handle straight into the answer: selecting the
// column would copy them once more. A number has no blob: it is selected, to answer its text.
constexpr const char* kSelectAll =
    "SELECT name, rowid, typeof(data), CASE WHEN typeof(data) IN ('integer', 'real') THEN data "
    "END FROM \"数据集表\" ORDER BY name";
constexpr const char* kSelectOne = "SELECT name, metaid, data FROM \"数据集表\" WHERE name = ?";
// OR REPLACE deletes the old row and inserts a new one, and the text key is not the row id, so a
// table's row id can change with each replacing save.
constexpr const char* kSelectRowid = "SELECT rowid FROM \"数据集表\" WHERE name = ?";
constexpr const char* kStoreTable = "数据集表";
constexpr const char* kDataColumn = "data";
constexpr const wchar_t* kIncompleteChangeText = L"保存数据缺少name、metaid或log";
constexpr const char* kInsertIfMissing =
    "INSERT OR IGNORE INTO \"数据集表\" (name, metaid, data) VALUES (?, ?, ?)";
constexpr const char* kReplace =
    "INSERT OR REPLACE INTO \"数据集表\" (name, metaid, data) VALUES (?, ?, ?)";

// One row copied out of SQLite, so that it can be used after the statement has moved on and its
// column pointers are no longer valid.
struct StoredTable {
    std::wstring name;
    std::wstring metaId;
    ByteArray data;
};

// A NULL column gives an empty string. The text is fetched before its length is asked, because
// sqlite3_column_bytes then counts the bytes of the UTF-8 form just made.
std::wstring columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    std::wstring out;
    if (text != nullptr) utf8ToUnicode(text, sqlite3_column_bytes(row, column), out);
    return out;
}

// Expects the column order of kSelectOne: name, metaid, data. SQLite returns a null pointer for a
// NULL or zero-length blob; data then stays empty, which readForm accepts as a table without
// objects.
StoredTable rowOf(sqlite3_stmt* row) {
    StoredTable stored;
    stored.name = columnText(row, 0);
    stored.metaId = columnText(row, 1);
    const void* blob = sqlite3_column_blob(row, 2);
    const int size = sqlite3_column_bytes(row, 2);
    if (blob != nullptr && size > 0) {
        stored.data.create(static_cast<const unsigned char*>(blob), static_cast<unsigned>(size));
    }
    return stored;
}

// Reads a stored table form into `table`, made empty with the meta id's fields first.
bool readForm(const std::wstring& metaId, const ByteArray& bytes, BTable& table) {
    table.create(BTableType(0));
    table.setMetaDefine(metaId);
    bytes.setPosition(0);
    return bytes.getLength() == 0 || table.readData(bytes, true);
}

// A table's form refused by its store, with the store's reason.
std::wstring unwritable(const std::wstring& name, const std::wstring& why) {
    return L"表" + name + L"的数据无法写出" + (why.empty() ? std::wstring() : L": " + why);
}

bool run(ConnectionImpl& db, const char* text, std::wstring& message) {
    int rows = 0;
    return db.execute(text, nullptr, 0, rows, message);
}

// The row id of the table's row, found by its name in this transaction: a kept row id could
// name another row.
bool rowidOf(ConnectionImpl& db, const std::wstring& name, long long& rowid) {
    const data::Variant key(name);
    const data::Variant* values[] = {&key};
    bool found = false;
    std::wstring failed;
    return db.query(
               kSelectRowid, values, 1,
               [&](sqlite3_stmt* row) {
                   rowid = sqlite3_column_int64(row, 0);
                   found = true;
               },
               failed) &&
           found;
}

}  // namespace

// Callers run this before opening a transaction. Were the CREATE inside one, a rollback would undo
// it while prepared_ stayed true, and later calls would not make the table again.
ConnectionImpl* DatabaseServletImpl::connection(std::wstring& message) {
    auto* db = dynamic_cast<ConnectionImpl*>(createComponent("kiv.database.Connection", nullptr));
    if (db == nullptr) {
        message = L"数据库连接无效";
        return nullptr;
    }
    if (!db->isReady()) {
        db->getOpenError(message);
        return nullptr;
    }
    if (!prepared_ && !run(*db, kCreateStore, message)) return nullptr;
    // Set only once the CREATE has succeeded, so a call after a failed one tries it again.
    prepared_ = true;
    return db;
}

// The stamp covers the whole database, so one foreign write drops every copy, not just that of the
// table written. If the kept stamp counts 10 changed rows and the database now counts 11, copies_
// is emptied. A stamp that cannot be taken counts as a change.
void DatabaseServletImpl::forgetStaleCopies(ConnectionImpl& db) {
    ConnectionImpl::ChangeStamp now;
    if (!db.changeStamp(now) || !(now == copiesStamp_)) copies_.clear();
}

// Has to follow the servlet's own writes: they move the stamp too, and with the older stamp kept
// the next call would take them for someone else's and drop the copies.
void DatabaseServletImpl::keepCopies(ConnectionImpl& db) {
    if (!db.changeStamp(copiesStamp_)) copies_.clear();
}

DatabaseServletImpl::StoredCopy* DatabaseServletImpl::storedCopy(ConnectionImpl& db,
                                                                 const std::wstring& name,
                                                                 const std::wstring& metaId,
                                                                 std::wstring& message) {
    // try_emplace either finds the copy or adds an empty one, which is filled below. An entry that
    // was found but has neither a table nor a readable form is filled again in the same way.
    auto [at, made] = copies_.try_emplace(name);
    StoredCopy& copy = at->second;
    if (!made && tableOfCopy(copy)) return &copy;
    copy.form.clear();
    if (!load(db, name, copy.metaId, copy.table, message)) {
        // load returns false both for a missing row and for a failure, and only the message tells
        // them apart, so message has to be empty on entry. On a failure the half-made entry is
        // erased, so that no later call takes it for a stored table.
        if (!message.empty()) {
            copies_.erase(at);
            return nullptr;
        }
        copy.metaId = metaId;
        copy.table.create(BTableType(0));
        copy.table.setMetaDefine(metaId);
    }
    return &copy;
}

bool DatabaseServletImpl::tableOfCopy(StoredCopy& copy) {
    if (copy.table.hasData()) return true;
    // Only the form is current: the table is read again from it.
    if (copy.form.isEmpty()) return false;
    if (readForm(copy.metaId, copy.form.bytes(), copy.table)) return true;
    // The failed read may have left part of a table behind; detaching it keeps hasData from
    // reporting that part as current on the next call.
    copy.table.detach();
    return false;
}

bool DatabaseServletImpl::load(ConnectionImpl& db, const std::wstring& name, std::wstring& metaId,
                               BTable& table, std::wstring& message) {
    const data::Variant key(name);
    const data::Variant* values[] = {&key};
    // The callback only collects the row; the form is parsed after the query has ended, outside
    // the connection's lock. The name is the primary key, so there is at most one row.
    std::vector<StoredTable> found;
    if (!db.query(
            kSelectOne, values, 1, [&](sqlite3_stmt* row) { found.push_back(rowOf(row)); },
            message)) {
        return false;
    }
    // No row: message is left as it was, which storedCopy reads as "nothing stored yet" and
    // singleQuery turns into its own text.
    if (found.empty()) return false;
    metaId = found[0].metaId;
    if (!readForm(metaId, found[0].data, table)) {
        message = L"表" + name + L"的数据无法读取";
        return false;
    }
    return true;
}

bool DatabaseServletImpl::write(ConnectionImpl& db, const char* statement, const std::wstring& name,
                                const std::wstring& metaId, const BTable& table,
                                std::wstring& message) {
    ByteArray bytes(0, 512);
    std::wstring why;
    if (!table.writeBlocked(bytes, &why)) {
        message = unwritable(name, why);
        return false;
    }
    return writeBytes(db, statement, name, metaId, bytes, message);
}

bool DatabaseServletImpl::writeBytes(ConnectionImpl& db, const char* statement,
                                     const std::wstring& name, const std::wstring& metaId,
                                     const ByteArray& bytes, std::wstring& message) {
    const data::Variant nameValue(name);
    const data::Variant metaValue(metaId);
    // The table's bytes are bound where they are, not copied into the value.
    data::Variant dataValue;
    data::Variant::Value blob{};
    blob.bytes = const_cast<ByteArray*>(&bytes);
    // dataValue only borrows the caller's array, and the const_cast serves the binding alone. It
    // must be detached before it goes out of scope, or the value would treat the bytes as its own.
    dataValue.attach(type::TYPE_BYTEARRAY, blob);
    const data::Variant* values[] = {&nameValue, &metaValue, &dataValue};
    int rows = 0;
    const bool done = db.execute(statement, values, 3, rows, message);
    dataValue.detach();
    return done;
}

bool DatabaseServletImpl::writeCopy(ConnectionImpl& db, const std::wstring& name,
                                    const std::wstring& metaId, StoredCopy& copy,
                                    std::wstring& message) {
    ByteArray bytes(0, 512);
    std::wstring why;
    if (!copy.table.writeBlocked(bytes, &why)) {
        message = unwritable(name, why);
        return false;
    }
    // Overwriting in place touches only the data column, so it is tried only when the row's metaid
    // stays the same. A 9000-byte form over a 9000-byte row goes in place; a 9200-byte one, or a
    // table with no row yet, falls through to the replacing insert.
    if (metaId == copy.metaId && bytes.getLength() != 0) {
        long long rowid = 0;
        std::wstring failed;
        if (rowidOf(db, name, rowid) &&
            db.overwriteBlob(kStoreTable, kDataColumn, rowid, bytes.getBuffer(), bytes.getLength(),
                             failed)) {
            // The form takes over the bytes only after the row has been written, so form and row
            // hold the same bytes and the next save can work on the form directly.
            copy.form.assign(std::move(bytes), copy.table);
            return true;
        }
        // Another length, or a failed write: the whole row is replaced in the same transaction.
    }
    if (!writeBytes(db, kReplace, name, metaId, bytes, message)) return false;
    copy.form.assign(std::move(bytes), copy.table);
    return true;
}

bool DatabaseServletImpl::writeForm(ConnectionImpl& db, const std::wstring& name, StoredCopy& copy,
                                    std::wstring& message) {
    // The bytes already contain the edits; changedRuns lists which stretches differ from the row.
    // With no runs the row is already right and nothing is written.
    const ByteArray& bytes = copy.form.bytes();
    const auto runs = copy.form.changedRuns();
    if (runs.empty()) return true;
    long long rowid = 0;
    std::wstring failed;
    if (!rowidOf(db, name, rowid) ||
        !db.writeBlobRuns(kStoreTable, kDataColumn, rowid, bytes.getBuffer(), bytes.getLength(),
                          runs, failed)) {
        // The row is not as the form was: it is replaced whole in the same transaction.
        if (!writeBytes(db, kReplace, name, copy.metaId, bytes, message)) return false;
    }
    // Only after a successful write: the runs are the sole record of what the row still lacks.
    copy.form.forgetChanges();
    return true;
}

RESULT DatabaseServletImpl::createTable(const std::wstring& name, const std::wstring& metaId,
                                        bool& ok, std::wstring& message) {
    ok = false;
    ConnectionImpl* db = connection(message);
    if (db == nullptr || name.empty()) return RESULT_OK;
    // A row it adds is one no copy stands for: the copies stay as current as they were.
    forgetStaleCopies(*db);
    BTable table;
    table.create(BTableType(0));
    table.setMetaDefine(metaId);
    // INSERT OR IGNORE succeeds without adding anything when the name exists, so ok is true then
    // as well, and the stored table keeps its data and its old meta id.
    ok = write(*db, kInsertIfMissing, name, metaId, table, message);
    keepCopies(*db);
    return RESULT_OK;
}

RESULT DatabaseServletImpl::excute(const std::wstring&, bool& ok, std::wstring& message) {
    ok = false;
    message = L"不支持的操作";
    return RESULT_OK;
}

RESULT DatabaseServletImpl::query(const data::Record& request, data::Record& result, bool& ok,
                                  std::wstring& message) {
    ok = false;
    result.clear();
    ConnectionImpl* db = connection(message);
    if (db != nullptr) answer(*db, request, result, nullptr, ok, message);
    return RESULT_OK;
}

RESULT DatabaseServletImpl::queryTaking(const data::Record& request, data::Record& result,
                                        TakenForms& forms, bool& ok, std::wstring& message) {
    ok = false;
    result.clear();
    forms.forms.clear();
    ConnectionImpl* db = connection(message);
    if (db != nullptr) answer(*db, request, result, &forms, ok, message);
    // Forms lent before a later row failed are let go here, matching the result that answer has
    // cleared.
    if (!ok) forms.forms.clear();
    return RESULT_OK;
}

void DatabaseServletImpl::answer(ConnectionImpl& db, const data::Record& request,
                                 data::Record& result, TakenForms* forms, bool& ok,
                                 std::wstring& message) {
    const unsigned int asked = request.countForKeyword("table");
    // A request without "table" children wants every table. With A and C asked for and A, B and C
    // stored, the result has A and C, in the order of the names as stored and not of the request;
    // a name asked for but not stored is simply absent.
    const auto wanted = [&](const std::wstring& name) {
        for (unsigned int i = 0; i < asked; ++i) {
            std::wstring one;
            request.at("table", i).getValueByName("tablename", one);
            if (one == name) return true;
        }
        return asked == 0;
    };
    // Each wanted row's bytes go straight from the database into the result, or are left for
    // the taking table to ask for; a number answers its text and a missing value no bytes.
    std::wstring unread;
    // Runs under the connection's lock, so it may use only the calls made for that, readBlob and
    // lendBlob, and no other statement. It cannot stop the query: after the first unreadable row
    // the remaining ones are skipped by the test on unread.
    const auto row = [&](sqlite3_stmt* stored) {
        const std::wstring name = columnText(stored, 0);
        if (!unread.empty() || !wanted(name)) return;
        data::Record& child = result.push("table");
        child.setValueByName("tablename", name, true);
        // An empty array is stored first and then fetched back by pointer, so that the bytes land
        // directly in the record and are not copied into it afterwards.
        child.setValueByName("data", ByteArray(), true);
        ByteArray* data = child.getValueByName("data").toByteArray();
        if (data == nullptr) return;
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(stored, 2));
        if (kind == nullptr) return;
        const long long rowid = sqlite3_column_int64(stored, 1);
        if (std::strcmp(kind, "blob") == 0 || std::strcmp(kind, "text") == 0) {
            std::wstring reason;
            if (forms != nullptr) {
                // Read later through a handle holding this query's snapshot; the table taking
                // it names itself with a range refused.
                auto ranges = db.lendBlob(kStoreTable, kDataColumn, rowid, reason);
                if (ranges != nullptr) {
                    // The record's array now refers to bytes owned by ranges. The connection holds
                    // the lent form only weakly, so the entry in forms is what keeps it alive and
                    // must last as long as the bytes are being read.
                    data->attach(&ranges->bytes());
                    forms->forms.push_back(TakenForms::Form{name, std::move(ranges)});
                    return;
                }
            }
            // A null form with no reason means the blob cannot be lent but can be read whole,
            // which is done here. With a reason the row is given up at once, without a second
            // attempt.
            if (!reason.empty() || !db.readBlob(kStoreTable, kDataColumn, rowid, *data, reason)) {
                unread = L"无法读取表" + name + L": " + reason;
            }
        } else if (sqlite3_column_type(stored, 3) != SQLITE_NULL) {
            // Asked for as a blob, a number comes back as its text: the integer 42 gives the two
            // bytes "42". The type is checked before this call because SQLite leaves it undefined
            // after a conversion.
            const void* number = sqlite3_column_blob(stored, 3);
            const int size = sqlite3_column_bytes(stored, 3);
            data->create(static_cast<const unsigned char*>(number), static_cast<unsigned>(size));
            data->setPosition(0);
        }
    };
    // One unreadable row fails the whole query, and the result is emptied so that the caller does
    // not take a partial answer for a complete one. An error from the query itself takes
    // precedence over the row's.
    if (!db.query(kSelectAll, nullptr, 0, row, message) || !unread.empty()) {
        if (message.empty()) message = unread;
        result.clear();
        return;
    }
    ok = true;
}

RESULT DatabaseServletImpl::singleQuery(const std::wstring& name, const std::wstring& objectId,
                                        const data::Record&, data::Record& result, bool& ok,
                                        std::wstring& message) {
    ok = false;
    result.clear();
    ConnectionImpl* db = connection(message);
    if (db == nullptr) return RESULT_OK;
    // The copy a save keeps when it is current; else the row as stored.
    forgetStaleCopies(*db);
    auto copy = copies_.find(name);
    // A copy whose table cannot be rebuilt from its form is passed over, and the row is loaded
    // instead.
    if (copy != copies_.end() && !tableOfCopy(copy->second)) copy = copies_.end();
    std::wstring metaId;
    BTable read;
    if (copy != copies_.end()) {
        metaId = copy->second.metaId;
    } else if (!load(*db, name, metaId, read, message)) {
        if (message.empty()) message = L"没有表" + name;
        return RESULT_OK;
    }
    const BTable& table = copy != copies_.end() ? copy->second.table : read;
    std::string id;
    unicodeToUtf8(objectId, id);
    BTable one;
    one.create(BTableType(0));
    one.setMetaDefine(metaId);
    // An object id the table does not hold is no error: the answer is then a table with the right
    // fields and no object, and ok is true.
    if (table.objectIndex(id) >= 0) one.logCopyObjectFrom(table, id);
    ByteArray bytes(0, 512);
    one.write(bytes);
    bytes.setPosition(0);
    data::Record& child = result.push("table");
    child.setValueByName("tablename", name, true);
    child.setValueByName("data", bytes, true);
    ok = true;
    return RESULT_OK;
}

bool DatabaseServletImpl::applyEdits(ConnectionImpl& db, const std::wstring& name,
                                     const std::wstring& metaId,
                                     const std::function<bool(BTable&)>& replay,
                                     const FormReplay& formReplay, std::wstring& message) {
    if (name.empty()) {
        message = kIncompleteChangeText;
        return false;
    }
    const auto kept = copies_.find(name);
    // The form can take the edits only when its bytes are known and the meta id is unchanged. When
    // formReplay is absent or returns false, the edits go through the table below instead.
    if (formReplay && kept != copies_.end() && kept->second.metaId == metaId &&
        !kept->second.form.isEmpty() && formReplay(kept->second.form)) {
        // The table no longer matches the form: read again from it when needed.
        kept->second.table.detach();
        return writeForm(db, name, kept->second, message);
    }
    // Two changes to the same table in one save build on each other: the second finds the copy as
    // the first left it, although nothing is committed yet.
    StoredCopy* stored = storedCopy(db, name, metaId, message);
    if (stored == nullptr) return false;
    if (!replay(stored->table)) {
        message = L"表" + name + L"的修改记录无法应用";
        return false;
    }
    const bool sameMeta = stored->metaId == metaId;
    if (!writeCopy(db, name, metaId, *stored, message)) return false;
    // A row stored under another meta id is read again with that meta's fields.
    if (!sameMeta) copies_.erase(name);
    return true;
}

bool DatabaseServletImpl::applyLog(ConnectionImpl& db, const data::Record& change,
                                   std::wstring& message) {
    std::wstring name;
    std::wstring metaId;
    // The log is read where the packet holds it; a value of another kind is converted.
    const ByteArray* logBytes = change.getValueByName("log").toByteArray();
    ByteArray converted;
    if (logBytes == nullptr && change.getValueByName("log", converted)) logBytes = &converted;
    if (!change.getValueByName("name", name) || !change.getValueByName("metaid", metaId) ||
        logBytes == nullptr) {
        message = kIncompleteChangeText;
        return false;
    }
    // Tells a log that cannot be parsed from one that cannot be applied. applyEdits reports both
    // as not applicable, and the text is replaced afterwards when this flag is set.
    bool unreadable = false;
    const bool applied = applyEdits(
        db, name, metaId,
        [&](BTable& table) {
            BTableLog log;
            // The log is set up from the very table it will change, which is why it is parsed
            // inside the callback, once that table has been loaded, and not before.
            log.init(table);
            logBytes->setPosition(0);
            if (!log.read(*logBytes)) {
                unreadable = true;
                return false;
            }
            return log.applyTo(table);
        },
        nullptr, message);
    if (unreadable) message = L"表" + name + L"的修改记录无法读取";
    return applied;
}

// apply is called with the index of each change in turn, inside the transaction, and must set the
// message when it returns false. BEGIN IMMEDIATE takes SQLite's write lock at the start, so a
// competing writer makes the save fail here, before any copy has been touched.
RESULT DatabaseServletImpl::saveAll(
    size_t count, const std::function<bool(ConnectionImpl&, size_t, std::wstring&)>& apply,
    ByteArray& answer, bool& ok, std::wstring& message) {
    ok = false;
    ConnectionImpl* db = connection(message);
    if (db == nullptr) return RESULT_OK;
    if (!run(*db, "BEGIN IMMEDIATE", message)) return RESULT_OK;
    // Nobody else writes until the commit: copies current now stay so through the save.
    forgetStaleCopies(*db);
    bool applied = true;
    // Stops at the first failure, and the save is all or nothing: if the second of three tables
    // fails, the first one's row is rolled back and the third is not attempted.
    for (size_t i = 0; applied && i < count; ++i) applied = apply(*db, i, message);
    if (!applied || !run(*db, "COMMIT", message)) {
        // The copies hold what was rolled back.
        copies_.clear();
        std::wstring ignored;
        // Also reached when COMMIT fails, since the transaction can still be open then. The
        // rollback's own error goes into ignored, so the caller sees the reason that made the save
        // fail.
        run(*db, "ROLLBACK", ignored);
        return RESULT_OK;
    }
    keepCopies(*db);
    // Stored as sent: the answer asks the data set for nothing more.
    data::Record stored("root");
    answer.clear();
    stored.write(answer);
    ok = true;
    return RESULT_OK;
}

RESULT DatabaseServletImpl::save(const ByteArray& packet, ByteArray& answer, bool& ok,
                                 std::wstring& message) {
    ok = false;
    data::Record changes;
    packet.setPosition(0);
    // A packet that cannot be parsed is refused before any transaction begins. The changes record
    // lives until saveAll returns, as applyLog reads each log's bytes where the record holds them.
    if (!changes.read(packet)) {
        message = L"保存数据无法读取";
        return RESULT_OK;
    }
    return saveAll(
        changes.count(),
        [&](ConnectionImpl& db, size_t i, std::wstring& failed) {
            return applyLog(db, changes.const_at(static_cast<unsigned int>(i)), failed);
        },
        answer, ok, message);
}

RESULT DatabaseServletImpl::saveChanges(const TableChanges& changes, ByteArray& answer, bool& ok,
                                        std::wstring& message) {
    return saveAll(
        changes.tables.size(),
        [&](ConnectionImpl& db, size_t i, std::wstring& failed) {
            const TableChanges::Table& edited = changes.tables[i];
            // A table handed over without a log fails the whole save, and tables already written
            // in it are rolled back.
            if (edited.log == nullptr) {
                failed = kIncompleteChangeText;
                return false;
            }
            // Both replays are offered: applyEdits tries the one on the stored bytes first, which
            // can spare reading and rewriting the table, and turns to the other when the form does
            // not accept the log.
            return applyEdits(
                db, edited.name, edited.metaId,
                [&](BTable& table) { return edited.log->replayOn(table); },
                [&](TableForm& form) { return edited.log->replayOnForm(form); }, failed);
        },
        answer, ok, message);
}

}  // namespace kiv::database
