// The grid's header clicks and right clicks, offscreen: the sort mark of a sortable header; on
// a header label the built-in menu ("过滤", "分组") runs
// its chosen entry before the menu service returns, the filter dialog module works on the
// bound DB view's filter edit and goes with the call; elsewhere the context-menu signal goes
// out and, unless a listener answers 0, the plugged pop-up menu block pops up.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "gridwidgettesting.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kivtest/runlaterhost.h"

namespace {

using grid3test::call;
using kiv::data::Record;

// Makes the dialog modules by class id of the test bundle and counts the requests.
class ModuleRunner {
public:
    kiv::IComponent* createModule(const std::wstring& path) {
        paths.push_back(path);
        if (classId.empty()) return nullptr;
        made = kiv::createComponent(classId, parent);
        if (made != nullptr) {
            madeRef = made->runtimeData().weakRef();
            madeRef->incRef();
        }
        return made;
    }
    ~ModuleRunner() { reset(); }
    void reset() {
        if (madeRef != nullptr) madeRef->decRef();
        madeRef = nullptr;
        made = nullptr;
        paths.clear();
        classId.clear();
        parent = nullptr;
    }
    std::string classId;
    kiv::IComponent* parent = nullptr;
    std::vector<std::wstring> paths;
    kiv::IComponent* made = nullptr;
    kiv::ComponentWeakRef* madeRef = nullptr;
};

QMenu* shownMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

class HeaderMenuTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        runner.reset();
        component = make("kiv.grid3.Grid");
        widget = reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
        ASSERT_NE(widget, nullptr);
        widget->grid().dialogModuleCreator = [this](const std::wstring& path) {
            return runner.createModule(path);
        };
        spy = make("kiv.grid3test.DBComponentSpy");
    }
    void TearDown() override {
        timers_.clear();
        Grid3Test::TearDown();
    }

    // A header label over "name" (with the filter when given) and the items' repeat area.
    void layOut(const std::wstring& filter, bool sortable = false) {
        Record def("define");
        Record& header = def.push("header").push("head").push("cell");
        header.push("position");
        if (sortable) header.setValueByName("order", true);
        Record& label = header.push("parts").push("part");
        label.setValueByName("field", std::wstring(L"*name"));
        label.setValueByName("group", true);
        if (!filter.empty()) label.setValueByName("filter", filter);
        Record& area = def.push("repeat").push(kiv::toString(grid3test::itemMeta()));
        Record& cell = area.push("cell");
        cell.push("position");
        cell.push("parts").push("part").setValueByName("field", std::wstring(L"#name"));
        grid3test::settleGrid();
        GGrid& grid = widget->grid();
        ASSERT_TRUE(grid.setBindDefine(def));
        widget->resize(500, 300);
        widget->show();
        grid.relayout(true);
        grid3test::settleGrid();
    }
    // Runs the step on the event loop every 10 ms until it answers true (at most 3 s, never
    // past the case).
    void whenReady(std::function<bool()> step) {
        timers_.push_back(std::make_unique<QTimer>());
        QTimer* timer = timers_.back().get();
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, tries, step] {
            if (step() || ++*tries > 300) timer->stop();
        });
        timer->start(10);
    }
    void listen() {
        ASSERT_TRUE(kiv::connectSignal(
            component, kiv::EventId("kiv.grid3.signal.grid.contextmenu", "#B #C !l !l"), spy,
            "onGridContextMenu", false));
    }
    // A point on the header label, found by the view's own hit test along the header line.
    QPoint headerLabelPoint() {
        GGrid& grid = widget->grid();
        const float s = grid.unitScale();
        for (const auto& entry : grid.view.frames) {
            const GCellFrame& frame = *entry.second;
            if (frame.bind == nullptr || frame.bind->kind != GArea::Bind::SortHeader) continue;
            const int y = int(frame.visible.center().y() * s);
            for (int x = int(frame.visible.left() * s); x < int(frame.visible.right() * s); ++x) {
                int indices[2] = {-1, -1};
                grid.view.hitTest(x, y, indices);
                const GAreaPart* part = grid.view.selection.hoveredPart;
                if (part != nullptr && part->type == GAreaPart::Label) return QPoint(x, y);
            }
        }
        ADD_FAILURE() << "no header label";
        return QPoint();
    }
    // The view's journal after the first entries, without its sort requests.
    static std::vector<std::string> dialogJournalSince(kiv::IComponent* dbView,
                                                       std::size_t before) {
        const std::vector<std::string> all = grid3test::entriesOf(dbView);
        std::vector<std::string> heard;
        for (std::size_t i = before; i < all.size(); ++i) {
            if (all[i].rfind("sort", 0) != 0) heard.push_back(all[i]);
        }
        return heard;
    }
    // A point in the last 5 mm of the header cell.
    QPoint headerSortPoint() {
        GGrid& grid = widget->grid();
        const float s = grid.unitScale();
        for (const auto& entry : grid.view.frames) {
            const GCellFrame& frame = *entry.second;
            if (frame.bind != nullptr && frame.bind->kind == GArea::Bind::SortHeader) {
                return QPoint(int((frame.rect.right() - 2) * s),
                              int(frame.visible.center().y() * s));
            }
        }
        ADD_FAILURE() << "no header cell";
        return QPoint();
    }
    void leftClick(const QPoint& at) {
        click(Qt::LeftButton, at);
        grid3test::settleGrid();
    }
    // A point on the record's line right of its cells.
    QPoint besideRecord(const std::string& id) {
        GGrid& grid = widget->grid();
        const float s = grid.unitScale();
        for (const auto& entry : grid.view.frames) {
            const GCellFrame& frame = *entry.second;
            if (frame.line != nullptr && frame.line->object != nullptr &&
                frame.line->object->tree().isValid() && frame.line->object->tree().id() == id) {
                return QPoint(int(frame.visible.right() * s) + 20,
                              int(frame.visible.center().y() * s));
            }
        }
        ADD_FAILURE() << "no line of " << id;
        return QPoint();
    }
    void rightClick(const QPoint& at) { click(Qt::RightButton, at); }
    void click(Qt::MouseButton button, const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QMouseEvent press(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    // Right-clicks the header label and chooses the entry of the header menu; then answers the
    // dialog, when one comes, with accept or reject.
    void chooseInHeaderMenu(const QString& entry, bool accept, bool* dialogShown = nullptr) {
        whenReady([this, entry, accept, dialogShown] {
            QMenu* menu = shownMenu();
            if (menu == nullptr) return false;
            whenReady([accept, dialogShown] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) return false;
                if (dialogShown != nullptr) *dialogShown = true;
                accept ? dialog->accept() : dialog->reject();
                return true;
            });
            for (QAction* action : menu->actions()) {
                if (action->text().trimmed() == entry) action->trigger();
            }
            menu->close();
            return true;
        });
        rightClick(headerLabelPoint());
    }

    kivtest::RunLaterHost host;
    std::vector<std::unique_ptr<QTimer>> timers_;
    ModuleRunner runner;
    kiv::IComponent* component = nullptr;
    kiv::IComponent* spy = nullptr;
    G3::GridWidget* widget = nullptr;
};

