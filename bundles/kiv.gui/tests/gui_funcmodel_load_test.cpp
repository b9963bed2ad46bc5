// Adding parts to the function model, loading a module definition into it (written back as
// it was read), and the designer's removal, renaming and selection by name.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "funcmodel_testsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/base/codepage.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/icomponent.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"

namespace {

using namespace fmtest;

// Texts passed to heard(), which counts the signals the spy has recorded under each. The refused
// renames expect a count of 0 for kRenamed, and the accepted rename that follows expects 1, so a
// text that matched nothing would still fail the test.
const wchar_t kAdded[] = L"kiv.gui.signal.uidesigner.added";
const wchar_t kRemoved[] = L"kiv.gui.signal.uidesigner.removed";
const wchar_t kRenamed[] = L"kiv.gui.signal.uidesigner.renamed";
const wchar_t kSelected[] = L"kiv.gui.signal.uidesigner.selected";

// Holds a style, an owner widget, a spy listening to that widget, and a model built on the same
// owner. A load test typically fills a model or a record by hand, writes it to a "module" record
// and loads that into separate models, one called fresh (loaded once) and one called loaded
// (loaded repeatedly). The fresh one is the yardstick: whatever a reload reuses, the result must
// equal what a first load gives.
class FuncModelLoad : public ::testing::Test {
protected:
    // The listening is set up here and not in a constructor because a fatal assertion needs a
    // function it can return from. When it fails in SetUp, googletest skips the test body, so no
    // test counts signals on a spy that hears nothing.
    void SetUp() override {
        setUpStyle();
        ASSERT_TRUE(
            guitest::listen(owner_.get(), spy_.get(),
                            {kiv::gui::kDesignerAddedSignal, kiv::gui::kDesignerRemovedSignal,
                             kiv::gui::kDesignerRenamedSignal, kiv::gui::kDesignerSelectedSignal}));
    }
    // The count runs from SetUp on and is not reset, so expectations are totals: selecting twice
    // gives 2, not 1. Some tests name a local variable heard for a slot record. It hides this
    // method for the rest of that test.
    std::size_t heard(const wchar_t* prefix) { return guitest::heard(spy_.get(), prefix).size(); }
    // Buttons of those names and a spy, added to the model.
    void addButtonsAndSpy(const std::vector<const char*>& names,
                          std::vector<ds::Component*>& buttons, ds::Component*& spy) {
        // A fatal assertion returns only from this helper, not from the test that called it, so
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE. Parts are appended in the order of
        // names. With an empty vector passed in, buttons[i] is the part called names[i], which
        // later loops rely on.
        for (const char* name : names) {
            buttons.push_back(model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", name));
            ASSERT_NE(buttons.back(), nullptr) << name;
        }
        // This spy is a part drawn in the model, the target for connectors. It has nothing to do
        // with spy_, the object that listens to the owner's signals.
        spy = model.addComponent(QRect(8, 8, 0, 0), "kiv.guitest.Spy", "spy");
        ASSERT_NE(spy, nullptr);
    }

    // Loaded and loaded again, the module has one connector, on one anchor at either end.
    void expectOneConnector(const Record& module) {
        // One model serves both passes: pass 0 is a first load and pass 1 a reload over the parts
        // of the first. A duplicate check that works only on newly made ports would fail in pass
        // 1.
        ds::Model loaded(nullptr, owner_.get());
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
            ASSERT_EQ(loaded.connectors.size(), 1u) << pass;
            const ds::Connector& wire = *loaded.connectors.front();
            // The anchors are checked besides the model's list because the two are kept
            // separately. A second connector dropped from the list but still registered on a port
            // would give 2 here while connectors.size() stayed 1.
            EXPECT_EQ(wire.a.part->anchorOf(wire.a.port.record())->connectors.size(), 1u) << pass;
            EXPECT_EQ(wire.b.part->anchorOf(wire.b.port.record())->connectors.size(), 1u) << pass;
        }
    }

    // Exists for its initializer only: members are built in declaration order, so the style is
    // ready before owner_ and model are constructed. SetUp would be too late for that, as it runs
    // after the whole fixture exists. The comma expression gives the bool its value.
    bool styled_ = (setUpStyle(), true);
    guitest::Made owner_{"kiv.gui.Widget"};
    guitest::Made spy_{"kiv.guitest.Spy"};
    // Declared last so that it is destroyed first, while the owner widget it points to is still
    // alive.
    ds::Model model{nullptr, owner_.get()};
};

// A refused name must leave no trace: no part, no announcement. The cases cover an empty name, one
// held by a part, one held only by the registry, a dotted one and the reserved scene names.
// "sceneryPump" shows that the reserved word is matched as a whole path step and not as a prefix.
TEST_F(FuncModelLoad, NamesAreCheckedBeforeAPartIsMade) {
    ASSERT_NE(model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "pump"), nullptr);
    // An entry in the registry without any part behind it. Looking through model.parts alone would
    // accept "ghost", so this case proves that the registry is consulted as well.
    model.registry.push("ghost");
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"", false},      {"pump", false},    {"ghost", false},     {"a.b", false},
                 {"scene", false}, {"scene.x", false}, {"sceneryPump", true}};
    for (const auto& c : cases) {
        // The count is taken anew for each case because the accepted one changes it. With "pump"
        // already there, the refused names keep it at 1 and "sceneryPump" takes it to 2.
        const std::size_t before = model.parts.size();
        const bool made = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Label", c.name) != nullptr;
        EXPECT_EQ(made, c.accepted) << c.name;
        EXPECT_EQ(model.parts.size(), before + (c.accepted ? 1 : 0)) << c.name;
    }
    // The two are "pump" and "sceneryPump". The refused names in between add nothing.
    EXPECT_EQ(heard(kAdded), 2u) << "only made parts are announced";
    // The feature is asked for under one id and comes back under another: kiv.common.feature.Model
    // is turned into kiv.common.feature.Module. The next check shows that this module feature
    // cannot also be added as an interface.
    ds::Feature* feature =
        model.addFeature(QRect(8, 8, 0, 0), "kiv.common.feature.Model", "", "own");
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->featureId, "kiv.common.feature.Module");
    EXPECT_EQ(model.addInterfaceFeature("kiv.common.feature.Module"), nullptr);
    // The registry entry carries the part's handle as "parthandle". partOf() gets from any such
    // record back to the part, so the entry must hold it as soon as the part is made.
    EXPECT_TRUE(model.registry.const_at(std::string("own")).getValueByName("parthandle").isValid());
    EXPECT_EQ(model.partOf(model.registry.const_at(std::string("own"))), feature);
}

TEST_F(FuncModelLoad, ANewPartIsCentredInTheVisibleAreaAndThenClamped) {
    QScrollArea scroll;
    scroll.resize(400, 300);
    auto* canvas = new QWidget;
    canvas->resize(4000, 3000);
    scroll.setWidget(canvas);
    // A scroll bar clamps its value to its range, so the large canvas has to be in place before
    // 800 is asked for. Set earlier, the value would be cut and the expected position would be
    // wrong.
    scroll.horizontalScrollBar()->setValue(800);
    ds::Model zoomed(canvas, nullptr);
    zoomed.zoom = 2;
    // An unknown class still gives a part, and no layout replaces the 4 by 2 size passed in. That
    // keeps the arithmetic below predictable: the offsets are (20 - 4) / 2 = 8 and (15 - 2) / 2 =
    // 6.5.
    ds::Component* part = zoomed.addComponent(QRect(0, 0, 4, 2), "kiv.gui.NoSuchPart", "p");
    ASSERT_NE(part, nullptr);
    // 800 / 20 = 40, width 400 / 20 = 20, height 300 / 20 = 15: (40 + 8, 0 + 6.5).
    EXPECT_EQ(part->rect.topLeft(), QPoint(48, 6));
    // Without a canvas there is no visible area to centre in, so only the clamping is checked: x
    // must clear the width of the interface column and y must be at least 1.
    ds::Model bare(nullptr, nullptr);
    ds::Component* left = bare.addComponent(QRect(0, 0, 4, 2), "kiv.gui.NoSuchPart", "p");
    ASSERT_NE(left, nullptr);
    EXPECT_GE(left->rect.x(), bare.interfaceAreaSize.width()) << "pushed right of the column";
    EXPECT_GE(left->rect.y(), 1);
}

