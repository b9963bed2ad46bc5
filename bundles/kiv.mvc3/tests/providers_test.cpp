// The record provider's round trip, a table without data stored empty, a file cut short and its
// refusals, the remote provider's texts, its dropping of answers nobody asked for and its save
// deadline, and a data set stored in SQLite through the local provider and the database servlet:
// what one save of inserts, updates and deletions leaves, a save after a failed one, a write by
// another program between two saves, and the same rows whether the servlet is handed the logs
// themselves or their packet.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kiv.database/executeupdate.h"
#include "kiv.database/interfaces.h"
#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/iparentchildrelation.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/config.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablelog.h"
#include "kiv/store/tablechanges.h"
#include "kiv/store/tableobjectimpl.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/kpccall.h"
#include "kivtest/sqlitefile.h"
#include "kivtest/tablelogforwarder.h"
#include "kivtest/tempdir.h"
#include "mvc3_testsupport.h"
#include "platform/fileio.h"
#include "servletdouble.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc3::IDataSet;
using kiv::mvc3::IDataTable;

const std::wstring kItem = L"mvc3test.Item";
const std::wstring kPart = L"mvc3test.Part";

class ProviderTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kItem, {{L"no", L"int32"}, {L"name", L"wstring"}});
        mvc3test::registerMeta(kPart, {{L"item", L"string"}, {L"qty", L"int32"}});
    }

    IDataSet* itemsAndParts() {
        Record definition("dataset");
        mvc3test::defineTable(definition, L"items", kItem);
        mvc3test::defineTable(definition, L"parts", kPart);
        IDataSet* dataSet = makeDataSet(definition);
        EXPECT_EQ(dataSet->loadConfigure(), RESULT_OK);
        return dataSet;
    }

    IDataSet* withProvider(const char* providerClass, kiv::IComponent*& provider) {
        IDataSet* dataSet = itemsAndParts();
        provider = make(providerClass);
        EXPECT_TRUE(dataSet->installPlugToSlot("DataProvider", provider));
        return dataSet;
    }

    // A data set with a record provider, the alias "mvc3data" naming the folder.
    IDataSet* withRecordProvider(const kivtest::TempDir& folder, kiv::IComponent*& component,
                                 kiv::mvc3::IRecordDataProvider*& provider) {
        kiv::appendResourceAlias(L"mvc3data", kiv::toWString(folder.path()));
        IDataSet* dataSet = withProvider("kiv.mvc3.RecordDataProvider", component);
        provider = kiv::mvc3::IRecordDataProvider::cast(component);
        return dataSet;
    }

    // A data set stored in "set.rec" of the folder, its errors heard by the probe.
    IDataSet* withRecordFile(const kivtest::TempDir& folder,
                             kiv::mvc3::IRecordDataProvider*& provider,
                             mvc3test::SignalProbe& errors) {
        kiv::appendResourceAlias(L"mvc3data", kiv::toWString(folder.path()));
        return onRecordFile(provider, errors);
    }

    // A data set stored in "set.rec" of the folder the alias "mvc3data" already names.
    IDataSet* onRecordFile(kiv::mvc3::IRecordDataProvider*& provider,
                           mvc3test::SignalProbe& errors) {
        kiv::IComponent* component = nullptr;
        IDataSet* dataSet = withProvider("kiv.mvc3.RecordDataProvider", component);
        provider = kiv::mvc3::IRecordDataProvider::cast(component);
        provider->setDataURL(L":mvc3data/set.rec");
        EXPECT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
        return dataSet;
    }
};

TEST_F(ProviderTest, ARecordFileRoundTripsTheDataSet) {
    kivtest::TempDir folder;
    kiv::IComponent* component = nullptr;
    kiv::mvc3::IRecordDataProvider* provider = nullptr;
    IDataSet* dataSet = withRecordProvider(folder, component, provider);
    Record url;
    url.setValueByName("_dataurl", std::wstring(L":mvc3data/set.rec"));
    ASSERT_EQ(component->setProperty("dataurl", url, kiv::Order()), RESULT_OK);
    Record read;
    kiv::Order order;
    ASSERT_EQ(component->getProperty("DataURL", read, order), RESULT_OK);
    EXPECT_EQ(read.getValueByName("_dataurl").toWString(), L":mvc3data/set.rec");
    EXPECT_EQ(provider->query(Record()), RESULT_NONE) << "no file yet";
    IDataTable* items = tableOf(dataSet, L"items");
    int index = -1;
    ASSERT_EQ(items->appendObjectById("i1", index), RESULT_OK);
    ASSERT_EQ(items->setWString("i1", L"name", L"阀门"), RESULT_OK);
    mvc3test::SignalProbe saved;
    ASSERT_TRUE(saved.listen(dataSet, "kiv.mvc3.signal.dataset.AfterDataSetUpdateData"));
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    EXPECT_EQ(saved.empties, 1) << "the data set hears the file was written";
    EXPECT_EQ(items->hasLog(), RESULT_NONE);

    kiv::IComponent* secondComponent = nullptr;
    IDataSet* second = withProvider("kiv.mvc3.RecordDataProvider", secondComponent);
    auto* reader = kiv::mvc3::IRecordDataProvider::cast(secondComponent);
    reader->setDataURL(L":mvc3data/set.rec");
    ASSERT_EQ(reader->query(Record()), RESULT_OK);
    std::wstring name;
    EXPECT_EQ(tableOf(second, L"items")->getWString("i1", L"name", name), RESULT_OK);
    EXPECT_EQ(name, L"阀门");
}

TEST_F(ProviderTest, ARecordFileOutsideTheResourceFoldersIsRefused) {
    kivtest::TempDir folder;
    kiv::IComponent* component = nullptr;
    kiv::mvc3::IRecordDataProvider* provider = nullptr;
    IDataSet* dataSet = withRecordProvider(folder, component, provider);
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    const std::wstring refused[] = {kiv::toWString(folder.file("plain.rec")),
                                    L":mvc3data/../escaped.rec", L""};
    for (const std::wstring& url : refused) {
        provider->setDataURL(url);
        EXPECT_EQ(provider->query(Record()), RESULT_NONE);
        int index = -1;
        tableOf(dataSet, L"items")
            ->appendObjectById("x" + std::to_string(errors.texts.size()), index);
        EXPECT_EQ(provider->save(kiv::ByteArray()), RESULT_NONE);
    }
    EXPECT_EQ(::access(folder.file("plain.rec").c_str(), F_OK), -1);
}

// A table that refuses to be written (a block of its taken form does not read whole) fails the
// save before the file is touched, and the data set hears which table and why.
TEST_F(ProviderTest, ARecordFileSaveRefusedByATableNamesIt) {
    kivtest::TempDir folder;
    kiv::mvc3::IRecordDataProvider* provider = nullptr;
    mvc3test::SignalProbe errors;
    IDataSet* dataSet = withRecordFile(folder, provider, errors);
    kiv::BTable store;
    ASSERT_EQ(tableOf(dataSet, L"items")->getTable(store), RESULT_OK);
    kiv::BTable source;
    ASSERT_TRUE(source.create(kiv::BTABLE_BASE) && source.setMetaDefine(kItem));
    const int rows = 2 * static_cast<int>(kiv::TableObjectImpl::kBlockRows) + 10;
    std::vector<std::string> ids;
    for (int row = 0; row < rows; ++row) ids.push_back("i" + std::to_string(row));
    ASSERT_TRUE(source.createByIdArray(ids));
    for (int row = 0; row < rows; ++row) {
        ASSERT_TRUE(source.setValue(row, L"name", L"n" + std::to_wstring(row)));
    }
    kiv::ByteArray form;
    ASSERT_TRUE(source.writeBlocked(form));
    const std::string bytes(form.getBuffer(), form.getBuffer() + form.getLength());
    const size_t at = bytes.find("n1500");
    ASSERT_NE(at, std::string::npos);
    // The text's count word one more: its block no longer ends where the next begins.
    ++form.getBuffer()[at - 4];
    form.setPosition(0);
    ASSERT_TRUE(store.takeData(form, false));
    EXPECT_EQ(provider->save(kiv::ByteArray()), RESULT_NONE);
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0].rfind(L"表items: ", 0), 0u) << kiv::toString(errors.texts[0]);
    EXPECT_EQ(::access(folder.file("set.rec").c_str(), F_OK), -1);
}

