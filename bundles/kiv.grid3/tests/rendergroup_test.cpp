// The bit-image render group made by the runtime: pairs by bit position from its definition
// record or one by one, and the images of a value handed to a render device in bit order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/irendergroup.h"
#include "kiv.grid3/view/renderdeviceimpl.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"

namespace {

using kiv::data::Record;

// "grid3test.bits": one uint64 field "bits".
const std::wstring& bitsMeta() {
    static const std::wstring id =
        grid3test::defineOneFieldMeta(L"grid3test.bits", L"bits", L"uint64");
    return id;
}

class RenderGroupTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        group = makeAs<kiv::grid3::IMultiImageByBitRenderGroup>(
            "kiv.grid3.MultiImageByBitRenderGroup", component);
        ASSERT_NE(group, nullptr);
        device = make("kiv.grid3test.RenderDevice");
        ASSERT_TRUE(values.create(kiv::BTABLE_BASE));
        ASSERT_TRUE(values.setMetaDefine(bitsMeta()));
        ASSERT_TRUE(values.createByIdArray({"v"}));
    }
    kiv::BField valueField(unsigned long long value) {
        EXPECT_TRUE(values.setValue(0, L"bits", static_cast<long long>(value)));
        kiv::BField out;
        EXPECT_TRUE(values.getValue(0, L"bits", out));
        EXPECT_EQ(out.toUInt64(), value);
        return out;
    }
    // The images the group hands over for the value, in order.
    std::vector<std::string> rendered(unsigned long long value) {
        const kiv::BField field = valueField(value);
        const std::size_t before = grid3test::entriesOf(device).size();
        EXPECT_EQ(group->render(field, device), kiv::RESULT_OK);
        const std::vector<std::string> all = grid3test::entriesOf(device);
        return std::vector<std::string>(all.begin() + long(before), all.end());
    }
    static void addEntry(Record& define, const char* keyword, const wchar_t* whenSet,
                         const wchar_t* whenClear, const int* position) {
        Record& child = define.push(keyword);
        if (whenSet != nullptr) child.setValueByName("true", std::wstring(whenSet));
        if (whenClear != nullptr) child.setValueByName("false", std::wstring(whenClear));
        if (position != nullptr) child.setValueByName("pos", *position);
    }

    kiv::BTable values;
    kiv::IComponent* component = nullptr;
    kiv::grid3::IMultiImageByBitRenderGroup* group = nullptr;
    kiv::IComponent* device = nullptr;
};

TEST_F(RenderGroupTest, EachBitChoosesItsImageInPositionOrder) {
    const int two = 2, zero = 0, one = 1;
    Record define("define");
    addEntry(define, "0", L"c-on", L"c-off", &two);  // given out of order
    addEntry(define, "1", L"a-on", L"a-off", &zero);
    addEntry(define, "2", L"b-on", L"b-off", &one);
    ASSERT_EQ(group->setDefine(define), kiv::RESULT_OK);
    EXPECT_EQ(rendered(5),
              (std::vector<std::string>{"image a-on 0", "image b-off 0", "image c-on 0"}));
    EXPECT_EQ(rendered(0),
              (std::vector<std::string>{"image a-off 0", "image b-off 0", "image c-off 0"}));
    // Without a device nothing is handed over, and the answer stays 3.
    EXPECT_EQ(group->render(valueField(7), nullptr), kiv::RESULT_OK);
}

