// The table store with 100,000 objects of 20 fields (8 int32, 6 double, 6 wstring, one text in
// ten 100 characters long) against an in-memory SQLite table of equal rows through prepared
// statements, a std::vector of equal structs (the physical bound), std::unordered_map::find for
// look-up by id and QDataStream for the binary form; then the change log's costs.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2027-01-01, append and typed get+set by handle (core 8 pinned, medians of three, two rounds
//   of the whole program alternating with the base build, load 6-7): append through field
//   handles 55.0-58.7 ms against 133-136 ms for SQLite, 0.41-0.43x, where the base build took
//   71.2-76.3 ms against 134-139 ms, 0.53-0.55x, in the same runs; callgrind (the appends alone,
//   the table's release left out): 6,487 instructions an object where the base counted 7,608;
//   goal 0.5x: met. An appended object's new GUID waits for its id index slot until the index
//   is next looked up or changed, and the rows of a run of appends are then placed in one sweep
//   of the slots (a few rows one by one): the append and a first look-up together took 58.5 ms
//   where the append alone took 56.2 ms (a variant run once, medians of three, not kept): the sweep
//   costs 2.3 ms for 100,000 rows where the probes cost ~9 ms. A written wide text is coded
//   straight into the held bytes, their room given by a resize that leaves it unwritten (it was
//   coded on the stack and copied in). Typed get+set by handle 8.30-8.46 ns against 1.28-1.41 ns
//   for the vector, 6.0-6.5x, where the base build took 15.0-15.2 ns against 1.31-1.37
//   ns, 10.9-11.6x; callgrind: 190 instructions a get+set where the base counted 359; goal 10x:
//   met. The built-in store's cell is reached inline (`BaseProvider::plainCell`, `writeCell`: the
//   handle's layout, the row, the column and its held-bytes mark checked with the store's own
//   members), a number read as its field's own type is the cell's value as it is (no reader
//   call, no conversion through a number), and the general paths of both are out of line, so
//   the hot one saves no registers for them. The other figures as before: id look-up 0.63-0.67x
//   the map, binary write 0.35-0.39x and read 0.04x `QDataStream`, logged modify 2.41-2.60x an
//   unlogged set (base 2.47-2.59x), set by field name 41.0-43.1 ns (base 41.5-42.7 ns; a round
//   before the text change measured 55-57 ns against 39-58 ns with equal instructions, and 42-45
//   ns once the index was placed before it: the layout of the shared table's memory, not the
//   path). Left (perf of the append): the UTF-8 coding of the wide texts ~30% (most of it the
//   one text in ten of 100 characters, stalled on the source texts' loads), the typed writes of
//   the 20 columns ~20% (a cache miss a column and row; ~94 instructions an int write, most of
//   them the handle's and the table's checks), the wide texts' other path (`writeOtherCell`,
//   `holdWrittenText`, `markUndecoded`) ~8%, the new id with the kernel's random source ~6%,
//   its key (`keyOf`) ~2.5%, the kernel's zeroing of new pages ~3% and the other page work ~5%,
//   the id's heap block ~3%. Of the get+set: the checks between the table and the cell (the
//   table's data and store, the store's type, the handle's layout, the row and column bounds,
//   the column's held-bytes mark, the object's id state), ~60 instructions each way. Tried and
//   left out: two characters of three bytes coded in one store of eight bytes (the shared UTF-8
//   coder): ~454 instructions a held text either way, the time within the noise; the plain cell
//   bounded by its column's own length besides the objects' (13 instructions more a get+set,
//   where the store keeps every column as long as its objects).
// - 2026-12-31, logged modify, tried and left out (core 6 pinned, medians of three, alternating
//   runs with the base build): perf puts 63% of `onModifyObject`'s own time (17% of all) on one
//   load, the entry index's slot for each newly edited object. Fetching that slot ahead by the
//   id's hash while the field's number is found (some 40 instructions before the probe) changed
//   nothing (2.79-3.00x against 2.71-3.03x). Fetching, at each new entry, the slot of the next
//   row's object (edits that go row after row find it in the cache) halved that share (17% ->
//   9%, the look-ahead itself 3.6%) and took the logged modify from 116-129 ns to 105-107 ns
//   over three rounds, but the same build's unlogged set measured 48-54 ns against 40-41 ns
//   with equal instructions (469 a set, callgrind): the change moves the code of the set path
//   that shares its unity unit (the field look-up by name, the cell write), and the reference
//   got slower by more than the logged side gained; left out. Logged modify as it is: 102-143
//   ns against 38-49 ns (2.8-3.1x over the rounds); callgrind 1,191-1,226 instructions a logged
//   set against 469 unlogged (2.5-2.6x). Left (perf): that slot's cache miss ~11%, the old
//   cell's read ~10% (`capture`: the miss the set then spares), `writeValue`/`putValue`/the
//   field's look-up by name (both sides) ~35%, `keepCell` and `handlesOf` ~7%.
// - 2026-12-31, a later round (core 3 pinned, medians of three, three rounds alternating with
//   the base build, load 16-17): the change log's item blocks now go to a shelf for the next
//   log (a cleared log shelves all but its first block), which the logged modify reaches only
//   at its clear, outside the timing. Logged modify 117-182 ns against 40-54 ns unlogged, the
//   base build 124-140 ns against 40-55 ns (both 2.1-4.6x from run to run on this load: the
//   unlogged set swings by a third); the append of 100,000 objects 98-105 ms against
//   230-283 ms (0.37-0.43x), the base build 97-142 ms against 220-282 ms (0.39-0.50x). Kept.
// - 2026-12-31, append through field handles (core 3 pinned, medians of three, three rounds
//   alternating with the base build, load 13-15): 95.3-101 ms against 215-225 ms for SQLite,
//   0.42-0.47x, where the base build took 107-144 ms against 220-226 ms, 0.47-0.65x, in the same
//   runs; callgrind (the appends alone, the table's release left out): 7,597 instructions an
//   object where the base build counted 8,275; goal 0.5x: met, with a small margin. A new id's
//   text is written from a table of the sixteen bytes' digit pairs into a string made at its
//   length (the text was built a character at a time, each a call with its length check).
//   Left (perf): the wide texts coded into the held bytes ~21% (most in the one text in ten of
//   100 characters), the typed writes into their 20 columns ~15% (a cache miss a column and
//   row), the id index's slot ~8%, the new id with the kernel's random source ~6%, the first
//   touches of the new table's memory.
// - 2026-12-31, the binary form read (core 3 pinned, medians of three, three rounds alternating
//   with the build before, load 10-19): the huge blocks a table lets go are kept for the next
//   block of their size, so each read's columns and held texts fill memory already in place
//   instead of faulting in fresh huge pages the kernel zeroes: 23.6-24.7 ms, the build before
//   28.2-28.9 ms (`QDataStream` 280-460 ms in the same runs; goal 1.0x: met, as before).
// - 2026-12-31, the log's walks (alternating runs of the build before the in-place id, the
//   build whose walks copied each id to a new text, and the build whose walks reuse one text,
//   three rounds, medians of three, core 13 pinned; instruction counters unavailable here, so
//   callgrind, one pass of each): cancel of 10,000 edits 7.44-8.86 ms before, 6.83-8.33 ms with
//   the copies, 6.88-8.01 ms now; callgrind 3,403 / 3,452 / 3,333 instructions an entry. Write
//   of the change set 13.1-16.0 ms before, 12.6-13.2 ms with the copies, 11.7-13.8 ms now;
//   callgrind 3,330 / 3,547 / 3,426 instructions an entry (the id text filled twice an entry,
//   no heap block past the first). Left (callgrind of both): the target table's id index
//   (`ObjectIdIndex::keyOf`, `slotOf`, the string hash) ~17%, the frees and mallocs of the
//   copied objects ~8%, field look-up by name ~5%, cell copies ~6%.
// - 2026-12-31, last round, logged modify only (alternating runs of the builds before and after,
//   thirteen rounds, three with the new build first, medians of three, core 13 pinned, load 8-20
//   of 15 cores with other builds' compilers on the core, so the figures doubled at times):
//   137-272 ns against 47-89 ns for an unlogged set, 2.07-3.28x (median 2.69x), where the build
//   before took 120-260 ns against 45-90 ns, 2.25-3.18x (median 2.74x), in the same runs: no
//   change beyond the noise; goal 3.0x: met in most runs, as before. The log's entry keeps its
//   object's id in place (no heap block for the id: an entry made for a newly edited object
//   takes no allocation, and the log's clear frees none), which this bench sees little of (one
//   set in eight makes an entry, and the freed blocks came back from the allocator's cache);
//   callgrind: ~540 instructions a set in `onModifyObject` before and after. Tried and left out:
//   the entry index's slots in huge pages (no difference in ten alternating rounds). Left (perf
//   of the logged run): the entry index's slot for each newly edited object ~9% (a cache miss:
//   60% of `onModifyObject`'s own time is that one load), the kept cell's store into its block
//   and the old cell's read ~15% (`capture`, `cellAt`: 800,000 cells of 24 bytes a pass),
//   `keepCell`, `handlesOf` and the store's calls they make ~8%; the rest is the set the
//   unlogged side does too (the field's look-up by name ~14%, `setValueAt`, `putValue`).
// - 2026-12-31 (alternating runs of the builds before and after, three rounds, medians of three,
//   core 7 pinned; the machine saturated, other builds' compilers on the core at times, so the
//   spread is wide): append through field handles 106-110 ms against 203-216 ms for SQLite,
//   0.50-0.52x, where the build before took 121-126 ms against 201-203 ms, 0.60-0.63x, in the
//   same runs (an earlier round: 101-107 against 205-207 ms, 0.49-0.52x; before 0.60-0.66x);
//   goal 0.5x: on the line. A large table's held text bytes are taken in huge pages as its
//   columns are (one page fault each 2 MiB where the 27 MB of texts took one each 4 KiB: the
//   faults fell from 23% of the time to a few percent), and a typed write by handle checks the
//   store with its own members, with whether a type owns its value answered inline (callgrind:
//   7,780 instructions an object where it counted 8,340). Left (perf): the kernel's zeroing of
//   the new huge pages ~11% (40 MB of cells, 28 MB of texts: a new table's memory), the UTF-8
//   coding of the texts 12% (420 instructions a text, most in the one text in ten of 100
//   characters), the cell writes with their checks ~15% (81 instructions a cell, a cache miss a
//   column and row), the new id 7% and the kernel's random source 2%, the id index's slot 6%,
//   the field handles' calls ~8%. Logged modify 111-131 ns against 41.1-43.9 ns for an unlogged
//   set, 2.70-3.00x, where the build before took 130-151 ns against 42.9-45.6 ns, 2.85-3.52x
//   (a quieter round before: 111-113 ns against 41.8-42.2 ns, 2.64-2.68x, before 2.93-3.27x);
//   callgrind: 1,206 instructions a logged set where it counted 1,318, against 474 unlogged,
//   2.54x by instructions (2.78x before); goal 3.0x: met. The log's entry slots carry the low
//   half of the id's hash beside the entry's number, so a probe passes other ids without
//   reading their entries (the cache miss on each item it passed), and growth places the slots
//   again from their tags; ids are hashed eight bytes a step; the field set's bit word is tested
//   inline; whether a field's old cells are kept outside the log table is found once with its
//   handle; the id told to a listener is a thread-kept copy (no heap block). Left (perf): the
//   entry index's slot for each newly edited object ~10% (a cache miss in a 2 MB array), the old
//   cell's read ~10% (the miss the set then spares), `capture` ~10%, `onModifyObject` and
//   `keepCell` ~10%, the handles' checks ~3%; the rest is the set the unlogged side does too.
//   Binary write 49.8-59.5 ms against 183-195 ms for `QDataStream`, 0.26-0.32x (goal 0.5x: met;
//   the path is unchanged).
// - 2026-12-30, last round, logged modify only (alternating runs of the build before and after,
//   three runs of three, medians, one core pinned, load 12-14 of 15 cores): 171-173 ns against
//   74.4-76.4 ns for an unlogged set, 2.25-2.32x, where the build before took 196-199 ns against
//   72.4-74.3 ns, 2.65-2.75x, in the same runs (the unlogged set is slower than the 46-48 ns
//   below on this machine's load); callgrind: 1,293 instructions a logged set where it counted
//   1,389, against 475 unlogged, 2.72x by instructions; goal 3.0x: met. The table tells the
//   handler the column it writes (`logModifyColumnAt`, falling back to `logModifyObjectAt` for a
//   handler without it), and the log numbers the field by the column's define and layout, in a
//   direct-mapped slot, instead of hashing and comparing its name; the id kept for listeners is
//   in initial-exec thread storage, reached without `__tls_get_addr`. Left (perf of the logged
//   run): the old cell's copy (`capture`, `peekCell`) ~15%, the id compares (`memcmp`: the last
//   edited entry's id, then the row's) ~6%, the entry index's hash, probe and insert for each
//   newly edited object ~6%, `onModifyObject` itself ~7%, the handles' checks ~2%; the rest is
//   the set path the unlogged set takes too (`putValue`, the field's look-up by name,
//   `setValueAt`).
// - 2026-12-30, later round, alternating runs of the build before and after it (three runs of
//   three, medians, one core pinned, load 11-15 of 15 cores, compilers sharing the core): append
//   through field handles 112-126 ms against 221-226 ms for SQLite, 0.50-0.56x (168-193 against
//   212-229 ms, 0.78-0.84x, before); goal 0.5x: on the line, not reliably met. A write through a
//   kept field reaches the built-in store in one direct call that checks the handle and the
//   object's id and puts a plain value of the field's own type straight into its cell (a wide
//   text into an empty cell as its held bytes, coded on the stack), in place of five calls through
//   the store interface; columns of 1 MiB and more are mappings of whole 2 MiB pages of their
//   own, advised as huge pages, and the held texts' reserved room is advised so too, so a new
//   table takes one fault per 2 MiB instead of one per 4 KiB (the columns alone, alternating runs:
//   minimum 115-123 ms against 125-128 ms on the heap); an append without handler moves its new id
//   into the object instead of copying it. Perf of what is left: the kernel's zeroing of the new
//   pages ~12% and its other page work ~15% (cells 40 MB on huge pages, held texts ~26 MB, ids),
//   the cell writes ~13% (a cache miss a column and row), the UTF-8 coding ~13%, the new id
//   (`generateGuid`, the kernel's random source) ~9%, the id index ~9%, the field handle's own
//   checks ~9%, the 20 columns' cells pushed per object ~4%. Logged modify 143-153 ns against
//   45.9-47.9 ns, 3.05-3.33x (149-167 ns against 44-45 ns, 3.3-3.8x, before; callgrind: 1,397
//   instructions a logged set against 486 unlogged, 2.87x; 1,605, 3.30x, before); goal 3.0x:
//   missed narrowly: field names are hashed inline in the log, an old value of the kept type is
//   kept without a conversion, the field handles are checked without calls through the store
//   interface, the id told of a change is a copy kept on the thread (no heap block a set). Perf
//   of what is left per logged set: the entry index's probe for each newly edited object ~15% (a
//   cache miss in the 100,000-entry index), keeping the old cell ~15% (the cache miss on the cell
//   the set then spares), the field's number by name ~5%, the id compares ~4%, the rest the
//   calls through the handler and the store's interface.
// - 2026-12-30, alternating runs of the build before and after this round (nine runs of three,
//   medians, one core pinned, load 10 of 15 cores): append through field handles 180 ms against
//   194 ms for SQLite, 0.93x (298 against 259 ms, 1.15x, before); goal 0.5x: missed. A wide text
//   written into an empty cell now waits as its UTF-8 bytes in the store's held block (room for
//   the reserved rows taken once) until first read, so an append makes no text object and no
//   heap block of characters; the id's index slot is fetched while its object is added. Perf of
//   what is left: first touches of new memory ~29% (cells 32 MB at 16 bytes a cell, the held
//   texts ~28 MB, the id texts, the index), the handle path through the store interface ~25%
//   (`TableField::setValue`, `resolve`, `holds`, `hasObjectId`, `setCell`, `writableCell`), the
//   UTF-8 coding ~9%, the new id (`generateGuid`, the kernel's random source) ~8%, the index
//   ~7%, the 20 columns' cells pushed per object ~4%. Binary write 70.8 ms against 208 ms for
//   `QDataStream`, 0.34x (267 against 273 ms, 0.98x, before); goal 0.5x: met: the cells come
//   straight from the store's columns into blocks of 64 KiB, texts coded there without a
//   string between, held bytes copied as they are, the ids gathered the same way with their
//   characters fetched ahead. Read 30.5 ms against 229 ms, 0.13x (0.16x before). Id look-up
//   52.7 ns against 80.9 ns for the map, 0.65x (0.36x before; goal 2x: met): the index's slots
//   shrank from 24 to 8 bytes (hash and row, 2 MB for 100,000 ids) with the packed GUIDs in a
//   list by row, so a look-up reads a slot and the row's packed id. Typed get+set by handle
//   8.3x a vector of structs; logged modify 3.8x an unlogged set (4.6x before in the same runs).
// - 100,000 objects of 20 fields: append / typed get+set by row / by field name / id look-up (table
//   store (cells column by column); against in-memory SQLite with prepared statements; a vector of
//   structs; `std::unordered_map`): append through field handles into reserved room
//   (`BTable::reserve`, `kiv::TableField`) 223-294 ms against 191-260 ms, 1.17x SQLite's time
//   (median ratio over nine runs of three, 0.93-1.33x; by field name 1.39x, 1.17-1.65x; 1.65x, 378
//   against 229 ms, before this work measured the same way, 1.62x before that: 404 against 250 ms);
//   each new id takes its 16 bytes from a per-thread stock of random bytes read from the kernel 1
//   KiB at a time and dropped in a child after fork (by field name 1.65x to 1.39x), the handles
//   skip each value's look-up by name and the reserved room keeps the columns and the id index from
//   moving (about a tenth); goal 2x faster: missed: perf of what is left: first touches of new
//   memory a quarter (the allocator gives the freed table's heap back to the kernel and each table
//   faults its blocks and its reserved columns in again, 32 MB of cells at 16 bytes a cell), the
//   allocator itself a fifth (the characters of each text one heap block, the 36-character id text
//   one more, all freed with the table), the new id's slot in the flat index a tenth (a cache miss
//   per append in a 6 MB table; the SQLite reference keeps no index on its id column), the handle
//   writes (`TableField::setValue`, `setCell`, the cell's conversion) a seventh, the kernel's
//   random source now about 1%); get+set through a field handle (`kiv::TableField`: the store
//   resolves the name once into the field's definition and its layout stamp, and the reads and
//   writes by row skip the look-ups by name) 37.5-44.7 ns against 5.2-5.5 ns for the vector,
//   7.2-8.2x over three runs (median 7.9x; 180x faster than SQLite), goal 10x: met; the same
//   through `BTable` by a held name 88-102 ns (18x, 19x before this work in the same conditions:
//   two look-ups by name); perf of the handle path: a quarter the cache miss on the cell, a tenth
//   the one on the object's state byte (a write checks the object has an id), the rest the calls
//   through the store interface (the handle's layout check, `peekCell`, `hasObjectId`, `setCell`
//   and the cell's conversion); by name 29x faster than SQLite (goal 10x: met); id look-up 59 ns
//   against 62 ns for the map (0.96x, 0.78-0.99x over three runs; 186 against 57 ns, 3.3x, before;
//   goal 2x: met: the index is a flat open-addressing table of row numbers, an id in the store's
//   own GUID form held packed as its 16 bytes in its slot, so a look-up parses the text and reads
//   one slot; any other id is compared with the object's own text); median of three, release build,
//   one core pinned, machine loaded
// - binary form write / read; logged modify; `cancel` of 10,000 edits (table store; against
//   `QDataStream` of the same values; an unlogged set): write 222 ms against 195 ms (1.12x,
//   1.01-1.14x over three runs; 1.55x, 355 against 228 ms, before the text pool), read 219 ms
//   against 246 ms (0.89x, 0.84-0.92x; 1.84x, 462 against 252 ms, before); goal 1x for the read:
//   met; goal 0.5x for the write: missed: fixed-width columns go out in blocks of 1,024 cells with
//   one write call each, the array grows by its own length rather than 512 bytes a step, and the
//   characters of the texts a few cells ahead are fetched while one is written; perf of what is
//   left: a quarter is the UTF-8 coding of the wide texts (the stored form is UTF-8, the reference
//   writes the UTF-16 it holds), a sixth first touches of the new array's pages (paid by the
//   reference too), most of the rest reading the text cells, whose characters lie in one heap block
//   each; the read puts a value of its field's own kind straight into its cell (a text into a
//   pooled text, no variant between) and inserts each id with one probe, its time is in decoding
//   the texts and making their characters' blocks; logged modify 182 ns against 46.5 ns for an
//   unlogged set (3.9x, 3.7-4.0x over three runs of both builds in turn; 7.2x, 282-349 ns against
//   39-49 ns, 6.4-8.4x, for the build before the change in the same runs; 14.9x before the numbered
//   fields and kept old values; goal 3x: missed. The entries lie in blocks that never move, found
//   through one open-addressing array of entry numbers (no heap block for an entry, none for a
//   short id), the old value is read by the field handles the log keeps per field number for the
//   source and the log table, the typed write hands the log the store's own id and takes the field
//   again only when the fields' layout changed, and the field numbers have their own flat index.
//   Perf of what is left, per logged set: a tenth the probe of the 100,000-entry index for each
//   newly edited object (a cache miss on its slot and item), a tenth reading the old cell (the
//   cache miss the set itself then spares), a tenth the id compares (the last modified entry, the
//   probe) and a twentieth hashing the field name for its number, the rest the conversion into the
//   kept cell and the calls through the handler and the store's virtual interface); cancel 13.2 ms,
//   change-set write 17.3 ms (13.6 / 16.8 ms for the build before the entry index in the same run;
//   20.0 / 22.6 ms measured earlier on a busier machine); median of three, release build with the
//   test bundles, one core pinned, load 10-13 of 15 cores
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): append of 100,000 objects of 20 fields 1.25x in-memory SQLite,
//   second run 1.06x; goal 0.5x: missed, each text's characters and each id text a heap block, page
//   faults of a new table. Typed get+set by row through a field handle 6.7x a vector of structs
//   (8.3x; goal 10x: met). Id look-up 1.0x `std::unordered_map` (0.9x; goal 2x: met). Binary write
//   / read 1.25x / 0.89x `QDataStream` (0.80x / 0.91x; goal 0.5x / 1.0x: write missed, the UTF-8
//   coding of wide texts; read met). Logged modify 3.0x an unlogged set (4.1x; goal 3x: on the
//   line).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablelog.h"
#include "kiv/store/tablefield.h"
#include "kiv/store/tablemetamanager.h"
#include "kivtest/tablelogforwarder.h"

