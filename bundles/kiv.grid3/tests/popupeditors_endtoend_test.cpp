// The pop-up cell editors in a grid component made by id, offscreen: the cell's bind part names
// the editor and, in its editor options, the pop-up module (a module file around the pop-up
// double); a click opens the editor with the module, whose value comes back through the grid's
// "onPopupValueChanged" and "onPopupRequestClose" and is written into the record.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "gridwidgettesting.h"
#include "kiv.grid3/editor/ieditor.h"
#include "kiv.grid3/editor/popupeditbridge.h"
#include "kiv.grid3/editor/popupeditors.h"
#include "kiv.grid3/igrid.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

using grid3test::call;
using kiv::data::Record;

// The pop-up module: the double inside, its pop-up procedures, the test's calls, its "widget"
// and its two signals mapped onto the module.
constexpr const char* kPopupModule = R"(v0001t
popup{
  bool valid=true;
  string guid="grid3test.popup";
  moduledefine{
    features{ f{ string name="kiv.grid3.feature.PopupEdit"; } }
    services{
      a{ string name="getResize"; string componentid="double"; string reference="getResize"; }
      b{ string name="onInit"; string componentid="double"; string reference="onInit"; }
      c{ string name="onGetValue"; string componentid="double"; string reference="onGetValue"; }
      d{ string name="onTextFilter"; string componentid="double"; string reference="onTextFilter"; }
      e{ string name="onEditorKeyPressed"; string componentid="double";
         string reference="onEditorKeyPressed"; }
      f{ string name="answer"; string componentid="double"; string reference="answer"; }
      g{ string name="emitValueChanged"; string componentid="double";
         string reference="emitValueChanged"; }
      h{ string name="emitRequestClose"; string componentid="double";
         string reference="emitRequestClose"; }
      i{ string name="journal"; string componentid="double"; string reference="journal"; }
    }
    signals{
      v{ string name="valuechanged"; string componentid="double"; string reference="valuechanged";
         string type="kiv.grid3.signal.popupedit.valuechanged"; }
      r{ string name="requestclose"; string componentid="double"; string reference="requestclose";
         string type="kiv.grid3.signal.popupedit.requestclose"; }
    }
    plugs{ w{ string name="widget"; string componentid="double"; string reference="widget";
              string component="kiv.IComponent"; } }
  }
  content{ components{ double{ string component="kiv.grid3test.PopupDouble"; } } }
}
)";

// Drives a real grid widget with mouse events. SetUp binds the grid to the DB view double,
// applyLayout chooses the editor for "name", clickCell opens it, and popupEditor finds the
// resulting widget so that a test can reach the pop-up through its bridge.
class PopupEditorEndToEndTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        // The alias has to exist before a layout with a ":g3popup/" path is used: the module is
        // looked up through it, in this fixture's own temporary folder.
        kiv::appendResourceAlias(L"g3popup", kiv::toWString(folder.path()));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(folder.file("选择.jm")) << kPopupModule;
        grid = makeAs<kiv::grid3::IGrid>("kiv.grid3.Grid", component);
        ASSERT_NE(grid, nullptr);
        // With this property set, the single click that clickCell sends is enough to open an
        // editor.
        Record clickEdit;
        clickEdit.setValueByName("_clickedit", true);
        ASSERT_EQ(component->setProperty("ClickEdit", clickEdit, kiv::Order()), kiv::RESULT_OK);
        dbView = plugItems(component);
        // The owner comes back as a plain integer, and the cast checks nothing but its width. It
        // relies on the grid's owner being a GridWidget; the assertion below only catches a zero.
        widget = reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
        ASSERT_NE(widget, nullptr);
        widget->resize(600, 300);
        widget->show();
    }
    // "no" edited in place, "name" through the pop-up editor with the module in its options.
    void applyLayout(const std::wstring& editor) {
        Record define("define");
        // The cells hang under a node named by the item meta, so this layout applies to records of
        // that meta.
        Record& repeat = define.push("repeat").push(kiv::toString(grid3test::itemMeta()));
        grid3test::addLayoutCell(repeat, 0, L"#no", L"lineeditor");
        // This cell is built by hand because it needs an "editorex" node; the addLayoutCell calls
        // here pass only a position, a field and an editor key.
        Record& cell = repeat.push("cell");
        cell.push("position").setValueByName("x", 1);
        cell.setValueByName("majorfield", std::wstring(L"#name"));
        Record& part = cell.push("parts").push("part");
        part.setValueByName("field", std::wstring(L"#name"));
        part.setValueByName("editor", editor);
        part.push("editorex").setValueByName("component", std::wstring(L":g3popup/选择.jm"));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(grid->applyLayout(define), kiv::RESULT_OK);
        settle();
    }
    void settle() { grid3test::settleGrid(); }
    QPoint cellOf(const std::string& id, const std::wstring& field) {
        return grid3test::cellCentre(*widget, id, field);
    }
    G3::IEditor* clickCell(const std::string& id, const std::wstring& field) {
        // Computed once, so that the move and the click land on the same point.
        const QPoint at = cellOf(id, field);
        QTest::mouseMove(widget, at);
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        settle();
        // Read only after settling, so an editor opened later than the click itself is seen too;
        // null means that the cell opened none.
        return widget->grid().cache()->currentEditor();
    }
    static void send(kiv::IComponent* from, const char* procedure) {
        // The temporary ProcArgs lives until the call returns, so its data stays valid throughout.
        from->kpc(procedure, kiv::ProcArgs().data());
    }
    // The open pop-up editor of the class, among the grid widget's children; null when none.
    GPopupEditor* popupEditor(const char* className) {
        // findChildren searches recursively, so an editor nested deeper in the widget is found as
        // well. The name must match exactly; a subclass with its own meta-object would be passed
        // over. That match is also what the static_cast relies on.
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            if (std::string(child->metaObject()->className()) == className) {
                return static_cast<GPopupEditor*>(child);
            }
        }
        return nullptr;
    }

    kivtest::RunLaterHost host;
    kiv::IComponent* component = nullptr;
    kiv::grid3::IGrid* grid = nullptr;
    kiv::IComponent* dbView = nullptr;
    G3::GridWidget* widget = nullptr;
    // The alias from SetUp points into this folder, so it has to last as long as the fixture's
    // tests use the module.
    kivtest::TempDir folder;
};

