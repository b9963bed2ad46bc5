// A stand-in for the store's own client library, loaded by path in the adapter's tests: the
// ten C functions the adapter resolves, over one in-memory table of (ts, value) rows. Built
// twice: whole, and without its row fetch (a library missing a symbol).

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct FakeField {
    char name[65];
    uint8_t type;
    int16_t bytes;
};

struct FakeResult {
    int error = 0;
    std::vector<FakeField> fields;
    std::vector<std::pair<long long, double>> rows;
    std::size_t next = 0;
    void* cells[2] = {nullptr, nullptr};
    long long ts = 0;
    double value = 0;
};

int connection = 0;
std::vector<std::pair<long long, double>> table;
int cleanups = 0;

FakeField field(const char* name, uint8_t type, int16_t bytes) {
    FakeField out{};
    std::strncpy(out.name, name, 64);
    out.type = type;
    out.bytes = bytes;
    return out;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* taos_connect(const char* host, const char*,
                                                          const char*, const char*, uint16_t) {
    return host != nullptr && std::strcmp(host, "fakehost") == 0 ? &connection : nullptr;
}
__attribute__((visibility("default"))) void taos_close(void*) {}
__attribute__((visibility("default"))) void taos_cleanup() {
    ++cleanups;
}
// "insert into t  (ts,v) values(<ms>,<value>) " stores a row; "SELECT ts,v FROM t " reads all;
// anything else fails.
__attribute__((visibility("default"))) void* taos_query(void*, const char* statement) {
    auto* result = new FakeResult;
    long long ts = 0;
    double value = 0;
    if (std::sscanf(statement, "insert into t  (ts,v) values(%lld,%lf) ", &ts, &value) == 2) {
        table.emplace_back(ts, value);
    } else if (std::string(statement) == "SELECT ts,v FROM t ") {
        result->fields = {field("ts", 9, 8), field("v", 7, 8)};
        result->rows = table;
    } else {
        result->error = 1;
    }
    return result;
}
__attribute__((visibility("default"))) int taos_errno(void* result) {
    return result != nullptr ? static_cast<FakeResult*>(result)->error : 1;
}
__attribute__((visibility("default"))) const char* taos_errstr(void*) {
    return "fake refusal";
}
__attribute__((visibility("default"))) void taos_free_result(void* result) {
    delete static_cast<FakeResult*>(result);
}
__attribute__((visibility("default"))) int taos_field_count(void* result) {
    return static_cast<int>(static_cast<FakeResult*>(result)->fields.size());
}
__attribute__((visibility("default"))) void* taos_fetch_fields(void* result) {
    return static_cast<FakeResult*>(result)->fields.data();
}
#ifndef KIV_FAKE_WITHOUT_FETCH_ROW
__attribute__((visibility("default"))) void** taos_fetch_row(void* result) {
    auto* held = static_cast<FakeResult*>(result);
    if (held->next >= held->rows.size()) return nullptr;
    held->ts = held->rows[held->next].first;
    held->value = held->rows[held->next].second;
    ++held->next;
    held->cells[0] = &held->ts;
    held->cells[1] = &held->value;
    return held->cells;
}
#endif
// How often the cleanup ran (for the tests, not a client function).
__attribute__((visibility("default"))) int fake_cleanups() {
    return cleanups;
}

}  // extern "C"
