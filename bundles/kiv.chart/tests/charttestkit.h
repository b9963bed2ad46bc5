#pragma once
// What the chart bundle's tests share: a Qt application, the run tree's bundles, components
// made by id (released when a test ends, before the bundles go) and a definition of
// "name:type:label" fields.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"

namespace charttest {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "kiv_chart_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// 2026-12-19 10:00:00.000 moved by the milliseconds, as a date-time value.
inline long long stampAt(long long milliseconds) {
    return kiv::DateTime(2026, 12, 19, 10, 0, 0, 0).add(milliseconds).value();
}

struct FieldSpec {
    const char* name;
    const char* type;
    const wchar_t* label;
    bool visible = true;
};

class ChartBundleTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        application();
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
    }

    template <class I>
    I* makeAs(const char* id) {
        return I::cast(make(id));
    }
    kiv::dkmcommon::IDataDefine* define(const std::vector<FieldSpec>& fields) {
        kiv::data::Record record("define");
        for (const FieldSpec& field : fields) {
            kiv::data::Record& entry = record.push(field.name);
            entry.setValueByName("type", std::string(field.type));
            entry.setValueByName("label", std::wstring(field.label));
            entry.setValueByName("visible", field.visible);
        }
        auto* made = makeAs<kiv::dkmcommon::IDataDefine>(kiv::dkmcommon::kDataDefineClass);
        if (made != nullptr) made->loadDefine(record);
        return made;
    }
};

}  // namespace charttest
