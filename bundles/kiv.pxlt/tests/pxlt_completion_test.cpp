// Completion lists and call tips of the script editor: the lookup as a table over a snapshot of
// a fixture drawing and a small script configuration, the snapshot standing alone once taken,
// and the completion thread answering in order and waited for when the document goes.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/iscripteditor.h"
#include "kiv.pxlt/script/completionsnapshot.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::pxlt::CompletionSnapshot;
using kiv::pxlt::PXLFileImpl;

// A part with the services stop (no parameters) and move (an int, an array of reals and an
// out bool).
const char* const kCompletionPart = R"(r{ define{ singleton=false; }
  interface{ services{ stop{ } move{ x{ type="int"; } ys{ type="real"; access=32; } ok{ type="bool"; access=1; } } } }
  content{ } })";

// The drawing: properties b and a, the method m; a set o1 holding the part c1 and a rectangle
// c2, an empty set e, a rectangle r and one without an id.
std::string completionDrawing(const std::string& part) {
    // The property b is declared before a so that sorting by name shows, and the last rectangle
    // has no id so that its absence from the member lists can be checked. The part's path goes
    // into the insert's block as it stands, so it must be one the resource lookup understands.
    return "r{ define{ singleton=false; }\n"
           "  interface{ properties{ b{ type=\"int\"; access=3; } a{ type=\"int\"; access=3; } }"
           " services{ m{ } } }\n"
           "  content{ set{ id=\"o1\"; content{ insert{ id=\"c1\"; block=\"" +
           part +
           "\"; }"
           " rectangle{ id=\"c2\"; width=5; height=5; } } }\n"
           "           set{ id=\"e\"; }\n"
           "           rectangle{ id=\"r\"; width=5; height=5; }\n"
           "           rectangle{ width=5; height=5; } } }";
}

// Fills the configuration with one small example of each case the lookup tells apart. A word's
// type becomes the number after the question mark, so A lists as "f?2 g?1"; its word untyped has
// no type and is left out.
void fillCompletionConfig(Record& root) {
    // Words already in the configuration would otherwise mix with the expected lists.
    root.clearChildren();
    root.push("this").push("vars").setValueByName("type", 1);
    root.at("this").push("x").setValueByName("tooltips", std::wstring(L"this x tip"));
    root.push("Object").push("id");
    root.push("member").push("name").setValueByName("tooltips", std::wstring(L"名字"));
    root.push("insert").push("setBlock");
    Record& api = root.push("A");
    api.push("untyped");
    api.push("f").setValueByName("type", 2);
    api.at("f").setValueByName("tooltips", std::wstring(L"f(a, b)"));
    api.push("g").setValueByName("type", 1);
    // Script API classes: a method with its parameters, a property, a member without "method";
    // the second class of a name replaces the first.
    Record& math = root.push("Math");
    // The in and out children become one parameter list, x as input and result as output.
    Record& abs = math.push("abs");
    abs.setValueByName("method", true);
    Record& x = abs.push("in").push("x");
    x.setValueByName("datatype", std::string("real"));
    Record& result = abs.push("out").push("result");
    result.setValueByName("datatype", std::string("int"));
    result.setValueByName("array", true);
    Record& pi = math.push("pi");
    pi.setValueByName("method", false);
    pi.setValueByName("datatype", std::string("real"));
    math.push("plain").setValueByName("datatype", std::string("int"));
    // push adds a second child of the same name and does not return the first, which is what makes
    // the duplicate class.
    root.push("Twice").push("first").setValueByName("method", false);
    root.push("Twice").push("second").setValueByName("method", false);
}

// The script editor as the document sees it: one request at a time, the answers it is shown.
class CompletionEditorDouble final : public kiv::pxlt::IScriptEditor {
public:
    // Hands out a reference to the field, and the tests change that field while earlier requests
    // are still running; the document has to take its own copy when the request is made.
    const std::string& requestExpression() const override { return expression; }
    int requestLine() const override { return line; }
    int requestPosition() const override { return position; }
    int parameterIndex() const override { return argument; }
    // Flattens an answer into one text, request kind, expression, line, position and info, so that
    // a test can compare whole answers and their order, as in
    // "this:tooltip|member.o1.c1.stop|4|52|Bool stop()".
    void showCompletion(const Record& result) override {
        std::string info;
        std::string codes;
        result.getValueByName("info", info);
        result.getValueByName("codes", codes);
        // An answer without a line or position shows as -1 and cannot pass for a real place.
        int shownLine = -1;
        int shownPosition = -1;
        result.getValueByName("line", shownLine);
        result.getValueByName("pos", shownPosition);
        answers.push_back(result.keyword() + "|" + codes + "|" + std::to_string(shownLine) + "|" +
                          std::to_string(shownPosition) + "|" + info);
    }
    void findText(const std::wstring& text, bool next) override {
        searches.push_back(kx::toString(text) + (next ? "|next" : "|here"));
    }

