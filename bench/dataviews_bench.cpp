// The view stack of the data sets over one table:
// - regenerating a table data view's tree of 10,000 and 100,000 rows with 0, 1 and 3 integer
//   filters and a sort field, against a QSortFilterProxyModel over a QStandardItemModel with the
//   same rows and conditions (goal: 0.5x its time, 10,000 rows under 20 ms);
// - the same tree of 10,000 rows sorted by a set-typed column (the set's order, values in no
//   item after it), against a plain text column of the same texts (no goal: the figure);
// - 10,000 single appends to a table with two views bound, against BTable::append alone
//   (goal: at most 2x);
// - grouping 100,000 objects on three levels with the field-grouping builder, against a
//   std::map grouping with std::stable_sort of the same keys (goal: at most 1.5x).
//
// Last measured (release build, medians of three, pinned to one core, 2026-12-29; shared,
// loaded machine, so rough; two rounds, each against the build before the in-place
// regeneration run right before it):
// - 2027-01-01, the tree of 10,000 rows sorted by a set-typed column, a new row (core 6 pinned,
//   medians of three, this benchmark built once and run on the base build's runtime library
//   and this one in turn, four rounds, load 4-7; callgrind of one sort each): 0.71-0.77 ms
//   against 0.82-0.91 ms for the plain text column of the same texts (0.85-0.87x), where the
//   base build took 3.65-3.92 ms against 0.85-0.89 ms (4.3-4.5x); 13.5 M instructions a sort
//   where it counted 72.3 M, the text column 16.1 M on both. The sort looked each value's place
//   in the set up twice a comparison (a map of texts; a numbered set's values made texts
//   first); now once a row, and the stable sort compares the places, values in no item by
//   value as before, so the comparisons and the order are the same. Left (callgrind, one
//   sort): the cells' reads 59% (each wide text decoded from the store's UTF-8, 31%), the
//   places' look-ups 16%, the stable sort 20%.
// - 2027-01-01, a mend (core 10 pinned, callgrind of the field grouping's builds over one
//   iteration, the base build's runtime library and this one in turn, twice): an integer cell
//   read in place goes through the field's own reader of the integer kinds whose integer alone
//   decides the text, inline, which the field's conversion reads first: 189.11 M -> 189.11 M
//   instructions (`peekInteger` 22.50 M both). Tried and dropped: the field's whole integer
//   reader out of line behind a kind check (193.6 M, +2.4%), and inline behind a kind check or
//   a range check (190.0-190.6 M). Left: as below.
// - 2027-01-01, later, a table data view's tree regenerated over 10,000 rows with 0 / 1 / 3
//   filters (core 8 pinned, medians of three, the base build and this one in turn, three rounds
//   alone and three beside a loop streaming 64 MB on core 9, load 7-10): alone 0.43 / 0.52-0.54
//   / 0.50-0.51 ms against 2.20-2.28 / 2.17-2.34 / 1.68-1.81 ms (0.19-0.20x / 0.23-0.24x /
//   0.28-0.30x), where the base build took 0.76-0.81 / 0.91-0.95 / 0.58-0.63 ms against
//   2.08-2.28 / 2.13-2.18 / 1.68-1.77 ms (0.36x / 0.42-0.44x / 0.33-0.37x); beside the busy
//   core 0.42-0.44 / 0.55-0.66 / 0.50-0.53 ms against 2.09-2.40 / 2.11-2.28 / 1.61-1.77 ms
//   (0.18-0.20x / 0.25-0.29x / 0.30-0.31x), the base build 0.34-0.36x / 0.41-0.44x /
//   0.33-0.36x; goal 0.5x and 20 ms: met with a margin. 100,000 rows (one loaded round):
//   6.5 / 7.9 / 12.3 ms where the base build took 13.2 / 14.7 / 11.5 ms. Callgrind per
//   regeneration: 8.1 / 10.1 / 9.6 M instructions where it counted 13.0 / 15.3 / 10.8 M; page
//   faults under one an iteration on both builds. Cut: (1) the flat refill in the table's order
//   dropped the view's id map and left it to be made at its first use, which came at once
//   (the cursor's check after the sort): every id hashed and copied into the map again, 3.7 M
//   instructions; a map already made that names most of the kept nodes now stays, the new
//   nodes entering it and the removed leaving it; (2) the refill hands the rows it listed to
//   the sort, which reads each cell at its row (`sortByFieldAtRows`) instead of checking the
//   row once more against the node's id (the table's id text and the node's, 10,000 compares);
//   (3) filters that found every id at its row refill by those rows (`replaceChildrenByTable-
//   Rows`), no longer comparing each listed id with the table's. The grouping (same rounds):
//   the first grouping 30.9-33.8 ms against 30.9-35.1 ms for the `std::map` grouping
//   (0.93-1.02x), where the base build took 36.8-38.5 ms against 30.6-32.8 ms (1.17-1.25x); the
//   regrouping 17.7-19.7 ms (0.52-0.60x), the base build 23.5-26.0 ms (0.72-0.83x); callgrind
//   241 M instructions a first grouping where it counted 310 M, 145 M a regrouping where 223 M:
//   an integer cell whose group already stands under its parent is read in place
//   (`TableField::peekInteger`) instead of as a `BField` with a copy of the object's id (300
//   instructions a read, three reads a row). The appends unchanged: 2.40-2.63 ms against
//   1.39-1.50 ms (1.68-1.75x), the base build 1.69-1.72x. Left (callgrind and perf, 3 filters,
//   per regeneration): the sort 35% (the walk of four objects a node to its cell, 8,000 keys'
//   stable sort), the refill 28% (each old node's row checked against its id to be kept, the
//   new list; by time mostly loads waiting on the nodes' chains and the id texts), the filters
//   16%, the fold-state walk 5%, the listed ids' copy 4%; the first grouping (callgrind): the
//   leaves 44% (their new nodes 18%, their ids staged for the id map 11%), the listed ids' new
//   strings 18%, the cells' peeks 9% (75 instructions each: the store found and the row's block
//   checked per read), the fold-state walk 3%.
// - 2027-01-01, the first grouping of 100,000 objects on three levels over an empty view
//   (core 11 pinned, medians of three, the build before and this one in turn, load 2-7): 31.9 /
//   33.4 ms against 28.5 / 29.7 ms for the `std::map` grouping (1.12x), where the build before
//   took 41.0 / 37.3 ms against 29.8 / 30.2 ms (1.38 / 1.24x; 45.9 ms against 30.0 ms, 1.53x,
//   at the session's start); in later rounds at load 6-8, 36.3-38.6 against 30.7-31.1 ms
//   (1.17-1.26x), the build before 44.3-44.9 against 30.9-31.0 ms (1.43-1.45x); goal 1.5x: met
//   with a margin. The regrouping unchanged: 20.7-25.6 ms against 29.7-31.4 ms (0.7-0.85x; the
//   build before 22.2-28.3 ms). Callgrind: 308 M instructions a first grouping where it
//   counted 341 M (the regrouping 222 M). A group's leaves are made from its rows, their ids
//   read from the table itself: the build no longer copies each listed id for its group (a
//   heap block each, made and freed) nor checks each row's id against the copy, a compare that
//   waited on memory (perf: 16% of the first grouping, the copies 5%). Prefetching the table's
//   ids a few leaves ahead (one stage or two) moved the wait from the node's copy of the id to
//   the prefetch and gave nothing: dropped. Left (perf, the first grouping): the leaves' node
//   objects half (the node's copy of its id 16-20%, the id's text read from the table's store
//   at a stride of a thousand rows, its four pool blocks 7%, the id map's stage 5%), the
//   builder's own grouping and the cells' reads 25% (as the regrouping), the id map's commit
//   10% (its slots' first touches), the listed ids' new strings 5%, the walks of the fold state
//   and the index check 7%; of the instructions (callgrind) the leaves 105 M, the cells' reads
//   88 M, the listed ids 43 M, the builder's grouping 35 M.
// - 2026-12-31, the latest round, 10,000 single appends with two views bound (core 2 pinned,
//   medians of three, three rounds alternating with the base build, load 8-10): in one run as
//   the benchmark runs, 4.39-7.26 ms against 3.21-3.78 ms for `BTable::append` (1.35-1.92x),
//   where the base build took 4.54-4.67 ms against 2.10-2.38 ms (1.96-2.16x); each alone in its
//   own process, 4.24-4.38 ms against 3.99-4.45 ms (0.98-1.06x), the base build 4.23-4.62 ms
//   against 4.05-4.27 ms (1.04-1.08x). Callgrind: about 2,260 instructions an append with the
//   fixture's release where it counted 2,800, against 1,316 for the reference (1.72x by
//   instructions, 2.13x before). The table's appends reach its change log when the log is next
//   used (save, cancel, a log state, any other edit): until then their ids lie one after
//   another in blocks from a shelf (the log's entry 399 and its release 64 instructions an
//   append before, the ids' copy 137 now); a view that heard an append with nothing since
//   only points its pending cursor at the next one (each view 96 instructions where it took
//   205). By time the gain is mostly eaten by page faults: the log's blocks no longer keep the
//   heap that the store's growing arrays come from, so this side now faults about 650 times an
//   iteration (about 11 before), as the reference does alone (about 950); the reference run
//   after it in the same process no longer finds that heap either, hence its higher figures in
//   the paired runs. Left (callgrind, per append): the store's own append as the reference
//   1,100, the relay to the two views 400 (the views listed twice, each view's call 96 with
//   its copy of the id 50), the caller's copy of the new id 300, the ids kept for the log 137,
//   the add request 51; by time (perf) the store's arrays' page faults and growth about a
//   third, `generateGuid` with the kernel's random source a tenth (both shared with the
//   reference).
// - 2026-12-31, a later round, 10,000 single appends with two views bound (core 3 pinned,
//   medians of three, three rounds alternating with the base build, load 15-18, CPU time):
//   in one run as the benchmark runs, 4.6-8.9 ms against 2.4-3.7 ms for `BTable::append`
//   (1.40-2.42x), where the base build took 7.9-12.6 ms against 4.6-6.9 ms (1.20-2.61x); each
//   alone in its own process, 5.5-6.2 ms against 4.8-5.1 ms (1.13-1.23x), the base build
//   7.8-8.6 ms against 4.7-5.4 ms (1.57-1.81x). Callgrind: 2,796 instructions an append with
//   the fixture's release where it counted 3,064, against 1,316 for the reference (2.12x by
//   instructions, 2.33x before). A table whose views have no signal table tells each of them
//   the reset, the append and the cursor's move in one call (`AppendedObjectView`: one listing
//   of the views, one mark of the tree, one wake; the relay 554 instructions where it took
//   873); a view folds its pending notices into flags as they come instead of a list of codes,
//   and asks for no second wake while one is queued; the change log's item blocks (1.5 MB for
//   the 10,000 entries) go to a shelf when the log goes and serve the next log (perf stat: about
//   1,050 page faults an iteration before, none now; the reference alone still takes about 750).
//   The heap the shelf keeps from being trimmed serves the reference too when it runs after
//   this benchmark in the same process, hence its lower figures there. Left (callgrind, per
//   append): the store's own append as the reference 999, the relay 554 (each view 205, of which
//   its cursor's copy of the id 50), the log's entry 398, the caller's copy of the new id 300,
//   the log's release 54 more for putting its items back; by time (perf) the log's entry 13%
//   (the probe and the item's first writes), the id index 11%, the kernel's random source 5%.
// - 2026-12-31, 10,000 single appends with two views bound, after the new id's text became
//   cheaper for both sides (core 3 pinned, medians of three, three rounds alternating with the
//   base build, load 13-15): 6.63-6.93 ms against 3.85-4.06 ms for `BTable::append`,
//   1.63-1.79x, where the base build took 7.39-8.15 ms against 4.35-4.56 ms, 1.62-1.87x, in the
//   same runs; callgrind: 2,853 instructions an append (the new id 294 where it took 390), of
//   which the store's own append, the reference's work, is 999; goal 2.0x: met in every run. The
//   saving is shared with the reference, so the ratio holds rather than falls. Left (callgrind,
//   per append): the relay to the two views 938 (each view's reset and append notices and
//   its cursor move, the live views listed four times, 152), the log's entry 399, the
//   caller's copy of the new id 262 (a heap block: the caller's string is new each append).
// - 2026-12-31, last round, 10,000 single appends with two views bound (alternating runs of the
//   builds before and after, nine rounds, three with the new build first, medians of three,
//   core 13 pinned, load 8-20 of 15 cores with other builds' compilers on the core, so the wall
//   figures swing by 2x and the one run second in a round is mostly the slower): 8.41-13.1 ms
//   against 6.00-7.54 ms for `BTable::append`, 1.14-2.03x (median 1.69x), where the build before
//   took 8.71-14.7 ms against 5.38-7.75 ms, 1.55-2.25x (median 1.77x), in the same runs;
//   callgrind: 3,565 instructions an append with the fixture's release where it counted 4,262,
//   against 1,992 for the reference (1.79x by instructions, 2.14x before); goal 2.0x: met in
//   eight of nine runs (before: seven of nine), by the instructions with a margin of a tenth. The
//   change log's entry keeps its object's id in place (a GUID text, no heap block to make and
//   none to free when the log goes: the entry 394 instructions where it took 627, the log's
//   release 209 where it took 409 an append); a table nobody shares tells its views the reset
//   and the append from one list of its live views with one change mark, when it has no parent
//   or child relation (the relay 768 instructions where it took 1,032). Left (callgrind, per
//   append): the store's own append as the reference 1,675, the relay 768 (each view's reset
//   and append notes 55 each, the cursor's copy of the id 50 a view), the caller's copy of the
//   new id 262, the log's entry 394; by time (perf) the log's entry ~11% (`onNewObject` and
//   `insertNew`: the probe and the new item in its block, fresh memory each run), the kernel's
//   page work ~10% and `generateGuid` with the kernel's random source ~13%, these two shared
//   with the reference.
// - 2026-12-31, later, 10,000 single appends with two views bound (alternating runs of the
//   builds before and after, three rounds of three runs, medians of three, core 4 pinned, load
//   7-15): in the quietest round 8.44-8.69 ms against 4.58-4.81 ms for `BTable::append`,
//   1.76-1.89x, where the build before took 8.63-8.77 ms against 4.49-4.69 ms, 1.85-1.92x;
//   over the nine runs 1.55-1.97x (median 1.87x), before 1.81-2.63x (median 1.97x, four runs
//   over 2x); callgrind: 3,858 instructions an append where it counted 4,003, against 1,792
//   for the reference (2.15x by instructions, 2.23x before); goal 2.0x: met in every run, by
//   a small margin. The add request lists and asks the views only when one still alive has a
//   signal table (mostly none: 61 instructions where it took 127), a cursor move without a
//   field empties the pending field instead of copying an empty one, the handles of a table
//   not shared are listed without a range insert. Left (callgrind, per append): the store's
//   own append as the reference 1,674, the relay to the two views 1,033 (each hears a reset
//   and an append, the live views listed twice, 152, the cursor's copy of the id 50 a view),
//   the log's entry 635 (its copy of the id a heap block, 262; the hash and the slot 370), the
//   caller's copy of the new id 262; by time (perf) the log's entry ~10% (its new item blocks'
//   first touches), the kernel's page work ~10%, `generateGuid` ~10% and the kernel's random
//   source ~4% (these two shared with the reference).
// - 2026-12-31, 10,000 single appends with two views bound (alternating runs of the builds
//   before and after, medians of three, core 7 pinned, machine saturated, so wide spreads):
//   8.05-9.28 ms against 4.34-4.74 ms for `BTable::append`, 1.70-2.0x, where the build before
//   took 8.38-10.1 ms against 4.40-5.25 ms, 1.71-2.3x, in the same runs; callgrind: 3,999
//   instructions an append where it counted 4,361, against 1,793 for the reference (2.23x by
//   instructions, 2.43x before); goal 2.0x: met in most runs, narrowly. The change log's new
//   entry takes one probe that reads no other entry (its slot carries bits of the hash), a
//   cheaper hash of the id, no zeroing of its item blocks and no lock to forget an order nobody
//   made; the id told to the table's listeners is a copy kept on the thread (no heap block an
//   append); views without a signal table are not asked to accept the add with arguments made
//   for them; handles without a parent are passed over without a call. Left (callgrind, per
//   append): the store's own append as the reference 1,674, the relay to the two views 1,100
//   (each hears a reset and an append; the live views listed three times, 200), the log's entry
//   660 (its copy of the id a heap block, 262), the caller's copy of the new id 262, the add
//   request 160; by time the page faults of the growing arrays ~20% (mostly shared with the
//   reference), the log's entries ~20%.
// - a table data view's tree regenerated over 10,000 rows (0 filters, sort field)
//   ("kiv.mvc3.TableDataView" with its DB view; against `QSortFilterProxyModel` over a
//   `QStandardItemModel`, invalidated and sorted): 1.34-1.43 ms against 3.9-4.3 ms (0.34-0.35x;
//   goal 0.5x and under 20 ms: met; before 32-34 ms, 7-8x; a round before the last sort change
//   gave 0.44-0.65x). The flat list is refilled in place: the nodes of objects still shown are kept
//   (matched by their row), the id map (one hashed index, ids in one block) stays exact
//   instead of being rebuilt, the sort reads each cell through a field handle at the node's
//   kept row. What is left: the sort a third (the row check of each node, the keys' stable
//   sort), the data table's copy of its 10,000 ids (`getIdArray`) a sixth, the refill a fifth,
//   the fold-state walks a sixth. With 1 / 3 filters, 2026-12-29: 3.3-5.9 ms / 6.2-8.0 ms against
//   4.2-4.6 / 4.2-4.9 ms (0.7-1.4x / 1.3-1.9x: missed): each plugged filter was called by name
//   per object (`kpc("process")`) and read its cell into a `BField` with a copy of the object id.
//   2026-12-30 (medians of 3, pinned, load 13-20; 3.17 / 4.86 ms against 3.54 / 2.73 ms at this
//   session's start): 1.51-1.56 ms / 0.97-1.04 ms against 3.96-4.26 / 2.95-3.23 ms (0.35-0.39x /
//   0.31-0.33x; one run of three at a load peak 0.55x / 0.33x): met. A filter of this bundle, when
//   a call by name would reach it, is asked per row rather than by name per id: at the start of a
//   regeneration it finds its field's column of cells in the table's store once, then compares
//   the stored value of each row (a number kind read as such, a text or another kind through
//   `BField` as before); the listed ids are written over the last list's strings, so that their
//   blocks serve again, and the rows go with them to the tree's refill. Left (callgrind, 1 filter,
//   per regeneration 14.6 M instructions): the tree's refill 40% (the id map made again after the
//   sort: every id hashed), the sort 40%, the filter and the ids 12% (54 instructions a row for
//   the test, 45 for the id's read, 30 for its copy). 100,000 rows, 0 / 1 / 3 filters: 17-27 /
//   20-27 / 15.6-15.8 ms against 113-171 / 121-148 / 111-139 ms (before: 25-37 / 45-65 / 92-101).
// - 10,000 single appends with two views bound (`IDataTable::appendObject`; against
//   `BTable::append` alone; measured again in a later round, alternating runs of the two on one
//   core, loaded machine): 14.0-18.7 ms against 6.1-7.5 ms (1.9-2.5x, median 2.3x; goal 2x:
//   missed; before that round 20.9 ms against 6.3 ms, 3.3x). A view's interface is found once at
//   registration, live views and handles are listed without a heap block, a signal whose sender
//   has no signal table gets no argument copies, the log's new entry takes one probe. What is
//   left (callgrind, per append 4,800 instructions against 2,130 for `BTable::append`): the
//   store's own append (the guid and the object, as the reference) 41%, the relay to the two
//   views 33% (each hears a reset and an append and moves its pending cursor; the visible ids'
//   copy of the id), the change log's entry 15% (a hashed entry with its copy of the id); the
//   fixture's table with its log and views goes inside the timing, as the reference's table does.
//   2026-12-30 (medians of 5, pinned): 12.7-13.6 ms against 5.8-6.2 ms (2.1-2.3x: missed);
//   left (perf, shares that overlap): first touches of growing arrays 28% (the store's id
//   index, the cells, the visible ids), the store's own append 35%, the log's entry 17%, the
//   guid 16%, the views' reset and append 24%. Later (alternating runs of the builds before and
//   after the table store's direct writes, medians of 5, pinned, load 11-15): 8.7-10.0 ms
//   against 4.6-5.0 ms (1.88-1.91x in the two runs with a steady reference; 2.0x, 10.1-11.2 ms
//   against 5.1-5.7 ms, before): met, narrowly; the reference's append without handler no longer
//   copies its new id
// - 100,000 objects grouped on three levels ("kiv.mvc3.GroupByFieldTree" through the view; against
//   a `std::map` grouping with `std::stable_sort` of the same keys; same later round): 47-56 ms
//   against 51-64 ms (0.85-1.02x, median 0.93x; goal 1.5x: met; before 138 ms against 49 ms,
//   2.8x). A regeneration builds over the last tree: group nodes still under the same parent and
//   groups still showing the same objects keep their nodes (only a changed group gets new leaf
//   nodes, a sorted group's leaves are put back in the listed order before their sort), a
//   group's subgroup is found by its text's number, one cell buffer serves every read, leaves
//   are not sorted without a sort field. The first build over an empty view (measured alone,
//   2026-12-30, medians of 5, pinned): 65.6-72.5 ms against 50.2-79.2 ms (0.9-1.4x; goal
//   1.5x: met; before about 104 ms against 55 ms, 1.9x) since the build adds its nodes in one
//   bulk add of the view, their ids entered into the id map together in table order. Left:
//   the builder's own grouping 22%, the leaves' node objects 13%, the id map 16%, each leaf's
//   row checked against its id 9%.

