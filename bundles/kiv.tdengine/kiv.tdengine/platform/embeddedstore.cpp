#include "kiv.tdengine/platform/embeddedstore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "kiv.tdengine/platform/storecheck.h"
#include "kiv.tdengine/platform/storestatement.h"
#include "kiv.tdengine/tdidentifier.h"
#include "platform/datafolder.h"

namespace kiv::tdengine::platform {

namespace {

constexpr int kRefused = 1;
constexpr int kBusyTimeoutMs = 5000;

bool isLoopback(const char* host) {
    if (host == nullptr) return false;
    const std::string name(host);
    return name == "localhost" || name == "127.0.0.1" || name == "::1" || name == "[::1]";
}

std::string quoted(const std::string& identifier) {
    return "\"" + identifier + "\"";  // checked identifiers hold no quote
}

// One cell of a read row, in the width its column's declared type gives.
struct StoreCell {
    union {
        long long whole;
        double real;
        int small;
    };
    bool null;
};

struct StoreConnection;

// A result: its columns and, while rows remain, the select's statement, stepped as rows are
// fetched (the rows are never copied out as a whole). The statement is finished at the last
// row, when the result is freed or when its connection closes.
struct StoreResult {
    int error = 0;
    std::string text;
    std::vector<ClientField> fields;
    StoreConnection* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool pending = false;  // the statement stands on a row not fetched yet
    std::vector<StoreCell> cells;
    std::vector<void*> current;
};

// The connections of this process to each database file. A file is looked at (storecheck.h)
// when no connection holds it: at a start, not under a connection that writes it.
class OpenFiles {
public:
    static OpenFiles& instance() {
        static OpenFiles files;
        return files;
    }
    // Looks at the file unless a connection holds it, and counts one more; true when the file
    // was set aside. The look runs under the lock, so two first connections look once.
    bool acquire(const std::string& path, std::vector<std::string>& notes) {
        std::lock_guard<std::mutex> hold(mutex_);
        const bool aside = counts_[path] == 0 && lookAt(path, notes);
        ++counts_[path];
        return aside;
    }
    void release(const std::string& path) {
        std::lock_guard<std::mutex> hold(mutex_);
        auto found = counts_.find(path);
        if (found != counts_.end() && --found->second <= 0) counts_.erase(found);
    }
    // The look of a file about to be made or kept by a creating statement.
    void lookUnheld(const std::string& path, std::vector<std::string>& notes) {
        std::lock_guard<std::mutex> hold(mutex_);
        if (counts_.count(path) == 0) lookAt(path, notes);
    }

private:
    static bool lookAt(const std::string& path, std::vector<std::string>& notes) {
        const StoreFileCheck check = checkStoreFile(path, true);
        for (std::string& note : notesOf(path, check)) notes.push_back(std::move(note));
        return check.setAside;
    }

    std::mutex mutex_;
    std::map<std::string, int> counts_;
};

struct StoreConnection {
    std::mutex mutex;
    sqlite3* db = nullptr;           // null: a connection to the store without database
    std::string path;                // the database file, counted in OpenFiles while not empty
    std::vector<std::string> notes;  // what the look at the file found, until told
    std::map<std::string, sqlite3_stmt*> inserts;  // prepared inserts by table and columns
    std::set<StoreResult*> reading;                // results whose statement is open
    // The result's statement is finished; under the mutex.
    void finish(StoreResult& result) {
        if (result.statement == nullptr) return;
        sqlite3_finalize(result.statement);
        result.statement = nullptr;
        result.pending = false;
        reading.erase(&result);
    }
    ~StoreConnection() {
        while (!reading.empty()) finish(**reading.begin());
        for (auto& [key, statement] : inserts) sqlite3_finalize(statement);
        if (db != nullptr) sqlite3_close(db);
        if (!path.empty()) OpenFiles::instance().release(path);
    }
};

ClientField fieldOf(const std::string& name, uint8_t type) {
    ClientField field{};
    std::strncpy(field.name, name.c_str(), sizeof(field.name) - 1);
    field.type = type;
    field.bytes = static_cast<int16_t>(type == kTypeInt ? 4 : 8);
    return field;
}

// The client type of a column from its declared type.
uint8_t declaredType(const char* name, const char* declared) {
    const std::string type = declared != nullptr ? declared : "";
    if (name != nullptr && std::strcmp(name, "ts") == 0) return kTypeTimestamp;
    if (type == "DOUBLE") return kTypeDouble;
    if (type == "INT") return kTypeInt;
    return kTypeBinary;
}

class EmbeddedStore final : public ITsClient {
public:
    explicit EmbeddedStore(std::string folder) : folder_(std::move(folder)) {}