// A module made in the model is read back and written again unchanged.
TEST_F(FuncModelLoad, AWrittenModuleLoadsAndWritesBackTheSame) {
    ds::Component* button = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "button");
    ds::Component* spy = model.addComponent(QRect(8, 8, 0, 0), "kiv.guitest.Spy", "spy");
    ds::Component* label = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Label", "label");
    ASSERT_TRUE(button && spy && label);
    // Position, expansion, the external mark, a design property, the connector's sequence and its
    // run-later mark are all set to values a new part or connector would not be expected to have.
    // A value lost in writing or loading then shows as a difference and does not pass as a
    // default.
    button->setGeometry(40, 12, button->rect.width(), button->rect.height());
    button->expanded = true;
    // Setting expanded is a plain field write, so the rows and anchors have to be brought up to
    // date by a separate call.
    button->relayout();
    label->setExternal(true);
    Record speed("Speed");
    speed.setValueByName("value", 3);
    // The property is stored under the part's name and the record's own keyword. That is why it is
    // read back further down through another record called "Speed".
    ASSERT_TRUE(model.setDesignProperty("button", speed));
    // The button's signals are all keyed "signal": the second one, by its type.
    const RecordRef clicked(button->record.const_at(std::string("signals")).const_at(1u));
    const RecordRef heard(
        spy->record.const_at(std::string("signalslots")).const_at(std::string("heard3")));
    ds::Connector* wire = model.connect(button, clicked, spy, heard);
    ASSERT_NE(wire, nullptr);
    wire->setSequence(2);
    wire->setRunLater(true);
    ASSERT_TRUE(model.syncSceneParts(nullptr)) << "the scene part, as a loaded model has it";
    ASSERT_EQ(model.parts.count("scene"), 1u);
    Record first("module");
    ASSERT_EQ(model.writeModule(first), kiv::RESULT_OK);
    std::string guid;
    ASSERT_TRUE(first.getValueByName("guid", guid));

    ds::Model loaded(nullptr, owner_.get());
    ASSERT_EQ(loaded.load(first), kiv::RESULT_OK);
    EXPECT_EQ(loaded.guid, guid);
    // Loading must not count as an edit. Only a module that arrives without a usable guid enables
    // saving, since it is given one during the load.
    EXPECT_FALSE(loaded.saveAction.enabled()) << "a module with a guid loads unmodified";
    ASSERT_EQ(loaded.parts.count("label"), 1u);
    EXPECT_TRUE(loaded.parts["label"]->isExternal);
    EXPECT_TRUE(loaded.parts["button"]->expanded);
    EXPECT_EQ(loaded.parts["button"]->rect.topLeft(), QPoint(40, 12));
    ASSERT_EQ(loaded.connectors.size(), 1u);
    EXPECT_EQ(loaded.connectors.front()->sequence, 2);
    EXPECT_TRUE(loaded.connectors.front()->runLater);
    std::string type;
    // The name of the signal cannot tell whether the right one was joined, as the button's signals
    // share it. Only the type shows that entry 1 was found again.
    loaded.connectors.front()->a.port->getValueByName("type", type);
    EXPECT_EQ(type, "kiv.gui.signal.button.clicked");
    Record read("Speed");
    EXPECT_TRUE(loaded.designProperty("button", read));
    // Two comparisons with different aims: first against second shows that loading and writing
    // lose nothing, second against third shows that writing leaves the model as it was, since no
    // load lies between them.
    Record second("module");
    ASSERT_EQ(loaded.writeModule(second), kiv::RESULT_OK);
    EXPECT_TRUE(Record::compare(first, second)) << "written back as read";
    Record third("module");
    ASSERT_EQ(loaded.writeModule(third), kiv::RESULT_OK);
    EXPECT_TRUE(Record::compare(second, third));
}

// Signals sharing one name are told apart by their type wherever they stand among the name's
// entries: each stored connector lands on the signal it was drawn from.
TEST_F(FuncModelLoad, EachSignalOfASharedNameLoadsByItsType) {
    ds::Component* button = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "button");
    ds::Component* spy = model.addComponent(QRect(8, 8, 0, 0), "kiv.guitest.Spy", "spy");
    ASSERT_TRUE(button && spy);
    const Record& signals = button->record.const_at(std::string("signals"));
    // With a single entry of the name, looking it up by name alone would be right by accident.
    // Three or more make such a look-up miss for at least two of the connectors drawn here.
    ASSERT_GE(signals.countForKeyword(signals.const_at(0u).keyword()), 3u)
        << "enough entries of one name that a look-up by name may land on any";
    // The spy has a slot of every signal type.
    const Record& slots = spy->record.const_at(std::string("signalslots"));
    // A multiset, so that two signals of the same type count twice. A plain set would hide a
    // connector that was lost or doubled.
    std::multiset<std::string> drawn;
    for (unsigned i = 0; i < signals.count(); ++i) {
        std::string type;
        ASSERT_TRUE(signals.const_at(i).getValueByName("type", type)) << i;
        drawn.insert(type);
        const ds::Connector* wire = nullptr;
        // Takes the first slot of the signal's type to which the connection succeeds: the loop
        // ends as soon as wire is set, and goes on to the next slot if connect() returns null.
        for (unsigned k = 0; wire == nullptr && k < slots.count(); ++k) {
            std::string slotType;
            if (slots.const_at(k).getValueByName("type", slotType) && slotType == type)
                wire = model.connect(button, RecordRef(signals.const_at(i)), spy,
                                     RecordRef(slots.const_at(k)));
        }
        ASSERT_NE(wire, nullptr) << type;
    }
    Record module("module");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);
    ds::Model loaded(nullptr, owner_.get());
    // The second pass loads over the first one's parts, so matching by type is checked on reused
    // ports too. A connector that fails to load makes joined smaller than drawn.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
        std::multiset<std::string> joined;
        for (const ds::Connector* wire : loaded.connectors) {
            std::string type;
            wire->a.port->getValueByName("type", type);
            joined.insert(type);
        }
        EXPECT_EQ(joined, drawn) << pass;
    }
}

// Parts of one class share the ports they copy while a module loads, but each gets records of
// its own: a connector reaches only the part it names, and a part added later copies again.
TEST_F(FuncModelLoad, PartsOfOneClassLoadPortsOfTheirOwn) {
    ds::Component* first = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "first");
    ds::Component* second = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "second");
    ds::Component* spy = model.addComponent(QRect(8, 8, 0, 0), "kiv.guitest.Spy", "spy");
    ASSERT_TRUE(first && second && spy);
    // The signals share one keyword, so this one is fetched by position, while the spy's slot has
    // a name of its own and is fetched by it.
    const RecordRef clicked(first->record.const_at(std::string("signals")).const_at(1u));
    const RecordRef heard(
        spy->record.const_at(std::string("signalslots")).const_at(std::string("heard3")));
    ASSERT_NE(model.connect(first, clicked, spy, heard), nullptr);
    Record module("module");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);

    ds::Model loaded(nullptr, owner_.get());
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    // The shared port sections are open only while a load runs. If they stayed open, parts added
    // by hand afterwards would be treated as part of that load.
    EXPECT_FALSE(loaded.portSections.isOpen());
    ds::Part* one = loaded.findPart("first");
    ds::Part* other = loaded.findPart("second");
    ASSERT_TRUE(one && other);
    const Record& oneSignals = one->record.const_at(std::string("signals"));
    const Record& otherSignals = other->record.const_at(std::string("signals"));
    // Compare looks at values: both buttons have the same ports as the original. The identity
    // check further down, with is(), then shows that equal values do not mean one shared record.
    EXPECT_TRUE(Record::compare(oneSignals, first->record.const_at(std::string("signals"))));
    EXPECT_TRUE(Record::compare(otherSignals, oneSignals));
    ASSERT_EQ(loaded.connectors.size(), 1u);
    EXPECT_TRUE(loaded.connectors.front()->a.port->is(oneSignals.const_at(1u)));
    // The same signal on the other button. It must have an anchor, since the port exists, but no
    // connector on it. A section shared between the two buttons would show the first one's
    // connector here.
    const ds::PortAnchor* unused = other->anchorOf(otherSignals.const_at(1u));
    ASSERT_NE(unused, nullptr);
    EXPECT_TRUE(unused->connectors.empty());
    // Made after the load has ended, so its ports come from the class again and not from sections
    // left over by the load.
    ds::Component* later = loaded.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "later");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(Record::compare(later->record.const_at(std::string("signals")), oneSignals));
}

// Every stored connector of several parts of one class, drawn from the signals that share one
// name, lands on its own part's signal of the stored type, in a first load and in reloads; a
// part whose slot was marked to receive later in between still finds its own ports.
TEST_F(FuncModelLoad, EachPartOfAClassJoinsItsOwnSignalOfTheStoredType) {
    const std::vector<const char*> names = {"b1", "b2", "b3"};
    std::vector<ds::Component*> buttons;
    ds::Component* spy = nullptr;
    ASSERT_NO_FATAL_FAILURE(addButtonsAndSpy(names, buttons, spy));
    const Record& slots = spy->record.const_at(std::string("signalslots"));
    // From each button, two signals of the shared name, a different pair each time.
    std::multiset<std::pair<std::string, std::string>> drawn;
    // Neighbouring positions, wrapped by the count, give the pairs. With three signals, b1 draws 0
    // and 1, b2 draws 1 and 2, b3 draws 2 and 0. Each button differs from the others, so a
    // connector landing on the wrong button or the wrong signal changes the joined set.
    for (size_t b = 0; b < buttons.size(); ++b) {
        const Record& signals = buttons[b]->record.const_at(std::string("signals"));
        ASSERT_GE(signals.count(), 3u);
        for (unsigned i : {unsigned(b % signals.count()), unsigned((b + 1) % signals.count())}) {
            std::string type;
            ASSERT_TRUE(signals.const_at(i).getValueByName("type", type));
            const ds::Connector* wire = nullptr;
            for (unsigned k = 0; wire == nullptr && k < slots.count(); ++k) {
                std::string slotType;
                if (slots.const_at(k).getValueByName("type", slotType) && slotType == type)
                    wire = model.connect(buttons[b], RecordRef(signals.const_at(i)), spy,
                                         RecordRef(slots.const_at(k)));
            }
            ASSERT_NE(wire, nullptr) << names[b] << " " << type;
            drawn.emplace(names[b], type);
        }
    }
    Record module("module");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);
    ds::Model loaded(nullptr, owner_.get());
    for (int pass = 0; pass < 3; ++pass) {
        // Pass 0 is a first load, pass 1 a plain reload, pass 2 a reload after a slot was changed
        // in the model. Only the last has to build ports afresh for one part while the others can
        // be taken over.
        if (pass == 2) {
            // A slot marked to receive later: its part's ports are no longer as built.
            ASSERT_FALSE(loaded.connectors.empty());
            ASSERT_TRUE(loaded.connectors.front()->setRunLater(true));
            Record marked("module");
            ASSERT_EQ(loaded.writeModule(marked), kiv::RESULT_OK);
            // The marked module replaces the one loaded so far, so pass 2 loads the run-later mark
            // from the record as well. The set of joined signals is expected to stay the same, as
            // the mark does not move a connector.
            module.swap(marked);
        }
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK) << pass;
        std::multiset<std::pair<std::string, std::string>> joined;
        for (const ds::Connector* wire : loaded.connectors) {
            ASSERT_TRUE(wire->isComplete()) << pass;
            // The order of the two ends is not relied on: the end that is not on the spy is the
            // button's.
            const ds::ConnectorEnd& from =
                wire->a.part == loaded.findPart("spy") ? wire->b : wire->a;
            // Identity again, not equality. The port's parent must be the very section in the
            // button's record. A port from another button's section would have the same type and
            // pass the comparison below.
            EXPECT_TRUE(
                from.port->const_parent().is(from.part->record.const_at(std::string("signals"))))
                << pass << " " << from.part->name();
            std::string type;
            from.port->getValueByName("type", type);
            joined.emplace(from.part->name(), type);
        }
        EXPECT_EQ(joined, drawn) << pass;
    }
}

