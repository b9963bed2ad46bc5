// kiv.grid's record view: a definition of 100,000 rows x 10 fields built by the record data
// model and painted once into a grab of a grid view at 1920 x 1080, against a QTreeView over a
// QAbstractItemModel reading the same records until its first grab() (goal: at most 1.0x in
// time, 1.5x in memory); 1,000 Down presses with their repaints in both (goal: at most 1.0x);
// a scroll step of one page, the grid laid out and painted in full against the tree scrolled
// and grabbed (goal: at most 1.0x; 1,000 and 1,000,000 rows within 10%).
// Memory is the growth of the heap in use (malloc's own count, mapped blocks included) while the
// view is built and painted, in the counter "heap_kb": the resident set grew by nothing once a
// repetition could reuse what the one before freed.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2027-01-01, a check, no change to these paths: a grid's handling asks the view to clear its
//   rectangle again for a transparent grid (a hint this view does not read; pinned to core 10,
//   medians of three, the kiv.grid bundle of the build before and of this one in turn, two
//   rounds, load 3.0-5.5): a scroll step over 1,000 / 100,000 / 1,000,000 rows 3.30-3.44 /
//   4.02-4.31 / 4.11-4.26 ms against 5.25-5.83 / 5.56-6.19 / 5.40-5.85 ms (the build before
//   3.28-3.93 / 4.62-5.18 / 4.33-4.89 ms against 5.40-5.77 / 5.65-6.11 / 5.45-6.05 ms); 1,000
//   Down presses 2,647-2,919 ms against 5,267-5,633 ms (0.50-0.52x; before 0.50-0.53x); goals
//   met. Left as below.
// - 2027-01-01, after the grid view lost its back buffer: each paint event paints the layout under
//   its region straight to the widget (a grid's rows outside the region left out, the grid's bars
//   cut to where it shows, not to the clip), and what changes updates its own rectangles: a Down or
//   Up press the rows losing and taking the selection, a hover's move its two rows, a grid's scroll
//   or layout its rectangle, an animation tick its cells; the view's repaint() is a repaint of the
//   shown widget (pinned to core 5, medians of three, the kiv.grid bundle of the base build and of
//   this one in turn, three rounds, load 5-11): heap growth 9.33 MB -> 1.23 MB against 4.12 MB
//   (2.27x -> 0.30x, 9,331-9,334 KB -> 1,228-1,231 KB; goal 1.5x: met); built and painted 7.68-7.91
//   ms against 225-231 ms (before 11.5-13.8 ms against 216-245 ms; met); 1,000 Down presses
//   2.67-2.97 s against 5.29-6.02 s (0.47-0.50x; before 339-445 ms against 5.59-6.55 s, 0.06-0.07x;
//   goal 1.0x: met, but 7-8x slower: the benchmark repaints the whole widget after each press, as
//   the tree's does, and with no pixels kept a whole repaint paints every row again, where the
//   buffer was copied; the press itself updates its two rows: the same presses painted by the event
//   loop instead, 18.5 ms against 541-625 ms for the tree, 20.0 ms with the buffer; of each round's
//   1,000 presses only the first 96 move the selection, the rest stop where the laid-out rows end:
//   the grid does not scroll to follow its current row); a page scrolled at 1,000 / 100,000 /
//   1,000,000 rows 3.32-4.37 / 4.55-5.26 / 4.07-4.97 ms against 5.23-5.97 / 5.47-6.35 / 5.71-6.04
//   ms (0.59-0.80x / 0.72-0.96x / 0.71-0.87x; before 3.23-3.86 / 4.04-4.45 / 3.88-5.24 ms against
//   5.09-5.69 / 5.43-5.96 / 5.33-5.64 ms, 0.61-0.68x / 0.73-0.75x / 0.73-0.93x; met; the repaint
//   now goes through Qt's backing store: the window's background filled under the widget, then the
//   flush). Measured again after the mends of the partial paints (a partial paint forgets only the
//   animated cells of the rows it paints; a hover cleared, or left for no row, updates the row it
//   highlighted; the bars cut to the viewport's part of a layout's grid or the visible part of a
//   nested grid's cell) (pinned to core 5, medians of three, three rounds of this build, load
//   1.1-1.7): heap growth 1,229-1,231 KB against 4,119-4,120 KB (0.30x; met); built and painted
//   7.41-7.99 ms against 239-251 ms (met); 1,000 Down presses 2.45-2.73 s against 5.36-5.44 s
//   (0.46-0.51x; met); a page scrolled at 1,000 / 100,000 / 1,000,000 rows 3.37-3.52 / 4.24-4.46
//   / 4.35-4.57 ms against 4.67-5.59 / 4.87-5.87 / 5.39-5.93 ms (0.61-0.75x / 0.73-0.92x /
//   0.75-0.82x; met): within the ranges above, no base build run beside it. Left, 1.23 MB: the top
//   level's slots, 8 bytes a row, and the rows made (the sample and the rows in view). Left for the
//   presses: a whole repaint, 47 M instructions (callgrind, 1,000 rows), the cells' text 63% (the
//   glyphs' blending 36%, of it 19% the raster engine setting up each cell's clip afresh; the
//   shaping 20%), the grid lines 11%. Not tried: pixels kept in Qt's backing store across a repaint
//   (the widget would have to be opaque and prove the store unchanged), a scroll of the viewport's
//   pixels for a line (Qt scrolls only an opaque widget's pixels; this one shows what lies under a
//   transparent grid).
// - 2026-12-31, latest, after the row axis made a top-level row only when it is reached (laid
//   out, measured by the auto width: the rows in view and a whole pass's sample of 1,000, stepped
//   to, asked for by index; all of them when the templates' heights differ or a row is asked for
//   by an object it has not bound yet) and a display list of top-level rows alone, none open, of
//   one height kept its count alone (any other list an entry and a position a row, 12 bytes):
//   a row not reached costs the top level's slot of 8 bytes instead of about 120 (the row 64,
//   its record's weak reference block 16, the two row tables 21, the two row lists 18) (pinned to
//   core 7, medians of three, the kiv.grid bundle of the base build and of this one in turn,
//   three rounds, load 5-17): heap growth 20.1 MB -> 9.33 MB against 4.12 MB (4.87x -> 2.27x,
//   20,060-20,061 KB -> 9,330-9,331 KB; the rows made as reached alone, with an entry and a
//   position a row, 10,503 KB, 2.55x; goal 1.5x: missed); built and painted 13.0-17.3 ms
//   against 241-267 ms (before 32.3-34.2 ms against 236-272 ms; met); 1,000 Down presses
//   373-599 ms against 6.04-6.31 s (before 325-550 ms against 5.89-6.35 s, the machine's noise;
//   instructions of the presses and their repaints, callgrind, 11,655.7 M -> 11,657.2 M: the same
//   work); a page scrolled at 1,000 / 100,000 / 1,000,000 rows 3.59-3.82 / 4.63-4.81 /
//   4.53-4.67 ms against 5.44-5.95 / 5.70-6.33 / 5.64-6.14 ms (0.62-0.67x / 0.76-0.84x /
//   0.76-0.80x; before 3.60-4.24 / 4.60-4.94 / 4.49-4.81 ms against 5.65-5.88 / 5.85-6.05 /
//   5.91-11.1 ms; met). Left, 9.33 MB: the grid view's back buffer 8.3 MB (KivGridView::fitTo on
//   the grab's resize; more than the goal's 6.2 MB alone), then about 1 MB: the top level's
//   slots, 8 bytes a row, and the rows made (the sample and the rows in view, about 1,050 of
//   about 120 bytes). Without the buffer the figure would be about 0.25x: what is left for the
//   goal is the buffer, with the paint kept to the exposed rows, the partial paints turned into
//   updates, and the Down presses (a full repaint() each here) kept from painting the whole
//   layout under every move of the selection (see the entries below). Rows once made stay (their
//   serials are the handles callers keep), so a view scrolled from end to end holds every row.
// - 2026-12-31, heap growth examined, no change to the grid (a heap profile, massif, of
//   the build and grab): of the 20.1 MB grown (goal 1.5x, 6.2 MB: missed) the grid view's back
//   buffer made by KivGridView::fitTo on the resize the grab sends is 8.3 MB and the row pool's
//   chunks 6.4 MB (100,000 rows of 64 bytes, made by RowAxis::syncRows at the first relayout),
//   the rest (the rows' weak reference blocks, the two row tables, the child and scrolling
//   lists) each under the profile's threshold. The views released by earlier repetitions keep
//   their back buffers (their widgets go with deleteLater, which processEvents outside an event
//   loop does not run), which the growth measured within one repetition does not count. The
//   goal still wants both the buffer gone (the layout's paint kept to the exposed rows) and
//   rows made only as reached; neither attempted in this round.
// - 2026-12-31, after the build and paint measured here did what the tree does, a grab
//   of the view, instead of showing it (the shown window's backing store, 8.3 MB at 1920 x
//   1080, is work the tree was never asked for; the Down presses and the scroll steps still
//   show the view), and a record's weak reference block came from a block pool (16 bytes
//   instead of a 32-byte heap block) (pinned to core 5, medians of three, the bench and runtime
//   before and these in turn, three rounds, load 4): heap growth 29.8 MB -> 21.6 MB with the
//   grab alone -> 20.1 MB against 4.12 MB (7.22x -> 4.87x; 20,062-20,063 KB in two runs; goal
//   1.5x: missed); built and painted 45.6-63.6 ms against 298-309 ms (before 59.8-71.0 ms
//   against 296-329 ms; met); a page scrolled at 100,000 / 1,000,000 rows, one round, 8.02 /
//   8.08 ms against 10.4 / 11.2 ms (before 8.59 / 8.58 against 11.6 / 13.6 ms). The grab
//   painted the same rows as the shown view. Left, 20.1 MB: the grid's back buffer 8.3 MB (the
//   grid paints into it outside paint events, see below), then about 122 bytes a row for the
//   100,000 rows made at the build: the row 64, its record's weak reference block 16, the two
//   row tables 21, the root's child list and the scrolling list 18 with their growth. Even with
//   no buffer the rows alone are nearly twice the goal's 6.2 MB: the goal wants rows made only
//   as they are reached (the tree keeps about 40 bytes a row), a change of the row axis (its
//   display lists and positions hold every open row) not made in this round.
// - 2026-12-31, latest, after a row axis took its rows from chunks of its own (a heap block a
//   row before), a row came down to 64 bytes (80 with malloc's header), and the two row tables
//   kept the row's address alone, its key read off the row (8 bytes a slot instead of 16)
//   (pinned to core 2, medians of three, the kiv.grid bundle of the build before and of this
//   one in turn, load about 7): heap growth 33.3 MB -> 29.8 MB against 4.1 MB (8.09x -> 7.22x,
//   the same figure to 3 KB in every round; the pooled rows alone 31.8 MB; goal 1.5x: missed);
//   built and painted 62.4-91.8 ms against 283-346 ms (five rounds, three of them with the
//   pooled rows alone; before 65.2-91.7 ms against 304-368 ms; met); a page
//   scrolled at 100,000 rows 9.23-17.6 ms against 13.5-14.0 ms (0.68-1.26x; before 9.27-10.2
//   ms against 12.3-19.3 ms, 0.53-0.75x), at 1,000,000 11.1-12.1 ms against 12.3-12.8 ms
//   (0.90-0.95x; before 9.44-11.0 ms against 13.8-15.6 ms, 0.61-0.80x), two rounds: the
//   machine's noise, the paint untouched; 1,000 Down presses 1,095-1,225 ms (before 958-1,074
//   ms; instructions of the presses and their repaints, callgrind, 11,656.34 M -> 11,656.37 M:
//   the same work). Left, 29.8 MB: the grid's back buffer 8.3 MB and the shown window's
//   backing store 8.3 MB (the tree is only grabbed, so it keeps neither; the store alone is
//   more than the goal's 6.2 MB), then about 131 bytes a row: the row 64, its record's weak
//   reference block 32 (the runtime's, made on the row's first bind), the two tables 21, the
//   root's child list and the scrolling list 18 with their growth; the tree keeps about 40.
// - 2026-12-31, last, the two images traced, no change to the grid (pinned, medians of three):
//   33.3 MB against 4.1 MB (8.1x; goal 1.5x: missed), built and painted 89.0 ms against 290 ms
//   (cpu). Every allocation of 4 MB or more while the view is built and painted is one of two
//   images of 8,294,400 bytes (1920 x 1080 x 4): the grid view's back buffer, made by
//   KivGridView::fitTo on the resize the show sends, and the backing store Qt gives the shown
//   window on its first expose (QBackingStore::resize in the offscreen platform). The backing
//   store alone is more than the goal's 6.2 MB and comes with any shown window, so the goal
//   cannot be met while the benchmark shows the grid and only grabs the tree. The back buffer
//   can go (33.3 -> 25 MB, 6x) once a paint goes straight to the widget's surface: the layout's
//   paint kept to the exposed rectangle and skipping the rows outside it, and each paint into
//   the buffer outside a paint event (a grid's scroll or relayout, the animated cells at each
//   tick, the editor's grid, a transparent grid's clear) an update of its rectangle instead;
//   not done in this round. Tried and put back (the buffer left out, every paint event painting
//   the whole layout straight to the widget): heap growth 25.2 MB (6.1x), built and painted
//   90 ms, a page scrolled 8.6 / 9.7 / 11.2 ms, but 1,000 Down presses 8.1 s instead of about
//   1 s (the layout painted again under each move of the selection, where the buffer is copied
//   and the selection drawn over it), so the change wants the paint kept to the rows under the
//   exposed rectangle first. A smaller buffer (16-bit colour) would not keep what the user sees,
//   and a buffer made only when such a paint first needs it would shrink the figure at the
//   moment measured, not the view in use. Left: the two images, then about 170 bytes a row.
// - 2026-12-31, the heap growth examined, no change to the grid (33.3 MB against 4.1 MB, 8.1x; goal
//   1.5x, 6.2 MB: missed). The shown widget's backing store alone is 8.3 MB at 1920 x 1080, more
//   than the goal allows whatever the grid keeps; the tree is only grabbed, so it keeps none. The
//   grid's own back buffer (8.3 MB) is what the grid paints into outside a paint event: one grid's
//   scroll or relayout, the animated cells at each tick and the editor's grid repaint just their
//   part, and each paint shows it with the hover and the selection drawn over it, so a Down press
//   or a hover costs a copy and not a repaint of the cells (a full paint, as in a page scrolled,
//   7.4 ms; a Down press with its repaint 0.9 ms). Painting into Qt's backing store instead needs
//   the layout's paint to keep to the exposed rectangle (the grids and cells under it) and those
//   partial paints to become updates of their rectangles; it would save the 8.3 MB (33.3 -> 25 MB,
//   6x), not reach the goal. Left beyond the two images: about 170 bytes a row (the row 80, its
//   record's weak-reference block 32, the two row tables 42, the row lists 18; the tree keeps ~40).
// - 2026-12-31, later, after the grid view's back buffer became premultiplied ARGB32 (the
//   raster engine converted every pixel of the straight ARGB32 buffer that a fill, a grid line
//   or a glyph touched), the style's cell text was shaped once for its measure and its drawing,
//   and rows got smaller (a row 96 -> 80 bytes of heap, its snapshots in one block sized to its
//   fields; the two row tables filled to 4/5 instead of 1/2: 2 MB each at 100,000 rows instead
//   of 4 MB) (pinned to one core, medians of three, the kiv.grid bundle of the build before
//   and of this one swapped in turn, three rounds, load 10-15): heap growth 39.2 MB -> 33.3 MB
//   against 4.1 MB (9.5x -> 8.1x; goal 1.5x: missed); built and painted 49.3-64.1 ms against
//   262-290 ms (0.18-0.22x; before 66.4-77.6 against 274-286 ms, 0.24-0.27x; met); a page
//   scrolled at 100,000 rows 7.29-8.29 ms against 10.8-13.5 ms (0.57-0.77x; the build before
//   9.08-11.4 ms against 10.1-11.6 ms, 0.90-0.98x, and 8.84-11.5 against 10.4 ms in two more
//   rounds; goal 1.0x: met), at 1,000 / 1,000,000 rows (two rounds, before the rows got
//   smaller) 6.56-6.88 / 7.41-7.65 ms against 9.36-11.9 / 10.6-11.1 ms (0.55-0.74x /
//   0.69-0.70x; before 0.74-1.12x / 0.85-0.99x); 1,000 Down presses 696-1,263 ms against
//   9.6-11.2 s (before 836-1,170 ms against 9.2-10.2 s: no change claimed); instructions of
//   one repaint (callgrind, 1,000 rows) 63.6 M -> 46.5 M, the grid lines 16.8 M -> 5.1 M.
//   Left: memory, 33.3 MB: the back buffer 8.3 MB and the shown widget's backing store 8.3 MB (the
//   tree is only grabbed, so it keeps neither), then about 170 bytes a row (the row 80, its
//   record's weak-reference block 32, the two row tables 42, the row lists 18; the tree keeps ~40);
//   a repaint, 46.5 M: the cells' text 66% (one shaping each, and the glyphs' blending), the grid
//   lines 11%.
// - 2026-12-31, the memory measured as the heap's growth instead of the resident set's (pinned,
//   medians of three, load 2): 39.2 MB against 4.1 MB (9.5x; goal 1.5x: missed; the 16.2 MB
//   below was the resident set, whose growth read nothing for the reference once it reused what
//   an earlier repetition freed). Beside the shown widget's back buffer (8.3 MB at 1920 x 1080)
//   the grid keeps about 300 bytes a row beyond the records; the tree view with uniform row
//   heights keeps nothing a row.
// - 100,000 rows x 10 fields from a definition record, built and first painted at 1920 x 1080 /
//   1,000 Down presses with repaint ("kiv.grid.RecordDataModel" shown by "kiv.grid.GridView";
//   against `QTreeView` over a `QAbstractItemModel` of the same records until its first `grab()` /
//   handling the same keys): 101-107 ms against 236-280 ms (0.43x; goal 1.0x: met: the auto
//   width measures a bounded sample and the rows in view; resident growth 16.2 MB, goal 1.5x met)
//   / 2.10 s against 10.8 s (0.19x; goal 1.0x: met); one page scrolled with layout and full paint
//   at 1,000 / 100,000 / 1,000,000 rows 10.5 / 14.7 / 15.3 (cpu) ms against 13.8 / 13.4 / 12.5
//   ms for `QTreeView` (cpu time, the machine's wall clock was stolen; 0.76x / 1.1x / 1.2x, an
//   earlier run 10.6 / 10.7 / 11.1 against 16.4 / 12.1 / 12.5 ms: 0.65-0.89x; goal 1.0x: met in
//   the quieter run; the paint's text shaping leads, the auto width of the rows coming into view
//   is 2%); median of three, release build, loaded machine

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeView>
#include <memory>
#include <string>

