// The screen-project designer's project view on a copy of the example project, its tree shown
// by this bundle's record view: the project's tree arrives by "setRecord", rows are painted,
// opening folds to level 2, "setCurrentPath" and "showPath" select and scroll, the fold state
// survives a refresh, and a click on a row sends AfterSelect once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kivtest/callrecorder.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;

// A copy of the example project with a second folder of screens, so that the tree is longer
// than the view.
void copyExampleProject(const std::string& folder, int extraScreens) {
    const std::filesystem::path example = std::filesystem::path(KIV_SOURCE_DIR) / "examples/demo";
    std::filesystem::copy(example, folder, std::filesystem::copy_options::recursive);
    std::ifstream in(example / "project.pxlprj");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string more = "    更多{ int32 nodetype=100; wstring resourceurl=\"更多\";\n";
    for (int i = 0; i < extraScreens; ++i) {
        const std::string name = "画面" + std::to_string(i);
        more += "        " + name + "{ int32 nodetype=102; wstring resourceurl=\"更多/" + name +
                ".pxl\"; wstring resourcetype=\"pxl\"; }\n";
    }
    more +=
        "        子目录{ int32 nodetype=100; wstring resourceurl=\"更多/子目录\";\n"
        "            一{ int32 nodetype=102; wstring resourceurl=\"更多/子目录/一.pxl\"; "
        "wstring resourcetype=\"pxl\"; } }\n";
    more += "    }\n";
    text.insert(text.rfind('}'), more);
    std::ofstream(std::filesystem::path(folder) / "project.pxlprj") << text;
}

class ProjectTreeEndToEndTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        kivtest::useRunTreeLibrary();
        projectFolder = folder.file("demo");
        copyExampleProject(projectFolder, 30);

        projectView = make("kiv.pxl.ProjectView");
        ASSERT_NE(projectView, nullptr);
        ASSERT_EQ(kivtest::call(projectView, "recordView", tree), kiv::RESULT_OK);
        ASSERT_NE(tree, nullptr) << "the view's module places the record view";
        ASSERT_EQ(kivtest::call(projectView, "projectLabel", label), kiv::RESULT_OK);
        project = make("kiv.pxl.Project");
        ASSERT_NE(project, nullptr);
        ASSERT_TRUE(project->installPlugToSlot("RecordView", tree));
        ASSERT_TRUE(project->installPlugToSlot("ProjectLabel", label));

        spy = make("kiv.grid3test.DBComponentSpy");
        ASSERT_TRUE(
            kiv::connectSignal(tree, kiv::EventId("kiv.mvc3.signal.dataview.AfterSelect", "#B #C"),
                               spy, "onAfterSelect", false));

        widget = reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(tree->owner()));
        ASSERT_NE(widget, nullptr);
        window = widget->window();
        window->resize(300, 300);
        window->show();
        settle();
    }

    void settle() {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            kiv_runlater_run();
        }
    }

    kiv::RESULT open() {
        Record record(projectFolder);
        record.setValueByName("name", std::wstring(L"demo"));
        const kiv::RESULT result = kivtest::call(project, "openProject", record);
        settle();
        return result;
    }

    // The keys of the rows laid out in the view, top to bottom.
    std::vector<std::string> rowsShown() {
        std::vector<std::pair<float, std::string>> rows;
        for (const auto& entry : widget->grid().view.frames) {
            const GCellFrame& frame = *entry.second;
            if (frame.line == nullptr || frame.line->object == nullptr) continue;
            const std::string key = frame.line->object->tree().id();
            const float top = frame.visible.top();
            if (std::none_of(rows.begin(), rows.end(),
                             [&key](const auto& row) { return row.second == key; })) {
                rows.emplace_back(top, key);
            }
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> keys;
        for (const auto& row : rows) keys.push_back(row.second);
        return keys;
    }
    // The row's rectangle in widget pixels; null when the row is not laid out.
    QRect rowRect(const std::string& key) {
        const float scale = widget->grid().unitScale();
        QRectF united;
        for (const auto& entry : widget->grid().view.frames) {
            const GCellFrame& frame = *entry.second;
            if (frame.line == nullptr || frame.line->object == nullptr ||
                frame.line->object->tree().id() != key) {
                continue;
            }
            united = united.united(frame.visible);
        }
        if (united.isNull()) return QRect();
        return QRect(int(united.left() * scale), int(united.top() * scale),
                     int(united.width() * scale), int(united.height() * scale));
    }
    static int darkPixels(const QImage& image, const QRect& area) {
        int dark = 0;
        for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1);
             ++y) {
            for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1);
                 ++x) {
                if (qGray(image.pixel(x, y)) < 100) ++dark;
            }
        }
        return dark;
    }
    // The ids of the collapsed nodes of the tree the view shows.
    std::set<std::string> collapsedNodes() {
        kiv::BTree shown;
        std::set<std::string> ids;
        EXPECT_EQ(kivtest::call(tree, "treeView", shown), kiv::RESULT_OK);
        if (shown.treeview() != nullptr) shown.treeview()->getFoldStatus(ids);
        return ids;
    }
    // The spy's AfterSelect records after the first `skip`.
    std::vector<std::string> afterSelects(size_t skip) {
        std::vector<std::string> all = grid3test::callsOf(spy, "afterselect");
        return std::vector<std::string>(all.begin() + std::min(skip, all.size()), all.end());
    }

    kivtest::RunLaterHost host;
    kivtest::TempDir folder;
    std::string projectFolder;
    IComponent* projectView = nullptr;
    IComponent* tree = nullptr;
    IComponent* label = nullptr;
    IComponent* project = nullptr;
    IComponent* spy = nullptr;
    G3::GridWidget* widget = nullptr;
    QWidget* window = nullptr;
};

