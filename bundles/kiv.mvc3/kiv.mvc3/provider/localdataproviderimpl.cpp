/*
 * Turns each provider call into a named procedure call on the plugged database servlet, passing
 * arguments as a list of pointers to locals and parameters. The servlet fills in a result, a
 * success flag and a message, and for queries and saves these go on to the linked data set. Calls
 * are synchronous, so the locals outlive the servlet's use of them. Two optional procedures, for
 * taking stored forms and for saving change logs directly, are used only after the servlet is
 * asked whether it supports them. The servlet and the data set should both be plugged in before
 * the first request.
 */
#include "kiv.mvc3/provider/localdataproviderimpl.h"

#include "kiv.mvc3/data/savepacket.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/store/formranges.h"

namespace kiv::mvc3 {

namespace {
// Tells the user that the local data service is invalid and the save failed; used when the servlet
// is absent or its call fails, as no servlet message can be relied on then.
constexpr const wchar_t* kNoServletText = L"本地数据服务无效，保存失败！";
// One constant serves both the support check and the call, so the two names cannot drift apart.
constexpr const char* kSaveChanges = "saveChanges";
constexpr const char* kQueryTaking = "queryTaking";
}  // namespace

LocalDataProviderImpl::LocalDataProviderImpl() : servlet_("DatabaseServlet", this) {
    // Registers the slot in the base's plug table, so it can be reached there as well as through
    // the two methods below.
    plugs_.featureSlot(servlet_);
}

LocalDataProviderImpl::~LocalDataProviderImpl() {
    // Detached while this object is still whole, before its members are destroyed.
    servlet_.detach();
}

bool LocalDataProviderImpl::setDatabaseServlet(IComponent* servlet) {
    return servlet_.plug(servlet);
}

bool LocalDataProviderImpl::removeDatabaseServlet() {
    return servlet_.unplug();
}

RESULT LocalDataProviderImpl::setDataSet(IComponent* dataSet) {
    dataSet_.set(dataSet);
    return RESULT_OK;
}

bool LocalDataProviderImpl::callServlet(const char* procedure, ProcArgs& args) {
    IComponent* servlet = servlet_.feature().component();
    // True means only that the procedure ran; whether the work succeeded is in the ok flag that
    // the servlet sets through args.
    return servlet != nullptr && servlet->kpc(procedure, args.data()) == RESULT_OK;
}

void LocalDataProviderImpl::deliverQuery(bool called, bool ok, data::Record& result,
                                         bool everyTable, const std::wstring& message,
                                         const TakenForms* forms) {
    if (!called) return;
    if (ok) {
        // The result is passed as mutable because the data set may take its contents; do not read
        // it after this call.
        dataSet_.deliverOwnedQuery(result, everyTable, forms);
    } else {
        dataSet_.reportError(message);
    }
}

RESULT LocalDataProviderImpl::query(const data::Record& request) {
    data::Record result;
    bool ok = false;
    std::wstring message;
    ProcArgs args;
    // The tables read the stored forms' bytes as they ask for them, where the servlet can.
    IComponent* servlet = servlet_.feature().component();
    // Lives only until query returns, so the data set has to finish with it during delivery. It is
    // passed on even when the plain query ran, and is then as constructed.
    TakenForms forms;
    const bool taking = servlet != nullptr && servlet->supportKpc(kQueryTaking);
    // The order is the procedure's parameter list, and nothing checks it here: request, result,
    // forms, ok, message for the taking call, and the same without forms for the plain one, so
    // five pointers or four.
    args.push(const_cast<data::Record*>(&request));
    args.push(&result);
    if (taking) args.push(&forms);
    args.push(&ok);
    args.push(&message);
    const bool called = callServlet(taking ? kQueryTaking : "query", args);
    // A request that names no table asks the servlet for every table.
    deliverQuery(called, ok, result, request.countForKeyword("table") == 0, message, &forms);
    return RESULT_OK;
}

RESULT LocalDataProviderImpl::singleQuery(const std::wstring& tableName,
                                          const std::wstring& objectId,
                                          const data::Record& request) {
    data::Record result;
    bool ok = false;
    std::wstring message;
    ProcArgs args;
    args.push(const_cast<std::wstring*>(&tableName));
    args.push(const_cast<std::wstring*>(&objectId));
    args.push(const_cast<data::Record*>(&request));
    args.push(&result);
    args.push(&ok);
    args.push(&message);
    const bool called = callServlet("singleQuery", args);
    // One object of one table was asked for, so the answer must not be treated as covering every
    // table.
    deliverQuery(called, ok, result, false, message);
    return RESULT_OK;
}

RESULT LocalDataProviderImpl::createTable(const std::wstring& tableName,
                                          const std::wstring& metaId) {
    bool ok = false;
    std::wstring message;
    ProcArgs args;
    args.push(const_cast<std::wstring*>(&tableName));
    args.push(const_cast<std::wstring*>(&metaId));
    args.push(&ok);
    args.push(&message);
    callServlet("createTable", args);
    return RESULT_OK;
}

RESULT LocalDataProviderImpl::excute(const std::wstring& text) {
    bool ok = false;
    std::wstring message;
    ProcArgs args;
    args.push(const_cast<std::wstring*>(&text));
    args.push(&ok);
    args.push(&message);
    callServlet("excute", args);
    return RESULT_OK;
}

// changes is untyped so that packets and change logs can share this path. The procedure name must
// match the type behind the pointer: a ByteArray for "save", a TableChanges for "saveChanges".
void LocalDataProviderImpl::saveThrough(const char* procedure, void* changes) {
    ByteArray answer(0, 512);
    bool ok = false;
    std::wstring message;
    ProcArgs args;
    args.push(changes);
    args.push(&answer);
    args.push(&ok);
    args.push(&message);
    const bool called = callServlet(procedure, args);
    // Every save ends in a report: no save stays pending.
    if (!called) {
        dataSet_.saveFailed(kNoServletText);
    } else if (ok) {
        dataSet_.deliverSave(answer);
    } else {
        // The servlet ran but refused the save, so its own message is reported.
        dataSet_.saveFailed(message);
    }
}

RESULT LocalDataProviderImpl::save(const ByteArray& packet) {
    saveThrough("save", const_cast<ByteArray*>(&packet));
    return RESULT_OK;
}

RESULT LocalDataProviderImpl::saveChanges(const TableChanges& changes) {
    IComponent* servlet = servlet_.feature().component();
    // A missing servlet skips this branch on purpose: no packet is written for nothing, and
    // saveThrough below reports the failure.
    if (servlet != nullptr && !servlet->supportKpc(kSaveChanges)) {
        // A servlet that takes packets only: an empty packet is answered as an unreadable one.
        ByteArray packet(0, 512);
        writeSavePacket(changes, packet);
        return save(packet);
    }
    saveThrough(kSaveChanges, const_cast<TableChanges*>(&changes));
    return RESULT_OK;
}

}  // namespace kiv::mvc3
