// End to end: a record data model whose cell types name the text editor and an editor host
// over two text editors, shown by a grid view inside a UI view: a click opens the text editor,
// typing "42" and Return commit it into the field record (one data-changed signal for the
// commit) and move the edit to the next cell, where the host copies what is typed into its
// popup editor into the inner one; Escape there cancels. F2 edits the current cell again.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <string>

#include "kiv.grid/editor/editoreximpl.h"
#include "kiv.grid/ieditor.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kivtest/callrecorder.h"
#include "viewtesting.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;

const kiv::EventId kDataChanged("kiv.grid.signal.datamodel.dataChanged", "@ZEkiv.grid.IDataModel");

QLineEdit* lineEditOf(kiv::IComponent* editor) {
    auto* typed = kiv::grid::IEditor::cast(editor);
    auto* widget = typed != nullptr ? kiv::gui::IWidget::cast(typed->widget()) : nullptr;
    return widget != nullptr ? reinterpret_cast<QLineEdit*>(widget->owner()) : nullptr;
}

void type(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

class Editing : public gridtest::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ASSERT_TRUE(listener.addSignalSlot("onChanged", kDataChanged));
    }
    void TearDown() override {
        if (dataModel != nullptr)
            kiv::disconnectSignal(dataModel, kDataChanged, &listener, nullptr);
        ViewTest::TearDown();
    }
    // Field "name" edits with the text editor, field "code" with the host.
    void showEditableRows() {
        show([&](Record& definition) {
            fillDefinition(definition, 3, 300, 200, "kiv.grid.FixedLayout");
            kiv::IComponent* factory = dataModel->dbFactory();
            ASSERT_EQ(gridtest::callWith(factory, "registerEditor", std::string("string"),
                                         std::wstring(L"line"), std::string("kiv.grid.TextEditor")),
                      RESULT_OK);
            ASSERT_EQ(gridtest::callWith(factory, "registerEditor", std::string("string"),
                                         std::wstring(L"host"), std::string("kiv.grid.EditorEx")),
                      RESULT_OK);
            for (const char* id : {"line", "host"}) {
                const std::wstring editor = std::string(id) == "line" ? L"line" : L"host";
                ASSERT_EQ(dataModel->addCellType(id, "string", L"text", L"", Record(), editor, L"",
                                                 Record()),
                          RESULT_OK);
                ASSERT_EQ(dataModel->setRenderValueMap(id, "text", "value"), RESULT_OK);
                ASSERT_EQ(dataModel->setEditorValueMap(id, "text", "value"), RESULT_OK);
            }
            dataModel->setEditorInitValue("host", Variant(std::string("string")), "init.DT");
            dataModel->setEditorInitValue("host", Variant(std::wstring(L"line")),
                                          "init.EditorName");
            dataModel->setEditorInitValue("host", Variant(std::wstring(L"line")),
                                          "init.PopupEditorName");
            dataModel->setEditorInitValue("host", Variant(std::string("(value,value)")),
                                          "init.valueConnection");
            kiv::IComponent* t = nullptr;
            ASSERT_EQ(viewModel->recordTemplate("t", t), RESULT_OK);
            ASSERT_EQ(gridtest::callWith(t, "setField", std::string("name"), 0, 0, 1, 1,
                                         std::string("line"), std::string(""), 0),
                      RESULT_OK);
            ASSERT_EQ(gridtest::callWith(t, "setField", std::string("code"), 1, 0, 1, 1,
                                         std::string("host"), std::string(""), 0),
                      RESULT_OK);
            ASSERT_EQ(gridtest::callWith(t, "update"), RESULT_OK);
            Record& rows = definition.at("grids").at("g");
            for (unsigned int i = 0; i < rows.count(); ++i) {
                rows.at(i).push("code").setValueByName("text", std::wstring(L"c"));
            }
        });
        ASSERT_TRUE(kiv::connectSignal(dataModel, kDataChanged, &listener, "onChanged", false));
        // The grid view sits in a UI view, as a form shows it.
        scene = make("kiv.gui.UiView");
        auto* sceneWidget = kiv::gui::IWidget::cast(scene);
        ASSERT_NE(sceneWidget, nullptr);
        ASSERT_EQ(sceneWidget->createWidget(nullptr), RESULT_OK);
        ASSERT_EQ(view->createWidget(scene), RESULT_OK);
        auto* host = reinterpret_cast<QWidget*>(sceneWidget->owner());
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(widget->parentWidget(), host);
        host->resize(340, 240);
        host->show();
        showAt(320, 220);
    }
    void click(int row, const std::string& field) {
        kiv::grid::GridHit hit;
        ASSERT_TRUE(grid()->locateCell(0, 0, grid()->rowAxis().topRow(row), field, hit));
        const QPoint at((hit.cellRect.left + hit.cellRect.right) / 2,
                        (hit.cellRect.top + hit.cellRect.bottom) / 2);
        for (QEvent::Type kind :
             {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton button =
                kind == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(kind, at, button,
                              kind == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
    }
    Record& rowRecord(int index) {
        kiv::data::RecordRef handle;
        dataModel->definition(handle);
        return handle.record().at("grids").at("g").at(static_cast<unsigned int>(index));
    }

    kivtest::CallRecorder listener;
    kiv::IComponent* scene = nullptr;
};

TEST_F(Editing, TypedTextIsCommittedByReturnAndTheNextCellIsEdited) {
    showEditableRows();
    click(0, "name");
    QLineEdit* line = lineEditOf(core().currentEditor());
    ASSERT_NE(line, nullptr);
    line->selectAll();
    type(line, "42");
    // Every change of the editor is signalled too; the commit adds one signal.
    listener.clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(line, &enter);
    std::wstring text;
    EXPECT_TRUE(rowRecord(0).at("name").getValueByName("text", text));
    EXPECT_EQ(text, L"42");
    EXPECT_EQ(listener.callsOf("onChanged").size(), 1u);
    // The next cell is the host's.
    auto* host = dynamic_cast<kiv::grid::EditorExImpl*>(core().currentEditor());
    ASSERT_NE(host, nullptr);
    kiv::grid::RowHandle row = 0;
    std::string field;
    host->location(row, field);
    EXPECT_EQ(field, "code");
    EXPECT_EQ(row, grid()->rowAxis().topRow(0)->serial());
    // Typing into the popup editor reaches the inner one.
    QLineEdit* popup = lineEditOf(host->popupEditor());
    QLineEdit* inner = lineEditOf(host->innerEditor());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->text(), "c");
    EXPECT_EQ(popup->text(), "c");  // the loaded value reaches both
    popup->selectAll();
    type(popup, "7");
    EXPECT_EQ(inner->text(), "7");
    // Escape in the host cancels: the record keeps its value and nothing is signalled.
    listener.clear();
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(
        reinterpret_cast<QWidget*>(kiv::gui::IWidget::cast(host->widget())->owner()), &escape);
    EXPECT_EQ(core().currentEditor(), nullptr);
    EXPECT_TRUE(rowRecord(0).at("code").getValueByName("text", text));
    EXPECT_EQ(text, L"c");
    EXPECT_TRUE(listener.callsOf("onChanged").empty());
}

// F2 edits the current cell again after Escape closed its editor; pressed while an editor is
// open, it leaves that editor in place.
TEST_F(Editing, F2EditsTheCurrentCellAgain) {
    showEditableRows();
    const auto f2 = [&] {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_F2, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
    };
    // The current cell is the row's second: F2 edits it, not the row's first.
    click(1, "code");
    auto* host = kiv::grid::IEditor::cast(core().currentEditor());
    ASSERT_NE(host, nullptr);
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(
        reinterpret_cast<QWidget*>(kiv::gui::IWidget::cast(host->widget())->owner()), &escape);
    ASSERT_EQ(core().currentEditor(), nullptr);
    f2();
    auto* editor = kiv::grid::IEditor::cast(core().currentEditor());
    ASSERT_NE(editor, nullptr);
    kiv::grid::RowHandle row = 0;
    std::string field;
    editor->location(row, field);
    EXPECT_EQ(field, "code");
    EXPECT_EQ(row, grid()->rowAxis().topRow(1)->serial());
    f2();
    EXPECT_EQ(kiv::grid::IEditor::cast(core().currentEditor()), editor);
}

}  // namespace
