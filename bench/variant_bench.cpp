// Variant conversions (number to number, number to text, text to number) against QVariant.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - int to string (`kiv::data::Variant`; against `QVariant`): 0.39 of its time
// - text to double (`kiv::data::Variant`; against `QVariant`): 0.16 of its time
// - 2027-01-01 (core 14 pinned, load 3-7, medians of three, five rounds alternating with the
//   build before): `get(int&)` answers an int32 inline in the header and calls out only for the
//   other kinds (the solution tree's own int32 test before it dropped). Text to int 12.1-14.1 ns
//   against 35.4-36.2 ns for `QVariant` (0.35x), the build before 11.9-13.1 ns: no cost on the
//   converting path; the solution tree's sort and write (designerproject_bench) 10.2-11.8 ms,
//   before 10.5-12.0 ms

#include <benchmark/benchmark.h>

#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "kiv/data/variant.h"

using kiv::data::Variant;

namespace {

constexpr int kValues = 1024;

std::vector<int> ints() {
    std::vector<int> v(kValues);
    for (int i = 0; i < kValues; ++i) v[i] = i * 7919 - 4000000;
    return v;
}

std::vector<double> doubles() {
    std::vector<double> v(kValues);
    for (int i = 0; i < kValues; ++i) v[i] = i * 1.37 - 700.25;
    return v;
}

std::vector<std::string> intTexts() {
    std::vector<std::string> v;
    for (int i : ints()) v.push_back(std::to_string(i));
    return v;
}

std::vector<std::string> doubleTexts() {
    std::vector<std::string> v;
    for (double d : doubles()) {
        std::string text;
        Variant(d).convertToString(text);
        v.push_back(text);
    }
    return v;
}

template <class T>
std::vector<QString> qtTexts(const std::vector<T>& texts) {
    std::vector<QString> v;
    for (const auto& t : texts) v.push_back(QString::fromStdString(t));
    return v;
}

void KivIntToDouble(benchmark::State& state) {
    const auto values = ints();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Variant(values[i++ % kValues]).toDouble());
    }
}
BENCHMARK(KivIntToDouble);

void QtIntToDouble(benchmark::State& state) {
    const auto values = ints();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QVariant(values[i++ % kValues]).toDouble());
    }
}
BENCHMARK(QtIntToDouble);

void KivDoubleToInt(benchmark::State& state) {
    const auto values = doubles();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Variant(values[i++ % kValues]).toInt32());
    }
}
BENCHMARK(KivDoubleToInt);

void QtDoubleToInt(benchmark::State& state) {
    const auto values = doubles();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QVariant(values[i++ % kValues]).toInt());
    }
}
BENCHMARK(QtDoubleToInt);

void KivIntToString(benchmark::State& state) {
    const auto values = ints();
    size_t i = 0;
    std::string text;
    for (auto _ : state) {
        Variant(values[i++ % kValues]).convertToString(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(KivIntToString);

void QtIntToString(benchmark::State& state) {
    const auto values = ints();
    size_t i = 0;
    for (auto _ : state) {
        QString text = QVariant(values[i++ % kValues]).toString();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(QtIntToString);

void KivDoubleToString(benchmark::State& state) {
    const auto values = doubles();
    size_t i = 0;
    std::string text;
    for (auto _ : state) {
        Variant(values[i++ % kValues]).convertToString(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(KivDoubleToString);

void QtDoubleToString(benchmark::State& state) {
    const auto values = doubles();
    size_t i = 0;
    for (auto _ : state) {
        QString text = QVariant(values[i++ % kValues]).toString();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(QtDoubleToString);

// A text variant read as a number.
void KivStringToInt(benchmark::State& state) {
    std::vector<Variant> values;
    for (const auto& t : intTexts()) values.emplace_back(t);
    size_t i = 0;
    for (auto _ : state) {
        int out = 0;
        benchmark::DoNotOptimize(values[i++ % kValues].get(out));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(KivStringToInt);

void QtStringToInt(benchmark::State& state) {
    std::vector<QVariant> values;
    for (const auto& t : qtTexts(intTexts())) values.emplace_back(t);
    size_t i = 0;
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(values[i++ % kValues].toInt(&ok));
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(QtStringToInt);

void KivStringToDouble(benchmark::State& state) {
    std::vector<Variant> values;
    for (const auto& t : doubleTexts()) values.emplace_back(t);
    size_t i = 0;
    for (auto _ : state) {
        double out = 0;
        benchmark::DoNotOptimize(values[i++ % kValues].get(out));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(KivStringToDouble);

void QtStringToDouble(benchmark::State& state) {
    std::vector<QVariant> values;
    for (const auto& t : qtTexts(doubleTexts())) values.emplace_back(t);
    size_t i = 0;
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(values[i++ % kValues].toDouble(&ok));
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(QtStringToDouble);

// Parsing a text into a typed value.
void KivParseInt(benchmark::State& state) {
    const auto texts = intTexts();
    size_t i = 0;
    Variant v;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.fromString(texts[i++ % kValues], kiv::type::TYPE_INT32));
    }
}
BENCHMARK(KivParseInt);

void QtParseInt(benchmark::State& state) {
    const auto texts = qtTexts(intTexts());
    size_t i = 0;
    for (auto _ : state) {
        QVariant v(texts[i++ % kValues]);
        benchmark::DoNotOptimize(v.convert(QMetaType::Int));
    }
}
BENCHMARK(QtParseInt);

void KivParseDouble(benchmark::State& state) {
    const auto texts = doubleTexts();
    size_t i = 0;
    Variant v;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.fromString(texts[i++ % kValues], kiv::type::TYPE_DOUBLE));
    }
}
BENCHMARK(KivParseDouble);

void QtParseDouble(benchmark::State& state) {
    const auto texts = qtTexts(doubleTexts());
    size_t i = 0;
    for (auto _ : state) {
        QVariant v(texts[i++ % kValues]);
        benchmark::DoNotOptimize(v.convert(QMetaType::Double));
    }
}
BENCHMARK(QtParseDouble);

}  // namespace
