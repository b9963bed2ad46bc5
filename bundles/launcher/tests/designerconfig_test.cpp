// The runtime configuration record of the two designers: the IDE configuration or "runtime.cfg".

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "config_testsupport.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/tempdir.h"
#include "launcher/designerconfig.h"

namespace {

using launchertest::textOf;

using kiv::Configuration;
using kiv::data::Record;
using kiv::launcher::RuntimeConfigSource;

// Holds the eight entries VConfig requires, so this text loads. root and workspace are left out,
// as neither is required.
const char kIdeConfiguration[] = R"(cfg{ atelix='/ide' pxltlib='/w/pxltlib' ksln='/w/ksln'
    kprj='/w/kprj' cprj='/w/cprj' pxlprj='/w/pxlprj' tulkprj='/w/tulkprj' bundlesdefine='/w/bd' })";

class DesignerConfigTest : public ::testing::Test {
protected:
    // The program folder's file carries a "source" entry that the IDE record lacks, so the tests
    // can tell from the record which one was used. The trailing slash matters because
    // loadRuntimeConfig appends "runtime.cfg" directly.
    DesignerConfigTest() {
        writePrivate("runtime.cfg", "runtime{ source='program folder' }");
        programFolder_ = kiv::toWString(folder_.path()) + L"/";
        ideUrl_ = kiv::toWString(folder_.file("atelix.cfg"));
    }

    void writePrivate(const std::string& name, const std::string& text) {
        const std::string path = folder_.file(name);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the mode changes. Mode 0600 takes write access from group and others, which
        // isPrivateFile demands whatever the umask is.
        std::ofstream(path) << text;
        ::chmod(path.c_str(), 0600);
    }
    // The configuration of the application "pxlt" in the test's own data folder.
    std::unique_ptr<Configuration> configuration() const {
        // A new object each time, loaded from disk: a test sees what was saved, not what an
        // earlier object holds in memory.
        auto config = std::make_unique<Configuration>(data_.path());
        config->load("pxlt");
        return config;
    }
    bool load(RuntimeConfigSource source, Record& record) {
        auto config = configuration();
        return kiv::launcher::loadDesignerRuntimeConfig(source, programFolder_, record, *config,
                                                        ideUrl_);
    }

    kivtest::TempDir folder_;
    kivtest::TempDir data_;
    std::wstring programFolder_;
    std::wstring ideUrl_;
};

TEST_F(DesignerConfigTest, TakesTheIdeConfigurationOnlyForItsSourceAndOnlyWhenItLoads) {
    struct Case {
        const char* name;
        RuntimeConfigSource source;
        const char* ide;  // null: no IDE configuration file
        bool fromIde;
    };
    // "ide incomplete" has atelix but no pxltlib, so VConfig rejects it and runtime.cfg is read
    // instead.
    const Case cases[] = {
        {"ide loads", RuntimeConfigSource::IdeConfiguration, kIdeConfiguration, true},
        {"ide missing", RuntimeConfigSource::IdeConfiguration, nullptr, false},
        {"ide incomplete", RuntimeConfigSource::IdeConfiguration, "cfg{ atelix='/ide' }", false},
        {"program folder", RuntimeConfigSource::ProgramFolder, kIdeConfiguration, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the file of the case before must go; removing a missing
        // file only returns an error, which does not matter here.
        std::remove(folder_.file("atelix.cfg").c_str());
        if (c.ide != nullptr) writePrivate("atelix.cfg", c.ide);
        Record record;
        EXPECT_EQ(load(c.source, record), c.fromIde);
        if (c.fromIde) {
            EXPECT_EQ(record.keyword(), "configure");
            EXPECT_EQ(textOf(record, "pxlprj"), L"/w/pxlprj");
            // Empty because runtime.cfg is not read once the IDE configuration loads.
            EXPECT_EQ(textOf(record, "source"), L"");
        } else {
            EXPECT_EQ(textOf(record, "source"), L"program folder");
        }
    }
}

TEST_F(DesignerConfigTest, TheIdeConfigurationStoresTheOptionRecordKeepingItsValues) {
    writePrivate("atelix.cfg", kIdeConfiguration);
    Record record;
    ASSERT_TRUE(load(RuntimeConfigSource::IdeConfiguration, record));
    Record stored;
    // The read succeeds though the test stored nothing: the load itself saved the empty option
    // record.
    ASSERT_TRUE(configuration()->read(kiv::launcher::kComponentDesignerOption, stored));
    EXPECT_EQ(stored.count(), 0u);

    {
        auto config = configuration();
        Record option(kiv::launcher::kComponentDesignerOption);
        // A value stored between two loads; the second load must read it before writing, or the 8
        // would be lost.
        option.setValueByName("grid", 8);
        config->write(kiv::launcher::kComponentDesignerOption, option);
        ASSERT_TRUE(config->save());
    }
    Record again;
    ASSERT_TRUE(load(RuntimeConfigSource::IdeConfiguration, again));
    Record kept;
    ASSERT_TRUE(configuration()->read(kiv::launcher::kComponentDesignerOption, kept));
    int grid = 0;
    EXPECT_TRUE(kept.getValueByName("grid", grid));
    EXPECT_EQ(grid, 8);
}

TEST_F(DesignerConfigTest, WithoutTheIdeConfigurationNothingIsWrittenToTheConfigurationFile) {
    Record record;
    EXPECT_FALSE(load(RuntimeConfigSource::IdeConfiguration, record));
    // The file cannot be opened because the fallback path never calls save.
    EXPECT_FALSE(std::ifstream(configuration()->filePath()).good());
}

}  // namespace
