// kiv.mvc cells: the double formatter over 1,000,000 values with precise 2 against swprintf with
// the same format (goal: at most 1.2x its time); painting 10,000 line-render cells into a
// QImage through the view grid's style against QPainter::drawText of the same texts and
// rectangles (goal: at most 1.3x its time). The style and render come from the run tree.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2026-12-31, the double formatter after its "%.<n>g" (and "%g") went through std::to_chars in
//   its general form instead of swprintf with a format made for each number of digits (the
//   same characters, checked against swprintf over random bits in the tests; a format of the
//   definition's own still goes through swprintf) (pinned to one core, medians of three, the
//   kiv.mvc bundle of the build before and of this one swapped in turn, three rounds, load
//   14): 136-141 ms against 270-277 ms (0.49-0.51x), the build before 334-362 ms against
//   270-273 ms (1.23-1.33x); goal 1.2x: met. Left: to_chars itself, the widening copy into
//   the text and the variant's read of the double.
// - 2026-12-31, after the style's cell text was shaped once for its measure and its drawing
//   (one text layout kept for both, instead of the font metrics' width and then drawText
//   shaping it again; texts with line breaks, tabs, trailing blanks or a decorated font still
//   go through drawText) (pinned to one core, medians of three, the kiv.grid bundle of the
//   build before and of this one swapped in turn, three rounds, load 15): 10,000 line-render
//   cells 124-126 ms against 124-130 ms (0.97-1.00x; the build before 171-186 ms against
//   122-126 ms, 1.40-1.53x; goal 1.3x: met); instructions of the paint run (callgrind, one
//   run with its set-up) 1,760 M -> 1,361 M, the reference's 1,351 M. Left: the glyphs'
//   blending (alphaPenBlt, 41%) and the one shaping (31%), both as in drawText; the render's
//   own calls, the wide-to-QString copy and the font set on each cell about 3%.
// - the double formatter over 1,000,000 values with precise 2 / `paint` of 10,000 line-render cells
//   into a `QImage` ("kiv.mvc.DoubleFormator" / "kiv.mvc.LineEditorRender" through the view grid's
//   style; against `swprintf` with the same formats / `QPainter::drawText` of the same texts and
//   rectangles): 372 ms against 383 ms (0.97x; goal at most 1.2x: met) / 213 ms against 169 ms
//   (1.26x; goal at most 1.3x: met); median of three, release build

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/istyletable.h"
#include "kiv.gui/input/iformats.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundletesting.h"

namespace {

constexpr int kValues = 1000000;
constexpr int kCells = 10000;
constexpr int kCellWidth = 120;
constexpr int kCellHeight = 22;

void useRunTreeBundles() {
    static const bool paths = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)paths;
}

const std::vector<double>& values() {
    static const std::vector<double> numbers = [] {
        std::vector<double> made;
        made.reserve(kValues);
        for (int i = 0; i < kValues; ++i)
            made.push_back(std::pow(1.0001, i % 100000) * (i % 7 + 1));
        return made;
    }();
    return numbers;
}

// The format the formatter chooses for the value: "%.Ng", N = 2 + trunc(|ln v|), at most 8.
const wchar_t* formatFor(double value) {
    static const wchar_t* const formats[] = {L"%.0g", L"%.1g", L"%.2g", L"%.3g", L"%.4g",
                                             L"%.5g", L"%.6g", L"%.7g", L"%.8g"};
    const int extra = value > 0 ? static_cast<int>(std::fabs(std::log(value))) : 0;
    return formats[std::min(2 + extra, 8)];
}

void BM_DoubleFormatter(benchmark::State& state) {
    useRunTreeBundles();
    kiv::IComponent* component =
        kiv::createComponent(std::string("kiv.mvc.DoubleFormator"), nullptr);
    auto* formator = kiv::gui::IFormator::cast(component);
    kiv::data::Record settings;
    kiv::mvc::parseAttributeList(L"(precise 2)", settings);
    formator->setAttribute(settings);
    std::wstring text;
    for (auto _ : state) {
        for (double value : values()) {
            formator->format(kiv::data::Variant(value), text);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
    component->release();
}
BENCHMARK(BM_DoubleFormatter)->Unit(benchmark::kMillisecond);

void BM_SwprintfSameFormat(benchmark::State& state) {
    wchar_t buffer[1024];
    std::wstring text;
    for (auto _ : state) {
        for (double value : values()) {
            const int written = std::swprintf(buffer, 1024, formatFor(value), value);
            text.assign(buffer, written > 0 ? written : 0);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_SwprintfSameFormat)->Unit(benchmark::kMillisecond);

std::wstring cellText(int i) {
    return L"订单 " + std::to_wstring(i * 37) + L" 号";
}

void BM_LineRenderPaint(benchmark::State& state) {
    kivtest::testApplication();
    useRunTreeBundles();
    kiv::IComponent* table = kiv::createComponent(std::string("kiv.grid.StyleTable"), nullptr);
    auto* styles = kiv::grid::IStyleTable::cast(table);
    kiv::IComponent* style = styles != nullptr ? styles->defaultStyle() : nullptr;
    kiv::IComponent* component =
        kiv::createComponent(std::string("kiv.mvc.LineEditorRender"), nullptr);
    auto* render = kiv::grid::IRender::cast(component);
    if (style == nullptr || render == nullptr) {
        state.SkipWithError("the run tree's style or render is missing");
        return;
    }
    std::vector<kiv::data::Variant> texts;
    for (int i = 0; i < kCells; ++i) texts.emplace_back(cellText(i));
    QImage image(kCellWidth * 10, kCellHeight * 10, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        kiv::grid::DrawContext context;
        context.painter = &painter;
        context.style = style;
        context.width = kCellWidth;
        context.height = kCellHeight;
        for (int i = 0; i < kCells; ++i) {
            render->setValue("value", texts[i]);
            const int x = (i % 10) * kCellWidth;
            const int y = (i / 10 % 10) * kCellHeight;
            painter.translate(x, y);
            render->draw(&context);
            painter.translate(-x, -y);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
    // Check that the cells were painted, not skipped.
    int inked = 0;
    for (int x = 0; x < kCellWidth; ++x) {
        for (int y = 0; y < kCellHeight; ++y) inked += image.pixel(x, y) != 0xFFFFFFFFu ? 1 : 0;
    }
    if (inked == 0) state.SkipWithError("nothing was painted");
    component->release();
    table->release();
}
BENCHMARK(BM_LineRenderPaint)->Unit(benchmark::kMillisecond);

void BM_QPainterDrawText(benchmark::State& state) {
    kivtest::testApplication();
    std::vector<QString> texts;
    for (int i = 0; i < kCells; ++i) texts.push_back(QString::fromStdWString(cellText(i)));
    QImage image(kCellWidth * 10, kCellHeight * 10, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int i = 0; i < kCells; ++i) {
            const QRect cell((i % 10) * kCellWidth, (i / 10 % 10) * kCellHeight, kCellWidth - 1,
                             kCellHeight);
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_QPainterDrawText)->Unit(benchmark::kMillisecond);

}  // namespace
