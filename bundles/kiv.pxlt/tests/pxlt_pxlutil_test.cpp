// The designer utility "kiv.pxlt.PxlUtil": host mode, sub-property keys, dictionary and colour
// files, the shared settings "PxlSystem" (in the data folder the tests are given) and its
// singleton life.

#include <gtest/gtest.h>

#include <QTextCodec>

#include <filesystem>
#include <fstream>
#include <string>

#include "kiv.pxlt/app/pxlutilimpl.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"
#include "platform/datafolder.h"
#include "pxlttesting.h"

namespace {

using kiv::data::Record;
using kiv::pxlt::IPxlUtil;

// Each test gets a freshly set up base fixture, the utility in two forms (the plain component and
// its typed interface) and a temporary folder of its own for the files it writes.
class PxlUtilTest : public pxlttest::PxltComponentTest {
protected:
    // The base set-up runs before the component is made. A failed assertion here makes the test
    // framework skip the test body, so the tests use "util" without checking it again.
    void SetUp() override {
        PxltComponentTest::SetUp();
        component = make("kiv.pxlt.PxlUtil");
        util = IPxlUtil::cast(component);
        ASSERT_NE(util, nullptr);
    }

    // A dictionary file: root "name" and one child per variable (name, type and the rest).
    void writeDictionary(const std::string& file, const std::string& name) {
        // The first variable has no "maxScale", "format" or "default", so whatever a reader
        // reports for these three was filled in by the loader and not read from the file.
        kx::Data root("dictionary");
        root.setValue("name", name);
        kx::Data& real = root.push("var");
        real.setValue("name", std::string("温度"));
        real.setValue("label", std::string("T"));
        real.setValue("type", 2);
        real.setValue("minValue", 1.5);
        real.setValue("array", true);
        kx::Data& text = root.push("var");
        // The name is stored as a number on purpose: the loader is expected to give an empty name
        // here and still keep the variable.
        text.setValue("name", 7);
        text.setValue("type", 3);
        // A fatal assertion leaves only this helper, not the calling test; the test would then go
        // on and fail at its own load check.
        ASSERT_TRUE(root.save(folder.wfile(file)));
    }

