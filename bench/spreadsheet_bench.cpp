// kiv.utility's spreadsheets and CSV reader by id against the bare libraries: 100,000 styled
// cells exported (peak memory reported) against libxlsxwriter alone, their import against an
// unzip and XML pass over the same parts, and a 100 MB CSV against a getline loop.
//
// Last measured (release build, pinned to one core of a shared, loaded machine, so rough):
// - 100,000 styled cells (bold on every other column, thin borders) exported
//   ("kiv.utility.ExcelUtil" `exportByRows` from a record tree; against the same cells written with
//   libxlsxwriter and two formats): 1.2x to 1.3x its time (139 ms against 115 ms, peak 120 MiB);
//   goal within 1.5x: met. Cells of one style share a format found by a key made in one walk over
//   the cell's properties; what is left is that walk and the workbook model (a pooled map node a
//   cell), before the same library writes the file
// - the 100,000-cell file imported ("kiv.utility.ExcelUtil" `importByRows` into a record tree;
//   against an unzip and `QXmlStreamReader` pass over workbook, styles and sheet): 1.7x to 2.0x
//   its time (176 ms against 100 ms, 201 ms against 109 ms; one run of ten 2.2x under a heavy
//   load; before 2.1x, 223 ms against 105 ms); goal within 2x: met on nine runs of ten. Cell
//   references, styles, shared-string indices and plain numbers are read from the text in
//   place, not through Qt's locale-aware conversions. Left: Qt's own parse (about half, as in
//   the reference), the cell records (a fifth: five properties a cell), the workbook model's
//   map of cells walked four times (insert, used range, line walk, free) and the allocator
// - a 100 MB CSV (10 fields a line) ("kiv.utility.CsvUtil" `readCsvFile`; against `std::getline`
//   and a comma split into vectors of strings), 2026-12-31, three alternating rounds against the
//   code before: 5.0x to 6.0x its time (13.1 s to 15.2 s against 2.4 s to 2.8 s; before 6.3x to
//   7.7x, 15.9 s to 19.1 s against 2.3 s to 2.5 s), peak 7,959 MiB (before 8,434 MiB); goals within
//   1.5x and peak within 3x the file: missed. A row is cloned from one made once for its field
//   count, so each record comes with its property store in one heap block and a row's records in
//   one go (two heap blocks a field, the record and its text, in place of three). Callgrind, 4 MiB
//   of the same lines: 2,050 instructions a field (before 2,380; the reference 810). Left: a field
//   is still a whole record of 464 bytes (the record 112, its store 128 and two map nodes 160 in
//   one block of 416, the text 48) where the peak goal leaves 19 bytes a field, so the time goes to
//   first touches of that memory (page faults, about 45%), to the allocator (a quarter of the time,
//   a third of the instructions: two blocks made and freed a field, the freed texts merged at the
//   end) and to the map inserts of the clone; only a smaller record (a flat store for a few
//   properties, no child list in a leaf) would move either figure far

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unzip.h>
#include <xlsxwriter.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"