TEST_F(ProjectTreeEndToEndTest, OpeningShowsTheSortedTreeFoldedAtLevelTwoAndPaintsItsRows) {
    ASSERT_EQ(open(), kiv::RESULT_OK);
    // Sorted: "更多" before "画面", folders before screens; the top nodes open, the folder
    // below them closed.
    EXPECT_EQ(collapsedNodes(), (std::set<std::string>{"0.0"}));
    const std::vector<std::string> rows = rowsShown();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3),
              (std::vector<std::string>{"0", "0.0", "0.1"}));
    // The tree is longer than the view: the vertical bar is there from the first layout.
    EXPECT_TRUE(widget->verticalBar().isVisible());
    // Every row shown is painted: each has its name's text in it, and the space below a row's
    // text is the background.
    const QImage image = widget->grab().toImage();
    for (const std::string& key : rows) {
        const QRect row = rowRect(key);
        if (row.bottom() >= image.height()) break;
        EXPECT_GT(darkPixels(image, row), 10) << "row " << key;
    }
}

TEST_F(ProjectTreeEndToEndTest, TheCurrentPathIsSelectedAnnouncedAndScrolledIntoView) {
    ASSERT_EQ(open(), kiv::RESULT_OK);
    const size_t selectsBefore = grid3test::callsOf(spy, "afterselect").size();
    const std::string last = "0.30";  // the last screen of the long folder, below the view
    EXPECT_TRUE(rowRect(last).isNull());
    ASSERT_EQ(widget->verticalBar().value(), 0);

    std::string path = last;
    bool announce = true;
    EXPECT_EQ(kivtest::call(tree, "setCurrentPath", path, announce), kiv::RESULT_OK);
    EXPECT_EQ(kivtest::call(tree, "showPath", path), kiv::RESULT_OK);
    settle();
    EXPECT_GT(widget->verticalBar().value(), 0);
    const QRect shown = rowRect(last);
    ASSERT_FALSE(shown.isNull()) << "the row is scrolled into view";
    EXPECT_TRUE(widget->rect().contains(shown.center()));
    EXPECT_EQ(afterSelects(selectsBefore), std::vector<std::string>{"afterselect " + last + " "});
    // The selected row is painted in another colour than the row above it.
    const QImage image = widget->grab().toImage();
    const QRect above = shown.translated(0, -shown.height());
    EXPECT_NE(image.pixel(shown.right() - 2, shown.center().y()),
              image.pixel(above.right() - 2, above.center().y()));
}

