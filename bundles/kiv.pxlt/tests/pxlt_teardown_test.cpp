// What every class of the bundle leaves behind when it goes: no plug slot still registered with
// a plugged component (released afterwards, AddressSanitizer would see a slot freed with its
// owner), no slot touched again after its plug went first, no observer registration with the
// document of the editor it followed, and the singletons it used still alive.

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "applicationtesting.h"
#include "componenteditortesting.h"
#include "kiv.pxlt/docks/objecttreeviewimpl.h"
#include "kiv.pxlt/docks/propertyview1impl.h"
#include "kiv.pxlt/docks/propertyviewimpl.h"
#include "kiv.pxlt/docks/scripttreeviewimpl.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundletesting.h"
#include "kivtest/kpccall.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;

class TeardownTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        kivtest::useRunTreeLibrary();
        util = make("kiv.pxlt.PxlUtil");
        pxlttest::saveLibraryFolders(util);
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PxltComponentTest::TearDown();
    }

    // A component for the slot's interface, released by the test.
    IComponent* plugFor(const std::string& slot, const std::string& owner) {
        if (slot == "PXLFolder") return kiv::createComponent("kiv.pxlt.PXLFolder", nullptr);
        if (slot == "FocusGroup") return kiv::createComponent("kiv.gui.FocusGroup", nullptr);
        if (slot == "MenuButton") return kiv::createComponent("kiv.gui.Button", nullptr);
        if (slot == "ToolBoxContainer") {
            return kiv::createComponent("kiv.gui.FrameContainer", nullptr);
        }
        // The browser takes the designer's own application, the others any workbench one.
        if (owner != "kiv.pxlt.PXLFolder") {
            return kiv::createComponent("kiv.workbenchtest.Application", nullptr);
        }
        return pxlttest::makeQuietApplication();
    }
    // The owner with each slot filled, the plugs in slot order.
    IComponent* filled(const std::string& id, const std::vector<std::string>& slots,
                       std::vector<IComponent*>& plugs) {
        IComponent* owner = kiv::createComponent(id, nullptr);
        EXPECT_NE(owner, nullptr) << id;
        if (owner == nullptr) return nullptr;
        for (const std::string& slot : slots) {
            IComponent* plug = plugFor(slot, id);
            EXPECT_NE(plug, nullptr) << slot;
            if (plug == nullptr) continue;
            plugs.push_back(plug);
            EXPECT_TRUE(owner->installPlugToSlot(slot, plug)) << id << " " << slot;
        }
        return owner;
    }
    static std::vector<IComponent*> listed(IComponent* owner,
                                           const std::vector<std::string>& slots) {
        std::vector<IComponent*> out;
        for (const std::string& slot : slots) owner->getPlugs(slot, out);
        return out;
    }

    IComponent* util = nullptr;
};

struct SlotsOfClass {
    const char* id;
    std::vector<std::string> slots;
};

const std::vector<SlotsOfClass> kSlotsOfClasses = {
    {"kiv.pxlt.ExploreView", {"PXLFolder", "Application"}},
    {"kiv.pxlt.ObjectTreeView", {"PXLFolder", "Application"}},
    {"kiv.pxlt.ScriptTreeView", {"PXLFolder", "Application"}},
    {"kiv.pxlt.PropertyView", {"PXLFolder", "Application"}},
    {"kiv.pxlt.PropertyView1", {"PXLFolder", "Application"}},
    {"kiv.pxlt.UndoRedoView", {"Application"}},
    {"kiv.pxlt.PXLEditor", {"Application"}},
    {"kiv.pxlt.PxlView", {"FocusGroup", "Application"}},
    {"kiv.pxlt.DataEditor", {"FocusGroup", "Application"}},
    {"kiv.pxlt.ImageView", {"FocusGroup", "Application"}},
    {"kiv.pxlt.PXLFolder", {"Application", "MenuButton", "ToolBoxContainer"}},
};

