#pragma once
// The synchronisation client's tests: frames of three fields (a double, an int32, a bool)
// written through the storage adapter into a store, and the client's answers read back with
// the chart slices' own byte readers.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmcommon/slicebytes.h"
#include "kiv.tdengine/itdengine.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "tdengine_testkit.h"

namespace synctest {

// The values frame i carries: a = 1.5 + i, b = -3 i, c = i odd.
inline double aOf(int i) {
    return 1.5 + i;
}
inline int bOf(int i) {
    return -3 * i;
}
inline bool cOf(int i) {
    return i % 2 == 1;
}

// One value read back from a chunk.
struct ChunkValue {
    long long offset = 0;
    std::size_t position = 0;
    double value = 0;

    bool operator==(const ChunkValue& o) const {
        return offset == o.offset && position == o.position && value == o.value;
    }
};

// The values of chunk bytes over the layout's types, in order.
inline std::vector<ChunkValue> chunkValues(const kiv::ByteArray& data,
                                           const std::vector<kiv::dkmcommon::StoredField>& layout) {
    std::vector<ChunkValue> out;
    kiv::dkmcommon::SliceBytes bytes(data.getBuffer(), data.getLength());
    kiv::dkmcommon::walkStoredChunk(
        bytes, layout.size(),
        [&](long long offset, std::size_t position, kiv::dkmcommon::SliceBytes& in,
            int& remaining) {
            ChunkValue value{offset, position, 0};
            bool read = false;
            switch (layout[position].type) {
                case 2: {
                    double v = 0;
                    read = in.read(v);
                    value.value = v;
                    remaining -= 8;
                    break;
                }
                case 3: {
                    uint8_t v = 0;
                    read = in.read(v);
                    value.value = v;
                    remaining -= 1;
                    break;
                }
                case 4: {
                    int32_t v = 0;
                    read = in.read(v);
                    value.value = v;
                    remaining -= 4;
                    break;
                }
                default: {
                    uint32_t v = 0;
                    read = in.read(v);
                    value.value = v;
                    remaining -= 4;
                    break;
                }
            }
            if (read) out.push_back(value);
            return read;
        },
        [](long long) {});
    return out;
}

class SyncStoreTest : public tdtest::AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        settings_.setKeyword("config");
        settings_.setValueByName("driver", std::string("TDEngine"));
        settings_.setValueByName("host", std::string("127.0.0.1"));
        settings_.setValueByName("dbName", std::string("plant"));
        settings_.setValueByName("tableName", std::string("frames"));
        definition_ = define({{"a", "double", "A1"}, {"b", "int32", "B2"}, {"c", "bool", "C3"}});
        ASSERT_NE(definition_, nullptr);
        writer_ = writerOver(definition_);
    }

    // The database and table of the three fields, and the adapter open on them.
    void prepareStore(kiv::tdengine::ITDEngine& adapter) {
        kiv::data::Record dictionary("dictionary");
        variable(dictionary, "A1", L"I/O实数");
        variable(dictionary, "B2", L"内存整数");
        variable(dictionary, "C3", L"内存离散");
        ASSERT_EQ(adapter.createDatabase(settings_), kiv::RESULT_OK);
        ASSERT_EQ(adapter.createTable(settings_, dictionary), kiv::RESULT_OK);
        adapter.setConfig(settings_);
        adapter.open();
        adapter.setDataDefine(definition_);
    }
    // Frame i of the values above at the time.
    void store(kiv::tdengine::ITDEngine& adapter, const kiv::DateTime& at, int i) {
        writer_->reset();
        writer_->setTimeStamp(at.value());
        writer_->setDouble(0, aOf(i), 1, 0);
        writer_->setInt32(1, bOf(i), 1, 0);
        writer_->setBool(2, cOf(i), 1, 0);
        ASSERT_EQ(adapter.insertFrame(writer_), kiv::RESULT_OK);
    }
    // What frame i reads back as at the offset: positions 0, 1, 2 are a, b, c.
    static std::vector<ChunkValue> expectedValues(long long offset, int i) {
        return {{offset, 0, aOf(i)},
                {offset, 1, static_cast<double>(bOf(i))},
                {offset, 2, cOf(i) ? 1.0 : 0.0}};
    }

    kiv::data::Record settings_;
    kiv::dkmcommon::IDataDefine* definition_ = nullptr;
    kiv::dkmcommon::IFrameWriter* writer_ = nullptr;

private:
    static void variable(kiv::data::Record& parent, const char* storage, const wchar_t* kind) {
        kiv::data::Record& v = parent.push("var");
        v.setValueByName("数据库名", std::string(storage));
        v.setValueByName("变量类型", std::wstring(kind));
        v.setValueByName("是否存储", true);
    }
};

}  // namespace synctest
