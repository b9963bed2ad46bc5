// Calls by name: argument conversion, the converted argument lists of deferred calls, native
// arguments turned back into values, and a call carried across threads in the byte form.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/commandargs.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/support/typekey.h"

using kiv::ByteArray;
using kiv::IComponent;
using kiv::ProcArgs;
using kiv::RESULT;
using kiv::VariantIO;
using namespace kiv::type;

namespace {

constexpr const char* kCalcFeature = "kiv.test.feature.Calc";

// A component whose procedures compute from their native arguments and record what they saw.
class Calculator : public kiv::BasicComponent {
public:
    int calls = 0;
    int64_t lastCount = -1;
    bool featureBound = false;

    static IComponent* create(kiv::MetaObject* meta, IComponent* parent) {
        auto* calc = new Calculator;
        calc->runtimeData().create(meta, calc, parent, true);
        return calc;
    }

    static Calculator& seen(IComponent* c, void** args) {
        auto& self = *static_cast<Calculator*>(c);
        ++self.calls;
        self.lastCount = ProcArgs::countOf(args);
        return self;
    }

    // "!l !l )l"
    static RESULT add(IComponent* c, void** args) {
        seen(c, args);
        *static_cast<int*>(args[3]) = *static_cast<int*>(args[1]) + *static_cast<int*>(args[2]);
        return kiv::RESULT_OK;
    }
    // "#B #x )B": names the record in the text and marks the record.
    static RESULT describe(IComponent* c, void** args) {
        seen(c, args);
        auto& record = *static_cast<kiv::data::Record*>(args[2]);
        *static_cast<std::string*>(args[3]) =
            *static_cast<std::string*>(args[1]) + ":" + record.keyword();
        record.setValueByName("seen", true);
        return kiv::RESULT_OK;
    }
    // "!l +l": the first n squares.
    static RESULT squares(IComponent* c, void** args) {
        seen(c, args);
        auto& out = *static_cast<std::vector<int>*>(args[2]);
        out.clear();
        for (int i = 0; i < *static_cast<int*>(args[1]); ++i) out.push_back(i * i);
        return kiv::RESULT_OK;
    }
    // "*8 )l": the sum of a char array.
    static RESULT sumChars(IComponent* c, void** args) {
        seen(c, args);
        int sum = 0;
        for (char v : *static_cast<std::vector<char>*>(args[1])) sum += v;
        *static_cast<int*>(args[2]) = sum;
        return kiv::RESULT_OK;
    }
    // "!l )l": doubles its input in place and hands the double back.
    static RESULT twice(IComponent* c, void** args) {
        seen(c, args);
        int& input = *static_cast<int*>(args[1]);
        input *= 2;
        *static_cast<int*>(args[2]) = input;
        return kiv::RESULT_OK;
    }
    // ")ZEkiv.IComponent": hands back the calculator itself.
    static RESULT self(IComponent* c, void** args) {
        seen(c, args);
        *static_cast<IComponent**>(args[1]) = c;
        return kiv::RESULT_OK;
    }
    // "~ZCkiv.test.feature.Calc"
    static RESULT feature(IComponent* c, void** args) {
        seen(c, args).featureBound = static_cast<kiv::Feature*>(args[1])->component() != nullptr;
        return kiv::RESULT_OK;
    }
};

// Feature definitions stand-in: one feature that only the calculator class satisfies.
int featureDefineTag = 0;
const kiv::FeatureDefine* findCalcFeature(const std::string& type) {
    return type == kCalcFeature ? reinterpret_cast<const kiv::FeatureDefine*>(&featureDefineTag)
                                : nullptr;
}
bool matchCalcFeature(const kiv::FeatureDefine&, const kiv::MetaObject* meta, bool, bool) {
    return meta != nullptr && meta->componentClass() == "kiv.test.Calculator";
}

class CallArgsDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        kiv::installCommandDispatch();
        kiv::componentServices().findFeatureDefine = findCalcFeature;
        kiv::componentServices().matchFeature = matchCalcFeature;
        meta_ = new kiv::MetaObject(&bundle_, "kiv.test.Calculator", "kiv.test.ICalculator",
                                    Calculator::create, false);
        meta_->incRef();  // the class table's hold
        meta_->registerKpcCallBack("add", "!l !l )l", Calculator::add);
        meta_->registerKpcCallBack("describe", "#B #x )B", Calculator::describe);
        meta_->registerKpcCallBack("squares", "!l +l", Calculator::squares);
        meta_->registerKpcCallBack("sumChars", "*8 )l", Calculator::sumChars);
        meta_->registerKpcCallBack("self", ")ZEkiv.IComponent", Calculator::self);
        meta_->registerKpcCallBack("twice", "!l )l", Calculator::twice);
        meta_->registerKpcCallBack("feature", std::string("~ZC") + kCalcFeature,
                                   Calculator::feature);
        calc = static_cast<Calculator*>(meta_->create(nullptr));
        other = static_cast<Calculator*>(meta_->create(nullptr));
    }
    void TearDown() override {
        calc->release();
        other->release();
        meta_->decRef();
    }

    kivtest::ServicesGuard guard_;
    kivtest::TestBundle bundle_{"kiv.test"};
    kiv::MetaObject* meta_ = nullptr;
    Calculator* calc = nullptr;
    Calculator* other = nullptr;
};