using kiv::BTable;

namespace {

constexpr int kRows = 100000;
constexpr int kInts = 8;
constexpr int kDoubles = 6;
constexpr int kTexts = 6;
const wchar_t* const kMeta = L"bench.table.Row";

struct Row {
    std::array<int, kInts> ints;
    std::array<double, kDoubles> doubles;
    std::array<std::wstring, kTexts> texts;
};

struct Names {
    std::vector<std::wstring> ints;
    std::vector<std::wstring> doubles;
    std::vector<std::wstring> texts;
};

const Names& names() {
    static const Names* const all = [] {
        auto* out = new Names;
        for (int i = 0; i < kInts; ++i) out->ints.push_back(L"i" + std::to_wstring(i));
        for (int i = 0; i < kDoubles; ++i) out->doubles.push_back(L"d" + std::to_wstring(i));
        for (int i = 0; i < kTexts; ++i) out->texts.push_back(L"s" + std::to_wstring(i));
        return out;
    }();
    return *all;
}

void registerMeta() {
    static const bool done = [] {
        kiv::data::Record record("meta");
        const auto add = [&record](const std::wstring& name, const wchar_t* type) {
            kiv::data::Record& field = record.push("field");
            field.setValueByName("name", name);
            field.setValueByName("metameta", std::wstring(type));
        };
        for (const auto& n : names().ints) add(n, L"int32");
        for (const auto& n : names().doubles) add(n, L"double");
        for (const auto& n : names().texts) add(n, L"wstring");
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(kMeta, record, loaded);
        return true;
    }();
    (void)done;
}

// The same rows for every contender.
const std::vector<Row>& rows() {
    static const std::vector<Row>* const all = [] {
        auto* out = new std::vector<Row>(kRows);
        std::mt19937 random(42);
        for (int r = 0; r < kRows; ++r) {
            Row& row = (*out)[static_cast<size_t>(r)];
            for (int& v : row.ints) v = static_cast<int>(random());
            for (double& v : row.doubles) v = random() / 7.0;
            for (int t = 0; t < kTexts; ++t) {
                const bool longText = (r * kTexts + t) % 10 == 0;
                row.texts[static_cast<size_t>(t)] =
                    longText ? std::wstring(100, L'长') : L"名称" + std::to_wstring(r);
            }
        }
        return out;
    }();
    return *all;
}

void fillRow(BTable& table, int index, const Row& row) {
    const Names& n = names();
    for (int i = 0; i < kInts; ++i) table.setValue(index, n.ints[i], row.ints[i]);
    for (int i = 0; i < kDoubles; ++i) table.setValue(index, n.doubles[i], row.doubles[i]);
    for (int i = 0; i < kTexts; ++i) table.setValue(index, n.texts[i], row.texts[i]);
}

// The fields as a caller keeps them for writes by row: each name resolved once per table.
struct RowFields {
    std::vector<kiv::TableField> ints;
    std::vector<kiv::TableField> doubles;
    std::vector<kiv::TableField> texts;

