// A grid component made by id, offscreen, as a module sets it up: a format file by property,
// a layout definition, click edit, the DB view double plugged by slot name. A click opens the
// cell editor, Return hands the typed value to the view's exit-edit request and opens the next
// editable cell, and the export of the grid equals its golden record.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "gridwidgettesting.h"
#include "kiv.grid3/editor/ieditor.h"
#include "kiv.grid3/igrid.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv/base/textutils.h"
#include "kiv/component/order.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::data::Record;

// The data of the export (run with KIV_PRINT_GOLDEN set to print it).
constexpr const char* kGoldenData = R"(data{
	header{
		{
			int32 position=1
			string tid="grid3test.item"

			name{
				parts{
					name{ wstring field="name"; wstring value="名称";}
				}
			}
			no{
				parts{
					no{ wstring field="no"; wstring value="no";}
				}
			}
		}
	}
	repeat{
		r1{
			int32 position=2
			string tid="grid3test.item"

			name{
				parts{
					name{ wstring field="name"; wstring value="丙";}
				}
			}
			no{
				parts{
					no{ wstring field="no"; int64 value=1;}
				}
			}
		}
		r2{
			int32 position=3
			string tid="grid3test.item"

			name{
				parts{
					name{ wstring field="name"; wstring value="乙";}
				}
			}
			no{
				parts{
					no{ wstring field="no"; int64 value=2;}
				}
			}
		}
	}
}
)";

class GridComponentEndToEndTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        kiv::appendResourceAlias(L"g3grid", kiv::toWString(folder.path()));
        Record formats("formats");
        formats.push(kiv::toString(grid3test::itemMeta()))
            .setValueByName("no", std::wstring(L"№{1:%d}"));
        ASSERT_TRUE(formats.writeToRecordFile(folder.wfile("formats.rec")));

        grid = makeAs<kiv::grid3::IGrid>("kiv.grid3.Grid", component);
        ASSERT_NE(grid, nullptr);
        Record url;
        url.setValueByName("_url", std::wstring(L":g3grid/formats.rec"));
        ASSERT_EQ(component->setProperty("FormatDefine", url, kiv::Order()), kiv::RESULT_OK);
        Record clickEdit;
        clickEdit.setValueByName("_clickedit", true);
        ASSERT_EQ(component->setProperty("ClickEdit", clickEdit, kiv::Order()), kiv::RESULT_OK);
        dbView = plugItems(component);

        Record define("define");
        Record& header = define.push("header").push(kiv::toString(grid3test::itemMeta()));
        grid3test::addLayoutCell(header, 0, L"*no");
        grid3test::addLayoutCell(header, 1, L"*name");
        Record& repeat = define.push("repeat").push(kiv::toString(grid3test::itemMeta()));
        grid3test::addLayoutCell(repeat, 0, L"#no", L"lineeditor");
        grid3test::addLayoutCell(repeat, 1, L"#name", L"lineeditor");
        ASSERT_EQ(grid->applyLayout(define), kiv::RESULT_OK);

        widget = reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
        ASSERT_NE(widget, nullptr);
        widget->resize(600, 300);
        widget->show();
        settle();
    }
    void settle() { grid3test::settleGrid(); }
    QPoint cellOf(const std::string& id, const std::wstring& field) {
        return grid3test::cellCentre(*widget, id, field);
    }
    G3::IEditor* editor() { return widget->grid().cache()->currentEditor(); }

    kivtest::RunLaterHost host;
    kivtest::TempDir folder;
    kiv::IComponent* component = nullptr;
    kiv::grid3::IGrid* grid = nullptr;
    kiv::IComponent* dbView = nullptr;
    G3::GridWidget* widget = nullptr;
};

TEST_F(GridComponentEndToEndTest, AClickEditsAndReturnMovesToTheNextEditableCell) {
    ASSERT_EQ(editor(), nullptr);
    const QPoint name = cellOf("r1", L"name");
    QTest::mouseMove(widget, name);
    QTest::mouseClick(widget, Qt::LeftButton, {}, name);
    settle();
    G3::IEditor* opened = editor();
    ASSERT_NE(opened, nullptr) << "a click opens the cell editor";
    EXPECT_EQ(opened->recordId, "r1");
    EXPECT_EQ(opened->fieldName, L"name");
    auto* line = dynamic_cast<QLineEdit*>(opened);
    ASSERT_NE(line, nullptr);
    line->selectAll();
    line->insert(QString::fromStdWString(L"丙"));  // as typed (keyClicks takes only ASCII)
    QTest::keyClick(line, Qt::Key_Return);
    settle();
    // The view's exit-edit request (the double's commitEdit) took the value.
    EXPECT_EQ(grid3test::callsOf(dbView, "commitEdit"),
              std::vector<std::string>{"commitEdit r1 name"});
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"丙");
    G3::IEditor* next = editor();
    ASSERT_NE(next, nullptr) << "Return opens the next editable cell";
    EXPECT_FALSE(next->recordId == "r1" && next->fieldName == L"name");

    // Escape leaves the next editor without writing; then the export.
    if (auto* nextLine = dynamic_cast<QLineEdit*>(next)) QTest::keyClick(nextLine, Qt::Key_Escape);
    settle();
    EXPECT_EQ(grid3test::callsOf(dbView, "commitEdit").size(), 1u);
    Record out("export");
    ASSERT_EQ(grid->exportData(Record("options"), out), kiv::RESULT_OK);
    std::wstring orientation;
    EXPECT_TRUE(out.getValueByName("orientation", orientation));
    EXPECT_EQ(orientation, L"垂直");
    std::string text;
    ASSERT_TRUE(out.at("data").writeToString(text));
    if (std::getenv("KIV_PRINT_GOLDEN") != nullptr) std::printf("%s\n", text.c_str());
    EXPECT_EQ(text, kGoldenData);
}

// The focus group's commit and cancel (focusNotify, focusNotifyAlt) end the open in-cell edit
// writing or dropping its value; a refused write keeps the editor open and answers 0; with no
// edit open both answer 3.
TEST_F(GridComponentEndToEndTest, TheFocusGroupsCommitAndCancelEndTheOpenEdit) {
    auto* focus = kiv::gui::IFocusWidget::cast(component);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->focusNotify(), kiv::RESULT_OK);
    EXPECT_EQ(focus->focusNotifyAlt(), kiv::RESULT_OK);
    auto edit = [&](const wchar_t* text) -> QLineEdit* {
        const QPoint name = cellOf("r1", L"name");
        QTest::mouseMove(widget, name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, name);
        settle();
        auto* line = dynamic_cast<QLineEdit*>(editor());
        if (line == nullptr) return nullptr;
        line->selectAll();
        line->insert(QString::fromStdWString(text));
        return line;
    };
    ASSERT_NE(edit(L"丁"), nullptr);
    EXPECT_EQ(focus->focusNotify(), kiv::RESULT_OK);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"丁");

    ASSERT_NE(edit(L"戊"), nullptr);
    EXPECT_EQ(focus->focusNotifyAlt(), kiv::RESULT_OK);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"丁");

    ASSERT_NE(edit(L"己"), nullptr);
    grid3test::call(dbView, "refuseExitEdit", true);
    EXPECT_EQ(focus->focusNotify(), kiv::RESULT_NONE);
    EXPECT_NE(editor(), nullptr) << "a refused write keeps the editor open";
    grid3test::call(dbView, "refuseExitEdit", false);
    EXPECT_EQ(focus->focusNotifyAlt(), kiv::RESULT_OK);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"丁");
}

}  // namespace