// Loading again into the same model hands unchanged port sections on, and builds afresh those a
// part changed (a slot marked to receive later) or that another class owns.
TEST_F(FuncModelLoad, ReloadTakesOverOnlyUnchangedPorts) {
    Record module("module");
    ASSERT_NO_FATAL_FAILURE(writeButtonToSpy(model, module));

    ds::Model fresh(nullptr, owner_.get());
    ASSERT_EQ(fresh.load(module), kiv::RESULT_OK);
    ds::Model loaded(nullptr, owner_.get());
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    ASSERT_EQ(loaded.connectors.size(), 1u);
    // Marking the connector also writes to the spy's slot record, as the check for "post" further
    // down shows. So the spy's section differs from its class while the button's stays as built.
    ASSERT_TRUE(loaded.connectors.front()->setRunLater(true));
    // The address is kept, not a copy: equal values would also come from a rebuilt section, and
    // only the same object proves that it was handed on.
    const Record* keptSignals = &loaded.findPart("button")->record.const_at(std::string("signals"));
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    EXPECT_FALSE(loaded.portSections.isOpen());
    ds::Part* reloadedButton = loaded.findPart("button");
    ds::Part* reloadedSpy = loaded.findPart("spy");
    ASSERT_TRUE(reloadedButton && reloadedSpy);
    EXPECT_TRUE(reloadedButton->record.const_at(std::string("signals")).is(*keptSignals))
        << "unchanged sections are taken over";
    // Section by section, both parts must match a model that was loaded only once, whether their
    // sections were reused (button) or rebuilt (spy).
    for (const std::string name : {"button", "spy"}) {
        const Record& expected = fresh.findPart(name)->record;
        const Record& got = loaded.findPart(name)->record;
        ASSERT_EQ(got.count(), expected.count()) << name;
        for (unsigned i = 0; i < expected.count(); ++i)
            EXPECT_TRUE(got.const_at(i).as(expected.const_at(i))) << name << " section " << i;
    }
    const Record& slot =
        reloadedSpy->record.const_at(std::string("signalslots")).const_at(std::string("heard3"));
    EXPECT_FALSE(slot.getValueByName("post").isValid()) << "the marked slot is built afresh";
    ASSERT_EQ(loaded.connectors.size(), 1u);
    // The module record was written before the mark was set and is not written again, so the
    // reload brings back the unmarked connector.
    EXPECT_FALSE(loaded.connectors.front()->runLater);
    EXPECT_TRUE(loaded.connectors.front()->b.port->is(slot));
    Record written("module");
    ASSERT_EQ(loaded.writeModule(written), kiv::RESULT_OK);
    Record firstWritten("module");
    ASSERT_EQ(fresh.writeModule(firstWritten), kiv::RESULT_OK);
    EXPECT_TRUE(Record::compare(written, firstWritten)) << "written as after the first load";
}

// Where a part's anchors are and how many connectors each lists, by port ("self" or section
// and index), and its side ports in order.
std::map<std::string, std::pair<QPoint, size_t>> anchorsOf(const ds::Part& part) {
    // Keys are built from the section and the position in it, for example "signals/1", because
    // several ports of one section can have the same name. The name alone would let later ports
    // overwrite earlier ones in the map and hide their anchors.
    std::map<std::string, std::pair<QPoint, size_t>> out;
    for (const auto& entry : part.anchors.entries()) {
        const Record& port = entry.port.record();
        // The part's own record is an anchor too, for connectors to the part as a whole. It is not
        // a port within a section, so it gets a key of its own.
        const std::string name = port.is(part.record)
                                     ? std::string("self")
                                     : port.const_parent().keyword() + "/" +
                                           std::to_string(port.const_parent().pos(port));
        out[name] = {entry.value.point, entry.value.connectors.size()};
    }
    return out;
}

// "-" stands for an empty place in a column and "|" closes each side. A left side of x and a gap
// and a right side of y give x, -, |, y, |. The mark makes a port that moved from one side to the
// other show as a difference even if the order of names stays the same.
std::vector<std::string> sidePortsOf(const ds::Part& part) {
    std::vector<std::string> out;
    for (const auto* side : {&part.leftPorts, &part.rightPorts}) {
        for (const RecordRef& port : *side)
            out.push_back(port.isEmpty() ? std::string("-") : port->keyword());
        out.push_back("|");
    }
    return out;
}

// A reload that takes the parts' ports over lays them out, anchors them and joins them as a
// first load does, whichever part of the class had them before; a part moved afterwards has
// its anchors where a full layout puts them.
TEST_F(FuncModelLoad, AReloadLaysOutTakenPortsAsAFirstLoad) {
    // Name lengths differ on purpose: a caption of another length asks for another width, so a
    // button that was given the layout of its neighbour would end with a different rectangle or
    // anchors.
    const std::vector<const char*> names = {"b", "a_much_longer_button_name", "c"};
    std::vector<ds::Component*> buttons;
    ds::Component* spy = nullptr;
    ASSERT_NO_FATAL_FAILURE(addButtonsAndSpy(names, buttons, spy));
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Gives (40, 10), (70, 17) and (100, 24). With no x or y in common, anchors taken over
        // from the wrong part cannot match by chance.
        buttons[i]->setGeometry(40 + 30 * int(i), 10 + 7 * int(i), buttons[i]->rect.width(),
                                buttons[i]->rect.height());
        const RecordRef clicked(buttons[i]->record.const_at(std::string("signals")).const_at(1u));
        ASSERT_NE(model.connect(buttons[i], clicked, spy, port(*spy, "signalslots", "heard3")),
                  nullptr);
    }
    // One button is expanded and the others are not, so the reload also has to keep the rows of
    // the two states apart.
    buttons[2]->expanded = true;
    buttons[2]->relayout();
    Record module("module");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);

    ds::Model fresh(nullptr, owner_.get());
    ASSERT_EQ(fresh.load(module), kiv::RESULT_OK);
    ds::Model loaded(nullptr, owner_.get());
    // Three loads into one model against one into fresh. The first pass makes the parts, the
    // second takes them over from it, and the third takes over what had already been taken over.
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK) << pass;
        ASSERT_EQ(loaded.connectors.size(), fresh.connectors.size()) << pass;
        for (const auto& entry : fresh.parts) {
            const ds::Part* got = loaded.findPart(entry.first);
            ASSERT_NE(got, nullptr) << entry.first;
            EXPECT_EQ(got->rect, entry.second->rect) << entry.first << " " << pass;
            EXPECT_EQ(sidePortsOf(*got), sidePortsOf(*entry.second)) << entry.first;
            EXPECT_EQ(anchorsOf(*got), anchorsOf(*entry.second)) << entry.first << " " << pass;
        }
    }
    for (const char* name : names) {
        ds::Part* part = loaded.findPart(name);
        // setGeometry() has to carry the anchors along by itself. They are recorded right after
        // it, then recomputed in full by updateAnchors(), and the two must agree. A shortcut that
        // shifts anchors by a stale offset would show here.
        part->setGeometry(part->rect.x() + 5, part->rect.y() + 3, part->rect.width(),
                          part->rect.height());
        const auto moved = anchorsOf(*part);
        part->updateAnchors();
        EXPECT_EQ(moved, anchorsOf(*part)) << name;
    }
}

// Whether two parts' records hold the same values, but for their ids.
bool sameOwnValues(const ds::Part& got, const ds::Part& want) {
    // Child records are left out of the copies, so sections of ports have to be compared
    // separately. The handle is removed because it is unique to each part and would make any two
    // parts differ.
    Record values[2];
    values[0].copyFromWithoutChild(got.record, true);
    values[1].copyFromWithoutChild(want.record, true);
    for (Record& record : values) record.removeProperty("parthandle");
    return Record::compare(values[0], values[1]);
}

