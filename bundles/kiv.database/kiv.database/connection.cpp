/*
 * Keeps one SQLite handle with a cache of prepared statements and runs every statement through
 * query(), under one lock. Stored rows can also be read or written in place as blobs, or lent:
 * lendBlob() hands out a form that reads its ranges from an open blob handle when they are needed.
 * Before the next statement, stamp or blob write, lockFinished() has the lent forms read whole and
 * closes their handles. The lent rows live in a shared LentState that forms refer to weakly, so a
 * form may outlive the connection and then gets an error instead of bytes.
 */
#include "kiv.database/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/config.h"
#include "kiv/store/formranges.h"
#include "kiv/store/tableform.h"
#include "platform/datafolder.h"

namespace kiv::database {

namespace {

// What a lent form's read reports once the connection is closed or destroyed.
constexpr const wchar_t* kConnectionGone = L"数据库连接已关闭";

// Null gives an empty string, so SQLite messages can be passed on unchecked.
std::wstring wideOf(const char* utf8) {
    std::wstring out;
    if (utf8 != nullptr) utf8ToUnicode(utf8, static_cast<int>(std::strlen(utf8)), out);
    return out;
}

// The configured file name, when it is a plain name; else empty.
std::string configuredFileName() {
    data::Record settings;
    // Set before the settings are read, so the default stands when there are none.
    std::string name = ConnectionImpl::kDefaultFile;
    if (readConfig(ConnectionImpl::kSettings, settings)) settings.getValueByName("file", name);
    // The name is appended to the data folder and must not lead out of it: "a.db" passes,
    // "../a.db" and ".." do not. A NUL inside would cut the path short where it is handed over as
    // a C string.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return std::string();
    }
    return name;
}

std::string dataFolder() {
    std::string folder;
    unicodeToUtf8(appUserDataFolder(), folder);
    // The platform's folder serves only when the application has none of its own. Trailing slashes
    // then go, because the constructor adds one: "/data//" becomes "/data", while a lone "/"
    // stays.
    if (folder.empty()) folder = platform::dataFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Binds one value at a 1-based index. False means that the type has no SQLite counterpart here or
// that SQLite refused the value; start() reports both alike.
bool bind(sqlite3_stmt* statement, int index, const data::Variant& value) {
    using namespace type;
    switch (value.type()) {
        case TYPE_UNKNOW:
            return sqlite3_bind_null(statement, index) == SQLITE_OK;
        case TYPE_CHAR:
        case TYPE_BYTE:
        case TYPE_INT16:
        case TYPE_UINT16:
        case TYPE_INT32:
        case TYPE_UINT32:
        case TYPE_INT64:
        case TYPE_BOOL:
        case TYPE_DATE:
        case TYPE_TIME:
        case TYPE_DATETIME:
            // Whole numbers, booleans, dates and times all go in as 64-bit integers, so a query
            // has to compare dates as numbers, not as text.
            return sqlite3_bind_int64(statement, index, value.toInt64()) == SQLITE_OK;
        case TYPE_DOUBLE:
        case TYPE_FLOAT:
            return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
        case TYPE_STR: {
            const std::string& text = value.toString();
            return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
        }
        case TYPE_WSTR: {
            std::string text;
            unicodeToUtf8(value.toWString(), text);
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed here: the converted
            // string ends with this block, before the statement runs.
            return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
        }
        case TYPE_BYTEARRAY: {
            // The value outlives the statement's one run: its bytes are not copied.
            const ByteArray* bytes = value.toByteArray();
            if (bytes == nullptr) return false;
            return sqlite3_bind_blob(statement, index, bytes->getBuffer(),
                                     static_cast<int>(bytes->getLength()),
                                     SQLITE_STATIC) == SQLITE_OK;
        }
        default:
            return false;
    }
}

}  // namespace

// Never fails outwardly: when the name is refused or the file cannot be opened, db_ stays null and
// openError_ says why. query() and openStatement() then answer with that text.
ConnectionImpl::ConnectionImpl(MetaObject* meta, IComponent*) {
    runtimeData().create(meta, this, nullptr, true);
    const std::string name = configuredFileName();
    if (name.empty()) {
        openError_ = L"数据库文件名无效";
        return;
    }
    const std::string folder = dataFolder();
    std::error_code ignored;
    // The result is ignored because a folder that could not be made shows itself when the open
    // below fails.
    std::filesystem::create_directories(folder, ignored);
    open(folder + "/" + name);
}

ConnectionImpl::~ConnectionImpl() {
    // No handle outlives the connection: the lent forms are read whole and their handles
    // closed first.
    {
        // Marked closed under the same lock that found no lent rows, so no row can be lent in
        // between and later reads by a form are refused.
        const std::unique_lock<std::mutex> hold = lockFinished();
        lentState_->closed = true;
    }
    runtimeData().release();  // releases the statement component, a child
    // Every cached statement must be finalized before the close, since sqlite3_close refuses a
    // handle that still has statements.
    for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
    if (db_ != nullptr) sqlite3_close(db_);
}

bool ConnectionImpl::open(const std::string& path) {
    // Numbers the connections opened in this process from 1, so that change stamps of two
    // connections never look equal. Atomic, as connections may be opened on different threads.
    static std::atomic<uint64_t> opened{0};
    serial_ = ++opened;
    path_ = path;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually returns a handle even for a failed open: its message has to be read
        // first, and the handle still has to be closed.
        openError_ = wideOf(db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // A statement that meets another connection's lock waits up to 5 seconds before it reports
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    // A read-only database keeps its journal; the statements then report why they fail. A
    // stored table is one row of many pages: the cache keeps a few such rows between saves.
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-16000;",
                 nullptr, nullptr, nullptr);
    char* message = nullptr;
    // SQLite opens files lazily, so a file that is no database is typically noticed only by this
    // first checked statement. Its failure therefore counts as a failed open.
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS \"日志\" (id INTEGER PRIMARY KEY, time INTEGER, "
                     "text1 TEXT, text2 TEXT, text3 TEXT)",
                     nullptr, nullptr, &message) != SQLITE_OK) {
        openError_ = wideOf(message);
        sqlite3_free(message);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

RESULT ConnectionImpl::getDatabaseFile(std::wstring& path) {
    // path_ is set before the open is tried, so the path is also answered when the open failed; it
    // is empty when the configured name was refused.
    path = wideOf(path_.c_str());
    return RESULT_OK;
}

RESULT ConnectionImpl::getOpenError(std::wstring& error) {
    error = openError_;
    return RESULT_OK;
}

bool ConnectionImpl::isReady() {
    std::lock_guard<std::mutex> hold(mutex_);
    return db_ != nullptr;
}

RESULT ConnectionImpl::openStatement(Feature& statement, bool& ok, std::wstring& error) {
    ok = false;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (db_ == nullptr) {
            error = openError_;
            return RESULT_NONE;
        }
        // Created once, under the lock, so two threads cannot make two. As a child of the
        // connection it goes with it, and a failed creation leaves null, so the next call tries
        // again. The component must not call back into a locking method while it is being created.
        if (statement_ == nullptr) {
            statement_ = createComponent("kiv.database.Statement", this);
        }
    }
    if (statement_ == nullptr || !statement.____attach(feature::kStatement, statement_)) {
        error = L"无法创建语句组件";
        return RESULT_NONE;
    }
    ok = true;
    return RESULT_OK;
}

