// The sheet model: placing and removing cells over 10,000 cells against a
// std::map<int, std::map<int, T>> grid; the sheet record's write and read of 10,000 cells
// against QDataStream of equal QVariantMaps; a 1920 x 1080 paint of 200 columns with three
// parts a cell, in free and page mode, at 1,000 and 100,000 rows, against QTableView over a
// QStandardItemModel of the same texts; a 50-page report to PDF against QPainter drawing the
// same texts on a QPrinter.
// (The 100,000-row paint fills 200 columns of the first 1,000 rows and one cell of each row
// after them.)
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2027-01-01, a re-read: the headers' texts on screen are kept with the cells' texts in the
//   cache's painted lines (no store of their own); a line memo's layout is set in one place;
//   a cell reads the design mode, the text mode and the font scale once for its kept lines
//   instead of once a part. Callgrind, one iteration of 1,000 rows in free mode, `paintCells`
//   619.78 M -> 619.15 M instructions, the headers' `drawHeaderText` 34.94 M -> 34.93 M. Wall
//   (core 3 pinned, medians of three, base and new alternated, two rounds, load 10-11): free
//   mode 1,000 rows 10.2-14.5 ms base, 9.98-11.4 ms new, `QTableView` 12.2-13.6 ms; the swing
//   is the load's. Left: as below.
// - 2027-01-01, the kept lines drawn from their glyphs: a text part's kept line takes its text,
//   its height and its glyph runs from its layout once and draws the runs (`drawGlyphRun`) from
//   the origin `QTextLine::draw` takes (cut to a 64th of a unit, as its fixed point is), so a
//   repaint neither walks the layout's items, clusters and font engines nor touches the layout;
//   on a printer or a picture the line is drawn from its layout as before, as glyph runs record
//   no characters (tested: a picture of the runs does not play back as `drawText`'s).
//   Every pixel as before: the kept line against `drawText` in four fonts and texts (one with
//   glyphs of a fallback font), four painter scales and twelve places each side of zero (tested;
//   with the origin rounded to the nearest 64th instead, pixels differ). Callgrind, one paint of
//   1,000 rows in page mode after a first: 82.0M -> 73.2M instructions (`QTextLine::draw` 55.2M ->
//   `drawGlyphRun` 45.7M). Wall (core 6 pinned, cores 7 and 8 running this program's record and
//   `QTableView` benchmarks in a loop, load 4-7, medians of three, three rounds alternating with
//   the build before): free mode 1,000 rows 7.93-8.75 ms against 10.1-11.6 ms (0.75-0.80x), 100,000
//   rows 8.04-9.32 ms against 10.1-11.0 ms (0.77-0.90x), page mode 8.79-9.19 ms against 10.1-11.6
//   ms (0.76-0.90x); the build before 9.00-11.6 ms, 9.35-11.2 ms and 9.68-10.4 ms against 9.91-10.9
//   ms and 10.0-10.5 ms (0.89-1.08x). Goal 1.0x: met with room in all three; the margin asked
//   (0.85x) on most runs, not on every one of 100,000 rows and page mode. The other figures in
//   the same runs: cells placed and removed 0.550-0.592 ms against 0.457-0.494 ms (1.19-1.20x;
//   goal 1.5x: met), the record 18.4-21.3 ms against 31.6-37.6 ms (0.57-0.62x; met), the PDF
//   43.4-45.6 ms against 37.4-38.1 ms (1.16-1.20x; met). Left (callgrind): the glyphs blended
//   two fifths (`alphaPenBlt` and its span blend, as in the reference); placing each part's line
//   a tenth (`placeText` 5.4M, of it the painter's font compared and the pen set 2.6M); the dotted
//   grid lines 5.3M; the bind layout 3.6M (the automatic parts measured 2.8M); each cell's range
//   on the axes 2.2M; the headers 2.0M, still drawn through `QTextLine::draw`.
// - 2027-01-01, the paint without clips: a cell of several text parts places its parts' kept
//   lines first and sets no clip when the ink of every line stays a device pixel inside the cell
//   (and inside the page's content in page mode); the headers on screen draw from kept lines as
//   the printed ones do, by the same rule (each was shaped by `drawText` and clipped on every
//   paint). Every pixel as before: the showcase and grids of three parts a cell at five zooms,
//   both modes, byte-identical with the clip always set; without the pixel of room a clip at a
//   fraction of a pixel from the ink changes pixels (tested). The 3,150 cells and 115 headers
//   of a paint set 120 clips (the cells cut by the view's edge) where they set 3,269. Callgrind,
//   one paint of 1,000 rows in page mode after a first: 86.6M -> 82.0M instructions. Wall (core 7
//   pinned, load 2-4, medians of three, three rounds alternating with the build before): free mode
//   1,000 rows 6.68-8.46 ms against 9.68-10.1 ms (0.68-0.87x), 100,000 rows 6.60-8.39 ms against
//   9.42-10.3 ms (0.64-0.89x), page mode 7.01-8.76 ms against 9.68-10.1 ms (0.69-0.89x); the
//   build before 9.48-10.6 ms, 8.76-10.2 ms and 8.74-10.3 ms against 9.67-10.8 ms and
//   9.09-10.4 ms (0.87-1.10x). Goal 1.0x: met with room in all three. The other figures in the
//   same runs: cells placed and removed 0.527-0.581 ms against 0.435-0.469 ms (1.18-1.24x; goal
//   1.5x: met), the record 16.5-20.3 ms against 26.8-34.9 ms (0.56-0.62x; met), the PDF
//   41.0-42.6 ms against 35.5-37.2 ms (1.15-1.17x; met). Left (perf): the bind layout of each
//   cell, the first touch of its parts, about a twelfth; the data compared with the drawn text
//   a twentieth; the kept lines drawn (`QTextLine::draw`: glyph positions, items, the first
//   touch of each layout, the glyphs blended) about two fifths; the dotted grid lines a
//   twenty-fifth; placing each part's line (font, pen, bounds, elided form) a tenth of the
//   instructions, half of the parts showing an empty elided line.
// - 2027-01-01, the paint: a text part keeps its data as the drawn text (converted from the
//   wide data only when it changes, measured and drawn from the one text), the painter's font
//   once found equal to a style's scaled font is not compared again while the painter keeps
//   it, the members a paint reads lie side by side at the front of a part (about four cache
//   lines in place of eight), and the kept layouts of the cells painted before are looked
//   over only when other cells are shown. Every pixel as before (a showcase of fonts, alignments,
//   wrapped, elided and clipped texts, borders, fills, a merged cell and the selection, page
//   and free mode, byte-identical before and after). Callgrind, one paint of 1,000 rows in
//   page mode after a first: 96.7M -> 86.6M instructions (QTableView's render 285.9M; the
//   sheet draws about 6,300 cells of three parts where QTableView draws about 600 cells of
//   one text). Wall (core 7 pinned, load 3-16, medians of three, five rounds alternating with
//   the build before): free mode 1,000 rows 11.4-14.2 ms against 11.1-12.4 ms, 100,000 rows
//   11.1-16.0 ms against 11.0-12.2 ms, page mode 11.1-13.3 ms against 11.1-12.4 ms
//   (0.91-1.36x, most runs 1.02-1.14x); the build before 13.8-17.9 ms against 10.7-12.9 ms
//   (1.24-1.50x). Goal 1.0x: missed, by a few per cent on most runs. The other figures in the
//   same runs: cells placed and removed 0.614-0.678 ms against 0.506-0.524 ms (1.21-1.29x;
//   goal 1.5x: met), the record 20.5-25.2 ms against 39.7-40.6 ms (0.52-0.62x; met), the PDF
//   46.6-48.9 ms against 38.7-40.3 ms (1.20-1.21x; met). Why the instructions mislead: the
//   paint runs at a third of QTableView's instructions and takes as long, waiting on memory:
//   each drawn part touches its own block, its data, its drawn text, its layout and the
//   layout's engine and glyphs, about 19,000 parts a paint (perf: `QTextLayout::text`, the
//   first touch of a layout, a tenth of the paint; `GSheetBind::layout`, the first touch of
//   each part, a tenth; the data compared with the drawn text, a fourteenth). Left (perf): the
//   kept lines drawn (`QTextLine::draw`) a third, of it the glyphs blended a half; the bind
//   layout a fifth; grid lines a twelfth; each cell's clip a twentieth. Tried and left out:
//   the parts of the cells one and two ahead prefetched while a cell draws (no change beyond
//   the noise), the kept layout held in the part in place of its own block (the same).
// - 2026-12-31, record written and read, later still: cell and part records are written with
//   their property stores in their own blocks (`Record::pushWithRoom`, now open to writers: one
//   block of more than the heap's fast-bin size where a record took a fast-bin block and a store
//   block), and parts of the default render write one shared counted text (two small blocks a
//   part before). Callgrind, one iteration with the fixture: 292.7M -> 276.0M instructions (the
//   written record's destruction 98.0M -> 77.7M, the write 73.3M -> 64.6M, malloc_consolidate
//   with its merges 14.7M -> 11.2M; the read unchanged, 77.4M). Wall (core 5 pinned, load
//   4-18, median of three, nine rounds alternating with the build before): 31.6-52.3 ms against
//   50.1-80.8 ms (0.49-1.00x, median 0.65x), the build before 33.5-69.1 ms against 50.7-84.4 ms
//   (0.50-1.10x, median 0.73x). Goal 1.0x: met, with room on eight rounds of nine. Why it
//   swings: the sheet code before these changes ran in 30-31 ms with
//   `GLIBC_TUNABLES=glibc.malloc.mxfast=0` where it took 55-63 ms without (the reference 46-75
//   ms either way): the heap's fast-bin consolidation is the swing. About 8 blocks of the
//   heap's fast-bin size are still made a cell an iteration (sampled): the part's data text (a
//   counted text object and its characters), the cell record's child list past two children,
//   the bind record, the read part's default render and data, its vector slot and its entry in
//   the serial registry; each free that merges into 64 KB makes malloc walk them all. Left
//   (callgrind): the heap a third, the read's look-ups a tenth (about 20 names a cell, each a
//   `std::string` made from a literal and a tree search: `RecordChildList::find`, the property
//   tree's find), the destruction of the record and the copy.
// - 2026-12-31, latest: cells that share one style take copies of the style records written for
//   the first of them (every cell wrote its style's font and margins by name again). Callgrind, a
//   first iteration with the fixture: 339.3M -> 296.4M instructions (the sheet's write 108.4M ->
//   73.6M, its styles 58.3M -> 23.4M; the written record's destruction 120M -> 98M, its copied
//   property stores made to size). Wall (core 7 pinned, three loops spinning on cores 8-10, load
//   18-19, medians of three, three rounds alternating with the build before): 44.3-46.2 ms against
//   58.3-70.7 ms (0.65-0.76x), the build before 50.4-109 ms against 55.6-69.8 ms (0.82-1.96x;
//   three runs before at load 15-19: 49.0-59.3 ms against 58.4-85.1 ms). Goal 1.0x: met with room
//   at this load. Left (perf, callgrind): the heap a third (each iteration makes malloc
//   consolidate its fast bins twice, when the copy's and the record's largest blocks are freed
//   after tens of thousands of small frees), the record's destruction, the read's parts and
//   styles. Tried and left out: room made up front for the read cells and their parts: the same
//   two consolidations, 339.3M -> 339.6M instructions.
// - 2026-12-31, why placing and removing 10,000 cells turns with the load (no change to the
//   code; pinned to one core, median of three, load 13-23 of 15 cores with compilers landing on
//   that core, three loops spinning and two `dd` copies on other cores for two of the runs):
//   0.99-1.82 ms against 0.96-1.56 ms (1.01-1.64x, 1.0x when the core is free). Not page
//   faults: 1,823 in a 2 s run, none an iteration. Callgrind counts 13.4M instructions an
//   iteration against 9.5M for the nested maps; the heap takes 46% of them: a cell with its
//   shared count is a 208-byte block, past the heap's fast bins (128 bytes) and its 7-block
//   thread cache, so each free merges with its neighbours and each new cell is split off a
//   free chunk, where the reference's 32- and 64-byte blocks come and go from the fast bins.
//   A cell set and its index touch about 2.4 MB an iteration (cells 2 MB, handle set 240 KB,
//   grid rows 160 KB), the maps about 1 MB, so the cells leave the cache first when other
//   programs share it. Tried and left out: blocks kept on a per-thread list for reuse (the
//   heap's thread cache raised to 16,000 blocks stands in for it): the cells slower, 1.38-1.82
//   ms against 1.12-1.32 ms in the same runs, as the last freed block comes back first and the
//   cells of a sheet no longer lie in placing order; the sheet's look-up of a removed cell's
//   position after its removal is announced skipped while no cell was placed meanwhile (2% of
//   the instructions; no test yet has a listener place the cell again). Left
//   (perf): the heap about 28% (`_int_free` 10%, `_int_malloc` 9%), `createCell` 12% (the
//   208-byte cell written), the grid index's enter 9% and erase 9%, the handle set's insert 8%;
//   what would help is a smaller cell (two `QRectF`s and a `std::wstring` of paint state are
//   80 of its 176 bytes) or cells placed in blocks of many.
// - 2026-12-31, after cells removed together came to leave the grid in one pass over each row
//   (each had shifted its row's positions on its own) and a handle to be looked for first where
//   it would be without gaps; free-mode grid lines to be drawn under a clip around the whole
//   device (under a rectangular clip Qt puts a dotted line's dots straight into a 32-bit image,
//   without one it blends them one span at a time: the same pixels, tested on three image
//   formats); and the painter to keep a font equal to the style's and the style its text pen
//   (before and after alternately, median of three, pinned to one core, load 6-14 of 15 cores):
//   placing and removing 10,000 cells 0.912-1.00 ms against 0.887-0.991 ms (1.01-1.03x; before
//   1.87-1.93 ms against 0.895-0.984 ms, 1.91-2.16x); goal 1.5x: met. The paint of 100,000 rows
//   in free mode 17.3-19.9 ms against 27.7-29.8 ms (0.62-0.67x; before 29.0-30.7 ms against
//   26.7-29.1 ms, 1.05-1.14x), of 1,000 rows in free mode 18.5-21.0 ms against 27.1-27.3 ms
//   (0.68-0.77x; before 1.06-1.10x) and in page mode 17.4-19.1 ms (0.64-0.70x; before
//   0.66-0.77x); goals 1.0x: met. The 50-page PDF 80.2-113 ms against 67.4-101 ms (1.12-1.28x;
//   before 81.7-110 ms against 64.4-69.7 ms, 1.27-1.58x); goal 1.5x: met. The record written
//   and read 37.2-44.5 ms against 45.2-54.3 ms (0.72-0.90x; before 0.81-0.88x): no change
//   beyond the noise. Left (perf): placing, the allocation of each cell (its bind, shared style
//   and control block) and the cell set's growth; in the free-mode paint the texts' kept lines
//   drawn (`QTextLine::draw` and Qt's glyph drawing) two fifths, placing each text a tenth, the
//   bind layout of three parts a cell a seventh, the headers and the grid lines a twentieth
//   each; the PDF as in the entries below.
// - 2026-12-30, after the printed cells and headers came to place their kept lines through one
//   helper and the style hash to mix in margins, border widths, name and point size (before and
//   after alternately, pinned to one core, load 4.5-5.5): the 50-page PDF 105-112 ms against
//   77-84 ms for QPainter (1.3x to 1.4x; before 101-147 ms against 79-81 ms); goal 1.5x: met.
//   The record written and read 54-86 ms against 65-70 ms (before 50-95 ms against 67-98 ms):
//   no change beyond the noise. Rasterised pages and their text byte-identical to before.
// - 2026-12-30, after a printed cell came to look its kept line up once and draw from it,
//   printed headers to draw from kept lines without a clip where they stay inside, and cells
//   read with equal styles to share one style, read once for a run of equal style records
//   (before and after alternately, pinned to one core, load 7-11): the 50-page PDF 106-146 ms
//   against 77-84 ms for QPainter (1.3x to 1.4x on most runs, up to 1.8x on the busiest;
//   before, with the same runtime, 142-234 ms against 75-132 ms, 1.5x to 2.2x); goal 1.5x: met
//   on most runs. The page streams are now 43 KB a page against the reference's 39 KB. The
//   record written and read 43-50 ms against 57-63 ms (0.75x to 0.8x; before 58-85 ms against
//   61-78 ms). Left (perf): the page streams written and deflated about a fifth (as in the
//   reference), Qt's text drawing about a fifth, reading each page into the sheet a sixth, the
//   listener's copy of the page record a seventh and the page record's clear after each page
//   about a fifteenth.
// - 2026-12-30, after a wrapped text that fits on one line came to be measured and drawn from
//   one layout, text parts to draw in place under one saved state for all cells, a printed
//   sheet to keep its laid-out lines across pages, and a printed cell whose texts stay inside
//   it to go without a clip (before and after alternately, pinned to one core, load 8-10): the
//   50-page PDF 168-260 ms against 84-122 ms for QPainter (best 155 ms against 75 ms; before
//   288-488 ms against 90-128 ms), about 2.0x to 2.9x; goal 1.5x: missed. Left (perf): the page
//   streams' written and deflated (a fifth; the same compression as the reference's, more
//   bytes: the headers, grid lines and state written for each text), each page read from its
//   record into the sheet again (a fifth: every part's style read, GCellStyle::read), the
//   listener's copy of the page record (an eighth), the headers (a tenth) and Qt's text drawing.
// - 2026-12-29, after a text part came to keep the layout of its shown line (bounds and glyphs
//   from one layout, drawn from it on a repaint) while its cell stays on screen (before and
//   after alternately, median of three, pinned to one core, load 15-18, no core idle): the paint
//   of 1,000 rows in page mode 22.2 ms against 42.0 ms before and 27.7 ms for QTableView (0.80x;
//   goal 1.0x: met); the 50-page PDF 232 ms against 232 ms before and 67.8 ms for QPainter (3.4x
//   at this load; goal 1.5x: missed). Left in the page-mode paint (perf): Qt's glyph drawing
//   (drawTextItem, glyph positions) most of the rest; the bind layout of three parts a cell, the
//   painter's font set and compared for every part. In the PDF each page is still a new sheet
//   read from the record, so every part is laid out once a page, and the page streams' deflate.
// - 2026-12-29, after the cells came to share their style and to live in flat arrays by handle
//   and by row, the text parts kept their widths, line bounds and elided forms and the styles
//   their scaled fonts across paints, and cells without fill or borders were no longer clipped
//   for them (median of three, pinned to one core, load 5-8): placing and removing 10,000 cells
//   1.22 ms against 1.00 ms (1.22x; goal 1.5x: met); the record written and read 87.4 ms against
//   71.8 ms (1.22x; goal 1.0x: missed); the paint of 1,000 and 100,000 rows in free mode and
//   1,000 in page mode 71.3, 66.2 and 55.4 ms against 33.6 and 32.7 ms (1.65x to 2.1x; goal
//   1.0x: missed); the 50-page PDF 276 ms against 125 ms (2.2x; goal 1.5x: missed). Left in the
//   page-mode paint (perf): `QPainter::drawText` about half (its line layout and shaping a third,
//   the glyphs a fifth): a cell draws three texts where `QTableView` draws one; the painter's
//   font set anew for every part and its engine looked up again, a tenth. In the PDF each page
//   is a new sheet read from the record, so nothing is kept between pages: each part is laid out
//   for its bounds and again to be drawn, and zlib's deflate of the page streams takes a fifth.
// - earlier: placing and removing 10,000 cells / the sheet record written and read (10,000
//   cells) / a 1920 x 1080 paint (1,000 and 100,000 rows, free mode; 1,000 rows, page mode) / a
//   50-page report to PDF (`GSheet` / its record form / the sheet widget's paint / the sheet
//   component's print loop; against nested `std::map`s / `QDataStream` of `QVariantMap`s /
//   `QTableView` / `QPainter` on a `QPrinter`): 14.1 ms against 1.08 ms (13x; goal 1.5x: missed) /
//   144 ms against 74.9 ms (1.9x; goal 1.0x: missed) / 170, 218 and 199 ms against 32.2 and 43.9 ms
//   (5.3x to 6.2x; goal 1.0x: missed; the paint does not grow with the row count) / 515 ms
//   against 92.9 ms (5.5x; goal 1.5x: missed); median of three, release build

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "benchapplication.h"
#include "kiv.grid3/platform/printdialog.h"
#include "kiv.grid3/sheet/gsheet.h"
#include "kiv.grid3/sheet/printloop.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"

