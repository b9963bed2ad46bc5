// End to end, offscreen: a component editor on a fixture component with both tree views made by
// id and attached; a pick by procedure name selects in the drawing; a "." typed in the script
// editor brings the member list of the document's completion thread, whose "this" list follows
// the interface as edited; a closing parenthesis ends its call tip; autoname switched in the open
// drawing applies at once; a binding made through the drawing view's adapter leaves one undo
// step "修改绑定".

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "bindingeditordouble.h"
#include "componenteditortesting.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/luascriptor.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/script/scintillaedit.h"
#include "kiv/component/componentfactory.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/appinfo.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::pxlt::PXLEditorImpl;

const char* const kHelpPart = R"(r{ define{ singleton=false; }
  interface{ properties{ speed{ type="int"; access=259; } } }
  content{ } })";

std::string helpComponent(const std::string& part) {
    return "r{ define{ singleton=false; label=\"阀\"; }\n"
           "  content{ insert{ id=\"pump\"; block=\"" +
           part +
           "\"; }\n"
           "           rectangle{ id=\"r1\"; base={ x=40; y=10 } width=20; height=20; } } }";
}

class ScriptHelpEndToEndTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        kivtest::useRunTreeLibrary();
        ASSERT_TRUE(folder_.isValid());
        const std::wstring folder = folder_.path().toStdWString();
        // The editor opens the component through the runtime's alias, the drawing finds its
        // part through the graphics library's.
        kiv::appendResourceAlias(L"pxlthelp", folder);
        kx::appendResourceAlias(L"pxlthelp", folder);
        kx::Data part;
        ASSERT_TRUE(part.readFromString(kHelpPart));
        ASSERT_TRUE(kx::writePxlFile(folder + L"/part.pxl", part, kx::PXL_TEXT));
        kx::Data component;
        ASSERT_TRUE(component.readFromString(helpComponent(":pxlthelp/part.pxl")));
        ASSERT_TRUE(kx::writePxlFile(folder + L"/comp.pxl", component, kx::PXL_TEXT));
        pxlttest::installBindingEditorDouble(folder_.path());
        util = kiv::pxlt::IPxlUtil::cast(make("kiv.pxlt.PxlUtil"));
        editor = pxlttest::makeComponentEditor(L":pxlthelp/comp.pxl");
        ASSERT_NE(editor, nullptr);
        document = kiv::pxlt::IPXLEditor::cast(editor)->pxlFile();
        ASSERT_NE(document, nullptr);
    }
    void TearDown() override {
        util->setAppType(255);
        editor->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PxltComponentTest::TearDown();
        kx::appInfo().resourceAliases.erase(L"pxlthelp");
    }

    kx::View& drawing() { return pxlttest::drawingOf(editor); }
    std::vector<std::string> selectedIds() { return pxlttest::selectedIds(editor); }
    kiv::pxlt::LuaScriptor* scriptEditor() { return pxlttest::scriptEditorOf(editor); }

    QTemporaryDir folder_;
    kiv::pxlt::IPxlUtil* util = nullptr;
    IComponent* editor = nullptr;
    IComponent* document = nullptr;
};

TEST_F(ScriptHelpEndToEndTest, TreeViewsPickByNameAndSelectInTheDrawing) {
    IComponent* objects = make("kiv.pxlt.ObjectTreeView");
    IComponent* scripts = make("kiv.pxlt.ScriptTreeView");
    ASSERT_NE(objects, nullptr);
    ASSERT_NE(scripts, nullptr);
    ASSERT_EQ(kivtest::call(objects, "setEditor", editor), RESULT_OK);
    ASSERT_EQ(kivtest::call(scripts, "setEditor", editor), RESULT_OK);
    Record byHandle("selection");
    kx::DbObject* target = drawing().model().block().find("r1");
    ASSERT_NE(target, nullptr);
    byHandle.setValueByName("handle", drawing().model().objectHandles().issue(target));
    EXPECT_EQ(kivtest::call(objects, "onEntitySelect", byHandle), RESULT_OK);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"r1"});
    Record byId("selection");
    byId.setValueByName("id", std::string("pump"));
    EXPECT_EQ(kivtest::call(scripts, "onEntitySelect", byId), RESULT_OK);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"pump"});
    kivtest::call(objects, "clearEditor", editor);
    kivtest::call(scripts, "clearEditor", editor);
}

TEST_F(ScriptHelpEndToEndTest, ADotTypedInTheScriptEditorBringsAMemberList) {
    kivtest::RunLaterHost host;
    int kind = 8;  // onRun
    std::string name;
    bool create = true;
    bool created = false;
    ASSERT_EQ(kivtest::call(document, "openScriptSection", kind, name, create, created), RESULT_OK);
    kiv::pxlt::LuaScriptor* script = scriptEditor();
    ASSERT_NE(script, nullptr);
    kiv::pxlt::ScintillaEdit* code = script->editor();
    code->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, "member");
    code->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClick(code, '.');
    EXPECT_EQ(script->requestExpression(), "member");
    ASSERT_TRUE(host.serveUntil([&] {
        return code->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE) != 0;
    })) << "no member list shown";
}

// Typing in the editor of an opened onRun section.
class ScriptTypingTest : public ScriptHelpEndToEndTest {
protected:
    void SetUp() override {
        ScriptHelpEndToEndTest::SetUp();
        int kind = 8;  // onRun
        std::string name;
        bool create = true;
        bool created = false;
        ASSERT_EQ(kivtest::call(document, "openScriptSection", kind, name, create, created),
                  RESULT_OK);
        script = scriptEditor();
        ASSERT_NE(script, nullptr);
        code = script->editor();
    }
    bool tipShown() { return code->SendScintilla(QsciScintillaBase::SCI_CALLTIPACTIVE) != 0; }

