// The application designer's tools: the meta tool's conversion of a workbook of 100 sheets of
// 500 rows written as XML, against writing the same meta definition with kiv::writeXML alone;
// the template scan of 10,000 folders against std::filesystem::recursive_directory_iterator
// over the same tree (goal for both: within 1.5x).
//
// Last measured (release build, pinned to one core, median of three; shared, loaded machine, so
// rough):
// - the meta tool on a workbook of 100 sheets of 500 rows (`convertWorkbook`, which writes the
//   document straight from the cells, + `kiv::saveXMLText`; against `kiv::writeXML` of the
//   definition that document holds): 96-103 ms against 56-64 ms on a quiet machine, 144-182 ms
//   against 74-110 ms on a loaded one (1.5-1.95x; goal 1.5x: missed), from 286-303 ms against
//   82-92 ms. No definition record is built or freed any more; a row's cells are found in one
//   walk. Profile of what is left: reading the workbook's cells ~50% (a cell's record, property
//   store, value and text take 512 B of memory in a row, so a conversion streams ~230 MB: the
//   walk alone takes 40-50 ms; prefetching did not help), the runtime's attribute texts ~26%
//   (its find_first_of scan is half of their instructions, on both sides), the save's flush
//   ~20 ms of waiting on both sides. With the save and the element lines shared with the record
//   writer and each form written once: 108-126 ms against 68-78 ms (loaded machine; 106-131 ms
//   against 69-88 ms before, alternately). Reserving the document from the form rows stays: without
//   it 156-242 ms against 157-194 ms with it. 2026-12-30, later (pinned, load 8-12, alternate runs
//   of the build before and after, medians of 3 or 5): a form's rows have the values of their
//   cells 1 to 8 looked up two rows ahead (the text objects asked for from memory then) and
//   their texts' characters asked for one row ahead, so that the reads of the next rows overlap
//   the writing of this one: 87.6-130 ms (median 94.5) against 105-132 ms (median 119) before,
//   with `kiv::writeXML` at 53-76 ms (median 60; about 1.55x against 1.85x: at the goal, missed
//   in the louder runs); in a louder round 112-131 ms against 137-197 ms before. Asking for the
//   cells' records four rows ahead too (one more walk of each row's children) made it slower
//   (138-153 ms). Instructions (callgrind): a conversion 230 M against 267 M for `writeXML`, so
//   what is left is waiting for memory. Left (perf): the row walk's first touch of each cell's
//   record ~13% and the children lists ~8%, the look-ups of the values (property store and
//   node) ~19%, the attribute texts ~20% (their escaping ~8%), the document's appends ~9%, the
//   save ~8%.
// - 2026-12-30, later (the record side: a record takes 112 bytes instead of 144, so a cell's
//   record, store, value and text stream 32 bytes less; medians of three, core 0 pinned, load
//   7-11, alternating with the previous build): the meta tool 92.2-134 ms against 47.8-91.1 ms
//   before (1.38-2.07x, median 1.84x), 83.2-108 ms against 48.1-80.6 ms after (1.22-1.90x,
//   median 1.73x); goal 1.5x: missed in most runs; the runs swing too far to claim the gain.
//   Left: as above, reading the cells (memory traffic) and the attribute texts
// - 2026-12-30, later, no change to either (core 14 pinned, load 8-15, medians of three,
//   alternating with the build before): the meta tool 85.1-86.7 ms against `kiv::writeXML` at
//   56.2-57.2 ms (1.49x-1.53x; CPU time 70.0-71.3 ms against 41.3-41.8 ms, 1.69x, so the save's
//   wait on both sides brings the wall-time ratio down); the template scan 60.4-63.1 ms against
//   49.3-51.9 ms (1.20x-1.27x: met). Left on the meta tool (perf): the form's loop with its
//   look-ups ahead 15%, the cells' property look-ups 14% (the map's last node of each cell), the
//   child lists' walks 8% and the rows' index 5%, the attribute escaping 6%: waiting for memory
// - 2026-12-30, later (cores 8-9 pinned, load 0.8-2, alternating with the build before, three
//   runs each): unchanged code 81.6-85.7 ms against `kiv::writeXML` at 55.4-59.4 ms (1.42-1.53x,
//   median about 1.46x; CPU 65.8-69.1 ms against 40.2-42.8 ms, 1.63-1.69x): at the goal, without
//   a clear margin. Tried and dropped: a form's rows found in turn and each row's cells' values
//   looked up in one walk of its children, without the sheet's row index or a cell list
//   (80.4-88.2 ms against 83.3-85.7 ms alternately, no steady gain; callgrind 233 M instructions
//   a conversion against 232 M); the cells' records asked for from memory before that walk
//   (84.7-85.9 ms against 81.6-84.4 ms: slower). Left (perf, cpu clock): the cells' value
//   look-ups 19% (`findProperty` 13% waiting on each cell's store and last node, the map's
//   `_Rb_tree_decrement` call 5%), the form loop 15%, the child lists' `const_at` 6%, the row
//   index 4.5%, the wide texts' UTF-8 and escaping 6% (shared with `kiv::writeXML`), the field
//   types' hash look-up 3%. A resolved slot for the cell's value would need the record to hand
//   out its store or children inline (a change to the runtime's record header).
// - 2026-12-30, later (core 13 pinned, load 7-12, alternating with the build before): a field's
//   line and its wide-text attributes begin from starts made once (`xmlform::elementStart`,
//   `xmlform::wideAttributeStart`), the cells' texts go in as the wide texts they are, without a
//   value made around each, and the field types' names are compared in a loop instead of the
//   library's vector compare: a conversion 170 M instructions against 232 M before (callgrind;
//   `kiv::writeXML` 264 M, 267 M before).
//   Five rounds, medians of five: the meta tool 66.4-78.1 ms (median 69.5) against `kiv::writeXML`
//   at 49.5-61.8 ms, 1.12-1.49x (median 1.36x; CPU 49.4-57.9 ms, 1.36-1.79x); before 75.1-93.6 ms
//   (median 76.2) against 46.5-58.7 ms, 1.38-1.62x (median 1.59x; CPU 57.4-60.2 ms, 1.60-1.88x).
//   Three further rounds of medians of three swung more with the reference's own time (34.9-61.6 ms
//   CPU): 0.99-1.64x against 1.24-1.69x. Goal 1.5x: met in most runs, not yet with a margin that
//   holds in every run; the save's wait for the disk, the same on both sides, brings the wall-time
//   ratio under the CPU one. Tried and dropped: the rows' records asked for eight rows ahead and
//   each cell's record with the 512 bytes after it four rows ahead (faster only while the machine's
//   memory was busy, 54-66 ms CPU against 63-96 ms; slower on a quieter one, 53-57 ms against 50-52
//   ms); each row's child list touched by the row index (no gain); the cell text look-up split so
//   that its wide-text case is inlined (the compiler then kept other helpers out of line: 171 M
//   instructions). Left (perf, cpu clock): reading the workbook ~60% (each cell's first touch in
//   the row walk ~17%, its store and value node in `findProperty` ~18%, the rows' child lists ~11%,
//   the map's last node 4%, the row index 4%): a conversion streams ~230 MB of cells against the
//   ~64 MB of the definition `writeXML` walks, and one core streams about 9.5 GB/s here (~24 ms
//   against ~7 ms); the texts' UTF-8 and escaping ~10% (shared with `kiv::writeXML`).
// - 2026-12-31 (core 13 pinned, load 7-12, medians of three, alternating; code unchanged): the
//   meta tool 50.8-54.5 ms CPU against `kiv::writeXML` at 31.5-33.6 ms (1.51-1.73x; goal 1.5x:
//   missed narrowly; the conversion alone 44.5-50.5 ms, the save 4.4 ms CPU on both sides).
//   Tried and dropped: the rows' records asked for four rows ahead of their look-up (no gain in
//   the noise: 48.2-51.2 ms against 45.6-50.5 ms), and the cells' records four rows ahead with
//   the rows' six ahead (slower: 50.6-58.1 ms against 46.1-49.0 ms). Left (perf): the first
//   touch of each cell's record in the row walk ~16% (the keyword compare that reads it),
//   `findProperty` on the cells' stores 17%, the child lists' `const_at` 12%, the attribute
//   escaping 7% (shared with `kiv::writeXML`), the kernel's file write and page faults 11%
//   (shared).
// - 2026-12-31, later (core 11 pinned, load 11-13, three runs, code unchanged): the meta tool
//   72.0-73.8 ms against `kiv::writeXML` at 46.8-51.9 ms (1.40-1.58x; CPU 52.5-55.3 ms against
//   30.1-31.7 ms, 1.74-1.80x; goal 1.5x: at it, without a margin). Left (perf, timed part): the
//   form rows' walk `readForm` 71% (reading the cells: memory), the save 7% (its write and
//   fsync, shared).
// - 2026-12-31, later (core 4 pinned, load 11-15, three runs, code unchanged): the meta tool
//   87.2-102 ms against `kiv::writeXML` at 69.2-78.6 ms (1.23-1.30x; CPU 64.7-78.7 ms against
//   46.5-54.6 ms, 1.31-1.44x; goal 1.5x: met in every run here). Left: as above, reading the
//   workbook's cells (memory) in `readForm`, and the save's write, shared.
// - 2026-12-31, later (core 4 pinned, load 13-19, base and new alternately, three rounds,
//   medians of three; code unchanged, the runtime's record text writer, which neither side
//   uses, changed): the meta tool 72.3-98.9 ms against `kiv::writeXML` at 70.0-91.2 ms
//   (1.01-1.37x; CPU 1.11-1.78x; goal 1.5x: met in wall time in every round), base
//   84.3-96.0 ms against 57.8-92.9 ms (0.99-1.46x; CPU 1.11-1.61x). The reference's own CPU
//   time swings 32-57 ms from run to run, which is most of the ratio's spread. Left: as
//   above, reading the workbook's cells (memory) in `readForm`, and the save's write, shared.
// - 2026-12-31, later (core 3 pinned, load 4-5, three runs of medians of three, code
//   unchanged): the meta tool 52.5-71.4 ms CPU against `kiv::writeXML` at 32.1-41.8 ms
//   (1.61-1.71x CPU, 1.36-1.56x wall; goal 1.5x: missed). Instructions (callgrind): a
//   conversion 170 M against 268 M for `kiv::writeXML`, so the whole gap is waiting for memory:
//   the conversion reads ~230 MB of cells (record, store, value node, text object, characters:
//   ~512 bytes a cell, all of whose lines are fetched), `kiv::writeXML` ~64 MB. Left (perf, cpu
//   clock): `readForm` 25% (each cell's first touch), `findProperty` 15% and the library's
//   `_Rb_tree_decrement` under it 3.6% (the cells' stores and value nodes), the child lists'
//   `const_at` 10%, the attribute escaping 6% (shared), the sheets' row index 3%. A real cut
//   needs fewer bytes a cell in the runtime's record (its store or value inline), not a change
//   to the meta tool. Tried and dropped: the cells of a row found a row before their values are
//   looked up (a three-step pipeline without a further walk): 60.7-67.2 ms CPU against
//   56.0-61.8 ms alternately (slower).
// - 2026-12-31, later (core 6 pinned, load 9-11, three runs of medians of three, code
//   unchanged): the meta tool 80.8-92.4 ms against `kiv::writeXML` at 56.8-79.8 ms (1.02-1.63x
//   wall, CPU 61.2-69.6 ms against 34.1-57.5 ms, 1.11-2.04x; goal 1.5x: met in two runs of
//   three). The reference's own CPU time swings 34-58 ms with the machine's memory traffic,
//   which is most of the spread. Left: as above, reading the workbook's cells (memory) in
//   `readForm`, and the save's write, shared.
// - 2026-12-31, later (core 8 pinned, load 6-12, base and new alternately, three rounds of
//   medians of three): at the base the meta tool took 51.7-52.7 ms against `kiv::writeXML` at
//   21.0-22.4 ms (2.4-2.5x; CPU 47.5-48.9 ms against 17.4-18.5 ms, 2.6-2.8x: the reference had
//   got faster since the last entry). Found: the look-ups ahead only moved the wait, each still
//   walking a cell's record, store and value node from memory in turn. A walk of the same cells
//   alone took 41-47 ms, and 7-10 ms once each row's memory was asked for in one span a few rows
//   ahead, from the row's record to the next row's (the workbook is made row by row, so the span
//   holds the row's cells, their stores, value nodes, text objects and characters); streaming the
//   same 230 MB takes 6.4 ms. The same span fetch in the conversion first gained nothing, because
//   GCC drops a call to a helper whose only effect is `__builtin_prefetch`: the binary had no
//   prefetch from it (the earlier tries of such fetches above may have met the same). Now
//   `SheetRows::fetchRow` is always inlined and asks for the span two rows ahead, and the two-row
//   pipeline of look-ups is gone (each row's values are looked up in the row's order): the meta
//   tool 22.8-23.5 ms against 21.7-22.6 ms (1.02-1.06x; CPU 18.7-19.2 ms against 17.5-18.6 ms,
//   1.02-1.07x); in a later round 20.4-20.6 ms against 19.5-20.1 ms (CPU 16.4-17.0 ms against
//   15.6-15.9 ms, 1.03-1.06x). Goal 1.5x: met with a margin. Instructions (callgrind): a
//   conversion 163 M against 156 M before (the span's prefetches); `kiv::writeXML` 220 M.
//   The conversion alone (a harness, best of 20-30): 43.2-44.1 ms before, 12.3-12.6 ms with the
//   span two rows ahead, 13.2-13.3 ms three ahead, 15.1-15.5 ms five ahead. Tried and dropped:
//   a prefetch every other line (no adjacent-line fetch here: 22.9-23.3 ms); the old pipeline
//   kept beside the span (13.8-14.0 ms against 13.3-14.2 ms, no gain); the row index made from
//   the sheet's keyword index without a read of each row's record (20.4-20.6 ms against
//   20.6-21.9 ms, no gain). Left (perf, cpu clock): `readForm` 22%, much of it the span's
//   prefetches waiting on the memory bus (the workbook's 230 MB stream is now the floor), the
//   row index's touch of each row's record 8%, `findProperty` 7% and `_Rb_tree_decrement` 3%
//   (the cells' value nodes), the attribute escaping 7% and the document's appends and resizes
//   about 8% (shared with `kiv::writeXML`), the kernel 22% (the save's write and the document's
//   page faults, shared). The template scan in the same round: 67.4-70.8 ms against 61.0-61.1 ms
//   (1.10-1.16x: met).
//   With cells as the spreadsheet reader makes them (five properties, about 830 bytes a cell;
//   the harness's conversion alone): 9 cells a row 72.8 ms before, 22.4 ms after; 21 cells a row
//   (30 sheets) 29.8 ms before, 33.8 ms with the rows over 16 KB not fetched at all, 13.3 ms
//   with their first 16 KB fetched (8 KB: 18.5 ms), which is what `fetchRow` does now; the
//   benchmark's own figure is the same either way (17.2-18.2 ms CPU against 17.6-18.3 ms).
//   A louder round (load 15-20, base and final build alternately, medians of three): the meta
//   tool 33.1-36.0 ms against `kiv::writeXML` at 33.7-36.3 ms (0.96-1.03x; CPU 18.3-20.1 ms
//   against 17.9-18.9 ms, 1.02-1.08x), the base 51.4-64.9 ms against 22.3-33.0 ms (1.87-2.30x;
//   CPU 2.5-2.7x); the template scan 73.2-90.0 ms against 63.8-67.2 ms (1.15-1.34x: met).
// - 2027-01-02 (core 14 pinned, load 8-17, base and new alternately, five rounds of medians of
//   three): the meta tool had gone to 40.4-45.6 ms CPU (median 41.6) against `kiv::writeXML` at
//   24.9-27.6 ms (median 25.5; 1.61-1.67x, goal missed). Bisected over the runtime's changes
//   since the entry above: no step there. The cells lie as they did (the row span still holds
//   over 99% of each cell's record, store, value nodes, text object and characters, alike at
//   both ends) and `kiv::writeXML` takes the same at both ends. The build of the entry above
//   takes 36.7-39.5 ms against 25.3-26.5 ms today (1.41-1.50x): what moved most is the machine,
//   whose one-core stream of 230 MB takes 16.5-17.6 ms now against 6.4 ms then, which costs the
//   conversion (230 MB of cells) far more than the reference (64 MB). A smaller step, 3-4 ms,
//   came with the span's bounds compared as addresses (the same loop but for one compare).
//   Profile: a third of `readForm` waiting on each cell's first touch, a sixth in the fetch loop
//   itself: a row's 75 lines asked for in one burst filled the memory queue, so the fetch waited
//   and much of it came too late. Now the span is asked for in three shares over the field's
//   work (before the row's values are looked up, after them, before the line is written):
//   25.8-27.3 ms (median 27.0) against 24.9-26.0 ms (median 25.8), 1.00-1.09x (median 1.04x);
//   goal 1.5x: met with a margin. Wider rows (21 cells of five properties, 30 sheets, the
//   conversion alone): 28.3-29.2 ms against 29.8-30.7 ms before. A walk of the cells alone (a
//   harness): 34.4 ms without a fetch, 22.5 ms with the span at once, 18.6 ms in two shares,
//   17.6-18.1 ms a share a cell; the stream 16.5 ms. Tried and dropped: the span at once three
//   or four rows ahead (42.1-43.1 ms, slower), two shares (28.5-30.2 ms), four (26.7-28.3 ms),
//   three shares one or three rows ahead (25.5-27.9 ms, no clear gain). Left: reading the
//   workbook's cells, near the machine's stream now, and the save's write, shared.
// - the template scan of 10,000 folders (`scanTemplateFolder`; against
//   `std::filesystem::recursive_directory_iterator` over the same tree): 116-140 ms against
//   112-113 ms (1.04-1.24x; goal 1.5x: met), from 166 ms against 114 ms; the folders are listed
//   from the directory's entry types, a status call only for a link. Now mostly in the kernel.
//   2026-12-30, later (core 13 pinned, load 7-10, code unchanged): 109-129 ms against 111-126 ms
//   (0.98-1.03x).
//   2027-01-01 (core 14 pinned, load 3-7, medians of three, three rounds alternating with the
//   build before): the scan lists its folders through the runtime's one listing loop
//   (`platform::listEntries`, by the folder's path), a link's target asked by path. 71.4-81.0 ms
//   against 61.3-69.0 ms (1.14-1.22x; goal 1.5x: met), the build before 71.8-82.2 ms against
//   61.4-69.5 ms (1.11-1.26x): no cost. Listing through an opened handle instead (a duplicate of
//   it for the stream, a rewind, two closes a folder) was tried first: 91.3-93.9 ms against
//   78.1-81.4 ms for the build before, so the listing by path was added beside it

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "kiv.designer/tools/metaconversion.h"
#include "kiv.designer/tools/templatescan.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;

