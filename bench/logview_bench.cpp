// The log view fed by the runtime's log against QPlainTextEdit::appendPlainText of the same
// texts: appends per second and the resident memory after 100,000 records, and an F3 search
// over a page of 100,000 lines (the input dialog answered from the event loop).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <fstream>
#include <string>
#include <vector>

#include "guibundles.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/log/log.h"

namespace {

// Every benchmark here works on this many records, and the items processed are iterations times
// this number. The two append runs build a fresh view per iteration, fill it from recordText and
// report the growth in resident memory before the view is destroyed. The search run fills one log
// view up front and times only the key press and the dialog it opens. All three go through loadGui
// first, which does its work once per process.
constexpr int kRecords = 100000;

void loadGui() {
    static const bool loaded = [] {
        kivbench::loadGuiBundles();
        kiv::logSetLevel(10);
        return kiv::createComponent(std::string("kiv.gui.Application"), nullptr) != nullptr;
    }();
    (void)loaded;
}

// Resident memory in kilobytes.
long residentKb() {
    // A line such as "VmRSS:   1234 kB" loses its six-character label; stol then skips the blanks
    // and stops at the unit, giving 1234. Without such a line the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// For example, 5 gives "record 5 of the bench, value 35".
std::wstring recordText(int i) {
    return L"record " + std::to_wstring(i) + L" of the bench, value " + std::to_wstring(i * 7);
}

void BM_LogViewAppends(benchmark::State& state) {
    loadGui();
    for (auto _ : state) {
        kiv::logClearAll();
        // Taken before the view exists, so the difference covers all the process gains while
        // filling it, not the widget alone.
        const long before = residentKb();
        kiv::IComponent* view = kiv::createComponent(std::string("kiv.gui.LogWidget"), nullptr);
        for (int i = 0; i < kRecords; ++i) kiv::logWriteRecord(L"bench", recordText(i), i % 7);
        state.counters["rss_kb"] = static_cast<double>(residentKb() - before);
        view->release();
        // No event loop runs between iterations, so deletions put off with deleteLater are carried
        // out here.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LogViewAppends)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PlainTextAppends(benchmark::State& state) {
    loadGui();
    for (auto _ : state) {
        const long before = residentKb();
        auto* edit = new QPlainTextEdit;
        for (int i = 0; i < kRecords; ++i) {
            edit->appendPlainText(QString::fromStdWString(recordText(i)));
        }
        state.counters["rss_kb"] = static_cast<double>(residentKb() - before);
        delete edit;
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainTextAppends)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LogViewF3(benchmark::State& state) {
    loadGui();
    kiv::logClearAll();
    kiv::IComponent* view = kiv::createComponent(std::string("kiv.gui.LogWidget"), nullptr);
    for (int i = 0; i < kRecords; ++i) kiv::logWriteRecord(L"bench", recordText(i), 3);
    auto* tabs = reinterpret_cast<QTabWidget*>(static_cast<uintptr_t>(view->owner()));
    QWidget* page = tabs->widget(0);
    for (auto _ : state) {
        // Queued before the key press because the modal dialog holds up sendEvent: the timer fires
        // inside the dialog's own event loop and answers it. It fires once, so each iteration sets
        // a new one. If no input dialog is active, the cast gives null and nothing happens.
        QTimer::singleShot(0, [] {
            if (auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                input->setTextValue("99999");
                input->accept();
            }
        });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        // sendEvent delivers directly and does not take ownership, so the event can live on the
        // stack.
        QApplication::sendEvent(page, &press);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    view->release();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_LogViewF3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