TEST_F(CallArgsDispatch, ArgumentsAreConvertedToTheParameterKinds) {
    struct Case {
        const char* name;
        VariantIO a;
        VariantIO b;
        int sum;
    };
    const Case cases[] = {
        {"int32s", VariantIO(7), VariantIO(8), 15},
        {"double truncated", VariantIO(7.9), VariantIO(static_cast<short>(8)), 15},
        {"bool and uint64", VariantIO(true), VariantIO(2ULL), 3},
        {"negative char", VariantIO(static_cast<char>(-3)), VariantIO(1.0f), -2},
    };
    for (const Case& c : cases) {
        int sum = -100;
        VariantIO a(c.a), b(c.b), out(&sum);
        VariantIO* args[] = {&a, &b, &out};
        EXPECT_EQ(calc->command("add", args, 3), kiv::RESULT_OK) << c.name;
        EXPECT_EQ(sum, c.sum) << c.name;
        EXPECT_EQ(calc->lastCount, 3) << c.name;
    }
}

TEST_F(CallArgsDispatch, UnconvertibleArgumentsOrUnknownNamesCallNothing) {
    int sum = 0;
    VariantIO text("7"), b(8), out(&sum);
    VariantIO* args[] = {&text, &b, &out};
    EXPECT_EQ(calc->command("add", args, 3), kiv::RESULT_NONE);
    VariantIO a(7);
    VariantIO* good[] = {&a, &b, &out};
    EXPECT_EQ(calc->command("subtract", good, 3), kiv::RESULT_NONE);
    EXPECT_EQ(calc->calls, 0);
}

// Whatever the key says, a call reads no more arguments than it was handed.
TEST_F(CallArgsDispatch, ShortArgumentListsAreRefused) {
    int sum = 0;
    VariantIO a(1), b(2), out(&sum);
    VariantIO* args[] = {&a, &b, &out};
    EXPECT_EQ(calc->command("add", args, 2), kiv::RESULT_NONE);
    EXPECT_EQ(calc->command("add", args, 0), kiv::RESULT_NONE);
    EXPECT_EQ(calc->command("add", args, -1), kiv::RESULT_NONE);
    EXPECT_EQ(calc->command("add", nullptr, 3), kiv::RESULT_NONE);
    VariantIO* withHole[] = {&a, nullptr, &out};
    EXPECT_EQ(calc->command("add", withHole, 3), kiv::RESULT_NONE);
    EXPECT_EQ(calc->calls, 0);
    EXPECT_EQ(sum, 0);

    VariantIO extra(99);
    VariantIO* longer[] = {&a, &b, &out, &extra};
    EXPECT_EQ(calc->command("add", longer, 4), kiv::RESULT_OK);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(calc->lastCount, 3);
}

TEST_F(CallArgsDispatch, OutputsReachTheCallerInItsOwnKinds) {
    double asDouble = 0;
    VariantIO a(20), b(22), out(&asDouble);
    VariantIO* args[] = {&a, &b, &out};
    ASSERT_EQ(calc->command("add", args, 3), kiv::RESULT_OK);
    EXPECT_EQ(asDouble, 42.0);

    // A held output value is not the caller's storage: nothing is written back into it.
    VariantIO held(0);
    VariantIO* heldArgs[] = {&a, &b, &held};
    ASSERT_EQ(calc->command("add", heldArgs, 3), kiv::RESULT_OK);
    int value = -1;
    EXPECT_TRUE(held.get(value));
    EXPECT_EQ(value, 0);
}

