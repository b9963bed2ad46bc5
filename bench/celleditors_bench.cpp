// Opening a cell editor (create, load the cell, activate, place over the cell, close) against
// making a QLineEdit with a QIntValidator and setting the same text; and reading and writing
// pen and brush texts against a QString split, toUInt, toDouble and toInt loop doing the same
// reads.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - opening a cell editor (create, load, activate, place, close) (`GTextEditor` ("lineeditor") on
//   an int32 cell; against a `QLineEdit` with a `QIntValidator` and the same text): 169 us against
//   175 us in the release build (0.97x; goal 1.5x: met; 2x in the ASan build)
// - 1,000 pen and 1,000 brush texts read and written (`G3::parsePenText`, `formatPenText`,
//   `parseBrushText`, `formatBrushText`; against a `QString::split`, `toUInt`, `toDouble`, `toInt`
//   loop doing the reads only): 2026-12-31, after the texts came to be split in one pass over
//   their characters (a search call per part cost more than the part), the numbers to be written
//   on the stack and handed over in one assignment, and a pen's dash pattern to be asked only of
//   a custom dash (QPen makes up and keeps the pattern of every other dashed style): 393-401 us
//   against 903-923 us (0.43-0.44x; before, alternately in the same runs, 532-566 us against
//   883-932 us, 0.57-0.64x); goal 0.5x: met. Median of three, release build, one core pinned,
//   load 5-7 of 15 cores. Left (perf): Qt's pen and brush (each read's first setter copies the
//   shared default, a brush's with its transform) about a quarter, reading the numbers
//   (`from_chars`) a fifth, the split and writing the numbers the rest. Earlier: 1.05 ms against
//   2.05 ms (0.51x)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QStringList>
#include <string>
#include <vector>

#include "benchapplication.h"
#include "celleditorhost.h"
#include "kiv.grid3/value/valuetexts.h"
#include "kiv/data/record.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/tablemetamanager.h"

namespace {

constexpr int kTexts = 1000;

using kivbench::application;

// An int32 cell holding 4711.
kiv::BField numberCell(kiv::BTreeView& tree) {
    static const std::wstring meta = [] {
        const std::wstring id = L"bench.EditorRow";
        kiv::data::Record record("meta");
        kiv::data::Record& field = record.push("field");
        field.setValueByName("name", std::wstring(L"no"));
        field.setValueByName("metameta", std::wstring(L"int32"));
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(id, record, loaded);
        return id;
    }();
    tree.update(false);
    kiv::BTree root = tree.root();
    kiv::BTree& node = root.addFreeNode(meta, "r1");
    node.setValue(L"no", 4711);
    kiv::BField cell;
    node.getValue(L"no", cell);
    return cell;
}

void BM_OpenCellEditor(benchmark::State& state) {
    application();
    grid3test::EditorHost host;
    kiv::BTreeView tree;
    const kiv::BField cell = numberCell(tree);
    const QRect cellRect(10, 10, 120, 24);
    const QFont font;
    for (auto _ : state) {
        G3::IEditor* editor = host.editorFactories().create(L"lineeditor", 2, &host, L"no", "r1",
                                                            cell, &host.parentWidget());
        editor->setValue(cell);
        editor->activate();
        editor->place(cellRect, host.parentWidget().rect(), font, nullptr);
        editor->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenCellEditor)->Unit(benchmark::kMicrosecond);

void BM_OpenQLineEdit(benchmark::State& state) {
    application();
    QWidget parent;
    parent.resize(400, 300);
    const QRect cellRect(10, 10, 120, 24);
    for (auto _ : state) {
        auto* line = new QLineEdit(&parent);
        line->setValidator(new QIntValidator(line));
        line->setText(QStringLiteral("4711"));
        line->setFocus(Qt::OtherFocusReason);
        line->selectAll();
        line->setGeometry(cellRect);
        line->show();
        line->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenQLineEdit)->Unit(benchmark::kMicrosecond);

std::vector<std::string> penTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i) {
        texts.push_back(std::to_string(4278190080u + i) + "#" + std::to_string(1 + i % 7) +
                        ".5#16#64#" + std::to_string(1 + i % 5));
    }
    return texts;
}

std::vector<std::string> brushTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i) {
        texts.push_back(std::to_string(4278190335u - i) + "#" + std::to_string(i % 15));
    }
    return texts;
}

void BM_PenAndBrushTexts(benchmark::State& state) {
    application();
    const std::vector<std::string> pens = penTexts();
    const std::vector<std::string> brushes = brushTexts();
    std::string written;
    for (auto _ : state) {
        for (int i = 0; i < kTexts; ++i) {
            QPen pen;
            G3::parsePenText(pens[i], pen);
            G3::formatPenText(pen, written);
            QBrush brush;
            G3::parseBrushText(brushes[i], brush);
            G3::formatBrushText(brush, written);
        }
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * kTexts * 2);
}
BENCHMARK(BM_PenAndBrushTexts)->Unit(benchmark::kMicrosecond);

void BM_QStringSplitReads(benchmark::State& state) {
    application();
    std::vector<QString> pens;
    std::vector<QString> brushes;
    for (const std::string& text : penTexts()) pens.push_back(QString::fromStdString(text));
    for (const std::string& text : brushTexts()) brushes.push_back(QString::fromStdString(text));
    for (auto _ : state) {
        for (int i = 0; i < kTexts; ++i) {
            const QStringList pen = pens[i].split('#');
            QPen read;
            read.setColor(QColor::fromRgba(pen[0].toUInt()));
            read.setWidthF(pen[1].toDouble());
            read.setCapStyle(static_cast<Qt::PenCapStyle>(pen[2].toInt()));
            read.setJoinStyle(static_cast<Qt::PenJoinStyle>(pen[3].toInt()));
            read.setStyle(static_cast<Qt::PenStyle>(pen[4].toInt()));
            const QStringList brush = brushes[i].split('#');
            QBrush readBrush(QColor::fromRgba(brush[0].toUInt()),
                             static_cast<Qt::BrushStyle>(brush[1].toInt()));
            benchmark::DoNotOptimize(read);
            benchmark::DoNotOptimize(readBrush);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTexts * 2);
}
BENCHMARK(BM_QStringSplitReads)->Unit(benchmark::kMicrosecond);

}  // namespace
