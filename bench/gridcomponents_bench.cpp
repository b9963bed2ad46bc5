// The sheet grid's components by name:
// - a property set by name on the grid component, the first name of its property search ("Id")
//   and the last ("SupportSaveStatus"), against QObject::setProperty of a Q_PROPERTY (goal:
//   the last within 1.1x of the first, both at most 1.5x the reference);
// - the sheet's setCellFont (seven arguments) by name, against QMetaObject::invokeMethod of an
//   invokable with the same arguments (goal: at most 0.7x).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - a property set by name on the grid component, the first ("Id") and the last
//   ("SupportSaveStatus") of its names / the sheet's `setCellFont` (seven arguments) by name
//   ("kiv.grid3.Grid" / "kiv.grid3.Sheet" through their tables; against `QObject::setProperty` /
//   `QMetaObject::invokeMethod` with the same arguments): 67-71 ns and 75-84 ns over three runs
//   (the last 1.11-1.19x the first, goal 1.1x: just missed, the longer name costs its hash and
//   comparison word by word) against 39-58 ns (1.2-1.7x and 1.4-1.9x, goal 1.5x: met in two runs of
//   three for the first, missed for the last; 1.6x and 2.2x, 90 ns and 125 ns, in the run before
//   the names were found through a hashed table of case-folded names and the text lent to the
//   setter in place; what is left is the value's look-up in the record, the checked stub and the
//   name's hash) / 137 ns against 568 ns (0.24x, goal 0.7x: met); median of three, release build,
//   one core pinned, machine loaded
// - the first and the last name again, 2026-12-31 (median of three, one core pinned, six
//   alternating runs of the build before and after): the last 46.4-52.9 ns against the first
//   44.9-46.8 ns (1.03-1.13x, met in three of five; a sixth, the first at 64.8 ns, left out;
//   before, 1.26-1.43x; goal 1.1x) and against `setProperty` 0.87-1.03x (before, 1.07-1.35x;
//   goal 1.5x: met). A value that is not lent is made in its cell in place (the cell was zeroed,
//   120 bytes, then emplaced). Left (perf, the last name): the name's look-up 28% (hash and
//   comparison of 17 bytes, a word at a time), the set's own steps 27%, the checked stub 12%, the
//   value's look-up in the record 9%, making the bool cell 6%
// - the first and the last name again, 2026-12-31, after a value that is not lent is made and read
//   in one pass over its kind (no visit of the cell to read it): the last 41.5-46.5 ns against the
//   first 46.6-51.0 ns over three alternating runs (0.81-0.97x; the build before, 49.7-57.4 ns
//   against 46.8-56.4 ns, 1.02-1.06x; goal 1.1x: met). Instructions (callgrind, one set through
//   the grid's table): the last 594 -> 543, the first 511 -> 501 (1.16x -> 1.08x). Left: the
//   longer name's hash and comparison (three words against one, the folded copy out of line),
//   some 65 instructions of the 543, and reading the bool from the record, some 60
// - the first and the last name again, 2026-12-31, after a name's hash is made from its size and
//   its first and last eight bytes folded (the comparison still reads it whole): instructions a
//   set (callgrind) the last 542 -> 504, the first about 500 -> 493 (the last against the first
//   1.085x -> 1.02x); the hash of the last name 77 -> 38. Times on this load (three alternating
//   rounds, pinned, medians of three, three busy loops on other cores, load 16-17) spread more
//   than the difference: the last against the first 0.87-1.18x (the build before 0.85-0.95x).
//   Left: the comparison of the 17 bytes in three words and the probe (113 against 80 for the
//   first), the bool's read from the record against the text's, the checked stub
// - the first name against `setProperty` again, 2026-12-31, no change to the code (release
//   build, core 7 pinned, medians of three or five, seven runs): 51.4-97.0 ns against 51.7-89.9
//   ns. The times fall in two bands, about 50 ns and 85-97 ns, and the slow band comes and goes
//   within a run for either side alike (with address randomisation off too, five repetitions:
//   the reference 51.4-85.0 ns), so the 1.92x of the table's run is the first benchmark of the
//   program caught in the slow band, not its own cost; caught in the same band, 1.07-1.17x.
//   Instructions (callgrind, a set): 494 against the reference's 466 (1.06x): the name's
//   look-up 115 (hash 35, probe 80), the setter's stub with the widget's id set 153, the
//   value's look-up in the record 51, the set's own steps about 110; all in the kit's generic
//   path and the widget core, none in the grid's own code
// - the first and the last name again, 2026-12-31, last, no change (release build, core 8
//   pinned, medians of three, three runs, load about 13): the last 46.8-49.1 ns against the first
//   49.7-56.4 ns (0.83-0.98x; goal 1.1x: met) and against `setProperty` 49.3-90.1 ns (the first
//   0.55-1.12x, the last 0.54-0.97x; goal 1.5x: met). Left as above
// - the first and the last name again, 2027-01-01, after a name is hashed with the case bit of
//   each byte set (one OR a word, no fold) and compared against the folded name with the bit set
//   only under its small letters (stored beside it), and a value with nothing to destroy (the
//   bool) is made bare in its cell, no variant to set and reset (median of three, core 4
//   pinned, a painting loop busy on core 5, three alternating rounds of the build before and
//   after): the last 23.9-25.2 ns against the first 28.4-29.5 ns (0.84-0.86x; the build before
//   27.1-28.8 ns against 27.7-29.1 ns, 0.97-1.00x; goal 1.1x: met) and against `setProperty`
//   29.7-30.6 ns (the first 0.96-0.97x, the last 0.80-0.82x; goal 1.5x: met); the table's run on
//   cores 4-5 beside the same loop 22.4 ns against 26.9 ns (0.83x). Instructions (callgrind, a
//   set through the grid's table): the last 567 -> 448, the first 514 -> 484 (the last against
//   the first 1.10x -> 0.93x); the last name's hash 62 -> 20, its look-up 131 -> 88, the set's
//   own steps 140 -> 116. Left (the last): the setter's checked stub 89, the look-up 88, the
//   set's own steps 116, the bool's read from the record 61