// A part a reload takes over whole, after a user changed how it shows (selected, hovered,
// expanded, moved, made external) and gave it a value, comes back as a first load makes it: look,
// place, rows, ports and anchors as written, a fresh id and no connector but the stored ones,
// each with a fresh id.
TEST_F(FuncModelLoad, APartKeptByAReloadComesBackAsAFirstLoadMakesIt) {
    std::vector<ds::Component*> buttons;
    ds::Component* spy = nullptr;
    ASSERT_NO_FATAL_FAILURE(addButtonsAndSpy({"a", "b"}, buttons, spy));
    for (ds::Component* button : buttons) {
        const RecordRef clicked(button->record.const_at(std::string("signals")).const_at(1u));
        ASSERT_NE(model.connect(button, clicked, spy, port(*spy, "signalslots", "heard3")),
                  nullptr);
    }
    Record module("module");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);
    ds::Model fresh(nullptr, owner_.get());
    ASSERT_EQ(fresh.load(module), kiv::RESULT_OK);

    ds::Model loaded(nullptr, owner_.get());
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    ds::Part* a = loaded.findPart("a");
    ASSERT_NE(a, nullptr);
    // The id and the connectors' ids are noted before the reload, since they must no longer lead
    // anywhere after it, even though the part object itself survives.
    const unsigned long long oldId = a->handle();
    std::vector<unsigned long long> oldConnectorIds;
    for (const ds::Connector* connector : loaded.connectors)
        oldConnectorIds.push_back(connector->handle());
    // The flags and the selection are set directly, as a user's clicking and hovering would leave
    // them. The part is taken over whole, so each piece of such state has to be reset by the load.
    // Anything added to a part that a user can change belongs in this test as well.
    a->flags |= ds::Part::kSelected | ds::Part::kToggleHovered | ds::Part::kPortHovered;
    loaded.selection.insert(a);
    a->expanded = true;
    a->relayout();
    a->setGeometry(a->rect.x() + 7, a->rect.y() + 5, a->rect.width(), a->rect.height());
    a->setExternal(true);
    // A value of its own, which a first load does not give it.
    a->record.setValueByName("note", std::string("x"));
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);

    // The same object must come back. If the part were made anew, the checks below would hold
    // trivially and say nothing about resetting a kept one.
    ASSERT_EQ(loaded.findPart("a"), a) << "the part is taken over whole";
    EXPECT_EQ(loaded.partIds.find(oldId), nullptr);
    // The record and the registry entry both have to carry the new id. One left with the old id
    // would find no part.
    EXPECT_EQ(loaded.partOf(a->record), a);
    EXPECT_EQ(loaded.partOf(a->entry.record()), a);
    EXPECT_TRUE(loaded.selection.empty());
    // Equal sizes come first: the loop goes through fresh only, so a part left over in loaded
    // would go unnoticed without this.
    ASSERT_EQ(loaded.parts.size(), fresh.parts.size());
    for (const auto& entry : fresh.parts) {
        const ds::Part& want = *entry.second;
        const ds::Part* got = loaded.findPart(entry.first);
        ASSERT_NE(got, nullptr) << entry.first;
        EXPECT_EQ(got->rect, want.rect) << entry.first;
        EXPECT_EQ(got->flags, want.flags) << entry.first;
        EXPECT_EQ(got->expanded, want.expanded) << entry.first;
        EXPECT_EQ(got->isExternal, want.isExternal) << entry.first;
        EXPECT_EQ(got->pen, want.pen) << entry.first;
        EXPECT_EQ(got->brush, want.brush) << entry.first;
        EXPECT_EQ(got->caption, want.caption) << entry.first;
        EXPECT_EQ(got->headerRows, want.headerRows) << entry.first;
        EXPECT_EQ(got->portRows, want.portRows) << entry.first;
        EXPECT_EQ(sidePortsOf(*got), sidePortsOf(want)) << entry.first;
        EXPECT_EQ(anchorsOf(*got), anchorsOf(want)) << entry.first;
        // Catches the "note" value written above: it must be gone, since a first load does not
        // give it.
        EXPECT_TRUE(sameOwnValues(*got, want)) << entry.first;
    }
    ASSERT_EQ(loaded.connectors.size(), 2u);
    // Connectors get fresh ids although the stored ones are the same, so an id held from before
    // the reload must not find the new connector.
    for (unsigned long long id : oldConnectorIds) EXPECT_EQ(loaded.connectorIds.find(id), nullptr);
    for (ds::Connector* connector : loaded.connectors) {
        EXPECT_EQ(loaded.connectorOf(connector->record), connector);
        EXPECT_TRUE(connector->isComplete());
    }
    Record written("module");
    ASSERT_EQ(loaded.writeModule(written), kiv::RESULT_OK);
    Record expected("module");
    ASSERT_EQ(fresh.writeModule(expected), kiv::RESULT_OK);
    EXPECT_TRUE(Record::compare(written, expected));
}