    std::string expression;
    int line = 0;
    int position = 0;
    int argument = -1;
    std::vector<std::string> answers;
    std::vector<std::string> searches;
};

// Builds the whole chain a lookup needs: configuration, drawing files, an editor component with
// the drawing open, and a document owned by that editor. Tests reach the lookup directly through
// lookup, or through the request methods and their thread.
class CompletionTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // Makes paths that begin with :pxltcompletion lead to the temporary folder, so the drawing
        // can name its part without knowing where the folder is.
        kx::appendResourceAlias(L"pxltcompletion", folder_.path().toStdWString());
        IComponent* util = make("kiv.pxlt.PxlUtil");
        kiv::data::RecordRef config;
        ASSERT_EQ(kiv::pxlt::IPxlUtil::cast(util)->scriptConfig(config), RESULT_OK);
        // Done before the document exists, so the words are in place whenever it first reads them.
        fillCompletionConfig(config.record());
        // The part comes first and both files come before openDrawing, because the drawing refers
        // to the part.
        writeDrawing("part.pxl", kCompletionPart);
        writeDrawing("drawing.pxl", completionDrawing(":pxltcompletion/part.pxl"));
        editor = make("kiv.pxltdoc.Editor");
        doc = make("kiv.pxlt.PXLFile");
        // The lookup and request methods are on the implementation class. A failed make also ends
        // up as null here and is caught by the next line.
        file = dynamic_cast<PXLFileImpl*>(doc);
        ASSERT_NE(file, nullptr);
        std::wstring path = folder_.path().toStdWString() + L"/drawing.pxl";
        ASSERT_EQ(kivtest::call(editor, "openDrawing", path), RESULT_OK);
        // The editor is the document's view; without it neither "this" nor "member" has a drawing
        // to answer from.
        ASSERT_EQ(kivtest::call(doc, "setOwner", editor), RESULT_OK);
    }

    void TearDown() override {
        // The components go first, while the alias still resolves.
        PxltComponentTest::TearDown();
        kx::appInfo().resourceAliases.erase(L"pxltcompletion");
    }

    void writeDrawing(const std::string& name, const std::string& text) {
        kx::Data tree;
        // The text is parsed before it is saved, so a mistake in a fixture drawing fails here with
        // its text and not later as a missing member.
        ASSERT_TRUE(tree.readFromString(text)) << text;
        ASSERT_TRUE(tree.save(folder_.path().toStdWString() + L"/" + kx::toWString(name)));
    }

    // "false" without an answer, else the answer's info.
    std::string lookup(const char* kind, const std::string& expression) {
        // The record's keyword carries the request kind, and the answer is written into the same
        // record.
        Record request(kind);
        // A refused lookup may still have written an info, so the result is checked first and such
        // a text is not shown.
        if (!file->computeCompletion(expression, request)) return "false";
        std::string info;
        request.getValueByName("info", info);
        return info;
    }

    // The live drawing, not a copy: changes made through it are what the next lookup sees.
    kx::Model& drawing() { return *file->scriptDefineModel().drawing(); }

    QTemporaryDir folder_;
    IComponent* editor = nullptr;
    IComponent* doc = nullptr;
    PXLFileImpl* file = nullptr;
};

constexpr const char* kMemberListRequest = "this_member:autocomplete";
constexpr const char* kCallTipRequest = "this:tooltip";

