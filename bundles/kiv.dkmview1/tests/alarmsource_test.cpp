// The alarm source: the conditions it reads from alarm definitions, the log it keeps of the
// kernel's alarm records, and the example's alarm screen fed by it: active alarms and events
// newest first with their times, a value red only while its alarm is active.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmview1/drawing/pxlsceneimpl.h"
#include "kiv.dkmview1/drawing/pxlviewwidget.h"
#include "kiv.dkmview1/source/alarmcatalog.h"
#include "kiv.dkmview1/source/alarmfields.h"
#include "kiv.dkmview1/source/alarmlog.h"
#include "kiv.dkmview1/source/alarmsourceimpl.h"
#include "kiv.dkmview1/source/pxldatasourceimpl.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "kx/model/blockref.h"
#include "kx/object/dbobject.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "viewtesting.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::dkmview1::AlarmCatalog;
using kiv::dkmview1::AlarmEvent;
using kiv::dkmview1::AlarmLog;

// An alarm event record as the kernel sends it.
template <class Value>
void addEvent(Record& events, bool raised, int variable, int code, long long time, Value value) {
    // Appends an unnamed child and fills it through the reference, so repeated calls build one
    // record whose order is the order of the events.
    Record& event = events.push("");
    // 1 stands for raised and 2 for cleared; the log test below sends a 9 to show that another
    // number is not taken as an event.
    event.setValueByName("warningType", raised ? 1 : 2);
    event.setValueByName("variableIndex", variable);
    event.setValueByName("time", time);
    event.setValueByName("warningCode", code);
    // The value goes in with its own type, which is why this is a template: a bool is shown as a
    // switch's word, a double as a number with two decimals.
    event.setValueByName("value", value);
}

void addAlarmEvent(Record& events, bool raised, int variable, int code, long long time,
                   double value) {
    // The parameter is a double, so whole numbers such as 56 are stored as doubles too.
    addEvent(events, raised, variable, code, time, value);
}

// An event of a switch, whose value is its state.
void addSwitchEvent(Record& events, bool raised, int variable, int code, long long time, bool on) {
    // Kept apart from addAlarmEvent, whose double parameter would turn the state into 1 or 0 and
    // lose the mark of a switch.
    addEvent(events, raised, variable, code, time, on);
}

long long alarmClock(int hour, int minute, int second) {
    // All events fall on one fixed day, so alarmClock(8, 0, 6) is what the screen shows as "03-01
    // 08:00:06".
    return kiv::DateTime(2026, 3, 1, hour, minute, second, 0).value();
}

// Every case loads a definition of its own and looks up one code in the conditions read from it,
// so a case does not depend on those before it.
TEST(AlarmCatalog, EachCodeOfAnAlarmDefinitionStandsForItsCondition) {
    struct Case {
        const char* warning;
        int code;
        const wchar_t* condition;
    };
    // The category number goes with the group that holds the limits: 1 with 报警限, 2 with 偏差报警, 3
    // with 变化率报警 and 4 with 开关量报警. The third case defines two limits at once, to show that code 4
    // gets the high one and not the first one found.
    const Case cases[] = {
        {"warning{ '报警类别'=1 '报警限'{ '高界限值'=55 '高报警故障编号'=11 } }", 11,
         L"高于 55 (故障 11)"},
        {"warning{ '报警类别'=1 '报警限'{ '低界限值'=2.85 '低报警故障编号'=21 } }", 21,
         L"低于 2.85 (故障 21)"},
        {"warning{ '报警类别'=1 '报警限'{ '低低界限值'=1 '低低报警故障编号'=3 '高高界限值'=9.5 "
         "'高高报警故障编号'=4 } }",
         4, L"高高限 9.5 (故障 4)"},
        {"warning{ '报警类别'=1 '报警限'{ '低低界限值'=1 '低低报警故障编号'=3 } }", 3,
         L"低低限 1 (故障 3)"},
        {"warning{ '报警类别'=2 '偏差报警'{ '大偏差值'=20 '大偏差值报警故障编号'=7 } }", 7,
         L"大偏差超过 20 (故障 7)"},
        {"warning{ '报警类别'=3 '变化率报警'{ '变化率'=0.5 '变化率报警故障编号'=8 } }", 8,
         L"变化率超过 0.5 (故障 8)"},
        {"warning{ '报警类别'=4 '开关量报警'{ '开通报警故障编号'=31 } }", 31, L"开通 (故障 31)"},
        {"warning{ '报警类别'=4 '开关量报警'{ '由开变为关报警故障编号'=32 } }", 32,
         L"由开变为关 (故障 32)"},
        // A limit without its value still names its code.
        {"warning{ '报警类别'=1 '报警限'{ '高报警故障编号'=13 } }", 13, L"高于  (故障 13)"},
    };
    for (const Case& c : cases) {
        Record warning;
        ASSERT_TRUE(warning.loadFromString(c.warning)) << c.warning;
        std::map<int, std::wstring> conditions;
        AlarmCatalog::readConditions(warning, conditions);
        // Checked before the lookup because operator[] would add an empty condition for a missing
        // code and hide that it was never read.
        ASSERT_EQ(conditions.count(c.code), 1u) << c.warning;
        EXPECT_EQ(conditions[c.code], c.condition) << c.warning;
    }
    // Without any definition the catalog falls back to the bare code, so an alarm still shows
    // something that can be looked up.
    AlarmCatalog empty;
    EXPECT_EQ(empty.condition(0, 44), L"故障 44");  // a code no definition names
}

