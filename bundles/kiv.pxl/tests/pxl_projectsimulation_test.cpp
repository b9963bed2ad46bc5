// The simulated values of an open project: its data model (Dictionary.rec, the record the data
// kernel runs) read as a drawing data source of the same name and variables, and the designer's
// simulation of a project folder, whose values reach the graphics library while it runs, also
// while drawings are edited, and stop with it.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dictionaryfixtures.h"
#include "kiv.pxl/app/projectsimulation.h"
#include "kiv.pxl/source/datasourceimpl.h"
#include "kiv.pxl/source/dictionarydefine.h"
#include "kiv.pxl/source/pxldatasource.h"
#include "kiv/data/record.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/source/datasource.h"
#include "pxltesting.h"
#include "setdatajournal.h"

namespace {

using kiv::data::Record;
using kiv::pxl::PxlDataSource;

// A data model as the kernel reads it, with the variable definitions given.
std::string dataModel(const std::string& name, const std::string& variables) {
    return "dict{ '名称'='" + name + "' '基准采样间隔'=100\n" + variables + " }\n";
}

const char* const kPlantVariables =
    "variabledefine{ '变量名'='level' '变量描述'='液位' '变量类型'='I/O实数' '最小值'=0 "
    "'最大值'=5 '连接设备'='devices.sim' }\n"
    "variabledefine{ '变量名'='pump' '变量类型'='内存整数' '最小值'=0 '最大值'=1.999 }\n"
    "variabledefine{ '变量名'='alarm' '变量类型'='I/O离散' '变量标签'='报警' }\n"
    "variabledefine{ '变量名'='text' '变量类型'='内存字符串' }\n"
    "variabledefine{ '变量名'='flow' '变量类型'='I/O实数' }\n"
    "variabledefine{ '变量名'='odd' '变量类型'='I/O复数' }\n"
    "variabledefine{ '变量类型'='I/O实数' }\n";

// Runs what is queued for the owner thread for a while.
void runQueuedFor(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        kiv_runlater_run();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(DataModelDefine, EveryKernelTypeBecomesItsFieldAndTheRestIsLeftOut) {
    kivtest::TempDir folder;
    pxltest::writeFile(folder.file("Dictionary.rec"), dataModel("水厂", kPlantVariables));
    PxlDataSource source(nullptr);
    ASSERT_TRUE(source.load(folder.wfile("Dictionary.rec")));
    EXPECT_EQ(source.name(), "水厂");
    struct Case {
        const char* name;
        long long type;
        double low, high;
        const char* label;
    };
    const Case cases[] = {
        {"level", 2, 0, 5, "level"},
        {"pump", 1, 0, 1.999, "pump"},
        {"alarm", 3, 0, 0, "报警"},
        {"text", 4, 0, 0, "text"},
        // A number without its range is simulated in the default one.
        {"flow", 2, kiv::pxl::kDefaultMinimum, kiv::pxl::kDefaultMaximum, "flow"},
    };
    const kx::IDataSource::FieldMap& fields = source.getFieldMap();
    EXPECT_EQ(fields.size(), std::size(cases))
        << "an unknown type or a nameless variable stays out";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = fields.find(c.name);
        ASSERT_NE(found, fields.end());
        EXPECT_EQ(found->second.type, c.type);
        EXPECT_DOUBLE_EQ(found->second.minValue, c.low);
        EXPECT_DOUBLE_EQ(found->second.maxValue, c.high);
        EXPECT_EQ(found->second.label, c.label);
    }
    EXPECT_EQ(fields.at("level").desc, "液位");
}

TEST(DataModelDefine, ADataModelWithoutANameOrUnreadableIsNoSource) {
    Record nameless;
    ASSERT_TRUE(nameless.loadFromString("dict{ '基准采样间隔'=100 }"));
    kx::Data define;
    EXPECT_FALSE(kiv::pxl::dataDefineOfDictionary(nameless, define));
    kivtest::TempDir folder;
    pxltest::writeFile(folder.file("broken.rec"), "dict{ '名称'='x' ");
    PxlDataSource broken(nullptr);
    EXPECT_FALSE(broken.load(folder.wfile("broken.rec")));
}

class ProjectSimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxltest::useBundles();
        std::filesystem::create_directories(project.file("数据模型"));
        pxltest::writeFile(project.file("数据模型/Dictionary.rec"),
                           dataModel("水厂", kPlantVariables));
        pxltest::writeFile(project.file("数据模型/extra.tdic"),
                           pxltest::dictionary(
                               "extra", {pxltest::field("x", "type=2 minValue=0.0 maxValue=1.0")}));
    }
    void TearDown() override { simulation.close(); }

    std::wstring projectFolder() const { return std::filesystem::path(project.path()).wstring(); }
    std::vector<PxlDataSource*> sources() {
        std::vector<PxlDataSource*> out;
        if (auto* component = dynamic_cast<kiv::pxl::DataSourceImpl*>(simulation.dataSource()))
            component->dataSources(out);
        return out;
    }
    PxlDataSource* source(const std::string& name) {
        for (PxlDataSource* candidate : sources()) {
            if (candidate->name() == name) return candidate;
        }
        return nullptr;
    }

    kivtest::RunLaterHost host;
    kivtest::TempDir project;
    kiv::pxl::ProjectSimulation simulation;
};