#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/irecorddatamodel.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundletesting.h"
#include "kivtest/kpccall.h"

namespace {

constexpr int kRows = 100000;
constexpr int kFields = 10;
constexpr int kPresses = 1000;

long heapInUseKb() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

void useRunTreeBundles() {
    static const bool paths = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)paths;
}

std::string fieldName(int c) {
    return "f" + std::to_string(c);
}

template <class... Args>
kiv::RESULT callWith(kiv::IComponent* component, const std::string& name, Args... args) {
    return kivtest::call(component, name, args...);
}

void fillRows(kiv::data::Record& grid, int rows = kRows) {
    for (int r = 0; r < rows; ++r) {
        kiv::data::Record& row = grid.push("r" + std::to_string(r));
        row.setValueByName("t_id", std::string("t"));
        for (int c = 0; c < kFields; ++c)
            row.push(fieldName(c)).setValueByName("text", "v" + std::to_string(r * kFields + c));
    }
}

// A record data model and its grid view; the definition filled, not yet built.
struct RecordView {
    explicit RecordView(int rows = kRows) {
        kivtest::testApplication();
        useRunTreeBundles();
        modelComponent = kiv::createComponent(std::string("kiv.grid.RecordDataModel"), nullptr);
        model = kiv::grid::IRecordDataModel::cast(modelComponent);
        callWith(model->dbFactory(), "registerRender", std::string("string"), std::wstring(L"text"),
                 std::string("kiv.grid.TextRender"));
        model->addCellType("c", "string", L"text", L"", kiv::data::Record(), L"", L"",
                           kiv::data::Record());
        model->setRenderValueMap("c", "text", "value");
        auto* viewModel = kiv::grid::IViewModel::cast(model->viewModel());
        kiv::IComponent* t = nullptr;
        viewModel->recordTemplate("t", t);
        for (int c = 0; c < kFields; ++c)
            callWith(t, "setField", fieldName(c), c, 0, 1, 1, std::string("c"), std::string(""), 0);
        callWith(t, "update");
        kiv::data::RecordRef handle;
        model->definition(handle);
        fillRows(handle.record().push("grids").push("g"), rows);
        kiv::data::Record& layout = handle.record().push("layout");
        layout.push("g")
            .setValueByName("grid", true)
            .setValueByName("x", 0)
            .setValueByName("y", 0)
            .setValueByName("width", 1920)
            .setValueByName("height", 1080);
        viewComponent = kiv::createComponent(std::string("kiv.grid.GridView"), nullptr);
        view = kiv::grid::IGridView::cast(viewComponent);
        view->setViewModel(model->viewModel());
        widget = reinterpret_cast<QWidget*>(viewComponent->owner());
    }
    ~RecordView() {
        viewComponent->release();
        modelComponent->release();
        kiv_runlater_run();
    }
    void buildAndPaint() {
        model->build();
        widget->resize(1920, 1080);
        widget->show();
        widget->repaint();
        kiv_runlater_run();
        QApplication::processEvents();
    }
    // Built and painted as the tree is: into one grab of the view, never shown.
    void buildAndGrab() {
        model->build();
        widget->resize(1920, 1080);
        benchmark::DoNotOptimize(widget->grab().width());
        kiv_runlater_run();
        QApplication::processEvents();
    }