#include <benchmark/benchmark.h>

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemetametadefine.h"

namespace {

const std::wstring kMeta = L"bench.ViewRow";
const std::wstring kGroupMeta = L"kiv.ide.feature.meta.groupby";
const std::wstring kSortMeta = L"bench.SortRow";
// The set's item values in its order, and texts that are in no item.
const wchar_t* const kSetValues[] = {L"open", L"doing", L"held", L"checked", L"done"};
const wchar_t* const kOutsideValues[] = {L"archived", L"draft"};

void registerMeta(const std::wstring& id,
                  const std::vector<std::pair<std::wstring, std::wstring>>& fields) {
    kiv::data::Record record("meta");
    for (const auto& field : fields) {
        kiv::data::Record& child = record.push("field");
        child.setValueByName("name", field.first);
        child.setValueByName("metameta", field.second);
    }
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(id, record, loaded);
}

void prepare() {
    static const bool done = [] {
        registerMeta(kMeta, {{L"n", L"int32"},
                             {L"name", L"wstring"},
                             {L"a", L"int32"},
                             {L"b", L"int32"},
                             {L"c", L"int32"}});
        registerMeta(kGroupMeta, {{L"group", L"wstring"}});
        kiv::data::Record state;
        state.setValueByName("name", std::wstring(L"benchstate"));
        state.setValueByName("valuetype", std::string("wstring"));
        state.setValueByName("type", std::string("set"));
        kiv::data::Record& set = state.push("set");
        for (const wchar_t* value : kSetValues) {
            kiv::data::Record& item = set.push("i");
            item.setValueByName("value", std::wstring(value));
            item.setValueByName("label", std::wstring(value) + L"!");
        }
        kiv::getMetaManager().add(L"benchstate",
                                  std::make_unique<kiv::BTableMetaMetaDefine>(state));
        registerMeta(kSortMeta, {{L"state", L"benchstate"}, {L"text", L"wstring"}});
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bench bundles");
        return true;
    }();
    (void)done;
}

// Row i: n = i, name "行<i>", and the three grouping levels of 10, 10 and 10 values.
int levelA(int row) {
    return row % 10;
}
int levelB(int row) {
    return (row / 10) % 10;
}
int levelC(int row) {
    return (row / 100) % 10;
}

// Three filters keep rows with n in [from, to) for these bounds (about 60% pass all three).
struct Bound {
    int low;
    int high;
};
const Bound kBounds[] = {{0, 1 << 30}, {5, 1 << 30}, {-1, 1 << 30}};

// The rows of kMeta: n counts down, the name, the three grouping levels.
void fillViewRows(kiv::BTable& objects, int rows) {
    for (int row = 0; row < rows; ++row) {
        objects.setValue(row, L"n", rows - row);
        objects.setValue(row, L"name", L"行" + std::to_wstring(row));
        objects.setValue(row, L"a", levelA(row));
        objects.setValue(row, L"b", levelB(row));
        objects.setValue(row, L"c", levelC(row));
    }
}

// A data table of `rows` objects (of kMeta, or of another definition with its own rows) with
// a table data view over it; released at the end.
struct ViewFixture {
    explicit ViewFixture(int rows) : ViewFixture(rows, kMeta, fillViewRows) {}
    ViewFixture(int rows, const std::wstring& meta, void (*fill)(kiv::BTable&, int)) {
        prepare();
        tableComponent = kiv::createComponent("kiv.mvc3.DataTable", nullptr);
        table = kiv::mvc3::IDataTable::cast(tableComponent);
        table->setName(L"rows");
        table->setMetaID(meta);
        std::vector<std::string> ids;
        table->resize(rows, ids);
        kiv::BTable objects;
        table->getTable(objects);
        fill(objects, rows);
        viewComponent = kiv::createComponent("kiv.mvc3.TableDataView", nullptr);
        view = kiv::mvc3::ITableDataView::cast(viewComponent);
        view->setDataTable(tableComponent);
        kiv::IComponent* dbComponent = nullptr;
        view->getDBView(dbComponent);
        db = kiv::mvc3::IDBView::cast(dbComponent);
    }
    ~ViewFixture() {
        for (kiv::IComponent* filter : filters) filter->release();
        if (builder != nullptr) builder->release();
        viewComponent->release();
        tableComponent->release();
    }
    void addFilters(int count) {
        for (int i = 0; i < count; ++i) {
            kiv::IComponent* component = kiv::createComponent("kiv.mvc3.IntFilter", nullptr);
            auto* filter = kiv::mvc3::IIntFilter::cast(component);
            filter->setFieldName(L"n");
            filter->setHasMinValue(true);
            filter->setMinValue(kBounds[i].low + i * 1000);
            filter->setHasMaxValue(true);
            filter->setMaxValue(kBounds[i].high);
            view->addDataViewFilter(component);
            filters.push_back(component);
        }
    }
    int regenerate() {
        db->regenerate();
        kiv::BTree root;
        db->getTree(root);
        return static_cast<int>(root.count());
    }