// Released with every slot filled, the owner leaves nothing registered with its plugs: they go
// afterwards without reaching it. Plugs released first each empty their slot, and the owner's
// own release later finds the slots empty.
TEST_F(TeardownTest, EveryClassLeavesNoSlotBehindWhicheverSideGoesFirst) {
    for (const SlotsOfClass& row : kSlotsOfClasses) {
        for (bool ownerFirst : {true, false}) {
            SCOPED_TRACE(std::string(row.id) + (ownerFirst ? " owner first" : " plugs first"));
            std::vector<IComponent*> plugs;
            IComponent* owner = filled(row.id, row.slots, plugs);
            ASSERT_NE(owner, nullptr);
            EXPECT_EQ(listed(owner, row.slots), plugs);
            if (ownerFirst) owner->release();
            for (IComponent* plug : plugs) plug->release();
            if (!ownerFirst) {
                EXPECT_EQ(listed(owner, row.slots),
                          std::vector<IComponent*>(row.slots.size(), nullptr));
                owner->release();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Views, editors and the browser let go of the singletons they hold, which stay alive.
TEST_F(TeardownTest, SingletonsOutliveTheComponentsThatHoldThem) {
    IComponent* workbench = make("kiv.workbench.Workbench");
    ASSERT_NE(workbench, nullptr);
    for (const char* id : {"kiv.pxlt.PropertyView", "kiv.pxlt.PropertyView1", "kiv.pxlt.PXLEditor",
                           "kiv.pxlt.PXLFolder"}) {
        SCOPED_TRACE(id);
        IComponent* holder = kiv::createComponent(id, nullptr);
        ASSERT_NE(holder, nullptr);
        holder->release();
        EXPECT_EQ(kiv::createComponent("kiv.pxlt.PxlUtil", nullptr), util);
        EXPECT_EQ(kiv::createComponent("kiv.workbench.Workbench", nullptr), workbench);
    }
}

const char* const kDrawing =
    "r{ define{ singleton=false; }\n"
    "  content{ rectangle{ id=\"r1\"; base={ x=10; y=10 } width=20; height=20; } } }";

class DocumentViewTeardownTest : public TeardownTest {
protected:
    void SetUp() override {
        TeardownTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        kiv::appendResourceAlias(L"pxltgone", folder_.path().toStdWString());
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(kDrawing));
        ASSERT_TRUE(
            kx::writePxlFile(folder_.path().toStdWString() + L"/comp.pxl", tree, kx::PXL_TEXT));
    }

    // Made here, like the editor: the views find the editor's document by its C++ type.
    template <class View>
    static IComponent* makeView(const char* classId) {
        kiv::MetaObject* meta = kiv::ComponentFactory::instance().findMetaObject(classId);
        EXPECT_NE(meta, nullptr) << classId;
        return meta != nullptr ? new View(meta, nullptr) : nullptr;
    }

    QTemporaryDir folder_;
};

TEST_F(DocumentViewTeardownTest, AViewThatGoesLeavesNoObserverWithTheDocument) {
    using kiv::pxlt::PXLFileImpl;
    const std::vector<std::pair<const char*, std::function<IComponent*()>>> views = {
        {"object tree",
         [] { return makeView<kiv::pxlt::ObjectTreeViewImpl>("kiv.pxlt.ObjectTreeView"); }},
        {"script tree",
         [] { return makeView<kiv::pxlt::ScriptTreeViewImpl>("kiv.pxlt.ScriptTreeView"); }},
        {"property grid",
         [] { return makeView<kiv::pxlt::PropertyViewImpl>("kiv.pxlt.PropertyView"); }},
        {"binding view",
         [] { return makeView<kiv::pxlt::PropertyView1Impl>("kiv.pxlt.PropertyView1"); }},
    };
    kivtest::OwnedComponent editor(pxlttest::makeComponentEditor(L":pxltgone/comp.pxl"));
    ASSERT_NE(editor, nullptr);
    auto* document =
        dynamic_cast<PXLFileImpl*>(kiv::pxlt::IPXLEditor::cast(editor.get())->pxlFile());
    ASSERT_NE(document, nullptr);
    for (const auto& [what, make] : views) {
        SCOPED_TRACE(what);
        IComponent* view = make();
        ASSERT_NE(view, nullptr);
        IComponent* followed = editor.get();
        EXPECT_EQ(kivtest::call(view, "setEditor", followed), kiv::RESULT_OK);
        EXPECT_EQ(document->observerCount(), 1u);
        view->release();
        EXPECT_EQ(document->observerCount(), 0u);
        // The document still tells its observers of a new selection: nobody is left.
        pxlttest::drawingOf(editor.get()).setSelectionByObject({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
