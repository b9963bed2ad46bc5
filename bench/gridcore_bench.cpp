// The sheet grid's shared core: display texts of int, double and date fields through a
// field-format file against QString::asprintf of the same conversions; one-line text cells
// drawn by the text render against QPainter::drawText of QFontMetrics::elidedText; and the
// record data source's rebuild of 100,000 records of 10 properties against filling a
// QStandardItemModel with the same rows.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - display texts of 1,000,000 int, double and date values (`G3::IController::fieldText` through a
//   field-format file; against `QString::asprintf` of the same conversions): 144-147 ms against
//   261-316 ms over three runs (0.46-0.56x; 285-298 ms against 264-366 ms, 0.81-1.08x, measured the
//   same way before plain "%d" and "%.2f" conversions were printed without the wide printf, which
//   with its stream set-up and locale switch was half of the time; 1.52x earlier); goal 1.0x: met;
//   median of three, release build with the test bundles, one core pinned, load 5-13 of 15 cores
// - 10,000 one-line cells into a 1920 x 1080 image (`GTextRender::drawField`; against
//   `QPainter::drawText` of `QFontMetrics::elidedText`): 2026-12-31, after one-line cells came to
//   draw from the line layouts kept in the controller's cache (as wrapped cells already did; a
//   repaint draws a text shaped before, a new text is laid out once where it was laid out for
//   its bounds and again to be drawn) and the painter to keep a font equal to the style's:
//   24.9-28.7 ms against 51.7-59.1 ms (0.43-0.49x; before, alternately in the same runs,
//   76.7-99.8 ms against 57.6-65.4 ms, 1.33-1.63x); goal 1.2x: met; pixels as drawText draws
//   them (tests). Median of three, release build, one core pinned, load 6-14 of 15 cores. Left
//   (perf): Qt's glyph drawing and the image's fill most of it, the "%.2f" display text a
//   twentieth, the bench's save, translate and restore around each cell. Earlier: 112 ms
//   against 96.8 ms (1.16x)
// - 2026-12-31, after a wide text became shared between a variant and its copies (pinned to
//   core 5, medians of three, the build before and this one in turn, three rounds, load 7-16):
//   `RecordDataSource::setData` 265-292 ms against 351-475 ms (0.61-0.75x; the build before
//   286-425 ms against 341-383 ms, 0.75-1.25x); goal 1.0x: met, with margin in these rounds
// - 100,000 records of 10 properties (`RecordDataSource::setData`; against filling a
//   `QStandardItemModel` with the same rows): 823-958 ms against 356-380 ms over two runs
//   (2.3-2.5x; 1.68 s against 348 ms, 4.8x, measured the same way before the table store's free
//   nodes shared their definition's columns instead of each copying them; goal 1.0x: missed; one
//   definition over every rebuild; perf: no one place leads, the allocator about a fifth (per row a
//   tree object, data record, node with its values and the texts), the view's id index and id map a
//   tenth, the rest the record walk and value writes; median of three, release build with the test
//   bundles, one core pinned, load 4 of 15 cores)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "benchapplication.h"
#include "cachehost.h"
#include "kiv.grid3/cells/irender.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablemetamanager.h"

namespace {

constexpr int kFormattedValues = 1000000;
constexpr int kCells = 10000;
constexpr int kRecords = 100000;
constexpr int kProperties = 10;

using kivbench::application;

// A table of one row: "n" int32 4711, "d" double 3.14159, "day" date 2024-05-07.
struct FormattedRow {
    FormattedRow() {
        static const std::wstring meta = [] {
            const std::wstring id = L"bench.FormatRow";
            kiv::data::Record record("meta");
            const std::pair<const wchar_t*, const wchar_t*> fields[] = {
                {L"n", L"int32"}, {L"d", L"double"}, {L"day", L"date"}};
            for (const auto& field : fields) {
                kiv::data::Record& child = record.push("field");
                child.setValueByName("name", std::wstring(field.first));
                child.setValueByName("metameta", std::wstring(field.second));
            }
            bool loaded = false;
            kiv::getMetaManager().createMetaDefine(id, record, loaded);
            return id;
        }();
        table.create(kiv::BTABLE_BASE);
        table.setMetaDefine(meta);
        table.createByIdArray({"r"});
        table.setValue(0, L"n", 4711);
        table.setValue(0, L"d", 3.14159);
        table.setValue(0, L"day", kiv::Date(2024, 5, 7));
        table.getValue(0, L"n", number);
        table.getValue(0, L"d", real);
        table.getValue(0, L"day", day);
    }
    kiv::BTable table;
    kiv::BField number;
    kiv::BField real;
    kiv::BField day;
};

// A format file with the three patterns as its default entry, under the alias "benchfmt".
std::wstring formatFile() {
    static const std::wstring name = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "gridcore_bench";
        std::filesystem::create_directories(folder);
        kiv::data::Record root("formats");
        kiv::data::Record& entry = root.push("");
        entry.setValueByName("n", std::wstring(L"{1:%d}"));
        entry.setValueByName("d", std::wstring(L"{1:%.2f}"));
        entry.setValueByName("day", std::wstring(L"{1.年:%04d}-{1.月:%02d}-{1.日:%02d}"));
        root.writeToRecordFile((folder / "formats.rec").wstring());
        kiv::appendResourceAlias(L"benchfmt", folder.wstring());
        return std::wstring(L":benchfmt/formats.rec");
    }();
    return name;
}