// The caller holds the lock. The returned statement belongs to the cache: callers reset it and
// never finalize it. Each distinct text stays cached until the destructor, so values belong in
// placeholders, not in the text.
sqlite3_stmt* ConnectionImpl::prepared(const std::string& text, std::wstring& error) {
    auto found = statements_.find(text);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement, &tail) != SQLITE_OK) {
        error = wideOf(sqlite3_errmsg(db_));
        return nullptr;
    }
    // One statement only: a second one behind it is refused, never run.
    while (tail != nullptr && *tail != '\0' && std::isspace(static_cast<unsigned char>(*tail))) {
        ++tail;
    }
    // Text with nothing to run, such as a lone comment, compiles to a null statement and is
    // refused too. "SELECT 1; " passes because only blanks follow; "SELECT 1; SELECT 2" does not.
    if (statement == nullptr || (tail != nullptr && *tail != '\0')) {
        sqlite3_finalize(statement);
        error = L"只能执行一条语句";
        return nullptr;
    }
    statements_.emplace(text, statement);
    return statement;
}

bool ConnectionImpl::start(sqlite3_stmt* statement, const data::Variant* const* values, int count,
                           std::wstring& error) {
    const int placeholders = sqlite3_bind_parameter_count(statement);
    bool fits = placeholders <= count;
    // Values beyond the placeholders are accepted only when unset: with 2 placeholders and 4
    // values, the last two must hold nothing. Too few values are refused outright.
    for (int i = placeholders; fits && i < count; ++i) fits = !values[i]->isValueValid();
    if (!fits) {
        error = L"参数个数不符";
        return false;
    }
    // A start that failed halfway leaves its first values bound; they are dropped here before the
    // next run.
    sqlite3_clear_bindings(statement);
    for (int i = 0; i < placeholders; ++i) {
        if (!bind(statement, i + 1, *values[i])) {
            error = L"参数类型不支持";
            return false;
        }
    }
    return true;
}

