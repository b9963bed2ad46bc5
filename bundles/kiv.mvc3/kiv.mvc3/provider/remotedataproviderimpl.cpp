/*
 * Turns data set requests into asynchronous remote calls and matches the answers to them by count.
 * Each request method checks isReady, then send raises the count of its kind; the answer procedure
 * lowers it through takeAnswer before the data set hears anything. Saves also carry a number and a
 * timer, so that either the answer or onRunLater settles them.
 */
#include "kiv.mvc3/provider/remotedataproviderimpl.h"

#include <algorithm>

#include "kiv/base/bytearray.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/business.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"
#include "kiv/tasks/task.h"

namespace kiv::mvc3 {

namespace {
constexpr const wchar_t* kSaveNotReady = L"远程连接无效，保存失败！";
constexpr const wchar_t* kQueryNotReady = L"远程链接无效，查询失败！";
}  // namespace

RemoteDataProviderImpl::RemoteDataProviderImpl() : io_("IO", this) {
    plugs_.featureSlot(io_);
}

RemoteDataProviderImpl::~RemoteDataProviderImpl() {
    io_.detach();
}

// Needs both the connection and a living data set. When only the data set is missing, the error
// reports of the callers go nowhere, since DataSetLink drops them.
bool RemoteDataProviderImpl::isReady() {
    return io_.feature().component() != nullptr && dataSet_.get() != nullptr;
}

bool RemoteDataProviderImpl::setIO(IComponent* io) {
    return io_.plug(io);
}

bool RemoteDataProviderImpl::removeIO() {
    return io_.unplug();
}

RESULT RemoteDataProviderImpl::setDataSet(IComponent* dataSet) {
    dataSet_.set(dataSet);
    return RESULT_OK;
}

// args holds plain pointers to the caller's local VariantIO objects, which must live until this
// returns. The answer name is the procedure the reply is addressed to.
RESULT RemoteDataProviderImpl::send(Kind kind, const char* service, const char* answer,
                                    std::vector<const VariantIO*> args) {
    RMITask task(io_.feature().component(), service, BusinessObject(this), answer, false,
                 std::string(), 0, 0);
    const RESULT sent = task.asyncallList(args);
    // A call that was refused is not counted, so an answer of that kind is not expected for it.
    if (sent == RESULT_OK) ++outstanding_[kind];
    return sent;
}

// Answers RESULT_OK even when not ready: the failure reaches the data set as an error text, not
// the caller as a result code. singleQuery, createTable, excute and save do the same.
RESULT RemoteDataProviderImpl::query(const data::Record& request) {
    if (!isReady()) {
        dataSet_.reportError(kQueryNotReady);
        return RESULT_OK;
    }
    VariantIO arg(request);
    return send(kQuery, "kiv.databaseserver.DatabaseServlet.query", "onQuery", {&arg});
}

RESULT RemoteDataProviderImpl::singleQuery(const std::wstring& tableName,
                                           const std::wstring& objectId,
                                           const data::Record& request) {
    if (!isReady()) {
        dataSet_.reportError(kQueryNotReady);
        return RESULT_OK;
    }
    VariantIO table(tableName);
    VariantIO id(objectId);
    VariantIO record(request);
    return send(kSingleQuery, "kiv.databaseserver.DatabaseServlet.singleQuery", "onSingleQuery",
                {&table, &id, &record});
}

RESULT RemoteDataProviderImpl::createTable(const std::wstring& tableName,
                                           const std::wstring& metaId) {
    if (!isReady()) {
        dataSet_.reportError(L"远程链接无效，创建表失败！");
        return RESULT_OK;
    }
    VariantIO table(tableName);
    VariantIO meta(metaId);
    // The reply comes back through onCustomQuery, which therefore settles kCreateTable.
    return send(kCreateTable, "kiv.databaseserver.DatabaseServlet.createTable", "onCustomQuery",
                {&table, &meta});
}

RESULT RemoteDataProviderImpl::excute(const std::wstring& text) {
    if (!isReady()) {
        dataSet_.reportError(L"远程链接无效，执行失败！");
        return RESULT_OK;
    }
    VariantIO arg(text);
    return send(kExcute, "kiv.databaseserver.DatabaseServlet.excute", "onExcute", {&arg});
}

RESULT RemoteDataProviderImpl::save(const ByteArray& packet) {
    if (!isReady()) {
        dataSet_.saveFailed(kSaveNotReady);
        return RESULT_OK;
    }
    VariantIO arg(packet);
    const RESULT sent = send(kSave, "kiv.databaseserver.DatabaseServlet.save", "onSave", {&arg});
    // A save that could not be sent gets no number and no timer, so its failure is reported here
    // at once.
    if (sent != RESULT_OK) {
        dataSet_.saveFailed(kSaveNotReady);
        return sent;
    }
    // Numbers rise and are appended, which keeps saves_ oldest first. The timer carries the same
    // number back to onRunLater.
    saves_.push_back(++saveNumber_);
    data::Variant deadline(saveNumber_);
    add_timer_runlater(kSaveDeadlineMs, this, &deadline);
    return sent;
}

// Example: saves 1 and 2 are waiting and one answer arrives, so onSave drops 1. The timer of 1
// then finds nothing and passes, while the timer of 2 still finds its number and fails that save.
RESULT RemoteDataProviderImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        if (item.type() != type::TYPE_INT32) continue;
        auto found = std::find(saves_.begin(), saves_.end(), item.toInt32());
        if (found == saves_.end()) continue;  // answered in time
        saves_.erase(found);
        // Lowered together with the erase, so the count and saves_ stay in step. With no other
        // save outstanding, an answer after the deadline is then discarded by takeAnswer, and the
        // data set does not hear a second outcome.
        --outstanding_[kSave];
        dataSet_.saveFailed(kSaveNotReady);
    }
    return RESULT_OK;
}

