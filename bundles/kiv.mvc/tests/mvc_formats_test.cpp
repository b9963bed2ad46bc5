// The formatters and validators: settings from attribute lists, bounded printing with formats
// from definitions, the number readers of typed text and the Qt validators they hand out.

#include <gtest/gtest.h>

#include <QDate>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegExpValidator>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kiv.gui/input/iformats.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kivtest/commalocale.h"
#include "mvctesting.h"

namespace {

using kiv::data::Record;
using kiv::data::Variant;
using kiv::gui::IFormator;
using kiv::gui::IValidator;

// Turns text such as (precise 2)(displaylength 3) into the record that setAttribute takes. Text
// that does not parse is reported, but a record is returned even then, so callers may dereference
// the result without a check.
std::unique_ptr<Record> settingsOf(const std::wstring& text) {
    auto settings = std::make_unique<Record>();
    EXPECT_TRUE(kiv::mvc::parseAttributeList(text, *settings))
        << QString::fromStdWString(text).toStdString();
    return settings;
}

// owner() gives the address of the Qt object as an integer, which has to be turned back into a
// QObject pointer before qobject_cast can check the class. The cast answers null when the object
// is of another class. The pointer is borrowed from the validator and must not be deleted.
template <class Q>
Q* qtValidatorOf(IValidator* validator) {
    return qobject_cast<Q*>(
        reinterpret_cast<QObject*>(static_cast<std::uintptr_t>(validator->owner())));
}

class MvcFormats : public mvctest::MvcTest {
protected:
    // Makes a formatter and applies the settings, an empty list included, so that the default
    // cases go through setAttribute as well. Null comes back after a recorded failure, which is
    // why the callers assert the result.
    IFormator* formator(const char* id, const std::wstring& settings) {
        IFormator* made = IFormator::cast(make(id));
        EXPECT_NE(made, nullptr) << id;
        if (made != nullptr) {
            EXPECT_EQ(made->setAttribute(*settingsOf(settings)), kiv::RESULT_OK);
        }
        return made;
    }
    // Applies no settings, unlike formator above, because some tests check what a validator does
    // before its first setting.
    IValidator* validator(const char* id) {
        IValidator* made = IValidator::cast(make(id));
        EXPECT_NE(made, nullptr) << id;
        return made;
    }
};

// One formatter run. The output text is preset to kept, so an expected text of kept means it was
// not written, while an empty one means it was cleared. The result is a separate matter: 3 can
// come with an empty or an untouched text.
struct FormatCase {
    const char* name;
    const char* id;
    std::wstring settings;
    Variant value;
    int result;
    std::wstring text;
};

TEST_F(MvcFormats, FormattersPrintWithUsableFormatsAndFallBackOtherwise) {
    // A format is used when it holds exactly one conversion of the fitting kind; otherwise the
    // default printing takes over. In '%% %+i pcs' the doubled sign is literal text, so one
    // conversion is left and 7 gives "% +7 pcs", while '%d%d' has two and is refused. The width in
    // '%05d' includes the sign, so -5 gives -0005. A display length of 3 caps 12345.678 at three
    // significant digits, 1.23e+04. With precision 2, -3.14159 keeps two significant digits, -3.1,
    // where positive 3.14159 prints as 3.14.
    const std::vector<FormatCase> cases = {
        {"integer default", "kiv.mvc.IntegerFormator", L"", Variant(-5), 3, L"-5"},
        {"integer padded", "kiv.mvc.IntegerFormator", L"(format '%05d')", Variant(-5), 3, L"-0005"},
        {"integer with literal text", "kiv.mvc.IntegerFormator", L"(format '%% %+i pcs')",
         Variant(7), 3, L"% +7 pcs"},
        {"integer %s refused", "kiv.mvc.IntegerFormator", L"(format '%s')", Variant(-5), 3, L"-5"},
        {"integer %n refused", "kiv.mvc.IntegerFormator", L"(format '%n')", Variant(-5), 3, L"-5"},
        {"integer two conversions", "kiv.mvc.IntegerFormator", L"(format '%d%d')", Variant(-5), 3,
         L"-5"},
        {"integer double conversion", "kiv.mvc.IntegerFormator", L"(format '%f')", Variant(-5), 3,
         L"-5"},
        {"integer width past the buffer", "kiv.mvc.IntegerFormator", L"(format '%2000d')",
         Variant(1), 3, L""},
        {"integer of no number", "kiv.mvc.IntegerFormator", L"", Variant(L"abc"), 3, L""},
        {"double without precision", "kiv.mvc.DoubleFormator", L"", Variant(0.1), 3, L"0.1"},
        {"double without precision in exponent form", "kiv.mvc.DoubleFormator", L"",
         Variant(1234567.0), 3, L"1.23457e+06"},
        {"double small magnitude", "kiv.mvc.DoubleFormator", L"(precise 1)(displaylength 8)",
         Variant(0.001), 3, L"0.001"},
        {"double unit magnitude", "kiv.mvc.DoubleFormator", L"(precise 1)(displaylength 8)",
         Variant(2.0), 3, L"2"},
        {"double large magnitude", "kiv.mvc.DoubleFormator", L"(precise 2)", Variant(12345.678), 3,
         L"12345.678"},
        {"double capped by display length", "kiv.mvc.DoubleFormator",
         L"(precise 2)(displaylength 3)", Variant(12345.678), 3, L"1.23e+04"},
        {"double negative gets no magnitude", "kiv.mvc.DoubleFormator", L"(precise 2)",
         Variant(-3.14159), 3, L"-3.1"},
        {"double zero", "kiv.mvc.DoubleFormator", L"(precise 2)", Variant(0.0), 3, L"0"},
        {"double own format", "kiv.mvc.DoubleFormator", L"(format '%.3f kg')", Variant(2.5), 3,
         L"2.500 kg"},
        {"double %s refused", "kiv.mvc.DoubleFormator", L"(format '%s')(precise 2)",
         Variant(3.14159), 3, L"3.14"},
        {"double integer conversion refused", "kiv.mvc.DoubleFormator", L"(format '%d')",
         Variant(0.5), 3, L"0.5"},
        {"double of a text number", "kiv.mvc.DoubleFormator", L"", Variant(L"1.5"), 3, L"1.5"},
        {"double of no number", "kiv.mvc.DoubleFormator", L"", Variant(L"abc"), 0, L"kept"},
        {"date of a julian day", "kiv.mvc.DateFormator", L"", Variant(2451545), 3, L"2000-01-01"},
        {"date value", "kiv.mvc.DateFormator", L"", Variant(kiv::Date(2022, 1, 1)), 3,
         L"2022-01-01"},
        {"date with a pattern", "kiv.mvc.DateFormator", L"(format 'dd.MM.yyyy')",
         Variant(kiv::Date(2022, 1, 1)), 3, L"01.01.2022"},
        {"date of a text", "kiv.mvc.DateFormator", L"", Variant(L"2022-01-01"), 3, L""},
        {"text unchanged", "kiv.mvc.StringFormator", L"", Variant(L"x"), 3, L"kept"},
    };
    for (const FormatCase& c : cases) {
        IFormator* made = formator(c.id, c.settings);
        ASSERT_NE(made, nullptr) << c.name;
        // Preset anew in every round, so that no case can pass on the text the case before it left
        // behind.
        std::wstring text = L"kept";
        EXPECT_EQ(made->format(c.value, text), c.result) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(MvcFormats, ASecondSettingKeepsWhatItDoesNotNameButResetsTheDisplayLength) {
    IFormator* made = formator("kiv.mvc.DoubleFormator", L"(precise 2)(displaylength 3)");
    ASSERT_NE(made, nullptr);
    // The list names neither setting. The precision of 2 survives, but the display length does
    // not: under a cap of 3 the number would still print as 1.23e+04.
    ASSERT_EQ(made->setAttribute(*settingsOf(L"(other 1)")), kiv::RESULT_OK);
    std::wstring text;
    ASSERT_EQ(made->format(Variant(12345.678), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"12345.678");
}

TEST_F(MvcFormats, PrintingIgnoresTheUsersDecimalComma) {
    // Holds a locale with a decimal comma for as long as the object lives, so it has to stay in
    // scope until the last check. A machine without such a locale skips the test, since nothing
    // could be shown there.
    kivtest::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma";
    IFormator* made = formator("kiv.mvc.DoubleFormator", L"");
    ASSERT_NE(made, nullptr);
    std::wstring text;
    ASSERT_EQ(made->format(Variant(0.5), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"0.5");
    IValidator* real = validator("kiv.mvc.DoubleValidator");
    double value = 0;
    // Reading needs the check as much as printing does: a conversion that followed the locale
    // would stop at the point and give 2.
    ASSERT_EQ(real->toDouble(Variant(L"2.75"), value), kiv::RESULT_OK);
    EXPECT_EQ(value, 2.75);
}

TEST_F(MvcFormats, TheDoubleValidatorTakesItsRangeAndDecimals) {
    IValidator* made = validator("kiv.mvc.DoubleValidator");
    ASSERT_NE(made, nullptr);
    std::wstring text = L"kept";
    // Before any setting the call succeeds but writes an empty text, so the preset kept is gone.
    ASSERT_EQ(made->format(Variant(1.0), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"") << "no display format before the settings";
    ASSERT_EQ(made->setAttribute(*settingsOf(L"(range 0 100.5)(precise 2)")), kiv::RESULT_OK);
    // This pointer is fetched once and used after every later setAttribute call. The validator
    // therefore has to change its Qt object in place; replacing it would leave this pointer, and a
    // line edit that installed it, dangling.
    auto* qt = qtValidatorOf<QDoubleValidator>(made);
    ASSERT_NE(qt, nullptr);
    EXPECT_TRUE(made->isReady());
    EXPECT_EQ(qt->bottom(), 0.0);
    EXPECT_EQ(qt->top(), 100.5);
    EXPECT_EQ(qt->decimals(), 2);
    // validate takes the text and the position by reference and may change them, so both have to
    // be variables.
    QString typed = QStringLiteral("3.14");
    int position = 0;
    EXPECT_NE(qt->validate(typed, position), QValidator::Invalid);
    typed = QStringLiteral("3.145");
    // 3.145 lies inside the range of 0 to 100.5 but has three decimals where two are allowed.
    EXPECT_EQ(qt->validate(typed, position), QValidator::Invalid);
    ASSERT_EQ(made->format(Variant(3.14159), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"3.14");
    text = L"kept";
    // The integer 3 is not formatted, yet the call still answers OK. A caller cannot tell from the
    // result alone that the text was written.
    ASSERT_EQ(made->format(Variant(3), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"kept") << "only doubles are formatted";
    // Naming only the minimum moves the bottom to -1 and leaves the top at 100.5. The precision
    // behaves differently: it is not named here and is lost, so 0.5 prints with the six decimals
    // that printf uses by default.
    ASSERT_EQ(made->setAttribute(*settingsOf(L"(min -1)")), kiv::RESULT_OK);
    EXPECT_EQ(qt->bottom(), -1.0);
    EXPECT_EQ(qt->top(), 100.5);
    ASSERT_EQ(made->format(Variant(0.5), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"0.500000") << "the precision goes with every setting";
    ASSERT_EQ(made->setAttribute(*settingsOf(L"(precise -3)")), kiv::RESULT_OK);
    ASSERT_EQ(made->format(Variant(0.5), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"0.500000") << "a negative precision prints as none";
}

TEST_F(MvcFormats, TheIntegerValidatorTakesInt32LimitsAndHandsOutItsQtValidator) {
    IValidator* made = validator("kiv.mvc.IntegerValidator");
    ASSERT_NE(made, nullptr);
    // 1 is a whole number and is taken. 9.5 is not, so the top stays where a newly made
    // QIntValidator has it instead of being cut to 9.
    ASSERT_EQ(made->setAttribute(*settingsOf(L"(min 1)(max 9.5)")), kiv::RESULT_OK);
    auto* qt = qtValidatorOf<QIntValidator>(made);
    ASSERT_NE(qt, nullptr) << "a line edit installs it";
    EXPECT_EQ(qt->bottom(), 1);
    EXPECT_EQ(qt->top(), QIntValidator().top()) << "a double max is ignored";
    ASSERT_EQ(made->setAttribute(*settingsOf(L"(range 3 7)")), kiv::RESULT_OK);
    EXPECT_EQ(qt->bottom(), 3);
    EXPECT_EQ(qt->top(), 7);
    std::wstring text;
    ASSERT_EQ(made->format(Variant(-12), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"-12");
    // The value lies above the largest signed 32-bit integer, 2147483647. Read as signed it would
    // print as -294967296, so unsigned values need their own path.
    ASSERT_EQ(made->format(Variant(4000000000u), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"4000000000");
    text = L"kept";
    ASSERT_EQ(made->format(Variant(1.5), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"kept");
}

// Selects which of the validator's three number readers a case calls.
enum class Reading { Double, Int, UInt };

// One number read from text. The expected value is a double for all three readers, which is exact
// for every 32-bit integer, signed or not.
struct ReadCase {
    const char* name;
    const char* id;
    Reading reading;
    Variant text;
    int result;
    double value;  // what toDouble, toInt or toUInt gave, or the untouched 99
};

TEST_F(MvcFormats, TypedTextReadsAsTheValidatorsNumbers) {
    // The readers treat prefixes differently: toInt reads 010 as decimal 10, while toUInt reads it
    // as octal 8 and 0x10 as 16. Text that merely starts with a number is accepted up to the first
    // unfit character, so 12abc gives 12. Text without a number still answers 3 and gives 0, so
    // success does not prove that a number was there. A value that is not wide text answers 0 and
    // leaves the output alone.
    const std::vector<ReadCase> cases = {
        {"double stops at letters", "kiv.mvc.DoubleValidator", Reading::Double, Variant(L"12abc"),
         3, 12},
        {"double skips blanks", "kiv.mvc.DoubleValidator", Reading::Double, Variant(L"  -0.25"), 3,
         -0.25},
        {"double of nothing", "kiv.mvc.DoubleValidator", Reading::Double, Variant(L"abc"), 3, 0},
        {"double of no text", "kiv.mvc.DoubleValidator", Reading::Double, Variant(5), 0, 99},
        {"int decimal", "kiv.mvc.IntegerValidator", Reading::Int, Variant(L"42x"), 3, 42},
        {"int never octal", "kiv.mvc.IntegerValidator", Reading::Int, Variant(L"010"), 3, 10},
        {"int of no wide text", "kiv.mvc.IntegerValidator", Reading::Int, Variant(std::string("7")),
         0, 99},
        {"uint hexadecimal", "kiv.mvc.IntegerValidator", Reading::UInt, Variant(L"0x10"), 3, 16},
        {"uint octal", "kiv.mvc.IntegerValidator", Reading::UInt, Variant(L"010"), 3, 8},
        {"uint of no text", "kiv.mvc.IntegerValidator", Reading::UInt, Variant(3), 0, 99},
        {"text validator reads no int", "kiv.mvc.StringValidator", Reading::Int, Variant(L"5"), 0,
         99},
        {"text validator reads no double", "kiv.mvc.StringValidator", Reading::Double,
         Variant(L"5"), 0, 99},
    };
    for (const ReadCase& c : cases) {
        IValidator* made = validator(c.id);
        ASSERT_NE(made, nullptr) << c.name;
        double got = 99;
        int result = 0;
        if (c.reading == Reading::Double) {
            result = made->toDouble(c.text, got);
        } else if (c.reading == Reading::UInt) {
            // The output starts at 99 and is copied to got whatever the result was, so that a
            // refused read shows up as the untouched 99.
            unsigned value = 99;
            result = made->toUInt(c.text, value);
            got = value;
        } else {
            int value = 99;
            result = made->toInt(c.text, value);
            got = value;
        }
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(got, c.value) << c.name;
    }
}

TEST_F(MvcFormats, TheStringValidatorKeepsItsPatternOnAnUnusableOne) {
    IValidator* made = validator("kiv.mvc.StringValidator");
    ASSERT_NE(made, nullptr);
    auto* qt = qtValidatorOf<QRegExpValidator>(made);
    ASSERT_NE(qt, nullptr);
    ASSERT_EQ(made->setAttribute(*settingsOf(L"(pattern '[0-9]{3}')")), kiv::RESULT_OK);
    EXPECT_EQ(qt->regExp().pattern(), QStringLiteral("[0-9]{3}"));
    // Three lists that give no usable pattern: one without the setting, one with the setting but
    // no value, and one with an unclosed bracket. All answer OK, and the pattern set before stays
    // in force.
    for (const wchar_t* kept : {L"(other 1)", L"(pattern)", L"(pattern '[0-9')"}) {
        EXPECT_EQ(made->setAttribute(*settingsOf(kept)), kiv::RESULT_OK);
        EXPECT_EQ(qt->regExp().pattern(), QStringLiteral("[0-9]{3}")) << std::wstring(kept).size();
    }
    std::wstring text = L"kept";
    EXPECT_EQ(made->format(Variant(L"abc"), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"abc");
    // Narrow text is taken too and comes out as wide text, with the Chinese characters converted
    // and not copied byte by byte.
    EXPECT_EQ(made->format(Variant(std::string("编号")), text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"编号");
    text = L"kept";
    // A date is refused with RESULT_NONE, unlike the number validators, which answer OK for a
    // value they do not format. The text stays untouched in both cases.
    EXPECT_EQ(made->format(Variant(kiv::Date(2022, 1, 1)), text), kiv::RESULT_NONE);
    EXPECT_EQ(text, L"kept");
}

}  // namespace
