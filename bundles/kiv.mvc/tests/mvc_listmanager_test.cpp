// The list manager building lists from data-set definitions and feeding its main list.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "kiv.mvc/model/businessobjectlist.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/log/log.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/loglistener.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc::IBusinessObjectList;
using kiv::mvc::IBusinessObjectListManager;
using mvctest::parsedRecord;

// Feeds data-set definitions, written as text and parsed into records, to a list manager and
// checks the lists it builds, the lines it logs and what its view is told. SetUp makes a new
// manager and view for each test, after connecting the log listener, so lines logged while the
// manager is made are heard too. The tests reach lists by id through findList or as the main list,
// and compare whole journals and whole log vectors, so order and number count as well as text.
// Later tests add a data provider and a definition file named by a resource define.
class MvcListManagerDefinitions : public mvctest::MvcTest {
protected:
    void SetUp() override {
        MvcTest::SetUp();
        listener_.connectAll();
        manager_ =
            IBusinessObjectListManager::cast(make(kiv::mvc::kBusinessObjectListManagerClass));
        ASSERT_NE(manager_, nullptr);
        view_ = make("kiv.mvctest.IdRegisteringView");
        manager_->setUIView(view_);
    }

    std::vector<std::wstring> logged() const { return mvctest::loggedOn(listener_, L"界面"); }

    // Gives null both when the manager knows no such id and when what it finds is not a
    // business-object list, so an expected null does not tell the two apart.
    IBusinessObjectList* listNamed(const std::string& id) {
        IComponent* found = nullptr;
        if (manager_->findList(id, found) != RESULT_OK) return nullptr;
        return IBusinessObjectList::cast(found);
    }

    IBusinessObjectListManager* manager_ = nullptr;
    IComponent* view_ = nullptr;
    kivtest::LogListener listener_{kiv::Log::instance()};
};

TEST_F(MvcListManagerDefinitions, ADataSetWithoutIdGetsABracedUuidAndIsNotRegistered) {
    ASSERT_EQ(manager_->setDatasetDefine(*parsedRecord(
                  R"(model{ dataset{ string classname="Order"; bool readonly=true; } })")),
              RESULT_OK);
    IComponent* main = nullptr;
    ASSERT_EQ(manager_->getMainList(main), RESULT_OK);
    std::string id;
    IBusinessObjectList::cast(main)->getID(id);
    // The generated id is a braced UUID: 32 hex digits, 4 hyphens and 2 braces make 38 characters.
    ASSERT_EQ(id.size(), 38u);
    EXPECT_EQ(id.front(), '{');
    EXPECT_EQ(id.back(), '}');
    // The generated id is a working key: findList leads back to the very list that getMainList
    // gave.
    EXPECT_EQ(listNamed(id), IBusinessObjectList::cast(main));
    // Starts as false, so the true checked below has to come from the definition's readonly
    // attribute.
    bool readOnly = false;
    IBusinessObjectList::cast(main)->getReadOnly(readOnly);
    EXPECT_TRUE(readOnly);
    // The view hears of lists that were given an id in the definition; a generated id causes no
    // register call.
    EXPECT_TRUE(journalOf(view_).empty());
}

