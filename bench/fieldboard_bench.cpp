// The field board's painting of 10 x 10 labelled cells in edit mode at 1920 x 1080 against a
// bare QPainter drawing the same frames, label bands and elided texts.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - about 1.2x the bare drawing's time on the development machine, build not noted (goal:
//   within 1.3x).
// - 2026-12-31, each cell's label kept laid out between paints (drawText shaped all 100 labels
//   again on every paint, a fifth of it): callgrind, a whole render 49.6M -> 41.1M instructions
//   against the bare drawing's 43.2M (1.15x -> 0.95x); wall (release, core 7 pinned, three
//   loops spinning on cores 8-10, load 14-16, medians of three, three rounds alternating with the
//   build before): 4.21-7.02 ms against 5.18-7.67 ms (0.81-1.06x), the build before 5.05-7.57 ms
//   against 5.39-8.64 ms (0.58-1.40x); three rounds more at load 18-19: 4.25-7.14 ms against
//   5.82-8.12 ms (0.73-0.90x), the build before 8.96-10.4 ms against 5.23-8.71 ms (1.07-1.99x).
//   Goal 1.3x: met with room in instructions. Left: the glyphs of the labels, 24M (the labels are
//   drawn whole, past their cells, where the bare drawing elides them: twice its 12.9M), the
//   frames' and bands' half-transparent strokes and fills 12M, as the bare drawing's.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "benchapplication.h"
#include "kiv.grid3/widget/uidbfieldboard.h"

namespace {

const QSize kBoard(1920, 1080);
constexpr int kCount = 10;

using kivbench::application;

QString labelOf(int column, int row) {
    return QStringLiteral("测点 %1-%2 的一个很长很长的名称").arg(column).arg(row);
}

void BM_FieldBoardPaint(benchmark::State& state) {
    application();
    kiv::grid3::UiDbFieldBoard board(nullptr);
    board.resize(kBoard);
    board.setTitle(QStringLiteral("总览"));
    board.setItemCount(kCount, kCount);
    for (int r = 0; r < kCount; ++r) {
        for (int c = 0; c < kCount; ++c) board.setItem(c, r, labelOf(c, r), L"");
    }
    board.setEditMode(true);
    QImage surface(kBoard, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        board.render(&surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_FieldBoardPaint)->Unit(benchmark::kMillisecond);

void BM_BarePainterCells(benchmark::State& state) {
    application();
    QImage surface(kBoard, QImage::Format_ARGB32_Premultiplied);
    const QSize cell(kBoard.width() / kCount, (kBoard.height() - 46) / kCount);
    QFont font;
    font.setPointSize(cell.height() / 7);
    const QFontMetrics metrics(font);
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.fillRect(QRect(QPoint(0, 0), kBoard), Qt::white);
        painter.setFont(font);
        for (int r = 0; r < kCount; ++r) {
            for (int c = 0; c < kCount; ++c) {
                const QRect frame(c * cell.width() + 5, r * cell.height() + 51, cell.width() - 10,
                                  cell.height() - 10);
                painter.setPen(QColor(100, 100, 100, 128));
                painter.drawRect(frame);
                painter.fillRect(QRect(frame.topLeft(), QSize(frame.width(), frame.height() / 3)),
                                 QColor(152, 152, 152, 50));
                painter.setPen(QColor(10, 180, 10));
                painter.drawText(frame.topLeft() + QPoint(2, frame.height() / 4),
                                 metrics.elidedText(labelOf(c, r), Qt::ElideRight, frame.width()));
            }
        }
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_BarePainterCells)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