namespace {

constexpr int kGridCells = 10000;
constexpr int kGridSide = 100;
constexpr int kPaintColumns = 200;
constexpr int kReportPages = 50;

using kivbench::application;

std::wstring cellText(int column, int row) {
    return L"R" + std::to_wstring(row) + L"C" + std::to_wstring(column);
}

void BM_PlaceAndRemoveCells(benchmark::State& state) {
    application();
    for (auto _ : state) {
        GSheet sheet;
        for (int i = 0; i < kGridCells; ++i) {
            sheet.createCell(i % kGridSide + 1, i / kGridSide + 1, 1, 1);
        }
        for (int row = 1; row <= kGridSide; row += 2) sheet.removeCellsIn(1, row, kGridSide, 1);
        benchmark::DoNotOptimize(sheet.cells().size());
    }
    state.SetItemsProcessed(state.iterations() * kGridCells);
}
BENCHMARK(BM_PlaceAndRemoveCells)->Unit(benchmark::kMillisecond);

void BM_PlaceAndRemoveNestedMaps(benchmark::State& state) {
    for (auto _ : state) {
        std::map<int, std::map<int, std::shared_ptr<int>>> grid;
        for (int i = 0; i < kGridCells; ++i) {
            grid[i / kGridSide + 1][i % kGridSide + 1] = std::make_shared<int>(i);
        }
        for (int row = 1; row <= kGridSide; row += 2) grid.erase(row);
        benchmark::DoNotOptimize(grid.size());
    }
    state.SetItemsProcessed(state.iterations() * kGridCells);
}
BENCHMARK(BM_PlaceAndRemoveNestedMaps)->Unit(benchmark::kMillisecond);

// 10,000 cells of one text part each.
void fillGrid(GSheet& sheet, int columns, int rows, int partsPerCell) {
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            auto cell = sheet.createCell(column, row, 1, 1);
            for (int p = 0; p < partsPerCell; ++p) {
                sheet.addPart(cell->serial(), GSheetBindPart::Text, 3)->data =
                    cellText(column, row);
            }
        }
    }
}

