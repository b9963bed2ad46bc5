// The view-model component: its answers when new, its templates, plugs and properties, the
// layout classes it makes, and the animations of its core on the owner's run-later timer.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QColor>
#include <QPainter>
#include <QPoint>

#include "coredoubles.h"
#include "gridtesting.h"
#include "gridviewdouble.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/gridpainting.h"
#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/viewmodelcore.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::grid::IViewModel;
using kiv::grid::ViewModelCore;

namespace {

// Fixture for the component as clients meet it: every test gets a fresh view model and reaches it
// both by its properties and plugs and by the IViewModel interface cast from it.
class ViewModelComponent : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        component = make("kiv.grid.ViewModel");
        model = IViewModel::cast(component);
        // A fatal failure here makes gtest skip the test body, so the tests use model without
        // checking it again.
        ASSERT_NE(model, nullptr);
    }

    // The value starts at -1, which no test expects, so a record that leaves it unset cannot pass
    // for a count of 0. EXPECT is used because gtest's ASSERT macros need a function that returns
    // void.
    int intProperty(const char* name) {
        kiv::data::Record out;
        kiv::Order order;
        EXPECT_EQ(component->getProperty(name, out, order), RESULT_OK) << name;
        int value = -1;
        out.getValueByName("_count", value);
        return value;
    }

    kiv::IComponent* component = nullptr;
    IViewModel* model = nullptr;
};

TEST_F(ViewModelComponent, ANewOneAllowsEditingHoldsNoTemplateAndIsNotReady) {
    bool allow = false;
    EXPECT_EQ(model->allowEdit(allow), RESULT_OK);
    EXPECT_TRUE(allow);
    EXPECT_EQ(intProperty("RecordTemplateCount"), 0);
    EXPECT_FALSE(component->isReady());
    EXPECT_EQ(model->layout(), nullptr);
}

// Finding makes nothing: the first find answers RESULT_NONE. Asking twice for "row" then gives one
// component and a count of 1, and the same find now succeeds with that component.
TEST_F(ViewModelComponent, ATemplateIsMadeOnceByName) {
    kiv::IComponent* first = nullptr;
    kiv::IComponent* again = nullptr;
    kiv::IComponent* absent = nullptr;
    EXPECT_EQ(model->findRecordTemplate("row", absent), RESULT_NONE);
    ASSERT_EQ(model->recordTemplate("row", first), RESULT_OK);
    ASSERT_EQ(model->recordTemplate("row", again), RESULT_OK);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(intProperty("RecordTemplateCount"), 1);
    EXPECT_EQ(model->findRecordTemplate("row", absent), RESULT_OK);
    EXPECT_EQ(absent, first);
}

TEST_F(ViewModelComponent, ANullDataModelIsRefused) {
    EXPECT_EQ(model->setDataModel(nullptr), RESULT_NONE);
    EXPECT_EQ(model->dataModel(), nullptr);
    EXPECT_FALSE(component->isReady());
}

// Setting the name answers RESULT_OK although the name is not kept, so a caller cannot tell from
// the answer that it was dropped. RecordTemplateCount differs: it can be read, but a write is
// refused with RESULT_NO_PROPERTY.
TEST_F(ViewModelComponent, GridCountAndFocusGroupNameKeepNothing) {
    kiv::data::Record name;
    name.setValueByName("_groupName", std::string("group"));
    EXPECT_EQ(component->setProperty("FocusGroupName", name, kiv::Order()), RESULT_OK);
    kiv::data::Record out;
    kiv::Order order;
    ASSERT_EQ(component->getProperty("FocusGroupName", out, order), RESULT_OK);
    // Starts as a text of its own, so the check below also shows that the read wrote something
    // into it.
    std::string read = "unread";
    out.getValueByName("_groupName", read);
    EXPECT_EQ(read, "");
    EXPECT_EQ(intProperty("GridCount"), 0);
    kiv::data::Record count;
    count.setValueByName("_count", 4);
    EXPECT_EQ(component->setProperty("RecordTemplateCount", count, kiv::Order()),
              kiv::RESULT_NO_PROPERTY);
}

// A single-plug query cannot tell whether a resource is plugged; getPlugs is the call that lists
// it.
TEST_F(ViewModelComponent, ThePlugResourceAnswersNullWhileAResourceIsPlugged) {
    kiv::IComponent* resource = make("kiv.gridtest.Resource");
    EXPECT_TRUE(model->setResource(resource));
    EXPECT_EQ(component->getPlug("resource"), nullptr);
    std::vector<kiv::IComponent*> plugged;
    EXPECT_TRUE(component->getPlugs("resource", plugged));
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{resource});
    EXPECT_TRUE(model->clearResource());
}