#include <benchmark/benchmark.h>

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "benchapplication.h"
#include "kiv.grid3/isheet.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

// The Qt references: a property and an invokable of the same shapes as the components'.
class GridReference : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool supportSaveStatus READ supportSaveStatus WRITE setSupportSaveStatus)

public:
    bool supportSaveStatus() const { return support_; }
    void setSupportSaveStatus(bool on) { support_ = on; }

    Q_INVOKABLE int setCellFont(qulonglong cell, const QString& family, float pointSize, uint color,
                                bool bold, bool italic, bool underline) {
        seen_ += cell + static_cast<unsigned>(family.size()) + color +
                 static_cast<unsigned>(pointSize) + bold + italic + underline;
        return 3;
    }

private:
    bool support_ = false;
    qulonglong seen_ = 0;
};

void prepare() {
    static const bool done = [] {
        kivbench::application();
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bench bundles");
        return true;
    }();
    (void)done;
}

struct Released {
    void operator()(kiv::IComponent* component) const {
        if (component != nullptr) component->release();
    }
};
using Owned = std::unique_ptr<kiv::IComponent, Released>;

void setByName(benchmark::State& state, const char* name, const char* key,
               const kiv::data::Variant& value) {
    prepare();
    Owned grid(kiv::createComponent("kiv.grid3.Grid", nullptr));
    if (grid == nullptr) {
        state.SkipWithError("kiv.grid3.Grid is not available");
        return;
    }
    kiv::data::Record record;
    record.setValueByName(key, value);
    const std::string property = name;
    if (grid->setProperty(property, record, kiv::Order::nil()) != kiv::RESULT_OK) {
        state.SkipWithError("the grid refused the property");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(grid->setProperty(property, record, kiv::Order::nil()));
}

void BM_GridSetFirstPropertyByName(benchmark::State& state) {
    setByName(state, "Id", "_id", kiv::data::Variant(std::string("grid1")));
}
BENCHMARK(BM_GridSetFirstPropertyByName);

void BM_GridSetLastPropertyByName(benchmark::State& state) {
    setByName(state, "SupportSaveStatus", "_support", kiv::data::Variant(true));
}
BENCHMARK(BM_GridSetLastPropertyByName);

void BM_QtSetProperty(benchmark::State& state) {
    GridReference reference;
    const QVariant value(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(reference.setProperty("supportSaveStatus", value));
}
BENCHMARK(BM_QtSetProperty);

void BM_SheetSetCellFontByName(benchmark::State& state) {
    prepare();
    Owned sheet(kiv::createComponent("kiv.grid3.Sheet", nullptr));
    auto* typed = kiv::grid3::ISheet::cast(sheet.get());
    if (typed == nullptr) {
        state.SkipWithError("kiv.grid3.Sheet is not available");
        return;
    }
    kiv::grid3::CellHandle cell = 0;
    if (typed->createCell(1, 1, 1, 1, cell) != kiv::RESULT_OK) {
        state.SkipWithError("no cell");
        return;
    }
    std::wstring family = L"Sans";
    float size = 9.0f;
    unsigned int color = 0xff000000u;
    bool bold = true;
    bool italic = false;
    bool underline = false;
    void* args[] = {
        kiv::ProcArgs::countSlot(7), &cell, &family, &size, &color, &bold, &italic, &underline};
    const std::string procedure = "setCellFont";
    if (sheet->kpc(procedure, args) != kiv::RESULT_OK) {
        state.SkipWithError("setCellFont by name did not answer 3");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(sheet->kpc(procedure, args));
}
BENCHMARK(BM_SheetSetCellFontByName);

void BM_QtInvokeSetCellFont(benchmark::State& state) {
    GridReference reference;
    const QString family = QStringLiteral("Sans");
    int answer = 0;
    for (auto _ : state) {
        QMetaObject::invokeMethod(
            &reference, "setCellFont", Qt::DirectConnection, Q_RETURN_ARG(int, answer),
            Q_ARG(qulonglong, 1), Q_ARG(QString, family), Q_ARG(float, 9.0f),
            Q_ARG(uint, 0xff000000u), Q_ARG(bool, true), Q_ARG(bool, false), Q_ARG(bool, false));
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_QtInvokeSetCellFont);

}  // namespace

#include "gridcomponents_bench.moc"