    RowFields() {
        const Names& n = names();
        for (const auto& name : n.ints) ints.emplace_back(name);
        for (const auto& name : n.doubles) doubles.emplace_back(name);
        for (const auto& name : n.texts) texts.emplace_back(name);
    }

    void fill(BTable& table, int index, const Row& row) {
        for (int i = 0; i < kInts; ++i) ints[i].setValue(table, index, row.ints[i]);
        for (int i = 0; i < kDoubles; ++i) doubles[i].setValue(table, index, row.doubles[i]);
        for (int i = 0; i < kTexts; ++i) texts[i].setValue(table, index, row.texts[i]);
    }
};

std::unique_ptr<BTable> newTable() {
    registerMeta();
    auto table = std::make_unique<BTable>();
    table->create(kiv::BTABLE_BASE);
    table->setMetaDefine(kMeta);
    return table;
}

// The rows appended into reserved room, their values written through field handles.
std::unique_ptr<BTable> makeTable() {
    auto table = newTable();
    table->reserve(kRows);
    RowFields fields;
    for (const Row& row : rows()) fields.fill(*table, table->append(), row);
    return table;
}

// The same with each value's field found by name.
std::unique_ptr<BTable> makeTableByFieldName() {
    auto table = newTable();
    for (const Row& row : rows()) fillRow(*table, table->append(), row);
    return table;
}

// One filled table shared by the read benchmarks.
BTable& sharedTable() {
    static BTable* const table = makeTable().release();
    return *table;
}

int readInt(const BTable& table, int index, const std::wstring& field) {
    int value = 0;
    table.getValue(index, field, value);
    return value;
}

// SQLite in memory with the same columns, each statement prepared once.
class Sqlite {
public:
    Sqlite() {
        sqlite3_open(":memory:", &m_db);
        std::string columns;
        for (int i = 0; i < kInts; ++i) columns += ", i" + std::to_string(i) + " INTEGER";
        for (int i = 0; i < kDoubles; ++i) columns += ", d" + std::to_string(i) + " REAL";
        for (int i = 0; i < kTexts; ++i) columns += ", s" + std::to_string(i) + " TEXT";
        exec("CREATE TABLE t (id TEXT" + columns + ")");
        std::string marks = "?";
        for (int i = 0; i < kInts + kDoubles + kTexts; ++i) marks += ",?";
        m_insert = prepare("INSERT INTO t VALUES (" + marks + ")");
        m_select = prepare("SELECT i3 FROM t WHERE rowid = ?");
        m_update = prepare("UPDATE t SET i3 = ? WHERE rowid = ?");
    }
    ~Sqlite() {
        for (sqlite3_stmt* s : {m_insert, m_select, m_update}) sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    void exec(const std::string& sql) {
        sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    }

    void insertAll(const std::vector<std::array<std::string, kTexts>>& texts) {
        exec("BEGIN");
        for (int r = 0; r < kRows; ++r) {
            const Row& row = rows()[static_cast<size_t>(r)];
            const std::string id = std::to_string(r);
            sqlite3_bind_text(m_insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            int column = 2;
            for (int v : row.ints) sqlite3_bind_int(m_insert, column++, v);
            for (double v : row.doubles) sqlite3_bind_double(m_insert, column++, v);
            for (const std::string& text : texts[static_cast<size_t>(r)]) {
                sqlite3_bind_text(m_insert, column++, text.c_str(), -1, SQLITE_STATIC);
            }
            sqlite3_step(m_insert);
            sqlite3_reset(m_insert);
        }
        exec("COMMIT");
    }

    int select(int rowid) {
        sqlite3_bind_int(m_select, 1, rowid);
        sqlite3_step(m_select);
        const int v = sqlite3_column_int(m_select, 0);
        sqlite3_reset(m_select);
        return v;
    }

    void update(int rowid, int value) {
        sqlite3_bind_int(m_update, 1, value);
        sqlite3_bind_int(m_update, 2, rowid);
        sqlite3_step(m_update);
        sqlite3_reset(m_update);
    }

private:
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr);
        return statement;
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_update = nullptr;
};

const std::vector<std::array<std::string, kTexts>>& utf8Texts() {
    static const auto* const all = [] {
        auto* out = new std::vector<std::array<std::string, kTexts>>(kRows);
        for (int r = 0; r < kRows; ++r) {
            for (int t = 0; t < kTexts; ++t) {
                kiv::unicodeToAnsi(rows()[static_cast<size_t>(r)].texts[static_cast<size_t>(t)],
                                   (*out)[static_cast<size_t>(r)][static_cast<size_t>(t)]);
            }
        }
        return out;
    }();
    return *all;
}

Sqlite& sharedSqlite() {
    static Sqlite* const db = [] {
        auto* out = new Sqlite;
        out->insertAll(utf8Texts());
        return out;
    }();
    return *db;
}

// Append of all rows with all values, through field handles and by field name.

void BM_TableAppendAll(benchmark::State& state) {
    rows();
    for (auto _ : state) benchmark::DoNotOptimize(makeTable().get());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TableAppendAll)->Unit(benchmark::kMillisecond);

void BM_TableAppendAllByFieldName(benchmark::State& state) {
    rows();
    for (auto _ : state) benchmark::DoNotOptimize(makeTableByFieldName().get());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TableAppendAllByFieldName)->Unit(benchmark::kMillisecond);

void BM_SqliteInsertAllInOneTransaction(benchmark::State& state) {
    utf8Texts();
    for (auto _ : state) {
        Sqlite db;
        db.insertAll(utf8Texts());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqliteInsertAllInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_VectorPushAll(benchmark::State& state) {
    rows();
    for (auto _ : state) {
        std::vector<Row> out;
        for (const Row& row : rows()) out.push_back(row);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_VectorPushAll)->Unit(benchmark::kMillisecond);

// Typed point read and write of an int by row.

std::vector<int> randomRows() {
    std::vector<int> out(4096);
    std::mt19937 random(7);
    for (int& r : out) r = static_cast<int>(random() % kRows);
    return out;
}

// Runs `step` on a row of a fixed random sequence at every iteration.
template <class Step>
void atRandomRows(benchmark::State& state, Step step) {
    const std::vector<int> at = randomRows();
    size_t i = 0;
    for (auto _ : state) step(at[i++ & 4095]);
    state.SetItemsProcessed(state.iterations());
}

void BM_TableGetSetInt(benchmark::State& state) {
    BTable& table = sharedTable();
    const std::wstring& field = names().ints[3];
    atRandomRows(state,
                 [&](int row) { table.setValue(row, field, readInt(table, row, field) + 1); });
}
BENCHMARK(BM_TableGetSetInt);

// The field named once, as a caller reading many rows of one field holds it.
void BM_TableGetSetIntByFieldHandle(benchmark::State& state) {
    BTable& table = sharedTable();
    kiv::TableField field(names().ints[3]);
    atRandomRows(state, [&](int row) {
        int value = 0;
        field.getValue(table, row, value);
        field.setValue(table, row, value + 1);
    });
}
BENCHMARK(BM_TableGetSetIntByFieldHandle);

void BM_TableGetSetIntByFieldName(benchmark::State& state) {
    BTable& table = sharedTable();
    atRandomRows(state, [&](int row) {
        // The name is made at every call, as a caller holding only the text would.
        const std::wstring field = L"i" + std::to_wstring(row & 7);
        table.setValue(row, field, readInt(table, row, field) + 1);
    });
}
BENCHMARK(BM_TableGetSetIntByFieldName);

void BM_SqliteSelectUpdateByRowid(benchmark::State& state) {
    Sqlite& db = sharedSqlite();
    atRandomRows(state, [&](int row) { db.update(row + 1, db.select(row + 1) + 1); });
}
BENCHMARK(BM_SqliteSelectUpdateByRowid);

void BM_VectorGetSetInt(benchmark::State& state) {
    std::vector<Row> data = rows();
    atRandomRows(state, [&](int row) {
        int& value = data[static_cast<size_t>(row)].ints[3];
        value = value + 1;
        benchmark::DoNotOptimize(value);
    });
}
BENCHMARK(BM_VectorGetSetInt);

// Look-up by id.

void BM_TableObjectIndex(benchmark::State& state) {
    BTable& table = sharedTable();
    std::vector<std::string> ids;
    for (int r : randomRows()) ids.push_back(table.objectId(r));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(table.objectIndex(ids[i++ & 4095]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableObjectIndex);

void BM_UnorderedMapFind(benchmark::State& state) {
    BTable& table = sharedTable();
    std::unordered_map<std::string, int> index;
    for (int r = 0; r < table.count(); ++r) index.emplace(table.objectId(r), r);
    std::vector<std::string> ids;
    for (int r : randomRows()) ids.push_back(table.objectId(r));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(index.find(ids[i++ & 4095]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMapFind);

// Binary form against QDataStream of the same values.

void BM_TableWrite(benchmark::State& state) {
    BTable& table = sharedTable();
    size_t bytes = 0;
    for (auto _ : state) {
        kiv::ByteArray out;
        table.write(out);
        bytes = out.getLength();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TableWrite)->Unit(benchmark::kMillisecond);

void BM_TableRead(benchmark::State& state) {
    kiv::ByteArray form;
    sharedTable().write(form);
    for (auto _ : state) {
        BTable table;
        form.setPosition(0);
        table.read(form, false);
        benchmark::DoNotOptimize(table.count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * form.getLength()));
}
BENCHMARK(BM_TableRead)->Unit(benchmark::kMillisecond);

QByteArray dataStreamForm() {
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    const BTable& table = sharedTable();
    for (int r = 0; r < kRows; ++r) {
        const Row& row = rows()[static_cast<size_t>(r)];
        stream << QString::fromStdString(table.objectId(r)) << quint32(0);
        for (int v : row.ints) stream << qint32(v);
        for (double v : row.doubles) stream << v;
        for (const std::wstring& text : row.texts) stream << QString::fromStdWString(text);
    }
    return out;
}

void BM_DataStreamWrite(benchmark::State& state) {
    rows();
    sharedTable();
    size_t bytes = 0;
    for (auto _ : state) bytes = static_cast<size_t>(dataStreamForm().size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DataStreamWrite)->Unit(benchmark::kMillisecond);

void BM_DataStreamRead(benchmark::State& state) {
    const QByteArray form = dataStreamForm();
    for (auto _ : state) {
        QDataStream stream(form);
        std::vector<Row> out(kRows);
        std::vector<QString> ids(kRows);
        for (int r = 0; r < kRows; ++r) {
            Row& row = out[static_cast<size_t>(r)];
            quint32 information = 0;
            stream >> ids[static_cast<size_t>(r)] >> information;
            for (int& v : row.ints) stream >> v;
            for (double& v : row.doubles) stream >> v;
            for (std::wstring& text : row.texts) {
                QString s;
                stream >> s;
                text = s.toStdWString();
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * form.size());
}
BENCHMARK(BM_DataStreamRead)->Unit(benchmark::kMillisecond);

// The change log.

using LogForwarder = kivtest::TableLogForwarder;

// Each iteration writes the next int cell, row after row; `wrapped` runs, untimed, after the
// last row.
template <class Wrapped>
void setIntsInTurn(benchmark::State& state, BTable& table, Wrapped wrapped) {
    int row = 0;
    int field = 0;
    for (auto _ : state) {
        table.setValue(row, names().ints[static_cast<size_t>(field)], row);
        if (++field < kInts) continue;
        field = 0;
        if (++row < kRows) continue;
        row = 0;
        state.PauseTiming();
        wrapped();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LoggedModify(benchmark::State& state) {
    BTable& table = sharedTable();
    kiv::BTableLog log;
    log.init(table);
    LogForwarder forwarder(log);
    table.setEventHandler(&forwarder);
    setIntsInTurn(state, table, [&log] { log.clear(); });
    table.setEventHandler(nullptr);
}
BENCHMARK(BM_LoggedModify);

void BM_UnloggedSet(benchmark::State& state) {
    setIntsInTurn(state, sharedTable(), [] {});
}
BENCHMARK(BM_UnloggedSet);

// 10,000 edits: one int and one text in each of 5,000 rows.
void editRows(BTable& table) {
    for (int r = 0; r < 5000; ++r) {
        const int row = r * (kRows / 5000);
        table.setValue(row, names().ints[0], -r);
        table.setValue(row, names().texts[0], std::wstring(L"改"));
    }
}

void BM_LogCancel10000Edits(benchmark::State& state) {
    BTable& table = sharedTable();
    kiv::BTableLog log;
    log.init(table);
    LogForwarder forwarder(log);
    table.setEventHandler(&forwarder);
    for (auto _ : state) {
        state.PauseTiming();
        editRows(table);
        state.ResumeTiming();
        log.cancel();
    }
    table.setEventHandler(nullptr);
}
BENCHMARK(BM_LogCancel10000Edits)->Unit(benchmark::kMillisecond);

void BM_LogWrite10000Edits(benchmark::State& state) {
    BTable& table = sharedTable();
    kiv::BTableLog log;
    log.init(table);
    LogForwarder forwarder(log);
    table.setEventHandler(&forwarder);
    editRows(table);
    table.setEventHandler(nullptr);
    size_t bytes = 0;
    for (auto _ : state) {
        kiv::ByteArray out;
        log.write(out);
        bytes = out.getLength();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    log.cancel();
}
BENCHMARK(BM_LogWrite10000Edits)->Unit(benchmark::kMillisecond);

}  // namespace
