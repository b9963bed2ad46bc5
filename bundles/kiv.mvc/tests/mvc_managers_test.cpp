// The style manager filling its style table from a style-define file, the local data provider
// handing its data record out, and a module file starting the meta and style managers from
// their definition files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid/gridids.h"
#include "kiv.mvc/imodel.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using mvctest::parsedRecord;
using Journal = std::vector<std::string>;

// Drives the style manager, the meta manager, the local data provider and the list manager's plug
// slots through files written to a temporary folder. A test writes a record as XML, registers the
// path under a resource define, hands the define's name to the component and then calls its init.
// Results are read from the journals of recording components, so a recorder has to be connected
// before the init that it should hear. The last test puts the same pieces together from a module
// file instead of by hand.
class MvcManagers : public mvctest::MvcTest {
protected:
    void SetUp() override {
        MvcTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }

    std::wstring pathOf(const std::string& fileName) const {
        return QDir(dir_.path()).filePath(QString::fromStdString(fileName)).toStdWString();
    }

    // A resource define for a file of the folder (written as XML when a record is given).
    std::string defineFile(const std::string& fileName, const Record* record) {
        // Without a record no file is written: the define then points at whatever the test put
        // there itself, or at nothing, which is how the failure cases are set up.
        if (record != nullptr) {
            EXPECT_EQ(kiv::writeXML(*record, pathOf(fileName)), RESULT_OK);
        }
        // Static, so that defines made by different tests in one process get different names even
        // when their file names are the same.
        static int serial = 0;
        const std::string name = "kiv.mvctest.file.managed" + std::to_string(++serial);
        EXPECT_TRUE(kiv::addResourceDefine(name, pathOf(fileName), kiv::DEFINE_FILE));
        return name;
    }

    // The recording view set, hearing the component's "ComponentInit".
    IComponent* hearing(IComponent* component) {
        // Call this before init; a signal sent earlier is not recorded.
        IComponent* views = make("kiv.mvctest.RecordingViewSet");
        EXPECT_TRUE(kiv::connectSignal(component, kiv::EventId(kiv::mvc::kComponentInitSignal, ""),
                                       views, "onComponentInit", false));
        return views;
    }

    // Calls the handler directly through kpc. The argument array still needs its count slot, here
    // saying zero arguments. The handler's own result is returned, which tells whether the
    // definition was loaded.
    static kiv::RESULT init(IComponent* component) {
        void* none[] = {kiv::ProcArgs::countSlot(0)};
        return component->kpc("onComponentInit", none);
    }

    // Removes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(MvcManagers, StylesAreMadeOrUpdatedByNameInFileOrder) {
    struct Case {
        const char* define;
        Journal table;
    };
    // In the second case a repeated name goes through createStyle again and is loaded with the
    // second entry's attributes, in file order. The name itself is not among the loaded
    // attributes. In the third case neither entry has a name, so the table is not touched, but the
    // init still succeeds and is announced.
    const std::vector<Case> cases = {
        {"styles{}", {}},
        {R"(styles{ s{ string name="head"; string font="A"; }
                    s{ string name="head"; string colour="red"; string font="B"; } })",
         {"createStyle head", "load head font=A", "createStyle head",
          "load head colour=red font=B"}},
        {R"(styles{ s{ string font="A"; } t{} })", {}},
    };
    for (const Case& c : cases) {
        // A new manager for each case keeps the journals of earlier cases out of the comparison.
        IComponent* manager = make(kiv::mvc::kStyleManagerClass);
        IComponent* views = hearing(manager);
        auto* styles = kiv::interfaceCast<kiv::mvc::IStyleManager>(
            manager, kiv::mvc::IStyleManager::kInterfaceId);
        ASSERT_NE(styles, nullptr);
        // The parsed record is a temporary that lives until the end of this statement; defineFile
        // has written it out by then, so passing its raw pointer is fine. The same styles.xml is
        // overwritten for each case.
        styles->setStyleDefine(defineFile("styles.xml", parsedRecord(c.define).get()));
        EXPECT_EQ(init(manager), RESULT_OK) << c.define;
        EXPECT_EQ(journalOf(styles->styleTable()), c.table) << c.define;
        EXPECT_EQ(journalOf(views), Journal{"ComponentInit"}) << c.define;
    }
}