TEST_F(ProjectTreeEndToEndTest, TheFoldStateSurvivesARefreshOfTheTree) {
    ASSERT_EQ(open(), kiv::RESULT_OK);
    std::string folder = "0";
    ASSERT_EQ(kivtest::call(tree, "collapseNode", folder), kiv::RESULT_OK);
    std::string subfolder = "0.0";
    ASSERT_EQ(kivtest::call(tree, "expandNode", subfolder), kiv::RESULT_OK);
    settle();
    const std::set<std::string> folded = collapsedNodes();
    ASSERT_EQ(folded, (std::set<std::string>{"0"}));
    const std::vector<std::string> before = rowsShown();

    EXPECT_EQ(kivtest::call(project, "refreshTree"), kiv::RESULT_NONE);
    settle();
    EXPECT_EQ(collapsedNodes(), folded);
    EXPECT_EQ(rowsShown(), before);
    EXPECT_EQ(before.front(), "0");
    EXPECT_EQ(before[1], "1") << "the closed folder shows no children";
}

TEST_F(ProjectTreeEndToEndTest, AClickOnARowSendsAfterSelectOnce) {
    ASSERT_EQ(open(), kiv::RESULT_OK);
    const size_t selectsBefore = grid3test::callsOf(spy, "afterselect").size();
    const QPoint at = rowRect("0.1").center();
    QTest::mouseMove(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    settle();
    // The name's column fills the row: its centre is on the name.
    EXPECT_EQ(afterSelects(selectsBefore), std::vector<std::string>{"afterselect 0.1 _keyword_"});
}

// A screen node that names its kind in "*", as a new project and the tree actions write it,
// shows its icon like the example's screens, which are matched by their fields.
TEST_F(ProjectTreeEndToEndTest, AScreenNodeNamingItsKindShowsItsIcon) {
    std::ofstream(std::filesystem::path(projectFolder) / "project.pxlprj")
        << "project{ 画面{ int32 nodetype=100; wstring resourceurl=\"画面\"; "
           "wstring nodeicon=\":lib/pxl/icon/画面分类.png\";\n"
           "  总览{ int32 nodetype=102; wstring resourceurl=\"画面/总览.pxl\"; "
           "wstring resourcetype=\"pxl\"; wstring nodeicon=\":lib/pxl/icon/画面.png\"; }\n"
           "  新画面{ wstring *=\"pxl工程结点\"; wstring nodeicon=\":lib/pxl/icon/画面.png\"; "
           "int32 nodetype=102; wstring resourcetype=\"pxl\"; "
           "wstring resourceurl=\"画面/新画面.pxl\"; } } }\n";
    ASSERT_EQ(open(), kiv::RESULT_OK);

    // The icon of each screen row laid out, by the screen's name.
    std::map<std::wstring, std::wstring> icons;
    for (const auto& entry : widget->grid().view.frames) {
        const GCellFrame& frame = *entry.second;
        if (frame.line == nullptr || frame.line->object == nullptr) continue;
        const kiv::BTree& node = frame.line->object->tree();
        std::wstring name;
        node.getValue(L"_keyword_", name);
        node.getValue(L"nodeicon", icons[name]);
    }
    for (const wchar_t* screen : {L"新画面", L"总览"}) {
        ASSERT_EQ(icons.count(screen), 1u) << kiv::toString(std::wstring(screen));
        EXPECT_EQ(icons[screen], L":lib/pxl/icon/画面.png") << kiv::toString(std::wstring(screen));
    }
}

TEST_F(ProjectTreeEndToEndTest, TheTreeFollowsTheViewsSize) {
    ASSERT_EQ(open(), kiv::RESULT_OK);
    window->resize(420, 640);
    settle();
    EXPECT_EQ(widget->width(), 420);
    EXPECT_EQ(widget->height(), 640 - 26);
    EXPECT_EQ(widget->geometry().top(), 26);
}

}  // namespace
