// The data-bound label of the sheet grid:
// - its field-name getter by name through the bundle's procedure table, against a direct virtual
//   call and against QMetaObject::invokeMethod of an invokable of the same shape (goal: at most
//   0.5x the latter);
// - a cursor move with 50 labels bound to a 10,000-record table data view, the labels refreshed
//   by the view's next notice, against 50 QLabel::setText of the same texts (goal: within 3x);
//   the same with the labels bound to ten fields in turn, against QLabel::setText of their texts.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - the data-bound label's field-name getter by name ("kiv.grid3.DBLabel" through its procedure
//   table; against `QMetaObject::invokeMethod` of an invokable of the same shape (direct virtual
//   call 9.6 ns)): 31.4 ns against 68.2 ns (0.46x; 1.12x before the call-by-name redesign; goal
//   0.5x: met: the name is found through a per-thread cache and the kit stub's checked cast keeps
//   its last answer per thread, so a call no longer compares type names across the bundles' type
//   data); median of three, release build, one core pinned, machine loaded
// - a cursor move with 50 labels bound to a 10,000-record view ("kiv.grid3.DBLabel" refreshed by
//   the view's notice; against 50 `QLabel::setText` of the same texts): 22.3-26.1 us against
//   7.5-8.6 us (2.8-3.1x over six runs, median 2.9x; 2.6-3.4x, median 2.6x, in runs alternated
//   with it from before the row caches were made one and the labels' shared conversion went;
//   3.4-3.5x before the view kept the cursor's row); goal 3x: met, narrowly. The view keeps
//   the cursor object's table row for a notice (the one cache of it, checked against the row's
//   id); each label converts its own text. With the labels bound to ten fields: 24.3-26.4 us
//   against 7.9-8.3 us (about 3.1x; about 3.7x with the shared conversion, which missed for
//   every label). perf of what is left, in the move's time: `QLabel::setText` with its
//   accessibility look-up and rich-text scan about half (the reference makes them too), malloc
//   and free 6%, the cell read and its checks 7%, the notice loop's handles and calls 5%, the
//   conversion to `QString` 1.4%; median of three, release build, one core pinned (shared with
//   another benchmark), loaded machine, 2026-12-30
// - 2026-12-31: the row read 3.22x in the table run after the merges of 2026-12-30. Each merge
//   on the main line between them built and run against the one before (release build, pinned,
//   medians of three, alternating, load 14-18): the times spread 23.7-48 us from one run to the
//   next for every build alike, and callgrind counts per move were flat (137.9k instructions
//   before, 136.3k after: no merge added work to the move; the peekCell/cellAt shift in perf
//   is the same read inlined otherwise). Then, the labels showing one text share one
//   conversion to QString from a table of the last 16 texts (so the ten fields share too; a
//   text longer than 256 characters is converted each time), a label hands its text straight
//   to setText (which skips an equal one) without a wide copy of its own, and the view's notice
//   walks its widget list in place (a copy of the handles still to reach is made only when a
//   call attaches or detaches a widget). Per move (callgrind): 137.0k -> 119.0k instructions
//   with one field, 145.3k -> 130.6k with ten. Times, five rounds alternating with the build
//   before (pinned, medians of three, load 18): 20.8-31.6 us (median of the rounds 21.5)
//   against 8.3-9.2 us, 2.35-3.77x (median 2.55x); the build before 25.3-40.5 us (28.1),
//   2.95-3.29x (median 3.12x); goal 3x: met. With ten fields: 23.3-34.7 us, 2.63-3.20x (the
//   build before 2.90-4.19x). What is left, by share of the move (perf): QLabel::setText with its
//   accessibility look-up, rich-text scan and geometry update about half (the reference makes
//   them too), the cell read through the view's kept row and the field handle about a fifth
//   (the kept row's checks and tree handles, the id copied for each label, the value's BField
//   and its nil definitions), the notice loop and its calls through the procedure table 8%,
//   the shared conversion's look-up 3-4%.
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): a cursor move with 50 bound labels 3.6x 50 `QLabel::setText`,
//   second run 3.65x; goal 3x: missed, a call by name and a value object per label.
// - the getter by name again, 2026-12-31, after the runtime's per-thread procedure cache became
//   plain zeroed thread storage reached once a look-up (it had an initialisation guard and was
//   reached three times, each a call into the loader's __tls_get_addr): 333 -> 299 instructions
//   a call (callgrind; the name's look-up 126 -> 92). Three rounds alternating with the build
//   before (one core pinned, medians of three, three busy loops on other cores, load 16-17):
//   33.2-36.8 ns against 105-135 ns (0.26-0.32x); the build before 39.2-57.2 ns against
//   112-175 ns (0.33-0.38x); goal 0.5x: met with room. Left: the kit stub 163 instructions
//   (the checked cast 43, the thread gate 18, the getter's wide copy 64), the name's look-up 92
//   (its words, the slot's hash and the comparison), the two calls through kpc some 40

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "benchapplication.h"
#include "kiv.grid3/idblabel.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/tablemetamanager.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kLabels = 50;
constexpr int kFields = 10;
const std::wstring kMeta = L"bench.LabelRow";
// A record of kFields texts, the labels bound to them in turn.
const std::wstring kWideMeta = L"bench.LabelWideRow";