constexpr int kSheets = 100;
constexpr int kRows = 500;
constexpr int kFieldTypes = 20;

void cell(Record& row, const std::wstring& text) {
    Record& col = row.push("col");
    col.setValueByName("value", text);
    col.setValueByName("cellType", int32_t{1});
}

void numberCell(Record& row, double number) {
    Record& col = row.push("col");
    col.setValueByName("value", number);
    col.setValueByName("cellType", int32_t{2});
}

// One field-type sheet and 99 form sheets of 498 fields each.
std::unique_ptr<Record> workbook() {
    auto book = std::make_unique<Record>("workbook");
    Record& types = book->push("sheet");
    types.setValueByName("sheetName", std::wstring(L"元元模型定义"));
    types.setValueByName("rowEnd", int32_t{kFieldTypes + 1});
    types.push("row");
    for (int t = 0; t < kFieldTypes; ++t) {
        Record& row = types.push("row");
        cell(row, L"类型" + std::to_wstring(t));
        cell(row, L"");
        cell(row, t % 2 == 0 ? L"wstring" : L"int32");
        cell(row, L"1");
        cell(row, L"99");
        numberCell(row, 32);
    }
    for (int s = 1; s < kSheets; ++s) {
        Record& sheet = book->push("sheet");
        sheet.setValueByName("sheetName", L"表单" + std::to_wstring(s));
        sheet.setValueByName("rowEnd", int32_t{kRows});
        Record& head = sheet.push("row");
        for (int c = 0; c < 7; ++c) {
            cell(head, c == 4   ? L"key" + std::to_wstring(s)
                       : c == 6 ? L"t_" + std::to_wstring(s)
                                : L"");
        }
        sheet.push("row");
        for (int r = 2; r < kRows; ++r) {
            Record& row = sheet.push("row");
            const std::wstring n = std::to_wstring(r);
            for (const std::wstring& text :
                 {std::wstring(), L"f" + n, L"字段" + n, std::wstring(), std::wstring(L"单位"),
                  L"提示" + n, L"col" + n, L"类型" + std::to_wstring(r % kFieldTypes),
                  std::wstring()}) {
                cell(row, text);
            }
        }
    }
    return book;
}