// A reload whose module gives the parts of the last one other classes, alternating by name,
// makes each part of its new class as a first load of that module does, and so does a reload of
// that module again.
TEST_F(FuncModelLoad, AReloadGivesEachPartTheClassItsModuleNames) {
    // Builds the smallest module that loads: a guid, so that none is generated, and components p0,
    // p1 and so on with a class each. There are no layouts, so places are those the load chooses,
    // the same for both models.
    const auto fill = [](Record& module, const std::vector<const char*>& classes) {
        module.setValueByName("guid", std::string("g"));
        Record& components = module.get("content").get("components");
        for (size_t i = 0; i < classes.size(); ++i)
            components.push("p" + std::to_string(i)).setValueByName("component", classes[i]);
    };
    const char* button = "kiv.gui.Button";
    const char* spy = "kiv.guitest.Spy";
    Record first("module");
    // From first to second, p0 to p3 swap their classes and p4 stays a Spy. Matching by name alone
    // would give p0 the ports of a Button though it is now a Spy, and matching by class alone
    // would mix up the parts.
    fill(first, {button, spy, button, spy, spy});
    Record second("module");
    fill(second, {spy, button, spy, button, spy});
    ds::Model loaded(nullptr, owner_.get());
    ASSERT_EQ(loaded.load(first), kiv::RESULT_OK);
    ASSERT_EQ(loaded.load(second), kiv::RESULT_OK);
    ds::Model fresh(nullptr, owner_.get());
    ASSERT_EQ(fresh.load(second), kiv::RESULT_OK);
    // A fatal assertion inside the lambda ends the lambda only, so its return type has to be void.
    // The label tells the two calls apart in the output.
    const auto expectAsFresh = [&](const char* when) {
        ASSERT_EQ(loaded.parts.size(), fresh.parts.size()) << when;
        for (const auto& entry : fresh.parts) {
            const ds::Part* got = loaded.findPart(entry.first);
            ASSERT_NE(got, nullptr) << when << " " << entry.first;
            const ds::Part& want = *entry.second;
            // Besides the values, the source the ports were copied from must be that of the new
            // class, as a later reload decides by it.
            EXPECT_EQ(got->portSource, want.portSource) << when << " " << entry.first;
            EXPECT_TRUE(sameOwnValues(*got, want)) << when << " " << entry.first;
            ASSERT_EQ(got->record.count(), want.record.count()) << when << " " << entry.first;
            for (unsigned i = 0; i < want.record.count(); ++i)
                EXPECT_TRUE(got->record.const_at(i).as(want.record.const_at(i)))
                    << when << " " << entry.first << " section " << i;
            EXPECT_EQ(got->rect, want.rect) << when << " " << entry.first;
            EXPECT_EQ(sidePortsOf(*got), sidePortsOf(want)) << when << " " << entry.first;
        }
    };
    expectAsFresh("classes swapped");
    // Loaded again, each part is kept whole: its sections are the ones it had.
    std::map<std::string, const Record*> firstSectionOf;
    for (const auto& entry : loaded.parts) {
        ASSERT_GT(entry.second->record.count(), 0u) << entry.first;
        // Addresses of the sections, to tell after the next load whether they were kept. The check
        // above it ensures there is a section 0 to point to.
        firstSectionOf[entry.first] = &entry.second->record.const_at(0);
    }
    ASSERT_EQ(loaded.load(second), kiv::RESULT_OK);
    expectAsFresh("the same module again");
    for (const auto& [name, section] : firstSectionOf) {
        const ds::Part* part = loaded.findPart(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_TRUE(part->record.const_at(0).is(*section)) << name;
    }
}

// A part a reload keeps whole is laid out again when the fonts changed since its last layout or
// its size is not that layout's; laid out as a first load under the same style lays it out.
TEST_F(FuncModelLoad, AKeptPartIsLaidOutAgainAfterTheFontsOrItsSizeChanged) {
    Record module("module");
    ASSERT_NO_FATAL_FAILURE(writeButtonToSpy(model, module));
    // One style shared by all models, so a change here affects each part laid out afterwards,
    // including those of fresh.
    ds::ModelStyle& style = ds::modelStyle();
    const struct {
        const char* change;
        std::function<void(ds::Part&)> apply;
    } changes[] = {
        {"larger caption font",
         [&style](ds::Part&) {
             // Three steps that belong together: QFontMetrics measures the font it was made from
             // and does not follow later changes, so it is made again, and the generation count
             // tells parts that their last layout is out of date. Without the increment a kept
             // part would keep rows measured with the old font.
             style.partFont.setPointSize(style.partFont.pointSize() + 12);
             style.partMetrics = std::make_unique<QFontMetrics>(style.partFont);
             ++style.fontGeneration;
         }},
        {"wider part",
         [](ds::Part& part) {
             // Leaves the fonts alone and changes only the size, by 9 and 3, so the layout is out
             // of date for the other reason: the rectangle is no longer the one the layout gave.
             part.setGeometry(part.rect.x(), part.rect.y(), part.rect.width() + 9,
                              part.rect.height() + 3);
         }},
    };
    for (const auto& change : changes) {
        ds::Model loaded(nullptr, owner_.get());
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
        ds::Part* button = loaded.findPart("button");
        ASSERT_NE(button, nullptr);
        change.apply(*button);
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
        ASSERT_EQ(loaded.findPart("button"), button) << change.change << ": taken over whole";
        // Loaded after the change, so that the yardstick is measured with the same fonts. Loaded
        // before, it would show the old caption height and the first case would compare two
        // styles.
        ds::Model fresh(nullptr, owner_.get());
        ASSERT_EQ(fresh.load(module), kiv::RESULT_OK);
        const ds::Part& want = *fresh.findPart("button");
        EXPECT_EQ(button->rect, want.rect) << change.change;
        EXPECT_EQ(button->headerRows, want.headerRows) << change.change;
        EXPECT_EQ(anchorsOf(*button), anchorsOf(want)) << change.change;
        // Puts the shared fonts back before the next case and the next test. It comes after the
        // comparisons, which need the changed style.
        style.setUpFonts();
    }
}

// A reload hands each part the ports the part of its name had, whatever order the file lists
// the parts in.
TEST_F(FuncModelLoad, AReloadHandsEachPartThePortsOfThePartOfItsName) {
    // By text, the order is b1, b10, b2, b3, which differs from both the order of creation and the
    // order of the numbers. Matching ports by position in any of these would give a part its
    // neighbour's.
    const std::vector<const char*> names = {"b2", "b10", "b1", "b3"};
    std::vector<ds::Component*> buttons;
    ds::Component* spy = nullptr;
    ASSERT_NO_FATAL_FAILURE(addButtonsAndSpy(names, buttons, spy));
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setGeometry(40 + 30 * int(i), 10 + 7 * int(i), buttons[i]->rect.width(),
                                buttons[i]->rect.height());
    }
    Record module("module");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);
    // The parts listed against their name order.
    Record& components = module.at(std::string("content")).at(std::string("components"));
    // Reverses the list in place by moving entries to the end, from the last but one down. From b1
    // b10 b2 b3 spy, taking out b3 gives b1 b10 b2 spy b3, then b2 gives b1 b10 spy b3 b2, and so
    // on to spy b3 b2 b10 b1. The records themselves are moved, not copied.
    for (unsigned i = components.count() - 1; i-- > 0;)
        components.pushWithoutClone(components.takeout(i));
    ASSERT_EQ(components.const_at(0u).keyword(), "spy");
    ASSERT_EQ(components.const_at(components.count() - 1).keyword(), "b1");

    ds::Model loaded(nullptr, owner_.get());
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    std::map<std::string, const Record*> signalsOf;
    for (const char* name : names)
        signalsOf[name] = &loaded.findPart(name)->record.const_at(std::string("signals"));
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    for (const char* name : names) {
        const ds::Part* part = loaded.findPart(name);
        ASSERT_NE(part, nullptr) << name;
        // The address noted after the first load has to be the one found under the same name,
        // which shows that the name and not the position decides.
        EXPECT_TRUE(part->record.const_at(std::string("signals")).is(*signalsOf[name])) << name;
        EXPECT_EQ(part->rect.topLeft(), model.findPart(name)->rect.topLeft()) << name;
        EXPECT_EQ(anchorsOf(*part), anchorsOf(*model.findPart(name))) << name;
    }

    // A part of a new name made before the others, and one removed: the new part builds its
    // own ports, the others still take those of their name.
    for (const char* name : names)
        signalsOf[name] = &loaded.findPart(name)->record.const_at(std::string("signals"));
    // The entry is a copy of b2's under a new name. By text, "b25" falls between b2 and b3, so
    // walking both lists in step would hand it the ports of b3.
    components.push(components.const_at(std::string("b2"))).setKeyword("b25");
    // Moves the new entry from the end to position 1: from spy b3 b2 b10 b1 b25, the entry at 1
    // goes to the end four times, giving spy b25 b3 b2 b10 b1. The bound i + 2 leaves out spy and
    // b25.
    for (unsigned i = 0; i + 2 < components.count(); ++i)
        components.pushWithoutClone(components.takeout(1));
    ASSERT_TRUE(components.remove(unsigned(components.indexOf("b10"))));
    ASSERT_EQ(components.const_at(1u).keyword(), "b25");
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    // The removed part must be gone and its ports must not end up with the new one, although both
    // are Buttons and b25 has no ports of its own to take over.
    EXPECT_EQ(loaded.findPart("b10"), nullptr);
    const ds::Part* added = loaded.findPart("b25");
    ASSERT_NE(added, nullptr);
    for (const char* name : names) {
        // Only addresses: b10's sections are gone.
        EXPECT_NE(&added->record.const_at(std::string("signals")), signalsOf[name]) << name;
        if (std::string(name) == "b10") continue;
        const ds::Part* part = loaded.findPart(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_TRUE(part->record.const_at(std::string("signals")).is(*signalsOf[name])) << name;
        EXPECT_EQ(anchorsOf(*part), anchorsOf(*model.findPart(name))) << name;
    }
}

// A stored connector listed twice joins its ports once.
TEST_F(FuncModelLoad, AConnectorStoredTwiceIsMadeOnce) {
    Record module("module");
    ASSERT_NO_FATAL_FAILURE(writeButtonToSpy(model, module));
    Record& assembles = module.at(std::string("content")).at(std::string("assembles"));
    // The record must hold one connector to begin with, otherwise the copy pushed next would not
    // be the only duplicate.
    ASSERT_EQ(assembles.count(), 1u);
    assembles.push(assembles.const_at(0u));
    ASSERT_NO_FATAL_FAILURE(expectOneConnector(module));
}

// An interface whose signal a button's click may raise, registered once.
const char kClickFace[] = "kiv.guitest.feature.FmClickFace";
void registerClickFace() {
    // The registry is shared by the whole process and the interface stays in it, so a repeated
    // call returns early and does not register the id a second time.
    if (kiv::FeatureDefineRegistry::instance().find(kClickFace) != nullptr) return;
    Record define(kClickFace);
    define.setValueByName("name", kClickFace);
    addEntry(define, "signals", "pressed", signalOf("kiv.gui.signal.button.clicked"));
    auto feature = std::make_unique<kiv::FeatureDefine>(kClickFace);
    feature->setDefine(define);
    kiv::FeatureDefineRegistry::instance().add(std::move(feature));
}

// A join of the module's interface listed twice joins its ports once.
TEST_F(FuncModelLoad, AnInterfaceJoinStoredTwiceIsMadeOnce) {
    registerClickFace();
    ds::Feature* face = model.addInterfaceFeature(kClickFace);
    ds::Component* button = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "button");
    ASSERT_TRUE(face && button);
    const RecordRef clicked(button->record.const_at(std::string("signals")).const_at(1u));
    // Joins a signal of the module's interface to a signal of a part, both under "signals". Such a
    // join is stored in the module's definition and not among the connectors in "assembles", so it
    // is read by a different path than the previous test covers.
    ASSERT_NE(model.connect(face, port(*face, "signals", "pressed"), button, clicked), nullptr);
    Record module("module");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);
    Record& joins = module.at(std::string("moduledefine")).at(std::string("signals"));
    ASSERT_EQ(joins.count(), 1u);
    joins.push(joins.const_at(0u));
    ASSERT_NO_FATAL_FAILURE(expectOneConnector(module));
}

// A section taken over by a reload and then changed in any way is not taken over again: the
// next load gives the part its class's ports.
TEST_F(FuncModelLoad, AChangedSectionIsBuiltAfreshByTheNextLoad) {
    // Each change is applied to the live "signals" section in a different way: through a setter,
    // through a reference to the value, by adding, by removing, and by swapping the section for
    // another object. The second writes to the value without going through the record's setter, so
    // noticing only setter calls would not be enough.
    const std::vector<std::pair<const char*, std::function<void(Record&)>>> changes = {
        {"a value written", [](Record& signals) { signals.at(1u).setValueByName("key", "x"); }},
        {"a value changed by reference",
         [](Record& signals) { signals.at(1u).getValueByName("key") = Variant("x"); }},
        {"a port added", [](Record& signals) { signals.push("extra").setValueByName("key", "k"); }},
        {"a port removed", [](Record& signals) { signals.remove(0u); }},
        {"the section replaced by a changed copy",
         [](Record& signals) {
             Record& part = signals.parent();
             // The order matters: the position is read and the copy filled while the old section
             // is still in place, then the old one is removed and the copy goes in at the same
             // position. The part then has a section of the same name at the same place with one
             // value changed, which only a look at the object or its contents can tell.
             const int at = part.indexOf("signals");
             Record& copy = kiv::data::createRecord("signals");
             copy.copyFrom(signals, false);
             copy.at(1u).setValueByName("key", "x");
             part.remove(unsigned(at));
             part.insertWithoutClone(at, copy);
         }},
    };
    Record module("module");
    ASSERT_NO_FATAL_FAILURE(writeButtonToSpy(model, module));
    ds::Model fresh(nullptr, owner_.get());
    ASSERT_EQ(fresh.load(module), kiv::RESULT_OK);
    const Record& expected = fresh.findPart("button")->record;

    for (const auto& change : changes) {
        ds::Model loaded(nullptr, owner_.get());
        // Two loads before the change, so that the section being changed is one that was already
        // taken over once and not one just built.
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
        change.second(loaded.findPart("button")->record.at(std::string("signals")));
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
        const Record& got = loaded.findPart("button")->record;
        ASSERT_EQ(got.count(), expected.count()) << change.first;
        for (unsigned i = 0; i < expected.count(); ++i)
            EXPECT_TRUE(got.const_at(i).as(expected.const_at(i))) << change.first << " " << i;
        // The connector must still be made in each case, also after the port list was shortened,
        // since the ports are back to those of the class.
        EXPECT_EQ(loaded.connectors.size(), 1u) << change.first;
    }
}

