#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "file_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/configsection.h"
#include "record_testkit.h"
#include "tempdir.h"

namespace {

using kivtest::binaryOf;
using kivtest::readText;
using kivtest::writeText;

namespace fs = std::filesystem;
using kiv::data::Record;

// A window section as a program would store it.
void fillWindow(Record& record) {
    record.setKeyword("ignored");
    record.setValueByName("left", 10);
    record.setValueByName("title", std::wstring(L"主窗口"));
    record.push("recent").setValueByName("file", std::string("/tmp/a.pxl"));
}

class ConfigFileTest : public ::testing::Test {
protected:
    ConfigFileTest() : config_(dir_.path()) {}

    std::string appFolder() const { return dir_.file("app"); }
    std::string filePath() const { return dir_.file("app/config.rec"); }

    kivtest::TempDir dir_;
    kiv::Configuration config_;
};

TEST_F(ConfigFileTest, SectionsSurviveTheFileRoundTrip) {
    EXPECT_FALSE(config_.load("app"));  // no file yet
    EXPECT_EQ(config_.applicationName(), "app");
    EXPECT_EQ(config_.appUserDataFolder(), fs::path(appFolder()).wstring());

    Record window;
    fillWindow(window);
    ASSERT_TRUE(config_.write("window", window));
    ASSERT_TRUE(config_.write("empty", Record("x")));
    ASSERT_TRUE(config_.save());

    // The file holds exactly the configuration record in binary form.
    Record expected;
    Record& section = expected.push("window");
    section.copyFrom(window, false);
    expected.push("empty");
    EXPECT_EQ(readText(filePath()), binaryOf(expected));

    kiv::Configuration again(dir_.path());
    ASSERT_TRUE(again.load("app"));
    Record out("caller");
    out.setValueByName("stale", 1);
    ASSERT_TRUE(again.read("window", out));
    EXPECT_EQ(out.keyword(), "window");
    EXPECT_EQ(binaryOf(out), binaryOf(section));
    Record empty;
    EXPECT_TRUE(again.read("empty", empty));
    EXPECT_EQ(empty.propertyCount() + empty.count(), 0u);
}

TEST_F(ConfigFileTest, SectionsAreReplacedAndRemovedInMemory) {
    Record first("a");
    first.setValueByName("one", 1);
    Record second("b");
    second.setValueByName("two", 2);
    ASSERT_TRUE(config_.write("s", first));
    ASSERT_TRUE(config_.write("s", second));

    Record out;
    ASSERT_TRUE(config_.read("s", out));
    EXPECT_EQ(out.keyword(), "s");
    EXPECT_FALSE(out.getValueByName("one").isValid());
    EXPECT_EQ(out.getValueByName("two").toInt32(), 2);

    EXPECT_FALSE(config_.read("s", Record::nil()));
    EXPECT_FALSE(config_.write("t", Record::nil()));
    EXPECT_FALSE(config_.read("t", out));
    EXPECT_FALSE(config_.remove("t"));
    EXPECT_TRUE(config_.remove("s"));
    EXPECT_FALSE(config_.read("s", out));
}

TEST_F(ConfigFileTest, SaveRewritesOnlyAfterAChangeOrWithoutAFile) {
    Record stored;
    stored.push("kept").setValueByName("v", 1);
    fs::create_directories(appFolder());
    writeText(filePath(), binaryOf(stored));

    ASSERT_TRUE(config_.load("app"));
    // A file written behind our back stays as it is while nothing changed.
    Record other;
    other.push("other");
    writeText(filePath(), binaryOf(other));
    EXPECT_TRUE(config_.save());
    EXPECT_EQ(readText(filePath()), binaryOf(other));

    EXPECT_FALSE(config_.remove("absent"));
    EXPECT_TRUE(config_.save());
    EXPECT_EQ(readText(filePath()), binaryOf(other));  // a failed delete changes nothing

    ASSERT_TRUE(config_.remove("kept"));
    EXPECT_TRUE(config_.save());
    EXPECT_EQ(readText(filePath()), binaryOf(Record()));

    // Once something changed, every later save writes the file again.
    writeText(filePath(), binaryOf(other));
    EXPECT_TRUE(config_.save());
    EXPECT_EQ(readText(filePath()), binaryOf(Record()));

    // A process that finds no file writes one, even an empty record, at its first save.
    kiv::Configuration fresh(dir_.path());
    EXPECT_FALSE(fresh.load("other"));
    EXPECT_TRUE(fresh.save());
    EXPECT_EQ(readText(dir_.file("other/config.rec")), binaryOf(Record()));
}

TEST_F(ConfigFileTest, WithoutApplicationNameNothingIsSaved) {
    EXPECT_FALSE(config_.load(""));
    EXPECT_TRUE(config_.appUserDataFolder().empty());
    EXPECT_TRUE(config_.write("s", Record("s")));
    EXPECT_FALSE(config_.save());
    EXPECT_TRUE(fs::is_empty(dir_.path()));
}

TEST_F(ConfigFileTest, UnreadableFileIsKeptAsideNotOverwritten) {
    fs::create_directories(appFolder());
    const std::vector<std::string> damaged = {"", "\x05garbage",
                                              binaryOf(Record("x")).substr(0, 3)};
    std::vector<std::string> asideNames = {"config.rec.bad", "config.rec.bad.1",
                                           "config.rec.bad.2"};
    const int loggedBefore = kiv::logRecordCountOfChannel(L"config");

    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        writeText(filePath(), damaged[i]);
        kiv::Configuration config(dir_.path());
        EXPECT_FALSE(config.load("app"));
        EXPECT_FALSE(fs::exists(filePath()));
        EXPECT_EQ(readText(dir_.file("app/" + asideNames[i])), damaged[i]);

        Record out;
        EXPECT_FALSE(config.read("x", out));  // the record starts empty
        ASSERT_TRUE(config.save());
        EXPECT_EQ(readText(filePath()), binaryOf(Record()));
        fs::remove(filePath());
    }
    EXPECT_EQ(kiv::logRecordCountOfChannel(L"config"), std::max(loggedBefore, 0) + 3);
}