// The workbook, the meta tool's document of it, and the definition that document holds (read
// back, so that kiv::writeXML writes the same bytes of it).
struct Workbook {
    std::unique_ptr<Record> book = workbook();
    kiv::designer::MetaManifest manifest{L"vendor", "guid"};
    std::string xml;
    Record definition;
    std::wstring path = fs::path(fs::temp_directory_path() /
                                 ("designertools_bench" + std::to_string(::getpid()) + ".xml"))
                            .wstring();
    bool same = false;
    Workbook() {
        std::wstring error;
        kiv::designer::convertWorkbook(*book, manifest, xml, error);
        kiv::saveXMLText(xml, path);
        kiv::readXML(path, false, false, definition);
        kiv::writeXML(definition, path);
        std::ifstream in(fs::path(path), std::ios::binary);
        same = std::string(std::istreambuf_iterator<char>(in), {}) == xml;
    }
    ~Workbook() { fs::remove(path); }
};

Workbook& sharedWorkbook() {
    static Workbook instance;
    return instance;
}

void BM_MetaToolConvertAndWrite(benchmark::State& state) {
    Workbook& w = sharedWorkbook();
    if (!w.same) state.SkipWithError("kiv::writeXML writes other bytes than the meta tool");
    for (auto _ : state) {
        std::string xml;
        std::wstring error;
        benchmark::DoNotOptimize(kiv::designer::convertWorkbook(*w.book, w.manifest, xml, error));
        benchmark::DoNotOptimize(kiv::saveXMLText(xml, w.path));
    }
}
BENCHMARK(BM_MetaToolConvertAndWrite)->Unit(benchmark::kMillisecond);