// The parts a reload replaces leave no id behind, and the new ones are found by theirs, from
// their records and from their registry entries.
TEST_F(FuncModelLoad, AReloadFindsOnlyTheNewPartsByTheirIds) {
    Record module("module");
    ASSERT_NO_FATAL_FAILURE(writeButtonToSpy(model, module));
    ds::Model loaded(nullptr, owner_.get());
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    // Only the numbers are kept: they are looked up after the reload and must not be found,
    // whether or not the part behind one was reused.
    std::vector<unsigned long long> before;
    for (const auto& entry : loaded.parts) before.push_back(entry.second->handle());
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    for (unsigned long long id : before) EXPECT_EQ(loaded.partIds.find(id), nullptr) << id;
    for (const auto& entry : loaded.parts) {
        ds::Part* part = entry.second;
        EXPECT_EQ(loaded.partOf(part->record), part) << entry.first;
        // A part without a valid registry entry is passed over here and checked through its own
        // record only.
        if (part->entry->isValid()) {
            EXPECT_EQ(loaded.partOf(part->entry.record()), part) << entry.first;
        }
    }
    EXPECT_EQ(loaded.connectors.size(), 1u);
}

// A class whose ports changed between two loads gives its parts the new ports, whether the
// parts' old ones were taken over before or not.
TEST_F(FuncModelLoad, AClassChangedBetweenLoadsGivesItsNewPorts) {
    const std::vector<std::pair<const char*, std::function<void(Record&)>>> changes = {
        {"a type changed",
         [](Record& definition) {
             definition.at(std::string("signals")).at(0u).setValueByName("signaltype", "U");
         }},
        {"a section added",
         [](Record& definition) { addEntry(definition, "signalslots", "t0", signalOf("T")); }},
        {"a port removed",
         [](Record& definition) { definition.at(std::string("signals")).remove(1u); }},
    };
    for (const auto& change : changes) {
        // The definition is a local record that is changed in place between loads. It stays the
        // same object with other contents, so recognizing a class by its record's address would
        // hand out the old ports.
        Record definition("test.Box");
        addEntry(definition, "signals", "s0", signalOf("T"));
        addEntry(definition, "signals", "s1", signalOf("T"));
        ds::Model loaded(nullptr, nullptr);
        auto load = [&]() -> ds::Part* {
            // The scope has to be open before clear(), as that is when the outgoing part's
            // sections can be kept for addPart() to take. Outside a scope the sections would go
            // with the part and the test would not reach the reuse it is about.
            const ds::PortSectionScope loading(loaded.portSections);
            loaded.clear();
            return addPart(loaded, "p", definition);
        };
        // Run twice on purpose: the first call builds the ports and the second can take them over,
        // so the change meets sections that have already been reused.
        load();
        load();
        change.second(definition);
        const ds::Part* part = load();
        Record expected("p");
        // The yardstick is copied straight from the changed definition, without a model, so no
        // kept section can influence it.
        ds::copyPortSections(definition, expected);
        ASSERT_EQ(part->record.count(), expected.count()) << change.first;
        for (unsigned i = 0; i < expected.count(); ++i)
            EXPECT_TRUE(part->record.const_at(i).as(expected.const_at(i))) << change.first;
    }
}

// The parts a clear() replaces under a reload scope live on until the scope ends, by its end or
// by a throw; a clear() outside one deletes them at once.
TEST_F(FuncModelLoad, ReplacedPartsAreDeletedWhenTheReloadEnds) {
    Record definition("test.Box");
    addEntry(definition, "signals", "s0", signalOf("T"));
    const struct {
        const char* name;
        bool scoped;
        bool throws;
    } ways[] = {{"ended", true, false}, {"thrown", true, true}, {"unscoped", false, false}};
    for (const auto& way : ways) {
        ds::Model model(nullptr, nullptr);
        // The reference is used only to ask whether the record still exists, through its weak
        // reference, once the part is deleted.
        const kiv::data::RecordRef replaced(addPart(model, "p", definition)->record);
        try {
            // An optional, so that the three cases share one block: the scope is opened only when
            // asked for and ends with the try block, either at its closing brace or while the
            // exception leaves it. In both cases it is gone before the check after the catch.
            std::optional<ds::Model::ReloadScope> reloading;
            if (way.scoped) reloading.emplace(model);
            model.clear();
            // With a scope the old record is still alive at this point, though the part is no
            // longer in the model. Without one, clear() has already deleted it.
            EXPECT_EQ(replaced.weakRef()->alive(), way.scoped) << way.name;
            addPart(model, "p", definition);
            if (way.throws) throw std::runtime_error("load failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(replaced.weakRef()->alive()) << way.name;
        // Only the new "p" remains, also after the throw: ending the scope deletes what was
        // replaced and leaves the parts made since alone.
        EXPECT_EQ(model.parts.size(), 1u) << way.name;
    }
}

// A stored connector naming a port its part does not have is passed over, in a first load and
// in a reload that takes the parts' ports over.
TEST_F(FuncModelLoad, AConnectorToAMissingPortIsPassedOver) {
    Record module("module");
    ASSERT_NO_FATAL_FAILURE(writeButtonToSpy(model, module));
    Record& assembles = module.at(std::string("content")).at(std::string("assembles"));
    ASSERT_EQ(assembles.count(), 1u);
    // The copy is made before either entry is edited, so each one ends up with exactly one wrong
    // end: the first names a missing slot, the second a missing plug.
    Record& kept = assembles.push(assembles.const_at(0u));
    assembles.at(0u).setValueByName("slot", "nosuch");
    kept.setValueByName("plug", "nosuch");

    ds::Model loaded(nullptr, owner_.get());
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
        ASSERT_TRUE(loaded.findPart("button") && loaded.findPart("spy")) << pass;
        EXPECT_TRUE(loaded.connectors.empty()) << pass;
        // The end that does exist must be left clean too. A connector joined at its good end
        // before the bad one was looked up would remain listed on that anchor.
        for (const std::string name : {"button", "spy"}) {
            for (const auto& anchor : loaded.findPart(name)->anchors.entries())
                EXPECT_TRUE(anchor.value.connectors.empty()) << name << " " << pass;
        }
    }
}

// Removing one part takes its entry out of the registry and leaves the other; a load clearing
// the whole model drops the registry at once. Neither writes to the debug output.
QStringList traces;
// Qt takes a plain function pointer as message handler, so nothing can be captured and the texts
// go to a variable outside the test.
void keepTrace(QtMsgType, const QMessageLogContext&, const QString& text) {
    traces << text;
}

TEST_F(FuncModelLoad, ARemovedPartLeavesTheRegistryWithoutATrace) {
    ASSERT_NE(model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "one"), nullptr);
    ASSERT_NE(model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "two"), nullptr);
    const unsigned before = model.registry.count();
    traces.clear();
    // Installed after the parts are made, so that only the removal and the load are watched, and
    // the former handler is put back before the last checks. The list is cleared first because it
    // outlives a single test.
    const QtMessageHandler previous = qInstallMessageHandler(keepTrace);
    model.removePart(model.findPart("one"));
    EXPECT_EQ(model.registry.count(), before - 1);
    EXPECT_NE(model.findPart("two"), nullptr);
    // An empty module, so that the load clears the model and puts no part back: "two" and the
    // registry must then be gone.
    model.load(Record("module"));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(traces.isEmpty());
    EXPECT_EQ(model.findPart("two"), nullptr);
    EXPECT_EQ(model.registry.count(), 0u);
}

