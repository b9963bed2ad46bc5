// The UI view: finding and reading a definition in either form, the sections it hands on, the
// id registry and view list, a second load, and a new object of the main list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "screentesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc::IUIView;

// One id from each place a component can stand in screenDefinition(): a widget and a customview
// under content, and a widget under views.
const std::vector<std::string> kScreenIds = {"frame", "caption", "hidden"};

// One screen's definition with every keyword and value name spelled as `spell` gives them.
std::unique_ptr<Record> screenDefinition(bool capitals) {
    // Changes the first letter only, so "customview" becomes "Customview". Class names and ids are
    // passed as values, not through spell, and are equal in both spellings.
    auto spell = [capitals](const char* name) {
        std::string word = name;
        if (capitals) word[0] = static_cast<char>(std::toupper(word[0]));
        return word;
    };
    auto definition = std::make_unique<Record>(spell("ui"));
    definition->setValueByName(spell("name"), std::wstring(L"订单"));
    Record& content = definition->push(spell("content"));
    Record& frame = content.push(spell("widget"));
    frame.setValueByName(spell("component"), std::string("Widget"));
    frame.setValueByName(spell("id"), std::string("frame"));
    Record& caption = content.push(spell("customview"));
    caption.setValueByName(spell("component"), std::string("Label"));
    caption.setValueByName(spell("id"), std::string("caption"));
    // push() answers the new child, so the views section and its widget are made in one chain.
    Record& hidden = definition->push(spell("views")).push(spell("widget"));
    hidden.setValueByName(spell("component"), std::string("Widget"));
    hidden.setValueByName(spell("id"), std::string("hidden"));
    return definition;
}

// Adds the view's name and a count of log entries to the shared screen fixture. The counts let a
// test prove that a message came exactly once, or not at all.
class UIViewTest : public mvctest::ScreenTest {
protected:
    // Answers an empty string when getName() leaves the name untouched, as a view without a name
    // is expected to do.
    static std::wstring nameOf(IUIView* view) {
        std::wstring name;
        view->getName(name);
        return name;
    }
    // Counts how often the text was logged on "界面".
    int loggedCount(const std::wstring& text) const {
        // Takes one copy of the log, because begin() and end() must come from the same vector.
        const std::vector<std::wstring> texts = logged();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

// Together with the next test this fixes the spelling rule: capitalised keywords are accepted in
// XML, while the binary form needs them in lower case.
TEST_F(UIViewTest, AnXmlDefinitionWithCapitalsBuildsWhatTheLowerCaseBinaryFormBuilds) {
    IUIView* fromXml = screen();
    ASSERT_NE(fromXml, nullptr);
    ASSERT_EQ(fromXml->loadUIDefine(defineFile("screen.xml", *screenDefinition(true))), RESULT_OK);
    IUIView* fromData = screen();
    ASSERT_EQ(fromData->loadUIDefine(defineDataFile("screen.data", *screenDefinition(false))),
              RESULT_OK);

    const std::map<std::string, std::string> expected = {
        {"frame", "kiv.gui.Widget"}, {"caption", "kiv.gui.Label"}, {"hidden", "kiv.gui.Widget"}};
    EXPECT_EQ(registry(fromXml, kScreenIds), expected);
    EXPECT_EQ(registry(fromData, kScreenIds), expected);
    for (IUIView* view : {fromXml, fromData}) {
        int views = 0;
        view->viewCount(views);
        // Only "hidden" counts, since it stands under views; "frame" and "caption" under content
        // are registered but are not part of the view list.
        EXPECT_EQ(views, 1);
        EXPECT_EQ(nameOf(view), L"订单");
    }
}

// The load still answers RESULT_OK, because the record itself can be read; its capitalised
// sections are simply not found, so there are no components, no views and no name.
TEST_F(UIViewTest, ABinaryDefinitionWithCapitalsFindsNoSection) {
    IUIView* view = screen();
    ASSERT_EQ(view->loadUIDefine(defineDataFile("capitals.data", *screenDefinition(true))),
              RESULT_OK);
    EXPECT_TRUE(registry(view, kScreenIds).empty());
    // Starts at -1 so that the expected 0 must have been written by viewCount().
    int views = -1;
    view->viewCount(views);
    EXPECT_EQ(views, 0);
    EXPECT_EQ(nameOf(view), L"");
}

// A definition that cannot be used answers 0 and builds nothing, whatever its form.
TEST_F(UIViewTest, AnUnreadableDefinitionAnswersZero) {
    struct Case {
        const char* what;
        std::string file;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"broken XML", "broken.xml", "<ui><content>"},
        {"empty binary", "empty.data", ""},
        {"text as binary", "text.data", "ui{ }"},
    };
    for (const Case& c : cases) {
        // Each case needs a new view: a view that has already loaded once answers RESULT_NONE to
        // any further load, which would hide the cause tested here.
        IUIView* view = screen();
        EXPECT_EQ(view->loadUIDefine(defineTextFile(c.file, c.text)), RESULT_NONE) << c.what;
    }
    // No define of this name is registered, as defineName() ends its ids in "screen" and a number.
    // The next call passes a file path where a define name is expected.
    EXPECT_EQ(screen()->loadUIDefine("kiv.mvctest.file.none"), RESULT_NONE);
    EXPECT_EQ(screen()->loadUIDefine("../screen.xml"), RESULT_NONE);
}

// The dataset has no classname, unlike the one in the next test, and this makes the model section
// fail. The failure decides the result but does not stop the load: content and views after it are
// still built.
TEST_F(UIViewTest, AFailingModelSectionStillBuildsTheScreenAndAnswersZeroWithoutTheExtension) {
    auto definition = mvctest::parsedRecord(R"T(ui{
      extend{ string componentname="kiv.mvctest.UIViewExtend"; }
      model{ dataset{ string id="orders"; } }
      content{ widget{ string component="Widget"; string id="frame"; } }
      views{ widget{ string component="Widget"; string id="hidden"; } }
    })T");
    IUIView* view = screen();
    EXPECT_EQ(view->loadUIDefine(defineFile("failing.xml", *definition)), RESULT_NONE);
    EXPECT_EQ(registry(view, {"frame", "hidden"}).size(), 2u);
    EXPECT_EQ(loggedCount(L"kiv.mvc.UIDefine loadUIDefine() parseDataset() 解析数据集出现错误！"),
              1);
    ASSERT_NE(view->uiViewExtend(), nullptr);
    // The extension was made and given its view, but onUIDefineLoaded is absent: after a failed
    // section it is not asked.
    EXPECT_EQ(journalOf(view->uiViewExtend()),
              (std::vector<std::string>{"setUIView kiv.mvc.UIView"}));
}