// The Qt reference: an invokable getter of the same shape as the label's.
class FieldNameHolder : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QString fieldName() const { return name_; }

private:
    QString name_ = QStringLiteral("name");
};

using kivbench::application;

std::wstring columnName(int field) {
    return L"f" + std::to_wstring(field);
}

void prepare() {
    static const bool done = [] {
        application();
        const auto define = [](const std::wstring& meta, const std::vector<std::wstring>& names) {
            kiv::data::Record record("meta");
            for (const std::wstring& name : names) {
                kiv::data::Record& field = record.push("field");
                field.setValueByName("name", name);
                field.setValueByName("metameta", std::wstring(L"wstring"));
            }
            bool loaded = false;
            kiv::getMetaManager().createMetaDefine(meta, record, loaded);
        };
        define(kMeta, {L"name"});
        std::vector<std::wstring> names;
        for (int field = 0; field < kFields; ++field) names.push_back(columnName(field));
        define(kWideMeta, names);
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bench bundles");
        return true;
    }();
    (void)done;
}

void wakeNobody() {}

struct Released {
    void operator()(kiv::IComponent* component) const {
        if (component != nullptr) component->release();
    }
};
using Owned = std::unique_ptr<kiv::IComponent, Released>;

Owned boundLabel(const std::wstring& field = L"name") {
    Owned label(kiv::createComponent("kiv.grid3.DBLabel", nullptr));
    if (auto* typed = kiv::grid3::IDBLabel::cast(label.get())) typed->setFieldName(field);
    return label;
}

void BM_LabelGetterByName(benchmark::State& state) {
    prepare();
    Owned label = boundLabel();
    if (label == nullptr) {
        state.SkipWithError("kiv.grid3.DBLabel is not available");
        return;
    }
    std::wstring name;
    void* args[] = {kiv::ProcArgs::countSlot(1), &name};
    const std::string procedure = "getFieldName";
    for (auto _ : state) benchmark::DoNotOptimize(label->kpc(procedure, args));
    if (name != L"name") state.SkipWithError("the getter did not answer the field name");
}
BENCHMARK(BM_LabelGetterByName);

void BM_LabelGetterDirect(benchmark::State& state) {
    prepare();
    Owned label = boundLabel();
    auto* typed = kiv::grid3::IDBLabel::cast(label.get());
    if (typed == nullptr) {
        state.SkipWithError("kiv.grid3.DBLabel is not available");
        return;
    }
    std::wstring name;
    for (auto _ : state) {
        benchmark::DoNotOptimize(typed->fieldName(name));
        benchmark::DoNotOptimize(name.data());
    }
}
BENCHMARK(BM_LabelGetterDirect);

void BM_QtInvokeGetter(benchmark::State& state) {
    FieldNameHolder holder;
    QString name;
    for (auto _ : state) {
        QMetaObject::invokeMethod(&holder, "fieldName", Qt::DirectConnection,
                                  Q_RETURN_ARG(QString, name));
        benchmark::DoNotOptimize(name.constData());
    }
}
BENCHMARK(BM_QtInvokeGetter);

QString rowText(int row) {
    return QStringLiteral("测点 %1").arg(row);
}

QString cellText(int row, int field) {
    return QStringLiteral("测点 %1.%2").arg(row).arg(field);
}