TEST_F(ViewModelComponent, SelectedObjectsWithoutAFocusedGridKeepTheList) {
    std::vector<kiv::data::RecordRef> objects(2);
    // Starts as a non-null component to show that the call itself sets the grid to null, while the
    // two entries of the list are left alone.
    kiv::IComponent* grid = component;
    EXPECT_EQ(model->selectedObjects(grid, objects), RESULT_NONE);
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(objects.size(), 2u);
}

TEST_F(ViewModelComponent, OnlyTheBundlesLayoutClassesAreMade) {
    struct Case {
        const char* id;
        kiv::RESULT answer;
    };
    const Case cases[] = {
        {"kiv.gui.Label", RESULT_NONE},      {"kiv.grid.Grid", RESULT_NONE},
        {"kiv.grid.FixedLayout", RESULT_OK}, {"kiv.grid.NoSuchLayout", RESULT_NONE},
        {"kiv.grid.HLayout", RESULT_OK},     {"kiv.grid.VLayout", RESULT_OK}};
    // Follows the layout last made. A refused id must leave that one in place: after FixedLayout
    // is made, NoSuchLayout answers RESULT_NONE and layout() is still the FixedLayout. Before the
    // first success it is null, so the two leading refusals must leave no layout at all.
    kiv::IComponent* kept = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(model->setLayout(c.id), c.answer);
        if (c.answer == RESULT_OK) {
            EXPECT_NE(model->layout(), kept);
            kept = model->layout();
        }
        EXPECT_EQ(model->layout(), kept);
    }
}

// Every item ticks once, and only while the plugged grid view is visible.
TEST_F(ViewModelComponent, RunLaterItemsTickOnlyWhileTheGridViewShows) {
    gridtest::CoreModel data;
    data.images = make("kiv.gridtest.Resource");
    // The cast is unchecked and holds only because the owner of a view-model component is its
    // ViewModelCore. The test needs the core to add animations and read their frames.
    auto& core = *reinterpret_cast<ViewModelCore*>(component->owner());
    core.setDataModel(&data);
    ASSERT_TRUE(core.addAnimation("spin", {"a", "b"}, 50));
    // No grid view is plugged yet: the call answers RESULT_OK, but the frame stays at 0.
    EXPECT_EQ(component->onRunLater({kiv::data::Variant(1)}), RESULT_OK);
    EXPECT_EQ(core.animations().find("spin")->frame, 0);
    kiv::IComponent* view = make("kiv.grid.GridView");
    ASSERT_TRUE(model->setGridView(view));
    EXPECT_EQ(model->gridView(), view);
    // Plugging a view is not enough, since it has not been shown; the frame still does not move.
    EXPECT_EQ(component->onRunLater({kiv::data::Variant(1)}), RESULT_OK);
    EXPECT_EQ(core.animations().find("spin")->frame, 0);
    kiv::grid::IGridView::cast(view)->show();
    EXPECT_EQ(component->onRunLater({kiv::data::Variant(1)}), RESULT_OK);
    EXPECT_EQ(core.animations().find("spin")->frame, 1);
    // Two items in one call do not tick here. The animation has two frames, so another advance
    // would have wrapped frame 1 back to 0.
    EXPECT_EQ(component->onRunLater({kiv::data::Variant(1), kiv::data::Variant(1)}), RESULT_OK);
    EXPECT_EQ(core.animations().find("spin")->frame, 1);
    kiv::grid::IGridView::cast(view)->hide();
    EXPECT_TRUE(core.removeAnimation("spin"));
    // The model is a local of this test, so the core is parted from it before it goes out of
    // scope.
    core.setDataModel(nullptr);
}

// ---- animations

// Stands in for the host's persistent run-later timers and notes which components hold one.
class TimerJournal {
public:
    // The callbacks in place are saved before they are replaced, so that the destructor can put
    // them back for later tests in the same process. The set is static and outlives a journal,
    // hence the clearing.
    TimerJournal() {
        auto& manager = kiv::RunLaterManager::instance();
        savedAdd_ = manager.persistentTimerCallback();
        savedRemove_ = manager.removeTimerCallback();
        kiv_persistent_timer_runlater_set_callback(&TimerJournal::add);
        kiv_persistent_timer_runlater_remove_callback(&TimerJournal::remove);
        running().clear();
    }
    ~TimerJournal() {
        kiv_persistent_timer_runlater_set_callback(savedAdd_);
        kiv_persistent_timer_runlater_remove_callback(savedRemove_);
    }
    // The timer callbacks are plain functions without an instance to work on, so what they note
    // has to be static. Two journals alive at once would share it.
    static std::set<const void*>& running() {
        static std::set<const void*> components;
        return components;
    }

private:
    // A timer of another period is refused and not noted, so a component found in running() asked
    // for exactly kAnimationPeriod. As this is a set, a component that asks twice still counts
    // once.
    static bool add(int period, kiv::IComponent* component, const kiv::data::Variant*) {
        if (period != ViewModelCore::kAnimationPeriod) return false;
        running().insert(component);
        return true;
    }
    static void remove(const void* component) { running().erase(component); }

