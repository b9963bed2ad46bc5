// Alarm definitions read from a variable's "warning" record: kinds against value kinds, value
// and fault number pairs, thresholds with dead bands, delays and switch kinds.

#include <gtest/gtest.h>

#include <string>

#include "kiv.dkmkernel/dictionary/warningdefine.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/data/record.h"

namespace {

using kiv::data::Record;
using kiv::dkmkernel::WarningDefine;

// Carries back what one call of parseWarningDefine produced, so a case can compare the return
// value, the enabled flag, the error text and the filled definition side by side. The flags start
// false and the text empty, so a true flag or an error line seen by a test was written by the
// parser.
struct Parsed {
    bool ok = false;
    bool enabled = false;
    std::wstring errors;
    WarningDefine define;
};

// Builds the record from text first; a text that does not load is reported with its content but
// does not stop the test. The variable is called v in each call, which is the name the expected
// error lines contain. The default value kind is double because the limit, deviation and change
// rate kinds accept it.
Parsed parse(const std::string& text, int valueKind = kiv::dkmkernel::kValueDouble) {
    Record record;
    EXPECT_TRUE(record.loadFromString(text)) << text;
    Parsed out;
    out.ok = kiv::dkmkernel::parseWarningDefine(record, valueKind, L"v", out.define, out.enabled,
                                                out.errors);
    return out;
}

TEST(WarningDefine, KindsMustFitTheValueKind) {
    struct Case {
        const char* text;
        int valueKind;
        bool ok;
        int kind;
        const wchar_t* errors;
    };
    using namespace kiv::dkmkernel;
    // A refused row leaves the kind at 0, whatever number the text gave: kind 1 on a bool is
    // reported as a mismatch and define.kind stays 0. Kind 5 is the odd one: with a module named
    // it is accepted, yet the kind still reads 0, so a kind of 0 alone does not mean failure.
    const Case cases[] = {
        {"warning{ '报警类别'=1 }", kValueDouble, true, 1, L""},
        {"warning{ '报警类别'=1 }", kValueInt32, true, 1, L""},
        {"warning{ '报警类别'=1 }", kValueUInt32, true, 1, L""},
        {"warning{ '报警类别'=1 }", kValueBool, false, 0, L"变量:v 报警类别与数据类型不匹配。\n"},
        {"warning{ '报警类别'=2 }", kValueInt32, true, 2, L""},
        {"warning{ '报警类别'=3 }", kValueDouble, true, 3, L""},
        {"warning{ '报警类别'=4 }", kValueBool, true, 4, L""},
        {"warning{ '报警类别'=4 }", kValueInt32, false, 0, L"变量:v 报警类别与数据类型不匹配。\n"},
        {"warning{ '报警类别'=5 '报警处理模块'='m' }", kValueString, true, 0, L""},
        {"warning{ '报警类别'=5 }", kValueDouble, false, 0, L"变量:v 报警处理模块属性为空。\n"},
        {"warning{ }", kValueDouble, false, 0, L"变量:v 错误的报警类别：0。\n"},
        {"warning{ '报警类别'=9 }", kValueDouble, false, 0, L"变量:v 错误的报警类别：9。\n"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text, c.valueKind);
        EXPECT_EQ(parsed.ok, c.ok) << c.text << " " << c.valueKind;
        // The enabled flag has to agree with the return value, so a definition that was refused
        // cannot leave its variable with an active alarm.
        EXPECT_EQ(parsed.enabled, c.ok) << c.text << " " << c.valueKind;
        EXPECT_EQ(parsed.define.kind, c.kind) << c.text << " " << c.valueKind;
        // Compared as a whole, with the closing line break, so an extra or repeated error line
        // fails too.
        EXPECT_EQ(parsed.errors, c.errors) << c.text << " " << c.valueKind;
    }
}

// A value without its fault number, or the reverse, is one line each; the other keys are
// still read.
TEST(WarningDefine, ValuesAndFaultNumbersComeInPairs) {
    // Low-low has a value but no number, low and high-high have a number but no value, and high
    // has both. That gives three error lines in the order low-low, low, high-high, and none for
    // high.
    const Parsed limits = parse(R"(warning{ '报警类别'=1 '报警限'{
        '低低界限值'=1 '低报警故障编号'=2 '高界限值'=9 '高报警故障编号'=3 '高高报警故障编号'=4 } })");
    EXPECT_FALSE(limits.ok);
    EXPECT_EQ(limits.errors,
              L"变量:v低低报警设置错误。\n变量:v低报警设置错误。\n变量:v高高报警设置错误。\n");
    // One broken pair does not throw away a complete one: high is stored although the parse as a
    // whole failed.
    EXPECT_TRUE(limits.define.limits[kiv::dkmkernel::kHigh].present);

    // The two halves are broken in opposite ways, the small deviation lacking its number and the
    // large one its value; both are reported alike.
    const Parsed deviations =
        parse("warning{ '报警类别'=2 '偏差报警'{ '小偏差值'=1 '大偏差值报警故障编号'=5 } }");
    EXPECT_EQ(deviations.errors, L"变量:v小偏差值报警设置错误。\n变量:v大偏差值报警设置错误。\n");
    const Parsed rate = parse("warning{ '报警类别'=3 '变化率报警'{ '变化率'=1 } }");
    EXPECT_EQ(rate.errors, L"变量:v变化率报警设置错误。\n");
    EXPECT_TRUE(
        parse("warning{ '报警类别'=3 '变化率报警'{ '变化率'=1 '变化率报警故障编号'=2 } }").ok);
}