    kiv::IComponent* tableComponent = nullptr;
    kiv::mvc3::IDataTable* table = nullptr;
    kiv::IComponent* viewComponent = nullptr;
    kiv::mvc3::ITableDataView* view = nullptr;
    kiv::mvc3::IDBView* db = nullptr;
    kiv::IComponent* builder = nullptr;
    std::vector<kiv::IComponent*> filters;
};

void BM_ViewRegeneration(benchmark::State& state) {
    ViewFixture fixture(static_cast<int>(state.range(0)));
    fixture.addFilters(static_cast<int>(state.range(1)));
    fixture.db->setSortField(L"n", true);
    for (auto _ : state) benchmark::DoNotOptimize(fixture.regenerate());
}
BENCHMARK(BM_ViewRegeneration)
    ->ArgsProduct({{10000, 100000}, {0, 1, 3}})
    ->Unit(benchmark::kMillisecond);

constexpr int kSortedRows = 10000;

// Rows of kSortMeta whose "state" (set-typed) and "text" (plain) hold the same text: one in
// 16 in no item of the set, the others spread over the set's items, none in order.
void fillSortRows(kiv::BTable& objects, int rows) {
    for (int row = 0; row < rows; ++row) {
        const unsigned spread = static_cast<unsigned>(row) * 2654435761u >> 16;
        const std::wstring value =
            spread % 16 == 0 ? kOutsideValues[spread / 16 % 2] : kSetValues[spread % 5];
        objects.setValue(row, L"state", value);
        objects.setValue(row, L"text", value);
    }
}

void sortedRegeneration(benchmark::State& state, const wchar_t* field) {
    ViewFixture fixture(kSortedRows, kSortMeta, fillSortRows);
    fixture.db->setSortField(field, true);
    for (auto _ : state) benchmark::DoNotOptimize(fixture.regenerate());
}

void BM_SetColumnSort(benchmark::State& state) {
    sortedRegeneration(state, L"state");
}
BENCHMARK(BM_SetColumnSort)->Unit(benchmark::kMillisecond);

void BM_TextColumnSort(benchmark::State& state) {
    sortedRegeneration(state, L"text");
}
BENCHMARK(BM_TextColumnSort)->Unit(benchmark::kMillisecond);

// The same rows and conditions through Qt's proxy model: a filter on the column of n, sorted by
// it ascending, read out row by row.
class RangeProxy : public QSortFilterProxyModel {
public:
    explicit RangeProxy(int filters) : filters_(filters) {}

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const int n = sourceModel()->index(row, 0, parent).data(Qt::UserRole).toInt();
        for (int i = 0; i < filters_; ++i) {
            if (n < kBounds[i].low + i * 1000 || n > kBounds[i].high) return false;
        }
        return true;
    }

private:
    int filters_;
};