    Connection connect(const char* host, const char*, const char*, const char* database,
                       uint16_t) override {
        if (!isLoopback(host)) return nullptr;
        auto connection = std::make_unique<StoreConnection>();
        if (database != nullptr) {
            const std::string name = lowered(database);
            if (!isPlainIdentifier(name)) return nullptr;
            connection->path = pathOf(name);
            // A damaged file set aside is replaced by an empty store at once.
            if (OpenFiles::instance().acquire(connection->path, connection->notes) &&
                !makeFile(connection->path)) {
                return nullptr;
            }
            // The connection's own mutex guards every call into it: SQLite's is not needed.
            if (sqlite3_open_v2(connection->path.c_str(), &connection->db,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                nullptr) != SQLITE_OK) {
                sqlite3_close(connection->db);
                connection->db = nullptr;
                return nullptr;  // a missing database: the store answered, the file is not there
            }
            sqlite3_busy_timeout(connection->db, kBusyTimeoutMs);
            sqlite3_exec(connection->db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            // A row a frame: a finished row survives a killed process without a flush each.
            sqlite3_exec(connection->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            // A page cache of 256 KiB: SQLite's own bound (2 MiB) fills slowly as the table
            // grows, the writing connection keeping each page it appends; a row a frame and the
            // ranges read gain nothing from more.
            sqlite3_exec(connection->db, "PRAGMA cache_size=-256", nullptr, nullptr, nullptr);
        }
        return connection.release();
    }
    void close(Connection connection) override {
        auto* store = static_cast<StoreConnection*>(connection);
        if (store == nullptr) return;
        {
            // Results still open end with their connection (their rows read so far stay).
            std::lock_guard<std::mutex> hold(store->mutex);
            for (StoreResult* result : store->reading) result->connection = nullptr;
            while (!store->reading.empty()) store->finish(**store->reading.begin());
        }
        delete store;
    }
    void cleanup() override {}

    Result query(Connection connection, const char* statement) override {
        auto result = std::make_unique<StoreResult>();
        auto* store = static_cast<StoreConnection*>(connection);
        StoreStatement parsed;
        std::string why;
        if (store == nullptr) {
            refuse(*result, "no connection");
        } else if (statement == nullptr || !parseStoreStatement(statement, parsed, why)) {
            refuse(*result, why);
        } else {
            std::lock_guard<std::mutex> hold(store->mutex);
            run(*store, parsed, *result);
        }
        return result.release();
    }
    int errorNumber(Result result) override {
        return result != nullptr ? static_cast<StoreResult*>(result)->error : kRefused;
    }
    const char* errorText(Result result) override {
        return result != nullptr ? static_cast<StoreResult*>(result)->text.c_str() : "no result";
    }
    void freeResult(Result result) override {
        auto* read = static_cast<StoreResult*>(result);
        if (read != nullptr && read->connection != nullptr) {
            std::lock_guard<std::mutex> hold(read->connection->mutex);
            read->connection->finish(*read);
        }
        delete read;
    }
    int fieldCount(Result result) override {
        return result != nullptr
                   ? static_cast<int>(static_cast<StoreResult*>(result)->fields.size())
                   : 0;
    }
    const ClientField* fetchFields(Result result) override {
        auto* read = static_cast<StoreResult*>(result);
        return read != nullptr && !read->fields.empty() ? read->fields.data() : nullptr;
    }
    void** fetchRow(Result result) override {
        auto* read = static_cast<StoreResult*>(result);
        if (read == nullptr || read->statement == nullptr) return nullptr;
        StoreConnection& store = *read->connection;
        std::lock_guard<std::mutex> hold(store.mutex);
        if (!read->pending && !step(store, *read)) return nullptr;
        read->pending = false;
        readRow(*read);
        return read->current.data();
    }

    std::vector<std::string> openingNotes(Connection connection) override {
        auto* store = static_cast<StoreConnection*>(connection);
        if (store == nullptr) return {};
        std::lock_guard<std::mutex> hold(store->mutex);
        return std::move(store->notes);
    }
    long long storedBytes(Connection connection) override {
        auto* store = static_cast<StoreConnection*>(connection);
        if (store == nullptr || store->db == nullptr) return -1;
        long long total = 0;
        for (const std::string& file : {store->path, store->path + "-wal"}) {
            struct stat status {};
            if (::stat(file.c_str(), &status) == 0) total += status.st_size;
        }
        return total;
    }

private:
    // An empty database file, private to its owner, in the journal mode of the store.
    static bool makeFile(const std::string& path) {
        const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (file < 0) return false;
        ::close(file);
        sqlite3* db = nullptr;
        const bool opened =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        if (opened) sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return opened;
    }

    static std::string lowered(const char* text) {
        std::string out(text);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }
    std::string folder() const {
        return folder_.empty() ? kiv::platform::dataFolder() + "/tsdb" : folder_;
    }
    std::string pathOf(const std::string& database) const {
        return folder() + "/" + database + ".sqlite";
    }
    static void refuse(StoreResult& result, const std::string& why) {
        result.error = kRefused;
        result.text = why;
    }
    static void failWith(StoreResult& result, sqlite3* db) {
        result.error = sqlite3_errcode(db) != 0 ? sqlite3_errcode(db) : kRefused;
        result.text = sqlite3_errmsg(db);
    }

    void run(StoreConnection& store, const StoreStatement& statement, StoreResult& result) {
        if (statement.kind == StoreStatement::kCreateDatabase) {
            createDatabase(store, statement.target, result);
            return;
        }
        if (store.db == nullptr) {
            refuse(result, "no database selected");
            return;
        }
        switch (statement.kind) {
            case StoreStatement::kCreateTable:
                execute(store.db, createTableText(statement), result);
                break;
            case StoreStatement::kAddColumn:
                execute(store.db,
                        "ALTER TABLE " + quoted(statement.target) + " ADD COLUMN " +
                            quoted(statement.columns[0].name) +
                            (statement.columns[0].isDouble ? " DOUBLE" : " INT"),
                        result);
                break;
            case StoreStatement::kInsert:
                insert(store, statement, result);
                break;
            case StoreStatement::kDelete:
                removeBefore(store.db, statement, result);
                break;
            default:
                select(store, statement, result);
                break;
        }
    }

    void createDatabase(StoreConnection& store, const std::string& name, StoreResult& result) {
        if (store.db != nullptr) {
            refuse(result, "a database is already selected");
            return;
        }
        const std::string base = kiv::platform::dataFolder();
        if (folder_.empty()) ::mkdir(base.c_str(), 0777);  // the user's umask applies
        ::mkdir(folder().c_str(), 0700);
        const std::string path = pathOf(name);
        OpenFiles::instance().lookUnheld(path, store.notes);
        if (!makeFile(path)) refuse(result, "the database file cannot be made: " + path);
    }

    static std::string createTableText(const StoreStatement& statement) {
        std::string text = "CREATE TABLE IF NOT EXISTS " + quoted(statement.target) +
                           " (\"ts\" INTEGER PRIMARY KEY";
        for (const StoreColumn& column : statement.columns) {
            text += ", " + quoted(column.name) + (column.isDouble ? " DOUBLE" : " INT");
        }
        return text + ")";
    }

    static void execute(sqlite3* db, const std::string& text, StoreResult& result) {
        if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            failWith(result, db);
        }
    }

    static bool bindValue(sqlite3_stmt* statement, int position, const std::string& text) {
        if (text == "NULL") return sqlite3_bind_null(statement, position) == SQLITE_OK;
        long long whole = 0;
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(text.data(), end, whole);
        if (error == std::errc() && at == end) {
            return sqlite3_bind_int64(statement, position, whole) == SQLITE_OK;
        }
        double real = 0;
        std::from_chars(text.data(), end, real);
        return sqlite3_bind_double(statement, position, real) == SQLITE_OK;
    }

    static void insert(StoreConnection& store, const StoreStatement& statement,
                       StoreResult& result) {
        std::string key = statement.target;
        for (const std::string& name : statement.names) key += "," + name;
        sqlite3_stmt*& prepared = store.inserts[key];
        if (prepared == nullptr) {
            std::string text = "INSERT INTO " + quoted(statement.target) + " (";
            std::string marks;
            for (std::size_t i = 0; i < statement.names.size(); ++i) {
                text += (i > 0 ? "," : "") + quoted(statement.names[i]);
                marks += i > 0 ? ",?" : "?";
            }
            text += ") VALUES (" + marks + ")";
            if (sqlite3_prepare_v2(store.db, text.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
                failWith(result, store.db);
                store.inserts.erase(key);
                return;
            }
        }
        sqlite3_reset(prepared);
        sqlite3_clear_bindings(prepared);
        for (std::size_t i = 0; i < statement.values.size(); ++i) {
            bindValue(prepared, static_cast<int>(i + 1), statement.values[i]);
        }
        if (sqlite3_step(prepared) != SQLITE_DONE) {
            failWith(result, store.db);
            if (result.error == SQLITE_CONSTRAINT) result.text = "a row of that time is stored";
        }
        sqlite3_reset(prepared);
    }

    static void removeBefore(sqlite3* db, const StoreStatement& statement, StoreResult& result) {
        const std::string text = "DELETE FROM " + quoted(statement.target) + " WHERE \"ts\" < ?1";
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(db, text.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
            failWith(result, db);
            return;
        }
        sqlite3_bind_int64(prepared, 1, statement.to);
        if (sqlite3_step(prepared) != SQLITE_DONE) failWith(result, db);
        sqlite3_finalize(prepared);
    }

    // False only when the database answers that it holds no such table; a database that
    // cannot tell leaves it to the select to fail.
    static bool mayHoldTable(sqlite3* db, const std::string& table) {
        sqlite3_stmt* look = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                               "COLLATE NOCASE",
                               -1, &look, nullptr) != SQLITE_OK) {
            sqlite3_finalize(look);
            return true;
        }
        sqlite3_bind_text(look, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        const bool absent = sqlite3_step(look) == SQLITE_DONE;
        sqlite3_finalize(look);
        return !absent;
    }

    // A table not made yet holds nothing: the columns asked for, without rows.
    static void selectNothing(const StoreStatement& statement, StoreResult& result) {
        result.error = 0;
        result.text.clear();
        if (statement.kind == StoreStatement::kSpan) {
            result.fields = {fieldOf("first", kTypeTimestamp), fieldOf("last", kTypeTimestamp)};
            return;
        }
        for (const std::string& name : statement.names) {
            result.fields.push_back(fieldOf(name, declaredType(name.c_str(), nullptr)));
        }
    }

    static void select(StoreConnection& store, const StoreStatement& statement,
                       StoreResult& result) {
        sqlite3* db = store.db;
        std::string bounds;
        if (statement.hasFrom && statement.hasTo) {
            bounds = " WHERE \"ts\" >= ?1 AND \"ts\" <= ?2";
        } else if (statement.hasFrom) {
            bounds = " WHERE \"ts\" >= ?1";
        } else if (statement.hasTo) {
            bounds = " WHERE \"ts\" <= ?2";
        }
        const std::string table = quoted(statement.target);
        std::string text = "SELECT ";
        if (statement.kind == StoreStatement::kSpan) {
            // Each end found in the key's order on its own: min() and max() together would
            // read every row between.
            const std::string first = "SELECT \"ts\" FROM " + table + bounds + " ORDER BY \"ts\"";
            text += "(" + first + " LIMIT 1) AS \"first\",(" + first + " DESC LIMIT 1) AS \"last\"";
        } else {
            if (statement.names.empty()) {
                text += "*";
            } else {
                for (std::size_t i = 0; i < statement.names.size(); ++i) {
                    text += (i > 0 ? "," : "") + quoted(statement.names[i]);
                }
            }
            text += " FROM " + table + bounds;
            if (statement.limit == 0) {
                text += " LIMIT 0";
            } else {
                text += statement.descending ? " ORDER BY \"ts\" DESC" : " ORDER BY \"ts\"";
                if (statement.limit > 0) text += " LIMIT ?3";
                if (statement.limit > 0 && statement.offset > 0) text += " OFFSET ?4";
            }
        }
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(db, text.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
            failWith(result, db);  // before the look below replaces SQLite's message
            if (!mayHoldTable(db, statement.target)) selectNothing(statement, result);
            return;
        }
        if (statement.hasFrom) sqlite3_bind_int64(prepared, 1, statement.from);
        if (statement.hasTo) sqlite3_bind_int64(prepared, 2, statement.to);
        if (statement.kind == StoreStatement::kSelect && statement.limit > 0) {
            sqlite3_bind_int64(prepared, 3, statement.limit);
            if (statement.offset > 0) sqlite3_bind_int64(prepared, 4, statement.offset);
        }
        const int columns = sqlite3_column_count(prepared);
        for (int i = 0; i < columns; ++i) {
            const char* name = sqlite3_column_name(prepared, i);
            result.fields.push_back(
                fieldOf(name, statement.kind == StoreStatement::kSpan
                                  ? static_cast<uint8_t>(kTypeTimestamp)
                                  : declaredType(name, sqlite3_column_decltype(prepared, i))));
        }
        result.cells.resize(static_cast<std::size_t>(columns));
        result.current.resize(static_cast<std::size_t>(columns));
        result.connection = &store;
        result.statement = prepared;
        store.reading.insert(&result);
        // The first row is stepped to at once, so that a failing select fails here.
        result.pending = step(store, result);
    }

    // Steps the result's statement to its next row; at the end, or failing, it is finished.
    static bool step(StoreConnection& store, StoreResult& result) {
        const int stepped = sqlite3_step(result.statement);
        if (stepped == SQLITE_ROW) return true;
        if (stepped != SQLITE_DONE) failWith(result, store.db);
        store.finish(result);
        return false;
    }

    // The cells of the row the statement stands on, in the width of their declared types. A
    // zero is looked at again for NULL: each call into SQLite costs, most cells are no zero.
    static void readRow(StoreResult& result) {
        sqlite3_stmt* statement = result.statement;
        const std::size_t columns = result.fields.size();
        for (std::size_t i = 0; i < columns; ++i) {
            const int column = static_cast<int>(i);
            StoreCell& cell = result.cells[i];
            bool zero = false;
            switch (result.fields[i].type) {
                case kTypeDouble:
                    cell.real = sqlite3_column_double(statement, column);
                    zero = cell.real == 0;
                    break;
                case kTypeInt:
                    cell.small = sqlite3_column_int(statement, column);
                    zero = cell.small == 0;
                    break;
                default:
                    cell.whole = sqlite3_column_int64(statement, column);
                    zero = cell.whole == 0;
                    break;
            }
            cell.null = zero && sqlite3_column_type(statement, column) == SQLITE_NULL;
            result.current[i] = cell.null ? nullptr : &cell;
        }
    }

    std::string folder_;
};

}  // namespace

std::shared_ptr<ITsClient> makeEmbeddedStore(const std::string& folder) {
    return std::make_shared<EmbeddedStore>(folder);
}

}  // namespace kiv::tdengine::platform
