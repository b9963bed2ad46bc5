/*
 * Checks how FormatDefineRegistry finds display formats in XML files, by ids such as
 * :fmt_test/units.kg, and follows the files' includes. The tests write small files to a temporary
 * directory, register it under an alias and look formats up, rendering a number where the pattern
 * matters. The registry is one shared instance that keeps what it has loaded, so it is cleared
 * before the directory goes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kiv/resources/resourcepath.h"
#include "kiv/store/formatdefinefile.h"
#include "tempdir.h"

using kiv::DisplayFormat;
using kiv::FormatDefineRegistry;

namespace {

using kivtest::writeFile;

std::string formatFile(const std::string& formats, const std::string& includes) {
    return "<root><formatdefines>" + formats + "</formatdefines><includes>" + includes +
           "</includes></root>";
}

// The texts go into the attributes unescaped, so they must not contain quotes, ampersands or angle
// brackets.
std::string entry(const std::string& name, const std::string& pattern) {
    return "<f name..kiv_wstring=\"" + name + "\" format..kiv_wstring=\"" + pattern + "\"/>";
}

std::string include(const std::string& source) {
    return "<i source..kiv_wstring=\"" + source + "\"/>";
}

// The value added is the one {1:...} refers to: 3 through "{1:%d} kg" gives "3 kg".
std::wstring renderInt(const DisplayFormat& format, int v) {
    std::wstring out;
    DisplayFormat::Job job(format, out);
    kiv::data::Variant value(v);
    job.add(value.type(), value.const_value());
    job.end();
    return out;
}

// Two files that include each other, under an alias of their own (aliases stay registered).
class FormatFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new kivtest::TempDir;
        // units.xml holds kg twice, a pattern without a conversion and an entry without a pattern.
        // more.xml includes units.xml back and also names a file that is not there, which must not
        // spoil the look-up.
        writeFile(dir_->file("units.xml"),
                  formatFile(entry("kg", "{1:%d} kg") + entry("kg", "{1:%d} kilo") +
                                 entry("bad", "{1}") + "<f name..kiv_wstring=\"half\"/>",
                             include(":fmt_test/more")));
        writeFile(dir_->file("more.xml"),
                  formatFile(entry("pcs", "{1:%d} pcs"),
                             include(":fmt_test/units") + include(":fmt_test/none")));
        writeFile(dir_->file("broken.xml"), "<root><formatdefines>");
        // The alias stands for the directory, and the closing slash lets the file name follow it
        // directly.
        kiv::appendResourceAlias(L"fmt_test",
                                 std::wstring(dir_->path().begin(), dir_->path().end()) + L"/");
    }
    static void TearDownTestSuite() {
        FormatDefineRegistry::instance().clear();
        delete dir_;
    }
    // Static because the files are written once and shared by the tests of this suite.
    static kivtest::TempDir* dir_;
};
kivtest::TempDir* FormatFiles::dir_ = nullptr;

TEST_F(FormatFiles, FindsThroughIncludeCycleAndLaterEntryWins) {
    // The second kg entry gives "kilo". Looking it up through more.xml has to cross the include
    // back to units.xml, and the cycle must still end.
    const DisplayFormat& kg = FormatDefineRegistry::findFormat(L":fmt_test/units.kg");
    ASSERT_TRUE(kg.isValid());
    EXPECT_EQ(kg.name(), L"kg");
    EXPECT_EQ(renderInt(kg, 3), L"3 kilo");
    EXPECT_EQ(renderInt(FormatDefineRegistry::findFormat(L":fmt_test/units.pcs"), 4), L"4 pcs");
    EXPECT_EQ(renderInt(FormatDefineRegistry::findFormat(L":fmt_test/more.kg"), 5), L"5 kilo");
    // Loaded once: both look-ups answer the same format.
    EXPECT_EQ(&FormatDefineRegistry::findFormat(L":fmt_test/more.kg"), &kg);
}

TEST_F(FormatFiles, MissesGiveNil) {
    const DisplayFormat& nil = DisplayFormat::nil();
    // These ids fail in different ways: no such entry, an entry without a pattern, a missing or
    // empty name, an absent or malformed file, no leading colon, or a path with two dots. Each
    // must give the one shared nil object, hence the comparison of addresses. The id's length in
    // the message helps to tell which one failed.
    for (const wchar_t* id : {L":fmt_test/units.none", L":fmt_test/units.half", L":fmt_test/units",
                              L":fmt_test/units.", L":fmt_test/absent.kg", L":fmt_test/broken.kg",
                              L"fmt_test/units.kg", L"", L".kg", L":fmt_test/../units.kg"}) {
        EXPECT_EQ(&FormatDefineRegistry::findFormat(id), &nil) << std::wstring(id).size();
    }
}

TEST_F(FormatFiles, RejectedPatternStillGivesEmptyFormat) {
    // The entry exists but its pattern was refused, so the format is valid and empty. A caller can
    // tell this from an unknown name, which gives nil.
    const DisplayFormat& bad = FormatDefineRegistry::findFormat(L":fmt_test/units.bad");
    EXPECT_TRUE(bad.isValid());
    EXPECT_TRUE(bad.empty());
}

TEST(FormatFileChain, StopsAtIncludeDepthLimit) {
    kivtest::TempDir dir;
    // The format sits in the last file, reached from c0 after limit + 4 includes, so the search
    // has to give up before it gets there.
    const int files = FormatDefineRegistry::kMaxIncludeDepth + 5;
    for (int i = 0; i < files; ++i) {
        writeFile(dir.file("c" + std::to_string(i) + ".xml"),
                  formatFile(i + 1 == files ? entry("deep", "{1:%d}") : std::string(),
                             include(":fmt_chain/c" + std::to_string(i + 1))));
    }
    kiv::appendResourceAlias(L"fmt_chain",
                             std::wstring(dir.path().begin(), dir.path().end()) + L"/");
    EXPECT_EQ(&FormatDefineRegistry::findFormat(L":fmt_chain/c0.deep"), &DisplayFormat::nil());
    FormatDefineRegistry::instance().clear();
}

}  // namespace