void BM_ProxyModelRegeneration(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    QStandardItemModel model(rows, 2);
    for (int row = 0; row < rows; ++row) {
        auto* n = new QStandardItem;
        n->setData(rows - row, Qt::UserRole);
        model.setItem(row, 0, n);
        model.setItem(row, 1, new QStandardItem(QStringLiteral("行%1").arg(row)));
    }
    RangeProxy proxy(static_cast<int>(state.range(1)));
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(&model);
    proxy.sort(0, Qt::AscendingOrder);
    for (auto _ : state) {
        proxy.invalidate();
        proxy.sort(0, Qt::AscendingOrder);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_ProxyModelRegeneration)
    ->ArgsProduct({{10000, 100000}, {0, 1, 3}})
    ->Unit(benchmark::kMillisecond);

constexpr int kAppends = 10000;

void BM_AppendWithTwoViews(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ViewFixture fixture(0);
        kiv::IComponent* second = kiv::createComponent("kiv.mvc3.TableDataView", nullptr);
        kiv::mvc3::ITableDataView::cast(second)->setDataTable(fixture.tableComponent);
        state.ResumeTiming();
        for (int i = 0; i < kAppends; ++i) {
            std::string id;
            fixture.table->appendObject(id);
        }
        state.PauseTiming();
        second->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendWithTwoViews)->Unit(benchmark::kMillisecond);

void BM_BareTableAppend(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        state.PauseTiming();
        kiv::BTable table;
        table.create(kiv::BTableType(0));
        table.setMetaDefine(kMeta);
        state.ResumeTiming();
        for (int i = 0; i < kAppends; ++i) benchmark::DoNotOptimize(table.append());
    }
}
BENCHMARK(BM_BareTableAppend)->Unit(benchmark::kMillisecond);