// Entries lacking a value are skipped; positions outside 0..63 go after the highest; an empty
// image adds nothing for its bit; a second load replaces 0..63 and appends the others again.
TEST_F(RenderGroupTest, LoadingKeepsPairsByPositionAndAppendsTheRest) {
    const int zero = 0, sixtyFour = 64, minusOne = -1, three = 3;
    Record define("define");
    addEntry(define, "0", L"zero-on", L"zero-off", &zero);
    addEntry(define, "1", L"nopos-on", L"nopos-off", nullptr);
    addEntry(define, "2", L"noclear-on", nullptr, &three);
    addEntry(define, "3", nullptr, L"noset-off", &three);
    addEntry(define, "4", L"far-on", L"far-off", &sixtyFour);
    addEntry(define, "5", L"", L"neg-off", &minusOne);
    ASSERT_EQ(group->setDefine(define), kiv::RESULT_OK);
    EXPECT_EQ(rendered(0),
              (std::vector<std::string>{"image zero-off 0", "image far-off 0", "image neg-off 0"}));
    // Bit 1 of the value belongs to the appended pair "far", bit 2 to "neg" (empty when set).
    EXPECT_EQ(rendered(7), (std::vector<std::string>{"image zero-on 0", "image far-on 0"}));

    ASSERT_EQ(group->setDefine(define), kiv::RESULT_OK);
    EXPECT_EQ(rendered(0),
              (std::vector<std::string>{"image zero-off 0", "image far-off 0", "image neg-off 0",
                                        "image far-off 0", "image neg-off 0"}));
}

// Pairs past bit 63 count as clear: the value's top bit does not reach them.
TEST_F(RenderGroupTest, PositionsPastTheValuesBitsCountAsClear) {
    ASSERT_EQ(group->setImages(0, L"top-off", L"top-on", 63), kiv::RESULT_OK);
    ASSERT_EQ(group->setImages(0, L"past-off", L"past-on", 64), kiv::RESULT_OK);
    ASSERT_EQ(group->setImages(0, L"beyond-off", L"beyond-on", 1000), kiv::RESULT_OK);
    EXPECT_EQ(rendered(~0ULL), (std::vector<std::string>{"image top-on 0", "image past-off 0",
                                                         "image beyond-off 0"}));
    // A pair at a held position is replaced.
    ASSERT_EQ(group->setImages(9, L"new-off", L"new-on", 63), kiv::RESULT_OK);
    EXPECT_EQ(rendered(0).front(), "image new-off 0");
}

// Through the runtime by name, as scripts reach it; no properties.
TEST_F(RenderGroupTest, ScriptsReachTheGroupByName) {
    std::wstring clear = L"off";
    std::wstring set = L"on";
    int ignored = 0;
    int position = 4;
    kiv::ProcArgs args;
    args.push(&ignored);
    args.push(&clear);
    args.push(&set);
    args.push(&position);
    ASSERT_EQ(component->kpc("setImages", args.data()), kiv::RESULT_OK);
    EXPECT_EQ(rendered(16), std::vector<std::string>{"image on 0"});
    Record out;
    kiv::Order order;
    EXPECT_EQ(component->getProperty("Images", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_NE(component->as("kiv.grid3.IRenderGroup"), nullptr);
}

// Into the bundle's own render device: one image item of value 0 per pair, in bit order.
TEST_F(RenderGroupTest, TheRenderDeviceCollectsTheChosenImages) {
    auto* real = dynamic_cast<kiv::grid3::RenderDeviceImpl*>(make("kiv.grid3.RenderDevice"));
    ASSERT_NE(real, nullptr);
    ASSERT_EQ(group->setImages(0, L"off0", L"on0", 0), kiv::RESULT_OK);
    ASSERT_EQ(group->setImages(0, L"off1", L"", 1), kiv::RESULT_OK);
    ASSERT_EQ(group->setImages(0, L"off2", L"on2", 2), kiv::RESULT_OK);
    EXPECT_EQ(group->render(valueField(5), real), kiv::RESULT_OK);
    EXPECT_EQ(group->render(valueField(2), real), kiv::RESULT_OK);  // bit 1's set image is empty
    std::vector<std::wstring> names;
    for (const GRenderGroupDevice::Item& item : real->items()) {
        EXPECT_EQ(item.kind, GRenderGroupDevice::Item::Image);
        EXPECT_EQ(item.value, 0);
        names.push_back(item.text);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"on0", L"off1", L"on2", L"off0", L"off2"}));
}

}  // namespace
