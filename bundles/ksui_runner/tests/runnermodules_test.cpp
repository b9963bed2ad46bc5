// The UI modules of the run tree that the runner names for its application types.

#include <gtest/gtest.h>

#include <string>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/module/modulefile.h"

namespace {

using kiv::data::Record;

std::string textOf(const Record& record, const char* name) {
    std::string value;
    record.getValueByName(name, value);
    return value;
}

// The component id of the inner part `name` anywhere under the definition's components.
std::string componentOf(const Record& components, const std::string& name) {
    // The search is depth first. A match among these children ends it at once, even when the match
    // has no component text; a record without children answers empty.
    for (unsigned int i = 0; i < components.count(); ++i) {
        const Record& child = components.const_at(i);
        if (child.keyword() == name) return textOf(child, "component");
        // Empty counts as not found here, so the search goes on with the next sibling. A part
        // deeper down that has the name but no component therefore does not hide a later one that
        // has both.
        const std::string inner = componentOf(child, name);
        if (!inner.empty()) return inner;
    }
    return std::string();
}

TEST(RunnerModules, EachTypeHasAValidModuleTakingTheValueRecordAndShowingTheDrawing) {
    const std::string kivlib = std::string(KIV_RUN_DIR) + "/share/kivlib/";
    for (const char* file : {"qel/qel工程管理/画面运行.jm", "pxl/pxl工程管理/画面运行.jm",
                             "pxlt/设计器/文件预览.jm"}) {
        Record module;
        // A module that cannot be loaded ends the whole test, so the files after it in the list
        // are not looked at; the expectations below let the loop go on.
        ASSERT_TRUE(kiv::loadModuleFile(kiv::toWString(kivlib + file), module)) << file;
        bool valid = false;
        EXPECT_TRUE(module.getValueByName("valid", valid) && valid) << file;
        EXPECT_TRUE(kiv::verifyModule(module)) << file;
        // The service is taken by position: setModuleValue has to stay the first entry of each
        // module's services.
        const Record& input = module.const_at("moduledefine").const_at("services").const_at(0u);
        EXPECT_EQ(textOf(input, "name"), "setModuleValue") << file;
        EXPECT_EQ(textOf(input, "key"), "#x") << file;
        const Record& components = module.const_at("content").const_at("components");
        // Searched below "scene" only, so a "view" elsewhere among the components does not count.
        EXPECT_EQ(componentOf(components.const_at("scene"), "view"), "kiv.dkmview1.PXLScene")
            << file;
    }
}

TEST(RunnerModules, TheQelModuleRunsTheDictionaryAndFeedsTheDataSource) {
    Record module;
    ASSERT_TRUE(kiv::loadModuleFile(
        kiv::toWString(std::string(KIV_RUN_DIR) + "/share/kivlib/qel/qel工程管理/画面运行.jm"),
        module));
    const Record& components = module.const_at("content").const_at("components");
    EXPECT_EQ(componentOf(components, "model"), "kiv.dkmkernel.Model");
    EXPECT_EQ(componentOf(components, "server"), "kiv.dkmkernel.ModelServer");
    EXPECT_EQ(componentOf(components, "source"), "kiv.dkmview1.PxlDataSource");
    // The four texts describe one connection. "server" and "source" are the part names looked up
    // above, so renaming a part in the module means changing its connection too.
    const Record& frames = module.const_at("content").const_at("assembles").const_at("datachanged");
    EXPECT_EQ(textOf(frames, "from"), "server");
    EXPECT_EQ(textOf(frames, "plug"), "kiv.dkmcommon.signal.frame.datachanged");
    EXPECT_EQ(textOf(frames, "to"), "source");
    EXPECT_EQ(textOf(frames, "slot"), "updateFromFrame");
}

}  // namespace