// Each part ends where its last stored layout puts it, its anchors with it, whatever the order of
// the layouts and of the parts and whichever paths they name besides, in a first load and in a
// reload; a part without a layout stays where it is put when the module has no layouts.
TEST_F(FuncModelLoad, EachPartEndsWhereItsLastLayoutPutsIt) {
    const std::vector<const char*> inNameOrder = {"a", "b", "c"};
    // In the third case b is placed twice and its last entry, (70, 20), has to win over (90, 90).
    // The paths "", "zz" and "a0" name no part and sort before, after and between the real ones,
    // so stepping through sorted names must skip them properly. In the fourth, n has no layout.
    const struct {
        const char* name;
        std::vector<const char*> components;
        std::vector<std::pair<const char*, QPoint>> layouts;
    } orders[] = {
        {"in name order", inNameOrder, {{"a", {40, 10}}, {"b", {70, 20}}, {"c", {100, 30}}}},
        {"reversed", inNameOrder, {{"c", {100, 30}}, {"b", {70, 20}}, {"a", {40, 10}}}},
        {"with others and repeats",
         inNameOrder,
         {{"", {5, 5}},
          {"b", {90, 90}},
          {"a", {40, 10}},
          {"zz", {1, 1}},
          {"b", {70, 20}},
          {"c", {100, 30}},
          {"a0", {3, 3}}}},
        {"parts out of name order, one without a layout",
         {"c", "a", "n", "b"},
         {{"a", {40, 10}}, {"b", {70, 20}}, {"c", {100, 30}}}},
    };
    const std::map<std::string, QPoint> placed = {
        {"a", {40, 10}}, {"b", {70, 20}}, {"c", {100, 30}}};
    for (const auto& order : orders) {
        Record module("module");
        module.setValueByName("guid", "g");
        Record& components = module.get("content").get("components");
        for (const char* name : order.components)
            components.push(name).setValueByName("component", "kiv.gui.Button");
        std::map<std::string, QPoint> expected = placed;
        {
            // Loaded before the layouts are added to the record, to learn where a part goes
            // without one. emplace() does not replace an existing key, so a, b and c keep their
            // values from placed and only n is added.
            ds::Model plain(nullptr, owner_.get());
            ASSERT_EQ(plain.load(module), kiv::RESULT_OK) << order.name;
            for (const char* name : order.components) {
                ASSERT_NE(plain.findPart(name), nullptr) << order.name << " " << name;
                expected.emplace(name, plain.findPart(name)->rect.topLeft());
            }
        }
        Record& layouts = module.get("extend").get("designlayouts");
        for (const auto& stored : order.layouts) {
            Record& layout = layouts.push("designlayout");
            layout.setValueByName("path", stored.first);
            layout.setValueByName("x", stored.second.x());
            layout.setValueByName("y", stored.second.y());
        }
        ds::Model loaded(nullptr, owner_.get());
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_EQ(loaded.load(module), kiv::RESULT_OK) << order.name;
            for (const auto& part : expected) {
                ds::Part* got = loaded.findPart(part.first);
                ASSERT_NE(got, nullptr) << order.name << " " << part.first;
                EXPECT_EQ(got->rect.topLeft(), part.second) << order.name << " " << part.first;
                // A separate model with just this part, moved to the expected place, gives the
                // anchors to compare with. No module or layout is involved in it, so a fault in
                // loading cannot affect both sides.
                ds::Model fresh(nullptr, nullptr);
                ds::Component* made =
                    fresh.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", part.first);
                ASSERT_NE(made, nullptr);
                made->setGeometry(part.second.x(), part.second.y(), made->rect.width(),
                                  made->rect.height());
                EXPECT_EQ(anchorsOf(*got), anchorsOf(*made))
                    << order.name << " " << part.first << " " << pass;
            }
        }
    }
}

// A reload keeps room for one set of port sections per part, however many types the parts
// have, and leaves it for the next reload.
TEST_F(FuncModelLoad, AReloadKeepsRoomForItsPartsSectionsOnly) {
    // One part for each of 300 types, so parts and types are equal in number. Room has to be
    // between 300 and 600: enough for a section set per part, and not growing with something
    // larger, such as parts times types.
    ds::Model loaded(nullptr, nullptr);
    const unsigned types = 300;
    for (unsigned i = 0; i < types; ++i) {
        Record definition("test.T" + std::to_string(i));
        addEntry(definition, "signals", "s0", signalOf("T"));
        addPart(loaded, "p" + std::to_string(i), definition);
    }
    {
        const ds::PortSectionScope loading(loaded.portSections);
        loaded.clear();
        EXPECT_GE(loaded.portSections.keptRoom(), types);
        EXPECT_LE(loaded.portSections.keptRoom(), 2 * types);
    }
    // The room stays for the next reload, until a reload keeps nothing of those types.
    EXPECT_GE(loaded.portSections.keptRoom(), types);
    EXPECT_LE(loaded.portSections.keptRoom(), 2 * types);
    // The model is empty by now, so these reloads have nothing to keep. After them the room for
    // the earlier types has been given up and the count is back to 0.
    for (int reload = 0; reload < 2; ++reload) {
        const ds::PortSectionScope loading(loaded.portSections);
        loaded.clear();
    }
    EXPECT_EQ(loaded.portSections.keptRoom(), 0u);
}

// A stored layout moves a part laid out when it was made, and lays out one of an unknown
// class, which nothing laid out before.
TEST_F(FuncModelLoad, AStoredLayoutLaysOutAPartOfAnUnknownClass) {
    Record module("module");
    module.setValueByName("guid", "g");
    Record& components = module.get("content").get("components");
    components.push("known").setValueByName("component", "kiv.gui.Button");
    components.push("unknown").setValueByName("component", "kiv.gui.NoSuchClass");
    Record& layouts = module.get("extend").get("designlayouts");
    // Both parts get the same place through the same kind of entry. The known one was laid out
    // when made and needs only moving, while the unknown one gets its first layout from this step.
    for (const char* path : {"known", "unknown"}) {
        Record& layout = layouts.push("layout");
        layout.setValueByName("path", path);
        layout.setValueByName("x", 200);
        layout.setValueByName("y", 40);
    }
    ASSERT_EQ(model.load(module), kiv::RESULT_OK);
    ASSERT_EQ(model.parts.count("known"), 1u);
    ASSERT_EQ(model.parts.count("unknown"), 1u);
    const ds::Part* known = model.parts["known"];
    const ds::Part* unknown = model.parts["unknown"];
    ds::Model fresh(nullptr, nullptr);
    const ds::Component* made = fresh.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "known");
    ASSERT_NE(made, nullptr);
    // Moving must leave the size alone: it is compared with a button that was never given a stored
    // layout.
    EXPECT_EQ(known->rect.size(), made->rect.size());
    EXPECT_EQ(known->rect.topLeft(), QPoint(200, 40));
    EXPECT_EQ(unknown->rect.width(), 20);
    // The anchor for the part as a whole is there only after a layout, so finding it shows that
    // one took place.
    EXPECT_NE(unknown->anchorOf(unknown->record), nullptr);
}

TEST_F(FuncModelLoad, AModuleWithoutGuidGetsOneAndCountsAsModified) {
    Record module("module");
    module.setValueByName("name", L"泵站");
    Record& components = module.get("content").get("components");
    // Each component covers a different omission or look-alike: a name that begins like the
    // scene's, an entry with no class at all, and one whose "fromslot" is false.
    components.push("sceneryPump").setValueByName("component", "kiv.gui.Button");
    components.push("plain");
    components.push("fed").setValueByName("component", "kiv.gui.Label");
    components.at(std::string("fed")).setValueByName("fromslot", false);
    Record& layouts = module.get("extend").get("designlayouts");
    Record& onlyX = layouts.push("layout");
    // Has x but no y. The place is taken only when both are given, while "expand" is applied
    // regardless, as the two checks on "plain" show.
    onlyX.setValueByName("path", "plain");
    onlyX.setValueByName("x", 70);
    onlyX.setValueByName("expand", true);
    Record& partial = module.get("extend").get("groups").push("group");
    partial.setValueByName("x", 1);
    partial.setValueByName("name", "g");
    ASSERT_EQ(model.load(module), kiv::RESULT_OK);
    EXPECT_FALSE(model.guid.empty());
    EXPECT_TRUE(model.saveAction.enabled()) << "the new guid must be saved";
    EXPECT_EQ(model.moduleFeature.displayName, L"泵站");
    EXPECT_EQ(model.parts.count("sceneryPump"), 1u) << "not a scene name: a part";
    ASSERT_EQ(model.parts.count("plain"), 1u);
    EXPECT_TRUE(model.parts["plain"]->expanded);
    EXPECT_NE(model.parts["plain"]->rect.x(), 70) << "x without y leaves the position";
    EXPECT_TRUE(model.parts["fed"]->isExternal) << "only the presence of fromslot counts";
    EXPECT_TRUE(model.groups.empty()) << "a group entry lacking keys makes no group";
    // Loading nil succeeds and empties the model, and unlike the module above it does not give the
    // model a new guid.
    EXPECT_EQ(model.load(Record::nil()), kiv::RESULT_OK);
    EXPECT_TRUE(model.parts.empty());
    EXPECT_TRUE(model.guid.empty());
}

TEST_F(FuncModelLoad, RemovalRenamingAndSelectionAreAnnounced) {
    ds::Component* a = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "a");
    ds::Component* b = model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "b");
    ASSERT_TRUE(a && b);
    // A refused rename, whether to a taken name or to the part's own, must not be announced, so
    // the count is checked before the accepted one.
    EXPECT_FALSE(model.renamePart("a", "b")) << "the name of another part";
    EXPECT_FALSE(model.renamePart("a", "a")) << "its own name";
    EXPECT_EQ(heard(kRenamed), 0u);
    EXPECT_TRUE(model.renamePart("a", "c"));
    EXPECT_EQ(heard(kRenamed), 1u);
    // The registry entry follows the new name, so that name is now taken for further parts.
    EXPECT_EQ(model.registry.const_at(std::string("c")).isValid(), true);
    model.selectByName("c");
    model.selectByName("c");
    EXPECT_EQ(heard(kSelected), 2u) << "re-selected and announced again";
    // A dotted path names no part here, even though its last step is "c". The earlier selection is
    // dropped and not kept.
    model.selectByName("x.c");
    EXPECT_TRUE(model.selection.empty());
    EXPECT_TRUE(model.removePart(b));
    EXPECT_EQ(heard(kRemoved), 1u);
    EXPECT_FALSE(model.registry.const_at(std::string("b")).isValid());
    EXPECT_FALSE(model.purgeDetachedParts()) << "no scene part is detached";
}