    kiv::TimerRunLaterCallback savedAdd_;
    kiv::RemoveTimerRunLaterCallback savedRemove_;
};

// Fixture for a core on its own, with a probe component as the owner its timer is noted under.
// Tests that only count frames need no grid; those that look at pixels call placeGrid() first.
class Animations : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // The journal is in place before the core is made and goes after it, so any timer the core
        // starts or stops in between reaches the journal and not the host.
        timers = std::make_unique<TimerJournal>();
        owner = make("kiv.gridtest.Probe");
        model.images = make("kiv.gridtest.Resource");
        core = std::make_unique<ViewModelCore>(owner);
        core->setDataModel(&model);
    }
    // Taken down in reverse of the making: the grid holds a pointer to the core, and the core one
    // to the view. The members would otherwise be destroyed only after GridTest::TearDown(). The
    // null check covers a SetUp that ended before the core was made.
    void TearDown() override {
        grid.reset();
        if (core) core->clearGridView();
        core.reset();
        timers.reset();
        GridTest::TearDown();
    }
    // Five rows of one field "name", drawn without a render, in a 200 x 200 grid painting into
    // the view double's image.
    void placeGrid() {
        core->setGridView(&view);
        core->templates().setStyleTable(kiv::grid::IStyleTable::cast(make("kiv.grid.StyleTable")));
        kiv::grid::CellType type;
        type.id = "c";  // no data factory: drawn without a render
        // The type has to be added before setField() below looks it up by its id.
        core->templates().addCellType(type);
        auto& t = core->templates().recordTemplate("t");
        t.setField("name", 0, 0, 1, 1, core->templates().cellType("c"), "", false);
        t.update();
        for (int i = 0; i < 5; ++i) model.rows().push("r" + std::to_string(i));
        grid = std::make_unique<kiv::grid::Grid>("g", core.get());
        grid->setSizeHints(200, 200, 0, 0, 0);
        // The edges are inclusive: 0 to 199 is the 200 pixels given as the size hint.
        grid->place({0, 0, 199, 199});
    }
    // The centre of the cell "name" of the row at that top-level index.
    QPoint centre(int i) {
        kiv::grid::GridHit hit;
        // Located at scroll position 0, which holds because the tests here do not scroll the grid.
        // The index counts the rows as they are now, so after a removal it can name another row.
        grid->locateCell(0, 0, grid->rowAxis().topRow(i), "name", hit);
        return QPoint((hit.cellRect.left + hit.cellRect.right) / 2,
                      (hit.cellRect.top + hit.cellRect.bottom) / 2);
    }
    // The frame index after each of the ticks.
    std::vector<int> framesOver(const std::string& name, int ticks) {
        std::vector<int> frames;
        for (int i = 0; i < ticks; ++i) {
            // A tick moves all animations of the core, not just the named one, so successive calls
            // carry on from where the others left off. The name must be of an added animation, as
            // the result of find() is followed unchecked.
            core->tick();
            frames.push_back(core->animations().find(name)->frame);
        }
        return frames;
    }

    std::unique_ptr<TimerJournal> timers;
    kiv::IComponent* owner = nullptr;
    gridtest::CoreModel model;
    std::unique_ptr<ViewModelCore> core;
    gridtest::GridViewDouble view;
    std::unique_ptr<kiv::grid::Grid> grid;
};