void BM_SheetRecordWriteRead(benchmark::State& state) {
    application();
    GSheet source;
    fillGrid(source, kGridSide, kGridCells / kGridSide, 1);
    for (auto _ : state) {
        kiv::data::Record record("sheet");
        source.write(record);
        GSheet copy;
        benchmark::DoNotOptimize(copy.read(record));
    }
    state.SetItemsProcessed(state.iterations() * kGridCells);
}
BENCHMARK(BM_SheetRecordWriteRead)->Unit(benchmark::kMillisecond);

void BM_QDataStreamVariantMaps(benchmark::State& state) {
    QVariantList cells;
    for (int i = 0; i < kGridCells; ++i) {
        QVariantMap part{{"type", 1},
                         {"render", "text"},
                         {"data", QString::fromStdWString(cellText(i % kGridSide, i / kGridSide))}};
        cells.push_back(QVariantMap{{"gx", i % kGridSide + 1},
                                    {"gy", i / kGridSide + 1},
                                    {"bind", QVariantMap{{"part", part}}}});
    }
    for (auto _ : state) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << cells;
        }
        QVariantList back;
        QDataStream in(bytes);
        in >> back;
        benchmark::DoNotOptimize(back.size());
    }
    state.SetItemsProcessed(state.iterations() * kGridCells);
}
BENCHMARK(BM_QDataStreamVariantMaps)->Unit(benchmark::kMillisecond);