// The result is RESULT_NONE here too, but for another reason: the dataset is complete, the journal
// shows that onUIDefineLoaded was called, and the load passes on the extension's answer.
TEST_F(UIViewTest, TheExtensionAnswersALoadWhoseListsWereQueried) {
    auto definition = mvctest::parsedRecord(R"T(ui{
      extend{ string componentname="kiv.mvctest.UIViewExtend"; }
      model{ dataset{ string id="orders"; string classname="Order"; } }
    })T");
    IUIView* view = screen();
    EXPECT_EQ(view->loadUIDefine(defineFile("extended.xml", *definition)), RESULT_NONE);
    EXPECT_EQ(journalOf(view->uiViewExtend()),
              (std::vector<std::string>{"setUIView kiv.mvc.UIView", "onUIDefineLoaded"}));
    kiv::IComponent* list = nullptr;
    EXPECT_EQ(view->businessObjectList("orders", list), RESULT_OK);
    EXPECT_NE(list, nullptr);
    // Only ids from the model section have a list; "lines" is not among them.
    EXPECT_EQ(view->businessObjectList("lines", list), RESULT_NONE);
}

// The two widgets have different classes, so the class id found under "twice" tells which one was
// kept. A duplicate is logged but does not fail the load.
TEST_F(UIViewTest, ADuplicateIdIsLoggedAndTheFirstComponentKeepsIt) {
    auto definition = mvctest::parsedRecord(R"T(ui{ content{
      widget{ string component="Widget"; string id="twice"; }
      widget{ string component="Splitter"; string id="twice"; }
    } })T");
    IUIView* view = screen();
    EXPECT_EQ(view->loadUIDefine(defineFile("twice.xml", *definition)), RESULT_OK);
    EXPECT_EQ(registry(view, {"twice"}).at("twice"), "kiv.gui.Widget");
    EXPECT_EQ(loggedCount(L"界面定义中ID重复: twice"), 1);
    // A null component is a valid entry. Looking it up answers RESULT_OK with null, whereas an id
    // that was never registered answers RESULT_NONE.
    EXPECT_EQ(view->registerComponent("late", nullptr), RESULT_OK);
    // Starts as a non-null pointer, so the null seen afterwards must come from findComponent().
    kiv::IComponent* found = view;
    EXPECT_EQ(view->findComponent("late", found), RESULT_OK);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(view->findComponent("never", found), RESULT_NONE);
}