TEST_F(MvcListManagerDefinitions, NestedDataSetsBecomeChildListsAndBadOnesAreSkipped) {
    // The call succeeds although two parts of the definition are unusable: "bad" is nested but has
    // no referencename, and the second top-level data set repeats the id "orders".
    ASSERT_EQ(manager_->setDatasetDefine(*parsedRecord(R"(model{
      dataset{ string id="orders"; string classname="Order";
        lines{ string id="lines"; string classname="Line"; string referencename="lines"; }
        bad{ string id="bad"; string classname="Line"; }
      }
      dataset{ string id="orders"; string classname="Other"; }
    })")),
              RESULT_OK);
    IBusinessObjectList* orders = listNamed("orders");
    ASSERT_NE(orders, nullptr);
    std::string className;
    orders->getMetaClassName(className);
    // The first definition of an id wins; the later "orders" of class "Other" does not replace it.
    EXPECT_EQ(className, "Order");
    int count = 0;
    kiv::mvc::ComponentList children;
    orders->getChildLists(count, children);
    // Two data sets are nested in "orders", but the one without a referencename gives no child
    // list, so one remains.
    ASSERT_EQ(count, 1);
    IBusinessObjectList* lines = listNamed("lines");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(IBusinessObjectList::cast(children[0]), lines);
    EXPECT_EQ(lines->parentList(), orders);
    EXPECT_EQ(listNamed("bad"), nullptr);
    // A parent registers before its children. The repeated "orders" does get as far as the view,
    // which refuses it.
    const std::vector<std::string> registered = {"register orders", "register lines",
                                                 "refuse orders"};
    EXPECT_EQ(journalOf(view_), registered);
    // Both lines come from the one bad child: first the missing attribute, then the failure of the
    // child data set. The refused duplicate adds no line here.
    const std::vector<std::wstring> reports = {
        L"错误：kiv.mvc插件, BusinessObjectListManager_businessObjectListManager::parseDataSet: "
        L"dataset定义中缺少referencename属性",
        L"错误：kiv.mvc插件, BusinessObjectListManager_businessObjectListManager::parseDataSet: "
        L"解析子数据集错误"};
    EXPECT_EQ(logged(), reports);
}

TEST_F(MvcListManagerDefinitions, ATopLevelDataSetWithoutClassStopsTheDefinitions) {
    // A missing classname at top level ends the run: "a" is already built and stays, "b" fails,
    // and "c" is not reached. A bad nested data set, by contrast, is skipped and the call still
    // succeeds.
    EXPECT_EQ(manager_->setDatasetDefine(*parsedRecord(R"(model{
      dataset{ string id="a"; string classname="A"; }
      dataset{ string id="b"; }
      dataset{ string id="c"; string classname="C"; }
    })")),
              RESULT_NONE);
    EXPECT_NE(listNamed("a"), nullptr);
    EXPECT_EQ(listNamed("c"), nullptr);
    const std::vector<std::wstring> reports = {
        L"错误：kiv.mvc插件, BusinessObjectListManager_businessObjectListManager::parseDataSet: "
        L"dataset定义中缺少classname属性",
        L"错误：kiv.mvc插件, BusinessObjectListManager_businessObjectListManager::setUIDefine(): "
        L"parseDataSet() 加载错误"};
    EXPECT_EQ(logged(), reports);
}

// A second definition releases the lists of the first instead of leaving them under old ids.
TEST_F(MvcListManagerDefinitions, ASecondDefinitionReleasesTheFirstLists) {
    ASSERT_EQ(manager_->setDatasetDefine(*parsedRecord(
                  R"(model{ dataset{ string id="a"; string classname="A";
                     b{ string id="b"; string classname="B"; string referencename="bs"; } } })")),
              RESULT_OK);
    // Weak handles are needed because the lists are meant to be destroyed; a raw pointer could not
    // show that and would dangle.
    kiv::ComponentWeakHandle first(listNamed("a"));
    kiv::ComponentWeakHandle nested(listNamed("b"));
    // Proves the handle started out live, so the null found later means a release and not a lookup
    // that failed.
    ASSERT_NE(first.get(), nullptr);
    ASSERT_EQ(manager_->setDatasetDefine(
                  *parsedRecord(R"(model{ dataset{ string id="c"; string classname="C"; } })")),
              RESULT_OK);
    EXPECT_EQ(first.get(), nullptr);
    // The nested list goes together with its parent.
    EXPECT_EQ(nested.get(), nullptr);
    EXPECT_EQ(listNamed("a"), nullptr);
    EXPECT_NE(listNamed("c"), nullptr);
}

