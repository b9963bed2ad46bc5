/*
 * Gives a view test its objects on demand: text records become files, files become resource
 * defines, and defines are what the meta manager loads. metaManager() runs that chain once per
 * fixture, and orders() and boundView() both go through it, so a list and a view of one test share
 * the same manager. The manager is kept in meta_, and the files live in dir_, which SetUp checks
 * before a test body runs. After a view has worked, layoutJournal(), contains() and startingWith()
 * pick out what its view model recorded.
 */
#pragma once
// What the tests of the data-grid views share: a meta manager loaded with orders, customers and
// their entities, a list of orders plugged to it, views made by id on the view grid's doubles,
// and the journal of a view's view model.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "kiv.mvc/view/datagridview.h"
#include "kiv.mvc/view/viewimpls.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/data/recordxml.h"
#include "kiv/log/log.h"
#include "kivtest/loglistener.h"
#include "mvclisttesting.h"

namespace mvctest {

// The Order members differ on purpose: qty has a label and a tooltip, name only a label, customer
// only a tooltip, note neither. The datatype of tint is the name of the enum, so renaming Color
// means changing both places. The reference lines is a container, customer is a single one.
inline const char* const kViewMeta = R"T(meta{
  enumdefines{
    e{ string name="Color";
       i{ wstring label="红"; int32 value=1; bool isdefault=true; }
       i{ wstring label="绿"; int32 value=2; } }
  }
  metaclassdefines{
    c{ string name="Order";
       attribute{ string name="qty"; string datatype="integer"; bool required=true;
                  wstring label="数量"; wstring tooltips="件数"; }
       attribute{ string name="name"; string datatype="wstring"; wstring label="名称"; }
       attribute{ string name="tint"; string datatype="Color"; }
       attribute{ string name="note"; string datatype="string"; string constrains="(max 10)"; }
       reference{ string name="customer"; string referencetype="Customer"; wstring tooltips="客户"; }
       reference{ string name="lines"; string referencetype="Line"; bool iscontainer=true; } }
    c{ string name="Customer"; attribute{ string name="title"; string datatype="string"; } }
    c{ string name="Line"; attribute{ string name="amount"; string datatype="double"; } }
  }
})T";

// The two sections differ: the form view has an enum entity and the grid view has none, and the
// grid's Customer has neither render nor editor. The entity name Customer repeats the class that
// Order's customer reference points to.
inline const char* const kViewEntities = R"T(entities{
  formview{
    f{ string name="intbox"; string type="integer"; render{ wstring name="text"; }
       editor{ wstring name="line"; } }
    f{ string name="textbox"; string type="wstring"; render{ wstring name="text"; } }
    f{ string name="notebox"; string type="string"; render{ wstring name="text"; } }
    f{ string name="colorbox"; string type="enum"; render{ wstring name="combo"; } }
    f{ string name="header"; string type="caption"; render{ wstring name="text"; } }
    f{ string name="label"; string type="caption"; render{ wstring name="text"; } }
    f{ string name="Customer"; string type="string";
       editor{ wstring name="object"; string filter="my.Filter"; wstring selectormodule="pick";
               int32 width=30; int32 height=20; } }
  }
  gridview{
    g{ string name="intcell"; string type="integer"; render{ wstring name="text"; } }
    g{ string name="textcell"; string type="wstring"; render{ wstring name="text"; } }
    g{ string name="header"; string type="caption"; render{ wstring name="text"; } }
    g{ string name="label"; string type="caption"; render{ wstring name="text"; } }
    g{ string name="Customer"; string type="string"; }
  }
})T";

class MvcViewTest : public MvcListTest {
protected:
    // GoogleTest skips the test body after a fatal failure here, so no test goes on to write files
    // without a valid directory.
    void SetUp() override {
        MvcListTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        listener_.connectAll();
    }

    std::wstring pathOf(const std::string& name) const {
        return QDir(dir_.path()).filePath(QString::fromStdString(name)).toStdWString();
    }

    // The record as an XML file under a fresh resource define name; the name is returned.
    std::string defineFile(const std::string& name, const kiv::data::Record& record) {
        // The file is written before its path is registered. Failures are only recorded, so an id
        // comes back even then and the caller's load has to be checked too.
        EXPECT_EQ(kiv::writeXML(record, pathOf(name)), kiv::RESULT_OK);
        // The counter is static and so outlives the fixture: ids stay distinct across the tests of
        // one process. Two calls with "meta.xml" in one test get two ids, say view1 and view2, but
        // the same path.
        static int serial = 0;
        const std::string id = "kiv.mvctest.file.view" + std::to_string(++serial);
        EXPECT_TRUE(kiv::addResourceDefine(id, pathOf(name), kiv::DEFINE_FILE));
        return id;
    }