constexpr int kGrouped = 100000;

void BM_FieldGrouping(benchmark::State& state) {
    ViewFixture fixture(kGrouped);
    fixture.builder = kiv::createComponent("kiv.mvc3.GroupByFieldTree", nullptr);
    kiv::mvc3::IGroupByFieldTree::cast(fixture.builder)->setTreeInfo(L"a,b,c");
    fixture.view->setTreeBuilder(fixture.builder);
    for (auto _ : state) benchmark::DoNotOptimize(fixture.regenerate());
}
BENCHMARK(BM_FieldGrouping)->Unit(benchmark::kMillisecond);

// The first grouping over a view that shows no tree yet: every group and leaf node is new.
void BM_FieldGroupingOverEmptyView(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<ViewFixture>(kGrouped);
        fixture->builder = kiv::createComponent("kiv.mvc3.GroupByFieldTree", nullptr);
        kiv::mvc3::IGroupByFieldTree::cast(fixture->builder)->setTreeInfo(L"a,b,c");
        fixture->view->setTreeBuilder(fixture->builder);
        state.ResumeTiming();
        benchmark::DoNotOptimize(fixture->regenerate());
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FieldGroupingOverEmptyView)->Unit(benchmark::kMillisecond);

void BM_MapGrouping(benchmark::State& state) {
    std::vector<int> rows(kGrouped);
    for (int row = 0; row < kGrouped; ++row) rows[row] = row;
    for (auto _ : state) {
        // Groups by the three levels' display texts, each level sorted stably by its value.
        std::map<std::vector<std::wstring>, std::vector<int>> groups;
        for (int row : rows) {
            groups[{std::to_wstring(levelA(row)), std::to_wstring(levelB(row)),
                    std::to_wstring(levelC(row))}]
                .push_back(row);
        }
        std::vector<std::pair<std::vector<std::wstring>, std::vector<int>>> ordered(groups.begin(),
                                                                                    groups.end());
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        benchmark::DoNotOptimize(ordered.data());
    }
}
BENCHMARK(BM_MapGrouping)->Unit(benchmark::kMillisecond);

}  // namespace