TEST_F(CompletionTest, AnswersFollowTheExpressionAndTheRequestKind) {
    // The classes' own members come after what every object offers.
    Record rectangle(kMemberListRequest);
    ASSERT_TRUE(file->computeCompletion("member.r", rectangle));
    std::string objectList;
    rectangle.getValueByName("info", objectList);
    ASSERT_EQ(objectList.rfind("id?2", 0), 0u) << objectList;
    Record part(kMemberListRequest);
    ASSERT_TRUE(file->computeCompletion("member.o1.c1", part));
    std::string partList;
    part.getValueByName("info", partList);
    // The blank in front ties the match to the start of a word in the list, so a longer name
    // ending in move would not pass.
    EXPECT_NE(partList.find(" move?2"), std::string::npos) << partList;
    EXPECT_NE(partList.find(" stop?2"), std::string::npos) << partList;
    Record set(kMemberListRequest);
    // The set's class members are written before its children are looked for, and finding none
    // turns the answer to false. The text is kept to build the expected list of o1, which has the
    // same class.
    EXPECT_FALSE(file->computeCompletion("member.e", set)) << "an empty set answers false";
    std::string setMembers;
    ASSERT_TRUE(set.getValueByName("info", setMembers)) << "its class members stay written";

    struct Case {
        const char* kind;
        std::string expression;
        std::string expected;
    };
    // The number after a name tells its sort: 3 for the objects of the drawing, 2 for methods, 1
    // for properties. A tip puts the results in front, in braces when there are several: move
    // gives its own Bool and the out parameter ok, then takes x as Int and ys as vector<Real>.
    // Unknown names, a path through an object without children and an unknown request kind answer
    // false.
    const std::vector<Case> cases = {
        {kMemberListRequest, "", "false"},
        {kMemberListRequest, "...", "false"},
        {kMemberListRequest, "member", "name?3 o1?3 e?3 r?3"},
        {kMemberListRequest, "member.o1", setMembers + " c1?3 c2?3"},
        {kMemberListRequest, "member.e", "false"},
        {kMemberListRequest, "member.nothing", "false"},
        {kMemberListRequest, "member.r.c1", "false"},
        {kCallTipRequest, "member.o1.c1.stop", "Bool stop()"},
        {kCallTipRequest, "member.o1.c1.move", "{Bool, Bool}move(Int, vector<Real>)"},
        {kCallTipRequest, "member.o1.c1.unknown", "false"},
        {kCallTipRequest, "member.r.c1.move", "false"},
        {kCallTipRequest, "member.name", "名字"},
        {kCallTipRequest, "member.other", "false"},
        {kMemberListRequest, "insert", "setBlock"},
        {kCallTipRequest, "insert", "setBlock"},
        {kMemberListRequest, "A", "f?2 g?1"},
        {kCallTipRequest, "A.f", "f(a, b)"},
        {kCallTipRequest, "A", "false"},
        {kMemberListRequest, "A.nothing", "false"},
        {kMemberListRequest, "B", "false"},
        {kMemberListRequest, "this.x", "false"},
        {kCallTipRequest, "this.x", "this x tip"},
        {kCallTipRequest, "this.y", "false"},
        {"other", "member.o1", "false"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookup(c.kind, c.expression), c.expected) << c.kind << " " << c.expression;
    }
}

TEST_F(CompletionTest, ThisListsTheDrawingsClassAfterItsWords) {
    const std::string list = lookup(kMemberListRequest, "this");
    ASSERT_EQ(list.rfind("vars?1 ", 0), 0u) << list;
    const size_t a = list.find(" a?1");
    const size_t b = list.find(" b?1");
    const size_t m = list.find(" m?2");
    ASSERT_NE(a, std::string::npos) << list;
    // The drawing declares b first, so this order can come only from sorting.
    EXPECT_LT(a, b) << "properties in name order";
    EXPECT_LT(b, m) << "methods after the properties";

    // Without a view neither "this" nor "member" answers; the configuration still does.
    IComponent* nobody = nullptr;
    // Takes the view away from the document while the drawing stays open in the editor.
    kivtest::call(doc, "setOwner", nobody);
    EXPECT_EQ(lookup(kMemberListRequest, "this"), "false");
    EXPECT_EQ(lookup(kMemberListRequest, "member"), "false");
    EXPECT_EQ(lookup(kMemberListRequest, "A"), "f?2 g?1");
}

TEST_F(CompletionTest, TheMethodTipMarksItsInputParameters) {
    Record request(kCallTipRequest);
    ASSERT_TRUE(file->computeCompletion("member.o1.c1.move", request));
    int count = 0;
    int first = 0;
    int second = 0;
    int end = 0;
    ASSERT_TRUE(request.getValueByName("paramcount", count));
    // The out parameter ok is not counted, as the caller does not type it between the brackets.
    EXPECT_EQ(count, 2);
    request.getValueByName("pos-0", first);
    request.getValueByName("pos-1", second);
    // One position more than there are parameters: the last marks the end of the list. In "{Bool,
    // Bool}move(Int, vector<Real>)" the three are 17, 22 and 34, so the second parameter is the 34
    // - 22 = 12 characters of vector<Real>.
    request.getValueByName("pos-2", end);
    std::string tip;
    request.getValueByName("info", tip);
    EXPECT_EQ(tip.substr(first, 3), "Int");
    EXPECT_EQ(tip.substr(second, end - second), "vector<Real>");
}