// Feeds the log in batches and checks its two lists side by side: the active alarms, which shrink
// when one is cleared, and the recent events, which keep raising and clearing alike.
TEST(AlarmLog, ActiveAlarmsAndEventsAreKeptNewestFirst) {
    AlarmLog log;
    Record first;
    addAlarmEvent(first, true, 3, 11, alarmClock(8, 0, 1), 56);
    addAlarmEvent(first, true, 5, 21, alarmClock(8, 0, 2), 2.5);
    addAlarmEvent(first, true, 3, 11, alarmClock(8, 0, 3), 57);  // raised again: the first stays
    ASSERT_TRUE(log.apply(first));
    // Three raising events leave two active alarms, since variable 3 with code 11 was raised
    // twice. The entry keeps its first time, 08:00:01, and therefore stands behind variable 5,
    // raised at 08:00:02.
    ASSERT_EQ(log.active().size(), 2u);
    EXPECT_EQ(log.active()[0].variable, 5);
    EXPECT_EQ(log.active()[1].variable, 3);
    EXPECT_EQ(log.active()[1].time, alarmClock(8, 0, 1));
    EXPECT_EQ(log.activeCode(3), 11);

    Record second;
    addAlarmEvent(second, false, 3, 11, alarmClock(8, 0, 4), 54);
    // Clearing an alarm that is not active leaves the active list alone but is still listed among
    // the events.
    addAlarmEvent(second, false, 7, 31, alarmClock(8, 0, 5), 0);  // not active: still an event
    second.push("").setValueByName("warningType", 9);             // no event at all
    ASSERT_TRUE(log.apply(second));
    ASSERT_EQ(log.active().size(), 1u);
    // 0 is the answer for a variable without an active alarm.
    EXPECT_EQ(log.activeCode(3), 0);
    EXPECT_EQ(log.activeCode(5), 21);
    std::vector<std::pair<int, bool>> recent;
    for (const AlarmEvent& event : log.recent()) recent.emplace_back(event.variable, event.raised);
    // Six records were sent and five events remain, the one of type 9 being dropped. Both raisings
    // of variable 3 are here, although the active list held it once.
    EXPECT_EQ(recent, (std::vector<std::pair<int, bool>>{
                          {7, false}, {3, false}, {3, true}, {5, true}, {3, true}}));

    Record none;
    // False tells the caller that the record brought nothing to show.
    EXPECT_FALSE(log.apply(none));
    Record many;
    // All hundred events carry the same time, so the order checked below comes from their arrival.
    // Even numbers raise and odd ones clear, which makes the newest a clearing event with the
    // value 99.
    for (int i = 0; i < 100; ++i) addAlarmEvent(many, i % 2 == 0, 1, 9, alarmClock(9, 0, 0), i);
    log.apply(many);
    // The list is capped, and the oldest events are the ones that fall out.
    ASSERT_EQ(log.recent().size(), AlarmLog::kKeptEvents);
    EXPECT_EQ(log.recent().front().value, 99);
}