// Arguments: rows, page mode. 200 columns of the first 1,000 rows are filled; further rows
// hold one cell each, so that the sheet spans the rows without tens of millions of cells.
void BM_SheetPaint(benchmark::State& state) {
    application();
    const int rows = static_cast<int>(state.range(0));
    GSheet sheet;
    sheet.setPageMode(state.range(1) != 0);
    sheet.setPageSize(QSizeF(6000, 12000));
    fillGrid(sheet, kPaintColumns, std::min(rows, 1000), 3);
    for (int row = 1001; row <= rows; ++row) sheet.createCell(1, row, 1, 1);
    sheet.resizeViewport(1920, 1080);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        sheet.paint(&painter);
    }
}
BENCHMARK(BM_SheetPaint)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_TableViewPaint(benchmark::State& state) {
    application();
    const int rows = static_cast<int>(state.range(0));
    QStandardItemModel model(rows, kPaintColumns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kPaintColumns; ++column) {
            const QString text = QString::fromStdWString(cellText(column + 1, row + 1));
            model.setItem(row, column, new QStandardItem(text + text + text));
        }
    }
    QTableView view;
    view.setModel(&model);
    view.resize(1920, 1080);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) view.render(&image);
}
BENCHMARK(BM_TableViewPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Hands out kReportPages pages of 40 rows x 5 columns.
class ReportListener : public kiv::BasicComponent {
public:
    ReportListener()
        : meta_(
              new kiv::MetaObject(nullptr, "sheetbench.Listener", "sheetbench.I", nullptr, false)) {
        meta_->incRef();
        runtimeData().create(meta_, this, nullptr, false);
        meta_->registerKpcCallBack("onBeginPage", "!l )7 )x", &ReportListener::onBeginPage);
        meta_->addSignalSlot("onBeginPage",
                             kiv::EventId("kiv.grid3.feature.signal.print.beginpage", "!l )7 )x"));
        fillGrid(page_, 5, 40, 1);
        page_.write(record_);
    }
    ~ReportListener() override {
        runtimeData().release();
        meta_->decRef();
    }

private:
    static kiv::RESULT onBeginPage(kiv::IComponent* self, void** args) {
        auto& listener = *static_cast<ReportListener*>(self);
        if (*static_cast<int*>(args[1]) >= kReportPages) return kiv::RESULT_OK;
        *static_cast<bool*>(args[2]) = false;
        static_cast<kiv::data::Record*>(args[3])->copyFrom(listener.record_);
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    GSheet page_;
    kiv::data::Record record_{"sheet"};
};

void BM_SheetReportToPdf(benchmark::State& state) {
    application();
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");
    G3::PrintDialog::answerWith([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    ReportListener listener;
    ReportListener sender;
    kiv::connectSignal(&sender,
                       kiv::EventId("kiv.grid3.feature.signal.print.beginpage", "!l )7 )x"),
                       &listener, "onBeginPage", false);
    GSheet shown;
    for (auto _ : state) {
        GSheet pages;
        benchmark::DoNotOptimize(G3::printSheet(&sender, shown, pages, nullptr));
    }
    G3::PrintDialog::answerWith(nullptr);
}
BENCHMARK(BM_SheetReportToPdf)->Unit(benchmark::kMillisecond);

void BM_QPainterReportToPdf(benchmark::State& state) {
    application();
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("plain.pdf"));
        QPainter painter(&printer);
        const double pixels = printer.resolution() / 25.4;
        for (int page = 0; page < kReportPages; ++page) {
            if (page > 0) printer.newPage();
            for (int row = 1; row <= 40; ++row) {
                for (int column = 1; column <= 5; ++column) {
                    painter.drawText(QRectF((15 + 25 * (column - 1)) * pixels,
                                            (15 + 9 * row) * pixels, 25 * pixels, 9 * pixels),
                                     QString::fromStdWString(cellText(column, row)));
                }
            }
        }
    }
}
BENCHMARK(BM_QPainterReportToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