// A table whose data went with the handle a script made its creator is stored with empty data;
// the file reads back with that table empty and the others whole, and saves again.
TEST_F(ProviderTest, ARecordFileStoresATableWithoutDataEmpty) {
    kivtest::TempDir folder;
    kiv::mvc3::IRecordDataProvider* provider = nullptr;
    mvc3test::SignalProbe errors;
    IDataSet* dataSet = withRecordFile(folder, provider, errors);
    IDataTable* items = tableOf(dataSet, L"items");
    int index = -1;
    ASSERT_EQ(items->appendObjectById("i1", index), RESULT_OK);
    ASSERT_EQ(items->setWString("i1", L"name", L"阀门"), RESULT_OK);
    {
        kiv::BTable taken;
        ASSERT_EQ(tableOf(dataSet, L"parts")->getTable(taken), RESULT_OK);
        taken.setAsCreator();
    }
    kiv::BTable parts;
    ASSERT_EQ(tableOf(dataSet, L"parts")->getTable(parts), RESULT_OK);
    ASSERT_FALSE(parts.hasData());

    // A fresh data set reading the file: items whole, parts there and empty.
    auto readBack = [&](const char* when, const std::wstring& itemName) {
        kiv::mvc3::IRecordDataProvider* reader = nullptr;
        mvc3test::SignalProbe readErrors;
        IDataSet* second = onRecordFile(reader, readErrors);
        int stale = -1;
        EXPECT_EQ(tableOf(second, L"parts")->appendObjectById("p0", stale), RESULT_OK);
        EXPECT_EQ(reader->query(Record()), RESULT_OK) << when;
        EXPECT_TRUE(readErrors.texts.empty())
            << when << ": " << kiv::toString(readErrors.texts.empty() ? L"" : readErrors.texts[0]);
        std::wstring name;
        EXPECT_EQ(tableOf(second, L"items")->getWString("i1", L"name", name), RESULT_OK) << when;
        EXPECT_EQ(name, itemName) << when;
        int count = -1;
        EXPECT_EQ(tableOf(second, L"parts")->count(count), RESULT_OK) << when;
        EXPECT_EQ(count, 0) << when;
        return second;
    };

    // The bytes the file holds for parts; -1 without an entry.
    auto storedParts = [&] {
        kiv::ByteArray bytes(0, 512);
        Record content;
        if (!bytes.loadFromFile(kiv::toWString(folder.file("set.rec")))) return -1;
        bytes.setPosition(0);
        content.read(bytes);
        for (unsigned int i = 0; i < content.count(); ++i) {
            const Record& table = content.const_at(i);
            const kiv::ByteArray* data = table.getValueByName("data").toByteArray();
            if (table.getValueByName("tablename").toWString() == L"parts" && data != nullptr)
                return static_cast<int>(data->getLength());
        }
        return -1;
    };

    ASSERT_EQ(dataSet->save(), RESULT_OK);
    EXPECT_TRUE(errors.texts.empty());
    EXPECT_EQ(storedParts(), 0);
    IDataSet* second = readBack("after the first save", L"阀门");
    ASSERT_EQ(items->setWString("i1", L"name", L"泵"), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    EXPECT_TRUE(errors.texts.empty());
    EXPECT_EQ(storedParts(), 0);
    readBack("after the second save", L"泵");
    // The data set that read the file saves it again as it read it.
    ASSERT_EQ(tableOf(second, L"items")->setWString("i1", L"name", L"阀"), RESULT_OK);
    EXPECT_EQ(second->save(), RESULT_OK);
    readBack("after a save by the reader", L"阀");
}

// A record file cut short anywhere fails the query with an error, and the tables keep the rows
// they had: none is emptied by a file that holds fewer tables than were saved. With parts saved
// empty or with a row, so the cut also falls in a table stored without data.
TEST_F(ProviderTest, ARecordFileCutShortFailsTheQueryAndEmptiesNoTable) {
    for (const bool partsHaveData : {true, false}) {
        kivtest::TempDir folder;
        kiv::mvc3::IRecordDataProvider* provider = nullptr;
        mvc3test::SignalProbe errors;
        IDataSet* dataSet = withRecordFile(folder, provider, errors);
        int index = -1;
        ASSERT_EQ(tableOf(dataSet, L"items")->appendObjectById("i1", index), RESULT_OK);
        ASSERT_EQ(tableOf(dataSet, L"items")->setWString("i1", L"name", L"阀门"), RESULT_OK);
        if (partsHaveData) {
            ASSERT_EQ(tableOf(dataSet, L"parts")->appendObjectById("p1", index), RESULT_OK);
        } else {
            kiv::BTable taken;
            ASSERT_EQ(tableOf(dataSet, L"parts")->getTable(taken), RESULT_OK);
            taken.setAsCreator();
        }
        ASSERT_EQ(dataSet->save(), RESULT_OK);
        const std::string file = folder.file("set.rec");
        kiv::ByteArray whole(0, 512);
        ASSERT_TRUE(whole.loadFromFile(kiv::toWString(file)));

        kiv::mvc3::IRecordDataProvider* reader = nullptr;
        mvc3test::SignalProbe readErrors;
        IDataSet* second = onRecordFile(reader, readErrors);
        int stale = -1;
        ASSERT_EQ(tableOf(second, L"items")->appendObjectById("stale", stale), RESULT_OK);
        ASSERT_EQ(tableOf(second, L"parts")->appendObjectById("stale", stale), RESULT_OK);
        for (unsigned cut = 1; cut < whole.getLength(); ++cut) {
            const std::string at = "parts with data " + std::to_string(partsHaveData) + ", cut " +
                                   std::to_string(cut) + " of " + std::to_string(whole.getLength());
            ASSERT_TRUE(kiv::platform::writeFileAtomic(file, whole.getBuffer(), cut)) << at;
            readErrors.texts.clear();
            EXPECT_EQ(reader->query(Record()), RESULT_NONE) << at;
            EXPECT_EQ(readErrors.texts.size(), 1u) << at;
            for (const wchar_t* table : {L"items", L"parts"}) {
                int count = -1;
                EXPECT_EQ(tableOf(second, table)->count(count), RESULT_OK) << at;
                EXPECT_EQ(count, 1) << at;
            }
        }
        // The whole file still reads.
        ASSERT_TRUE(kiv::platform::writeFileAtomic(file, whole.getBuffer(), whole.getLength()));
        readErrors.texts.clear();
        EXPECT_EQ(reader->query(Record()), RESULT_OK);
        EXPECT_TRUE(readErrors.texts.empty());
        int parts = -1;
        EXPECT_EQ(tableOf(second, L"parts")->count(parts), RESULT_OK);
        EXPECT_EQ(parts, partsHaveData ? 1 : 0);
    }
}

// A remote-call connection that counts the messages it is handed and takes them all.
class RecordingConnection : public kiv::BasicComponent {
public:
    RecordingConnection() {
        kiv::BundleManager::instance().loadBundle("kiv.net");  // defines the feature
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.Mvc3Connection", "kiv.test.IMvc3Connection",
                                    nullptr, false);
        meta_->addFeature("kiv.rmi.feature.IO");
        meta_->registerKpcCallBack("requestSendData", "!A", &RecordingConnection::send);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~RecordingConnection() override { runtimeData().release(); }

    int sent = 0;

private:
    static kiv::RESULT send(kiv::IComponent* self, void**) {
        ++static_cast<RecordingConnection*>(self)->sent;
        return RESULT_OK;
    }

    kiv::MetaObject* meta_;
};

TEST_F(ProviderTest, ARemoteProviderWithoutConnectionReportsItsTexts) {
    kiv::IComponent* component = nullptr;
    IDataSet* dataSet = withProvider("kiv.mvc3.RemoteDataProvider", component);
    auto* provider = kiv::mvc3::IRemoteDataProvider::cast(component);
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    EXPECT_EQ(provider->query(Record()), RESULT_OK);
    EXPECT_EQ(provider->singleQuery(L"items", L"i1", Record()), RESULT_OK);
    EXPECT_EQ(provider->createTable(L"items", kItem), RESULT_OK);
    EXPECT_EQ(provider->excute(L"drop table items"), RESULT_OK);
    int index = -1;
    tableOf(dataSet, L"items")->appendObjectById("i1", index);
    EXPECT_EQ(dataSet->save(), RESULT_OK);
    EXPECT_EQ(errors.texts,
              std::vector<std::wstring>({L"远程链接无效，查询失败！", L"远程链接无效，查询失败！",
                                         L"远程链接无效，创建表失败！", L"远程链接无效，执行失败！",
                                         L"远程连接无效，保存失败！"}));
    EXPECT_EQ(tableOf(dataSet, L"items")->setInt32("i1", L"no", 1), RESULT_OK)
        << "the failed save left the store writable";
}

TEST_F(ProviderTest, AnAnswerNobodyAskedForIsDropped) {
    kiv::IComponent* component = nullptr;
    IDataSet* dataSet = withProvider("kiv.mvc3.RemoteDataProvider", component);
    auto* provider = kiv::mvc3::IRemoteDataProvider::cast(component);
    mvc3test::SignalProbe saved;
    ASSERT_TRUE(saved.listen(dataSet, "kiv.mvc3.signal.dataset.AfterDataSetUpdateData"));
    mvc3test::SignalProbe loaded;
    ASSERT_TRUE(loaded.listen(dataSet, "kiv.mvc3.signal.dataset.AfterDataSetLoadData"));
    Record stored("root");
    kiv::ByteArray answer(0, 512);
    stored.write(answer);
    EXPECT_EQ(provider->onSave(answer, true, L""), RESULT_OK);
    EXPECT_EQ(provider->onQuery(Record(), true, L""), RESULT_OK);
    EXPECT_EQ(provider->onSingleQuery(Record(), true, L""), RESULT_OK);
    EXPECT_EQ(saved.empties, 0);
    EXPECT_EQ(loaded.empties, 0);
}

TEST_F(ProviderTest, ARemoteSaveUnansweredByTheDeadlineFails) {
    kiv::IComponent* component = nullptr;
    IDataSet* dataSet = withProvider("kiv.mvc3.RemoteDataProvider", component);
    auto* provider = kiv::mvc3::IRemoteDataProvider::cast(component);
    RecordingConnection connection;
    ASSERT_TRUE(provider->setIO(&connection));
    ASSERT_TRUE(component->isReady());
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    mvc3test::SignalProbe saved;
    ASSERT_TRUE(saved.listen(dataSet, "kiv.mvc3.signal.dataset.AfterDataSetUpdateData"));
    int index = -1;
    IDataTable* items = tableOf(dataSet, L"items");
    items->appendObjectById("i1", index);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_EQ(connection.sent, 1);
    EXPECT_EQ(items->setInt32("i1", L"no", 2), RESULT_NONE) << "saving: the store is read-only";
    // The deadline item of save number 1 arrives before any answer.
    EXPECT_EQ(component->onRunLater({kiv::data::Variant(1)}), RESULT_OK);
    EXPECT_EQ(errors.texts, std::vector<std::wstring>({L"远程连接无效，保存失败！"}));
    EXPECT_EQ(items->setInt32("i1", L"no", 2), RESULT_OK) << "writable again";
    // The late answer is dropped.
    Record stored("root");
    kiv::ByteArray answer(0, 512);
    stored.write(answer);
    EXPECT_EQ(provider->onSave(answer, true, L""), RESULT_OK);
    EXPECT_EQ(saved.empties, 0);
    // A save answered in time is applied.
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_EQ(connection.sent, 2);
    EXPECT_EQ(provider->onSave(answer, true, L""), RESULT_OK);
    EXPECT_EQ(saved.empties, 1);
    EXPECT_EQ(component->onRunLater({kiv::data::Variant(2)}), RESULT_OK);
    EXPECT_EQ(errors.texts.size(), 1u) << "the answered save's deadline changes nothing";
    provider->removeIO();
}

// An items table whose edits its log records.
struct LoggedItems {
    kiv::BTable table;
    kiv::BTableLog log;
    kivtest::TableLogForwarder forwarder{log};

    LoggedItems() {
        table.create(kiv::BTableType(0));
        table.setMetaDefine(kItem);
        log.init(table);
        table.setEventHandler(&forwarder);
    }
    ~LoggedItems() { table.setEventHandler(nullptr); }
};

class ServletEndToEnd : public ProviderTest {
protected:
    void SetUp() override {
        ProviderTest::SetUp();
        file_ = "mvc3-" + std::to_string(::getpid()) + ".db";
        kiv::data::Record settings("kiv.database");
        settings.setValueByName("file", file_);
        kiv::writeConfig("kiv.database", settings);
    }
    void TearDown() override {
        ProviderTest::TearDown();
        kiv::deleteConfig("kiv.database");
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path_ + suffix).c_str());
    }

    // A data set on the local provider and the process's servlet.
    IDataSet* storedSet() {
        kiv::IComponent* provider = nullptr;
        IDataSet* dataSet = withProvider("kiv.mvc3.LocalDataProvider", provider);
        kiv::IComponent* servlet = make("kiv.database.DatabaseServlet");
        EXPECT_TRUE(provider->installPlugToSlot("DatabaseServlet", servlet));
        local_ = kiv::mvc3::ILocalDataProvider::cast(provider);
        if (path_.empty()) {
            std::wstring file;
            kivtest::call(kiv::createComponent("kiv.database.Connection", nullptr),
                          "getDatabaseFile", file);
            path_ = kiv::toString(file);
        }
        return dataSet;
    }

    // The stored row of the table as another program reads it: each object's id with the
    // field's value as text ("-" when unset), in stored order; empty without a row.
    std::vector<std::string> storedObjects(const char* table, const std::wstring& field) {
        std::vector<std::string> objects;
        kiv::ByteArray bytes;
        std::string metaId;
        if (!storedRow(table, metaId, bytes)) return objects;
        kiv::BTable stored;
        stored.create(kiv::BTableType(0));
        stored.setMetaDefine(kiv::toWString(metaId));
        bytes.setPosition(0);
        if (!stored.readData(bytes, true)) return {"unreadable"};
        for (int i = 0; i < stored.count(); ++i) {
            kiv::BField value;
            const bool set = stored.getValue(i, field, value) && value.isValueValid();
            objects.push_back(stored.objectId(i) + "=" + (set ? value.toString() : "-"));
        }
        return objects;
    }
    bool storedRow(const char* table, std::string& metaId, kiv::ByteArray& bytes) {
        bool found = false;
        withDatabase([&](sqlite3* db) {
            sqlite3_stmt* row = nullptr;
            sqlite3_prepare_v2(db, "SELECT metaid, data FROM \"数据集表\" WHERE name = ?", -1, &row,
                               nullptr);
            sqlite3_bind_text(row, 1, table, -1, SQLITE_STATIC);
            if (sqlite3_step(row) == SQLITE_ROW) {
                found = true;
                metaId = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
                bytes.create(static_cast<const unsigned char*>(sqlite3_column_blob(row, 1)),
                             static_cast<unsigned>(sqlite3_column_bytes(row, 1)));
            }
            sqlite3_finalize(row);
        });
        return found;
    }
    // Another program's write of the table's row.
    void storeRow(const char* table, const std::string& metaId, const kiv::ByteArray& bytes) {
        withDatabase([&](sqlite3* db) {
            sqlite3_stmt* row = nullptr;
            sqlite3_prepare_v2(db, "UPDATE \"数据集表\" SET metaid = ?, data = ? WHERE name = ?",
                               -1, &row, nullptr);
            sqlite3_bind_text(row, 1, metaId.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_blob(row, 2, bytes.getBuffer(), static_cast<int>(bytes.getLength()),
                              SQLITE_STATIC);
            sqlite3_bind_text(row, 3, table, -1, SQLITE_STATIC);
            EXPECT_EQ(sqlite3_step(row), SQLITE_DONE);
            EXPECT_EQ(sqlite3_changes(db), 1);
            sqlite3_finalize(row);
        });
    }
    // A statement run through the process's own connection, as a component of this program
    // would run it.
    void runHere(const std::string& text, int* rows = nullptr) {
        kiv::database::ExecuteUpdateCall update;
        update.statement = text;
        kiv::database::feature::Statement statement;
        bool ok = false;
        std::wstring error;
        kivtest::call(kiv::createComponent("kiv.database.Connection", nullptr), "openStatement",
                      statement, ok, error);
        ASSERT_TRUE(ok) << kiv::toString(error);
        auto arguments = update.arguments();
        statement.kpc(kiv::database::ExecuteUpdateCall::kProcedure, arguments.data());
        ASSERT_TRUE(update.ok) << text << ": " << kiv::toString(update.error);
        if (rows != nullptr) *rows = update.rows;
    }
    template <class F>
    void withDatabase(F&& use) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        use(db);
        sqlite3_close(db);
    }
    // The objects of a table as a fresh data set on a fresh servlet reads them back.
    std::vector<std::string> readBack(const std::wstring& table, const std::wstring& field) {
        IDataSet* fresh = storedSet();
        EXPECT_EQ(local_->query(Record()), RESULT_OK);
        std::vector<std::string> ids;
        tableOf(fresh, table)->getIdArray(ids);
        std::vector<std::string> objects;
        for (const std::string& id : ids) {
            kiv::BField value;
            const bool set = tableOf(fresh, table)->getValue(id, field, value) == RESULT_OK &&
                             value.isValueValid();
            objects.push_back(id + "=" + (set ? value.toString() : "-"));
        }
        return objects;
    }

    // Another program's table of `rows` items in the blocked form, stored as the row "items":
    // each item's number is its row, its name "泵" and the row.
    static std::string largeItemId(int row) {
        char id[40];
        std::snprintf(id, sizeof id, "0000abcd-0000-4000-8000-%012d", row);
        return id;
    }
    void storeLargeItems(int rows, kiv::ByteArray* stored = nullptr) {
        // The servlet's first query makes the table of rows.
        ASSERT_EQ(local_->query(Record()), RESULT_OK);
        kiv::BTable theirs;
        theirs.create(kiv::BTableType(0));
        theirs.setMetaDefine(kItem);
        theirs.setName(L"items");
        for (int row = 0; row < rows; ++row) {
            ASSERT_EQ(theirs.appendObjectById(largeItemId(row)), row);
            ASSERT_TRUE(theirs.setValue(row, L"no", row));
            ASSERT_TRUE(theirs.setValue(row, L"name", L"泵" + std::to_wstring(row)));
        }
        kiv::ByteArray bytes(0, 512);
        ASSERT_TRUE(theirs.writeBlocked(bytes));
        if (stored != nullptr) stored->create(bytes.getBuffer(), bytes.getLength());
        withDatabase([&](sqlite3* db) {
            sqlite3_stmt* row = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT OR REPLACE INTO \"数据集表\" (name, metaid, data) VALUES "
                               "('items', ?, ?)",
                               -1, &row, nullptr);
            const std::string metaId = kiv::toString(kItem);
            sqlite3_bind_text(row, 1, metaId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(row, 2, bytes.getBuffer(), static_cast<int>(bytes.getLength()),
                              SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(row), SQLITE_DONE);
            sqlite3_finalize(row);
        });
    }
    // The item's number in the data set's table, -1 when it holds none.
    int numberOf(IDataSet* dataSet, int row) {
        kiv::BField value;
        if (tableOf(dataSet, L"items")->getValue(largeItemId(row), L"no", value) != RESULT_OK ||
            !value.isValueValid()) {
            return -1;
        }
        return std::stoi(value.toString());
    }
    // The data set's table in its blocked form.
    std::string blockedForm(IDataSet* dataSet) {
        kiv::BTable table;
        kiv::ByteArray out(0, 512);
        if (tableOf(dataSet, L"items")->getTable(table) != RESULT_OK || !table.writeBlocked(out)) {
            return "unwritable";
        }
        return std::string(reinterpret_cast<const char*>(out.getBuffer()), out.getLength());
    }
    // Whether another program can checkpoint the whole log and reset it: not while this
    // process's connection holds a read snapshot.
    bool logResets() {
        bool reset = false;
        withDatabase([&](sqlite3* db) {
            sqlite3_busy_timeout(db, 0);
            // A connection opens the log at its first read.
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            int logged = -1;
            int moved = -1;
            reset = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, &logged,
                                              &moved) == SQLITE_OK &&
                    logged == 0;
        });
        return reset;
    }
    void commitElsewhere(const char* statement) {
        withDatabase([&](sqlite3* db) {
            ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK)
                << statement;
        });
    }
    // Whether the data set's table would be written whole, and why not.
    bool writable(IDataSet* dataSet, std::wstring& why) {
        kiv::BTable table;
        if (tableOf(dataSet, L"items")->getTable(table) != RESULT_OK) return false;
        kiv::ByteArray out(0, 512);
        return table.write(out, &why);
    }

    std::string file_;
    std::string path_;
    kiv::mvc3::ILocalDataProvider* local_ = nullptr;
};