// Arguments already of the parameter's kind are not converted, yet a procedure still gets
// inputs as copies and an output reaches only the caller's own storage.
TEST_F(CallArgsDispatch, ArgumentsOfTheParameterKindKeepTheirMeaning) {
    int input = 21;
    int result = 0;
    VariantIO byReference(&input), out(&result);
    VariantIO* args[] = {&byReference, &out};
    ASSERT_EQ(calc->command("twice", args, 2), kiv::RESULT_OK);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(input, 21);

    VariantIO held(5), heldOut(0);
    VariantIO* heldArgs[] = {&held, &heldOut};
    ASSERT_EQ(calc->command("twice", heldArgs, 2), kiv::RESULT_OK);
    int value = -1;
    EXPECT_TRUE(held.get(value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(heldOut.get(value));
    EXPECT_EQ(value, 0);

    // A record argument without a record is refused as before.
    const std::string text = "name";
    std::string described;
    VariantIO t(text), noRecord(static_cast<kiv::data::Record*>(nullptr)), textOut(&described);
    VariantIO* describeArgs[] = {&t, &noRecord, &textOut};
    const int before = calc->calls;
    EXPECT_EQ(calc->command("describe", describeArgs, 3), kiv::RESULT_NONE);
    EXPECT_EQ(calc->calls, before);
}

// The decoded key follows the procedure: a derived class's procedure registered in the place
// of an inherited one after calls is called with its own key.
TEST_F(CallArgsDispatch, AReplacedProcedureIsCalledByItsOwnKey) {
    int sum = 0;
    VariantIO a(1), b(2), out(&sum);
    VariantIO* three[] = {&a, &b, &out};
    ASSERT_EQ(calc->command("add", three, 3), kiv::RESULT_OK);
    EXPECT_EQ(sum, 3);
    ASSERT_TRUE(meta_->registerHidingKpcCallBack("add", "!l )l", Calculator::twice));
    VariantIO* two[] = {&a, &out};
    EXPECT_EQ(calc->command("add", two, 2), kiv::RESULT_OK);  // the old key wanted three
    EXPECT_EQ(calc->lastCount, 2);
    EXPECT_EQ(sum, 2);
}

TEST_F(CallArgsDispatch, TextsAndRecordsGoInAndComeOut) {
    const std::string text = "name";
    kiv::data::Record record("pump");
    std::string result;
    VariantIO t(text), r(&record), out(&result);
    VariantIO* args[] = {&t, &r, &out};
    ASSERT_EQ(calc->command("describe", args, 3), kiv::RESULT_OK);
    EXPECT_EQ(result, "name:pump");
    EXPECT_TRUE(record.getValueByName("seen").toBool());
}

TEST_F(CallArgsDispatch, ArraysConvertElementByElementAndResultsArriveInTheBody) {
    VariantIO wide(std::vector<int>{1, 2, 300});
    int sum = 0;
    VariantIO out(&sum);
    VariantIO* args[] = {&wide, &out};
    ASSERT_EQ(calc->command("sumChars", args, 2), kiv::RESULT_OK);
    EXPECT_EQ(sum, 1 + 2 + 44);

    std::vector<double> callerVector{9.0};
    VariantIO n(4), squares(&callerVector);
    VariantIO* squareArgs[] = {&n, &squares};
    ASSERT_EQ(calc->command("squares", squareArgs, 2), kiv::RESULT_OK);
    std::vector<double> got;
    ASSERT_TRUE(squares.getArray().object().get(got));
    EXPECT_EQ(got, (std::vector<double>{0, 1, 4, 9}));
    EXPECT_EQ(callerVector, std::vector<double>{9.0});

    VariantIO notArray(3);
    VariantIO* wrong[] = {&notArray, &out};
    EXPECT_EQ(calc->command("sumChars", wrong, 2), kiv::RESULT_NONE);
}

TEST_F(CallArgsDispatch, ComponentOutputReplacesTheCallersVariable) {
    IComponent* variable = other;
    VariantIO out(&variable);
    VariantIO* args[] = {&out};
    ASSERT_EQ(calc->command("self", args, 1), kiv::RESULT_OK);
    EXPECT_EQ(variable, calc);
    EXPECT_EQ(out.getComponent(), calc);
}

TEST_F(CallArgsDispatch, FeatureParametersAreBoundOnlyWhenTheClassMatches) {
    VariantIO matching(static_cast<IComponent*>(other));
    VariantIO* args[] = {&matching};
    ASSERT_EQ(calc->command("feature", args, 1), kiv::RESULT_OK);
    EXPECT_TRUE(calc->featureBound);

    kivtest::WidgetClasses widgets;
    IComponent* widget = widgets.widget->create(nullptr);
    ASSERT_NE(widget, nullptr);
    VariantIO foreign(widget);
    VariantIO* foreignArgs[] = {&foreign};
    ASSERT_EQ(calc->command("feature", foreignArgs, 1), kiv::RESULT_OK);
    EXPECT_FALSE(calc->featureBound);
    widget->release();
}

// A call leaves its thread as bytes, runs on another thread and sends its results back.
TEST_F(CallArgsDispatch, ByteFormCarriesACallAcrossThreads) {
    ByteArray request;
    {
        const std::string text = "tank";
        kiv::data::Record record("level");
        record.setValueByName("max", 90);
        const VariantIO values[] = {VariantIO(text), VariantIO(record)};
        request.write(static_cast<unsigned short>(2));
        for (const VariantIO& v : values) ASSERT_TRUE(v.writeToByteArray(request));
    }  // nothing of the caller's stack is reachable from the request any more

    ByteArray reply;
    std::thread worker([this, &request, &reply] {
        request.setPosition(0);
        unsigned short count = 0;
        if (request.read(&count) != 2) return;
        std::vector<std::unique_ptr<VariantIO>> received;
        for (unsigned short i = 0; i < count; ++i) {
            auto value = std::make_unique<VariantIO>();
            if (!value->readFromByteArray(request)) return;
            received.push_back(std::move(value));
        }
        std::string described;
        VariantIO out(&described);
        VariantIO* args[] = {received[0].get(), received[1].get(), &out};
        const RESULT result = calc->command("describe", args, 3);
        reply.write(static_cast<int>(result));
        out.writeToByteArray(reply);
        received[1]->writeToByteArray(reply);
    });
    worker.join();

    reply.setPosition(0);
    int result = 0;
    ASSERT_EQ(reply.read(&result), 4u);
    EXPECT_EQ(result, kiv::RESULT_OK);
    VariantIO described, record;
    ASSERT_TRUE(described.readFromByteArray(reply));
    ASSERT_TRUE(record.readFromByteArray(reply));
    EXPECT_EQ(*described.getStringRef(), "tank:level");
    EXPECT_EQ(record.getRecord()->getValueByName("max").toInt32(), 90);
    EXPECT_TRUE(record.getRecord()->getValueByName("seen").toBool());
}

// ---- converted argument lists ----

TEST(CallArgsCommandArgs, KeysOfTwoCharacterCodes) {
    const struct {
        const char* key;
        bool ok;
        std::vector<std::string> codes;
    } cases[] = {
        {"", true, {}},
        {"!l !l", true, {"!l", "!l"}},
        {"!l )B ", true, {"!l", ")B"}},
        {"#B !ZE", true, {"#B", "!Z"}},
        {"!ZEkiv.IComponent #B", false, {}},
        {"#B !ZEkiv.IComponent", false, {"#B"}},
        {"!l !", false, {"!l"}},
    };
    for (const auto& c : cases) {
        kiv::CommandArgs list;
        EXPECT_EQ(list.setKey(c.key), c.ok) << c.key;
        EXPECT_EQ(list.codes(), c.codes) << c.key;
    }
}

TEST(CallArgsCommandArgs, MissingOutputsGetDefaultsMissingInputsFail) {
    kiv::CommandArgs list;
    ASSERT_TRUE(list.setKey("!l )l"));
    EXPECT_EQ(list.args(), nullptr);
    ASSERT_TRUE(list.append(VariantIO(5.7)));
    ASSERT_TRUE(list.prepare());
    void** args = list.args();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(ProcArgs::countOf(args), 2);
    EXPECT_EQ(*static_cast<int*>(args[1]), 5);
    EXPECT_EQ(*static_cast<int*>(args[2]), 0);
    EXPECT_FALSE(list.append(VariantIO(1)));  // no third parameter

    kiv::CommandArgs inputs;
    ASSERT_TRUE(inputs.setKey("!l !l"));
    ASSERT_TRUE(inputs.append(VariantIO(1)));
    EXPECT_FALSE(inputs.append(VariantIO("x")));
    EXPECT_FALSE(inputs.prepare());
}

TEST(CallArgsCommandArgs, EverythingFromTheFirstOutputOnIsAnOutputInKeyOrder) {
    kiv::CommandArgs list;
    ASSERT_TRUE(list.setKey("-l !r"));
    ASSERT_TRUE(list.append(VariantIO(1)));
    ASSERT_TRUE(list.append(VariantIO(2)));
    ASSERT_TRUE(list.prepare());
    EXPECT_TRUE(list.inputs().empty());
    ASSERT_EQ(list.outputs().size(), 2u);
    EXPECT_EQ(*static_cast<int*>(list.args()[1]), 1);
    EXPECT_EQ(*static_cast<double*>(list.args()[2]), 2.0);
}

TEST(CallArgsCommandArgs, DefaultsGiveWritableEmptyValuesOfEveryKind) {
    const std::string letters = "89aj1l0n7rsBCLKIAxOPy";
    for (char letter : letters) {
        bool output = false;
        auto value = kiv::defaultCallArgument(')', letter, output);
        ASSERT_NE(value, nullptr) << letter;
        EXPECT_TRUE(output);
        EXPECT_EQ(value->type(), kiv::kindOfKeyLetter(letter)) << letter;
        EXPECT_NE(value->pointer(), nullptr) << letter;
    }
    bool output = false;
    auto dateTime = kiv::defaultCallArgument('!', 'I', output);
    EXPECT_EQ(dateTime->getDateTimeRef()->value(), 101000000000LL);
    EXPECT_EQ(kiv::defaultCallArgument(')', 'Z', output), nullptr);
    EXPECT_EQ(kiv::defaultCallArgument(')', 'Q', output), nullptr);
    EXPECT_EQ(kiv::defaultCallArgument('?', 'l', output), nullptr);
    for (char letter : std::string("89aj1l0n7rsBCLKI")) {
        auto array = kiv::defaultCallArgument('+', letter, output);
        ASSERT_NE(array, nullptr) << letter;
        EXPECT_EQ(array->getArray().object().size(), 0);
        EXPECT_EQ(array->getArray().object().type(), kiv::kindOfKeyLetter(letter));
    }
    EXPECT_EQ(kiv::defaultCallArgument('+', 'x', output), nullptr);
}

// ---- native arguments back into values ----

TEST(CallArgsFromNative, ValuesAreCopiesOfTheNativeArguments) {
    int number = 4;
    auto fromInt = kiv::argumentFromNative("!l", &number);
    ASSERT_NE(fromInt, nullptr);
    number = 5;
    int read = 0;
    EXPECT_TRUE(fromInt->get(read));
    EXPECT_EQ(read, 4);

    std::string text("a\0b", 3);
    auto fromText = kiv::argumentFromNative("#B", &text);
    text = "gone";
    EXPECT_EQ(*fromText->getStringRef(), std::string("a\0b", 3));

    std::vector<int> vector{1, 2};
    auto fromVector = kiv::argumentFromNative("*l", &vector);
    vector.push_back(3);
    EXPECT_EQ(fromVector->getArray().object().size(), 2);

    kiv::data::Record record("r");
    auto fromRecord = kiv::argumentFromNative("#x", &record);
    record.setKeyword("changed");
    EXPECT_EQ(fromRecord->getRecord()->keyword(), "r");

    auto* fake = reinterpret_cast<IComponent*>(0x2000);
    auto fromComponent = kiv::argumentFromNative("!ZEkiv.IComponent", &fake);
    EXPECT_EQ(fromComponent->getComponent(), fake);

    unsigned int enumValue = 6;
    auto fromEnum = kiv::argumentFromNative("!ZAkiv.test.Colour", &enumValue);
    unsigned int e = 0;
    EXPECT_TRUE(fromEnum->getEnum(e));
    EXPECT_EQ(e, 6u);
}

TEST(CallArgsFromNative, OutputsAndUnknownFormsGiveNothing) {
    int number = 1;
    EXPECT_EQ(kiv::argumentFromNative(")l", &number), nullptr);
    EXPECT_EQ(kiv::argumentFromNative("+l", &number), nullptr);
    EXPECT_EQ(kiv::argumentFromNative("!Q", &number), nullptr);
    EXPECT_EQ(kiv::argumentFromNative("!ZBkiv.test.Point", &number), nullptr);
    EXPECT_EQ(kiv::argumentFromNative("*x", &number), nullptr);
    EXPECT_EQ(kiv::argumentFromNative("!", &number), nullptr);
    EXPECT_EQ(kiv::argumentFromNative("!l", nullptr), nullptr);
}

}  // namespace