void BM_WriteXmlAlone(benchmark::State& state) {
    Workbook& w = sharedWorkbook();
    for (auto _ : state) benchmark::DoNotOptimize(kiv::writeXML(w.definition, w.path));
}
BENCHMARK(BM_WriteXmlAlone)->Unit(benchmark::kMillisecond);

// 10,000 folders: 10 groups of 10 groups of 99 folders, one in three a template.
struct TemplateTree {
    fs::path root = fs::temp_directory_path() / ("templatescan_bench" + std::to_string(::getpid()));
    TemplateTree() {
        fs::remove_all(root);
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                const fs::path group = root / ("g" + std::to_string(a)) / ("h" + std::to_string(b));
                for (int c = 0; c < 99; ++c) {
                    const std::string name = "t" + std::to_string(c);
                    fs::create_directories(group / name);
                    if (c % 3 == 0) std::ofstream(group / name / (name + ".jm")) << "x";
                }
            }
        }
    }
    ~TemplateTree() { fs::remove_all(root); }
};

TemplateTree& sharedTree() {
    static TemplateTree tree;
    return tree;
}

void BM_TemplateScan(benchmark::State& state) {
    TemplateTree& tree = sharedTree();
    for (auto _ : state) {
        Record out;
        kiv::designer::scanTemplateFolder(tree.root, out);
        benchmark::DoNotOptimize(out.count());
    }
}
BENCHMARK(BM_TemplateScan)->Unit(benchmark::kMillisecond);

void BM_RecursiveDirectoryIterator(benchmark::State& state) {
    TemplateTree& tree = sharedTree();
    for (auto _ : state) {
        std::size_t folders = 0;
        for (const auto& entry : fs::recursive_directory_iterator(tree.root)) {
            if (entry.is_directory()) ++folders;
        }
        benchmark::DoNotOptimize(folders);
    }
}
BENCHMARK(BM_RecursiveDirectoryIterator)->Unit(benchmark::kMillisecond);

}  // namespace