void BM_FieldTextThroughFormats(benchmark::State& state) {
    application();
    grid3test::CacheHost host;
    host.fieldFormats.load(formatFile());
    FormattedRow row;
    std::wstring text;
    for (auto _ : state) {
        for (int i = 0; i < kFormattedValues / 3; ++i) {
            host.fieldText(row.number, text);
            host.fieldText(row.real, text);
            host.fieldText(row.day, text);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * (kFormattedValues / 3) * 3);
}
BENCHMARK(BM_FieldTextThroughFormats)->Unit(benchmark::kMillisecond);

void BM_AsprintfOfTheSameValues(benchmark::State& state) {
    const int number = 4711;
    const double real = 3.14159;
    for (auto _ : state) {
        for (int i = 0; i < kFormattedValues / 3; ++i) {
            QString text = QString::asprintf("%d", number);
            benchmark::DoNotOptimize(text);
            text = QString::asprintf("%.2f", real);
            benchmark::DoNotOptimize(text);
            text = QString::asprintf("%04d-%02d-%02d", 2024, 5, 7);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * (kFormattedValues / 3) * 3);
}
BENCHMARK(BM_AsprintfOfTheSameValues)->Unit(benchmark::kMillisecond);

// The cell grid over 1920 x 1080: 10,000 cells of 96 x 21 pixels (20 columns, 500 rows
// wrapped onto 51 screen rows).
QRectF cellAt(int i) {
    const int column = i % 20;
    const int line = (i / 20) % 51;
    return QRectF(column * 96, line * 21, 96, 21);
}

void BM_TextRenderDrawsOneLineCells(benchmark::State& state) {
    application();
    grid3test::CacheHost host;
    host.setTextMode(0);
    FormattedRow row;
    G3::IRender* render = host.cache()->getRender(L"text", L"text-1", kiv::data::Record::nil());
    GCellStyle style;
    style.font.setPointSizeF(9);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int i = 0; i < kCells; ++i) {
            const QRectF cell = cellAt(i);
            painter.save();
            painter.translate(cell.topLeft());
            render->drawField(&host, &painter, cell.size(), &style, row.real, nullptr);
            painter.restore();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_TextRenderDrawsOneLineCells)->Unit(benchmark::kMillisecond);

void BM_DrawTextOfElidedText(benchmark::State& state) {
    application();
    QFont font;
    font.setPointSizeF(9);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        const QFontMetrics metrics(font, &image);
        for (int i = 0; i < kCells; ++i) {
            const QRectF cell = cellAt(i);
            const QString text = QString::asprintf("%.2f", 3.14159);
            painter.drawText(
                cell, Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(text, Qt::ElideRight, static_cast<int>(cell.width())));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_DrawTextOfElidedText)->Unit(benchmark::kMillisecond);

// 100,000 rows of ten properties: four integers, three doubles, three wide texts.
const kiv::data::Record& records() {
    static const std::unique_ptr<kiv::data::Record> root = [] {
        auto made = std::make_unique<kiv::data::Record>("rows");
        for (int i = 0; i < kRecords; ++i) {
            kiv::data::Record& row = made->push("row");
            for (int p = 0; p < kProperties; ++p) {
                const std::string name = "p" + std::to_string(p);
                if (p < 4) {
                    row.setValueByName(name, i + p);
                } else if (p < 7) {
                    row.setValueByName(name, i * 0.5 + p);
                } else {
                    row.setValueByName(name, std::wstring(L"文本") + std::to_wstring(i));
                }
            }
        }
        return made;
    }();
    return *root;
}

void BM_RecordDataSourceSetData(benchmark::State& state) {
    application();
    const kiv::data::Record& rows = records();
    grid3test::CacheHost host;
    auto& source = dynamic_cast<G3::RecordDataSource&>(host.localSource());
    for (auto _ : state) benchmark::DoNotOptimize(source.setData(rows, false));
    state.counters["definitions"] = static_cast<double>(source.inventedDefinitionCount());
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RecordDataSourceSetData)->Unit(benchmark::kMillisecond);

void BM_StandardItemModelFill(benchmark::State& state) {
    const kiv::data::Record& rows = records();
    QStandardItemModel model;
    for (auto _ : state) {
        model.clear();
        model.setColumnCount(kProperties);
        for (unsigned int i = 0; i < rows.count(); ++i) {
            const kiv::data::Record& row = rows.at(i);
            QList<QStandardItem*> items;
            for (int p = 0; p < kProperties; ++p) {
                const kiv::data::Variant& value = row.getValueByName("p" + std::to_string(p));
                auto* item = new QStandardItem;
                if (p < 4) {
                    item->setData(value.toInt32(), Qt::EditRole);
                } else if (p < 7) {
                    item->setData(value.toDouble(), Qt::EditRole);
                } else {
                    item->setData(QString::fromStdWString(value.toWString()), Qt::EditRole);
                }
                items.append(item);
            }
            model.appendRow(items);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StandardItemModelFill)->Unit(benchmark::kMillisecond);

}  // namespace
