#pragma once
// The time-series storage adapter: builds the table of a project's stored variables, writes
// each frame as one row and reads rows back by time range, through a client of the store
// (the embedded store unless the run tree's configuration names the store's client library).
//
// Threads: the data kernel inserts on its work thread while remote calls query; the held
// connection is used only under the adapter's mutex. Schema operations use connections of
// their own.
//
// Bounded history: rows older than the setting "retentionDays" (default 7; 0 keeps every row)
// are removed once an hour of frame time, when the store's size is also written to the log.
// What the client found when it opened a database (a damaged store set aside, unfinished rows
// skipped) is logged once.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.tdengine/itdengine.h"
#include "kiv.tdengine/platform/tsclient.h"
#include "kiv/data/record.h"

namespace kiv::tdengine {

constexpr const char* kTDEngineClass = "kiv.tdengine.TDEngine";
constexpr int kDefaultRetentionDays = 7;
constexpr long long kHousekeepingPeriodMs = 3600LL * 1000;

// Where the adapter's client comes from; tests hand in a recording one.
using ClientSource = std::shared_ptr<platform::ITsClient> (*)();

class TDEngineImpl : public ITDEngine {
public:
    TDEngineImpl();
    explicit TDEngineImpl(ClientSource source);
    ~TDEngineImpl() override;

    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT open() override;
    RESULT close() override;
    RESULT testConnection(const data::Record& config) override;
    RESULT checkDatabase(const data::Record& config, bool& exists) override;
    RESULT createDatabase(const data::Record& config) override;
    RESULT createTable(const data::Record& config, const data::Record& dictionary) override;
    RESULT setConfig(const data::Record& config) override;
    RESULT setDataDefine(dkmcommon::IDataDefine* define) override;
    RESULT insertFrame(dkmcommon::IFrame* frame) override;
    RESULT query(const std::vector<std::string>& names, long long from, long long to,
                 data::Record& rows) override;

private:
    struct Settings;
    // The client; null (logged) when the configured library does not load.
    std::shared_ptr<platform::ITsClient> client() const;
    // A short connection from a record's settings; `database` false for none.
    platform::Connection connectWith(platform::ITsClient& client, const Settings& settings,
                                     bool database);
    // Runs the statement up to five times; logs the last failure.
    bool runStatement(platform::ITsClient& client, platform::Connection connection,
                      const std::string& statement);
    bool existingColumns(platform::ITsClient& client, platform::Connection connection,
                         const std::string& table, std::vector<std::string>& out);
    void closeHeld();
    // Logs what the client found when it opened the connection's database.
    void logOpeningNotes(platform::ITsClient& client, platform::Connection connection);
    // Once an hour of frame time: the rows past the retention go, the store's size is logged.
    void keepHouse(long long frameMs);
    // Sends the statement once on the held connection; a failure is logged as
    // "<failure>, reason:<text>" and answers null, its result released.
    platform::Result sendOnce(const std::string& statement, const char* failure);

    const std::shared_ptr<platform::ITsClient> client_;  // null: a refused library (logged)
    std::mutex mutex_;                                   // the held connection and what open reads
    platform::Connection connection_ = nullptr;
    std::string driver_;
    std::string host_;
    int port_ = 0;
    std::string user_;
    std::string password_;
    std::string dbName_;
    std::string tableName_;
    int retentionDays_ = kDefaultRetentionDays;
    long long nextHousekeepingMs_ = 0;  // 0: at the next frame
    data::Record configuration_;
    dkmcommon::IDataDefine* dataDefine_ = nullptr;
};

// The client the run tree's configuration names (record "kiv.tdengine", key
// "clientLibrary"), else the embedded store; null when a named library does not load.
std::shared_ptr<platform::ITsClient> configuredClient();
// Releases the process-wide resources of a loaded client library, once (the bundle's stop).
void cleanupClients();

}  // namespace kiv::tdengine