TEST(AlarmFields, ValuesAndTimesReadAsTheScreenShowsThem) {
    AlarmEvent event;
    event.value = 57.256;
    // Rounded to two decimals, not cut: 57.256 becomes 57.26.
    EXPECT_EQ(kiv::dkmview1::alarmValueText(event), L"57.26");
    // The flag changes how the same number reads: as a switch, 1 and 0 become the words for on and
    // off.
    event.switchValue = true;
    event.value = 1;
    EXPECT_EQ(kiv::dkmview1::alarmValueText(event), L"开");
    event.value = 0;
    EXPECT_EQ(kiv::dkmview1::alarmValueText(event), L"关");
    // Single digits are padded with a zero, the year is left out, and the 999 ms are cut off
    // instead of rounding 3 s up to 4.
    EXPECT_EQ(kiv::dkmview1::alarmTimeText(kiv::DateTime(2026, 12, 9, 7, 5, 3, 999).value()),
              L"12-09 07:05:03");
}

// The example's alarm screen in a scene view, fed by the example's model definition through a
// data source ("demo") and the alarm source ("demo.报警").
class AlarmScreenTest : public viewtest::ViewBundleTest {
protected:
    // No kernel runs here. The model supplies the definition alone, while the tests make frames
    // and alarm records by hand and pass them straight to the two sources.
    void SetUp() override {
        ViewBundleTest::SetUp();
        kx::setRunMode(true);
        const std::string example = std::string(KIV_SOURCE_DIR) + "/examples";
        kiv::appendResourceAlias(L"prj", kiv::toWString(example));
        kx::appendResourceAlias(L"h3alarms", kx::toWString(example + "/demo"));
        Record dictionary;
        ASSERT_TRUE(dictionary.loadFromRecordFile(
            kiv::toWString(example + "/demo/数据模型/Dictionary.rec")));
        // This one component is used through two interfaces, as a model to load the dictionary and
        // later as the data definition of the frame and of the field lookup.
        model = make(kiv::dkmkernel::kModelClass);
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(kiv::dkmkernel::IModel::cast(model)->loadDefine(dictionary), RESULT_OK);
        alarms = dynamic_cast<kiv::dkmview1::AlarmSourceImpl*>(make("kiv.dkmview1.AlarmSource"));
        ASSERT_NE(alarms, nullptr);
        ASSERT_EQ(alarms->setDataDefine(model), RESULT_OK);
        ASSERT_TRUE(alarms->isRegistered());
        // The alarm source adds a suffix to the definition's name, so that it and the data source,
        // which is registered under the plain name, can stand side by side in the manager.
        EXPECT_EQ(alarms->name(), "demo.报警");
        values =
            dynamic_cast<kiv::dkmview1::PxlDataSourceImpl*>(make("kiv.dkmview1.PxlDataSource"));
        ASSERT_NE(values, nullptr);
        ASSERT_EQ(values->setDataDefine(model), RESULT_OK);
        frame = kiv::dkmcommon::IFrameWriter::cast(make(kiv::dkmcommon::kFrameWriterClass));
        ASSERT_NE(frame, nullptr);
        // The writer finds its fields by name, so it needs the definition before showValues() sets
        // the first one.
        frame->setDefine(kiv::dkmcommon::IDataDefine::cast(model));
    }
    // Undoes the global state of SetUp: sources left in the manager or a run mode left on would
    // carry over into the next test.
    void TearDown() override {
        kx::dataSourceManager()->clear();
        kx::setRunMode(false);
        ViewBundleTest::TearDown();
    }