    kivtest::RunLaterHost host;
    kiv::pxlt::LuaScriptor* script = nullptr;
    kiv::pxlt::ScintillaEdit* code = nullptr;
};

// The call tip goes with the parenthesis that closes its call; closing an inner call brings
// back the tip of the call around it, at its first argument.
TEST_F(ScriptTypingTest, AClosingParenthesisEndsTheCallTipOfItsCall) {
    QTest::keyClicks(code, "this.setProperty(");
    ASSERT_TRUE(host.serveUntil([&] { return tipShown(); })) << "no call tip shown";
    QTest::keyClicks(code, "'a'");
    EXPECT_TRUE(tipShown());
    QTest::keyClick(code, ')');
    EXPECT_FALSE(tipShown()) << "the tip stays after its call is closed";

    code->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, "");
    QTest::keyClicks(code, "this.setProperty(this.getProperty(");
    ASSERT_TRUE(host.serveUntil([&] { return tipShown(); }));
    EXPECT_EQ(script->requestExpression(), "this.getProperty");
    QTest::keyClicks(code, "'x')");
    EXPECT_EQ(script->requestExpression(), "this.setProperty");
    EXPECT_EQ(script->parameterIndex(), 0);
    EXPECT_TRUE(host.serveUntil([&] { return tipShown(); })) << "the outer call's tip is not back";
}

// The member list of "this" offers the interface as edited, before the drawing is saved: the
// properties and services added, renamed and removed, and no property whose access is 0.
TEST_F(ScriptHelpEndToEndTest, ThisOffersTheInterfaceAsItIsEditedBeforeASave) {
    auto* file = dynamic_cast<kiv::pxlt::PXLFileImpl*>(document);
    ASSERT_NE(file, nullptr);
    auto thisList = [&] {
        Record request("this_member:autocomplete");
        EXPECT_TRUE(file->computeCompletion("this", request));
        std::string info;
        request.getValueByName("info", info);
        return " " + info + " ";
    };
    auto offers = [&](const std::string& entry) {
        return thisList().find(" " + entry + " ") != std::string::npos;
    };
    Record level("level");
    level.setValueByName("type", std::string("real"));
    ASSERT_EQ(file->setDefinition(4, "level", level), RESULT_OK);
    Record hidden("hidden");
    hidden.setValueByName("type", std::string("int"));
    hidden.setValueByName("access", 0);
    ASSERT_EQ(file->setDefinition(4, "hidden", hidden), RESULT_OK);
    Record fill("fill");
    fill.push("ratio").setValueByName("type", std::string("real"));
    ASSERT_EQ(file->setDefinition(5, "fill", fill), RESULT_OK);
    EXPECT_TRUE(offers("level?1")) << thisList();
    EXPECT_TRUE(offers("fill?2")) << thisList();
    EXPECT_FALSE(offers("hidden?1")) << thisList();
    // What every drawing offers stays.
    EXPECT_TRUE(offers("angle?1")) << thisList();

    ASSERT_EQ(file->renameDefinition(4, "level", "height"), RESULT_OK);
    EXPECT_FALSE(offers("level?1")) << thisList();
    EXPECT_TRUE(offers("height?1")) << thisList();
    ASSERT_EQ(file->removeDefinition(5, "fill"), RESULT_OK);
    EXPECT_FALSE(offers("fill?2")) << thisList();
    // Saved, the drawing's class reads the same members.
    ASSERT_EQ(file->save(), RESULT_OK);
    EXPECT_TRUE(offers("height?1")) << thisList();
    EXPECT_FALSE(offers("level?1")) << thisList();
}

// Switching autoname in the open drawing names the objects drawn next, without a reopen.
TEST_F(ScriptHelpEndToEndTest, AutonameSwitchedInTheOpenDrawingAppliesToTheNextObject) {
    kx::BlockRef& block = drawing().model().block();
    auto drawnId = [&] {
        // As a drawing command appends what it made.
        kx::DbObject* object = kx::createObject("rectangle", nullptr);
        EXPECT_NE(object, nullptr);
        if (object == nullptr) return std::string("none");
        EXPECT_TRUE(block.append(object, true));
        return object->id();
    };
    EXPECT_EQ(drawnId(), "");
    bool on = true;
    ASSERT_EQ(kivtest::call(document, "setAutoName", on), RESULT_OK);
    const std::string named = drawnId();
    EXPECT_FALSE(named.empty());
    EXPECT_NE(drawnId(), named);
    on = false;
    ASSERT_EQ(kivtest::call(document, "setAutoName", on), RESULT_OK);
    EXPECT_EQ(drawnId(), "");
    bool stored = true;
    kivtest::call(document, "isAutoName", stored);
    EXPECT_FALSE(stored);
}

TEST_F(ScriptHelpEndToEndTest, ABindingMadeThroughTheAdapterIsOneUndoStep) {
    util->setAppType(1);
    std::wstring project = folder_.path().toStdWString() + L"/project";
    kivtest::call(document, "setProjectPath", project);
    pxlttest::BindingDialogCloser accept(1);
    kx::DbObject* pump = drawing().model().block().find("pump");
    ASSERT_NE(pump, nullptr);
    ASSERT_NE(drawing().ideAdapter(), nullptr);
    EXPECT_TRUE(drawing().ide_supportBind());
    {
        pxlttest::LibraryAliasAt library(folder_.path());
        EXPECT_TRUE(drawing().ide_objectBindData(pump));
    }
    std::vector<std::string> steps;
    drawing().model().actionHistory().getUndoList(steps);
    EXPECT_EQ(steps, std::vector<std::string>{"修改绑定"});
}

}  // namespace
