/*
 * Stores frames as rows of one table and reads time ranges back, through a client that is either
 * the embedded store or a loaded library. setConfig only collects the configuration; open() turns
 * it into the member settings and the held connection that insertFrame and query then use under
 * the mutex. The set-up calls (testConnection, checkDatabase, createDatabase, createTable) instead
 * read the record they are given and work on a connection of their own, closed before they return.
 * Names are checked as plain identifiers before they are put into a statement, since statements
 * are sent as composed text.
 */
#include "kiv.tdengine/tdengineimpl.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.tdengine/platform/embeddedstore.h"
#include "kiv.tdengine/platform/libraryclient.h"
#include "kiv.tdengine/tdidentifier.h"
#include "kiv.tdengine/tdstatements.h"
#include "kiv/base/datetime.h"
#include "kiv/kit/kitlog.h"
#include "kiv/runtime/config.h"
#include "kivcommon/ownerfile.h"

namespace kiv::tdengine {

namespace {

constexpr const wchar_t* kAdapterChannel = L"TDEngine";
constexpr const char* kAdapterSource = "TDEngineImpl";
constexpr const char* kConfigSection = "kiv.tdengine";
// Applies to the set-up statements of runStatement only; rows, selects and removals go through
// sendOnce and are not repeated.
constexpr int kStatementTries = 5;
constexpr const char* kNoServer = "failed to connect to TDEngine server, reason: null taos";

void logAdapter(int line, const std::string& text, int level = 3) {
    kit::logOrigin(kAdapterChannel, level, kAdapterSource, line, text);
}

std::string lowered(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::mutex& clientsMutex() {
    static std::mutex mutex;
    return mutex;
}
// The one library client shared by the adapters of the process. It is touched only with
// clientsMutex() held; as a local static it is made on first use, whatever the order of start-up.
std::shared_ptr<platform::ITsClient>& loadedLibrary() {
    static std::shared_ptr<platform::ITsClient> library;
    return library;
}

// A result released on every path.
class HeldResult {
public:
    HeldResult(platform::ITsClient& client, platform::Result result)
        : client_(client), result_(result) {}
    ~HeldResult() { client_.freeResult(result_); }
    // A copy would release the same result a second time.
    HeldResult(const HeldResult&) = delete;
    HeldResult& operator=(const HeldResult&) = delete;

    platform::Result get() const { return result_; }
    // A statement can fail in two ways: with no result at all, or with a result that carries an
    // error number.
    bool failed() const { return result_ == nullptr || client_.errorNumber(result_) != 0; }
    std::string error() const { return client_.errorText(result_); }

private:
    platform::ITsClient& client_;
    platform::Result result_;
};

}  // namespace

// The values one connection needs. The set-up calls fill a fresh one, so keys absent there mean
// the defaults; open() seeds it from the members, so absent keys keep what was in force.
struct TDEngineImpl::Settings {
    std::string host;
    std::string user;
    std::string password;
    std::string dbName;
    std::string tableName;
    int port = 0;
    int retentionDays = kDefaultRetentionDays;