namespace {

// Closes a lent row's handle when its form goes, unless the connection went first.
struct LentRelease {
    // Stays empty until lendBlob() knows that the row can be lent, so a form given up earlier
    // releases nothing.
    std::function<void()> release;
    ~LentRelease() {
        if (release) release();
    }
};

}  // namespace

// Called from a row callback, with query()'s lock held. Null with `error` untouched means that the
// row cannot be lent and has to be read whole; null with a text means that the handle could not be
// opened.
std::shared_ptr<FormRanges> ConnectionImpl::lendBlob(const char* table, const char* column,
                                                     long long rowid, std::wstring& error) {
    // Without a log the held handle would block other connections' writes: read it whole. A
    // statement may have changed the journal since the open.
    if (!inWalMode()) return nullptr;
    sqlite3_blob* blob = openBlob(table, column, rowid, false, error);
    if (blob == nullptr) return nullptr;
    const auto length = static_cast<unsigned>(std::max(0, sqlite3_blob_bytes(blob)));
    // Ids are never reused, so the late release of an old form cannot close a newer row.
    const uint64_t id = ++lentSerial_;
    // Held by the form's read function, so it is destroyed with the form; its action is filled in
    // further down.
    auto release = std::make_shared<LentRelease>();
    auto form = std::make_shared<FormRanges>(
        length, [id, release, lent = std::weak_ptr<LentState>(lentState_)](
                    unsigned at, unsigned n, unsigned char* into, std::wstring& why) {
            // Holding the state for the length of the read keeps its mutex and rows alive even if
            // the connection is destroyed meanwhile.
            const std::shared_ptr<LentState> state = lent.lock();
            if (state != nullptr) {
                std::lock_guard<std::mutex> hold(state->mutex);
                if (!state->closed && state->read(id, at, n, into, why)) return true;
                if (state->closed) why = kConnectionGone;
            } else {
                why = kConnectionGone;
            }
            return false;
        });
    if (length == 0 || form->length() != length) {
        // The form goes here, under the lock, with nothing to release.
        sqlite3_blob_close(blob);
        return nullptr;
    }
    // Reading and releasing a form both take the lock, so a row callback must neither read a form
    // lent during that query nor drop its last reference.
    release->release = [id, lent = std::weak_ptr<LentState>(lentState_)] {
        const std::shared_ptr<LentState> state = lent.lock();
        if (state == nullptr) return;
        std::lock_guard<std::mutex> hold(state->mutex);
        if (!state->closed) state->close({id});
    };
    // The first row lent since the last finish asks for the idle one; without a host's timer
    // the next statement finishes.
    const bool first = lent_.empty();
    // The row refers to its form weakly: lending does not keep a form alive that nobody uses.
    lent_.push_back(LentRow{id, form, blob});
    if (first) {
        const data::Variant finish;  // the run finishes every lent row; the value says nothing
        add_timer_runlater(kIdleFinishMs, this, &finish);
    }
    return form;
}