TEST_F(CompletionTest, ASnapshotAnswersAfterTheDrawingAndConfigurationChanged) {
    // Taken before the rename; everything the later lookup needs has to be in it by now.
    const CompletionSnapshot snapshot = file->completionSnapshot("member.o1");
    // What the GUI thread may do while the worker computes.
    for (kx::DbObject* object : std::vector<kx::DbObject*>(drawing().block().objects())) {
        // The loop runs over a copy of the object list, so the rename cannot disturb it, and slots
        // without an object are passed over.
        if (object != nullptr && object->id() == "o1") object->setId("renamed");
    }
    Record request(kMemberListRequest);
    // This function gets the snapshot and no document, so it has no way to the renamed drawing.
    ASSERT_TRUE(kiv::pxlt::computeCompletion(snapshot, "member.o1", request));
    std::string info;
    request.getValueByName("info", info);
    EXPECT_NE(info.find(" c1?3 c2?3"), std::string::npos) << info;
    EXPECT_EQ(lookup(kMemberListRequest, "member.o1"), "false") << "a new snapshot sees the rename";

    const CompletionSnapshot api = file->completionSnapshot("A");
    // The objects are copied only for expressions that need the drawing, which keeps requests on
    // the script API small.
    EXPECT_EQ(api.objects.size(), 0u) << "an API lookup copies no objects";
    kiv::data::RecordRef config;
    kiv::pxlt::IPxlUtil::cast(make("kiv.pxlt.PxlUtil"))->scriptConfig(config);
    // Empties the configuration itself; the lookup below succeeds only if the snapshot holds its
    // own copy of the words.
    config.record().clearChildren();
    Record apiRequest(kMemberListRequest);
    ASSERT_TRUE(kiv::pxlt::computeCompletion(api, "A", apiRequest));
}

TEST_F(CompletionTest, TheScriptApiClassTableIsReadFromTheConfiguration) {
    const auto& classes = file->apiClasses();
    // Fatal, because at throws for a class that is not in the table.
    ASSERT_EQ(classes.count("Math"), 1u);
    const kiv::pxlt::ScriptApiClass& math = classes.at("Math");
    EXPECT_EQ(math.kind, 8);
    // Math has three members: abs goes to the methods, pi to the properties, and plain to neither.
    ASSERT_EQ(math.properties.size(), 1u) << "a member without \"method\" is skipped";
    EXPECT_EQ(math.properties[0].name, "pi");
    EXPECT_EQ(math.properties[0].type, kx::ParameterTable::TypeReal);
    ASSERT_EQ(math.methods.size(), 1u);
    const auto& parameters = math.methods[0].parameters;
    // Inputs come first and outputs after them, which is the order the checks below rely on.
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[0].name, "x");
    EXPECT_FALSE(parameters[0].output);
    EXPECT_EQ(parameters[1].name, "result");
    EXPECT_TRUE(parameters[1].output);
    EXPECT_TRUE(parameters[1].array);
    EXPECT_EQ(parameters[1].type, kx::ParameterTable::TypeInt);
    ASSERT_EQ(classes.count("Twice"), 1u);
    // Merging the two classes of this name would give two properties; one shows that the later
    // replaced the earlier.
    ASSERT_EQ(classes.at("Twice").properties.size(), 1u);
    EXPECT_EQ(classes.at("Twice").properties[0].name, "second");
}

TEST_F(CompletionTest, TypeDisplayNames) {
    EXPECT_EQ(kiv::pxlt::completionTypeName(1, false), "Int");
    EXPECT_EQ(kiv::pxlt::completionTypeName(6, false), "DataRef");
    EXPECT_EQ(kiv::pxlt::completionTypeName(17, true), "vector<Datetime>");
    EXPECT_EQ(kiv::pxlt::completionTypeName(18, false), "Object");
    // Numbers just outside the known types give an empty name, and the array flag does not wrap it
    // into an empty vector.
    EXPECT_EQ(kiv::pxlt::completionTypeName(0, false), "");
    EXPECT_EQ(kiv::pxlt::completionTypeName(19, true), "");
}