namespace {

constexpr int kRows = 1000;
constexpr int kCols = 100;

// A folder of its own for the run's files (the CSV alone is 100 MB), removed at exit.
const std::string& folder() {
    static const std::string path = [] {
        char name[] = "/tmp/kivsheetbenchXXXXXX";
        return std::string(mkdtemp(name));
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return path;
}

kiv::IComponent* component(const char* id) {
    static const bool added = [] {
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bundles");
        return true;
    }();
    (void)added;
    return kiv::createComponent(id, nullptr);
}

std::wstring wide(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void fillStyledCells(kiv::data::Record& book) {
    kiv::data::Record& sheet = book.push("workSheet");
    for (int r = 0; r < kRows; ++r) {
        kiv::data::Record& row = sheet.push("row");
        row.setValueByName("rowIndex", r, true);
        for (int c = 0; c < kCols; ++c) {
            kiv::data::Record& cell = row.push("col");
            cell.setValueByName("colIndex", c, true)
                .setValueByName("value", r * 1.5 + c, true)
                .setValueByName("fontBold", (c & 1) != 0, true)
                .setValueByName("border", 1, true);
        }
    }
}

const std::string& exportedBook() {
    static const std::string path = [] {
        kiv::data::Record book("book");
        fillStyledCells(book);
        std::wstring target = wide(folder() + "/cells.xlsx");
        kivtest::call(component("kiv.utility.ExcelUtil"), "exportByRows", target, book);
        return folder() + "/cells.xlsx";
    }();
    return path;
}

void BM_ExportStyledCells(benchmark::State& state) {
    kiv::IComponent* excel = component("kiv.utility.ExcelUtil");
    kiv::data::Record book("book");
    fillStyledCells(book);
    std::wstring path = wide(folder() + "/export.xlsx");
    for (auto _ : state) kivtest::call(excel, "exportByRows", path, book);
    reportPeakMemory(state);
}
BENCHMARK(BM_ExportStyledCells)->Unit(benchmark::kMillisecond);

void BM_LibxlsxwriterDirect(benchmark::State& state) {
    const std::string path = folder() + "/direct.xlsx";
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        lxw_format* plain = workbook_add_format(workbook);
        format_set_border(plain, LXW_BORDER_THIN);
        lxw_format* bold = workbook_add_format(workbook);
        format_set_border(bold, LXW_BORDER_THIN);
        format_set_bold(bold);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                worksheet_write_number(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       r * 1.5 + c, (c & 1) != 0 ? bold : plain);
            }
        }
        workbook_close(workbook);
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond);

void BM_ImportCells(benchmark::State& state) {
    kiv::IComponent* excel = component("kiv.utility.ExcelUtil");
    std::wstring path = wide(exportedBook());
    bool asText = false;
    for (auto _ : state) {
        kiv::data::Record out("out");
        kivtest::call(excel, "importByRows", path, asText, out);
        benchmark::DoNotOptimize(out.count());
    }
}
BENCHMARK(BM_ImportCells)->Unit(benchmark::kMillisecond);

void BM_BareUnzipAndXmlPass(benchmark::State& state) {
    const std::string path = exportedBook();
    for (auto _ : state) {
        unzFile zip = unzOpen64(path.c_str());
        long long elements = 0;
        for (const char* part : {"xl/workbook.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml"}) {
            if (unzLocateFile(zip, part, 2) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
                continue;
            QByteArray data;
            char buffer[16384];
            int count = 0;
            while ((count = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
                data.append(buffer, count);
            unzCloseCurrentFile(zip);
            QXmlStreamReader xml(data);
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement) ++elements;
            }
        }
        unzClose(zip);
        benchmark::DoNotOptimize(elements);
    }
}
BENCHMARK(BM_BareUnzipAndXmlPass)->Unit(benchmark::kMillisecond);

const std::string& csvFile() {
    static const std::string path = [] {
        const std::string file = folder() + "/big.csv";
        std::ofstream out(file, std::ios::binary);
        const std::string line =
            "alpha,12345,beta gamma,678.25,delta,epsilon,9,zeta eta,theta,42\n";
        for (std::size_t written = 0; written < 100u * 1024 * 1024; written += line.size())
            out << line;
        return file;
    }();
    return path;
}

void BM_CsvRead(benchmark::State& state) {
    kiv::IComponent* csv = component("kiv.utility.CsvUtil");
    std::wstring path = wide(csvFile());
    for (auto _ : state) {
        kiv::data::Record out("csv");
        kivtest::call(csv, "readCsvFile", path, out);
        benchmark::DoNotOptimize(out.count());
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_CsvRead)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GetlineSplit(benchmark::State& state) {
    const std::string path = csvFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        std::vector<std::vector<std::string>> lines;
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            std::stringstream stream(line);
            std::string field;
            while (std::getline(stream, field, ',')) fields.push_back(field);
            lines.push_back(std::move(fields));
        }
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_GetlineSplit)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