    // A test chooses when to call this: alarms sent before it check what a newly opened screen
    // shows, those sent after it check updates.
    void openScreen(const wchar_t* url = L":h3alarms/画面/报警.pxl") {
        scene = dynamic_cast<kiv::dkmview1::PXLSceneImpl*>(make("kiv.dkmview1.PXLScene"));
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->setPxlUrl(url), RESULT_OK);
        // A fixed size, scale 1, no rotation and the base at the origin give the drawing a known
        // place in the widget; redInkAt() relies on that for its pixel coordinates.
        view().resize(1280, 800);
        kx::View& kxview = view().kxview();
        kxview.setMask(kx::View::MaskKeepViewport, true);
        kxview.setScale(1);
        kxview.setAngle(0);
        kxview.setBase(QPointF(0, 0));
        settle();
    }
    // Valid after openScreen(), which sets the scene. The scene returns its widget's address as a
    // number, hence the two casts.
    kiv::dkmview1::PxlViewWidget& view() const {
        return *reinterpret_cast<kiv::dkmview1::PxlViewWidget*>(
            static_cast<uintptr_t>(scene->owner()));
    }
    // Lets the deliveries of the graphics library and the run-later queue run.
    static void settle() {
        // Work in one queue can put new work into the other, so the two are emptied in turn, for a
        // fixed three rounds.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            kiv_runlater_run();
        }
    }
    int indexOf(const char* name) const {
        // Stays -1 when the lookup sets nothing, so an unknown name does not pass for the first
        // field.
        int index = -1;
        std::string type;
        kiv::dkmcommon::IDataDefine::cast(model)->fieldByName(name, index, type);
        return index;
    }
    std::string textOf(const std::string& id) const {
        kx::DbObject* entity = view().kxmodel().block().find(id);
        // An expectation, not an assertion, because assertions cannot leave a function that
        // returns a value. A wrong id is thus reported here even where the caller expects an empty
        // text.
        EXPECT_NE(entity, nullptr) << id;
        kx::Variable value;
        std::string text;
        if (entity != nullptr && entity->get("text", value) == kx::RES_SUCCESS) value.get(text);
        return text;
    }
    QColor penOf(const std::string& id) const {
        kx::DbObject* entity = view().kxmodel().block().find(id);
        EXPECT_NE(entity, nullptr) << id;
        kx::Variable value;
        kx::KxPen pen;
        if (entity != nullptr && entity->get("pen", value) == kx::RES_SUCCESS) value.get(pen);
        // Without a readable pen this is the colour of a default pen; a missing entity has already
        // been reported above.
        return pen.pen().color();
    }
    // The example's values at one instant, through the data source.
    void showValues(double temperature, double levelRaw, double levelClear, bool fault) {
        // One writer serves all calls, so it is reset and then given all four fields again. The
        // time stamp is the same in every call.
        frame->reset();
        frame->setTimeStamp(alarmClock(8, 0, 0));
        frame->setDouble("temperature", temperature, 1, 0);
        frame->setDouble("level_raw", levelRaw, 1, 0);
        frame->setDouble("level_clear", levelClear, 1, 0);
        frame->setBool("pump2_fault", fault, 1, 0);
        // Calls the source directly, without the signal that carries frames from a server, so the
        // values are handed over on the test's own thread.
        ASSERT_EQ(values->updateFromFrame(frame), RESULT_OK);
        settle();
    }
    static bool isRed(const QColor& colour) {
        return colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
    }
    // Reddish pixels of the grabbed screen inside a text's box.
    int redInkAt(int x, int y, int width) {
        // Looks at the painted widget and not at the entity's attributes, so it also notices a pen
        // that changed without the text being drawn again.
        const QImage image = view().grab().toImage();
        int count = 0;
        // The box is 20 pixels high whatever the text. For (480, 160, 90) it covers columns 480 to
        // 569 and rows 160 to 179, that is 1800 pixels.
        for (int row = y; row < y + 20; ++row) {
            for (int column = x; column < x + width; ++column) {
                if (isRed(image.pixelColor(column, row))) ++count;
            }
        }
        return count;
    }

    kiv::IComponent* model = nullptr;
    kiv::dkmview1::AlarmSourceImpl* alarms = nullptr;
    kiv::dkmview1::PxlDataSourceImpl* values = nullptr;
    kiv::dkmcommon::IFrameWriter* frame = nullptr;
    kiv::dkmview1::PXLSceneImpl* scene = nullptr;
};

