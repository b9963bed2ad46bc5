/*
 * Calls the kit's stub templates directly, with argument arrays built by hand, and checks both the
 * result code and what the target did. Calc and two free functions are the targets; each either
 * writes an output, stores what it received or throws, so a refused call can be told from one that
 * ran. The first tests vary the component, the count, the elements and the thread gate. The later
 * ones make no calls: they take the signature a stub derives from a function type and compare it
 * with key texts, in both directions. The thread gate is shared between tests, so the test that
 * installs one also removes it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kiv/component/action.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/exception.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/kit/keykinds.h"
#include "kiv/kit/stub.h"
#include "registered.h"
#include "stranger.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::kit::procedureStub;
using kiv::kit::serviceStub;

// Stubs for add are bound through this class, so the component has to be cast to ICalc first and
// the call then reaches Calc::add by virtual dispatch.
class ICalc : public kiv::BasicComponent {
public:
    virtual RESULT add(int a, int b, int& sum) = 0;
};

class Calc : public ICalc {
public:
    RESULT add(int a, int b, int& sum) override {
        sum = a + b;
        return kiv::RESULT_OK;
    }
    // Covers a const member, an input by reference and one by value. The narrow text is widened
    // char by char, which suits the ASCII text used here.
    RESULT concat(const std::wstring& a, std::string b, std::wstring& out) const {
        out = a + std::wstring(b.begin(), b.end());
        return kiv::RESULT_OK;
    }
    // Returns void, so the stub has to supply the result code itself; the counter proves that the
    // body ran.
    void touch() { ++touched; }
    RESULT throwStd() { throw std::runtime_error("std"); }
    RESULT throwKiv() { throw kiv::Exception(kiv::Exception::TYPE_NONE, L"kiv"); }
    // An int has no exception base class, so a handler for std::exception would let it through.
    RESULT throwInt() { throw 5; }
    // Reached with another Calc only; a null component stays null.
    RESULT partner(Calc* other, bool& isNull) {
        isNull = other == nullptr;
        partnerSeen = other;
        return kiv::RESULT_OK;
    }
    // Hands out the IComponent part of this object. For an OffsetCalc that address differs from
    // the start of the whole object, which is why callers compare it with an IComponent pointer.
    RESULT self(IComponent*& out) {
        out = this;
        return kiv::RESULT_OK;
    }
    RESULT anyComponent(IComponent* other) {
        componentSeen = other;
        return kiv::RESULT_OK;
    }
    RESULT takeAction(kiv::Action* action) {
        actionSeen = action;
        return kiv::RESULT_OK;
    }
    RESULT digits(int count, std::vector<int>& out) {
        // Replaces what the caller's vector held: {9} with a count of 3 becomes {0, 1, 2}, not {9,
        // 0, 1, 2}.
        out.clear();
        for (int i = 0; i < count; ++i) out.push_back(i);
        return kiv::RESULT_OK;
    }

    // A value of any kind, copied through.
    RESULT pass(const kiv::data::Variant& in, kiv::data::Variant& out) {
        out.copyFrom(in);
        return kiv::RESULT_OK;
    }

    int touched = 0;
    // The three pointers below record the last argument that got through. A test presets the one
    // it checks, so an untouched value means the body did not run.
    Calc* partnerSeen = nullptr;
    IComponent* componentSeen = nullptr;
    kiv::Action* actionSeen = nullptr;
};

using kittest::Registered;

using kittest::Stranger;

RESULT twice(int in, int& out) {
    out = 2 * in;
    return kiv::RESULT_OK;
}

RESULT refuse(int) {
    throw std::logic_error("no");
}

// An argument array: element 0 the count, then the addresses.
std::vector<void*> array(long long count, std::initializer_list<void*> elements) {
    // The count is given apart from the elements so that a test can make them disagree: array(2,
    // {&a, &b, &sum}) has four entries, with 2 in the first. The entries are addresses, so the
    // variables must outlive the call.
    std::vector<void*> args{kiv::ProcArgs::countSlot(count)};
    args.insert(args.end(), elements.begin(), elements.end());
    return args;
}

TEST(KitStub, ProcedureStubChecksComponentCountAndElements) {
    Calc calc;
    Stranger stranger;
    int a = 2;
    int b = 3;
    int sum = -1;
    // The rows hold the addresses of the locals above, so all of them share one sum. It is reset
    // to -1 before each call, and 2 + 3 = 5 shows up only if add ran.
    struct Case {
        const char* name;
        IComponent* component;
        std::vector<void*> args;
        RESULT expected;
        int sum;
    };
    const Case cases[] = {
        {"called", &calc, array(3, {&a, &b, &sum}), kiv::RESULT_OK, 5},
        {"null component", nullptr, array(3, {&a, &b, &sum}), kiv::RESULT_NONE, -1},
        {"component of another class", &stranger, array(3, {&a, &b, &sum}), kiv::RESULT_NONE, -1},
        {"short count", &calc, array(2, {&a, &b, &sum}), kiv::RESULT_NONE, -1},
        {"long count", &calc, array(4, {&a, &b, &sum, &sum}), kiv::RESULT_NONE, -1},
        {"negative count", &calc, array(-3, {&a, &b, &sum}), kiv::RESULT_NONE, -1},
        {"null input", &calc, array(3, {&a, nullptr, &sum}), kiv::RESULT_NONE, -1},
        {"null output", &calc, array(3, {&a, &b, nullptr}), kiv::RESULT_NONE, -1},
    };
    for (const Case& c : cases) {
        sum = -1;
        // The rows are const; the copy gives a mutable array to pass on.
        std::vector<void*> args = c.args;
        EXPECT_EQ(procedureStub<&ICalc::add>(c.component, args.data()), c.expected) << c.name;
        EXPECT_EQ(sum, c.sum) << c.name;
    }
    // A missing array is refused here because add has parameters to read; touch, which has none,
    // accepts it.
    EXPECT_EQ(procedureStub<&ICalc::add>(&calc, nullptr), kiv::RESULT_NONE);
}

// A component whose Calc part does not start at its address.
class Padding {
public:
    // As the first base, this polymorphic class with its three numbers pushes the Calc part of
    // OffsetCalc away from the start of the object.
    virtual ~Padding() = default;
    long long pad[3] = {1, 2, 3};
};
class OffsetCalc : public Padding, public Calc {};

// The checked cast keeps its last answer per thread: alternating types, one of them with its
// class part at an offset and one not of the class at all, each reach the right object.
TEST(KitStub, TheCheckedCastFindsTheClassPartWhateverTypeCameBefore) {
    Calc calc;
    OffsetCalc offset;
    Stranger stranger;
    // The order covers a change between two matching types, a match after a refusal, the same type
    // twice in a row and a refusal straight after a match. An answer kept from the previous type
    // would give a wrong result or a wrong address in one of these steps.
    IComponent* const order[] = {&offset, &calc, &stranger, &offset, &offset, &stranger, &calc};
    for (IComponent* component : order) {
        const bool isCalc = component != &stranger;
        int a = 2;
        int b = 3;
        int sum = -1;
        std::vector<void*> args = array(3, {&a, &b, &sum});
        EXPECT_EQ(procedureStub<&ICalc::add>(component, args.data()),
                  isCalc ? kiv::RESULT_OK : kiv::RESULT_NONE);
        EXPECT_EQ(sum, isCalc ? 5 : -1);
        IComponent* self = nullptr;
        std::vector<void*> out = array(1, {&self});
        EXPECT_EQ(procedureStub<&Calc::self>(component, out.data()),
                  isCalc ? kiv::RESULT_OK : kiv::RESULT_NONE);
        // Both sides are IComponent pointers, so equality holds for the offset object too. After a
        // refusal the output keeps its initial null.
        EXPECT_EQ(self, isCalc ? component : nullptr);
    }
}

TEST(KitStub, ExceptionsAnswer28AndResultlessProceduresAnswer3) {
    Calc calc;
    std::vector<void*> none = array(0, {});
    EXPECT_EQ(procedureStub<&Calc::throwStd>(&calc, none.data()), kiv::RESULT_EXCEPTION);
    EXPECT_EQ(procedureStub<&Calc::throwKiv>(&calc, none.data()), kiv::RESULT_EXCEPTION);
    EXPECT_EQ(procedureStub<&Calc::throwInt>(&calc, none.data()), kiv::RESULT_EXCEPTION);
    EXPECT_EQ(procedureStub<&Calc::touch>(&calc, none.data()), kiv::RESULT_OK);
    EXPECT_EQ(procedureStub<&Calc::touch>(&calc, nullptr), kiv::RESULT_OK);  // no arguments
    // Both calls of touch count, the one with an empty array and the one with no array at all.
    EXPECT_EQ(calc.touched, 2);
}

TEST(KitStub, ObjectsAreReadInPlaceAndOutputsWritten) {
    Calc calc;
    std::wstring a = L"ab";
    std::string b = "cd";
    std::wstring joined;
    // Each element is the address of the object itself, not of a pointer to it.
    std::vector<void*> args = array(3, {&a, &b, &joined});
    EXPECT_EQ(procedureStub<&Calc::concat>(&calc, args.data()), kiv::RESULT_OK);
    EXPECT_EQ(joined, L"abcd");

    int count = 3;
    std::vector<int> digits{9};
    args = array(2, {&count, &digits});
    EXPECT_EQ(procedureStub<&Calc::digits>(&calc, args.data()), kiv::RESULT_OK);
    EXPECT_EQ(digits, (std::vector<int>{0, 1, 2}));

    IComponent* self = nullptr;
    // For a component output the element is the address of the caller's pointer variable, which
    // the procedure overwrites.
    args = array(1, {&self});
    EXPECT_EQ(procedureStub<&Calc::self>(&calc, args.data()), kiv::RESULT_OK);
    EXPECT_EQ(self, &calc);

    kiv::data::Variant in(std::wstring(L"w"));
    // Starts as a number so that the check of the type below shows the copy replacing the kind as
    // well as the value.
    kiv::data::Variant out(5);
    args = array(2, {&in, &out});
    EXPECT_EQ(procedureStub<&Calc::pass>(&calc, args.data()), kiv::RESULT_OK);
    EXPECT_EQ(out.type(), kiv::type::TYPE_WSTR);
    EXPECT_EQ(out.toWString(), L"w");
}

TEST(KitStub, ComponentClassArgumentsAreCastChecked) {
    Calc calc;
    Calc other;
    // A real Calc, but without a Registered object. It is refused as an argument, although calc,
    // equally unregistered, is accepted as the component being called.
    Calc unregistered;
    Stranger stranger;
    // Declared after the components, so these are destroyed first and each component is
    // unregistered while it still exists.
    Registered registeredOther(other);
    // Registered as well, so that its refusal comes from its class and not from being unknown to
    // the runtime.
    Registered registeredStranger(stranger);
    struct Case {
        const char* name;
        IComponent* argument;
        RESULT expected;
        Calc* seen;
    };
    const Case cases[] = {
        {"a component of the class", &other, kiv::RESULT_OK, &other},
        {"a component of another class", &stranger, kiv::RESULT_NONE, nullptr},
        {"a component the runtime does not know", &unregistered, kiv::RESULT_NONE, nullptr},
        {"no component", nullptr, kiv::RESULT_OK, nullptr},
    };
    for (const Case& c : cases) {
        calc.partnerSeen = nullptr;
        // A component input is passed as the address of a pointer variable, hence the local copy
        // of the row's pointer.
        IComponent* argument = c.argument;
        bool isNull = false;
        std::vector<void*> args = array(2, {&argument, &isNull});
        EXPECT_EQ(procedureStub<&Calc::partner>(&calc, args.data()), c.expected) << c.name;
        // Two kinds of row expect a null here: a refused argument and an accepted null. The result
        // code above tells them apart.
        EXPECT_EQ(calc.partnerSeen, c.seen) << c.name;
    }
}

// A number that should name a component or an action is looked up before it is used.
TEST(KitStub, ComponentAndActionInputsMustBeAlive) {
    Calc calc;
    Calc live;
    Registered registered(live);
    // Real storage with no component or action in it. Its address is not null, so a null check
    // alone would accept it, and a virtual call through it would be undefined.
    long long forgedStorage = 0;
    auto* forgedComponent = reinterpret_cast<IComponent*>(&forgedStorage);
    const IComponent* components[] = {&live, nullptr, forgedComponent};
    const RESULT componentResults[] = {kiv::RESULT_OK, kiv::RESULT_OK, kiv::RESULT_NONE};
    for (int i = 0; i < 3; ++i) {
        // Preset to a component that is not among the arguments, so that an accepted null (stored
        // as null) differs from a refused call (still &calc).
        calc.componentSeen = &calc;
        IComponent* argument = const_cast<IComponent*>(components[i]);
        std::vector<void*> args = array(1, {&argument});
        EXPECT_EQ(procedureStub<&Calc::anyComponent>(&calc, args.data()), componentResults[i]);
        EXPECT_EQ(calc.componentSeen, componentResults[i] == kiv::RESULT_OK ? argument : &calc);
    }

    // A plain local action is accepted as it is; unlike a component it needs no Registered object
    // in this test.
    kiv::Action action;
    auto* forgedAction = reinterpret_cast<kiv::Action*>(&forgedStorage);
    kiv::Action* actions[] = {&action, nullptr, forgedAction};
    const RESULT actionResults[] = {kiv::RESULT_OK, kiv::RESULT_OK, kiv::RESULT_NONE};
    for (int i = 0; i < 3; ++i) {
        std::vector<void*> args = array(1, {&actions[i]});
        EXPECT_EQ(procedureStub<&Calc::takeAction>(&calc, args.data()), actionResults[i]);
    }
}

// A bundle whose components belong to one thread refuses calls from the others.
TEST(KitStub, TheThreadGateRefusesBeforeTheArrayIsRead) {
    // Static, so the lambda can read it without a capture and later changes reach the installed
    // gate.
    static bool allowed = true;
    kiv::kit::installThreadGate([] { return allowed; });
    Calc calc;
    int a = 2;
    int b = 3;
    int sum = -1;
    std::vector<void*> args = array(3, {&a, &b, &sum});
    EXPECT_EQ(procedureStub<&ICalc::add>(&calc, args.data()), kiv::RESULT_OK);
    allowed = false;
    sum = -1;
    EXPECT_EQ(procedureStub<&ICalc::add>(&calc, nullptr), kiv::RESULT_NONE);  // nothing read
    // The same array was accepted while the gate was open, so this refusal comes from the gate and
    // not from the arguments.
    EXPECT_EQ(procedureStub<&ICalc::add>(&calc, args.data()), kiv::RESULT_NONE);
    EXPECT_EQ(sum, -1);
    int in = 1;
    int out = 0;
    std::vector<void*> twiceArgs = array(2, {&in, &out});
    EXPECT_EQ(serviceStub<&twice>(twiceArgs.data()), kiv::RESULT_NONE);
    // The gate would otherwise stay in force and refuse the calls of later tests in this process.
    // The EXPECT checks above do not leave the test when they fail, so this line is still reached.
    kiv::kit::installThreadGate(nullptr);
    allowed = true;
    EXPECT_EQ(serviceStub<&twice>(twiceArgs.data()), kiv::RESULT_OK);
}

TEST(KitStub, ServiceStubChecksCountAndCatches) {
    int in = 21;
    int out = 0;
    std::vector<void*> args = array(2, {&in, &out});
    EXPECT_EQ(serviceStub<&twice>(args.data()), kiv::RESULT_OK);
    EXPECT_EQ(out, 42);
    // twice has two parameters, so a count of 1 is refused before it is called.
    args = array(1, {&in});
    EXPECT_EQ(serviceStub<&twice>(args.data()), kiv::RESULT_NONE);
    // The same shape fits refuse, which has one parameter: the call goes through and its exception
    // becomes the result code.
    args = array(1, {&in});
    EXPECT_EQ(serviceStub<&refuse>(args.data()), kiv::RESULT_EXCEPTION);
}

// The kinds a stub records are the ones its key must name.
TEST(KitStub, SignaturesMatchOnlyTheKeysOfTheirParameters) {
    struct Case {
        kiv::kit::StubSignature signature;
        const char* key;
        bool matches;
    };
    // A key has one code per parameter, separated by single blanks; the RESULT return value has
    // none. add(int, int, int&) thus needs two input codes and one output code. Several spellings
    // can match one signature, as the second row shows with other leading signs for the same
    // directions.
    const Case cases[] = {
        {kiv::kit::procedureSignature<&ICalc::add>(), "!l !l )l", true},
        {kiv::kit::procedureSignature<&ICalc::add>(), "#l %l -l", true},
        {kiv::kit::procedureSignature<&ICalc::add>(), "!l !l !l", false},  // output as input
        {kiv::kit::procedureSignature<&ICalc::add>(), "!l !l )m", false},  // uint32
        {kiv::kit::procedureSignature<&ICalc::add>(), "!l )l", false},
        {kiv::kit::procedureSignature<&Calc::concat>(), "#C #B )C", true},
        {kiv::kit::procedureSignature<&Calc::concat>(), "#B #B )C", false},
        {kiv::kit::procedureSignature<&Calc::partner>(), "!ZEkiv.IComponent )7", true},
        {kiv::kit::procedureSignature<&Calc::partner>(), "!0 )7", false},
        {kiv::kit::procedureSignature<&Calc::self>(), ")ZEkiv.IComponent", true},
        {kiv::kit::procedureSignature<&Calc::digits>(), "!l +l", true},
        {kiv::kit::procedureSignature<&Calc::digits>(), "!l )l", false},
        {kiv::kit::procedureSignature<&Calc::concat>(), "!w #B )w", true},  // 'w' a wide text
        {kiv::kit::procedureSignature<&Calc::touch>(), "", true},
        {kiv::kit::procedureSignature<&Calc::touch>(), "!l", false},
        {kiv::kit::procedureSignature<&Calc::pass>(), "#ZBkiv.data.Variant )ZBkiv.data.Variant",
         true},
        {kiv::kit::procedureSignature<&Calc::pass>(), "#ZBkiv.x.Point )ZBkiv.data.Variant", false},
        {kiv::kit::procedureSignature<&Calc::pass>(), "#ZBkiv.data.Variant #ZBkiv.data.Variant",
         false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(kiv::kit::keyMatchesSignature(c.key, c.signature, why), c.matches)
            << c.key << ": " << why;
        // The reason is filled exactly when the key does not match, so callers can rely on it for
        // their message.
        EXPECT_EQ(why.empty(), c.matches) << c.key;
    }
}

TEST(KitStub, KeysOutsideTheGrammarDoNotParse) {
    // The texts lack a leading sign, a type or a class name, use unknown letters, run on after a
    // complete code, or have a leading, doubled or trailing blank.
    for (const char* key : {"l", "!", "?l", "!Q", "!l  !l", " !l", "!l ", "!ll", "!ZE", "!ZQx",
                            "*x", "*ZEkiv.IComponent"}) {
        std::vector<kiv::kit::KeyCode> codes;
        std::string why;
        EXPECT_FALSE(kiv::kit::parseKey(key, codes, why)) << key;
        EXPECT_FALSE(why.empty()) << key;
    }
    std::vector<kiv::kit::KeyCode> codes;
    std::string why;
    // ASSERT ends the test on failure, here and for the size below, so that codes is not indexed
    // past its end.
    ASSERT_TRUE(kiv::kit::parseKey("$M ~ZCkiv.common.feature.Action #ZBkiv.x.Point", codes, why))
        << why;
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0].expected.kind, kiv::kit::NativeKind::Action);
    EXPECT_EQ(codes[1].expected.kind, kiv::kit::NativeKind::Feature);
    EXPECT_EQ(codes[2].expected.kind, kiv::kit::NativeKind::Struct);  // in process by reference
    EXPECT_EQ(codes[2].structName, "kiv.x.Point");
}

// Signatures of free functions whose parameters cover the derived forms and kinds.
kiv::RESULT takesScalars(int, bool, unsigned long long, double, char) {
    return kiv::RESULT_OK;
}
kiv::RESULT takesObjects(const std::string&, const std::wstring&, const kiv::data::Record&,
                         const kiv::data::Variant&, IComponent*) {
    return kiv::RESULT_OK;
}
kiv::RESULT writesOutputs(int&, std::string&, std::vector<std::string>&, const std::vector<int>&,
                          IComponent*&) {
    return kiv::RESULT_OK;
}
// Has no StructName, unlike Span. It is used through a pointer, which yields the plain code "!0",
// the same as for an unsigned long long.
struct Extent {
    int width = 0;
};
struct Span {
    int first = 0;
    int last = 0;
};
}  // namespace

// A specialization has to stand in a namespace that encloses kiv::kit, so the unnamed namespace is
// closed around it. It must also come before the first use of a signature with Span.
template <>
struct kiv::kit::StructName<Span> {
    static constexpr const char* value = "kiv.test.Span";
};

namespace {

kiv::RESULT takesSpans(const Span&, Span&) {
    return kiv::RESULT_OK;
}
kiv::RESULT takesAddress(const Extent*, kiv::data::RecordRef&) {
    return kiv::RESULT_OK;
}

TEST(KitStub, AKeyDerivedFromTheParametersNamesThemAndMatches) {
    struct Case {
        kiv::kit::StubSignature signature;
        const char* key;
    };
    // Codes follow parameter order: int, bool, unsigned long long, double and char give "!l !7 !0
    // !r !8". A const vector<int>& gives the input "*l", a vector<std::string>& the output "+B".
    const Case cases[] = {
        {kiv::kit::serviceSignature<&takesScalars>(), "!l !7 !0 !r !8"},
        {kiv::kit::serviceSignature<&takesObjects>(),
         "#B #C #x #ZBkiv.data.Variant !ZEkiv.IComponent"},
        {kiv::kit::serviceSignature<&writesOutputs>(), ")l )B +B *l )ZEkiv.IComponent"},
        {kiv::kit::serviceSignature<&takesAddress>(), "!0 )O"},
        {kiv::kit::serviceSignature<&takesSpans>(), "#ZBkiv.test.Span )ZBkiv.test.Span"},
        {kiv::kit::StubSignature{nullptr, 0}, ""},
    };
    for (const Case& c : cases) {
        // Derivation picks one spelling out of those that match; feeding it back below checks that
        // the two directions agree.
        const std::string key = kiv::kit::keyOfSignature(c.signature);
        EXPECT_EQ(key, c.key);
        std::string why;
        EXPECT_TRUE(kiv::kit::keyMatchesSignature(key, c.signature, why)) << key << ": " << why;
    }
    // A negative parameter count yields an empty key, just as a count of 0 does, instead of
    // reading the null kinds.
    EXPECT_EQ(kiv::kit::keyOfSignature(kiv::kit::StubSignature{nullptr, -1}), "");
    std::string why;
    // Kind and direction agree in both codes; the struct name of the first is the one difference,
    // and it is enough to refuse the key.
    EXPECT_FALSE(kiv::kit::keyMatchesSignature("#ZBkiv.test.Other )ZBkiv.test.Span",
                                               kiv::kit::serviceSignature<&takesSpans>(), why));
    EXPECT_NE(why.find("kiv.test.Span"), std::string::npos) << why;
}

}  // namespace