// A provider that gives nothing still has the main list refreshed; a remote provider hears of
// the manager and of its removal.
TEST_F(MvcListManagerDefinitions, ARemoteProviderHearsTheManagerThenNull) {
    IComponent* provider = make("kiv.mvctest.SilentRemoteProvider");
    // With neither a provider nor a main list there is nothing to fetch.
    EXPECT_EQ(manager_->getData(), RESULT_NONE);
    ASSERT_TRUE(manager_->installDataProvider(provider));
    // A provider alone is not enough; the result changes once a definition has made a main list.
    EXPECT_EQ(manager_->getData(), RESULT_NONE);
    ASSERT_EQ(manager_->setDatasetDefine(
                  *parsedRecord(R"(model{ dataset{ string id="a"; string classname="A"; } })")),
              RESULT_OK);
    EXPECT_EQ(manager_->getData(), RESULT_OK);
    manager_->uninstallDataProvider(provider);
    // Two entries in all: installing passes the manager and uninstalling passes null. The getData
    // calls and the definition in between leave no trace in the journal.
    const std::vector<std::string> expected = {"manager kiv.mvc.BusinessObjectListManager",
                                               "manager null"};
    EXPECT_EQ(journalOf(provider), expected);
}

// An unreadable definition file is reported with its path; the manager still announces itself
// and keeps the lists it had.
TEST_F(MvcListManagerDefinitions, AnUnreadableDefinitionFileIsReportedAndInitStillAnnounced) {
    ASSERT_EQ(manager_->setDatasetDefine(
                  *parsedRecord(R"(model{ dataset{ string id="a"; string classname="A"; } })")),
              RESULT_OK);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::wstring path = QDir(dir.path()).filePath("broken.xml").toStdWString();
    {
        // The inner block destroys the QFile, which flushes and closes it, before the manager
        // tries to read the path.
        QFile file(QString::fromStdWString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The XML stops inside a tag, so the file exists and opens but cannot be parsed.
        file.write("<model><dataset");
    }
    ASSERT_TRUE(kiv::addResourceDefine("kiv.mvctest.file.brokensets", path, kiv::DEFINE_FILE));
    manager_->setDatasetDefineURL("kiv.mvctest.file.brokensets");
    IComponent* views = make("kiv.mvctest.RecordingViewSet");
    // Connected before the init call, otherwise the announcement would go unheard.
    ASSERT_TRUE(kiv::connectSignal(manager_, kiv::EventId(kiv::mvc::kComponentInitSignal, ""),
                                   views, "onComponentInit", false));
    // The failed load does not become the result of the init; it shows in the log alone.
    EXPECT_EQ(kivtest::call(manager_, "onComponentInit"), RESULT_OK);
    const std::vector<std::wstring> reports = {
        L"错误：BusinessObjectListManagerImpl::onComponentInit: 读取数据集定义 " + path +
        L" 错误！"};
    EXPECT_EQ(logged(), reports);
    EXPECT_EQ(journalOf(views), std::vector<std::string>{"ComponentInit"});
    EXPECT_NE(listNamed("a"), nullptr);
}

TEST_F(MvcListManagerDefinitions, AnInvalidDefinitionIsReported) {
    EXPECT_EQ(manager_->setDatasetDefine(Record::nil()), RESULT_NONE);
    const std::vector<std::wstring> reports = {
        L"错误：kiv.mvc插件, BusinessObjectListManager_businessObjectListManager::setUIDefine(): "
        L"_uiDefine无效"};
    EXPECT_EQ(logged(), reports);
    // A deliberately bogus pointer, never dereferenced: seeing null afterwards proves that
    // getMainList clears its output when it fails.
    IComponent* main = reinterpret_cast<IComponent*>(1);
    EXPECT_EQ(manager_->getMainList(main), RESULT_NONE);
    EXPECT_EQ(main, nullptr);
}

}  // namespace