// Three batches lead the screen from two active alarms to one and then to none, while the event
// list below them only grows.
TEST_F(AlarmScreenTest, ActiveAlarmsAndEventsShowNewestFirstWithTheirTimes) {
    // Raised before the screen opens: shown as soon as it does.
    Record early;
    // Sent in order of time, so the temperature, raised 5 s after the level, must take the first
    // row.
    addAlarmEvent(early, true, indexOf("level_raw"), 12, alarmClock(8, 0, 1), 3.21);
    addAlarmEvent(early, true, indexOf("temperature"), 11, alarmClock(8, 0, 6), 55.4);
    ASSERT_EQ(alarms->onWarningMessage(early), RESULT_OK);
    openScreen();
    // The record carries just an index and a code; the name with its unit and the wording of the
    // limit come from the definition.
    EXPECT_EQ(textOf("a1_variable"), "加药间温度 (°C)");
    EXPECT_EQ(textOf("a1_condition"), "高于 55 (故障 11)");
    EXPECT_EQ(textOf("a1_value"), "55.40");
    EXPECT_EQ(textOf("a1_time"), "03-01 08:00:06");
    EXPECT_EQ(textOf("a2_variable"), "原水池液位 (m)");
    EXPECT_EQ(textOf("a2_condition"), "高于 3 (故障 12)");
    // Unused rows are blank, and so is the notice that there is no alarm as long as one is active.
    EXPECT_EQ(textOf("a3_variable"), "");
    EXPECT_EQ(textOf("no_alarm"), "");

    Record later;
    // One record clears both old alarms and raises a new one between them, so the pump has to move
    // up to the first row and the second must become blank.
    addAlarmEvent(later, false, indexOf("level_raw"), 12, alarmClock(8, 0, 8), 2.98);
    addSwitchEvent(later, true, indexOf("pump2_fault"), 31, alarmClock(8, 0, 30), true);
    addAlarmEvent(later, false, indexOf("temperature"), 11, alarmClock(8, 0, 39), 54.9);
    ASSERT_EQ(alarms->onWarningMessage(later), RESULT_OK);
    settle();
    EXPECT_EQ(textOf("a1_variable"), "2号泵故障");
    EXPECT_EQ(textOf("a1_condition"), "开通 (故障 31)");
    EXPECT_EQ(textOf("a1_value"), "开");
    EXPECT_EQ(textOf("a2_variable"), "");

    struct Row {
        const char* time;
        const char* kind;
        const char* variable;
        const char* value;
    };
    const Row rows[] = {
        {"03-01 08:00:39", "消除", "加药间温度 (°C)", "54.90"},
        {"03-01 08:00:30", "产生", "2号泵故障", "开"},
        {"03-01 08:00:08", "消除", "原水池液位 (m)", "2.98"},
        {"03-01 08:00:06", "产生", "加药间温度 (°C)", "55.40"},
        {"03-01 08:00:01", "产生", "原水池液位 (m)", "3.21"},
    };
    for (int i = 0; i < 5; ++i) {
        const std::string row = "e" + std::to_string(i + 1) + "_";
        EXPECT_EQ(textOf(row + "time"), rows[i].time) << i;
        EXPECT_EQ(textOf(row + "kind"), rows[i].kind) << i;
        EXPECT_EQ(textOf(row + "variable"), rows[i].variable) << i;
        EXPECT_EQ(textOf(row + "value"), rows[i].value) << i;
        // Raised rows red, cleared rows not.
        EXPECT_EQ(isRed(penOf(row + "kind")), std::string(rows[i].kind) == "产生") << i;
    }
    // Five events have happened, so the sixth row must still be blank.
    EXPECT_EQ(textOf("e6_kind"), "");

    Record last;
    // With the last active alarm gone the first row empties and the notice appears.
    addSwitchEvent(last, false, indexOf("pump2_fault"), 31, alarmClock(8, 0, 45), false);
    ASSERT_EQ(alarms->onWarningMessage(last), RESULT_OK);
    settle();
    EXPECT_EQ(textOf("a1_variable"), "");
    EXPECT_EQ(textOf("no_alarm"), "当前无报警");
}