TEST_F(MvcManagers, AnUnreadableStyleFileSendsNothing) {
    IComponent* manager = make(kiv::mvc::kStyleManagerClass);
    IComponent* views = hearing(manager);
    auto* styles =
        kiv::interfaceCast<kiv::mvc::IStyleManager>(manager, kiv::mvc::IStyleManager::kInterfaceId);
    {
        // The block closes the file, and so flushes it, before any define pointing to it is read.
        QFile file(QString::fromStdWString(pathOf("broken.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<styles><s name=");
    }
    // Covers different ways to fail: a file cut off inside a tag, a define whose file does not
    // exist, and a name that was never registered.
    const std::string defines[] = {defineFile("broken.xml", nullptr),
                                   defineFile("missing.xml", nullptr), "no.such.define", ""};
    for (const std::string& define : defines) {
        styles->setStyleDefine(define);
        EXPECT_EQ(init(manager), RESULT_NONE) << define;
    }
    // Checked once after the loop, which covers all the attempts. Unlike the list manager, which
    // announces itself even when its definition cannot be read, the style manager stays silent.
    EXPECT_TRUE(journalOf(views).empty());
    EXPECT_TRUE(journalOf(styles->styleTable()).empty());
}

TEST_F(MvcManagers, TheLocalDataProviderKeepsItsRecordAndItsAddress) {
    IComponent* component = make("kiv.mvc.LocalDataProvider");
    auto* provider = kiv::interfaceCast<kiv::mvc::ILocalDataProvider>(
        component, kiv::mvc::ILocalDataProvider::kInterfaceId);
    ASSERT_NE(provider, nullptr);
    kiv::data::RecordRef out;
    // No data URL has been set yet, so there is nothing to read and the output reference stays
    // empty.
    EXPECT_EQ(provider->getData(out), RESULT_NONE);
    EXPECT_TRUE(out.isEmpty());

    const std::string define =
        defineFile("data.xml", parsedRecord(R"(Data{ Item{ int32 Id=1; } })").get());
    provider->setDataURL(define);
    ASSERT_EQ(provider->getData(out), RESULT_OK);
    ASSERT_FALSE(out.isEmpty());
    // Kept as a raw address on purpose: the checks below compare it to show that the provider
    // refills one record instead of making a new one for each read.
    Record* first = &out.record();
    EXPECT_EQ(first->keyword(), "Data");
    ASSERT_EQ(first->count(), 1u);
    EXPECT_EQ(first->at(0).keyword(), "Item");

    // The file changes: a second read shows it at the same address.
    ASSERT_EQ(kiv::writeXML(*parsedRecord(R"(Data{ Item{} Item{} })"), pathOf("data.xml")),
              RESULT_OK);
    kiv::data::RecordRef again;
    ASSERT_EQ(provider->getData(again), RESULT_OK);
    EXPECT_EQ(&again.record(), first);
    // The first reference shows the new content too: the count went from one Item to two without
    // asking for it again.
    EXPECT_EQ(first->count(), 2u);

    // A failed read leaves the record the list shows as it was.
    {
        QFile file(QString::fromStdWString(pathOf("data.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Cut off inside a tag, so the read fails in the parser after the file was found.
        file.write("<Data><Item");
    }
    // A fresh reference, so that being empty afterwards says something about the failed call and
    // not about an earlier result.
    kiv::data::RecordRef failed;
    EXPECT_EQ(provider->getData(failed), RESULT_NONE);
    EXPECT_TRUE(failed.isEmpty());
    // The count is still two, from the last good read, so the provider does not clear its record
    // before it knows that the new content can be parsed.
    EXPECT_EQ(first->count(), 2u);
    EXPECT_EQ(&out.record(), first);

    IComponent* receiver = nullptr;
    // A null receiver and a nil argument are accepted; the request still answers RESULT_OK.
    EXPECT_EQ(provider->request(receiver, 0, Record::nil()), RESULT_OK);
}

// "request" by name calls the receiver's "onDataRequest" with the provider, the receiver and
// the argument; a null receiver or one without the callback hears nothing, and the answer is 3.
TEST_F(MvcManagers, TheLocalDataProviderCallsItsReceiverBack) {
    IComponent* provider = make("kiv.mvc.LocalDataProvider");
    IComponent* receiver = make("kiv.mvctest.DataRequestReceiver");
    std::unique_ptr<Record> argument = parsedRecord(R"(ask{ string what="orders"; })");
    int reserved = 0;
    // Asked twice to show that each request leads to exactly one callback, with no merging of
    // equal requests.
    EXPECT_EQ(kivtest::call(provider, "request", receiver, reserved, *argument), RESULT_OK);
    EXPECT_EQ(kivtest::call(provider, "request", receiver, reserved, *argument), RESULT_OK);
    // The parts of an entry are the provider's class, "self" for the receiver being passed to
    // itself, the argument's keyword and the value of its "what" attribute.
    const Journal twice = {"request kiv.mvc.LocalDataProvider self {ask} orders",
                           "request kiv.mvc.LocalDataProvider self {ask} orders"};
    EXPECT_EQ(journalOf(receiver), twice);

    // The cast is needed because a braced list of nullptr and a component pointer has no common
    // type to deduce.
    for (IComponent* other : {static_cast<IComponent*>(nullptr), make("kiv.mvc.Excel")}) {
        EXPECT_EQ(kivtest::call(provider, "request", other, reserved, *argument), RESULT_OK);
    }
    // The journal still holds the two earlier entries, so neither of these calls reached the
    // receiver.
    EXPECT_EQ(journalOf(receiver), twice);
}

// The data-provider feature is what serves "getData" and "request": the local provider plugs
// into the list manager's slot by name, a component without them does not.
TEST_F(MvcManagers, TheDataProviderSlotTakesWhatServesTheFeaturesProcedures) {
    IComponent* manager = make(kiv::mvc::kBusinessObjectListManagerClass);
    auto* lists = kiv::mvc::IBusinessObjectListManager::cast(manager);
    ASSERT_NE(lists, nullptr);
    IComponent* provider = make("kiv.mvc.LocalDataProvider");
    EXPECT_TRUE(manager->installPlugToSlot("dataProvider", provider));
    EXPECT_EQ(lists->dataProvider(), provider);
    EXPECT_EQ(manager->getPlug("dataProvider"), provider);
    // The slot answers true even for a component that does not serve the feature, so the return
    // value does not prove that a provider is in place. The earlier provider is gone all the same,
    // as dataProvider shows.
    EXPECT_TRUE(manager->installPlugToSlot("dataProvider", make("kiv.mvc.Excel")));
    EXPECT_EQ(lists->dataProvider(), nullptr);
}

// A removal naming the provider's slot empties it whatever it names; one naming no slot only
// when it names the provider (or nothing), while the meta manager goes by its kind.
TEST_F(MvcManagers, TheListManagerLetsGoOfItsProviderOnlyWhenTheRemovalReachesIt) {
    IComponent* manager = make(kiv::mvc::kBusinessObjectListManagerClass);
    auto* lists = kiv::mvc::IBusinessObjectListManager::cast(manager);
    ASSERT_NE(lists, nullptr);
    IComponent* provider = make("kiv.mvc.LocalDataProvider");
    IComponent* meta = make("kiv.mvc.MetaManager");
    ASSERT_TRUE(manager->installPlugToSlot("dataProvider", provider));
    ASSERT_TRUE(manager->installPlugToSlot("metaManager", meta));
    // The meta manager slot does turn down a component of the wrong kind, and the one already held
    // stays.
    EXPECT_FALSE(manager->installPlugToSlot("metaManager", provider));
    // No slot is named, so the component decides: the meta manager is let go and the provider,
    // which is not the one named, stays.
    manager->uninstallPlugFromSlot("", meta);
    EXPECT_EQ(lists->dataProvider(), provider);
    std::vector<IComponent*> held;
    // The slot was installed as "metaManager" and is asked for in capitals, so slot names are
    // matched without regard to case.
    ASSERT_TRUE(manager->getPlugs("METAMANAGER", held));
    // An emptied slot answers with one null entry, not with an empty vector.
    EXPECT_EQ(held, std::vector<IComponent*>{nullptr});
    manager->uninstallPlugFromSlot("", provider);
    EXPECT_EQ(lists->dataProvider(), nullptr);
    ASSERT_TRUE(manager->installPlugToSlot("dataProvider", provider));
    // Here the slot is named, so it is emptied although the component passed is not the one it
    // holds.
    manager->uninstallPlugFromSlot("dataProvider", meta);
    EXPECT_EQ(lists->dataProvider(), nullptr);
    ASSERT_TRUE(manager->installPlugToSlot("dataProvider", provider));
    ASSERT_TRUE(manager->installPlugToSlot("metaManager", meta));
    // With neither slot nor component named, the removal reaches both slots; both were filled
    // again just before to show it.
    manager->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(lists->dataProvider(), nullptr);
    // Emptied first, so that the comparison sees the answer of the second call alone.
    held.clear();
    ASSERT_TRUE(manager->getPlugs("metaManager", held));
    EXPECT_EQ(held, std::vector<IComponent*>{nullptr});
}

TEST_F(MvcManagers, AModuleStartsTheMetaAndStyleManagersFromTheirFiles) {
    const std::string meta = defineFile("e2e.meta.xml", parsedRecord(R"(meta{
      metaclassdefines{ c{ string name="Device";
        attribute{ string name="id"; string datatype="integer"; } } } })")
                                                            .get());
    // The form view lists "b" before "a" on purpose; the order in which the view model later
    // receives them tells whether file order or name order is used.
    const std::string entity = defineFile("e2e.entity.xml", parsedRecord(R"(entity{
      formators{ f{ wstring name="money"; string component="kiv.mvc.DoubleFormator"; } }
      formview{
        f{ string name="b"; string type="integer"; editor{ wstring name="spin"; } }
        f{ string name="a"; string type="string"; render{ wstring name="text"; } } } })")
                                                                .get());
    const std::string style =
        defineFile("e2e.style.xml",
                   parsedRecord(R"(styles{ s{ string name="head"; string font="A"; } })").get());
    // The generated define names are spliced into the module text, so the three definition files
    // have to be registered before this string is built. Both init assembles lead to the same
    // "views" component.
    const std::string module = std::string(R"(v0001t
screen{
  bool valid=true;
  content{
    components{
      views{ string component="kiv.mvctest.RecordingViewSet"; }
      meta{ string component="kiv.mvc.MetaManager";
            properties{ MetaDefine{ string _metaDefineID=")") +
                               meta + R"("; }
                        EntityDefine{ string _entityDefineID=")" +
                               entity + R"("; } } }
      styles{ string component="kiv.mvc.StyleManager";
              properties{ StyleDefine{ string _styleDefine=")" +
                               style + R"("; } } }
    }
    assembles{
      init{ string from="meta"; string to="views"; string slot="onComponentInit"; }
      init{ string from="styles"; string to="views"; string slot="onComponentInit"; }
    }
  }
}
)";
    {
        // Written in a block of its own so that the file is complete on disk when the module is
        // loaded.
        QFile file(QString::fromStdWString(pathOf("managers.jm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(module.c_str());
    }
    // The alias makes the temporary folder reachable as ":mvcmanagers/", the form used for the
    // module's name in the next step.
    ASSERT_TRUE(kiv::appendResourceAlias(L"mvcmanagers", dir_.path().toStdWString()));
    IComponent* screen = make(":mvcmanagers/managers.jm");
    ASSERT_NE(screen, nullptr);
    IComponent* parts[3] = {nullptr, nullptr, nullptr};
    // The order fixes the indexes used below: 0 is the recorder, 1 the meta manager and 2 the
    // style manager.
    const char* paths[3] = {"views", "meta", "styles"};
    for (int i = 0; i < 3; ++i) {
        std::string path = paths[i];
        ASSERT_EQ(kivtest::call(screen, "getComponentByPath", path, parts[i]), RESULT_OK);
        ASSERT_NE(parts[i], nullptr) << path;
    }
    // Init is called by hand for each manager; the recorder then holds two entries, one from each
    // of the two connections made by the module.
    EXPECT_EQ(init(parts[1]), RESULT_OK);
    EXPECT_EQ(init(parts[2]), RESULT_OK);
    EXPECT_EQ(journalOf(parts[0]), (Journal{"ComponentInit", "ComponentInit"}));
    auto* manager =
        kiv::interfaceCast<kiv::mvc::IMetaManager>(parts[1], kiv::mvc::IMetaManager::kInterfaceId);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->hasBusinessObjectMeta("Device"), RESULT_OK);
    // The formator from the entity file is passed on to the database factory under its name,
    // together with its component class.
    EXPECT_EQ(journalOf(manager->dbFactory()),
              Journal{"registerFormator money kiv.mvc.DoubleFormator"});
    IComponent* model = make(kiv::grid::kViewModelClass);
    ASSERT_EQ(manager->installFormViewDefines(model), RESULT_OK);
    // The cell types arrive as a, then b, although the file has b first, so they are handed over
    // by name.
    EXPECT_EQ(journalOf(model), (Journal{"addCellType a string", "addCellType b integer"}));
    auto* styles = kiv::interfaceCast<kiv::mvc::IStyleManager>(
        parts[2], kiv::mvc::IStyleManager::kInterfaceId);
    // The same outcome as when a style define is set by hand, here reached through the property in
    // the module file.
    EXPECT_EQ(journalOf(styles->styleTable()), (Journal{"createStyle head", "load head font=A"}));
}

}  // namespace