bool ConnectionImpl::inWalMode() {
    // The remembered answer counts only while query() hands out rows; query() forgets the old one
    // before each run.
    if (handingOutRows_ && walMode_.has_value()) return *walMode_;
    std::wstring ignored;
    sqlite3_stmt* mode = prepared("PRAGMA journal_mode", ignored);
    // A mode that cannot be asked counts as no log, which leads to the whole read.
    if (mode == nullptr) return false;
    const bool wal =
        sqlite3_step(mode) == SQLITE_ROW &&
        sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
    // Without the reset the finished question would keep its read open.
    sqlite3_reset(mode);
    if (handingOutRows_) walMode_ = wal;
    return wal;
}

// The caller holds the state's mutex. Looks the row up by id each time, because it may have been
// finished or released since the form was made.
bool ConnectionImpl::LentState::read(uint64_t id, unsigned at, unsigned n, unsigned char* into,
                                     std::wstring& error) {
    const auto row =
        std::find_if(rows.begin(), rows.end(), [id](const LentRow& lent) { return lent.id == id; });
    if (row == rows.end()) {
        error = L"存储的行已关闭";
        return false;
    }
    // Added in 64 bits: as 32-bit numbers, 4294967295 + 2 would wrap to 1 and pass the check.
    if (static_cast<unsigned long long>(at) + n >
        static_cast<unsigned long long>(sqlite3_blob_bytes(row->blob))) {
        error = L"存储的数据长度已改变";
        return false;
    }
    if (n == 0) return true;
    const int rc = sqlite3_blob_read(row->blob, into, static_cast<int>(n), static_cast<int>(at));
    if (rc == SQLITE_OK) return true;
    // An expired handle: the row was written through this connection since it was lent.
    error =
        rc == SQLITE_ABORT ? std::wstring(L"存储的行已被本连接修改") : wideOf(sqlite3_errstr(rc));
    return false;
}

// Ids no longer listed are passed over, so a form released after finishLent() has closed its row
// does no harm.
void ConnectionImpl::LentState::close(const std::vector<uint64_t>& ids) {
    for (auto row = rows.begin(); row != rows.end();) {
        if (std::find(ids.begin(), ids.end(), row->id) == ids.end()) {
            ++row;
            continue;
        }
        sqlite3_blob_close(row->blob);
        row = rows.erase(row);
    }
}

// Works in three steps: collect the rows under the lock, have their forms read everything without
// it, then close exactly those rows under it again. The strong references in `forms` keep each
// form alive meanwhile. Rows lent in between are not in `ids` and stay open for the next finish.
void ConnectionImpl::finishLent() {
    std::vector<uint64_t> ids;
    std::vector<std::shared_ptr<FormRanges>> forms;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (lent_.empty()) return;
        for (const LentRow& row : lent_) {
            ids.push_back(row.id);
            // A form already gone needs no reading, but its id is still listed so that its handle
            // is closed.
            if (auto form = row.form.lock()) forms.push_back(std::move(form));
        }
    }
    // Outside the lock, which the reads take. A refused range is the taking table's to say: its
    // reads of it are refused alike.
    for (const std::shared_ptr<FormRanges>& form : forms) form->needAll();
    std::lock_guard<std::mutex> hold(mutex_);
    lentState_->close(ids);
    // `forms` goes after the lock: a form released then finds its row closed already.
}

// Returns the lock with no row lent, the state that statements, stamps and blob writes start from.
// It must not be called with the lock held: the mutex is not recursive.
std::unique_lock<std::mutex> ConnectionImpl::lockFinished() {
    std::unique_lock<std::mutex> hold(mutex_);
    // Another thread may lend between the finish and the lock.
    while (!lent_.empty()) {
        hold.unlock();
        finishLent();
        hold.lock();
    }
    return hold;
}

// Runs from the timer that lendBlob() set. If a statement has finished the rows already, there is
// nothing left to do; newer rows are merely finished a little early.
RESULT ConnectionImpl::onRunLater(const std::list<data::Variant>&) {
    finishLent();
    return RESULT_OK;
}

