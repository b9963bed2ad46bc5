// The entry for the answers a synchronised chart view reads from its synchronisation client:
// a slice list, a slice's stored field layout and its data chunks, handed to a real view over
// a definition of four fields (d double, b bool, i int32, u uint32) and worked through its
// run-later delivery. The input:
//   u8 children (taken modulo 17), i64 count, per child i64 start, i64 length and u8 flags
//   (bit 0 active, bit 1 without start, bit 2 without length);
//   u16 length and the layout of the newest slice;
//   then chunks of it, each a u16 length and its bytes (16 at most), the last one ending it.

#include <cstdlib>
#include <string>
#include <vector>

#include "entries/fuzzentries.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/isyncchartview.h"
#include "kiv.dkmcommon/slicebytes.h"
#include "kiv/base/bytearray.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/tasks/runlater.h"

namespace kivfuzz {

namespace {

constexpr int kSyncFuzzChildren = 17;
constexpr int kSyncFuzzChunks = 16;
const char* const kSyncFuzzFields[] = {"d", "b", "i", "u"};

kiv::ByteArray syncFuzzBytes(kiv::dkmcommon::SliceBytes& in, std::size_t length) {
    std::string taken;
    kiv::ByteArray out;
    if (in.readText(length, taken) && !taken.empty()) {
        out.create(reinterpret_cast<const unsigned char*>(taken.data()),
                   static_cast<unsigned int>(taken.size()));
    }
    return out;
}

// Every field buffer of the displayed slice keeps as many positions as values.
bool syncFuzzBuffersAgree(kiv::dkmcommon::ISyncChartView& view) {
    for (const char* field : kSyncFuzzFields) {
        kiv::IComponent* buffer = nullptr;
        if (view.fieldBuffer(field, buffer) != kiv::RESULT_OK) continue;
        int x = 0, y = 0;
        auto* axis = kiv::dkmcommon::IDataBuffer::cast(buffer->getPlug("x"));
        auto* values = kiv::dkmcommon::IDataBuffer::cast(buffer->getPlug("y"));
        if (axis == nullptr || values == nullptr) return false;
        axis->size(x);
        values->size(y);
        if (x != y) return false;
    }
    return true;
}

void syncFuzzWake() {}

// The run-later queue works while the entry runs (this thread runs it); the earlier wake
// callback comes back afterwards.
class SyncFuzzQueue {
public:
    SyncFuzzQueue() : saved_(kiv::RunLaterManager::instance().callback()) {
        kiv_runlater_set_callback(&syncFuzzWake);
    }
    ~SyncFuzzQueue() {
        kiv_runlater_run();
        kiv_runlater_set_callback(saved_);
    }
    SyncFuzzQueue(const SyncFuzzQueue&) = delete;
    SyncFuzzQueue& operator=(const SyncFuzzQueue&) = delete;

private:
    kiv::RunLaterCallback saved_;
};

}  // namespace

int fuzzSyncAnswers(const uint8_t* data, size_t size) {
    static const bool paths = [] {
        const std::string bundles = KIV_FUZZ_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(bundles.begin(), bundles.end()), L"bundles");
        return true;
    }();
    (void)paths;
    kiv::dkmcommon::SliceBytes in(data, size);
    uint8_t children = 0;
    int64_t count = 0;
    if (!in.read(children) || !in.read(count)) return 0;
    SyncFuzzQueue queue;

    kiv::IComponent* view = kiv::createComponent(kiv::dkmcommon::kSyncChartViewClass, nullptr);
    kiv::IComponent* define = kiv::createComponent(kiv::dkmcommon::kDataDefineClass, nullptr);
    if (view == nullptr || define == nullptr) std::abort();  // the bundle is part of the run tree
    kiv::data::Record fields("define");
    fields.push("d").setValueByName("type", std::string("double"));
    fields.push("b").setValueByName("type", std::string("bool"));
    fields.push("i").setValueByName("type", std::string("int32"));
    fields.push("u").setValueByName("type", std::string("uint32"));
    auto* definition = kiv::dkmcommon::IDataDefine::cast(define);
    definition->loadDefine(fields);
    auto* sync = kiv::dkmcommon::ISyncChartView::cast(view);
    sync->setDefine(definition);
    sync->setStorageName(L"fuzz");

    kiv::data::Record storage("storage");
    storage.setValueByName("name", std::wstring(L"fuzz"));
    storage.setValueByName("count", static_cast<long long>(count));
    const int described = children % kSyncFuzzChildren;
    for (int i = 0; i < described; ++i) {
        int64_t start = 0, length = 0;
        uint8_t flags = 0;
        if (!in.read(start) || !in.read(length) || !in.read(flags)) break;
        kiv::data::Record& slice = storage.push("slice");
        if ((flags & 2) == 0) slice.setValueByName("start", static_cast<long long>(start));
        if ((flags & 4) == 0) slice.setValueByName("length", static_cast<long long>(length));
        slice.setValueByName("active", (flags & 1) != 0);
    }
    const std::string none;
    sync->onMessage(storage, none);
    int slices = 0, displayed = -1;
    sync->sliceInfo(slices, displayed);
    if (slices < 0 || slices > static_cast<int>(storage.count()) + 1) std::abort();

    uint16_t length = 0;
    if (in.read(length)) {
        kiv::data::Record layout("slice");
        layout.setValueByName("name", std::wstring(L"fuzz"));
        layout.setValueByName("slice", slices - 1);
        layout.setValueByName("frame", 0LL);
        layout.setValueByName("data", syncFuzzBytes(in, length));
        sync->onMessage(layout, none);
        for (int chunk = 0; chunk < kSyncFuzzChunks && in.read(length); ++chunk) {
            kiv::data::Record part("slicedata");
            part.setValueByName("name", std::wstring(L"fuzz"));
            part.setValueByName("slice", slices - 1);
            part.setValueByName("frame", static_cast<long long>(chunk + 1));
            part.setValueByName("data", syncFuzzBytes(in, length));
            part.setValueByName("end", in.left() == 0);
            part.setValueByName("keep", false);
            sync->onMessage(part, none);
        }
    }
    kiv_runlater_run();
    if (!syncFuzzBuffersAgree(*sync)) std::abort();
    view->release();
    define->release();
    return 0;
}

}  // namespace kivfuzz
