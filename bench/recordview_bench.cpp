// The record view's setRecord of a 10,000-node record three levels deep (10 x 10 x 100) and its
// first paint, against a QTreeView over a QStandardItemModel of the same tree, painted at the
// same size.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2027-01-01, latest, after the overwrite of the shape shown took texts, bytes and lists too
//   (copied aside before any write, then swapped in) and record values of one shape (written
//   in place), its all-slot properties checked first as before (pinned to core 10, medians of
//   three, the runtime of the build before and of this one in turn, three rounds, load
//   4.3-6.2): 1.36-2.01 ms against 2.63-3.37 ms (0.50-0.60x, median 0.52x; the build before
//   1.34-1.96 ms against 2.65-3.15 ms, 0.49-0.71x, median 0.51x); goal 1.0x: met with margin.
//   Instructions (callgrind, the bench's 10 x 10 x 100 record of ints written over 20 times):
//   3.52 M -> 3.48 M an overwrite (a first build that classified every value before the slot
//   test took 3.59 M). Left as below; this bench's record has ints only, so a record of texts
//   now skips the copy and release too.
// - 2027-01-01, after a load of the shape shown wrote the new values over the record
//   shown when no handle holds any part of it (kiv/data/recordoverwrite.h: the same keywords,
//   child counts and property names, numbers, dates and times only; checked whole before any
//   write, no heap block taken; the records' fields read in place), the child index paths were
//   stepped on in place, and a narrower integer widened to int64 without the general
//   conversion (pinned to core 10, medians of three, the runtime and kiv.grid3 bundle of the
//   build before and of this one in turn, two sets of three rounds, load 7.0-8.5): 1.26-1.75 ms
//   against 2.54-2.92 ms (0.49-0.63x a round, median of the six 0.53x; the build before
//   2.54-3.42 ms against 2.61-3.40 ms, 0.84-1.29x, median 1.03x; an earlier set of this change
//   without the fields read in place 0.50-0.79x, median 0.65x); goal 1.0x: met with margin.
//   Instructions (callgrind, a later iteration of load, relayout and paint): 28.15 M ->
//   18.91 M; the load 22.9 M -> 13.7 M: the record copied 6.8 M and the old record released
//   3.7 M (malloc and free with them) gone, the overwrite 3.1 M in their place (the shape check
//   1.95 M, about 190 a record; the values written 1.15 M; through the accessors 4.4 M), the
//   index paths' digits 1.0 M gone, the int's conversion 108 -> 46 a node. Left, a load: the
//   tree's values written 4.4 M (the keyword's text 146 a node, the int 193), the shape's check
//   1.25 M, placeNode's own reads 0.8 M, the fold state's walk 0.7 M; outside the load the
//   relayout 1.8 M (addRecordRows 1.34 M, the rows' walk over out-of-line tree reads) and the
//   paint 3.4 M. A load of another shape, of texts, or with a handle on the record shown still
//   copies and releases as below.
// - 2026-12-31, latest, after a load wrote the nodes' values through the tree's value writer
//   (kiv/store/btreevaluewriter.h: a keyword goes into the text the node already holds, no
//   variant and no heap string made for it; each write tells the view directly instead of
//   walking up to the root to find it) and the index paths took their digits without a
//   temporary string (pinned to core 11, medians of three, the runtime and bundles of the
//   build before and of this one in turn, two sets of three rounds, load 7.5-9 and 13-15):
//   4.24-4.52 ms against 5.11-8.72 ms and 5.10-5.77 ms against 6.43-6.85 ms (0.52-0.90x a
//   round, median of the six 0.81x; the build before 4.98-5.06 ms against 5.38-5.74 ms and
//   5.33-7.85 ms against 6.17-8.35 ms, 0.85-0.94x, median 0.89x); goal 1.0x: met with margin.
//   Instructions (callgrind, 10 to 25 loads): writing a node's values 845 -> 508 (the
//   keyword 173, the int 240 of it: its conversion to the invented int64 column 95, the
//   attach 39), the index paths' self cost about 146 -> 116 a node; a later load about
//   24 M -> 21.5 M. Left, a load: the record copied 6 M and the old record released about
//   4 M (the runtime's record: a block and a property map a record; handles on the old
//   record must read nil, so its blocks cannot take the new values), the values written
//   5.1 M, the shape's check 0.9 M a load (92 a node), the fold walk 0.4 M; outside the
//   load the relayout 2.8 M (the rows' walk 1.9 M, out-of-line tree reads) and the paint.
// - 2026-12-31, latest, after a load over the tree shown refilled it in place (a node whose id
//   and shape stay is kept and takes the new keyword and values; the rest dropped or made anew)
//   instead of releasing the whole typed tree and making every node again (pinned to core 1,
//   medians of three, the kiv.grid3 bundle of the build before and of this one in turn, nine
//   rounds in three sets, load 6-9): 4.83-6.49 ms against 5.30-6.87 ms (0.78-1.14x, median of
//   the rounds 0.93x, two rounds over 1.0x; the build before 8.13-10.4 ms against 6.57-7.47 ms,
//   1.19-1.51x, median 1.35x; goal 1.0x: met in the median, not clearly). The reference runs
//   faster after this side than after the build before (5.3-5.7 ms against 6.6-7.5 ms in most
//   rounds): the tree kept leaves the heap as it was. Instructions a later load (callgrind,
//   28 and 43 loads): the load 40.1 M -> 25.8 M, the whole iteration with the paint and the
//   relayout about 47 M -> 32 M. Left, a load: writing the 10,000 kept nodes' values 11 M
//   (about 1,100 a node: the keyword's string value and its set 430, the int's set 310, each set
//   telling the tree's view; the shape's check 120), the record copied 6 M and the old record
//   released 3.7 M (a block a record; malloc and free a fifth of the load), the paint 4.3 M, the
//   relayout 1.9 M, the fold walk 0.5 M. What is left wants the record copied into the old
//   record's blocks (the runtime's record) or read through the tree instead of copied.
// - 2026-12-31, examined, no change to the view (the runtime's keyword look-up compared
//   in line and its weak reference blocks pooled, neither of which this load reaches much)
//   (pinned to core 5, medians of three, the runtime of the build before and of this one in
//   turn, three rounds, load 7): 9.30-10.1 ms against 6.72-7.06 ms (1.38-1.50x; the build
//   before 9.75-10.2 ms against 6.64-7.42 ms, 1.33-1.47x; goal 1.0x: missed). Instructions
//   (callgrind, thirteen loads, 497 M) about 40 M a later load: the typed tree's nodes added 19.4 M
//   (1,940 a node: made like the shape's model 940, the keyword's string value 260, the values set
//   480), the record copied 6.0 M (a block a record and its property map), the old tree
//   released 4.8 M and the old record 2.8 M; malloc and free about a fifth of it. The view keeps
//   two copies of the data, the record and the typed tree built from it, each made and freed per
//   load; only the tree stands for what QTreeView's items are. What is left wants the typed tree's
//   nodes made without a heap block and a text value each (the runtime's typed tree), or the record
//   read through the tree instead of copied, not done in this round.
// - 2026-12-31, latest, examined, no change to the view (pinned to core 2, medians of three,
//   load about 7): 18.4 ms against 12.0 ms (1.53x; goal 1.0x: missed). A load's instructions
//   (callgrind, nine loads): about 42 M: the typed tree's nodes 22 M (2,200 a node: the node
//   made like its shape's model 930, of it the tree's append 590 with the id index's entry
//   180; the keyword's string value 250 and its set 180; the property's set 300, an int
//   converted to the invented int64 column 110; the shape's check 120), the record copied
//   6 M, the old tree released 4.2 M and the old record 2.5 M, the relayout of the 10,000 open
//   rows 2.4 M, the paint 3.7 M, the id map's commit and the fold walk 1.5 M. All but the
//   shape's check and the relayout lie in the runtime's typed tree and record.
// - 2026-12-31, latest, after a wide text became shared between a variant and its copies
//   (pinned to core 5, medians of three, the build before and this one in turn, three rounds,
//   load 7-16): 9.51-15.8 ms against 6.60-11.7 ms (1.35-1.44x; the build before 9.27-15.4 ms
//   against 6.71-10.7 ms, 1.20-2.19x: no change to be seen; goal 1.0x: missed). The record's
//   copy is one block a record either way: this tree's texts are few, so the shared texts take
//   little off it. Left, as below: the runtime's typed tree (its nodes added, the old tree
//   released), the old record released, the copy.
// - 2026-12-31, latest, after a record's copy took its property map node for node (no compare
//   and no rebalancing a property) (the runtime of the build before and of this one in turn,
//   pinned to one core, medians of three, three rounds, load 5-6): 8.84-10.1 ms against
//   6.74-7.21 ms (1.27-1.40x; the build before 8.85-10.4 ms against 6.42-7.35 ms, 1.27-1.49x;
//   a set at load 15-16 alike; goal 1.0x: missed). Instructions of a later load (callgrind):
//   40.0 M -> 39.8 M, the record copied 6.32 M -> 5.99 M. Left, a load: the runtime's typed
//   tree 26 M of it (the nodes added 19.5 M, about 1,950 a node: the node made like its shape's
//   model 950, the keyword's string value 260 and its set 180, the property's set 300, each set
//   walking up to the tree's view to tell it; the old tree released 5.7 M), the old record
//   released 3.4 M, the copy 6 M (one block a record), the id map's commit 1.1 M, the fold walk
//   0.6 M; malloc and free stay about a fifth of the load.
// - 2026-12-31, after a record's copy read its children's keyword index off the source's
//   instead of sorting them by keyword and putting them back (the runtime of the build before
//   and of this one swapped in turn, pinned to one core, medians of three, three rounds, load
//   12-14): 9.57-15.4 ms against 7.08-10.7 ms (1.29-1.50x; the build before 10.3-14.2 ms
//   against 7.23-9.35 ms, 1.42-1.60x; goal 1.0x: missed). Instructions of the first load
//   (callgrind): 31.64 M -> 30.57 M (the record copied 7.16 M -> 6.09 M). Left, a later load
//   (about 42 M): the runtime's typed tree most of it (its nodes added, the old tree released);
//   the record copied 6 M, one heap block a record; the old record released at the load's end
//   2.5 M (kept until then so that a load out of memory can show it again); the paint 3-4 M.
// - 2026-12-30, latest, after a copy kept the record shown before until the load's end (its
//   source may be a record value of it), a load that threw finished its copy, and children out
//   of keyword order were copied in one go (CPU medians of three, pinned to one core, load 2-4,
//   alternating with the build before, three rounds): 6.82-8.73 ms against 5.03-5.34 ms
//   (1.36-1.63x; the build before 5.59-6.42 ms against 4.44-4.94 ms, 1.26-1.30x; goal 1.0x:
//   missed). Instructions in the load unchanged (callgrind: 31.62 M -> 31.65 M): the 1.2-2.4 ms
//   lost is the old record's blocks no longer freed before the copy takes new ones. Left: free
//   the old record early when no record value of it holds the source.
// - 2026-12-30, later, after a copied record took its children part by part, each part's nodes
//   added while its copy was fresh in the cache, the lines of a record tree were added in one
//   step per section, a node made like its shape's model kept the model's columns, and a dotted
//   grid line along x was filled from a row of many dot periods (CPU medians of three, pinned
//   to one core, load 8-11, alternating with the build before, 8 rounds in two sessions):
//   7.11-10.2 ms against 5.09-6.80 ms (1.17-1.71x, median of the rounds 1.42x; the build before
//   7.53-11.3 ms against 5.19-7.03 ms, 1.24-1.75x, median 1.60x; goal 1.0x: missed; earlier
//   sessions at load 12-23 with part of these changes were within the noise). Deterministic
//   (callgrind, a load): 47.7 M -> 45.5 M instructions (the lines 3.17 M -> 2.65 M, the grid
//   lines' fills 1.28 M -> 0.64 M); with a 512 KB last-level cache simulated, the read misses of
//   setRecord 194 K -> 151 K. The reference does about as many instructions a load as this
//   side (46 M or a little less): what is left is memory behaviour (cache misses, the
//   allocator) more than work. Left, a load (45.5 M): the nodes added 22.2 M (the runtime
//   tree's node, values and keyword variant, a heap string each), the record copied 7.2 M, the
//   old tree released 4.8 M and the old record 2.8 M, the fold walk 1.25 M, the paint 3.8 M
//   (the cells 1.4 M, rulers 0.8 M), the lines 2.65 M. perf (self time): malloc and free 11%,
//   the block pools 5%, the record copy 6%; this bundle's code 7%.
// - 2026-12-30, later, after the load kept each shape's model node by its listed handle (letting
//   go of a handle on it had left the view's id map to be checked node by node at update), a
//   load over nothing folded skipped the fold pass, the whole tree's clear dropped view links
//   without id map look-ups, tree handles came from the tree's block pool, the pool's lists
//   were guarded by a spin lock instead of a mutex, the view registry's thread storage was
//   reached without a call, the id map's table kept its block when refilled, and a child added
//   after a look-up that missed its keyword took the place the look-up found (CPU medians of
//   three, pinned to two cores, load 8-22, alternating with the build before, six runs each):
//   9.44-9.68 ms against 5.32-5.52 ms (1.72-1.82x; the build before 10.7-11.5 ms against
//   5.41-5.56 ms, 1.97-2.11x; goal 1.0x: missed). Instructions a load (callgrind): 58-59 M
//   -> 49.6 M. Left, a load: the node adds 22.7 M (the runtime tree's node 9.6 M: four pooled
//   blocks, each pool's lock one atomic exchange, the id staged and hashed 2.2 M; the values
//   4.8 M and the keyword's variant 2.5 M, a heap string each; the shape check 1.25 M), the
//   record copied 7.2 M (one block and a map node a record), the old tree released 5.3 M (the
//   free nodes' values, the pools), the old record released 3.2 M, the paint 6.1 M (rulers
//   2.1 M, frames 1.7 M), the lines and layout 3.2 M, the id map's commit 1.1 M. perf (self
//   time): malloc and free 12%, the block pools 7.7% (the lock's exchange 3.1%), the rest spread
//   under 3% a function.
// - 2026-12-30, later, unchanged code here (CPU medians of five, pinned to two cores, load 8-15,
//   three runs): 9.45-11.0 ms against 5.46-7.07 ms (1.34-2.0x, about 1.75x in most runs; goal
//   1.0x: missed). Left (callgrind, 58 M instructions a load, 57.8 M with the record's
//   copies indexing their children once): the runtime's typed tree, the nodes' adds 26 M (made
//   like their shape's first, `addFreeNodeLike` 12.7 M, their values written 5 M and the
//   keyword's variant made 2.5 M) and the old tree released 12.6-13.7 M (its block pool's locks
//   among it), the view's index walked again by `update` 3.5 M; the record copied per load
//   7.2-7.4 M; the paint 4.7 M (rulers 1.75 M, frames 1.6 M, grid lines 1.3 M); the lines and
//   layout 4.4 M; this bundle's own load code (shapes, index paths, the node calls) 3.2 M.
// - 2026-12-30, after the grid made a line only when it is first reached (a row per record
//   kept instead) and found the current record's line through its place in the tree (CPU
//   medians of five, pinned to one core, load 6-10, run alternately with the build before it
//   three times): 16.3-19.9 ms against 7.0-9.6 ms; the build before 19.4-21.2 ms (about 2x;
//   goal 1.0x: missed). Left (perf, call graph): the record view's load 71% (the nodes' adds
//   34%, the record copied 13%, the old tree released 9.5%), the paint 16% (the dotted grid
//   lines 6.5%, the frames 5%), the grid's lines 3% (17% before).
// - 2026-12-30, later, unchanged code here (CPU medians of five, pinned to one core, load 10-17):
//   12.6-15.1 ms against 5.7-10.0 ms (1.5-2.2x; one outlier 3.7x; goal 1.0x: missed). Left (perf,
//   call graph): the nodes' adds 36% (the runtime tree's `addFreeNodeLike` 16%, `setValue` 5%,
//   the shape look-up 3%, the field notices 2%), the record copied per load 13% and the old copy
//   freed 5%, the lines 17% (the old tree freed with them 9%, the new lines 5%), the paint 13%
//   (frames 5%, the dotted grid lines 5%, the rulers 3%), the view's index check 2%.
// - 2026-12-30, after a load added its nodes in one bulk add (their ids staged and entered into
//   the view's id map together, slot by slot in table order), wrote each value through its
//   shape's column resolved once, made a shape's later nodes like its first (no definition
//   look-up per node) and dropped the view handler that listened to nothing (CPU medians of 5,
//   pinned to one core, load 11): 12.4-13.6 ms against 5.5-7.6 ms (1.8-2.3x; the same session
//   before: 16.7 ms against 5.9 ms, 2.9x; goal 1.0x: missed). Left (perf, call graph): the
//   record copied per load 12%, the node objects (handle, tree object, data record, free node
//   from the block pools) 11-15%, the values' conversion 7%, the old tree released 10%, the
//   grid's lines 20% and the paint 16%.
// - 2026-12-29, after the runtime's tree took its node objects and free nodes from block pools,
//   wrote a variant to a free node in one conversion, found scope definitions through the
//   thread's last answer and emptied the id map at once when the root is cleared (CPU time,
//   median of 12 runs, pinned to one core, load 10; the binary before alternated with it):
//   19.8 ms against 8.9 ms, 15.1 ms against 5.8 ms in a quieter run (2.2x to 2.6x; the same
//   runs before: 30.5 ms against 6.7 ms, 4.6x; goal 1.0x: missed). Left (perf, call graph):
//   the runtime's tree about 40% (`addFreeNode` 18%: the id in the view's index, which misses
//   the cache, the node objects; `setValue` by name 17%: the value's conversion, the column
//   looked up by name, the view told of the field; the old tree released 5%), the record
//   copied per load 10%, the grid's lines and the paint about 30%.
// - 2026-12-29, after the record source took each record's shape from its sibling's, made the
//   index paths on the way down and the line sections indexed their lines at the first lookup
//   (median of three, pinned to one core, load 8): 24.5 ms against 5.67 ms (4.3x; goal 1.0x:
//   missed; 10.5x in the run). Left (perf, call graph): the runtime's tree, about 60%:
//   `BTree::addFreeNode` a quarter (the node, its id in the view's index, the definition looked
//   up by id), `BTree::setValue` by field name a sixth, the previous tree released a tenth; the
//   record copied per load 7%; then a line and a line object per node, 12%, and the paint 7%.
// - earlier: `setRecord` of a 10,000-node record and the first paint ("kiv.grid3.RecordView";
// against
//   `QTreeView` over a `QStandardItemModel` of the same tree): 162 ms against 11.5 ms (14x; goal
//   1.0x: missed, not yet profiled); median of three, release build

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>
#include <QWidget>
#include <string>

