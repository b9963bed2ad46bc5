#pragma once
// The remote provider: each request is a remote call through the connection in its "IO" slot;
// the answers come back as calls of its answer procedures. An answer counts only for a request
// of its kind that is still outstanding, and a save unanswered within the deadline fails.

#include <vector>

#include "kiv.mvc3/features.h"
#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/provider/providercalls.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class VariantIO;
}

namespace kiv::mvc3 {

class RemoteDataProviderImpl : public kit::PlugsByTable<IRemoteDataProvider> {
public:
    static constexpr int kSaveDeadlineMs = 30000;

    RemoteDataProviderImpl();
    ~RemoteDataProviderImpl() override;

    bool isReady() override;
    // A save's deadline: the item is the number of the save it guards.
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT setDataSet(IComponent* dataSet) override;
    RESULT singleQuery(const std::wstring& tableName, const std::wstring& objectId,
                       const data::Record& request) override;
    RESULT query(const data::Record& request) override;
    RESULT createTable(const std::wstring& tableName, const std::wstring& metaId) override;
    RESULT excute(const std::wstring& text) override;
    RESULT customQuery(const data::Record&) override { return RESULT_OK; }
    RESULT save(const ByteArray& packet) override;
    bool setIO(IComponent* io) override;
    bool removeIO() override;
    RESULT onSingleQuery(const data::Record& result, bool ok, const std::wstring& message) override;
    RESULT onQuery(const data::Record& result, bool ok, const std::wstring& message) override;
    RESULT onCreateTable(bool, const std::wstring&) override { return RESULT_OK; }
    RESULT onExcute(bool ok, const std::wstring& message) override;
    RESULT onCustomQuery(bool ok, const std::wstring& message) override;
    RESULT onSave(const ByteArray& result, bool ok, const std::wstring& message) override;

    // Saves sent and not yet answered or timed out.
    int outstandingSaves() const { return static_cast<int>(saves_.size()); }

private:
    enum Kind { kQuery, kSingleQuery, kCreateTable, kExcute, kSave, kKinds };

    // Sends the call; counts it outstanding when the connection took it.
    RESULT send(Kind kind, const char* service, const char* answer,
                std::vector<const VariantIO*> args);
    // False (logged) for an answer of a kind with nothing outstanding.
    bool takeAnswer(Kind kind, const char* procedure);
    RESULT answerQuery(Kind kind, const char* procedure, const data::Record& result, bool ok,
                       const std::wstring& message);

    FeaturePlugSlotS<feature::RemoteIO> io_;
    DataSetLink dataSet_;
    int outstanding_[kKinds] = {};
    std::vector<int> saves_;  // numbers of the saves awaiting an answer, oldest first
    int saveNumber_ = 0;
};

}  // namespace kiv::mvc3
