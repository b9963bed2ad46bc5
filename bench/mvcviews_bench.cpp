// kiv.mvc data-grid views: a repeat view of 1,000 objects x 10 cells filling a recording render
// (fillRender: editor parameters and cell values) against QStandardItemModel::data over the same
// 10,000 values (goal: at most 1.0x its time); the attribute list parser over 10,000 definition
// texts against a QRegularExpression tokenizer of the same texts (goal: 0.5x its time). The
// view grid is the MVC tests' recording doubles from the test bundle root.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - `parseAttributeList` of 10,000 definition texts (the MVC attribute-list parser; against a
//   `QRegularExpression` tokenizer of the same texts): 24.0 ms against 111 ms (0.22x; goal 0.5x:
//   met); median of three, pinned, release build, 2026-12-30.
// - a repeat view of 1,000 objects x 10 cells (`fillRender`; against `QStandardItemModel::data`
//   over the same values): 0.303-0.418 ms against 0.324-0.409 ms (0.90-1.02x; goal 1.0x: met
//   in five of six runs); medians of three, pinned to one core, release build with the test
//   bundles (view grid doubles), six runs alternating with the build before, which read
//   0.341-0.644 ms against 0.323-0.523 ms (1.03-1.85x) in the same runs (load 15-19 on 15 cores),
//   2026-12-30. Callgrind: `fillRender` and `rowObject` 290 instructions a cell (338 before),
//   about 320 with the bench's loop against about 267 for the reference (1.2x; 1.37x before):
//   the time is below the reference's with more instructions. An attribute of the object itself
//   gets its slot in the view's row values when the cell is built and is read by it with the
//   object's stamp alone, no name check; a cell whose render takes no parameters first skips the
//   kind and parameter checks; the places of one object's attributes among its properties are
//   tried first in the next, each checked by name: one name check an attribute in place of two
//   comparisons a property. Left, per cell: the render double's `setValue` 99 (its record's
//   in-place assign of "value"), the row's values found again for each new object 64 (11 tree
//   steps of the runtime's map 15 each, a name check 17 for a two-letter name, the loop), the
//   cell's look-up by name, the cast, the value read and the calls about 100, the row's object
//   17, the bench's loop about 29. The instructions at the reference's 267 need about 50 fewer:
//   a record whose values a view reaches without a walk of its map per object (the runtime's
//   layout), and a cell path without the look-up by name (the grid names the cell). A short path
//   inlined into `fillRender` for a value already found took off nothing (the frame and the
//   stamp's call stayed). Earlier (2026-12-30): 0.475-0.488 ms against 0.335-0.337 ms
//   (1.41-1.45x), 338 instructions a cell (427 before); 0.44-0.58 ms against 0.31-0.46 ms
//   (1.2-1.75x, a less loaded machine; 456 instructions a cell, 574 before that).

#include <benchmark/benchmark.h>

#include <QRegularExpression>
#include <QStandardItemModel>
#include <memory>
#include <string>
#include <vector>

#include "benchapplication.h"
#include "kiv.mvc/imodel.h"
#include "kiv.mvc/iviews.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kiv::data::RecordRef;

constexpr int kObjects = 1000;
constexpr int kCells = 10;
constexpr int kTexts = 10000;

IComponent* created(const char* id) {
    static const bool paths = [] {
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)paths;
    return kiv::createComponent(std::string(id), nullptr);
}

// A class of ten integer attributes a0 ... a9, a list of its objects and a repeat view with
// one cell per attribute; released with the fixture.
struct RepeatFixture {
    RepeatFixture() {
        // Without the test doubles the view grid's own grid view makes a widget.
        kivbench::application();
        meta = created("kiv.mvc.MetaManager");
        std::string define = "m{ metaclassdefines{ c{ string name=\"Row\";";
        for (int c = 0; c < kCells; ++c) {
            define += " attribute{ string name=\"a" + std::to_string(c) +
                      "\"; string datatype=\"integer\"; }";
        }
        define += " } } }";
        Record metas;
        metas.loadFromString(define.c_str());
        kiv::mvc::IMetaManager::cast(meta)->addMetaDefine(metas);
        list = created("kiv.mvc.BusinessObjectList");
        auto* objects = kiv::mvc::IBusinessObjectList::cast(list);
        objects->init("rows", "Row", "", 0, 1);
        objects->installMetaManager(meta);
        RecordRef node;
        objects->getCurrentNode(node);
        for (int i = 0; i < kObjects; ++i) {
            Record& object = node->push("Row");
            object.setValueByName("____guid", "g" + std::to_string(i));
            for (int c = 0; c < kCells; ++c) object.setValueByName("a" + std::to_string(c), i + c);
        }
        objects->rebuildIndex(false);
        lists = created("kiv.mvc.BusinessObjectListManager");
        kiv::mvc::IBusinessObjectListManager::cast(lists)->registerList("rows", list);
        view = created("kiv.mvc.RepeatView");
        view->installPlugToSlot("MetaManager", meta);
        view->installPlugToSlot("BusinessObjectListManager", lists);
        std::string repeat = "repeat{ string dataset=\"rows\"; content{";
        for (int c = 0; c < kCells; ++c) {
            repeat += " dbitem{ int32 x=" + std::to_string(c + 1) +
                      "; int32 y=1; string binding=\"@a" + std::to_string(c) + "\"; }";
        }
        repeat += " } }";
        Record ui;
        ui.loadFromString(repeat.c_str());
        grid = kiv::mvc::IDBGridView::cast(view);
        grid->setUIDefine(ui);
        grid->gridRecord("", 0, root);
        render = created("kiv.grid.TextRender");
        for (int c = 0; c < kCells; ++c) cells.push_back("body" + std::to_string(c));
    }
    ~RepeatFixture() {
        for (IComponent* component : {render, view, lists, list, meta}) {
            if (component != nullptr) component->release();
        }
    }

