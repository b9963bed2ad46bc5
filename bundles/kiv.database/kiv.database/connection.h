#pragma once
// "kiv.database.Connection": the process's one connection to its SQLite database, the file
// named by the configuration section "kiv.database" ("file", a plain file name, default
// "kiv.db") in the application's data folder. The journal is a write-ahead log; the log table
// "日志" is created when missing. Statements run one at a time under the connection's lock,
// prepared once and kept.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kiv.database/interfaces.h"

struct sqlite3;
struct sqlite3_blob;
struct sqlite3_stmt;

namespace kiv {
class ByteArray;
class FormRanges;
}  // namespace kiv

namespace kiv::database {

class ConnectionImpl : public IConnection {
public:
    static constexpr const char* kSettings = "kiv.database";
    static constexpr const char* kDefaultFile = "kiv.db";

    ConnectionImpl(MetaObject* meta, IComponent* parent);
    ~ConnectionImpl() override;

    RESULT getDatabaseFile(std::wstring& path) override;
    RESULT getOpenError(std::wstring& error) override;
    RESULT openStatement(Feature& statement, bool& ok, std::wstring& error) override;
    // True while the database is open.
    bool isReady() override;

    // Runs one statement, its "?" bound to the first values in order (the values past them must
    // be invalid); false with the reason in `error`. Like every statement through the
    // connection, it finishes the lent forms first.
    bool execute(const std::string& statement, const data::Variant* const* values, int count,
                 int& rows, std::wstring& error);

    // What the database is as this connection last saw it: two equal stamps mean that nothing
    // was written to it in between, through this connection or any other.
    struct ChangeStamp {
        uint64_t connection = 0;     // the open connection it was taken on
        long long changes = -1;      // rows changed through this connection
        long long dataVersion = -1;  // SQLite's count of commits by other connections
        uint64_t overwrites = 0;     // blobs overwritten in place through this connection
        bool operator==(const ChangeStamp& other) const {
            return connection == other.connection && changes == other.changes &&
                   dataVersion == other.dataVersion && overwrites == other.overwrites;
        }
    };
    // False, with the stamp unset, when the database is not open.
    bool changeStamp(ChangeStamp& out);
    // The idle run kIdleFinishMs after a form was lent: finishLent.
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    static constexpr int kIdleFinishMs = 300;

    // Runs one query the same way, handing each result row to `row`; `changed` receives the
    // rows changed.
    bool query(const std::string& statement, const data::Variant* const* values, int count,
               const std::function<void(sqlite3_stmt* row)>& row, std::wstring& error,
               int* changed = nullptr);

    // Writes `bytes` over the blob in `column` of the row `rowid` of `table` where the blob is
    // as long, each block of a table form's block size only where it differs from the stored
    // one. False when the blob has another length (nothing written) or, with the reason, cannot
    // be read or written.
    bool overwriteBlob(const char* table, const char* column, long long rowid,
                       const unsigned char* bytes, unsigned length, std::wstring& error);
    // Writes the runs of `bytes` (each its first byte and length, inside `length`) over the
    // same blob where it is `length` bytes long, the rest left as stored; false as
    // overwriteBlob.
    bool writeBlobRuns(const char* table, const char* column, long long rowid,
                       const unsigned char* bytes, unsigned length,
                       const std::vector<std::pair<unsigned, unsigned>>& runs, std::wstring& error);

    // Reads the whole blob (or text) in `column` of the row `rowid` of `table` into `out`, at
    // its start; false with the reason, `out` empty, when it cannot be read. For a query's row
    // callback: it runs under the lock the query holds and takes none itself.
    bool readBlob(const char* table, const char* column, long long rowid, ByteArray& out,
                  std::wstring& error);
    // The blob in `column` of the row `rowid` of `table` lent as a form read a range at a time
    // as its reader asks, through one read handle kept open on the row: the handle holds this
    // connection's snapshot, so every range is of the row as the query calling this read it,
    // whatever other connections commit meanwhile. Null when the blob is empty or the journal
    // is no write-ahead log (`error` empty: read it whole) or cannot be opened (with the
    // reason). A range SQLite refuses says why, without naming the row's table.
    // The handle is closed, the rest read first, before any other statement through the
    // connection (which would run on the old snapshot), once the program idles kIdleFinishMs
    // later and when the connection goes; it is closed unread when the form goes. For a
    // query's row callback, as readBlob.
    std::shared_ptr<FormRanges> lendBlob(const char* table, const char* column, long long rowid,
                                         std::wstring& error);

private:
    bool open(const std::string& path);
    // A lent form's row and the handle its ranges are read through.
    struct LentRow {
        uint64_t id = 0;
        std::weak_ptr<FormRanges> form;
        sqlite3_blob* blob = nullptr;
    };
    // The lock and the lent rows, shared with the lent forms' callbacks: a callback holds it
    // and its lock for the whole call, so it outlives the connection while one is inside.
    struct LentState {
        std::mutex mutex;
        std::vector<LentRow> rows;  // under the lock
        bool closed = false;        // the connection went; under the lock

        // Reads `n` bytes from `at` of the lent row `id` through its handle; false with the
        // reason. Under the lock.
        bool read(uint64_t id, unsigned at, unsigned n, unsigned char* into, std::wstring& error);
        // Closes the handles of the lent rows `ids`. Under the lock.
        void close(const std::vector<uint64_t>& ids);
    };
    // True when the journal is a write-ahead log, asked once for a query's rows and at every
    // call elsewhere. Under the lock.
    bool inWalMode();
    // Reads what the lent forms left unread and closes their handles (see lendBlob).
    void finishLent();
    // The lock, taken once no row is lent: a statement then runs on the latest snapshot.
    std::unique_lock<std::mutex> lockFinished();
    // Binds the values and steps once: false with the reason when it cannot run.
    bool start(sqlite3_stmt* statement, const data::Variant* const* values, int count,
               std::wstring& error);
    sqlite3_stmt* prepared(const std::string& statement, std::wstring& error);
    // Opens the blob in `column` of the row `rowid` of `table`; null with the reason. Under the
    // lock.
    sqlite3_blob* openBlob(const char* table, const char* column, long long rowid, bool forWriting,
                           std::wstring& error);
    // Opens the blob for writing where it is `length` bytes long: null when it has another
    // length, null with the reason when it cannot be opened. Under the lock.
    sqlite3_blob* openBlobOfLength(const char* table, const char* column, long long rowid,
                                   unsigned length, std::wstring& error);

    const std::shared_ptr<LentState> lentState_ = std::make_shared<LentState>();
    std::mutex& mutex_ = lentState_->mutex;
    std::vector<LentRow>& lent_ = lentState_->rows;  // under the lock
    uint64_t lentSerial_ = 0;
    sqlite3* db_ = nullptr;
    std::string path_;
    std::wstring openError_;
    uint64_t serial_ = 0;  // this open connection among the process's
    uint64_t overwrites_ = 0;
    std::map<std::string, sqlite3_stmt*> statements_;
    bool handingOutRows_ = false;      // inside a query's row loop
    std::optional<bool> walMode_;      // inWalMode's answer there, kept for the loop
    IComponent* statement_ = nullptr;  // a child of the connection
};

}  // namespace kiv::database