    kiv::IComponent* modelComponent = nullptr;
    kiv::grid::IRecordDataModel* model = nullptr;
    kiv::IComponent* viewComponent = nullptr;
    kiv::grid::IGridView* view = nullptr;
    QWidget* widget = nullptr;
};

// The same records through Qt's item model: each cell reads its field record.
class RecordItemModel : public QAbstractItemModel {
public:
    explicit RecordItemModel(kiv::data::Record& grid) : grid_(grid) {}
    QModelIndex index(int row, int column, const QModelIndex& parent) const override {
        return parent.isValid() ? QModelIndex() : createIndex(row, column);
    }
    QModelIndex parent(const QModelIndex&) const override { return QModelIndex(); }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(grid_.count());
    }
    int columnCount(const QModelIndex&) const override { return kFields; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        std::string text;
        grid_.at(static_cast<unsigned int>(index.row()))
            .at(fieldName(index.column()))
            .getValueByName("text", text);
        return QString::fromStdString(text);
    }

private:
    kiv::data::Record& grid_;
};

void BM_RecordViewLoadToFirstPaint(benchmark::State& state) {
    long grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<RecordView>();
        const long before = heapInUseKb();
        state.ResumeTiming();
        view->buildAndGrab();
        state.PauseTiming();
        grown = heapInUseKb() - before;
        view.reset();
        state.ResumeTiming();
    }
    state.counters["heap_kb"] = static_cast<double>(grown);
}
BENCHMARK(BM_RecordViewLoadToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QtTreeLoadToFirstGrab(benchmark::State& state) {
    kivtest::testApplication();
    long grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto records = std::make_unique<kiv::data::Record>("g");
        fillRows(*records);
        const long before = heapInUseKb();
        state.ResumeTiming();
        RecordItemModel model(*records);
        QTreeView tree;
        tree.setUniformRowHeights(true);
        tree.setModel(&model);
        tree.resize(1920, 1080);
        benchmark::DoNotOptimize(tree.grab().width());
        state.PauseTiming();
        grown = heapInUseKb() - before;
        state.ResumeTiming();
    }
    state.counters["heap_kb"] = static_cast<double>(grown);
}
BENCHMARK(BM_QtTreeLoadToFirstGrab)->Unit(benchmark::kMillisecond)->Iterations(3);