TEST_F(FuncModelLoad, DroppedWidgetsAreCopiedUnderFreshNames) {
    auto view = std::make_shared<SceneViewDouble>(owner_.get());
    ds::PartType button;
    button.classId = "kiv.gui.Button";
    view->nodes.push_back({"Button3", button});
    model.uiView = view;
    Record scene("ui");
    // Names in use come from two places: the view has a node Button3, and the scene record holds
    // Button3 and Button4. The copy therefore has to become Button5. Looking at the view alone
    // would give Button4.
    scene.push("scene").push("Button3");
    scene.at(std::string("scene")).push("Button4");
    model.sceneRecord = RecordRef(scene);
    Record dropped("drop");
    dropped.setValueByName("path", "scene");
    // Without both offsets the drop is refused, so the same record can be completed and used again
    // below.
    EXPECT_FALSE(model.dropComponents(dropped)) << "no offsets";
    dropped.setValueByName("offset.x", 7);
    dropped.setValueByName("offset.y", 3);
    Record& node = dropped.push("Button3");
    node.setValueByName("relative", "Button3");
    node.setValueByName("root", true);
    // The view has no node of this name, so there is nothing to copy. The drop as a whole still
    // succeeds.
    dropped.push("Unknown").setValueByName("relative", "Unknown");
    ASSERT_TRUE(model.dropComponents(dropped));
    bool copied = false;
    // The whole list is searched because other calls may be recorded around it. The text holds the
    // new path, the class and the new name.
    for (const std::string& call : view->calls)
        copied = copied || call == "addComponent scene.Button5 |kiv.gui.Button Button5 -1";
    EXPECT_TRUE(copied) << "Button3 and Button4 in use: Button5";
    EXPECT_TRUE(model.saveAction.enabled());
}

// A template module file offering the features.
void writeTemplate(const std::string& path, const std::vector<const char*>& features) {
    // Writes over a file already at that path, which the test for template groups uses to change a
    // template that a group was made from.
    Record module("module");
    module.setValueByName("name", L"单元");
    Record& list = module.get("moduledefine").get("features");
    for (const char* id : features) list.push("feature").setValueByName("name", id);
    std::wstring file;
    kiv::ansiToUnicode(path, file);
    ASSERT_TRUE(kiv::saveModuleFile(file, module, false));
}

TEST_F(FuncModelLoad, TemplateGroupsTakeTheTemplatesCurrentFeatures) {
    kivtest::TempDir dir;
    std::wstring folder;
    kiv::ansiToUnicode(dir.path(), folder);
    // The alias set is one instance for the whole process, while the folder belongs to this test.
    // The other template test therefore adds the same alias again for a folder of its own.
    ASSERT_TRUE(kiv::ResourcePathSet::instance().aliases().addAlias(L"fmtpl", folder, true));
    writeTemplate(dir.file("unit.jm"), {"test.F1", "test.F2", "test.F3"});
    ASSERT_TRUE(model.addTemplateModule("P", ":fmtpl/unit.jm"));
    ASSERT_EQ(model.groups.count("P"), 1u);
    ds::PartGroup* group = model.groups["P"];
    std::vector<std::string> names;
    for (const auto& member : group->members) names.push_back(member->keyword());
    // P-0 is the group's module part, and the template's features follow from 1 in the order of
    // the file.
    EXPECT_EQ(names, (std::vector<std::string>{"P-0", "P-1", "P-2", "P-3"}));
    const std::size_t parts = model.parts.size();
    // The clash has to be found before anything is made. Otherwise the parts of the second group
    // would remain without a group, which the count below would show.
    EXPECT_FALSE(model.addTemplateModule("P", ":fmtpl/unit.jm")) << "the group name is taken";
    EXPECT_EQ(model.parts.size(), parts) << "nothing made for a clashing group";
    EXPECT_FALSE(model.addTemplateModule("Q", ":fmtpl/none.jm"));

    // F2 is dropped, F3 moves up to second place and F4 is new. F3 keeps its part P-3, so members
    // are matched by feature and not by position, and F4 becomes P-4 and does not take the free
    // number 2.
    writeTemplate(dir.file("unit.jm"), {"test.F1", "test.F3", "test.F4"});
    EXPECT_TRUE(group->syncWithModule());
    names.clear();
    for (const auto& member : group->members) names.push_back(member->keyword());
    EXPECT_EQ(names, (std::vector<std::string>{"P-0", "P-1", "P-3", "P-4"}));
    EXPECT_EQ(model.parts.count("P-2"), 0u) << "the feature the template dropped";
    auto* added = dynamic_cast<ds::Feature*>(model.parts["P-4"]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->featureId, "test.F4");
    // The return value says whether something changed, so a second call right after the first must
    // report nothing.
    EXPECT_FALSE(group->syncWithModule()) << "up to date";
}

// A reload gives the module feature and a template group's module part, of one type, each its
// own port sections back, laid out as a first load lays them out.
TEST_F(FuncModelLoad, AReloadGivesTheModuleFeatureItsOwnPorts) {
    kivtest::TempDir dir;
    std::wstring folder;
    kiv::ansiToUnicode(dir.path(), folder);
    ASSERT_TRUE(kiv::ResourcePathSet::instance().aliases().addAlias(L"fmtpl", folder, true));
    writeTemplate(dir.file("unit.jm"), {"test.F1", "test.F2"});
    ASSERT_TRUE(model.addTemplateModule("g", ":fmtpl/unit.jm"));
    Record module("module");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);

    ds::Model fresh(nullptr, owner_.get());
    ASSERT_EQ(fresh.load(module), kiv::RESULT_OK);
    ds::Model loaded(nullptr, owner_.get());
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    const ds::Part* member = loaded.findPart("g-0");
    ASSERT_NE(member, nullptr);
    ASSERT_GT(loaded.moduleFeature.record.count(), 0u);
    // A precondition of the test: both have the same type, so the sections of one would fit the
    // other. Only then does it mean something that each gets its own back.
    ASSERT_EQ(member->portSource, loaded.moduleFeature.portSource);
    const RecordRef moduleSection(loaded.moduleFeature.record.const_at(0u));
    const RecordRef memberSection(member->record.const_at(0u));
    ASSERT_EQ(loaded.load(module), kiv::RESULT_OK);
    // Looked up again because a reload may replace the part, which would leave the earlier pointer
    // without a target.
    member = loaded.findPart("g-0");
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(loaded.moduleFeature.record.const_at(0u).is(moduleSection.record()));
    EXPECT_TRUE(member->record.const_at(0u).is(memberSection.record()));
    EXPECT_EQ(anchorsOf(loaded.moduleFeature), anchorsOf(fresh.moduleFeature));
    EXPECT_EQ(sidePortsOf(loaded.moduleFeature), sidePortsOf(fresh.moduleFeature));
    EXPECT_EQ(anchorsOf(*member), anchorsOf(*fresh.findPart("g-0")));
    EXPECT_EQ(member->rect, fresh.findPart("g-0")->rect);
}

// Names a part cannot have: none, a dotted path, the scene's own, and one with a NUL byte, which
// the module's record forms would cut (the part would not read back).
TEST_F(FuncModelLoad, APartNameTheModuleCannotHoldIsRefused) {
    // The lengths are given explicitly, as a string made from the literal alone would end at the
    // NUL and test the valid name "p". The message prints the size because an empty name or a NUL
    // would not be readable in the output.
    for (const std::string& name : {std::string(), std::string("a.b"), std::string("scene"),
                                    std::string("p\0q", 3), std::string(1, '\0')}) {
        EXPECT_EQ(model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", name), nullptr)
            << name.size();
    }
    EXPECT_NE(model.addComponent(QRect(8, 8, 0, 0), "kiv.gui.Button", "p"), nullptr);
}

// A guid with a NUL byte is no guid: the module gets a fresh one, which it then keeps.
TEST_F(FuncModelLoad, AGuidWithANulByteIsReplacedByAFreshOne) {
    Record module("module");
    // Length 5 keeps the NUL in the middle: a, b, NUL, c, d. Without it the value would be the
    // ordinary guid "ab".
    module.setValueByName("guid", std::string("ab\0cd", 5));
    ASSERT_EQ(model.load(module), kiv::RESULT_OK);
    EXPECT_FALSE(model.guid.empty());
    EXPECT_EQ(model.guid.find('\0'), std::string::npos);
    Record written;
    ASSERT_EQ(model.writeModule(written), kiv::RESULT_OK);
    // The replacement must be stable: written and loaded again, it is accepted as it is. If it
    // were refused once more, each load would give the module a new identity.
    ds::Model again(nullptr, owner_.get());
    ASSERT_EQ(again.load(written), kiv::RESULT_OK);
    EXPECT_EQ(again.guid, model.guid);
}

}  // namespace