    IComponent* meta = nullptr;
    IComponent* list = nullptr;
    IComponent* lists = nullptr;
    IComponent* view = nullptr;
    IComponent* render = nullptr;
    IComponent* root = nullptr;
    kiv::mvc::IDBGridView* grid = nullptr;
    std::vector<std::string> cells;
};

void BM_MvcRepeatViewFillsRenders(benchmark::State& state) {
    RepeatFixture fixture;
    if (fixture.grid == nullptr || fixture.render == nullptr || fixture.root == nullptr) {
        state.SkipWithError("the view grid's doubles are not in the test bundle root");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            RecordRef row;
            fixture.grid->rowObject(fixture.root, i, row);
            for (const std::string& cell : fixture.cells) {
                benchmark::DoNotOptimize(
                    fixture.grid->fillRender(fixture.root, row.record(), cell, fixture.render));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kCells);
}
BENCHMARK(BM_MvcRepeatViewFillsRenders)->Unit(benchmark::kMillisecond);

void BM_QtStandardItemModelData(benchmark::State& state) {
    QStandardItemModel model(kObjects, kCells);
    for (int i = 0; i < kObjects; ++i) {
        for (int c = 0; c < kCells; ++c)
            model.setItem(i, c, new QStandardItem(QString::number(i + c)));
    }
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            for (int c = 0; c < kCells; ++c) {
                benchmark::DoNotOptimize(model.data(model.index(i, c)));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kCells);
}
BENCHMARK(BM_QtStandardItemModelData)->Unit(benchmark::kMillisecond);

std::vector<std::wstring> definitionTexts() {
    std::vector<std::wstring> texts;
    texts.reserve(kTexts);
    for (int i = 0; i < kTexts; ++i) {
        texts.push_back(L"(font " + std::to_wstring(i % 20) + L" true)(w 1.5)(text 'a b')(max " +
                        std::to_wstring(i) + L")");
    }
    return texts;
}

void BM_MvcParseAttributeList(benchmark::State& state) {
    const std::vector<std::wstring> texts = definitionTexts();
    for (auto _ : state) {
        for (const std::wstring& text : texts) {
            Record out;
            benchmark::DoNotOptimize(kiv::mvc::parseAttributeList(text, out));
        }
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_MvcParseAttributeList)->Unit(benchmark::kMillisecond);

// The same groups and tokens found by regular expressions, the values typed as the parser does.
void BM_QtRegularExpressionTokenizer(benchmark::State& state) {
    const std::vector<std::wstring> texts = definitionTexts();
    const QRegularExpression group(QStringLiteral("\\(([^()]*)\\)"));
    const QRegularExpression token(QStringLiteral("'[^']*'|\"[^\"]*\"|[^ ]+"));
    for (auto _ : state) {
        for (const std::wstring& text : texts) {
            Record out;
            auto groups = group.globalMatch(QString::fromStdWString(text));
            while (groups.hasNext()) {
                const QString inner = groups.next().captured(1);
                auto tokens = token.globalMatch(inner);
                if (!tokens.hasNext()) continue;
                Record& child = out.push(tokens.next().captured(0).toStdString());
                int n = 0;
                while (tokens.hasNext()) {
                    const QString piece = tokens.next().captured(0);
                    bool ok = false;
                    const int integer = piece.toInt(&ok);
                    const std::string key = std::to_string(++n);
                    if (ok) {
                        child.setValueByName(key, integer);
                    } else if (piece.startsWith(QLatin1Char('\''))) {
                        child.setValueByName(key, piece.mid(1, piece.size() - 2).toStdWString());
                    } else {
                        child.setValueByName(key, piece.toDouble());
                    }
                }
            }
            benchmark::DoNotOptimize(out.count());
        }
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_QtRegularExpressionTokenizer)->Unit(benchmark::kMillisecond);

}  // namespace