TEST_F(AlarmScreenTest, AValueIsRedOnlyWhileItsAlarmIsActive) {
    openScreen();
    // All four values are shown once without an alarm, to establish that none is red from the
    // start.
    showValues(50.2, 2.1, 3.9, false);
    EXPECT_EQ(textOf("temperature_value"), "50.2");
    for (const char* id :
         {"temperature_value", "level_raw_value", "level_clear_value", "pump2_fault_value"}) {
        EXPECT_FALSE(isRed(penOf(id))) << id;
    }
    // The count of reddish pixels with no alarm active serves as the base line for the two paint
    // checks below.
    const int calm = redInkAt(480, 160, 90);

    Record raised;
    addAlarmEvent(raised, true, indexOf("temperature"), 11, alarmClock(8, 0, 6), 55.4);
    ASSERT_EQ(alarms->onWarningMessage(raised), RESULT_OK);
    settle();
    // A new value arrives while the alarm is active, so text and colour have to change together;
    // the level, which has no alarm, must keep its colour.
    showValues(57.3, 2.1, 3.9, false);
    EXPECT_EQ(textOf("temperature_value"), "57.3");
    EXPECT_TRUE(isRed(penOf("temperature_value")));
    EXPECT_FALSE(isRed(penOf("level_raw_value")));
    // The margin of 20 pixels asks for visibly red digits, not for a few stray pixels at their
    // edges.
    EXPECT_GT(redInkAt(480, 160, 90), calm + 20) << "the red value is not painted";

    Record cleared;
    addAlarmEvent(cleared, false, indexOf("temperature"), 11, alarmClock(8, 0, 39), 54.9);
    ASSERT_EQ(alarms->onWarningMessage(cleared), RESULT_OK);
    settle();
    // No new frame was sent, so the value is still 57.3 and above the limit of 55. The red goes
    // all the same, which shows that the colour follows the alarm records and not a comparison
    // with the limit.
    EXPECT_FALSE(isRed(penOf("temperature_value")));
    EXPECT_LE(redInkAt(480, 160, 90), calm);
}

// The pump fault's live value reads as its alarm events do, not as the number of its state.
TEST_F(AlarmScreenTest, ASwitchsValueReadsAsItsEvents) {
    openScreen();
    showValues(50.2, 2.1, 3.9, false);
    // The frame carries a bool, and the binding shows it as a word even before any alarm has been
    // raised.
    EXPECT_EQ(textOf("pump2_fault_value"), "关");
    EXPECT_EQ(textOf("temperature_value"), "50.2") << "a number keeps its binding's format";

    Record raised;
    addSwitchEvent(raised, true, indexOf("pump2_fault"), 31, alarmClock(8, 0, 30), true);
    ASSERT_EQ(alarms->onWarningMessage(raised), RESULT_OK);
    showValues(50.2, 2.1, 3.9, true);
    EXPECT_EQ(textOf("pump2_fault_value"), "开");
    // The same state reaches the screen on two ways, by the frame and by the alarm record, and
    // must read alike in the live value, the active row and the event row.
    EXPECT_EQ(textOf("pump2_fault_value"), textOf("a1_value"));
    EXPECT_EQ(textOf("pump2_fault_value"), textOf("e1_value"));
    EXPECT_TRUE(isRed(penOf("pump2_fault_value")));

    // The alarm has not been cleared here: the text follows the frame's value alone.
    showValues(50.2, 2.1, 3.9, false);
    EXPECT_EQ(textOf("pump2_fault_value"), "关");
}

// The overview's switches read as the alarm screen's do; its count keeps its format.
TEST_F(AlarmScreenTest, TheOverviewsSwitchesReadAsTheAlarmScreensDo) {
    // Uses another drawing with the same two sources, so the wording of switches is not a
    // peculiarity of the alarm screen.
    openScreen(L":h3alarms/画面/总览.pxl");
    const char* const switches[] = {"inlet_leak", "dosing_low", "pump2_fault"};
    const char* const shown[] = {"leak_value", "dosing_value", "fault_value"};
    // Both states are shown in turn, so a text that merely stands fixed in the drawing would fail
    // one of the two rounds. The second frame is stamped one second after the first.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        frame->reset();
        frame->setTimeStamp(alarmClock(8, 0, on ? 1 : 2));
        for (const char* name : switches) frame->setBool(name, on, 1, 0);
        // A whole number sent in the same frame as the switches must stay a number and not be
        // turned into a word.
        frame->setInt32("count", 1234, 1, 0);
        ASSERT_EQ(values->updateFromFrame(frame), RESULT_OK);
        settle();
        for (const char* id : shown) EXPECT_EQ(textOf(id), on ? "开" : "关") << id;
        EXPECT_EQ(textOf("count_value"), "1234");
    }
}

