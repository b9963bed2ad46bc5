#pragma once
// The time-series storage adapter: builds the table of a project's stored variables, writes
// each frame as one row and reads rows back by time range, through a client of the store
// (the embedded store unless the run tree's configuration names the store's client library).
//
// Threads: the data kernel inserts on its work thread while remote calls query; the held
// connection is used only under the adapter's mutex. Schema operations use connections of
// their own.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.tdengine/itdengine.h"
#include "kiv.tdengine/platform/tsclient.h"
#include "kiv/data/record.h"

namespace kiv::tdengine {

constexpr const char* kTDEngineClass = "kiv.tdengine.TDEngine";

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
    data::Record configuration_;
    dkmcommon::IDataDefine* dataDefine_ = nullptr;
};

// The client the run tree's configuration names (record "kiv.tdengine", key
// "clientLibrary"), else the embedded store; null when a named library does not load.
std::shared_ptr<platform::ITsClient> configuredClient();
// Releases the process-wide resources of a loaded client library, once (the bundle's stop).
void cleanupClients();

}  // namespace kiv::tdengine
