// From files to saved objects without a screen: an application folder with a meta definition,
// a data-set definition, local data and the record-file extension; the managers and the
// state-machine control started by name; edits saved to the file, read back, and cancelled.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "kiv/bundle/definelookup.h"
#include "kiv/data/recordxml.h"
#include "mvclisttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using mvctest::parsedRecord;
using mvctest::sameData;

const char* const kMeta = R"(meta{ metaclassdefines{
  c{ string name="Order"; string primarykey="____guid";
     attribute{ string name="qty"; string datatype="integer"; }
     reference{ string name="lines"; string referencetype="Line"; bool iscontainer=true; } }
  c{ string name="Line"; attribute{ string name="qty"; string datatype="integer"; } }
} })";

const char* const kDatasets = R"(model{
  dataset{ string id="orders"; string classname="Order";
    extend{ string componentname="kiv.mvctest.RecordFileListExtend"; }
    lines{ string id="lines"; string classname="Line"; string referencename="lines"; }
  }
})";

const char* const kData = R"(ROOT{
  Order{ string ____guid="o1"; int32 qty=1;
         lines{ Line{ string ____guid="l1"; int32 qty=10; } Line{ string ____guid="l2"; int32 qty=20; } } }
  Order{ string ____guid="o2"; int32 qty=2; lines{} }
  Order{ string ____guid="o3"; int32 qty=3; lines{ Line{ string ____guid="l3"; int32 qty=30; } } }
})";

// The objects of two nodes, whatever the nodes carry themselves.
bool sameObjects(const Record& a, const Record& b) {
    if (a.count() != b.count()) return false;
    for (unsigned int i = 0; i < a.count(); ++i) {
        if (!sameData(a.at(i), b.at(i))) return false;
    }
    return true;
}

class MvcListEndToEnd : public mvctest::MvcListTest {
protected:
    void SetUp() override {
        MvcListTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }

    std::wstring pathOf(const char* name) const {
        return QDir(dir_.path()).filePath(QString::fromUtf8(name)).toStdWString();
    }

    std::string define(const char* name, const Record& record) {
        EXPECT_EQ(kiv::writeXML(record, pathOf(name)), RESULT_OK);
        static int serial = 0;
        const std::string id = "kiv.mvctest.file.app" + std::to_string(++serial);
        EXPECT_TRUE(kiv::addResourceDefine(id, pathOf(name), kiv::DEFINE_FILE));
        return id;
    }

    // Starts the application's managers and control as a module would, by name.
    kiv::mvc::BusinessObjectListImpl* started() {
        IComponent* meta = make(kiv::mvc::kMetaManagerClass);
        IComponent* lists = make(kiv::mvc::kBusinessObjectListManagerClass);
        IComponent* provider = make("kiv.mvc.LocalDataProvider");
        IComponent* control = make(kiv::mvc::kStateMachineControlClass);
        kiv::mvc::IMetaManager::cast(meta)->setMetaDefine(define("meta.xml", *parsedRecord(kMeta)));
        kiv::mvc::IMetaManager::cast(meta)->setEntityDefine(
            define("entity.xml", *parsedRecord("entities{}")));
        auto* manager = kiv::mvc::IBusinessObjectListManager::cast(lists);
        manager->setDatasetDefineURL(define("datasets.xml", *parsedRecord(kDatasets)));
        const std::string data = define("data.xml", *parsedRecord(kData));
        kiv::mvc::ILocalDataProvider::cast(provider)->setDataURL(data);
        // The extension's file holds what the local data file holds.
        Record stored;
        EXPECT_EQ(kiv::readXML(pathOf("data.xml"), false, false, stored), RESULT_OK);
        EXPECT_TRUE(stored.writeToRecordFile(pathOf("orders.rec")));
        EXPECT_TRUE(manager->installMetaManager(meta));
        EXPECT_TRUE(manager->installDataProvider(provider));
        auto* machine = kiv::mvc::IMVCStateMachineControl::cast(control);
        machine->setDatasetManager(lists);
        machine->setMetaManager(meta);
        EXPECT_EQ(kivtest::call(meta, "onComponentInit"), RESULT_OK);
        EXPECT_EQ(kivtest::call(lists, "onComponentInit"), RESULT_OK);
        EXPECT_EQ(kivtest::call(control, "onComponentInit"), RESULT_OK);
        EXPECT_EQ(kivtest::call(control, "getData"), RESULT_OK);
        IComponent* main = nullptr;
        EXPECT_EQ(manager->getMainList(main), RESULT_OK);
        auto* list = dynamic_cast<kiv::mvc::BusinessObjectListImpl*>(main);
        if (list == nullptr) return nullptr;
        list->setPrompts(&prompts_);
        std::wstring file = pathOf("orders.rec");
        EXPECT_EQ(kivtest::call(list->getPlug("BusinessObjectListExtend"), "setFile", file),
                  RESULT_OK);
        IComponent* lines = nullptr;
        EXPECT_EQ(manager->findList("lines", lines), RESULT_OK);
        lines_ = dynamic_cast<kiv::mvc::BusinessObjectListImpl*>(lines);
        return list;
    }

    // An attribute change, a new order, a deleted order and a new line of the first order;
    // the new objects' guids end in the round's mark.
    void mixedEdits(kiv::mvc::BusinessObjectListImpl* list, const std::string& mark, int qty) {
        ASSERT_EQ(list->modifyAttribute("o1", "qty", Variant(qty)), RESULT_OK);
        Record order("Order");
        order.setValueByName("____guid", "o4" + mark);
        order.setValueByName("qty", 4);
        order.push("lines");
        ASSERT_EQ(list->appendObject(order), RESULT_OK);
        ASSERT_EQ(list->deleteObject(1), RESULT_OK);
        ASSERT_EQ(list->moveTo(0, false), RESULT_OK);
        Record line("Line");
        line.setValueByName("____guid", "l9" + mark);
        line.setValueByName("qty", 90);
        ASSERT_NE(lines_, nullptr);
        ASSERT_EQ(lines_->appendObject(line), RESULT_OK);
    }

    QTemporaryDir dir_;
    kiv::mvc::BusinessObjectListImpl* lines_ = nullptr;
};

TEST_F(MvcListEndToEnd, SavedEditsReadBackEqualAndCancelGivesTheOriginal) {
    kiv::mvc::BusinessObjectListImpl* list = started();
    ASSERT_NE(list, nullptr);
    int count = 0;
    list->getCount(count);
    ASSERT_EQ(count, 3);
    mixedEdits(list, "a", 11);
    ASSERT_EQ(list->onSaveAction(), RESULT_OK);
    EXPECT_TRUE(prompts_.shown.empty());
    ASSERT_EQ(list->onSaveSuccess(Record()), RESULT_OK);
    Record edited;
    edited.copyFrom(rootOf(list), true);
    ASSERT_EQ(list->load(), RESULT_OK);
    EXPECT_TRUE(sameObjects(rootOf(list), edited));
    list->getCount(count);
    EXPECT_EQ(count, 3);

    ASSERT_EQ(list->moveTo(0, false), RESULT_OK);
    Record saved;
    saved.copyFrom(rootOf(list), true);
    mixedEdits(list, "b", 12);
    EXPECT_FALSE(sameObjects(rootOf(list), saved));
    ASSERT_EQ(list->cancel(), RESULT_OK);
    EXPECT_TRUE(sameObjects(rootOf(list), saved));
}

}  // namespace