TEST_F(CompletionTest, TwoRequestsInQuickSuccessionAreAnsweredInOrder) {
    kivtest::RunLaterHost host;
    CompletionEditorDouble script;
    // A request made before an editor is set is dropped, not kept: the final list of answers has
    // no trace of it.
    file->requestMemberList();
    EXPECT_TRUE(script.answers.empty()) << "no script editor: ignored";
    file->setScriptEditor(&script);
    script.expression = "member";
    script.line = 3;
    script.position = 40;
    file->requestMemberList();
    script.expression = "member.o1.c1.stop";
    script.line = 4;
    script.position = 52;
    script.argument = 0;
    file->requestCallTip();
    script.expression = "B";
    file->requestMemberList();  // no answer: nothing posted
    ASSERT_TRUE(host.serveUntil([&] { return script.answers.size() >= 2; }));
    // Two answers are not proof that the third request posted nothing. Waiting for the thread and
    // then running what is queued would bring a wrong third answer into the list.
    file->waitForCompletion();
    kiv_runlater_run();
    EXPECT_EQ(script.answers,
              (std::vector<std::string>{"this_member:autocomplete|member|3|40|name?3 o1?3 e?3 r?3",
                                        "this:tooltip|member.o1.c1.stop|4|52|Bool stop()"}));
    // The double is local to the test while the document lives until TearDown, so the document
    // must let go of it first.
    file->setScriptEditor(nullptr);
}

// Under ThreadSanitizer: the worker reads only its snapshot while the drawing is edited.
TEST_F(CompletionTest, EditsWhileRequestsRunDoNotReachTheWorker) {
    kivtest::RunLaterHost host;
    CompletionEditorDouble script;
    file->setScriptEditor(&script);
    script.expression = "member.o1";
    // The object changes between o1 and o2 in each round while the expression stays member.o1.
    // Requests of even rounds find it and those of odd rounds do not, so about half of them
    // answer.
    for (int i = 0; i < 20; ++i) {
        file->requestMemberList();
        for (kx::DbObject* object : std::vector<kx::DbObject*>(drawing().block().objects())) {
            if (object != nullptr && object->id() == (i % 2 == 0 ? "o1" : "o2")) {
                object->setId(i % 2 == 0 ? "o2" : "o1");
            }
        }
    }
    // Answers are posted for later, so the thread has to finish before the queue is run and the
    // list is read.
    file->waitForCompletion();
    kiv_runlater_run();
    EXPECT_FALSE(script.answers.empty());
    for (const std::string& answer : script.answers) {
        // An answer that had seen the rename halfway would lack the set's children.
        EXPECT_NE(answer.find(" c1?3 c2?3"), std::string::npos) << answer;
    }
    file->setScriptEditor(nullptr);
}

TEST_F(CompletionTest, SearchRequestsNeedTextAndNextAndAnEditor) {
    CompletionEditorDouble script;
    auto post = [&](const Record& request) {
        // Calls the handler directly, so these requests need neither the host nor the thread.
        file->onRunLater({kiv::data::Variant(request), kiv::data::Variant(7)});
    };
    Record search("on_search");
    search.setValueByName("text", std::wstring(L"find"));
    post(search);  // no editor yet
    file->setScriptEditor(&script);
    post(search);  // no "next"
    search.setValueByName("next", true);
    post(search);
    // Exactly one entry: the requests without an editor or without "next" were dropped, not held
    // back until the rest arrived.
    EXPECT_EQ(script.searches, std::vector<std::string>{"find|next"});
    file->setScriptEditor(nullptr);
}

TEST_F(CompletionTest, ADocumentReleasedWithARequestRunningWaitsForIt) {
    kivtest::RunLaterHost host;
    CompletionEditorDouble script;
    file->setScriptEditor(&script);
    for (int i = 0; i < 50; ++i) {
        // Alternates between a set's members and the drawing's own class, so both kinds of lookup
        // are under way when the document goes.
        script.expression = i % 2 == 0 ? "member.o1" : "this";
        file->requestMemberList();
    }
    // The release has to wait for the thread, which may still have many of the fifty requests
    // ahead. file points at the same object as doc, so neither may be used after this line.
    release(doc);
    // Answers delivered up to here are allowed; running the queue afterwards must add none, since
    // their document is gone.
    const size_t delivered = script.answers.size();
    kiv_runlater_run();
    EXPECT_EQ(script.answers.size(), delivered) << "nothing comes after the document went";
}

}  // namespace
