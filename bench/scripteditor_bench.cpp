// The script editor: loading a 10,000-line section against QsciScintilla::setText of the same
// text, and ordering a 5,000-entry member list against a plain std::stable_sort of the entries.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - a 10,000-line section loaded / a 5,000-entry member list sorted (`LuaScriptor::loadSection` /
//   the script editor's member-list order; against `QsciScintilla::setText` of the same text /
//   `std::stable_sort` of the same names): 4.55 ms against 1.68 ms (2.7x) / 2.42 ms against 1.40 ms
//   (1.7x); not yet profiled; release build, loaded machine

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "kiv.pxlt/platform/qtwidgetheaders.h"
// QScintilla's editor class spells Qt's keywords as well.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots

#include <QApplication>
#include <algorithm>
#include <string>
#include <vector>

#include "kiv.pxlt/editor/luascriptor.h"
#include "kiv.pxlt/script/luascriptsection.h"
#include "kiv.pxlt/script/scripttext.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace {

using kivbench::application;

std::wstring longCode() {
    std::wstring code;
    for (int i = 0; i < 10000; ++i) {
        code += L"local value" + std::to_wstring(i) + L" = this:get(\"speed\") + " +
                std::to_wstring(i) + L"\n";
    }
    return code;
}

std::vector<std::string> memberNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) {
        const int mixed = (i * 7919) % 5000;
        names.push_back((mixed % 2 ? "Member" : "member") + std::to_string(mixed) + "?" +
                        std::to_string(1 + mixed % 3));
    }
    return names;
}

void BM_LoadSection(benchmark::State& state) {
    application();
    kiv::pxlt::LuaScriptor scriptor;
    kiv::pxlt::LuaScriptSection section(kiv::pxlt::kSectionService, "go", L"go", longCode());
    kiv::data::Record record;
    section.writeTo(record);
    for (auto _ : state) scriptor.loadSection(record);
}
BENCHMARK(BM_LoadSection)->Unit(benchmark::kMillisecond);

void BM_QsciSetText(benchmark::State& state) {
    application();
    QsciScintilla editor;
    const QString text = QString::fromStdWString(longCode());
    for (auto _ : state) editor.setText(text);
}
BENCHMARK(BM_QsciSetText)->Unit(benchmark::kMillisecond);

void BM_SortMemberList(benchmark::State& state) {
    std::string entries;
    for (const std::string& name : memberNames()) entries += (entries.empty() ? "" : " ") + name;
    for (auto _ : state) benchmark::DoNotOptimize(kiv::pxlt::sortMemberList(entries));
}
BENCHMARK(BM_SortMemberList)->Unit(benchmark::kMicrosecond);

void BM_PlainStableSort(benchmark::State& state) {
    const std::vector<std::string> names = memberNames();
    for (auto _ : state) {
        std::vector<std::string> copy = names;
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_PlainStableSort)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