#include "benchapplication.h"
#include "kiv.grid3/irecordview.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

constexpr int kTop = 10;
constexpr int kMiddle = 10;
constexpr int kLeaves = 100;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

using kivbench::application;

void prepare() {
    static const bool done = [] {
        application();
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bench bundles");
        return true;
    }();
    (void)done;
}

void wakeNobody() {}

const kiv::data::Record& tree() {
    static kiv::data::Record record("root");
    if (record.count() != 0) return record;
    for (int i = 0; i < kTop; ++i) {
        kiv::data::Record& top = record.push("t" + std::to_string(i));
        top.setValueByName("n", i);
        for (int j = 0; j < kMiddle; ++j) {
            kiv::data::Record& middle = top.push("m" + std::to_string(j));
            middle.setValueByName("n", j);
            for (int k = 0; k < kLeaves; ++k) {
                middle.push("l" + std::to_string(k)).setValueByName("n", k);
            }
        }
    }
    return record;
}

void BM_RecordViewSetRecordAndPaint(benchmark::State& state) {
    prepare();
    kiv_runlater_set_callback(&wakeNobody);
    kiv::IComponent* component = kiv::createComponent("kiv.grid3.RecordView", nullptr);
    auto* view = kiv::grid3::IRecordView::cast(component);
    if (view == nullptr) {
        state.SkipWithError("no record view");
        return;
    }
    view->resize(kWidth, kHeight);
    auto* widget = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(component->owner()));
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        view->setRecord(tree(), false);
        kiv_runlater_run();
        kiv_runlater_run();
        widget->render(&frame);
    }
    kiv::BTree shown;
    view->tree(shown);
    if (shown.count() != kTop) state.SkipWithError("the tree was not shown");
    component->release();
    kiv_runlater_run();
}
BENCHMARK(BM_RecordViewSetRecordAndPaint)->Unit(benchmark::kMillisecond);

void BM_TreeViewOverItemModel(benchmark::State& state) {
    application();
    QTreeView view;
    view.resize(kWidth, kHeight);
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        auto* model = new QStandardItemModel(&view);
        const kiv::data::Record& record = tree();
        for (unsigned int i = 0; i < record.count(); ++i) {
            const kiv::data::Record& top = record.const_at(i);
            auto* topItem = new QStandardItem(QString::fromStdString(top.keyword()));
            for (unsigned int j = 0; j < top.count(); ++j) {
                const kiv::data::Record& middle = top.const_at(j);
                auto* middleItem = new QStandardItem(QString::fromStdString(middle.keyword()));
                for (unsigned int k = 0; k < middle.count(); ++k) {
                    middleItem->appendRow(
                        new QStandardItem(QString::fromStdString(middle.const_at(k).keyword())));
                }
                topItem->appendRow(middleItem);
            }
            model->appendRow(topItem);
        }
        QAbstractItemModel* before = view.model();
        view.setModel(model);
        delete before;
        view.render(&frame);
    }
}
BENCHMARK(BM_TreeViewOverItemModel)->Unit(benchmark::kMillisecond);

}  // namespace
