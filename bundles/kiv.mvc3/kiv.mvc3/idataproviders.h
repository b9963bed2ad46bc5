#pragma once
// Data providers: they fill a data set's tables and store their changes. Each serves the same
// requests (the data set calls "setDataSet" and "save" by name); every interface declares them
// itself, since each has its own procedure positions.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/store/tablechanges.h"

namespace kiv {
class ByteArray;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::mvc3 {

// Reads and writes the whole data set as one record file.
class IRecordDataProvider : public BasicComponent {
public:
    KIV_INTERFACE(IRecordDataProvider, "kiv.mvc3.IRecordDataProvider")

    virtual RESULT setDataSet(IComponent* dataSet) = 0;
    virtual RESULT singleQuery(const std::wstring& tableName, const std::wstring& objectId,
                               const data::Record& request) = 0;
    virtual RESULT query(const data::Record& request) = 0;
    virtual RESULT createTable(const std::wstring& tableName, const std::wstring& metaId) = 0;
    virtual RESULT excute(const std::wstring& text) = 0;
    virtual RESULT customQuery(const data::Record& request) = 0;
    virtual RESULT save(const ByteArray& packet) = 0;

    virtual RESULT getDataURL(std::wstring& out) = 0;
    virtual RESULT setDataURL(const std::wstring& url) = 0;
};

// Hands each request to a database servlet in this process.
class ILocalDataProvider : public BasicComponent {
public:
    KIV_INTERFACE(ILocalDataProvider, "kiv.mvc3.ILocalDataProvider")

    virtual RESULT setDataSet(IComponent* dataSet) = 0;
    virtual RESULT singleQuery(const std::wstring& tableName, const std::wstring& objectId,
                               const data::Record& request) = 0;
    virtual RESULT query(const data::Record& request) = 0;
    virtual RESULT createTable(const std::wstring& tableName, const std::wstring& metaId) = 0;
    virtual RESULT excute(const std::wstring& text) = 0;
    virtual RESULT customQuery(const data::Record& request) = 0;
    virtual RESULT save(const ByteArray& packet) = 0;
    // The same save with the tables' logs handed over in this process (no procedure: the data
    // set calls it directly); their binary form only for a servlet that takes packets alone.
    virtual RESULT saveChanges(const TableChanges& changes) = 0;

    virtual bool setDatabaseServlet(IComponent* servlet) = 0;
    virtual bool removeDatabaseServlet() = 0;
};

// Sends each request as a remote call; the answers come back as calls of its answer procedures.
class IRemoteDataProvider : public BasicComponent {
public:
    KIV_INTERFACE(IRemoteDataProvider, "kiv.mvc3.IRemoteDataProvider")

    virtual RESULT setDataSet(IComponent* dataSet) = 0;
    virtual RESULT singleQuery(const std::wstring& tableName, const std::wstring& objectId,
                               const data::Record& request) = 0;
    virtual RESULT query(const data::Record& request) = 0;
    virtual RESULT createTable(const std::wstring& tableName, const std::wstring& metaId) = 0;
    virtual RESULT excute(const std::wstring& text) = 0;
    virtual RESULT customQuery(const data::Record& request) = 0;
    virtual RESULT save(const ByteArray& packet) = 0;

    virtual bool setIO(IComponent* io) = 0;
    virtual bool removeIO() = 0;
    virtual RESULT onSingleQuery(const data::Record& result, bool ok,
                                 const std::wstring& message) = 0;
    virtual RESULT onQuery(const data::Record& result, bool ok, const std::wstring& message) = 0;
    virtual RESULT onCreateTable(bool ok, const std::wstring& message) = 0;
    virtual RESULT onExcute(bool ok, const std::wstring& message) = 0;
    virtual RESULT onCustomQuery(bool ok, const std::wstring& message) = 0;
    virtual RESULT onSave(const ByteArray& result, bool ok, const std::wstring& message) = 0;
};

}  // namespace kiv::mvc3
