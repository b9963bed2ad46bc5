// The field board's painting of 10 x 10 labelled cells in edit mode at 1920 x 1080 against a
// bare QPainter drawing the same frames, label bands and elided texts.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - about 1.2x the bare drawing's time on the development machine, build not noted (goal:
//   within 1.3x).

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
