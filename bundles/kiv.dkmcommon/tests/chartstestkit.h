#pragma once
// What the chart bundle's tests share: a fixture that makes components by id from the run
// tree's bundles, typed look-ups and a definition built from "name:type" pairs.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"

namespace chartstest {

class ChartsTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
#ifdef KIV_TEST_BUNDLE_ROOT
        kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"bundles");
#endif
    }

    template <class I>
    I* makeAs(const char* classId) {
        return I::cast(make(classId));
    }

    // A definition of "name:type" fields.
    kiv::dkmcommon::IDataDefine* define(
        std::initializer_list<std::pair<const char*, const char*>> fields) {
        kiv::data::Record record("define");
        for (const auto& [name, type] : fields) {
            record.push(name).setValueByName("type", std::string(type));
        }
        auto* made = makeAs<kiv::dkmcommon::IDataDefine>(kiv::dkmcommon::kDataDefineClass);
        if (made != nullptr) made->loadDefine(record);
        return made;
    }
};

// The double view of every value of a buffer.
inline std::vector<double> bufferValues(kiv::IComponent* component) {
    std::vector<double> out;
    auto* buffer = kiv::dkmcommon::IDataBuffer::cast(component);
    if (buffer == nullptr) return out;
    int size = 0;
    buffer->size(size);
    for (int i = 0; i < size; ++i) {
        double value = 0;
        buffer->valueAt(i, value);
        out.push_back(value);
    }
    return out;
}

}  // namespace chartstest
