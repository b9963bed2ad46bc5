// Parsing and writing a large drawing-sized data tree in its text and buffer forms.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - data tree text read/write (`kx::Data`): (not yet measured on a quiet machine)

#include <benchmark/benchmark.h>

#include <string>

#include "kx/data/data.h"

namespace {

// A drawing of many small objects, each a single-line node, with a few nested groups.
void buildDrawing(kx::Data& drawing, int objects) {
    drawing.setKeyword("drawing");
    drawing.setValue("version", 3).setValue("title", "bench drawing");
    kx::Data& content = drawing.push("content");
    for (int i = 0; i < objects; ++i) {
        kx::Data& item = content.push(i % 3 == 0 ? "rect" : i % 3 == 1 ? "line" : "text");
        item.setValue("id", "obj" + std::to_string(i));
        item.setValue("x", i * 0.25).setValue("y", i * 1.5).setValue("color", 16711680 + i);
        item.setValue("visible", i % 2 == 0)
            .setValue("name", "object \"" + std::to_string(i) + "\"");
        if (i % 50 == 0) {
            kx::Data font("font");
            font.setValue("family", "serif").setValue("size", 12);
            item.setValue("font", font);
            item.setCode("script", "return x + 1");
        }
    }
}

void BM_TextRead(benchmark::State& state) {
    kx::Data drawing;
    buildDrawing(drawing, static_cast<int>(state.range(0)));
    std::string text;
    drawing.writeToString(text);
    for (auto _ : state) {
        kx::Data parsed;
        benchmark::DoNotOptimize(parsed.readFromString(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextRead)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_TextWrite(benchmark::State& state) {
    kx::Data drawing;
    buildDrawing(drawing, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text;
        benchmark::DoNotOptimize(drawing.writeToString(text));
    }
}
BENCHMARK(BM_TextWrite)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_BufferRead(benchmark::State& state) {
    kx::Data drawing;
    buildDrawing(drawing, static_cast<int>(state.range(0)));
    std::string buffer;
    drawing.writeToBuffer(buffer);
    for (auto _ : state) {
        kx::Data parsed;
        int pos = 0;
        benchmark::DoNotOptimize(parsed.readFromBuffer(buffer, pos));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_BufferRead)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