// Counts per kind, without telling two requests of one kind apart: after two queries, two onQuery
// answers pass and a third is logged and dropped.
bool RemoteDataProviderImpl::takeAnswer(Kind kind, const char* procedure) {
    if (outstanding_[kind] <= 0) {
        logWriteRecord(L"DataSet", formatWString(L"未请求的远程应答 %s, 已丢弃", procedure), 3);
        return false;
    }
    --outstanding_[kind];
    return true;
}

RESULT RemoteDataProviderImpl::answerQuery(Kind kind, const char* procedure,
                                           const data::Record& result, bool ok,
                                           const std::wstring& message) {
    // takeAnswer runs first so that the count falls even when the data set is gone.
    if (!takeAnswer(kind, procedure) || dataSet_.get() == nullptr) return RESULT_OK;
    if (!ok) {
        dataSet_.reportError(message);
    } else {
        // What the remote servlet's request asked for is not kept until its answer.
        dataSet_.deliverQuery(result, false);
    }
    return RESULT_OK;
}

RESULT RemoteDataProviderImpl::onQuery(const data::Record& result, bool ok,
                                       const std::wstring& message) {
    return answerQuery(kQuery, "onQuery", result, ok, message);
}

RESULT RemoteDataProviderImpl::onSingleQuery(const data::Record& result, bool ok,
                                             const std::wstring& message) {
    return answerQuery(kSingleQuery, "onSingleQuery", result, ok, message);
}

RESULT RemoteDataProviderImpl::onExcute(bool, const std::wstring&) {
    // Only the count is settled here; the outcome and message are not passed on to the data set.
    takeAnswer(kExcute, "onExcute");
    return RESULT_OK;
}

RESULT RemoteDataProviderImpl::onCustomQuery(bool, const std::wstring&) {
    takeAnswer(kCreateTable, "onCustomQuery");
    return RESULT_OK;
}

RESULT RemoteDataProviderImpl::onSave(const ByteArray& result, bool ok,
                                      const std::wstring& message) {
    if (!takeAnswer(kSave, "onSave")) return RESULT_OK;
    // An answer carries no save number, so it is credited to the oldest waiting save. Removing
    // that number also disarms its timer, whose later run finds no match.
    if (!saves_.empty()) saves_.erase(saves_.begin());
    if (!ok) {
        dataSet_.saveFailed(message);
    } else {
        dataSet_.deliverSave(result);
    }
    return RESULT_OK;
}

}  // namespace kiv::mvc3