void pressDown(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void BM_RecordViewDownPresses(benchmark::State& state) {
    RecordView view;
    view.buildAndPaint();
    QMouseEvent move(QEvent::MouseMove, QPoint(100, 30), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QMouseEvent click(QEvent::MouseButtonPress, QPoint(100, 30), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    for (auto _ : state) {
        QApplication::sendEvent(view.widget, &move);
        QApplication::sendEvent(view.widget, &click);
        for (int i = 0; i < kPresses; ++i) {
            pressDown(view.widget);
            view.widget->repaint();
        }
    }
}
BENCHMARK(BM_RecordViewDownPresses)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QtTreeDownPresses(benchmark::State& state) {
    kivtest::testApplication();
    kiv::data::Record records("g");
    fillRows(records);
    RecordItemModel model(records);
    QTreeView tree;
    tree.setUniformRowHeights(true);
    tree.setModel(&model);
    tree.resize(1920, 1080);
    tree.show();
    QApplication::processEvents();
    for (auto _ : state) {
        tree.setCurrentIndex(model.index(0, 0, QModelIndex()));
        for (int i = 0; i < kPresses; ++i) {
            pressDown(&tree);
            tree.viewport()->repaint();
        }
    }
}
BENCHMARK(BM_QtTreeDownPresses)->Unit(benchmark::kMillisecond)->Iterations(3);

// One page down per step (back to the top at the end): the grid laid out at the new offset and
// the whole layout painted into the back buffer.
void BM_RecordViewScrollStep(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    RecordView view(rows);
    view.buildAndPaint();
    kiv::IComponent* grid = nullptr;
    kiv::grid::IViewModel::cast(view.model->viewModel())->findGrid("g", grid);
    const int page = 1080 - 40;
    const int end = rows * 22 - 1080;
    int offset = 0;
    for (auto _ : state) {
        offset = offset + page > end ? 0 : offset + page;
        callWith(grid, "setScrollPos", -1, offset);
        view.view->repaint();
    }
}
BENCHMARK(BM_RecordViewScrollStep)
    ->Arg(1000)
    ->Arg(kRows)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

void BM_QtTreeScrollStep(benchmark::State& state) {
    kivtest::testApplication();
    kiv::data::Record records("g");
    fillRows(records, static_cast<int>(state.range(0)));
    RecordItemModel model(records);
    QTreeView tree;
    tree.setUniformRowHeights(true);
    tree.setModel(&model);
    tree.resize(1920, 1080);
    benchmark::DoNotOptimize(tree.grab().width());
    QScrollBar* bar = tree.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(
            bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        benchmark::DoNotOptimize(tree.grab().width());
    }
}
BENCHMARK(BM_QtTreeScrollStep)->Arg(1000)->Arg(kRows)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
