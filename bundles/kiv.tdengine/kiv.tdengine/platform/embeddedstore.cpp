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

// The cells of the rows read, row after row, in blocks that never move: a growing result
// neither copies what it holds nor asks the system for fresh pages.
class StoreCells {
public:
    void push(const StoreCell& cell) {
        if (used_ == kBlockCells || blocks_.empty()) {
            blocks_.push_back(std::make_unique<StoreCell[]>(kBlockCells));
            used_ = 0;
        }
        blocks_.back()[used_++] = cell;
    }
    StoreCell& operator[](std::size_t index) {
        return blocks_[index / kBlockCells][index % kBlockCells];
    }

private:
    static constexpr std::size_t kBlockCells = 2048;
    std::vector<std::unique_ptr<StoreCell[]>> blocks_;
    std::size_t used_ = 0;
};

struct StoreResult {
    int error = 0;
    std::string text;
    std::vector<ClientField> fields;
    StoreCells cells;
    std::size_t rows = 0;
    std::size_t next = 0;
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
    ~StoreConnection() {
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
        }
        return connection.release();
    }
    void close(Connection connection) override { delete static_cast<StoreConnection*>(connection); }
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
    void freeResult(Result result) override { delete static_cast<StoreResult*>(result); }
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
        if (read == nullptr || read->next >= read->rows) return nullptr;
        const std::size_t columns = read->fields.size();
        const std::size_t first = read->next++ * columns;
        read->current.resize(columns);
        for (std::size_t i = 0; i < columns; ++i) {
            StoreCell& cell = read->cells[first + i];
            read->current[i] = cell.null ? nullptr : &cell;
        }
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
                select(store.db, statement, result);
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

    static void select(sqlite3* db, const StoreStatement& statement, StoreResult& result) {
        std::string text = "SELECT ";
        if (statement.names.empty()) {
            text += "*";
        } else {
            for (std::size_t i = 0; i < statement.names.size(); ++i) {
                text += (i > 0 ? "," : "") + quoted(statement.names[i]);
            }
        }
        text += " FROM " + quoted(statement.target);
        if (statement.hasFrom && statement.hasTo) {
            text += " WHERE \"ts\" >= ?1 AND \"ts\" <= ?2";
        } else if (statement.hasFrom) {
            text += " WHERE \"ts\" >= ?1";
        } else if (statement.hasTo) {
            text += " WHERE \"ts\" <= ?2";
        }
        text += statement.noRows ? " LIMIT 0" : " ORDER BY \"ts\"";
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(db, text.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
            failWith(result, db);
            return;
        }
        if (statement.hasFrom) sqlite3_bind_int64(prepared, 1, statement.from);
        if (statement.hasTo) sqlite3_bind_int64(prepared, 2, statement.to);
        const int columns = sqlite3_column_count(prepared);
        for (int i = 0; i < columns; ++i) {
            result.fields.push_back(fieldOf(sqlite3_column_name(prepared, i),
                                            declaredType(sqlite3_column_name(prepared, i),
                                                         sqlite3_column_decltype(prepared, i))));
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
            // Only the declared form of each cell is read: every call takes the connection.
            for (int i = 0; i < columns; ++i) {
                StoreCell cell{};
                cell.null = sqlite3_column_type(prepared, i) == SQLITE_NULL;
                if (!cell.null) {
                    switch (result.fields[static_cast<std::size_t>(i)].type) {
                        case kTypeDouble:
                            cell.real = sqlite3_column_double(prepared, i);
                            break;
                        case kTypeInt:
                            cell.small = sqlite3_column_int(prepared, i);
                            break;
                        default:
                            cell.whole = sqlite3_column_int64(prepared, i);
                            break;
                    }
                }
                result.cells.push(cell);
            }
            ++result.rows;
        }
        if (step != SQLITE_DONE) failWith(result, db);
        sqlite3_finalize(prepared);
    }

    std::string folder_;
};

}  // namespace

std::shared_ptr<ITsClient> makeEmbeddedStore(const std::string& folder) {
    return std::make_shared<EmbeddedStore>(folder);
}

}  // namespace kiv::tdengine::platform