bool ConnectionImpl::execute(const std::string& text, const data::Variant* const* values, int count,
                             int& rows, std::wstring& error) {
    int changed = 0;
    // Any rows the statement yields are dropped, and `rows` is written only on success.
    const bool done = query(
        text, values, count, [](sqlite3_stmt*) {}, error, &changed);
    if (done) rows = changed;
    return done;
}

// Combines four numbers because none sees everything: data_version moves when another connection
// commits, the total of changes when this one runs a statement, overwrites_ when it writes a blob
// in place, and the serial tells connections apart. On failure the stamp is left at its defaults.
bool ConnectionImpl::changeStamp(ChangeStamp& out) {
    out = ChangeStamp();
    const std::unique_lock<std::mutex> hold = lockFinished();
    if (db_ == nullptr) return false;
    std::wstring ignored;
    sqlite3_stmt* version = prepared("PRAGMA data_version", ignored);
    if (version == nullptr) return false;
    const bool stepped = sqlite3_step(version) == SQLITE_ROW;
    if (stepped) out.dataVersion = sqlite3_column_int64(version, 0);
    sqlite3_reset(version);
    if (!stepped) return false;
    out.connection = serial_;
    out.changes = sqlite3_total_changes64(db_);
    out.overwrites = overwrites_;
    return true;
}

// Takes no lock itself, so the caller has to hold it. The caller also closes the returned handle.
sqlite3_blob* ConnectionImpl::openBlob(const char* table, const char* column, long long rowid,
                                       bool forWriting, std::wstring& error) {
    if (db_ == nullptr) {
        error = L"数据库未打开";
        return nullptr;
    }
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db_, "main", table, column, rowid, forWriting ? 1 : 0, &blob) !=
        SQLITE_OK) {
        error = wideOf(sqlite3_errmsg(db_));
        sqlite3_blob_close(blob);
        return nullptr;
    }
    return blob;
}

sqlite3_blob* ConnectionImpl::openBlobOfLength(const char* table, const char* column,
                                               long long rowid, unsigned length,
                                               std::wstring& error) {
    sqlite3_blob* blob = openBlob(table, column, rowid, true, error);
    if (blob == nullptr) return nullptr;
    // Writing in place cannot change a blob's size. A different length therefore answers null
    // without an error text, which tells it apart from a failed open.
    if (static_cast<long long>(sqlite3_blob_bytes(blob)) != length) {
        sqlite3_blob_close(blob);
        return nullptr;
    }
    return blob;
}

// Like lendBlob(), it takes no lock and can be called from a row callback. An empty blob is a
// success; after a failure `out` is empty, never partly filled.
bool ConnectionImpl::readBlob(const char* table, const char* column, long long rowid,
                              ByteArray& out, std::wstring& error) {
    out.create(0u);
    sqlite3_blob* blob = openBlob(table, column, rowid, false, error);
    if (blob == nullptr) return false;
    const int size = sqlite3_blob_bytes(blob);
    int rc = SQLITE_OK;
    if (size > 0 && !out.create(static_cast<unsigned>(size))) {
        rc = SQLITE_NOMEM;
        // The memory ran out here and not in SQLite, so the text comes from the code instead of
        // the connection's last error.
        error = wideOf(sqlite3_errstr(rc));
    } else if (size > 0) {
        rc = sqlite3_blob_read(blob, out.getBuffer(), size, 0);
        if (rc != SQLITE_OK) error = wideOf(sqlite3_errmsg(db_));
    }
    sqlite3_blob_close(blob);
    if (rc != SQLITE_OK) out.create(0u);
    out.setPosition(0);
    return rc == SQLITE_OK;
}