TEST(WarningDefine, ThresholdsLieOneDeadBandBeyondAndBeforeTheLimit) {
    struct Case {
        const char* band;
        double highEnter, highLeave, lowEnter, lowLeave;
    };
    // Worked through for the first row: with a band of 2 the high limit of 100 is entered at 100 +
    // 2 = 102 and left at 100 - 2 = 98, while the low limit of 10 is entered at 10 - 2 = 8 and
    // left at 10 + 2 = 12. A negative band counts as zero instead of swapping the two thresholds,
    // and so does a missing one.
    const Case cases[] = {
        {"'死区界限值'=2", 102, 98, 8, 12},
        {"'死区界限值'=0", 100, 100, 10, 10},
        {"'死区界限值'=-3", 100, 100, 10, 10},
        {"", 100, 100, 10, 10},
    };
    for (const Case& c : cases) {
        const Parsed parsed =
            parse(std::string("warning{ '报警类别'=1 '报警限'{ '高界限值'=100 "
                              "'高报警故障编号'=7 '低界限值'=10 '低报警故障编号'=8 ") +
                  c.band + " } }");
        ASSERT_TRUE(parsed.ok) << c.band;
        const auto& limits = parsed.define.limits;
        EXPECT_EQ(limits[kiv::dkmkernel::kHigh].enter, c.highEnter) << c.band;
        EXPECT_EQ(limits[kiv::dkmkernel::kHigh].leave, c.highLeave) << c.band;
        EXPECT_EQ(limits[kiv::dkmkernel::kLow].enter, c.lowEnter) << c.band;
        EXPECT_EQ(limits[kiv::dkmkernel::kLow].leave, c.lowLeave) << c.band;
        EXPECT_EQ(limits[kiv::dkmkernel::kHigh].code, 7);
        // A limit the text does not mention stays absent and its threshold stays 0, so readers
        // have to look at present before they use enter.
        EXPECT_FALSE(limits[kiv::dkmkernel::kHighHigh].present);
        EXPECT_EQ(limits[kiv::dkmkernel::kHighHigh].enter, 0);
    }
    // Deviations are stored in single precision and both measured upwards.
    const Parsed deviation = parse(
        "warning{ '报警类别'=2 '偏差报警'{ '小偏差值'=10 '小偏差值报警故障编号'=1 '死区界限值'=0.5 "
        "'目标值'=40 '延迟时间'=300 } }");
    ASSERT_TRUE(deviation.ok);
    // 10 + 0.5 and 10 - 0.5 are both exact in single precision, so a plain equality is enough
    // here.
    EXPECT_EQ(deviation.define.deviations[0].enter, 10.5f);
    EXPECT_EQ(deviation.define.deviations[0].leave, 9.5f);
    EXPECT_TRUE(deviation.define.deviationDelayOn);
    EXPECT_EQ(deviation.define.targetValue, 40.0);
}

TEST(WarningDefine, DelaysOfZeroOrLessMeanNoDelay) {
    const Parsed parsed = parse(R"(warning{ '报警类别'=1 '报警限'{
        '低低限延时时间'=0 '低限延时时间'=-5 '高限延时时间'=1 } })");
    // Delays alone are accepted: a limit with neither value nor fault number is not a broken pair.
    ASSERT_TRUE(parsed.ok);
    EXPECT_FALSE(parsed.define.limits[kiv::dkmkernel::kLowLow].delayOn);
    EXPECT_FALSE(parsed.define.limits[kiv::dkmkernel::kLow].delayOn);
    EXPECT_TRUE(parsed.define.limits[kiv::dkmkernel::kHigh].delayOn);
    EXPECT_EQ(parsed.define.limits[kiv::dkmkernel::kHigh].delay, 1);
}

TEST(WarningDefine, TheFirstSwitchKeyPresentDecides) {
    struct Case {
        const char* keys;
        int kind;
        int code;
    };
    // The order of the tests for the keys matters when two are present: off wins over on, and
    // on-to-off wins over off-to-on. With none of the four the parse still succeeds and leaves
    // kind 200 and code -1, so later code has to cope with that pair.
    const Case cases[] = {
        {"'关断报警故障编号'=3 '开通报警故障编号'=4", 0, 3},
        {"'开通报警故障编号'=4", 1, 4},
        {"'由开变为关报警故障编号'=5 '由关变为开报警故障编号'=6", 3, 5},
        {"'由关变为开报警故障编号'=6", 2, 6},
        {"'延迟时间'=100", 200, -1},
    };
    for (const Case& c : cases) {
        // The value kind must be bool here, because kind 4 is refused for a number before the
        // switch keys could count.
        const Parsed parsed =
            parse(std::string("warning{ '报警类别'=4 '开关量报警'{ ") + c.keys + " } }",
                  kiv::dkmkernel::kValueBool);
        ASSERT_TRUE(parsed.ok) << c.keys;
        EXPECT_EQ(parsed.define.switchKind, c.kind) << c.keys;
        EXPECT_EQ(parsed.define.switchCode, c.code) << c.keys;
    }
}

}  // namespace