TEST_F(PopupEditorEndToEndTest, ThePopupsValueComesBackThroughTheGridIntoTheRecord) {
    for (const wchar_t* editorKey : {L"fieldselect", L"objecteditor"}) {
        const std::string key = kiv::toString(editorKey);
        applyLayout(editorKey);
        // Read afresh in each round, since the first round changes the record: the second one
        // starts from the 丁 written by the first.
        const std::wstring before = grid3test::storedValue<std::wstring>(dbView, "r1", L"name");
        G3::IEditor* editor = clickCell("r1", L"name");
        ASSERT_NE(editor, nullptr) << key << ": the bind part's module opens the pop-up";
        GPopupEditor* opened =
            popupEditor(key == "fieldselect" ? "GFieldSelectEditor" : "GObjectEditor");
        ASSERT_NE(opened, nullptr) << key;
        kiv::IComponent* popup = opened->bridge()->popupComponent();
        ASSERT_NE(popup, nullptr) << key;
        EXPECT_EQ(grid3test::callsOf(popup, "onInit").size(), 1u) << key;

        // The picks differ between the rounds. With one value for both, the final check of the
        // second round would pass even if nothing had been written.
        const std::wstring picked = key == "fieldselect" ? L"丁" : L"戊";
        // The answer must be in place before the signal goes out, because the editor fetches the
        // value from the pop-up in response to it.
        grid3test::answerWith(popup, L"name", picked);
        send(popup, "emitValueChanged");
        // Compares pointers, so closing the editor and opening another in its place would fail
        // here too.
        EXPECT_EQ(widget->grid().cache()->currentEditor(), editor) << key << ": still open";
        EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), before)
            << key << ": nothing written before the pop-up closes";
        // The argument true accepts the choice; only now may the picked value reach the record.
        call(popup, "emitRequestClose", true);
        settle();
        EXPECT_EQ(widget->grid().cache()->currentEditor(), nullptr) << key;
        EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), picked) << key;
        // Deletes what the closed editor left for deleteLater, so the next round starts without
        // leftovers among the widget's children.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Without a module in the part's options there is no pop-up and no editor.
TEST_F(PopupEditorEndToEndTest, APartWithoutAModuleOpensNothing) {
    Record define("define");
    Record& repeat = define.push("repeat").push(kiv::toString(grid3test::itemMeta()));
    grid3test::addLayoutCell(repeat, 0, L"#no", L"lineeditor");
    // The same editor key as in the test above, but no "editorex" node is added here, so the lack
    // of a module is what keeps the pop-up from opening.
    grid3test::addLayoutCell(repeat, 1, L"#name", L"fieldselect");
    ASSERT_EQ(grid->applyLayout(define), kiv::RESULT_OK);
    settle();
    EXPECT_EQ(clickCell("r1", L"name"), nullptr);
    // Looks for the widget itself too, as an editor created and then dropped would not show in the
    // current editor.
    EXPECT_EQ(popupEditor("GFieldSelectEditor"), nullptr);
}

}  // namespace