// "slow" advances on the second and fourth tick, giving 0, 1, 1, 2. Those four ticks also took the
// two frames of "fast" round twice, back to 0, so its next three ticks give 1, 0, 1.
TEST_F(Animations, IntervalsAdvanceEverySecondTickOrEveryTick) {
    ASSERT_TRUE(core->addAnimation("slow", {"a", "b", "c"}, 120));
    ASSERT_TRUE(core->addAnimation("fast", {"a", "b"}, 10));
    EXPECT_EQ(TimerJournal::running().count(owner), 1u);
    // Both begin at their first image, "a", so the same image is expected from both.
    EXPECT_EQ(core->animationFrame("slow"), core->animationFrame("fast"));
    EXPECT_EQ(framesOver("slow", 4), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(framesOver("fast", 3), (std::vector<int>{1, 0, 1}));
    EXPECT_NE(core->animationFrame("fast"), nullptr);
}

TEST_F(Animations, AnUnknownImageOrAUsedNameAddsNoAnimation) {
    // One unknown image refuses the whole animation, even though "a" is known; nothing is left
    // under the name.
    EXPECT_FALSE(core->addAnimation("x", {"a", "missing"}, 100));
    EXPECT_EQ(core->animations().find("x"), nullptr);
    EXPECT_EQ(core->animationFrame("x"), nullptr);
    ASSERT_TRUE(core->addAnimation("y", {"a"}, 100));
    // The name alone decides: other images do not make a second "y" acceptable.
    EXPECT_FALSE(core->addAnimation("y", {"b"}, 100));
}

// The animations share one timer per owner. It outlives the first removal, stops with the second,
// and starts again when an animation is added to the emptied core.
TEST_F(Animations, RemovingTheLastAnimationStopsTheTimer) {
    ASSERT_TRUE(core->addAnimation("one", {"a"}, 50));
    ASSERT_TRUE(core->addAnimation("two", {"b"}, 50));
    EXPECT_TRUE(core->removeAnimation("one"));
    EXPECT_EQ(TimerJournal::running().count(owner), 1u);
    EXPECT_TRUE(core->removeAnimation("two"));
    EXPECT_EQ(TimerJournal::running().count(owner), 0u);
    EXPECT_FALSE(core->removeAnimation("two"));
    ASSERT_TRUE(core->addAnimation("three", {"c"}, 50));
    EXPECT_EQ(TimerJournal::running().count(owner), 1u);
}

TEST_F(Animations, ATickRedrawsOnlyTheAnimatedCellsIntoTheGridViewsBuffer) {
    placeGrid();
    ASSERT_TRUE(core->addAnimation("fast", {"a", "b"}, 10));
    const QPoint animated = centre(1);
    const QPoint still = centre(3);
    ASSERT_NE(animated, still);
    // Registered by hand, because the cell has no render that could do it while drawing.
    grid->registerAnimatedCell("fast", grid->rowAxis().topRow(1), "name");
    kivtest::RunLaterHost host;
    // Blue marks what has not been painted since, and the update count is reset to drop what the
    // setup caused.
    view.image.fill(Qt::blue);
    view.updates = 0;
    core->tick();
    // The redraw is looked for after the run-later queue has run, not straight after the tick.
    kiv_runlater_run();
    EXPECT_EQ(view.image.pixelColor(animated), QColor(Qt::white));
    EXPECT_EQ(view.image.pixelColor(still), QColor(Qt::blue));  // no full repaint
    EXPECT_EQ(view.updates, 1);
}

// A freed row that was animated and kept snapshots is neither ticked nor painted (the
// sanitizer build catches a touch of the freed row).
TEST_F(Animations, ARemovedAnimatedRowIsNeitherTickedNorPainted) {
    placeGrid();
    ASSERT_TRUE(core->addAnimation("fast", {"a", "b"}, 10));
    // The pointer is kept from before the removal and must not be followed after it.
    kiv::grid::RowItem* removed = grid->rowAxis().topRow(1);
    removed->setSnapshot(0, new kiv::ComponentData(nullptr));
    grid->registerAnimatedCell("fast", removed, "name");
    grid->registerAnimatedCell("fast", grid->rowAxis().topRow(3), "name");
    // The row goes from the model first and then from the axis, where a null parent means the top
    // level. The relayout then moves the later rows up.
    model.rows().remove(1u);
    ASSERT_TRUE(grid->rowAxis().removeChild(nullptr, 1));
    grid->relayout();
    // Two cells were registered; freeing the row took its own entry along and left the other.
    ASSERT_EQ(grid->animatedCells().at("fast").size(), 1u);

    kivtest::RunLaterHost host;
    view.image.fill(Qt::blue);
    view.updates = 0;
    core->tick();
    kiv_runlater_run();
    // The row once at 3 is now at 2: only its cell is redrawn.
    EXPECT_EQ(view.image.pixelColor(centre(2)), QColor(Qt::white));
    // Index 1 is the place the removed row had, now held by the row after it, which is not
    // animated and so stays blue.
    EXPECT_EQ(view.image.pixelColor(centre(1)), QColor(Qt::blue));
    EXPECT_EQ(view.updates, 1);

    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    const kiv::grid::GridPaintArea at{0, 0, QRect(0, 0, 200, 200), QRect(0, 0, 200, 200), 200, 200};
    // A full paint follows, since it walks the rows that are left and would touch a freed one
    // still referred to.
    EXPECT_TRUE(kiv::grid::paintGrid(*grid, painter, at));
}

TEST_F(Animations, NoResourceNoAnimation) {
    // The images go after the core was given the model, and adding still fails, so they are looked
    // for when an animation is added. A refused animation must not start the timer either.
    model.images = nullptr;
    EXPECT_FALSE(core->addAnimation("x", {"a"}, 100));
    EXPECT_TRUE(TimerJournal::running().empty());
}

}  // namespace
