// Remote-method messages: encoding and parsing a call of three scalars and a call carrying a
// 64 KiB byte array.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/component/variantio.h"
#include "kiv/rmi/rmimessage.h"

namespace {

// Callers reuse one array for many messages, so it is rewound and emptied first; the header then
// goes before the arguments, the order in which parse reads them back.
void encode(kiv::ByteArray& out, const kiv::VariantIO* const* args, int count) {
    out.setPosition(0);
    out.resize(0);
    kiv::rmi::writeCallHeader(out, kiv::rmi::Call, "plant.unit.readValues", 0x1234567890ull, true,
                              false);
    kiv::rmi::writeArgumentLists(out, args, count);
}

bool parse(const kiv::ByteArray& in, std::vector<std::unique_ptr<kiv::VariantIO>>& values) {
    kiv::rmi::MessageStart start;
    bool serviceRead = false;
    uint64_t customer = 0;
    // Destroys the values of the previous parse, so from the second iteration on a timed parse
    // also includes freeing them.
    values.clear();
    // The reads run in message order and stop at the first failure; a start that leaves
    // serviceRead false also ends the parse, before the customer is read.
    return kiv::rmi::readMessageStart(in, start, serviceRead) && serviceRead &&
           kiv::rmi::readCustomer(in, customer, true) && kiv::rmi::readValueLists(in, values);
}

struct ThreeScalars {
    kiv::VariantIO a{42}, b{3.25}, c{true};
    // These point into this very object, so a copy would still refer to the original's members;
    // keep it in place while args is used.
    const kiv::VariantIO* args[3] = {&a, &b, &c};
};

struct LargeBytes {
    LargeBytes() {
        std::vector<unsigned char> data(64 * 1024);
        // The cast keeps the low byte: i = 37 gives 259, stored as 3. The pattern repeats every
        // 256 bytes.
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
        bytes.create(data.data(), static_cast<unsigned>(data.size()));
    }
    kiv::ByteArray bytes;
    kiv::VariantIO value{bytes};
    const kiv::VariantIO* args[1] = {&value};
};

void BM_EncodeThreeScalars(benchmark::State& state) {
    ThreeScalars call;
    kiv::ByteArray out(0, 512);
    for (auto _ : state) {
        encode(out, call.args, 3);
        benchmark::DoNotOptimize(out.getBuffer());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeThreeScalars);

void BM_ParseThreeScalars(benchmark::State& state) {
    ThreeScalars call;
    kiv::ByteArray message(0, 512);
    // Encoded once ahead of the loop, so only parsing is timed.
    encode(message, call.args, 3);
    std::vector<std::unique_ptr<kiv::VariantIO>> values;
    for (auto _ : state) benchmark::DoNotOptimize(parse(message, values));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseThreeScalars);

void BM_Encode64KiB(benchmark::State& state) {
    LargeBytes call;
    kiv::ByteArray out(0, 512);
    for (auto _ : state) {
        encode(out, call.args, 1);
        benchmark::DoNotOptimize(out.getBuffer());
    }
    state.SetItemsProcessed(state.iterations());
    // The byte rate counts a fixed 65,536 bytes an iteration, not the message's full length with
    // its header.
    state.SetBytesProcessed(state.iterations() * 64 * 1024);
}
BENCHMARK(BM_Encode64KiB);

void BM_Parse64KiB(benchmark::State& state) {
    LargeBytes call;
    kiv::ByteArray message(0, 512);
    encode(message, call.args, 1);
    // Kept across iterations, so the vector's own storage is reused after each clear.
    std::vector<std::unique_ptr<kiv::VariantIO>> values;
    for (auto _ : state) benchmark::DoNotOptimize(parse(message, values));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 64 * 1024);
}
BENCHMARK(BM_Parse64KiB);

}  // namespace