    // Absent keys leave the values; "passwordFile" (readable by its owner only) stands in for
    // "password" when that is absent.
    void readFrom(const data::Record& config) {
        config.getValueByName("host", host);
        config.getValueByName("user", user);
        config.getValueByName("dbName", dbName);
        config.getValueByName("tableName", tableName);
        config.getValueByName("port", port);
        config.getValueByName("retentionDays", retentionDays);
        // A password in the record wins, and the file is then not even looked at.
        if (config.getValueByName("password", password)) return;
        std::string file;
        if (!config.getValueByName("passwordFile", file) || file.empty()) return;
        std::string why;
        if (!kivcommon::readOwnerOnlyFile(file, password, why)) {
            // A refused file leaves an empty password rather than an earlier one or a part of what
            // was read; the connection is still tried with it.
            password.clear();
            logAdapter(__LINE__, "password file " + file + " refused: it " + why + ".");
        }
    }
};

// Without a configured library each call makes an embedded store. With one, the first successful
// load is kept and handed to later callers, even if the configuration names another path by then.
// The answer may be null, which callers have to check.
std::shared_ptr<platform::ITsClient> configuredClient() {
    data::Record settings;
    std::string library;
    if (!readConfig(kConfigSection, settings) ||
        !settings.getValueByName("clientLibrary", library) || library.empty()) {
        return platform::makeEmbeddedStore();
    }
    std::lock_guard<std::mutex> hold(clientsMutex());
    if (loadedLibrary() == nullptr) {
        std::string why;
        loadedLibrary() = platform::loadLibraryClient(library, why);
        // A failed load leaves the holder null, so the next call tries again.
        if (loadedLibrary() == nullptr) logAdapter(__LINE__, why);
    }
    return loadedLibrary();
}

// Only the shared holder is emptied: an adapter made earlier keeps its own share of the client
// object, and a later configuredClient() loads the library anew.
void cleanupClients() {
    std::lock_guard<std::mutex> hold(clientsMutex());
    if (loadedLibrary() != nullptr) loadedLibrary()->cleanup();
    loadedLibrary().reset();
}

TDEngineImpl::TDEngineImpl() : client_(configuredClient()) {}

TDEngineImpl::TDEngineImpl(ClientSource source) : client_(source()) {}

TDEngineImpl::~TDEngineImpl() {
    closeHeld();
}

std::shared_ptr<platform::ITsClient> TDEngineImpl::client() const {
    return client_;
}

// Without `database` the connection is to the server alone, which is what createDatabase needs, as
// the database may not be there yet. The caller owns the connection and closes it.
platform::Connection TDEngineImpl::connectWith(platform::ITsClient& client,
                                               const Settings& settings, bool database) {
    return client.connect(settings.host.c_str(), settings.user.c_str(), settings.password.c_str(),
                          database ? settings.dbName.c_str() : nullptr,
                          static_cast<uint16_t>(settings.port));
}

// Sends a statement up to five times without a pause between tries and logs only the last reason.
// A statement may thus be repeated after a failure, so it has to bear being run twice.
bool TDEngineImpl::runStatement(platform::ITsClient& client, platform::Connection connection,
                                const std::string& statement) {
    std::string error;
    for (int attempt = 0; attempt < kStatementTries; ++attempt) {
        // Held inside the loop, so the result of a failed try is released before the next is sent;
        // its error text is copied out first.
        HeldResult result(client, client.query(connection, statement.c_str()));
        if (!result.failed()) return true;
        error = result.error();
    }
    logAdapter(__LINE__, "Failed to run " + statement + ", reason: " + error + "\n");
    return false;
}

void TDEngineImpl::logOpeningNotes(platform::ITsClient& client, platform::Connection connection) {
    for (const std::string& note : client.openingNotes(connection)) logAdapter(__LINE__, note, 2);
}

// Takes the mutex itself, so it must not be called with it held. The connection is nulled
// afterwards, which makes a second call, such as the destructor's after close(), do nothing.
void TDEngineImpl::closeHeld() {
    std::lock_guard<std::mutex> hold(mutex_);
    if (connection_ != nullptr && client_ != nullptr) client_->close(connection_);
    connection_ = nullptr;
}

RESULT TDEngineImpl::open() {
    // Has to come before the lock below: closeHeld() locks the same non-recursive mutex.
    closeHeld();
    std::lock_guard<std::mutex> hold(mutex_);
    Settings settings;
    configuration_.getValueByName("driver", driver_);
    settings.host = host_;
    settings.user = user_;
    settings.password = password_;
    settings.dbName = dbName_;
    settings.tableName = tableName_;
    settings.port = port_;
    settings.retentionDays = retentionDays_;
    settings.readFrom(configuration_);
    // A negative number of days becomes 0, which keepHouse takes as keeping rows without limit.
    retentionDays_ = std::max(0, settings.retentionDays);
    // Makes the first stored frame after opening run the housekeeping, whatever its stamp after
    // 1970.
    nextHousekeepingMs_ = 0;
    host_ = settings.host;
    user_ = settings.user;
    password_ = settings.password;
    dbName_ = settings.dbName;
    tableName_ = settings.tableName;
    port_ = settings.port;
    // Another driver or no host leaves the adapter without a connection, and this still counts as
    // success. A failed connection below also answers RESULT_OK, so the log is the only place that
    // tells.
    if (driver_ != "TDEngine" || host_.empty()) return RESULT_OK;
    std::shared_ptr<platform::ITsClient> store = client();
    if (store == nullptr) return RESULT_OK;  // logged when the library was refused
    connection_ = connectWith(*store, settings, true);
    if (connection_ == nullptr) {
        logAdapter(__LINE__, "failed to connect to server, reason: null taos");
    } else {
        logOpeningNotes(*store, connection_);
    }
    return RESULT_OK;
}

RESULT TDEngineImpl::close() {
    closeHeld();
    return RESULT_OK;
}

// Tries the server only, without the database, and leaves the adapter's own settings and held
// connection untouched.
RESULT TDEngineImpl::testConnection(const data::Record& config) {
    Settings settings;
    settings.readFrom(config);
    std::shared_ptr<platform::ITsClient> store = client();
    platform::Connection connection =
        store != nullptr ? connectWith(*store, settings, false) : nullptr;
    if (connection == nullptr) {
        logAdapter(__LINE__, kNoServer);
        return RESULT_NONE;
    }
    store->close(connection);
    return RESULT_OK;
}

// Connects twice to tell two cases apart: when the server is not reached, `exists` keeps the
// caller's value; when only the database is refused, `exists` is false. Both answer RESULT_NONE.
RESULT TDEngineImpl::checkDatabase(const data::Record& config, bool& exists) {
    Settings settings;
    settings.readFrom(config);
    std::shared_ptr<platform::ITsClient> store = client();
    platform::Connection server = store != nullptr ? connectWith(*store, settings, false) : nullptr;
    if (server == nullptr) {
        logAdapter(__LINE__, kNoServer);  // the server is not reached: nothing known
        return RESULT_NONE;
    }
    store->close(server);
    // A name that is no plain identifier is reported as not existing, without asking the store.
    platform::Connection database =
        isPlainIdentifier(settings.dbName) ? connectWith(*store, settings, true) : nullptr;
    exists = database != nullptr;
    if (database == nullptr) return RESULT_NONE;
    logOpeningNotes(*store, database);
    store->close(database);
    return RESULT_OK;
}

RESULT TDEngineImpl::createDatabase(const data::Record& config) {
    Settings settings;
    settings.readFrom(config);
    if (!isPlainIdentifier(settings.dbName)) return RESULT_NONE;
    std::shared_ptr<platform::ITsClient> store = client();
    platform::Connection connection =
        store != nullptr ? connectWith(*store, settings, false) : nullptr;
    if (connection == nullptr) {
        logAdapter(__LINE__, kNoServer);
        return RESULT_NONE;
    }
    const bool made = runStatement(*store, connection, createDatabaseStatement(settings.dbName));
    logOpeningNotes(*store, connection);
    store->close(connection);
    return made ? RESULT_OK : RESULT_NONE;
}

// Appends the table's column names in lower case, taken from the field list of a result; no row is
// fetched. False means the statement failed and `out` is unchanged.
bool TDEngineImpl::existingColumns(platform::ITsClient& client, platform::Connection connection,
                                   const std::string& table, std::vector<std::string>& out) {
    HeldResult result(client, client.query(connection, columnsStatement(table).c_str()));
    if (result.failed()) return false;
    const int count = client.fieldCount(result.get());
    const platform::ClientField* fields = client.fetchFields(result.get());
    for (int i = 0; fields != nullptr && i < count; ++i) {
        // The length is bounded to 64 bytes, so a name without a closing zero is not read past
        // that.
        out.push_back(lowered(std::string(fields[i].name, strnlen(fields[i].name, 64))));
    }
    return true;
}

RESULT TDEngineImpl::createTable(const data::Record& config, const data::Record& dictionary) {
    Settings settings;
    settings.readFrom(config);
    if (!isPlainIdentifier(settings.tableName) || !isPlainIdentifier(settings.dbName)) {
        return RESULT_NONE;
    }
    std::shared_ptr<platform::ITsClient> store = client();
    platform::Connection connection =
        store != nullptr ? connectWith(*store, settings, true) : nullptr;
    if (connection == nullptr) {
        logAdapter(__LINE__, kNoServer);
        return RESULT_NONE;
    }
    logOpeningNotes(*store, connection);
    std::vector<StoredColumn> columns;
    // Stays false when the dictionary gives nothing to store; then no statement is sent and the
    // call answers RESULT_NONE.
    bool stored = false;
    storedColumns(dictionary, columns, stored);
    bool done = false;
    if (stored) {
        done = runStatement(*store, connection, createTableStatement(settings.tableName, columns));
        // A table kept from before gets the columns it lacks; nothing is dropped.
        std::vector<std::string> present;
        if (done && existingColumns(*store, connection, settings.tableName, present)) {
            for (const StoredColumn& column : columns) {
                // Both sides are compared in lower case, so a column "Speed" counts as present
                // when the table lists "speed".
                if (std::find(present.begin(), present.end(), lowered(column.name)) !=
                    present.end()) {
                    continue;
                }
                // The statement stands before `&& done` so that it runs even after an earlier
                // column failed. If the first of two missing columns fails and the second is
                // added, done is true && false, and the call reports the failure.
                done = runStatement(*store, connection,
                                    addColumnStatement(settings.tableName, column)) &&
                       done;
            }
        }
    }
    store->close(connection);
    return done ? RESULT_OK : RESULT_NONE;
}

RESULT TDEngineImpl::setConfig(const data::Record& config) {
    std::lock_guard<std::mutex> hold(mutex_);
    // Nothing is applied here: host, table and retention change only when open() reads the record
    // again.
    configuration_.copyFrom(config, true);
    return RESULT_OK;
}

RESULT TDEngineImpl::setDataDefine(dkmcommon::IDataDefine* define) {
    std::lock_guard<std::mutex> hold(mutex_);
    // Used by query() to turn names into columns; insertFrame goes by the definition the frame
    // itself carries.
    dataDefine_ = define;
    return RESULT_OK;
}

// Writes one frame as one row. Fields without a usable value are left out of the column list, and
// a frame with none at all writes nothing and still answers RESULT_OK.
RESULT TDEngineImpl::insertFrame(dkmcommon::IFrame* frame) {
    if (frame == nullptr || frame->define() == nullptr) return RESULT_OK;
    std::lock_guard<std::mutex> hold(mutex_);
    if (!isPlainIdentifier(tableName_)) return RESULT_OK;
    dkmcommon::IDataDefine* define = frame->define();
    long long stamp = 0;
    frame->timeStamp(stamp);
    // Both lists are built with a trailing comma that is later turned into the closing bracket.
    // With stamp 1000 and one true bool stored as "run", they grow to " (ts,run," and
    // "values(1000,1," and end as " (ts,run)" and "values(1000,1)".
    std::string names = " (ts,";
    std::string values = "values(" + std::to_string(epochMilliseconds(DateTime(stamp))) + ",";
    bool any = false;
    int count = 0;
    define->fieldCount(count);
    for (int i = 0; i < count; ++i) {
        std::string name, type, storage;
        define->fieldAt(i, name, type);
        define->fieldText(i, storage);
        int index = 0;
        // The frame is read by the index that the lookup by name gives, not by the position `i` of
        // this loop. Fields whose storage name is no plain identifier are passed over.
        if (define->fieldByName(name, index, type) != RESULT_OK || !isPlainIdentifier(storage)) {
            continue;
        }
        int status = 0, tag = 0;
        std::string value;
        if (type == "double") {
            double v = 0;
            // A value counts only when the read succeeds and its status is 1; otherwise `value`
            // stays empty and the column is skipped.
            if (frame->getDouble(index, v, status, tag) == RESULT_OK && status == 1) {
                value = storedDouble(v);
            }
        } else if (type == "int32" || type == "int16") {
            int v = 0;
            if (frame->getInt32(index, v, status, tag) == RESULT_OK && status == 1) {
                value = std::to_string(v);
            }
        } else if (type == "uint32" || type == "uint16") {
            unsigned int v = 0;
            if (frame->getUInt32(index, v, status, tag) == RESULT_OK && status == 1) {
                // Unsigned values share the signed int column, whose largest value is 2147483647:
                // 3000000000 is written as NULL and logged, while 2147483647 is still stored.
                if (v > static_cast<unsigned int>(std::numeric_limits<int>::max())) {
                    logAdapter(__LINE__, "value " + std::to_string(v) + " of " + name +
                                             " is beyond the int column: stored as NULL");
                    value = "NULL";
                } else {
                    value = std::to_string(v);
                }
            }
        } else if (type == "bool") {
            bool v = false;
            if (frame->getBool(index, v, status, tag) == RESULT_OK && status == 1) {
                value = v ? "1" : "0";
            }
        }
        // Also reached by types not handled above. The text "NULL" is not empty, so an
        // out-of-range value does name its column and does count towards `any`.
        if (value.empty()) continue;
        names += storage + ",";
        values += value + ",";
        any = true;
    }
    if (!any) return RESULT_OK;
    // Runs before the insert and only for frames that store something, so empty frames never cause
    // a removal.
    keepHouse(epochMilliseconds(DateTime(stamp)));
    names.back() = ')';
    values.back() = ')';
    const std::string statement = "insert into " + tableName_ + " " + names + " " + values + " ";
    platform::Result result = sendOnce(statement, "failed to insert row");
    if (result == nullptr) return RESULT_NONE;
    client_->freeResult(result);
    return RESULT_OK;
}

// Paced by the stamps of the frames and not by the clock, so replayed frames age the table by
// their own time. The mutex is held by insertFrame.
void TDEngineImpl::keepHouse(long long frameMs) {
    if (client_ == nullptr || connection_ == nullptr || frameMs < nextHousekeepingMs_) return;
    // Set before the work, so a removal that fails is not tried again with each frame but only
    // after a full period.
    nextHousekeepingMs_ = frameMs + kHousekeepingPeriodMs;
    if (retentionDays_ > 0) {
        // The cut-off is counted back from this frame: 2 days give 2 * 24 = 48 periods before it.
        // The 24LL makes the product 64 bits wide, as milliseconds over many days exceed an int.
        const long long before = frameMs - retentionDays_ * 24LL * kHousekeepingPeriodMs;
        platform::Result result =
            sendOnce(removeBeforeStatement(tableName_, before), "failed to remove old rows");
        client_->freeResult(result);
    }
    const long long bytes = client_->storedBytes(connection_);
    // A negative size means the client has none to tell, and nothing is logged.
    if (bytes < 0) return;
    logAdapter(__LINE__, "历史库大小 " + std::to_string(bytes) + " 字节，" +
                             (retentionDays_ > 0 ? "保留 " + std::to_string(retentionDays_) + " 天"
                                                 : std::string("不限期保留")));
}

// Sends a statement once. A non-null answer has succeeded and belongs to the caller, who frees it;
// a failed one is logged and released here. The caller holds the mutex.
platform::Result TDEngineImpl::sendOnce(const std::string& statement, const char* failure) {
    if (client_ == nullptr) {
        logAdapter(__LINE__, std::string(failure) + ", reason:no connection\n");
        return nullptr;
    }
    platform::Result result = client_->query(connection_, statement.c_str());
    if (result == nullptr || client_->errorNumber(result) != 0) {
        logAdapter(__LINE__,
                   std::string(failure) + ", reason:" + client_->errorText(result) + "\n");
        client_->freeResult(result);
        return nullptr;
    }
    return result;
}

// Adds one child record per stored row to `rows`, with values under the variable names asked for.
// On a read that breaks off, the rows fetched so far stay in `rows` although the answer is
// RESULT_NONE.
RESULT TDEngineImpl::query(const std::vector<std::string>& names, long long from, long long to,
                           data::Record& rows) {
    if (names.empty()) return RESULT_NONE;
    std::lock_guard<std::mutex> hold(mutex_);
    if (!isPlainIdentifier(tableName_)) return RESULT_NONE;
    std::vector<std::string> columns;
    std::map<std::string, std::string> variableOf;  // lower-case storage name -> variable
    if (dataDefine_ != nullptr) {
        for (const std::string& name : names) {
            std::string storage;
            // Names the definition does not know, or whose storage name is not plain, are dropped
            // silently; the remaining ones are still read.
            if (dataDefine_->fieldTextByName(name, storage) != RESULT_OK ||
                !isPlainIdentifier(storage)) {
                continue;
            }
            columns.push_back(storage);
            // Keyed in lower case, so the match with the result's columns does not hang on the
            // store's spelling. If two names share a storage name, the later one receives the
            // cell.
            variableOf[lowered(storage)] = name;
        }
    }
    // A bound of zero or less is open: from = 0 with to > 0 asks for everything up to `to`.
    const std::string statement = selectStatement(
        tableName_, columns, from > 0, from > 0 ? epochMilliseconds(DateTime(from)) : 0, to > 0,
        to > 0 ? epochMilliseconds(DateTime(to)) : 0);
    platform::Result sent = sendOnce(statement, "failed to select");
    if (sent == nullptr) return RESULT_NONE;
    // From here on each return releases the result, the early ones included.
    HeldResult result(*client_, sent);
    const int count = client_->fieldCount(result.get());
    const platform::ClientField* fields = client_->fetchFields(result.get());
    if (count <= 0 || fields == nullptr) return RESULT_NONE;
    std::vector<std::string> columnNames;
    for (int i = 0; i < count; ++i) {
        columnNames.emplace_back(fields[i].name, strnlen(fields[i].name, 64));
    }
    while (void** row = client_->fetchRow(result.get())) {
        data::Record& child = rows.push("");
        for (int i = 0; i < count; ++i) {
            const data::Variant cell = cellVariant(fields[i].type, row[i]);
            // The leading time column becomes a local date and time under "ts" and skips the
            // lookup below, as it belongs to no variable; a stamp that is not a number leaves the
            // row without "ts".
            if (i == 0 && columnNames[0] == "ts") {
                long long milliseconds = 0;
                if (cell.get(milliseconds)) child.setValueByName("ts", localDateTime(milliseconds));
                continue;
            }
            auto found = variableOf.find(lowered(columnNames[i]));
            if (found != variableOf.end()) child.setValueByName(found->second, cell);
        }
    }
    // A read that failed on the way ended the rows early: the answer is not the whole range.
    if (client_->errorNumber(result.get()) != 0) return RESULT_NONE;
    return RESULT_OK;
}

}  // namespace kiv::tdengine