TEST_F(ServletEndToEnd, OneSaveOfInsertsUpdatesAndDeletionsStoresExactlyTheResult) {
    IDataSet* dataSet = storedSet();
    IDataTable* items = tableOf(dataSet, L"items");
    int index = -1;
    for (const char* id : {"i1", "i2", "i3", "i4"}) {
        ASSERT_EQ(items->appendObjectById(id, index), RESULT_OK);
        ASSERT_EQ(items->setWString(id, L"name", kiv::toWString(std::string("n") + id)), RESULT_OK);
    }
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    // One save: an object added, two changed (one twice), two deleted, one added and deleted.
    ASSERT_EQ(items->appendObjectById("i5", index), RESULT_OK);
    ASSERT_EQ(items->setWString("i5", L"name", L"新"), RESULT_OK);
    ASSERT_EQ(items->setWString("i2", L"name", L"改一"), RESULT_OK);
    ASSERT_EQ(items->setWString("i2", L"name", L"改二"), RESULT_OK);
    ASSERT_EQ(items->setInt32("i4", L"no", 7), RESULT_OK);
    ASSERT_EQ(items->deleteObject("i1"), RESULT_OK);
    ASSERT_EQ(items->deleteObject("i3"), RESULT_OK);
    ASSERT_EQ(items->appendObjectById("i6", index), RESULT_OK);
    ASSERT_EQ(items->deleteObject("i6"), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    EXPECT_EQ(items->hasLog(), RESULT_NONE);

    const std::vector<std::string> expected = {"i2=改二", "i4=ni4", "i5=新"};
    EXPECT_EQ(storedObjects("items", L"name"), expected) << "the file as another program reads it";
    EXPECT_EQ(readBack(L"items", L"name"), expected) << "a fresh data set on a fresh servlet";
    EXPECT_EQ(storedObjects("items", L"no"), std::vector<std::string>({"i2=-", "i4=7", "i5=-"}));
    EXPECT_TRUE(storedObjects("parts", L"qty").empty()) << "a table without changes gets no row";
}

TEST_F(ServletEndToEnd, ASaveAfterAFailedOneStoresNothingOfWhatWasRolledBackAndCancelled) {
    IDataSet* dataSet = storedSet();
    IDataTable* items = tableOf(dataSet, L"items");
    IDataTable* parts = tableOf(dataSet, L"parts");
    int index = -1;
    ASSERT_EQ(items->appendObjectById("i1", index), RESULT_OK);
    ASSERT_EQ(items->setWString("i1", L"name", L"泵"), RESULT_OK);
    ASSERT_EQ(parts->appendObjectById("p1", index), RESULT_OK);
    ASSERT_EQ(parts->setInt32("p1", L"qty", 3), RESULT_OK);
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    std::string partsMeta;
    kiv::ByteArray goodParts;
    ASSERT_TRUE(storedRow("parts", partsMeta, goodParts));

    // Another program leaves the parts row unreadable: the save of both tables fails whole.
    kiv::ByteArray garbage;
    const unsigned char junk[] = {1, 2, 3};
    garbage.create(junk, sizeof junk);
    storeRow("parts", partsMeta, garbage);
    ASSERT_EQ(items->appendObjectById("i2", index), RESULT_OK);
    ASSERT_EQ(items->setWString("i1", L"name", L"阀"), RESULT_OK);
    ASSERT_EQ(parts->setInt32("p1", L"qty", 5), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_NE(errors.texts[0].find(L"无法读取"), std::wstring::npos)
        << kiv::toString(errors.texts[0]);
    EXPECT_EQ(storedObjects("items", L"name"), std::vector<std::string>({"i1=泵"}));

    // The edits are cancelled and another edit of the items alone is saved: nothing of the
    // rolled-back save comes with it.
    ASSERT_EQ(dataSet->cancel(), RESULT_OK);
    ASSERT_EQ(items->setInt32("i1", L"no", 9), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_EQ(errors.texts.size(), 1u) << kiv::toString(errors.texts.back());
    EXPECT_EQ(storedObjects("items", L"name"), std::vector<std::string>({"i1=泵"}));
    EXPECT_EQ(storedObjects("items", L"no"), std::vector<std::string>({"i1=9"}));
    EXPECT_EQ(storedObjects("parts", L"qty"), std::vector<std::string>({"unreadable"}));
    storeRow("parts", partsMeta, goodParts);
    EXPECT_EQ(readBack(L"items", L"name"), std::vector<std::string>({"i1=泵"}));
    EXPECT_EQ(readBack(L"parts", L"qty"), std::vector<std::string>({"p1=3"}));
}

TEST_F(ServletEndToEnd, AWriteByAnotherProgramBetweenTwoSavesIsKept) {
    IDataSet* dataSet = storedSet();
    IDataTable* items = tableOf(dataSet, L"items");
    int index = -1;
    ASSERT_EQ(items->appendObjectById("i1", index), RESULT_OK);
    ASSERT_EQ(items->setWString("i1", L"name", L"泵"), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    // Another program stores the table with an object of its own.
    kiv::BTable theirs;
    theirs.create(kiv::BTableType(0));
    theirs.setMetaDefine(kItem);
    ASSERT_EQ(theirs.appendObjectById("i1"), 0);
    ASSERT_EQ(theirs.appendObjectById("x9"), 1);
    ASSERT_TRUE(theirs.setValue(0, L"name", std::wstring(L"泵")));
    ASSERT_TRUE(theirs.setValue(1, L"name", std::wstring(L"他们的")));
    kiv::ByteArray bytes(0, 512);
    ASSERT_TRUE(theirs.write(bytes));
    storeRow("items", kiv::toString(kItem), bytes);

    ASSERT_EQ(items->setWString("i1", L"name", L"阀"), RESULT_OK);
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    EXPECT_EQ(storedObjects("items", L"name"), std::vector<std::string>({"i1=阀", "x9=他们的"}));
}

// A row holding a table's form as the table store writes it, as every save stored it so far,
// loads into a data set; the edits saved on it, the later ones in place, are read back from
// the row by a plain read of the table.
TEST_F(ServletEndToEnd, ARowOfATablesWholeFormLoadsAndTakesEditsInPlace) {
    IDataSet* dataSet = storedSet();
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    kiv::BTable theirs;
    theirs.create(kiv::BTableType(0));
    theirs.setMetaDefine(kItem);
    for (const char* id : {"i1", "i2", "i3"}) {
        const int row = theirs.appendObjectById(id);
        ASSERT_TRUE(theirs.setValue(row, L"no", row + 1));
        ASSERT_TRUE(theirs.setValue(row, L"name", std::wstring(L"泵")));
    }
    kiv::ByteArray bytes(0, 512);
    ASSERT_TRUE(theirs.write(bytes));
    withDatabase([&](sqlite3* db) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO \"数据集表\" (name, metaid, data) VALUES (?, ?, ?)", -1,
                           &row, nullptr);
        const std::string metaId = kiv::toString(kItem);
        sqlite3_bind_text(row, 1, "items", -1, SQLITE_STATIC);
        sqlite3_bind_text(row, 2, metaId.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_blob(row, 3, bytes.getBuffer(), static_cast<int>(bytes.getLength()),
                          SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(row), SQLITE_DONE);
        sqlite3_finalize(row);
    });
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    IDataTable* items = tableOf(dataSet, L"items");
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    ASSERT_EQ(items->setInt32("i2", L"no", 7), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_EQ(items->setInt32("i3", L"no", 9), RESULT_OK);
    ASSERT_EQ(items->setWString("i1", L"name", L"阀"), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_EQ(items->setInt32("i1", L"no", 5), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    EXPECT_EQ(storedObjects("items", L"no"), std::vector<std::string>({"i1=5", "i2=7", "i3=9"}));
    EXPECT_EQ(storedObjects("items", L"name"),
              std::vector<std::string>({"i1=阀", "i2=泵", "i3=泵"}));
    EXPECT_EQ(readBack(L"items", L"no"), std::vector<std::string>({"i1=5", "i2=7", "i3=9"}));
}

// Saves whose stored form keeps its length overwrite the row in place: the file holds every
// save, whichever of two servlets in the process made it, and a save that changes the length
// still stores the whole table.
TEST_F(ServletEndToEnd, SavesOfTheSameLengthFromTwoServletsAllReachTheFile) {
    IDataSet* first = storedSet();
    IDataTable* mine = tableOf(first, L"items");
    int index = -1;
    for (const char* id : {"i1", "i2", "i3"}) {
        ASSERT_EQ(mine->appendObjectById(id, index), RESULT_OK);
        ASSERT_EQ(mine->setInt32(id, L"no", 1), RESULT_OK);
        ASSERT_EQ(mine->setWString(id, L"name", L"泵"), RESULT_OK);
    }
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(first, "kiv.mvc3.signal.dataset.ErrorInfo"));
    ASSERT_EQ(first->save(), RESULT_OK);
    ASSERT_EQ(mine->setInt32("i1", L"no", 2), RESULT_OK);
    ASSERT_EQ(first->save(), RESULT_OK);

    // A second data set on its own servlet changes another object, the length kept.
    IDataSet* second = storedSet();
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    ASSERT_EQ(tableOf(second, L"items")->setInt32("i2", L"no", 3), RESULT_OK);
    ASSERT_EQ(second->save(), RESULT_OK);
    ASSERT_EQ(mine->setInt32("i3", L"no", 4), RESULT_OK);
    ASSERT_EQ(first->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    const std::vector<std::string> numbers = {"i1=2", "i2=3", "i3=4"};
    EXPECT_EQ(storedObjects("items", L"no"), numbers) << "the file as another program reads it";
    EXPECT_EQ(readBack(L"items", L"no"), numbers);

    // A longer text, then a change of the same length again.
    ASSERT_EQ(mine->setWString("i2", L"name", L"离心泵"), RESULT_OK);
    ASSERT_EQ(first->save(), RESULT_OK);
    ASSERT_EQ(mine->setWString("i2", L"name", L"潜水泵"), RESULT_OK);
    ASSERT_EQ(first->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    const std::vector<std::string> names = {"i1=泵", "i2=潜水泵", "i3=泵"};
    EXPECT_EQ(storedObjects("items", L"name"), names);
    EXPECT_EQ(readBack(L"items", L"name"), names);
    EXPECT_EQ(storedObjects("items", L"no"), numbers);
}

// The rows copied anew in reverse order through the process's own connection (no change count
// shows it, so the servlet keeps its copies): a save of the same length still writes its own
// row, and the row that took its old row id keeps its bytes.
TEST_F(ServletEndToEnd, ASaveAfterTheRowsWereRenumberedWritesItsOwnRow) {
    IDataSet* dataSet = storedSet();
    IDataTable* items = tableOf(dataSet, L"items");
    IDataTable* parts = tableOf(dataSet, L"parts");
    int index = -1;
    ASSERT_EQ(items->appendObjectById("i1", index), RESULT_OK);
    ASSERT_EQ(items->setInt32("i1", L"no", 1), RESULT_OK);
    ASSERT_EQ(parts->appendObjectById("p1", index), RESULT_OK);
    ASSERT_EQ(parts->setInt32("p1", L"qty", 3), RESULT_OK);
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_EQ(items->setInt32("i1", L"no", 2), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    const std::string ids = "SELECT rowid, name FROM \"数据集表\" ORDER BY name";
    const std::vector<std::string> before = kivtest::queryRows(path_, ids);

    runHere(
        "CREATE TABLE renumbered AS SELECT name, metaid, data FROM \"数据集表\" "
        "ORDER BY rowid DESC");
    runHere("DROP TABLE \"数据集表\"");
    runHere("ALTER TABLE renumbered RENAME TO \"数据集表\"");
    runHere("CREATE UNIQUE INDEX \"数据集表名\" ON \"数据集表\" (name)");
    ASSERT_EQ(before.size(), 2u);
    ASSERT_NE(kivtest::queryRows(path_, ids), before) << "the rows took each other's ids";

    ASSERT_EQ(items->setInt32("i1", L"no", 5), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    EXPECT_EQ(storedObjects("items", L"no"), std::vector<std::string>({"i1=5"}));
    EXPECT_EQ(storedObjects("parts", L"qty"), std::vector<std::string>({"p1=3"}));
    EXPECT_EQ(readBack(L"items", L"no"), std::vector<std::string>({"i1=5"}));
    EXPECT_EQ(readBack(L"parts", L"qty"), std::vector<std::string>({"p1=3"}));
}

// A query of every table shows what the file holds: a table another program deleted is read
// empty, and stored again it is read again. A query naming tables and a single query leave the
// tables they did not ask for as they were.
TEST_F(ServletEndToEnd, AQueryAfterAnotherProgramsDeletionShowsTheTableEmpty) {
    IDataSet* dataSet = storedSet();
    IDataTable* items = tableOf(dataSet, L"items");
    IDataTable* parts = tableOf(dataSet, L"parts");
    int index = -1;
    ASSERT_EQ(items->appendObjectById("i1", index), RESULT_OK);
    ASSERT_EQ(parts->appendObjectById("p1", index), RESULT_OK);
    ASSERT_EQ(parts->setInt32("p1", L"qty", 3), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    auto objects = [](IDataTable* table) {
        std::vector<std::string> ids;
        table->getIdArray(ids);
        return ids;
    };
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    for (const char* table : {"items", "parts"}) {
        withDatabase([&](sqlite3* db) {
            const std::string statement =
                std::string("DELETE FROM \"数据集表\" WHERE name = '") + table + "'";
            ASSERT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        });
        if (std::string(table) == "items") {
            Record named;
            named.push("table").setValueByName("tablename", std::wstring(L"parts"), true);
            ASSERT_EQ(local_->query(named), RESULT_OK);
            ASSERT_EQ(local_->singleQuery(L"parts", L"p1", Record()), RESULT_OK);
            EXPECT_EQ(objects(items), std::vector<std::string>({"i1"})) << "not asked for";
        }
        ASSERT_EQ(local_->query(Record()), RESULT_OK);
        ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
        if (std::string(table) == "items") {
            EXPECT_TRUE(objects(items).empty());
            EXPECT_EQ(objects(parts), std::vector<std::string>({"p1"})) << "the other stays";
        }
    }
    EXPECT_TRUE(objects(parts).empty());
    // A table stored again is read again.
    ASSERT_EQ(parts->appendObjectById("p2", index), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    EXPECT_EQ(objects(parts), std::vector<std::string>({"p2"}));
    EXPECT_TRUE(objects(items).empty());
}

// A query answers each stored value's bytes as the column gives them: a blob and a text as
// stored, a number as its text, nothing for a missing or empty value.
TEST_F(ServletEndToEnd, AQueryAnswersEveryKindOfStoredValue) {
    storedSet();
    kiv::IComponent* servlet = make("kiv.database.DatabaseServlet");
    Record everything;
    Record result;
    bool ok = false;
    std::wstring message;
    ASSERT_EQ(kivtest::call(servlet, "query", everything, result, ok, message), RESULT_OK);
    ASSERT_TRUE(ok) << kiv::toString(message);
    const std::map<std::string, std::pair<const char*, std::string>> stored = {
        {"blob", {"X'00FF01'", std::string("\0\xff\x01", 3)}},
        {"text", {"'泵站'", "泵站"}},
        {"integer", {"42", "42"}},
        {"negative", {"-7", "-7"}},
        {"real", {"1.5", "1.5"}},
        {"null", {"NULL", ""}},
        {"empty", {"X''", ""}},
    };
    withDatabase([&](sqlite3* db) {
        for (const auto& [name, value] : stored) {
            const std::string insert = "INSERT INTO \"数据集表\" (name, metaid, data) VALUES ('" +
                                       name + "', 'item', " + value.first + ")";
            ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db);
        }
    });
    ASSERT_EQ(kivtest::call(servlet, "query", everything, result, ok, message), RESULT_OK);
    ASSERT_TRUE(ok) << kiv::toString(message);
    std::map<std::string, std::string> answered;
    for (unsigned i = 0; i < result.countForKeyword("table"); ++i) {
        std::wstring name;
        result.at("table", i).getValueByName("tablename", name);
        const kiv::ByteArray* data = result.at("table", i).getValueByName("data").toByteArray();
        ASSERT_NE(data, nullptr) << kiv::toString(name);
        answered[kiv::toString(name)] =
            std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getLength());
    }
    for (const auto& [name, value] : stored) {
        EXPECT_EQ(answered[name], value.second) << name;
    }
    EXPECT_EQ(answered.size(), stored.size());
}

TEST_F(ServletEndToEnd, SavedTablesReadBackIntoAFreshDataSet) {
    IDataSet* first = storedSet();
    auto* relation = kiv::mvc3::IParentChildRelation::cast(make("kiv.mvc3.ParentChildRelation"));
    IDataTable* items = tableOf(first, L"items");
    IDataTable* parts = tableOf(first, L"parts");
    ASSERT_EQ(relation->setRelation(L"oid", L"item"), RESULT_OK);
    ASSERT_TRUE(relation->setChildDataTable(parts));
    ASSERT_TRUE(relation->setParentDataTable(items));
    int index = -1;
    ASSERT_EQ(items->appendObjectById("i1", index), RESULT_OK);
    ASSERT_EQ(items->setWString("i1", L"name", L"泵"), RESULT_OK);
    ASSERT_EQ(parts->appendObjectById("p1", index), RESULT_OK);  // linked to i1
    ASSERT_EQ(parts->appendObjectById("p2", index), RESULT_OK);
    ASSERT_EQ(parts->setInt32("p1", L"qty", 3), RESULT_OK);
    ASSERT_EQ(items->appendObjectById("i2", index), RESULT_OK);
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(first, "kiv.mvc3.signal.dataset.ErrorInfo"));
    ASSERT_EQ(first->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    // Then a change, a deletion and a second save.
    ASSERT_EQ(parts->setInt32("p1", L"qty", 4), RESULT_OK);
    relation->setCascadeDelete(false);
    ASSERT_EQ(items->deleteObject("i2"), RESULT_OK);
    ASSERT_EQ(parts->deleteObject("p2"), RESULT_OK);
    ASSERT_EQ(first->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);

    // The file holds one row per table, as another program reads it.
    EXPECT_EQ(kivtest::queryRows(path_, "SELECT name, metaid FROM \"数据集表\" ORDER BY name"),
              std::vector<std::string>({"items|mvc3test.Item", "parts|mvc3test.Part"}));
    IDataSet* second = storedSet();
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    int count = 0;
    tableOf(second, L"items")->count(count);
    EXPECT_EQ(count, 1);
    std::wstring name;
    EXPECT_EQ(tableOf(second, L"items")->getWString("i1", L"name", name), RESULT_OK);
    EXPECT_EQ(name, L"泵");
    IDataTable* readParts = tableOf(second, L"parts");
    readParts->count(count);
    EXPECT_EQ(count, 1);
    int qty = 0;
    EXPECT_EQ(readParts->getInt32("p1", L"qty", qty), RESULT_OK);
    EXPECT_EQ(qty, 4);
    std::string item;
    EXPECT_EQ(readParts->getString("p1", L"item", item), RESULT_OK);
    EXPECT_EQ(item, "i1");
}

// The servlet of this process is handed the tables' logs; a servlet that takes packets only gets
// their binary form. Both leave the same rows, the same failure and the same unsaved edits.
TEST_F(ServletEndToEnd, LogsHandedOverAndPacketsSentStoreTheSameRows) {
    using Edits = void (*)(IDataTable & items, IDataTable & parts);
    struct Case {
        const char* name;
        Edits first;      // saved before
        Edits second;     // the save compared
        bool breakParts;  // another program leaves the parts row unreadable before it
    };
    const Case cases[] = {
        {"an object deleted and added again under its id",
         [](IDataTable& items, IDataTable&) {
             int index = -1;
             ASSERT_EQ(items.appendObjectById("i1", index), RESULT_OK);
             ASSERT_EQ(items.appendObjectById("i2", index), RESULT_OK);
             ASSERT_EQ(items.setWString("i1", L"name", L"旧"), RESULT_OK);
         },
         [](IDataTable& items, IDataTable&) {
             int index = -1;
             ASSERT_EQ(items.setInt32("i1", L"no", 4), RESULT_OK);
             ASSERT_EQ(items.deleteObject("i1"), RESULT_OK);
             ASSERT_EQ(items.appendObjectById("i1", index), RESULT_OK);
             ASSERT_EQ(items.setWString("i1", L"name", L"新"), RESULT_OK);
             ASSERT_EQ(items.setInt32("i2", L"no", 5), RESULT_OK);
             ASSERT_EQ(items.setInt32("i2", L"no", 6), RESULT_OK);
         },
         false},
        {"detail rows edited, one deleted",
         [](IDataTable& items, IDataTable& parts) {
             int index = -1;
             ASSERT_EQ(items.appendObjectById("i1", index), RESULT_OK);
             for (const char* id : {"p1", "p2", "p3"}) {
                 ASSERT_EQ(parts.appendObjectById(id, index), RESULT_OK);
                 ASSERT_EQ(parts.setString(id, L"item", "i1"), RESULT_OK);
             }
         },
         [](IDataTable&, IDataTable& parts) {
             ASSERT_EQ(parts.setInt32("p2", L"qty", 8), RESULT_OK);
             ASSERT_EQ(parts.setString("p3", L"item", "i9"), RESULT_OK);
             ASSERT_EQ(parts.deleteObject("p1"), RESULT_OK);
         },
         false},
        {"edits that keep every cell's length",
         [](IDataTable& items, IDataTable& parts) {
             int index = -1;
             ASSERT_EQ(items.appendObjectById("i1", index), RESULT_OK);
             ASSERT_EQ(items.appendObjectById("i2", index), RESULT_OK);
             ASSERT_EQ(items.setWString("i1", L"name", L"旧"), RESULT_OK);
             ASSERT_EQ(parts.appendObjectById("p1", index), RESULT_OK);
             ASSERT_EQ(parts.setInt32("p1", L"qty", 1), RESULT_OK);
         },
         [](IDataTable& items, IDataTable& parts) {
             ASSERT_EQ(items.setInt32("i1", L"no", 4), RESULT_OK);
             ASSERT_EQ(items.setWString("i1", L"name", L"新"), RESULT_OK);
             ASSERT_EQ(items.setInt32("i2", L"no", 5), RESULT_OK);
             ASSERT_EQ(parts.setInt32("p1", L"qty", 6), RESULT_OK);
         },
         false},
        {"edits in place beside one that moves cells",
         [](IDataTable& items, IDataTable&) {
             int index = -1;
             ASSERT_EQ(items.appendObjectById("i1", index), RESULT_OK);
             ASSERT_EQ(items.appendObjectById("i2", index), RESULT_OK);
             ASSERT_EQ(items.setInt32("i1", L"no", 1), RESULT_OK);
         },
         [](IDataTable& items, IDataTable&) {
             ASSERT_EQ(items.setInt32("i1", L"no", 2), RESULT_OK);
             ASSERT_EQ(items.setWString("i2", L"name", L"第一次有名字"), RESULT_OK);
         },
         false},
        {"a save that fails in its second table",
         [](IDataTable& items, IDataTable& parts) {
             int index = -1;
             ASSERT_EQ(items.appendObjectById("i1", index), RESULT_OK);
             ASSERT_EQ(parts.appendObjectById("p1", index), RESULT_OK);
         },
         [](IDataTable& items, IDataTable& parts) {
             int index = -1;
             ASSERT_EQ(items.setWString("i1", L"name", L"阀"), RESULT_OK);
             ASSERT_EQ(items.appendObjectById("i2", index), RESULT_OK);
             ASSERT_EQ(parts.setInt32("p1", L"qty", 5), RESULT_OK);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Outcome {
            std::vector<std::string> rows;  // each table's stored bytes
            std::vector<std::wstring> errors;
            kiv::RESULT itemsLogged = RESULT_NONE;
        };
        std::vector<Outcome> outcomes;
        for (const bool packets : {false, true}) {
            IDataSet* dataSet = storedSet();
            // Each road starts from an empty file (the first finds no store table yet).
            withDatabase([](sqlite3* db) {
                sqlite3_exec(db, "DELETE FROM \"数据集表\"", nullptr, nullptr, nullptr);
            });
            mvc3test::ServletDouble packetServlet;
            kiv::IComponent* servlet = make("kiv.database.DatabaseServlet");
            packetServlet.forwardSaves = servlet;
            ASSERT_TRUE(local_->setDatabaseServlet(packets ? &packetServlet : servlet));
            IDataTable* items = tableOf(dataSet, L"items");
            IDataTable* parts = tableOf(dataSet, L"parts");
            mvc3test::SignalProbe errors;
            ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
            c.first(*items, *parts);
            ASSERT_EQ(dataSet->save(), RESULT_OK);
            if (c.breakParts) {
                const unsigned char junk[] = {1, 2, 3};
                kiv::ByteArray garbage;
                garbage.create(junk, sizeof junk);
                storeRow("parts", kiv::toString(kPart), garbage);
            }
            c.second(*items, *parts);
            ASSERT_EQ(dataSet->save(), RESULT_OK);
            Outcome outcome;
            for (const char* table : {"items", "parts"}) {
                std::string metaId;
                kiv::ByteArray bytes;
                storedRow(table, metaId, bytes);
                outcome.rows.emplace_back(reinterpret_cast<const char*>(bytes.getBuffer()),
                                          bytes.getLength());
            }
            outcome.errors = errors.texts;
            outcome.itemsLogged = items->hasLog();
            EXPECT_EQ(packetServlet.calls.size(), packets ? 2u : 0u);
            outcomes.push_back(std::move(outcome));
            ASSERT_TRUE(local_->removeDatabaseServlet());
        }
        for (size_t table = 0; table < 2; ++table) {
            EXPECT_EQ(outcomes[0].rows[table], outcomes[1].rows[table]) << "table " << table;
        }
        EXPECT_EQ(outcomes[0].errors, outcomes[1].errors);
        EXPECT_EQ(outcomes[0].errors.size(), c.breakParts ? 1u : 0u);
        EXPECT_EQ(outcomes[0].itemsLogged, c.breakParts ? RESULT_OK : RESULT_NONE);
        EXPECT_EQ(outcomes[1].itemsLogged, outcomes[0].itemsLogged);
    }
}

// Rows enough for the stored form to span many of the pages it is read in.
constexpr int kLargeItems = 24 * 1024;

// The one-shot timers asked for, held instead of a host's until the test runs them as the host's
// event loop would: each its component's onRunLater.
class HeldTimers {
public:
    HeldTimers() : saved_(kiv::RunLaterManager::instance().timerCallback()) {
        held_.clear();
        kiv_timer_runlater_set_callback(&hold);
    }
    ~HeldTimers() {
        kiv_timer_runlater_set_callback(saved_);
        held_.clear();
    }
    HeldTimers(const HeldTimers&) = delete;
    HeldTimers& operator=(const HeldTimers&) = delete;

    std::vector<int> delays() const {
        std::vector<int> out;
        for (const Timer& timer : held_) out.push_back(timer.milliseconds);
        return out;
    }
    void runAll() {
        std::vector<Timer> due;
        due.swap(held_);
        for (const Timer& timer : due) timer.component->onRunLater({timer.value});
    }

private:
    struct Timer {
        int milliseconds;
        kiv::IComponent* component;
        kiv::data::Variant value;
    };
    static bool hold(int milliseconds, kiv::IComponent* component,
                     const kiv::data::Variant* value) {
        held_.push_back(
            Timer{milliseconds, component, value != nullptr ? *value : kiv::data::Variant()});
        return true;
    }
    static inline std::vector<Timer> held_;
    kiv::TimerRunLaterCallback saved_;
};

// A query leaves the stored row's blocks unread until the table asks for them, and they are
// read as the row was at the query whatever another program commits meanwhile (another row,
// the row deleted, the row stored shorter): the table holds the row whole, byte for byte, and
// its edit is saved.
TEST_F(ServletEndToEnd, APartlyReadTableReadsTheRowAsAtItsQueryWhateverOthersCommit) {
    const struct {
        const char* name;
        const char* statement;  // empty: the row stored again with fewer items
    } cases[] = {
        {"another row stored",
         "INSERT INTO \"数据集表\" (name, metaid, data) VALUES ('other', 'x', x'00')"},
        {"the row deleted", "DELETE FROM \"数据集表\" WHERE name = 'items'"},
        {"the row stored shorter", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IDataSet* dataSet = storedSet();
        kiv::ByteArray stored;
        storeLargeItems(kLargeItems, &stored);
        ASSERT_EQ(local_->query(Record()), RESULT_OK);
        EXPECT_EQ(numberOf(dataSet, 1), 1);
        if (*c.statement != 0) {
            commitElsewhere(c.statement);
        } else {
            storeLargeItems(kLargeItems / 4);
        }
        EXPECT_EQ(numberOf(dataSet, kLargeItems / 2), kLargeItems / 2);
        EXPECT_EQ(numberOf(dataSet, kLargeItems - 1), kLargeItems - 1);
        EXPECT_TRUE(
            blockedForm(dataSet) ==
            std::string(reinterpret_cast<const char*>(stored.getBuffer()), stored.getLength()))
            << "the row as stored at the query";
        ASSERT_EQ(tableOf(dataSet, L"items")->setInt32(largeItemId(2), L"no", 77), RESULT_OK);
        mvc3test::SignalProbe errors;
        ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
        ASSERT_EQ(dataSet->save(), RESULT_OK);
        EXPECT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
        const std::vector<std::string> after = storedObjects("items", L"no");
        EXPECT_NE(std::find(after.begin(), after.end(), largeItemId(2) + "=77"), after.end());
        if (*c.statement == 0) {
            // The other program's row with the edit replayed on it.
            ASSERT_EQ(after.size(), static_cast<size_t>(kLargeItems / 4));
            EXPECT_EQ(after[2], largeItemId(2) + "=77");
            EXPECT_EQ(after[3], largeItemId(3) + "=3");
        }
        commitElsewhere("DELETE FROM \"数据集表\" WHERE name = 'other'");
        release(dataSet);
    }
}

// The snapshot is held only a short while: the program's idle run after the query reads the
// rest and closes the handle, after which another program's checkpoint resets the log; and a
// data set that goes closes its handle at once, the rest unread.
TEST_F(ServletEndToEnd, TheSnapshotOfAPartlyReadTableEndsWhenIdleOrWhenItsDataSetGoes) {
    HeldTimers timers;
    IDataSet* dataSet = storedSet();
    storeLargeItems(kLargeItems);
    timers.runAll();
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    EXPECT_EQ(numberOf(dataSet, 1), 1);
    EXPECT_EQ(timers.delays(), std::vector<int>({300}));
    commitElsewhere("INSERT INTO \"数据集表\" (name, metaid, data) VALUES ('other', 'x', x'00')");
    EXPECT_FALSE(logResets()) << "the query's snapshot is held";
    timers.runAll();
    EXPECT_TRUE(logResets());
    EXPECT_EQ(numberOf(dataSet, kLargeItems - 1), kLargeItems - 1);
    std::wstring why;
    EXPECT_TRUE(writable(dataSet, why)) << kiv::toString(why);

    IDataSet* second = storedSet();
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    EXPECT_EQ(numberOf(second, 1), 1);
    commitElsewhere("DELETE FROM \"数据集表\" WHERE name = 'other'");
    EXPECT_FALSE(logResets());
    release(second);
    EXPECT_TRUE(logResets()) << "closed with its data set";
}

// Where the journal is no write-ahead log (a component set it so), a query reads the stored
// row whole: no handle is held to block another program's write. A query that lent the row
// before, under the log, leaves no answer behind that the next query would take.
TEST_F(ServletEndToEnd, WithoutAWriteAheadLogAQueryReadsTheRowWhole) {
    IDataSet* dataSet = storedSet();
    storeLargeItems(kLargeItems);
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    EXPECT_EQ(numberOf(dataSet, 1), 1);
    runHere("PRAGMA journal_mode=DELETE");
    ASSERT_EQ(kivtest::queryRows(path_, "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    EXPECT_EQ(numberOf(dataSet, 1), 1);
    withDatabase([](sqlite3* db) {
        sqlite3_busy_timeout(db, 0);
        EXPECT_EQ(sqlite3_exec(db, "DELETE FROM \"数据集表\" WHERE name = 'items'", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
    });
    EXPECT_EQ(numberOf(dataSet, kLargeItems / 2), kLargeItems / 2);
    EXPECT_EQ(numberOf(dataSet, kLargeItems - 1), kLargeItems - 1);
}

// Tables on threads read and go while the connection goes: a range is either read as stored or
// refused, and no call touches the connection once it went.
TEST_F(ServletEndToEnd, TablesOnThreadsMayReadAndGoWhileTheConnectionGoes) {
    IDataSet* dataSet = storedSet();
    storeLargeItems(kLargeItems);
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    std::vector<std::unique_ptr<kiv::BTable>> tables;
    for (int reader = 0; reader < 3; ++reader) {
        tables.push_back(std::make_unique<kiv::BTable>());
        ASSERT_EQ(tableOf(dataSet, L"items")->getTable(*tables.back()), RESULT_OK);
    }
    release(dataSet);
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader) {
        readers.emplace_back([&, reader] {
            while (!go) std::this_thread::yield();
            for (int row = reader * 31; row < kLargeItems; row += 997) {
                int no = -1;
                if (tables[reader]->getValue(row, L"no", no) && no != row) ++wrong;
            }
            tables[reader].reset();
        });
    }
    go = true;
    kiv::BundleManager::instance().unloadAll();
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Readers on threads read a partly read table while the main thread runs statements through
// the connection (each finishing the lends first) and queries lending the row again: every row
// reads as stored, and nobody waits on the other for good.
TEST_F(ServletEndToEnd, ReadersOnThreadsAndStatementsOnTheConnectionShareALentRow) {
    IDataSet* dataSet = storedSet();
    storeLargeItems(kLargeItems);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(local_->query(Record()), RESULT_OK);
        kiv::BTable table;
        ASSERT_EQ(tableOf(dataSet, L"items")->getTable(table), RESULT_OK);
        std::atomic<int> wrong{0};
        std::vector<std::thread> readers;
        for (int reader = 0; reader < 3; ++reader) {
            readers.emplace_back([&, reader] {
                for (int row = reader * 97; row < kLargeItems; row += 23) {
                    int no = -1;
                    if (!table.getValue(row, L"no", no) || no != row) ++wrong;
                }
            });
        }
        for (int i = 0; i < 20; ++i) {
            runHere("INSERT INTO \"数据集表\" (name, metaid, data) VALUES ('other', 'x', x'00')");
            runHere("DELETE FROM \"数据集表\" WHERE name = 'other'");
        }
        for (std::thread& reader : readers) reader.join();
        EXPECT_EQ(wrong.load(), 0);
    }
}

// A save through any servlet of the process reads every range the queries left unread first:
// two data sets over the same row each read the row as it was at their query, and the save is
// stored.
TEST_F(ServletEndToEnd, ASaveReadsTheRangesLeftUnreadFirst) {
    IDataSet* first = storedSet();
    storeLargeItems(kLargeItems);
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    IDataSet* second = storedSet();
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    EXPECT_EQ(numberOf(first, 1), 1);
    EXPECT_EQ(numberOf(second, 1), 1);
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(first, "kiv.mvc3.signal.dataset.ErrorInfo"));
    ASSERT_EQ(tableOf(first, L"items")->setInt32(largeItemId(kLargeItems - 3), L"no", 5),
              RESULT_OK);
    ASSERT_EQ(first->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    for (IDataSet* dataSet : {first, second}) {
        EXPECT_EQ(numberOf(dataSet, kLargeItems / 2), kLargeItems / 2);
        EXPECT_EQ(numberOf(dataSet, kLargeItems - 1), kLargeItems - 1);
        std::wstring why;
        EXPECT_TRUE(writable(dataSet, why)) << kiv::toString(why);
    }
    EXPECT_EQ(numberOf(first, kLargeItems - 3), 5);
    EXPECT_EQ(numberOf(second, kLargeItems - 3), kLargeItems - 3) << "as at its query";
    const std::vector<std::string> stored = storedObjects("items", L"no");
    ASSERT_EQ(stored.size(), static_cast<size_t>(kLargeItems));
    EXPECT_EQ(stored[kLargeItems - 3], largeItemId(kLargeItems - 3) + "=5");
    EXPECT_EQ(stored[kLargeItems / 2],
              largeItemId(kLargeItems / 2) + "=" + std::to_string(kLargeItems / 2));
}

// A copy of a partly read table holds every row: it is read through the ranges before the
// database changes, and the table copied then holds every row too.
TEST_F(ServletEndToEnd, ACopyOfAPartlyReadTableHoldsEveryRow) {
    IDataSet* dataSet = storedSet();
    storeLargeItems(kLargeItems);
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    EXPECT_EQ(numberOf(dataSet, 1), 1);
    kiv::BTable table;
    ASSERT_EQ(tableOf(dataSet, L"items")->getTable(table), RESULT_OK);
    kiv::BTable copy;
    ASSERT_TRUE(copy.copyFrom(table));
    commitElsewhere("DELETE FROM \"数据集表\" WHERE name = 'items'");
    ASSERT_EQ(copy.count(), kLargeItems);
    int wrong = 0;
    for (int row = 0; row < kLargeItems; ++row) {
        int no = -1;
        std::wstring name;
        if (!copy.getValue(row, L"no", no) || no != row || !copy.getValue(row, L"name", name) ||
            name != L"泵" + std::to_wstring(row) || copy.objectId(row) != largeItemId(row)) {
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(numberOf(dataSet, kLargeItems - 1), kLargeItems - 1);
}

// A statement run through the process's connection while ranges are unread reads them first
// and ends the query's snapshot: it sees another program's latest commit (a write on the old
// snapshot would be refused as busy), the table still reads every row as at its query, and a
// checkpoint then resets the log.
TEST_F(ServletEndToEnd, AStatementWhileRangesAreUnreadSeesTheLatestData) {
    IDataSet* dataSet = storedSet();
    storeLargeItems(kLargeItems);
    ASSERT_EQ(local_->query(Record()), RESULT_OK);
    EXPECT_EQ(numberOf(dataSet, 1), 1);
    commitElsewhere("INSERT INTO \"数据集表\" (name, metaid, data) VALUES ('other', 'x', x'00')");
    commitElsewhere("DELETE FROM \"数据集表\" WHERE name = 'items'");
    int rows = 0;
    runHere("UPDATE \"数据集表\" SET metaid = 'y' WHERE name = 'other'", &rows);
    EXPECT_EQ(rows, 1) << "the row another program stored";
    EXPECT_EQ(numberOf(dataSet, kLargeItems / 2), kLargeItems / 2);
    EXPECT_EQ(numberOf(dataSet, kLargeItems - 1), kLargeItems - 1);
    std::wstring why;
    EXPECT_TRUE(writable(dataSet, why)) << kiv::toString(why);
    EXPECT_TRUE(logResets());
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    int index = -1;
    ASSERT_EQ(tableOf(dataSet, L"parts")->appendObjectById("p1", index), RESULT_OK);
    ASSERT_EQ(tableOf(dataSet, L"parts")->setInt32("p1", L"qty", 3), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_TRUE(errors.texts.empty()) << kiv::toString(errors.texts[0]);
    EXPECT_EQ(storedObjects("parts", L"qty"), std::vector<std::string>({"p1=3"}));
}

// Edits handed over that keep each cell's length go into the stored row in place. A save that
// fails after such a write leaves the row as it was; the edits, still logged, are stored by the
// next save, and a single query, a fresh data set and a plain read of the row see them.
TEST_F(ServletEndToEnd, EditsStoredInPlaceSurviveAFailedSaveAndReadBack) {
    storedSet();
    LoggedItems logged;
    kiv::BTable& edited = logged.table;
    kiv::BTableLog& log = logged.log;
    for (const char* id : {"i1", "i2", "i3"}) {
        const int row = edited.appendObjectById(id);
        ASSERT_TRUE(edited.setValue(row, L"no", row + 1));
        ASSERT_TRUE(edited.setValue(row, L"name", L"泵"));
    }
    kiv::IComponent* servlet = make("kiv.database.DatabaseServlet");
    const auto save = [&](bool failing) {
        kiv::TableChanges changes;
        changes.tables.push_back({L"items", kItem, &log});
        // A table without a name fails the save after the items were written.
        if (failing) changes.tables.push_back({L"", kItem, &log});
        kiv::ByteArray answer;
        bool ok = false;
        std::wstring message;
        EXPECT_EQ(kivtest::call(servlet, "saveChanges", changes, answer, ok, message), RESULT_OK);
        return ok;
    };
    ASSERT_TRUE(save(false));
    log.clear();
    std::string metaId;
    kiv::ByteArray stored;
    ASSERT_TRUE(storedRow("items", metaId, stored));

    ASSERT_TRUE(edited.setValue(edited.objectIndex("i2"), L"no", 7));
    EXPECT_FALSE(save(true));
    kiv::ByteArray after;
    ASSERT_TRUE(storedRow("items", metaId, after));
    EXPECT_TRUE(after.getLength() == stored.getLength() &&
                after.equal(stored.getBuffer(), stored.getLength()));

    ASSERT_TRUE(save(false));
    log.clear();
    EXPECT_EQ(storedObjects("items", L"no"), std::vector<std::string>({"i1=1", "i2=7", "i3=3"}));
    ASSERT_TRUE(edited.setValue(edited.objectIndex("i3"), L"no", 9));
    ASSERT_TRUE(edited.setValue(edited.objectIndex("i1"), L"name", L"阀"));
    ASSERT_TRUE(save(false));
    EXPECT_EQ(storedObjects("items", L"no"), std::vector<std::string>({"i1=1", "i2=7", "i3=9"}));
    EXPECT_EQ(storedObjects("items", L"name"),
              std::vector<std::string>({"i1=阀", "i2=泵", "i3=泵"}));

    std::wstring table = L"items";
    std::wstring id = L"i3";
    Record request;
    Record result;
    bool ok = false;
    std::wstring message;
    ASSERT_EQ(kivtest::call(servlet, "singleQuery", table, id, request, result, ok, message),
              RESULT_OK);
    ASSERT_TRUE(ok) << kiv::toString(message);
    kiv::BTable one;
    one.create(kiv::BTableType(0));
    one.setMetaDefine(kItem);
    const kiv::ByteArray* bytes = result.at("table", 0).getValueByName("data").toByteArray();
    ASSERT_NE(bytes, nullptr);
    bytes->setPosition(0);
    ASSERT_TRUE(one.readData(*bytes, true));
    ASSERT_EQ(one.count(), 1);
    int no = 0;
    EXPECT_TRUE(one.getValue(0, L"no", no));
    EXPECT_EQ(no, 9);
    EXPECT_EQ(readBack(L"items", L"no"), std::vector<std::string>({"i1=1", "i2=7", "i3=9"}));
}

// A table without its log, or without a name, fails the whole save, handed over or sent as a
// packet: the table before it in the same call is not stored either; with both tables whole,
// both are stored.
TEST_F(ServletEndToEnd, ChangesWithoutALogOrNameStoreNothing) {
    storedSet();
    LoggedItems logged;
    kiv::BTable& edited = logged.table;
    kiv::BTableLog& log = logged.log;
    const int row = edited.appendObjectById("i1");
    ASSERT_TRUE(edited.setValue(row, L"name", L"泵"));
    edited.setEventHandler(nullptr);
    kiv::ByteArray logBytes(0, 512);
    ASSERT_TRUE(log.write(logBytes));
    struct Case {
        const char* name;
        const wchar_t* secondName;
        bool secondLogged;
        bool stored;
    };
    const Case cases[] = {
        {"a table without its log", L"parts", false, false},
        {"a table without a name", L"", true, false},
        {"both tables whole", L"parts", true, true},
    };
    for (const bool packets : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (packets ? " (packet)" : " (handed over)"));
            kiv::IComponent* servlet = make("kiv.database.DatabaseServlet");
            kiv::TableChanges changes;
            changes.tables.push_back({L"items", kItem, &log});
            changes.tables.push_back({c.secondName, kItem, c.secondLogged ? &log : nullptr});
            kiv::ByteArray answer;
            bool ok = !c.stored;
            std::wstring message;
            if (packets) {
                kiv::data::Record packet("root");
                for (const kiv::TableChanges::Table& table : changes.tables) {
                    kiv::data::Record& child = packet.push("datatable");
                    child.setValueByName("name", table.name, true);
                    child.setValueByName("metaid", table.metaId, true);
                    logBytes.setPosition(0);
                    if (table.log != nullptr) child.setValueByName("log", logBytes, true);
                }
                kiv::ByteArray bytes;
                packet.write(bytes);
                ASSERT_EQ(kivtest::call(servlet, "save", bytes, answer, ok, message), RESULT_OK);
            } else {
                ASSERT_EQ(kivtest::call(servlet, "saveChanges", changes, answer, ok, message),
                          RESULT_OK);
            }
            EXPECT_EQ(ok, c.stored) << kiv::toString(message);
            EXPECT_EQ(storedObjects("items", L"name"),
                      c.stored ? std::vector<std::string>({"i1=泵"}) : std::vector<std::string>());
            withDatabase([](sqlite3* db) {
                sqlite3_exec(db, "DELETE FROM \"数据集表\"", nullptr, nullptr, nullptr);
            });
        }
    }
}

}  // namespace