// In another process the screens see the kernel through a model client: the alarm records it
// receives reach the alarm source through its signal, all events of a run-later in order.
class ClientAlarmsTest : public viewtest::ViewBundleTest {
protected:
    // This fixture does not switch the run mode on, so there is just the source manager to clear.
    void TearDown() override {
        kx::dataSourceManager()->clear();
        ViewBundleTest::TearDown();
    }
};

TEST_F(ClientAlarmsTest, TheModelClientsAlarmRecordsReachTheAlarmSource) {
    kivtest::RunLaterHost host;
    Record dictionary;
    ASSERT_TRUE(dictionary.loadFromRecordFile(
        kiv::toWString(std::string(KIV_SOURCE_DIR) + "/examples/demo/数据模型/Dictionary.rec")));
    kiv::IComponent* client = make(kiv::dkmkernel::kModelClientClass);
    ASSERT_NE(client, nullptr);
    // The client is itself the data definition here and loads the dictionary through that
    // interface; no model component is involved.
    ASSERT_EQ(kiv::dkmcommon::IDataDefine::cast(client)->loadDefine(dictionary), RESULT_OK);
    auto* alarms = dynamic_cast<kiv::dkmview1::AlarmSourceImpl*>(make("kiv.dkmview1.AlarmSource"));
    ASSERT_NE(alarms, nullptr);
    ASSERT_EQ(alarms->setDataDefine(client), RESULT_OK);
    EXPECT_EQ(alarms->name(), "demo.报警");
    // The alarm source is connected by the slot's name and knows nothing of the sender, so a
    // client can take the place of a server.
    ASSERT_TRUE(kiv::connectSignal(
        client,
        kiv::EventId(kiv::dkmkernel::kWarningMessageSignal, kiv::dkmkernel::kWarningMessageKey),
        alarms, "onWarningMessage", false));
    int temperature = -1;
    int fault = -1;
    std::string type;
    kiv::dkmcommon::IDataDefine::cast(client)->fieldByName("temperature", temperature, type);
    kiv::dkmcommon::IDataDefine::cast(client)->fieldByName("pump2_fault", fault, type);

    auto* receiver = kiv::dkmkernel::IModelClient::cast(client);
    ASSERT_NE(receiver, nullptr);
    Record first;
    addAlarmEvent(first, true, temperature, 11, alarmClock(8, 0, 6), 55.4);
    // The pump's state goes in as the number 1, which is enough here because the checks below look
    // at codes, indexes and times and not at the text of a value.
    addAlarmEvent(first, true, fault, 31, alarmClock(8, 0, 30), 1);
    Record second;
    addAlarmEvent(second, false, temperature, 11, alarmClock(8, 0, 39), 54.9);
    // Both records are handed in before the run-later queue is served, so a delivery that kept
    // just the latest record or swapped the two would show up below.
    ASSERT_EQ(receiver->onReceiveWarning(first), RESULT_OK);
    ASSERT_EQ(receiver->onReceiveWarning(second), RESULT_OK);
    // Waits for three events in the log, two from the first record and one from the second,
    // instead of expecting them as soon as the calls return.
    ASSERT_TRUE(host.serveUntil([&] { return alarms->log().recent().size() == 3; }));
    const auto& recent = alarms->log().recent();
    // Newest first, so the second record's clearing event leads and the temperature's raising,
    // sent first, is at index 2.
    EXPECT_EQ(recent[0].variable, temperature);
    EXPECT_FALSE(recent[0].raised);
    EXPECT_EQ(recent[1].code, 31);
    EXPECT_EQ(recent[2].time, alarmClock(8, 0, 6));
    // The temperature was raised and cleared and has no active code left, while the pump's alarm
    // stays; the other way round of applying the records would leave both active.
    EXPECT_EQ(alarms->log().activeCode(temperature), 0);
    EXPECT_EQ(alarms->log().activeCode(fault), 31);
}

}  // namespace