    // Made at the first call and returned from meta_ afterwards. Null means that making it failed,
    // which is already recorded as a test failure; EXPECT is used because ASSERT cannot return
    // from a function with a result.
    kiv::mvc::IMetaManager* metaManager() {
        if (meta_ != nullptr) return meta_;
        meta_ = kiv::mvc::IMetaManager::cast(make(kiv::mvc::kMetaManagerClass));
        EXPECT_NE(meta_, nullptr);
        if (meta_ == nullptr) return nullptr;
        EXPECT_EQ(meta_->loadMetaDefine(defineFile("meta.xml", *parsedRecord(kViewMeta))),
                  kiv::RESULT_OK);
        EXPECT_EQ(meta_->loadEntityDefine(defineFile("entity.xml", *parsedRecord(kViewEntities))),
                  kiv::RESULT_OK);
        return meta_;
    }

    // Orders "g0", "g1", ... with names "n0", ... and quantities 0, 1, ...; cursor on the first.
    kiv::mvc::BusinessObjectListImpl* orders(int count) {
        kiv::mvc::BusinessObjectListImpl* list = filledList(count);
        if (list != nullptr) {
            EXPECT_TRUE(list->installMetaManager(metaManager()));
        }
        return list;
    }

    // A data-set manager that hands out the list as "orders".
    kiv::IComponent* managerOf(kiv::IComponent* list) {
        // The name "orders" is the one that definitions give as dataset and that the navigator
        // test passes to setDataset, so it has to stay the same in all of them.
        kiv::IComponent* manager = make(kiv::mvc::kBusinessObjectListManagerClass);
        auto* lists = kiv::mvc::IBusinessObjectListManager::cast(manager);
        EXPECT_NE(lists, nullptr);
        if (lists != nullptr) {
            EXPECT_EQ(lists->registerList("orders", list), kiv::RESULT_OK);
        }
        return manager;
    }

    template <class View>
    View* view(const char* id) {
        // Null covers both an id that gives no component and a component of another class than
        // View; the id is printed with the failure.
        auto* made = dynamic_cast<View*>(make(id));
        EXPECT_NE(made, nullptr) << id;
        return made;
    }

    // A view with the meta manager plugged and the list plugged directly.
    template <class View>
    View* boundView(const char* id, kiv::IComponent* list) {
        View* made = view<View>(id);
        if (made == nullptr) return nullptr;
        EXPECT_TRUE(made->installPlugToSlot("MetaManager", metaManager()));
        // A null list leaves the slot empty, which gives a view that has its meta manager but no
        // data.
        if (list != nullptr) {
            EXPECT_TRUE(made->installPlugToSlot("BusinessObjectList", list));
        }
        return made;
    }

    // The view model's journal without the entities the meta manager defined in bulk.
    static std::vector<std::string> layoutJournal(kiv::IComponent* view) {
        std::vector<std::string> entries;
        auto* grid = dynamic_cast<kiv::mvc::IDBGridView*>(view);
        // A component that is not a grid view gives an empty journal, the same answer as a grid
        // with nothing recorded.
        if (grid == nullptr) return entries;
        for (const std::string& entry : journalOf(grid->viewModel())) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: an entry that has addCellType further in is kept.
            if (entry.rfind("addCellType", 0) != 0) entries.push_back(entry);
        }
        return entries;
    }

    // Compares whole entries; for the beginning of an entry use startingWith.
    static bool contains(const std::vector<std::string>& entries, const std::string& entry) {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }

    // The entries beginning with the prefix, in order.
    static std::vector<std::string> startingWith(const std::vector<std::string>& entries,
                                                 const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& entry : entries) {
            if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
        }
        return found;
    }

    std::vector<std::wstring> logged() const { return loggedOn(listener_, L"界面"); }

    // Deleted together with its files when the fixture goes, that is, after each test.
    QTemporaryDir dir_;
    kivtest::LogListener listener_{kiv::Log::instance()};
    kiv::mvc::IMetaManager* meta_ = nullptr;
};

}  // namespace mvctest