// A second load would build a second screen beside the first.
TEST_F(UIViewTest, ASecondLoadAnswersZeroAndBuildsNothing) {
    IUIView* view = screen();
    const std::string name = defineFile("once.xml", *screenDefinition(false));
    ASSERT_EQ(view->loadUIDefine(name), RESULT_OK);
    EXPECT_EQ(view->loadUIDefine(name), RESULT_NONE);
    // A second build would have met the id "frame" again and logged it as a duplicate; no such
    // entry means the load stopped before building.
    EXPECT_EQ(loggedCount(L"界面定义中ID重复: frame"), 0);
    int views = 0;
    view->viewCount(views);
    EXPECT_EQ(views, 1);
}

// The managers made with the view are the ones its sections reach after `create`.
TEST_F(UIViewTest, CreateKeepsTheManagersTheViewWasMadeWith) {
    // Does not use screen(), which would already have called create(): the managers have to be
    // read before that call to be compared after it.
    auto* view = IUIView::cast(make(kiv::mvc::kUIViewClass));
    kiv::IComponent* styles = view->styleManager();
    kiv::IComponent* lists = view->businessObjectListManager();
    ASSERT_NE(styles, nullptr);
    kiv::IComponent* parent = make("kiv.gui.Widget");
    ASSERT_EQ(view->create(parent), RESULT_OK);
    EXPECT_EQ(view->styleManager(), styles);
    EXPECT_EQ(view->businessObjectListManager(), lists);
    EXPECT_NE(view->widget(), nullptr);
    EXPECT_NE(view->focusUnit(), nullptr);
    EXPECT_NE(view->resource(), nullptr);
}

// The same call is made without and with a meta manager. The final count of 1 also shows that the
// refused call left nothing in the list.
TEST_F(UIViewTest, ANewObjectNeedsAMetaManagerAndGoesIntoTheMainList) {
    auto definition = mvctest::parsedRecord(R"T(ui{
      model{ dataset{ string id="orders"; string classname="Order"; } }
    })T");
    IUIView* view = screen();
    ASSERT_EQ(view->loadUIDefine(defineFile("orders.xml", *definition)), RESULT_OK);
    EXPECT_EQ(view->appendNewObject(), RESULT_NONE);
    ASSERT_TRUE(view->setMetaManager(metaManager()));
    EXPECT_EQ(view->appendNewObject(), RESULT_OK);
    kiv::IComponent* list = nullptr;
    ASSERT_EQ(view->businessObjectList("orders", list), RESULT_OK);
    int count = 0;
    kiv::mvc::IBusinessObjectList::cast(list)->getCount(count);
    EXPECT_EQ(count, 1);
}

// A definition names classes only: a class id that is a path or a module is not created.
TEST_F(UIViewTest, ClassIdsFromADefinitionArePlainAndLoggedOncePerClass) {
    auto definition = mvctest::parsedRecord(R"T(ui{ content{
      widget{ string component="Widget"; string id="w1"; }
      widget{ string component="Widget"; string id="w2"; }
      widget{ string component="../lib/evil.so"; string id="path"; }
      customview{ string component="kiv.gui.Label:x"; string id="colon"; } } })T");
    // The load as a whole still answers RESULT_OK although two of its elements create no
    // component.
    IUIView* view = screen();
    ASSERT_EQ(view->loadUIDefine(defineFile("classes.xml", *definition)), RESULT_OK);
    // registry() leaves out ids it does not find, so comparing the whole map also proves that
    // "path" and "colon" were not registered. The short name "Widget" is expanded to
    // "kiv.gui.Widget".
    EXPECT_EQ(
        registry(view, {"w1", "w2", "path", "colon"}),
        (std::map<std::string, std::string>{{"w1", "kiv.gui.Widget"}, {"w2", "kiv.gui.Widget"}}));
    EXPECT_EQ(loggedCount(L"界面定义创建组件: kiv.gui.Widget"), 1);
}

// Needs no loaded definition: the kind depends on the name of the record alone. Kind 9 is the
// answer for whatever is not one of the eight known keywords, and "TableView" falls there because
// case matters.
TEST_F(UIViewTest, ElementKindsFollowTheKeywordExactly) {
    IUIView* view = screen();
    const std::vector<std::pair<const char*, int>> kinds = {
        {"tableview", 1},  {"treeview", 2},  {"formview", 3}, {"repeatview", 4},
        {"customview", 5}, {"hlayout", 6},   {"vlayout", 7},  {"widget", 8},
        {"property", 9},   {"TableView", 9}, {"tab", 9}};
    for (const auto& [keyword, expected] : kinds) {
        // Reset for each keyword, so a value left from the one before cannot pass.
        int kind = 0;
        EXPECT_EQ(view->elementKind(Record(keyword), kind), RESULT_OK);
        EXPECT_EQ(kind, expected) << keyword;
    }
}

}  // namespace
