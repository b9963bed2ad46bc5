// The script tree's picks open script sections, offscreen: a component editor on a fixture
// component with the script tree view attached; the nodes of the document's script tree reach
// the view's "openSection" as its module sends them (a pick without making the entry, an
// activation with), and the editor's script tab shows the section the node stands for. Code
// typed into the shown section is saved into the drawing file. The module's side runs in the
// designers' end-to-end tests.

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <string>

#include "componenteditortesting.h"
#include "kiv.pxlt/docks/scripttreeviewimpl.h"
#include "kiv.pxlt/editor/luascriptor.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv.pxlt/script/luascriptsection.h"
#include "kiv.pxlt/script/scintillaedit.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentfactory.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"
#include "kx/base/appinfo.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;

const char* const kScriptedComponent = R"(r{ define{ singleton=false; }
  interface{ properties{ level{ type="real"; access=3; } }
             services{ reset{ } } }
  script{ custom=<?local k = 2?>
          onInit{ code=<?x = 1?> } }
  content{ rectangle{ id="r1"; base={ x=40; y=10 } width=20; height=20; } } })";

class ScriptTreeSectionsTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        kivtest::useRunTreeLibrary();
        ASSERT_TRUE(folder_.isValid());
        const std::wstring folder = folder_.path().toStdWString();
        kiv::appendResourceAlias(L"pxltsections", folder);
        file_ = folder + L"/comp.pxl";
        kx::Data component;
        ASSERT_TRUE(component.readFromString(kScriptedComponent));
        ASSERT_TRUE(kx::writePxlFile(file_, component, kx::PXL_TEXT));
        make("kiv.pxlt.PxlUtil");
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.ScriptTreeView");
        ASSERT_NE(meta, nullptr);
        view = new kiv::pxlt::ScriptTreeViewImpl(meta, nullptr, L"kiv.pxltdoc.TreeModule");
        editor = pxlttest::makeComponentEditor(L":pxltsections/comp.pxl");
        ASSERT_NE(editor, nullptr);
        document = kiv::pxlt::IPXLEditor::cast(editor)->pxlFile();
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(kivtest::call(view, "setEditor", editor), RESULT_OK);
    }
    void TearDown() override {
        if (view != nullptr) {
            kivtest::call(view, "clearEditor", editor);
            view->release();
        }
        if (editor != nullptr) editor->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PxltComponentTest::TearDown();
        kx::appInfo().resourceAliases.erase(L"pxltsections");
    }

    kiv::pxlt::LuaScriptor* scriptEditor() {
        for (QWidget* up = kiv::pxlt::PXLEditorImpl::pxlView(editor); up != nullptr;
             up = up->parentWidget()) {
            if (auto* ui = dynamic_cast<kiv::pxlt::PXLWidget*>(up)) return ui->scriptEditor();
        }
        return nullptr;
    }
    // The node at the dotted path of the document's script tree, as the module is given it.
    void treeNode(const std::string& path, Record& node) {
        Record tree("tree");
        int mode = 0;
        kivtest::call(document, "fillScriptTree", mode, tree);
        node.copyFrom(tree.const_atPathBy(path, '.'), true);
    }
    // The node as the shipped module sends it for a pick (create false) or an activation
    // (create true), by the view's procedure.
    kiv::RESULT pick(const std::string& path, bool activated) {
        Record node;
        treeNode(path, node);
        node.setValueByName("_create", activated);
        return kivtest::call(view, "openSection", node);
    }
    // Clears the script tab (the section of request 255).
    void clearScriptTab() {
        int none = 255;
        std::string name;
        bool create = false;
        bool created = false;
        kivtest::call(document, "openScriptSection", none, name, create, created);
    }
    bool hasHandler(const char* handler) {
        Record node;
        treeNode(handler, node);
        bool hasCode = false;
        node.getValueByName("hasCode", hasCode);
        return hasCode;
    }

    QTemporaryDir folder_;
    std::wstring file_;
    IComponent* editor = nullptr;
    IComponent* document = nullptr;
    kiv::pxlt::ScriptTreeViewImpl* view = nullptr;
};

TEST_F(ScriptTreeSectionsTest, ANodeOpensItsSectionAndOnlyAnActivationMakesAMissingOne) {
    struct Case {
        const char* path;
        bool activated;
        int kind;  // the section shown afterwards; 15: the tab stays cleared
        const char* code;
    };
    const Case cases[] = {
        {"onInit", false, 6, "x = 1"},
        {"onInit", true, 6, "x = 1"},
        {"customCode", false, 13, "local k = 2"},
        // A pick of a handler without code shows nothing and makes nothing.
        {"onRun", false, 15, ""},
        {"onRun", true, 7, ""},
        {"interface.properties.level.onGet", true, 1, ""},
        {"interface.properties.level.onSet", true, 0, ""},
        {"interface.services.reset", true, 2, ""},
        // Categories, the definitions and an object without scripted members open nothing.
        {"define", true, 15, ""},
        {"interface.properties", true, 15, ""},
        {"content.rectangle.r1", true, 15, ""},
    };
    kiv::pxlt::LuaScriptor* script = scriptEditor();
    ASSERT_NE(script, nullptr);
    for (const Case& step : cases) {
        SCOPED_TRACE(std::string(step.path) + (step.activated ? " activated" : " picked"));
        clearScriptTab();
        ASSERT_EQ(script->sectionKind(), kiv::pxlt::kSectionNone);
        EXPECT_EQ(pick(step.path, step.activated), RESULT_OK);
        EXPECT_EQ(script->sectionKind(), step.kind);
        EXPECT_EQ(script->section().code, kiv::toWString(step.code));
        EXPECT_EQ(script->editor()->text(), step.code);
    }
    EXPECT_TRUE(hasHandler("onRun"));
    EXPECT_FALSE(hasHandler("onTranslate"));
}

TEST_F(ScriptTreeSectionsTest, CodeTypedIntoAnActivatedHandlerIsSavedIntoTheDrawingFile) {
    ASSERT_EQ(pick("onInit", true), RESULT_OK);
    kiv::pxlt::LuaScriptor* script = scriptEditor();
    ASSERT_NE(script, nullptr);
    kiv::pxlt::ScintillaEdit* code = script->editor();
    code->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(code, Qt::Key_Return);
    QTest::keyClicks(code, "y = x + 1");
    EXPECT_EQ(code->text(), "x = 1\ny = x + 1");
    ASSERT_EQ(kivtest::call(editor, "save"), RESULT_OK);

    kx::Data saved;
    ASSERT_NE(kx::readPxlFile(file_, saved), kx::PXL_NONE);
    std::string onInit;
    ASSERT_TRUE(saved.at("script").at("onInit").getValue("code", onInit));
    EXPECT_EQ(onInit, "x = 1\ny = x + 1");
    std::string custom;
    ASSERT_TRUE(saved.at("script").getValue("custom", custom));
    EXPECT_EQ(custom, "local k = 2");
}

}  // namespace