TEST_F(ProjectSimulationTest, AProjectsDictionariesAndDataModelAreItsSources) {
    EXPECT_FALSE(simulation.start()) << "no project";
    ASSERT_TRUE(simulation.open(projectFolder()));
    EXPECT_TRUE(simulation.isOpen());
    ASSERT_EQ(sources().size(), 2u);
    EXPECT_NE(source("水厂"), nullptr);
    EXPECT_NE(source("extra"), nullptr);
    EXPECT_FALSE(simulation.isRunning());
}

// While it runs the caches take values in design mode too, so the open editors show them; after
// the stop no value arrives any more and editing drops values again.
TEST_F(ProjectSimulationTest, ValuesMoveWhileItRunsAndStopWithIt) {
    ASSERT_TRUE(simulation.open(projectFolder()));
    ASSERT_NE(source("水厂"), nullptr);
    source("水厂")->subscribe({"level"});
    ASSERT_FALSE(kx::runMode());
    pxltest::SetDataJournal journal;
    ASSERT_TRUE(simulation.start());
    EXPECT_TRUE(simulation.isRunning());
    EXPECT_TRUE(kx::designData());
    ASSERT_TRUE(host.serveUntil([&] { return journal.entries().size() >= 2; }));
    double first = 0;
    double second = 0;
    ASSERT_TRUE(journal.entries()[0].value.get(first));
    ASSERT_TRUE(journal.entries()[1].value.get(second));
    EXPECT_EQ(journal.entries()[0].source, "水厂");
    EXPECT_EQ(journal.entries()[0].field, "level");
    // Third in name order (alarm, flow, level): two degrees on at phase 0, in 0..5.
    EXPECT_DOUBLE_EQ(first, (std::sin(2 * 3.14159 / 180) + 1) * 2.5);
    EXPECT_GT(second, first);

    simulation.stop();
    EXPECT_FALSE(simulation.isRunning());
    EXPECT_FALSE(kx::designData());
    runQueuedFor(100);
    const std::size_t stopped = journal.entries().size();
    runQueuedFor(700);
    EXPECT_EQ(journal.entries().size(), stopped) << "values after the stop";
}

TEST_F(ProjectSimulationTest, ClosingStopsAndLetsTheSourcesGo) {
    ASSERT_TRUE(simulation.open(projectFolder()));
    ASSERT_TRUE(simulation.start());
    simulation.close();
    EXPECT_FALSE(simulation.isOpen());
    EXPECT_FALSE(simulation.isRunning());
    EXPECT_FALSE(kx::designData());
    EXPECT_FALSE(simulation.start());
}

}  // namespace