TEST_F(ConfigFileTest, ASectionIsReadWithoutTouchingTheFile) {
    Record window;
    fillWindow(window);
    ASSERT_FALSE(config_.load("app"));
    ASSERT_TRUE(config_.write("window", window));
    ASSERT_TRUE(config_.save());
    Record out;
    ASSERT_TRUE(kiv::readConfigurationSection(dir_.path(), "app", "window", out));
    Record section;
    section.copyFrom(window, false);
    section.setKeyword("window");
    EXPECT_EQ(binaryOf(out), binaryOf(section));
    EXPECT_FALSE(kiv::readConfigurationSection(dir_.path(), "app", "other", out));
    EXPECT_FALSE(kiv::readConfigurationSection(dir_.path(), "none", "window", out));
    EXPECT_FALSE(kiv::readConfigurationSection(dir_.path(), "", "window", out));

    const std::vector<std::string> damaged = {"", "\x05garbage",
                                              binaryOf(Record("x")).substr(0, 3)};
    for (const std::string& bytes : damaged) {
        writeText(filePath(), bytes);
        EXPECT_FALSE(kiv::readConfigurationSection(dir_.path(), "app", "window", out));
        EXPECT_EQ(readText(filePath()), bytes);
        EXPECT_FALSE(fs::exists(filePath() + ".bad"));
    }
}

TEST_F(ConfigFileTest, DamagedFileThatCannotBeMovedIsNeverReplaced) {
    fs::create_directories(appFolder());
    fs::create_directory(dir_.file("app/config.rec.bad"));
    for (int i = 1; i < 10; ++i) {
        fs::create_directory(dir_.file("app/config.rec.bad." + std::to_string(i)));
    }
    writeText(filePath(), "\x07not a record");

    EXPECT_FALSE(config_.load("app"));
    EXPECT_TRUE(config_.write("s", Record("s")));
    EXPECT_FALSE(config_.save());
    EXPECT_EQ(readText(filePath()), "\x07not a record");

    // Once a name is free again, the next save moves the file aside and writes its own.
    fs::remove(dir_.file("app/config.rec.bad.4"));
    ASSERT_TRUE(config_.save());
    EXPECT_EQ(readText(dir_.file("app/config.rec.bad.4")), "\x07not a record");
    kiv::Configuration again(dir_.path());
    EXPECT_TRUE(again.load("app"));
    Record out;
    EXPECT_TRUE(again.read("s", out));
}

TEST_F(ConfigFileTest, ThreadsWriteSectionsConcurrently) {
    ASSERT_FALSE(config_.load("app"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) {
                Record record;
                record.setValueByName("i", i);
                const std::string name = "t" + std::to_string(t) + "_" + std::to_string(i % 10);
                config_.write(name, record);
                Record out;
                config_.read(name, out);
                if (i % 25 == 0) config_.save();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_TRUE(config_.save());

    kiv::Configuration again(dir_.path());
    ASSERT_TRUE(again.load("app"));
    for (int t = 0; t < 4; ++t) {
        for (int k = 0; k < 10; ++k) {
            Record out;
            ASSERT_TRUE(again.read("t" + std::to_string(t) + "_" + std::to_string(k), out));
            EXPECT_EQ(out.getValueByName("i").toInt32(), 40 + k);
        }
    }
}

// The process-wide entries before the runtime named an application.
TEST(ConfigEntries, WorkInMemoryUntilAnApplicationIsNamed) {
    Record record("r");
    record.setValueByName("v", 7);
    ASSERT_TRUE(kiv::writeConfig("config_test.section", record));
    Record out;
    ASSERT_TRUE(kiv::readConfig("config_test.section", out));
    EXPECT_EQ(out.getValueByName("v").toInt32(), 7);
    record.setValueByName("on", true);
    ASSERT_TRUE(kiv::writeConfig("config_test.section", record));
    EXPECT_TRUE(kiv::readConfigFlag("config_test.section", "on"));
    EXPECT_FALSE(kiv::readConfigFlag("config_test.section", "missing"));
    EXPECT_FALSE(kiv::readConfigFlag("config_test.missing", "on"));
    EXPECT_TRUE(kiv::deleteConfig("config_test.section"));
    EXPECT_FALSE(kiv::loadConfig(""));
    if (kiv::applicationName().empty()) {
        EXPECT_FALSE(kiv::saveConfig());
        EXPECT_TRUE(kiv::appUserDataFolder().empty());
    }
}

}  // namespace