// The menu of a header label: "分组" is enabled only when the bound view offers grouping; no
// context-menu signal goes out.
TEST_F(HeaderMenuTest, TheHeaderLabelMenuOffersGroupingOnlyWhereTheViewDoes) {
    const struct {
        const char* name;
        bool bound;
        bool offer;
        bool groupEnabled;
    } cases[] = {{"local data, no view", false, false, false},
                 {"view without grouping", true, false, false},
                 {"view with grouping", true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        listen();
        if (c.bound) {
            kiv::IComponent* dbView = plugItems(component);
            call(dbView, "offerGroupBy", c.offer);
        } else {
            auto* local = dynamic_cast<G3::RecordDataSource*>(&widget->grid().localSource());
            ASSERT_NE(local, nullptr);
            Record data("data");
            data.push("row").setValueByName("name", std::wstring(L"甲"));
            ASSERT_TRUE(local->setData(data, false));
        }
        layOut(L"");
        std::vector<std::pair<QString, bool>> entries;
        whenReady([&entries] {
            QMenu* menu = shownMenu();
            if (menu == nullptr) return false;
            for (QAction* action : menu->actions()) {
                entries.emplace_back(action->text().trimmed(), action->isEnabled());
            }
            menu->close();
            return true;
        });
        rightClick(headerLabelPoint());
        const std::vector<std::pair<QString, bool>> expected = {{"过滤", true},
                                                                {"分组", c.groupEnabled}};
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(grid3test::callsOf(spy, "gridmenu"), std::vector<std::string>{});
    }
}

// "过滤" runs before the menu service returns: the module gets the view and the filterable
// fields, the dialog runs inside the view's filter edit, and the module is released; accepted,
// the filters are taken and the view re-sorts, cancelled they are dropped.
TEST_F(HeaderMenuTest, TheFilterDialogWorksOnTheViewsFilterEdit) {
    const struct {
        bool accept;
        std::vector<std::string> journal;
    } cases[] = {
        {true,
         {"plug DBView", "setFields name like", "beginFilterEdit", "released", "endFilterEdit 1",
          "applySort"}},
        {false,
         {"plug DBView", "setFields name like", "beginFilterEdit", "endFilterEdit 0", "released"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accept ? "accepted" : "cancelled");
        TearDown();
        SetUp();
        runner.classId = "kiv.grid3test.FilterModuleDouble";
        kiv::IComponent* dbView = plugItems(component);
        layOut(L"like");
        grid3test::entriesOf(dbView);
        const std::size_t before = grid3test::entriesOf(dbView).size();
        bool dialogShown = false;
        chooseInHeaderMenu("过滤", c.accept, &dialogShown);
        EXPECT_TRUE(dialogShown);
        ASSERT_EQ(runner.paths.size(), 1u);
        EXPECT_EQ(runner.paths[0], L":lib/脚本编辑UI/功能模型/过滤器编辑对话框.jm");
        const std::vector<std::string> heard = dialogJournalSince(dbView, before);
        EXPECT_EQ(heard, c.journal);
        ASSERT_NE(runner.madeRef, nullptr);
        EXPECT_EQ(runner.madeRef->component(), nullptr);
    }
}

// "分组" hands the groupable header fields and the view's group fields to the module's dialog,
// which applies the grouping itself; the module goes with the call.
TEST_F(HeaderMenuTest, TheGroupByDialogGetsTheGroupableAndTheCurrentFields) {
    kiv::IComponent* dbView = plugItems(component);
    call(dbView, "offerGroupBy", true);
    std::wstring name = L"no";
    bool flag = true;
    kiv::ProcArgs args;
    args.push(&name);
    args.push(&flag);
    ASSERT_EQ(dbView->kpc("addGroupField", args.data()), kiv::RESULT_OK);
    runner.classId = "kiv.grid3test.GroupByModuleDouble";
    runner.parent = dbView;
    layOut(L"");
    const std::size_t before = grid3test::entriesOf(dbView).size();
    bool dialogShown = false;
    chooseInHeaderMenu("分组", true, &dialogShown);
    EXPECT_TRUE(dialogShown);
    ASSERT_EQ(runner.paths.size(), 1u);
    EXPECT_EQ(runner.paths[0], L":lib/脚本编辑UI/功能模型/分组设置对话框.jm");
    const std::vector<std::string> heard = dialogJournalSince(dbView, before);
    EXPECT_EQ(heard, (std::vector<std::string>{"activeModule", "runModule", "setFields name no 1",
                                               "released"}));
    ASSERT_NE(runner.madeRef, nullptr);
    EXPECT_EQ(runner.madeRef->component(), nullptr);
}

// No filterable header part: nothing is made. A module without the filter feature is made,
// released and shows nothing; the view's filter edit never opens.
TEST_F(HeaderMenuTest, TheFilterEntryOpensNothingWithoutFieldsOrFeature) {
    kiv::IComponent* dbView = plugItems(component);
    layOut(L"");
    chooseInHeaderMenu("过滤", true);
    EXPECT_TRUE(runner.paths.empty());

    TearDown();
    SetUp();
    runner.classId = "kiv.grid3test.PopupDouble";
    dbView = plugItems(component);
    layOut(L"like");
    bool dialogShown = false;
    chooseInHeaderMenu("过滤", true, &dialogShown);
    grid3test::settleGrid();
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(runner.paths.size(), 1u);
    ASSERT_NE(runner.madeRef, nullptr);
    EXPECT_EQ(runner.madeRef->component(), nullptr);
    EXPECT_TRUE(grid3test::callsOf(dbView, "beginFilterEdit").empty());
}

// The sort mark of a sortable header alternates the direction handed to the view, each time
// re-sorted; a header that is not sortable sorts nothing.
TEST_F(HeaderMenuTest, TheHeadersSortMarkAlternatesTheDirection) {
    kiv::IComponent* dbView = plugItems(component);
    layOut(L"", true);
    const std::size_t before = grid3test::entriesOf(dbView).size();
    for (int i = 0; i < 3; ++i) leftClick(headerSortPoint());
    const std::vector<std::string> all = grid3test::entriesOf(dbView);
    std::vector<std::string> heard;
    for (std::size_t i = before; i < all.size(); ++i) {
        if (all[i].rfind("sort", 0) == 0 || all[i] == "applySort") heard.push_back(all[i]);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"sort name 1", "applySort", "sort name 0",
                                               "applySort", "sort name 1", "applySort"}));

    TearDown();
    SetUp();
    dbView = plugItems(component);
    layOut(L"", false);
    const std::size_t unsortedBefore = grid3test::entriesOf(dbView).size();
    leftClick(headerSortPoint());
    const std::vector<std::string> after = grid3test::entriesOf(dbView);
    for (std::size_t i = unsortedBefore; i < after.size(); ++i) {
        EXPECT_NE(after[i].rfind("sort", 0), 0u) << after[i];
        EXPECT_NE(after[i], "applySort");
    }
}