// A cursor move with kLabels labels bound to a kRecords-record view: with one field, every label
// shows the record's name; with more, label i shows field i modulo their count.
void moveWithLabels(benchmark::State& state, int fields) {
    prepare();
    kiv_runlater_set_callback(&wakeNobody);
    Owned tableComponent(kiv::createComponent("kiv.mvc3.DataTable", nullptr));
    auto* table = kiv::mvc3::IDataTable::cast(tableComponent.get());
    if (table == nullptr) {
        state.SkipWithError("kiv.mvc3.DataTable is not available");
        return;
    }
    const bool wide = fields > 1;
    const auto nameOf = [wide](int field) { return wide ? columnName(field) : L"name"; };
    const auto textOf = [wide](int row, int field) {
        return wide ? cellText(row, field) : rowText(row);
    };
    table->setName(L"rows");
    table->setMetaID(wide ? kWideMeta : kMeta);
    std::vector<std::string> ids;
    table->resize(kRecords, ids);
    for (int row = 0; row < kRecords; ++row) {
        for (int field = 0; field < fields; ++field) {
            table->setWString(ids[row], nameOf(field), textOf(row, field).toStdWString());
        }
    }
    Owned view(kiv::createComponent("kiv.mvc3.TableDataView", nullptr));
    kiv::mvc3::ITableDataView::cast(view.get())->setDataTable(tableComponent.get());
    kiv::IComponent* dbView = nullptr;
    kiv::mvc3::IDataView::cast(view.get())->getDBView(dbView);
    auto* cursor = kiv::mvc3::IDBView::cast(dbView);
    std::vector<Owned> labels;
    for (int i = 0; i < kLabels; ++i) {
        labels.push_back(boundLabel(nameOf(i % fields)));
        labels.back()->installPlugToSlot("DataView", view.get());
    }
    kiv_runlater_run();
    kiv_runlater_run();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % kRecords;
        cursor->selectObject(ids[row], L"");
        cursor->notifyRedraw();
        kiv_runlater_run();
    }
    for (int i = 0; i < kLabels; ++i) {
        auto* shown = reinterpret_cast<QLabel*>(static_cast<uintptr_t>(labels[i]->owner()));
        if (shown == nullptr || shown->text() != textOf(row, i % fields)) {
            state.SkipWithError("the labels did not follow the cursor");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
    labels.clear();
    view.reset();
    tableComponent.reset();
    kiv_runlater_run();
}

void BM_CursorMoveWithFiftyLabels(benchmark::State& state) {
    moveWithLabels(state, 1);
}
BENCHMARK(BM_CursorMoveWithFiftyLabels)->Unit(benchmark::kMicrosecond);

void BM_FiftyQLabelSetText(benchmark::State& state) {
    application();
    std::vector<std::unique_ptr<QLabel>> labels;
    for (int i = 0; i < kLabels; ++i) labels.push_back(std::make_unique<QLabel>());
    std::vector<QString> texts;
    for (int row = 0; row < kRecords; ++row) texts.push_back(rowText(row));
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % kRecords;
        for (auto& label : labels) label->setText(texts[row]);
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_FiftyQLabelSetText)->Unit(benchmark::kMicrosecond);

// The labels bound to ten fields, five to each, against 50 QLabel::setText of their texts.
void BM_CursorMoveWithFiftyLabelsOfTenFields(benchmark::State& state) {
    moveWithLabels(state, kFields);
}
BENCHMARK(BM_CursorMoveWithFiftyLabelsOfTenFields)->Unit(benchmark::kMicrosecond);

void BM_FiftyQLabelSetTextOfTenFields(benchmark::State& state) {
    application();
    std::vector<std::unique_ptr<QLabel>> labels;
    for (int i = 0; i < kLabels; ++i) labels.push_back(std::make_unique<QLabel>());
    std::vector<std::vector<QString>> texts(kRecords);
    for (int row = 0; row < kRecords; ++row) {
        for (int field = 0; field < kFields; ++field) texts[row].push_back(cellText(row, field));
    }
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % kRecords;
        for (int i = 0; i < kLabels; ++i) labels[i]->setText(texts[row][i % kFields]);
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_FiftyQLabelSetTextOfTenFields)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "dblabel_bench.moc"