    kiv::IComponent* component = nullptr;
    IPxlUtil* util = nullptr;
    kivtest::TempDir folder;
};

TEST_F(PxlUtilTest, HostModeIsUnsetUntilALauncherSetsIt) {
    int kind = 0;
    ASSERT_EQ(kivtest::call(component, "getPxlAppType", kind), kiv::RESULT_OK);
    // 255 is the answer as long as no mode was set, so it differs from mode 0, which is a real
    // setting in the next test.
    EXPECT_EQ(kind, 255);
    int screen = 1;
    ASSERT_EQ(kivtest::call(component, "setPxlAppType", screen), kiv::RESULT_OK);
    Record out;
    kiv::Order order;
    // The mode set through the named call is read back as a property, whose value sits in the
    // record under "_type" and not under the property's own name.
    ASSERT_EQ(component->getProperty("pxlapptype", out, order), kiv::RESULT_OK);
    int stored = 0;
    EXPECT_TRUE(out.getValueByName("_type", stored));
    EXPECT_EQ(stored, 1);
}

TEST_F(PxlUtilTest, MadeTwiceByIdIsOneComponentThatKeepsItsMode) {
    // Mode 0 differs from the unset 255, so reading 0 through the second pointer shows shared
    // state and not a fresh object's default. "kind" starts at -1 to expose a read that writes
    // nothing.
    ASSERT_EQ(util->setAppType(0), kiv::RESULT_OK);
    kiv::IComponent* again = kiv::createComponent("kiv.pxlt.PxlUtil", nullptr);
    EXPECT_EQ(again, component);
    int kind = -1;
    IPxlUtil::cast(again)->getAppType(kind);
    EXPECT_EQ(kind, 0);
}

TEST_F(PxlUtilTest, SubPropertyKeysAreExactlyTheTwenty) {
    struct Case {
        const wchar_t* key;
        bool member;
    };
    // The match is exact: a wrong letter case, a trailing space, a mere beginning such as "PEN"
    // and the empty text are all refused. The table samples the keys and does not list all twenty.
    const Case cases[] = {
        {L"pxlproperty.PEN_COLOR", true},      {L"pxlproperty.RECT_HEIGHT", true},
        {L"pxlproperty.FONT_STRIKEOUT", true}, {L"pxlproperty.FONT_KERNING", false},
        {L"pxlproperty.PEN", false},           {L"pxlproperty.pen_color", false},
        {L"pxlproperty.PEN_COLOR ", false},    {L"", false},
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of the expected answer, so a call that returns without
        // writing it fails. A key that is not a member still answers RESULT_OK; only the flag
        // tells.
        bool member = !c.member;
        ASSERT_EQ(util->isSubPropertyKey(c.key, member), kiv::RESULT_OK);
        // Copying wide characters one by one into a narrow string is enough here because the keys
        // in the table are plain ASCII.
        EXPECT_EQ(member, c.member) << std::string(c.key, c.key + std::wcslen(c.key));
    }
}

TEST_F(PxlUtilTest, ListsEveryDictionaryFileWithoutHidingOneByAnother) {
    for (const char* name : {"a.dic", "a.tdic", "x.y.dic", "B.DIC", "notes.txt"}) {
        // Empty files will do, since the listing depends on file names alone. The temporary stream
        // closes at the end of the statement, so each file exists before the listing runs.
        std::ofstream(folder.file(name)) << "";
    }
    Record out;
    ASSERT_EQ(util->listDictionaries(std::filesystem::path(folder.path()).wstring(), out),
              kiv::RESULT_OK);
    struct Row {
        const char* keyword;
        const wchar_t* name;
        const wchar_t* fileName;
        const wchar_t* type;
    };
    // The keyword is normally the file name up to its last dot, so "x.y.dic" gives "x.y". "a.dic"
    // and "a.tdic" would both give "a", so the second is keyed by its whole file name while its
    // "name" stays "a". The suffix matches in any case but is reported as spelled, and "notes.txt"
    // is left out, which makes four.
    const Row rows[] = {{"B", L"B", L"B.DIC", L"DIC"},
                        {"a", L"a", L"a.dic", L"dic"},
                        {"a.tdic", L"a", L"a.tdic", L"tdic"},
                        {"x.y", L"x.y", L"x.y.dic", L"dic"}};
    EXPECT_EQ(out.count(), 4u);
    for (const Row& row : rows) {
        const Record& child = out.const_at(row.keyword);
        ASSERT_TRUE(child.isValid()) << row.keyword;
        EXPECT_EQ(child.getValueByName("name").toWString(), row.name) << row.keyword;
        EXPECT_EQ(child.getValueByName("fileName").toWString(), row.fileName) << row.keyword;
        EXPECT_EQ(child.getValueByName("type").toWString(), row.type) << row.keyword;
    }
    // A folder that does not exist counts as an empty one: the answer is RESULT_OK with no
    // children, unlike a missing dictionary file, which answers RESULT_NONE.
    Record missing;
    EXPECT_EQ(util->listDictionaries(L"/nonexistent/kiv", missing), kiv::RESULT_OK);
    EXPECT_EQ(missing.count(), 0u);
}

TEST_F(PxlUtilTest, DictionaryVariablesCarryTheValuesOfTheirType) {
    struct Case {
        const char* file;
        bool arrayAndDefault;
    };
    // The last suffix decides, and here its letter case matters: only a lower-case "dic" brings
    // "array" and "default". "station.old.dic" shows that an earlier dot changes nothing, and
    // "station.DIC" is loaded but goes without the two values.
    const Case cases[] = {{"station.dic", true},
                          {"station.old.dic", true},
                          {"station.tdic", false},
                          {"station.DIC", false}};
    for (const Case& c : cases) {
        // The same content is written under each name, so a difference between the cases can come
        // only from the file name.
        writeDictionary(c.file, "站点");
        Record out;
        ASSERT_EQ(util->loadDictionary(folder.wfile(c.file), out), kiv::RESULT_OK) << c.file;
        EXPECT_EQ(out.getValueByName("name").toWString(), L"站点");
        ASSERT_EQ(out.count(), 2u) << c.file;
        const Record& real = out.const_at(0u);
        EXPECT_EQ(real.getValueByName("name").toWString(), L"温度");
        int type = 0;
        real.getValueByName("type", type);
        EXPECT_EQ(type, 2);
        double minValue = 0;
        EXPECT_TRUE(real.getValueByName("minValue", minValue));
        EXPECT_EQ(minValue, 1.5);
        // The file has no "maxScale". Starting at -1 proves that the loader itself wrote the 0.0.
        double maxScale = -1;
        EXPECT_TRUE(real.getValueByName("maxScale", maxScale));
        EXPECT_EQ(maxScale, 0.0);
        EXPECT_TRUE(real.getValueByName("format").isValid());
        // "array" is in the file in all four cases and yet is missing for two of them, while
        // "default" is never in the file and yet appears for the other two.
        EXPECT_EQ(real.getValueByName("array").isValid(), c.arrayAndDefault) << c.file;
        EXPECT_EQ(real.getValueByName("default").isValid(), c.arrayAndDefault) << c.file;
        const Record& text = out.const_at(1u);
        EXPECT_EQ(text.getValueByName("name").toWString(), L"");  // stored as a number
        // A variable of type 3 gets neither range nor format, whereas the one of type 2 above gets
        // a "format" that its file entry lacks.
        EXPECT_FALSE(text.getValueByName("minValue").isValid());
        EXPECT_FALSE(text.getValueByName("format").isValid());
    }
    // One record serves both failing loads, so the final count shows that neither an empty path
    // nor a missing file adds anything to it.
    Record untouched;
    EXPECT_EQ(util->loadDictionary(L"", untouched), kiv::RESULT_NONE);
    EXPECT_EQ(util->loadDictionary(folder.wfile("none.dic"), untouched), kiv::RESULT_NONE);
    EXPECT_EQ(untouched.count(), 0u);
}

TEST_F(PxlUtilTest, ColourListsKeepTheirOrderAndTexts) {
    kx::Data root("colors");
    root.setValue("name", std::string("调色板"));
    kx::Data& system = root.push("system");
    // Both entries carry the tag "c"; in the loaded list they are keyed by their "name" instead,
    // so the first is found as "red".
    system.push("c").setValue("name", std::string("red")).setValue("color", std::string("#f00"));
    system.push("c")
        .setValue("name", std::string("blue"))
        .setValue("color", std::string("0,0,255"));
    ASSERT_TRUE(root.save(folder.wfile("colors.dat")));
    Record out;
    ASSERT_EQ(util->loadColorLists(folder.wfile("colors.dat"), out), kiv::RESULT_OK);
    EXPECT_EQ(out.getValueByName("name").toWString(), L"调色板");
    const Record& listed = out.const_at("system");
    ASSERT_EQ(listed.count(), 2u);
    EXPECT_EQ(listed.const_at(0u).keyword(), "red");
    // The colour stays the text it was in the file, here "0,0,255"; it is not brought to the "#"
    // form of its neighbour.
    EXPECT_EQ(listed.const_at(1u).getValueByName("color").toString(), "0,0,255");
    // The file has no "user" group, but the result still holds an empty one, so readers can use
    // both lists without asking first.
    EXPECT_TRUE(out.const_at("user").isValid());
    EXPECT_EQ(out.const_at("user").count(), 0u);

    Record unread;
    EXPECT_EQ(util->loadColorLists(folder.wfile("none.dat"), unread), kiv::RESULT_OK);
    EXPECT_EQ(unread.count(), 0u);
}

TEST_F(PxlUtilTest, SettingsRoundTripThroughTheSharedStore) {
    ASSERT_EQ(util->setLibraryPaths(L"/库/lib", L""), kiv::RESULT_OK);
    ASSERT_EQ(util->setLastProject(L"/工程/一"), kiv::RESULT_OK);
    std::wstring library;
    // The old text makes sure that the empty system path is really written by the read and not
    // just left alone.
    std::wstring system = L"stale";
    std::wstring project;
    std::wstring read;
    ASSERT_EQ(kivtest::call(component, "readLibraryPaths", library, system), kiv::RESULT_OK);
    ASSERT_EQ(kivtest::call(component, "readProjectRoot", project), kiv::RESULT_OK);
    EXPECT_EQ(library, L"/库/lib");
    EXPECT_EQ(system, L"");
    EXPECT_EQ(project, L"/工程/一");
    EXPECT_TRUE(std::filesystem::exists(kiv::platform::dataFolder() + "/PxlSystem.ini"));
}

// Folders typed into the file by hand (UTF-8, as every editor writes it) read back as written,
// also under a locale of another code page.
TEST_F(PxlUtilTest, AHandWrittenSettingsFileReadsItsFoldersAsWritten) {
    QTextCodec* locale = QTextCodec::codecForLocale();
    // Under this codec each byte is one character, so the three UTF-8 bytes of "库" would come back
    // as three wrong characters if the settings were read with the locale's codec.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    // The locale codec is global to the process. Restoring it in a destructor also covers the
    // early return of a failed assertion, so later tests keep their codec.
    struct Restore {
        QTextCodec* codec;
        ~Restore() { QTextCodec::setCodecForLocale(codec); }
    } restore{locale};
    std::filesystem::create_directories(kiv::platform::dataFolder());
    {
        // Truncating drops settings that an earlier test stored, and the inner block closes the
        // stream so that the text is on disk before the utility reads it.
        std::ofstream file(kiv::platform::dataFolder() + "/PxlSystem.ini", std::ios::trunc);
        ASSERT_TRUE(file.good());
        file << "[General]\nlib=/用户/图元库\nsys=/系统\n";
    }
    std::wstring library;
    std::wstring system;
    ASSERT_EQ(kivtest::call(component, "readLibraryPaths", library, system), kiv::RESULT_OK);
    EXPECT_EQ(library, L"/用户/图元库");
    EXPECT_EQ(system, L"/系统");
}

TEST_F(PxlUtilTest, ScriptConfigIsTheUtilitysOwnRecord) {
    kiv::data::RecordRef first;
    kiv::data::RecordRef second;
    ASSERT_EQ(util->scriptConfig(first), kiv::RESULT_OK);
    ASSERT_EQ(util->scriptConfig(second), kiv::RESULT_OK);
    // The value is written through one reference and read through the other, which works only if
    // both refer to the same record and not to copies.
    first.record().setValueByName("probe", 1, true);
    int probe = 0;
    EXPECT_TRUE(second.record().getValueByName("probe", probe));
    EXPECT_EQ(probe, 1);
}

// The shipped configuration carries the tips the completion reads; without a file the
// record is empty and the utility works on.
TEST_F(PxlUtilTest, TheScriptConfigurationCarriesTooltipsOrStaysEmpty) {
    kivtest::useRunTreeLibrary();
    auto* impl = dynamic_cast<kiv::pxlt::PxlUtilImpl*>(component);
    ASSERT_NE(impl, nullptr);
    impl->loadScriptConfig();
    // This reference is taken once and used again after the second load, so it also shows that
    // reloading changes the utility's record in place.
    kiv::data::RecordRef config;
    ASSERT_EQ(util->scriptConfig(config), kiv::RESULT_OK);
    std::wstring tip;
    EXPECT_TRUE(config.record().const_atPathBy("this.update", '.').getValueByName("tooltips", tip));
    EXPECT_FALSE(tip.empty());
    EXPECT_TRUE(config.record().const_atPathBy("Object.setProperty", '.').isValid());

    // The present target of the alias is kept so that it can be put back after the load that must
    // find no file.
    std::wstring library;
    ASSERT_TRUE(kiv::getResourceUrl(L":lib", library, false));
    kiv::appendResourceAlias(L"lib", folder.wfile("nothing here"));
    impl->loadScriptConfig();
    // The alias is restored before the checks, so a failing one cannot leave it pointing at the
    // missing folder.
    kiv::appendResourceAlias(L"lib", library);
    // An empty record means that the failed load also cleared the tips read by the first one.
    EXPECT_EQ(config.record().count(), 0u);
    int kind = 0;
    EXPECT_EQ(util->getAppType(kind), kiv::RESULT_OK);
}

}  // namespace