// Outside the header labels the signal carries the row and an empty key; the plugged block pops
// up unless the listener answers 0 (no listener: 10, it pops up too).
TEST_F(HeaderMenuTest, ARightClickElsewhereSignalsAndPopsThePluggedBlockUp) {
    const struct {
        const char* name;
        bool listening;
        int answer;
        bool popsUp;
    } cases[] = {
        {"answer 0", true, 0, false}, {"answer 3", true, 3, true}, {"no listener", false, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.listening) listen();
        call(spy, "answerContextMenu", c.answer);
        plugItems(component);
        layOut(L"");
        kiv::IComponent* block = make("kiv.gui.PopupMenuBlock");
        kiv::IComponent* entry = make("kiv.gui.MenuBlock");
        Record id;
        id.setValueByName("_id", std::string("entry"));
        ASSERT_EQ(entry->setProperty("Id", id, kiv::Order::nil()), kiv::RESULT_OK);
        Record label;
        label.setValueByName("_label", std::wstring(L"条目"));
        entry->setProperty("Label", label, kiv::Order::nil());
        ASSERT_TRUE(block->installPlugToSlot("MenuBlocks", entry));
        ASSERT_TRUE(component->installPlugToSlot("PopupMenuBlock", block));
        bool poppedUp = false;
        whenReady([&poppedUp] {
            QMenu* menu = shownMenu();
            if (menu == nullptr) return false;
            poppedUp = true;
            menu->close();
            return true;
        });
        rightClick(besideRecord("r1"));
        grid3test::settleGrid();
        EXPECT_EQ(poppedUp, c.popsUp);
        if (c.listening) {
            EXPECT_EQ(grid3test::callsOf(spy, "gridmenu"),
                      std::vector<std::string>{"gridmenu r1 "});
        }
    }
}

}  // namespace