// Replaces a stored blob of the same length, writing only the blocks that differ; identical bytes
// write nothing and leave the stamp as it was.
bool ConnectionImpl::overwriteBlob(const char* table, const char* column, long long rowid,
                                   const unsigned char* bytes, unsigned length,
                                   std::wstring& error) {
    // The stored bytes are read a run of blocks at a time and compared block by block, in the
    // blocks a kept form counts its changes in.
    constexpr unsigned kRun = 64 * TableForm::kBlock;
    const std::unique_lock<std::mutex> hold = lockFinished();
    sqlite3_blob* blob = openBlobOfLength(table, column, rowid, length, error);
    if (blob == nullptr) return false;
    int rc = SQLITE_OK;
    bool wrote = false;
    std::vector<unsigned char> stored(std::min(kRun, length));
    for (unsigned run = 0; rc == SQLITE_OK && run < length; run += kRun) {
        // The last run may be shorter: a row of 100 blocks is read as 64 and then 36.
        const unsigned runSize = std::min(kRun, length - run);
        rc = sqlite3_blob_read(blob, stored.data(), static_cast<int>(runSize),
                               static_cast<int>(run));
        for (unsigned at = 0; rc == SQLITE_OK && at < runSize; at += TableForm::kBlock) {
            const unsigned size = std::min(TableForm::kBlock, runSize - at);
            if (std::memcmp(stored.data() + at, bytes + run + at, size) == 0) continue;
            rc = sqlite3_blob_write(blob, bytes + run + at, static_cast<int>(size),
                                    static_cast<int>(run + at));
            // Set even when the write failed, so that a doubtful row counts as changed.
            wrote = true;
        }
    }
    if (rc != SQLITE_OK) error = wideOf(sqlite3_errmsg(db_));
    sqlite3_blob_close(blob);
    // Readers of the stamp see the row changed even though no statement changed it.
    if (wrote) ++overwrites_;
    return rc == SQLITE_OK;
}

// Like overwriteBlob(), but the caller already knows what changed, so nothing is read or compared.
// Each run is an offset and a size, valid in `bytes` and in the blob alike: {8192, 4096} writes
// bytes 8192 to 12287 to the same place. Runs must lie within `length`.
bool ConnectionImpl::writeBlobRuns(const char* table, const char* column, long long rowid,
                                   const unsigned char* bytes, unsigned length,
                                   const std::vector<std::pair<unsigned, unsigned>>& runs,
                                   std::wstring& error) {
    const std::unique_lock<std::mutex> hold = lockFinished();
    sqlite3_blob* blob = openBlobOfLength(table, column, rowid, length, error);
    if (blob == nullptr) return false;
    int rc = SQLITE_OK;
    for (size_t i = 0; rc == SQLITE_OK && i < runs.size(); ++i) {
        const auto [at, size] = runs[i];
        rc = sqlite3_blob_write(blob, bytes + at, static_cast<int>(size), static_cast<int>(at));
    }
    if (rc != SQLITE_OK) error = wideOf(sqlite3_errmsg(db_));
    sqlite3_blob_close(blob);
    if (rc == SQLITE_OK) ++overwrites_;
    return rc == SQLITE_OK;
}

// The lock is held from the finish of lent rows to the last row, so a row callback must not call
// execute(), query(), changeStamp() or the blob writes: they would wait for it forever. It may
// call readBlob() and lendBlob(), which take none.
bool ConnectionImpl::query(const std::string& text, const data::Variant* const* values, int count,
                           const std::function<void(sqlite3_stmt* row)>& row, std::wstring& error,
                           int* changed) {
    const std::unique_lock<std::mutex> hold = lockFinished();
    if (db_ == nullptr) {
        error = openError_;
        return false;
    }
    sqlite3_stmt* statement = prepared(text, error);
    if (statement == nullptr || !start(statement, values, count, error)) return false;
    // The journal mode holds while the statement's read lasts: its rows ask it once.
    walMode_.reset();
    int stepped = SQLITE_ROW;
    {
        // Ends the row loop, also when a row callback throws: the statement keeps no read
        // transaction and, the bound values being the caller's, none stays bound.
        struct RowLoop {
            bool& handingOutRows;
            sqlite3_stmt* statement;
            ~RowLoop() {
                handingOutRows = false;
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
            }
        } loop{handingOutRows_, statement};
        handingOutRows_ = true;
        while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
        if (stepped != SQLITE_DONE) error = wideOf(sqlite3_errmsg(db_));
    }
    // Rows handed out before the failure are not taken back; the caller has to discard them on
    // false.
    if (stepped != SQLITE_DONE) return false;
    // Read while the lock is still held, before another thread's statement can change the count.
    if (changed != nullptr) *changed = sqlite3_changes(db_);
    return true;
}

}  // namespace kiv::database
