// kiv.utility: the template engine writing a 1 MB template with a 10,000-row loop against the
// same output built with std::string appends in a bare loop (MB/s); and 1,000 timer components
// of 10 ms for one second against 1,000 bare QTimers connected to a counting slot (CPU time).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kiv.utility/templates/templateengine.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"

namespace {

constexpr int kRows = 10000;
// About 100 bytes of literal text per row, so that the written result is about 1 MB.
const std::string kRowText =
    "<tr><td class=\"name\">row</td><td class=\"value\">value of the row</td><td>-</td></tr>\n";

struct EngineInput {
    std::string text;
    kiv::utility::TemplateVarList* vars = nullptr;
    std::vector<std::pair<std::string, std::string>> rows;
};

const EngineInput& engineInput() {
    static const EngineInput* made = [] {
        auto* input = new EngineInput();
        input->text = "<html><body><table>\n<TMPL_LOOP name=\"rows\">" + kRowText +
                      "<td><TMPL_VAR name=\"n\"></td><td><TMPL_VAR name=\"v\"></td>\n"
                      "</TMPL_LOOP></table></body></html>\n";
        kiv::utility::TemplateLoop* loop = nullptr;
        for (int i = 0; i < kRows; ++i) {
            input->rows.emplace_back(std::to_string(i), "value " + std::to_string(i * 7));
            loop = kiv::utility::appendTemplateRow(
                loop, kiv::utility::addTemplateVars(nullptr, {{"n", input->rows.back().first.c_str()},
                                                              {"v", input->rows.back().second.c_str()}}));
        }
        input->vars = kiv::utility::attachTemplateLoop(nullptr, "rows", loop);
        return input;
    }();
    return *made;
}

void BM_TemplateEngineLoop(benchmark::State& state) {
    const EngineInput& input = engineInput();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        kiv::utility::writeTemplate(nullptr, input.text.c_str(), nullptr, input.vars, out, nullptr);
        bytes += out.str().size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TemplateEngineLoop)->Unit(benchmark::kMillisecond);

void BM_StringAppendsLoop(benchmark::State& state) {
    const EngineInput& input = engineInput();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = "<html><body><table>\n";
        for (const auto& [n, v] : input.rows) {
            out += kRowText;
            out += "<td>";
            out += n;
            out += "</td><td>";
            out += v;
            out += "</td>\n";
        }
        out += "</table></body></html>\n";
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_StringAppendsLoop)->Unit(benchmark::kMillisecond);

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "utility_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* made = new QCoreApplication(argc, argv);
    return *made;
}

// Runs the event loop for one second.
void runOneSecond() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

constexpr int kTimers = 1000;

void BM_TimerComponents(benchmark::State& state) {
    application();
    static const bool added = [] {
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bundles");
        return true;
    }();
    (void)added;
    for (auto _ : state) {
        std::vector<kiv::IComponent*> timers;
        for (int i = 0; i < kTimers; ++i) {
            kiv::IComponent* timer = kiv::createComponent("kiv.utility.QTimer", nullptr);
            int interval = 10;
            kivtest::call(timer, "start", interval);
            timers.push_back(timer);
        }
        runOneSecond();
        for (kiv::IComponent* timer : timers) timer->release();
    }
}
BENCHMARK(BM_TimerComponents)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BareQTimers(benchmark::State& state) {
    application();
    long long count = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QTimer>> timers;
        for (int i = 0; i < kTimers; ++i) {
            auto timer = std::make_unique<QTimer>();
            QObject::connect(timer.get(), &QTimer::timeout, [&count] { ++count; });
            timer->start(10);
            timers.push_back(std::move(timer));
        }
        runOneSecond();
    }
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_BareQTimers)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
