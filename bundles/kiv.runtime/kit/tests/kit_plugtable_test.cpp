// The plug table of a component class: slot names found without regard to case for listing and
// exactly for the rest, the interface a plug must answer, feature slots, nameless removal, the
// slot that lets go only of what it holds, the slot listed only while held, slots plugged through
// the class's own operations, replacing plugs and the hook routing, with the kit's test bundle's
// components as plugs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/plugtable.h"
#include "kiv/resources/resourcepath.h"

namespace {

using kiv::IComponent;

// A named array because a string literal cannot be a template argument. The feature slot test
// depends on the Probe component not having this feature.
constexpr char kNoSuchFeature[] = "kiv.testkit.feature.Unknown";

// A C++ type no test component is of.
class Elsewhere : public kiv::BasicComponent {};

// A class with interface, feature and multiple slots, its plug operations on the table.
class SlotOwner : public kiv::kit::PlugsByTable<kiv::BasicComponent> {
public:
    // Every slot is built with its name and owner first and only then entered in the table. Tests
    // address slots by these names, so a changed name has to be changed in them as well.
    explicit SlotOwner(bool namesIgnoringCase = false)
        : meta_(new kiv::MetaObject(nullptr, "kiv.test.SlotOwner", "kiv.test.ISlotOwner", nullptr,
                                    false)),
          probe_("Probe", this),
          journaled_("Journaled", this),
          module_("Module", this),
          held_("Held", this),
          named_("Named", this),
          probes_("ProbeList", this),
          typed_("Typed", this),
          own_("Own", this),
          unnamed_("Unnamed", this),
          listed_("Listed", this) {
        // This reference is the one the destructor gives back with decRef().
        meta_->incRef();
        runtimeData().create(meta_, this, nullptr, false);
        // A modifier such as heldOnly() or emptiedByName() applies to the slot added just before
        // it, so moving a line changes the rules of a different slot. Only Probe is given install
        // and uninstall hooks.
        plugs_
            .slot(
                probe_, "kiv.testkit.IProbe", [this](IComponent*) { hooks.push_back("probe in"); },
                [this](IComponent*) { hooks.push_back("probe out"); })
            .slot(journaled_, "kiv.testkit.IJournaled")
            .featureSlot(module_)
            .slot(held_, "kiv.testkit.IProbe")
            .heldOnly()
            .slot(named_, "kiv.testkit.IProbe")
            .emptiedByName()
            .multiSlot(probes_, "kiv.testkit.IProbe")
            .slot(typed_, "kiv.testkit.IProbe")
            .slot(own_, "kiv.testkit.IProbe")
            .heldOnly()
            .emptiedByName()
            .installedBy([this](IComponent* c) {
                // The class's own operation does the plugging and returns the slot's answer. The
                // entry is written first, so an empty operations list proves that a refused
                // component never got this far.
                operations.push_back("own plugged");
                return own_.plug(c);
            })
            .removedBy([this](IComponent*) {
                // The component named in the removal is ignored: naming the watcher while the
                // probe is plugged still empties the slot.
                operations.push_back("own emptied");
                own_.unplug();
            })
            .slot(unnamed_, "kiv.testkit.IProbe")
            .emptiedUnnamed()
            .slot(listed_, "kiv.testkit.IProbe")
            .listedWhenHeld();
        // Unlike the slot modifiers, this one holds for the whole table.
        if (namesIgnoringCase) plugs_.namesIgnoringCase();
    }
    ~SlotOwner() override {
        // Undoes the constructor in reverse. The plugs must go while the slot members still exist,
        // since those are destroyed after this body but before the base that holds the table;
        // meta_ is given up last because the runtime data was created with it.
        plugs_.unplugAll();
        runtimeData().release();
        meta_->decRef();
    }

    // Without this override the table is not asked and looking up a plug by name answers null, as
    // NamelessOwner shows.
    IComponent* getPlug(const std::string& name) override { return plugs_.getPlug(name); }
    // Differs from installPlugToSlot() on a single slot: a plug that does not fit empties the slot
    // and the answer is still true.
    bool put(const std::string& name, IComponent* plug) { return plugs_.put(name, plug); }
    // Both notices of the slot; true when a hook heard each.
    bool routed(const std::string& name, IComponent* plug) {
        // Kept in two variables so that the uninstall notice goes out even when nobody heard the
        // install; joining the calls with && would skip it. Routing only passes notices on and
        // plugs nothing.
        const bool in = plugs_.routeInstall(name, plug);
        const bool out = plugs_.routeUninstall(name, plug);
        return in && out;
    }

    // Written by the Probe slot's hooks in the order they run, so tests can compare the whole
    // sequence.
    std::vector<std::string> hooks;
    std::vector<std::string> operations;

private:
    kiv::MetaObject* meta_;
    kiv::PlugSlotS<IComponent> probe_;
    kiv::PlugSlotS<IComponent> journaled_;
    kiv::FeaturePlugSlotS<kiv::TypedFeature<kNoSuchFeature>> module_;
    kiv::PlugSlotS<IComponent> held_;
    kiv::PlugSlotS<IComponent> named_;
    kiv::PlugSlotM<IComponent> probes_;
    // Registered under the IProbe id but typed for Elsewhere, so a Probe passes the check of the
    // id and fails the one of the C++ type.
    kiv::PlugSlotS<Elsewhere> typed_;
    kiv::PlugSlotS<IComponent> own_;
    kiv::PlugSlotS<IComponent> unnamed_;
    kiv::PlugSlotS<IComponent> listed_;
};

// A class on the table base that answers no plug by name.
class NamelessOwner : public kiv::kit::PlugsByTable<kiv::BasicComponent> {
public:
    // Set up like SlotOwner but with no getPlug() override, which is the one difference its test
    // looks at.
    NamelessOwner()
        : meta_(new kiv::MetaObject(nullptr, "kiv.test.NamelessOwner", "kiv.test.ISlotOwner",
                                    nullptr, false)),
          probe_("Probe", this) {
        meta_->incRef();
        runtimeData().create(meta_, this, nullptr, false);
        plugs_.slot(probe_, "kiv.testkit.IProbe");
    }
    ~NamelessOwner() override {
        plugs_.unplugAll();
        runtimeData().release();
        meta_->decRef();
    }

private:
    kiv::MetaObject* meta_;
    kiv::PlugSlotS<IComponent> probe_;
};

// Lets unique_ptr hand a component back through release() instead of deleting it.
struct Released {
    void operator()(IComponent* c) const {
        if (c != nullptr) c->release();
    }
};
using Held = std::unique_ptr<IComponent, Released>;

class PlugTables : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = KIV_BUNDLE_ROOT;
        // Done before the components are created, so that the test bundle's classes can be found
        // by name.
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"kit bundles");
        probe.reset(kiv::createComponent(std::string("kiv.testkit.Probe"), nullptr));
        watcher.reset(kiv::createComponent(std::string("kiv.testkit.Watcher"), nullptr));
        ASSERT_NE(probe.get(), nullptr);
        ASSERT_NE(watcher.get(), nullptr);
    }
    // No name and no component is the widest removal there is. It runs while both components are
    // still alive.
    void TearDown() override { owner.uninstallPlugFromSlot(std::string(), nullptr); }

    // Members are destroyed in reverse order, so owner goes first and the two components are
    // released only after its slots are gone.
    Held probe;
    Held watcher;
    SlotOwner owner;
};

TEST_F(PlugTables, ListingIgnoresCaseAndInstallingIsExact) {
    std::vector<IComponent*> found;
    EXPECT_TRUE(owner.getPlugs("PROBE", found));
    // An ordinary slot that is empty is listed as one null entry, which tells it apart from a name
    // that matches no slot, where the answer is false.
    EXPECT_EQ(found, std::vector<IComponent*>{nullptr});
    EXPECT_FALSE(owner.getPlugs("Probes", found));
    // Three refusals with three causes: the name differs in case, the watcher does not answer
    // IProbe, and null is no plug.
    EXPECT_FALSE(owner.installPlugToSlot("probe", probe.get()));
    EXPECT_FALSE(owner.installPlugToSlot("Probe", watcher.get()));
    EXPECT_FALSE(owner.installPlugToSlot("Probe", nullptr));
    EXPECT_TRUE(owner.installPlugToSlot("Probe", probe.get()));
    EXPECT_TRUE(owner.installPlugToSlot("Journaled", watcher.get()));
    EXPECT_EQ(owner.getPlug("Probe"), probe.get());
    EXPECT_EQ(owner.getPlug("probe"), nullptr);
    // getPlugs() appends to the vector, so it has to be emptied between look-ups.
    found.clear();
    EXPECT_TRUE(owner.getPlugs("journaled", found));
    EXPECT_EQ(found, std::vector<IComponent*>{watcher.get()});
}

TEST_F(PlugTables, TheBaseLeavesAnsweringByNameToTheClass) {
    NamelessOwner nameless;
    ASSERT_TRUE(nameless.installPlugToSlot("Probe", probe.get()));
    // The slot is filled, as the listing below proves, yet the base does not answer for it by
    // name.
    EXPECT_EQ(nameless.getPlug("Probe"), nullptr);
    std::vector<IComponent*> found;
    EXPECT_TRUE(nameless.getPlugs("Probe", found));
    EXPECT_EQ(found, std::vector<IComponent*>{probe.get()});
}

TEST_F(PlugTables, ASlotListedWhenHeldListsNothingWhileEmpty) {
    // Starting with an entry shows that nothing is added and nothing is cleared. The answer is
    // still true because the slot exists; only its null entry is left out.
    std::vector<IComponent*> found{watcher.get()};
    EXPECT_TRUE(owner.getPlugs("listed", found));
    EXPECT_EQ(found, std::vector<IComponent*>{watcher.get()});
    ASSERT_TRUE(owner.installPlugToSlot("Listed", probe.get()));
    EXPECT_TRUE(owner.getPlugs("Listed", found));
    // The outer parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(found, (std::vector<IComponent*>{watcher.get(), probe.get()}));
    owner.uninstallPlugFromSlot("Listed", probe.get());
    found.clear();
    EXPECT_TRUE(owner.getPlugs("Listed", found));
    EXPECT_TRUE(found.empty());
}

TEST_F(PlugTables, AFeatureSlotTakesAnyComponentButHoldsOnlyOneWithTheFeature) {
    // True here does not mean that the slot is filled: the probe lacks the feature, so the slot
    // stays empty, and only getPlug() tells.
    EXPECT_TRUE(owner.installPlugToSlot("Module", probe.get()));
    EXPECT_EQ(owner.getPlug("Module"), nullptr);
    EXPECT_FALSE(owner.installPlugToSlot("Module", nullptr));
}

TEST_F(PlugTables, RemovalWithoutANameEmptiesTheSlotsTheComponentFits) {
    ASSERT_TRUE(owner.installPlugToSlot("Probe", probe.get()));
    ASSERT_TRUE(owner.installPlugToSlot("Journaled", watcher.get()));
    owner.uninstallPlugFromSlot("Probe", watcher.get());
    EXPECT_EQ(owner.getPlug("Probe"), probe.get()) << "a component of another kind removes nothing";
    // Without a name each slot decides by fit: the watcher answers IJournaled and not IProbe, so
    // Journaled is emptied and Probe keeps its plug.
    owner.uninstallPlugFromSlot(std::string(), watcher.get());
    EXPECT_EQ(owner.getPlug("Journaled"), nullptr);
    EXPECT_EQ(owner.getPlug("Probe"), probe.get());
    // Naming the slot and no component empties it whatever it holds.
    owner.uninstallPlugFromSlot("Probe", nullptr);
    EXPECT_EQ(owner.getPlug("Probe"), nullptr);
}

TEST_F(PlugTables, AComponentOfTheSlotsKindEmptiesItWhicheverPlugItHolds) {
    Held other(kiv::createComponent(std::string("kiv.testkit.Probe"), nullptr));
    ASSERT_NE(other.get(), nullptr);
    // The empty string stands for a removal without a slot name; both ways must act alike.
    for (const std::string name : {"Probe", ""}) {
        ASSERT_TRUE(owner.installPlugToSlot("Probe", probe.get()));
        // An ordinary slot checks the kind of the component, not its identity, so a second Probe
        // removes the first.
        owner.uninstallPlugFromSlot(name, other.get());
        EXPECT_EQ(owner.getPlug("Probe"), nullptr) << "removal named \"" << name << "\"";
    }
}

TEST_F(PlugTables, AHeldOnlySlotLetsGoOnlyOfItsOwnPlugOrOfAnyForNone) {
    Held other(kiv::createComponent(std::string("kiv.testkit.Probe"), nullptr));
    ASSERT_NE(other.get(), nullptr);
    EXPECT_FALSE(owner.installPlugToSlot("Held", watcher.get()));
    for (const std::string name : {"Held", ""}) {
        ASSERT_TRUE(owner.installPlugToSlot("Held", probe.get()));
        // Neither component is the one held: the first is of the right kind, the second is not. A
        // held-only slot compares identity, so both leave it alone.
        owner.uninstallPlugFromSlot(name, other.get());
        owner.uninstallPlugFromSlot(name, watcher.get());
        EXPECT_EQ(owner.getPlug("Held"), probe.get()) << "removal named \"" << name << "\"";
        owner.uninstallPlugFromSlot(name, probe.get());
        EXPECT_EQ(owner.getPlug("Held"), nullptr) << "removal named \"" << name << "\"";
        // Filled with the other probe this time, so the removal that names no component is shown
        // to work for whichever plug is held.
        ASSERT_TRUE(owner.installPlugToSlot("Held", other.get()));
        owner.uninstallPlugFromSlot(name, nullptr);
        EXPECT_EQ(owner.getPlug("Held"), nullptr) << "removal named \"" << name << "\"";
    }
}

TEST_F(PlugTables, ASlotEmptiedByNameLetsGoOfItsPlugWhicheverComponentIsNamed) {
    ASSERT_TRUE(owner.installPlugToSlot("Named", probe.get()));
    owner.uninstallPlugFromSlot(std::string(), watcher.get());
    EXPECT_EQ(owner.getPlug("Named"), probe.get()) << "a nameless removal still needs a fit";
    // The same watcher that changed nothing above now empties the slot, because naming the slot
    // drops the check of the component.
    owner.uninstallPlugFromSlot("Named", watcher.get());
    EXPECT_EQ(owner.getPlug("Named"), nullptr);
}

TEST_F(PlugTables, ASlotEmptiedUnnamedLetsGoOfItsPlugOnANamelessRemovalOfAnyComponent) {
    ASSERT_TRUE(owner.installPlugToSlot("Unnamed", probe.get()));
    // The mirror image of a slot emptied by name: here the named removal checks the fit and the
    // nameless one does not.
    owner.uninstallPlugFromSlot("Unnamed", watcher.get());
    EXPECT_EQ(owner.getPlug("Unnamed"), probe.get()) << "a named removal still needs a fit";
    owner.uninstallPlugFromSlot(std::string(), watcher.get());
    EXPECT_EQ(owner.getPlug("Unnamed"), nullptr);
}

TEST_F(PlugTables, ATableIgnoringCaseFindsEverySlotByAnySpelling) {
    SlotOwner blind(true);
    EXPECT_TRUE(blind.installPlugToSlot("PROBE", probe.get()));
    EXPECT_EQ(blind.getPlug("probe"), probe.get());
    // Ignoring case reaches the hook routing as well, which is exact in a table without this
    // setting.
    EXPECT_TRUE(blind.routed("pRoBe", probe.get()));
    blind.uninstallPlugFromSlot("probe", probe.get());
    EXPECT_EQ(blind.getPlug("Probe"), nullptr);
    EXPECT_FALSE(blind.installPlugToSlot("Probes", probe.get()));
}

// Two slots whose names differ in one byte, of every size a name is read in words of, the byte
// first, in the middle or last: listing and the case-blind look-up find the slot the byte-wise
// comparison without regard to case finds, for spellings of either case whose byte is a letter
// of either case or a neighbour of one in the code table.
TEST_F(PlugTables, SlotNamesOfEverySizeAreFoundAsTheByteWiseComparisonFindsThem) {
    // Most sizes lie just below, at or just above a multiple of eight, such as 7, 8, 9 and 15, 16,
    // 17, where reading in words passes from whole words to a remainder.
    const std::size_t sizes[] = {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 23, 24, 33};
    // '[' and '{', like '@' and '`', differ only in the bit that separates 'K' from 'k', so a
    // comparison that masks this bit for every byte would wrongly match them. The last two are 'K'
    // and 'k' with the high bit set.
    const char bytes[] = {'k', 'K', 'j', 'l', '[', '{', '@', '`', '\xcb', '\xeb'};
    for (std::size_t size : sizes) {
        // For size 1 all three positions are 0, so that case simply repeats.
        for (std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
            std::string first(size, 'm');
            first[at] = 'k';
            std::string second = first;
            second[at] = '[';
            kiv::PlugSlotS<IComponent> held(first, nullptr);
            // Stays empty on purpose of the checks below: a match with it lists one null, a match
            // with the first slot lists the probe, and no match lists nothing.
            kiv::PlugSlotS<IComponent> empty(second, nullptr);
            kiv::kit::PlugTable table;
            table.slot(held, "kiv.testkit.IProbe")
                .slot(empty, "kiv.testkit.IProbe")
                .namesIgnoringCase();
            ASSERT_TRUE(table.install(first, probe.get()));
            for (char byte : bytes) {
                for (bool upper : {false, true}) {
                    std::string name = first;
                    if (upper) kiv::toUpper(name);
                    // Set after the change to capitals, so the byte under test keeps its exact
                    // value. With size 3 and position 1 the slots are "mkm" and "m[m"; "MKM" must
                    // find the first and "M[M" the second.
                    name[at] = byte;
                    const bool isFirst = kiv::equalsIgnoringCase(name, first);
                    std::vector<IComponent*> expected;
                    if (isFirst) {
                        expected.push_back(probe.get());
                    } else if (kiv::equalsIgnoringCase(name, second)) {
                        expected.push_back(nullptr);
                    }
                    std::vector<IComponent*> found;
                    EXPECT_EQ(table.getPlugs(name, found), !expected.empty())
                        << size << " " << at << " " << name;
                    EXPECT_EQ(found, expected) << size << " " << at << " " << name;
                    // Null covers both the empty second slot and an unknown name; the listing
                    // above is what separates the two.
                    EXPECT_EQ(table.getPlug(name), isFirst ? probe.get() : nullptr)
                        << size << " " << at << " " << name;
                }
            }
            std::vector<IComponent*> found;
            // One byte too many and one too few must both miss. For size 1 the shortened name is
            // the empty string.
            EXPECT_FALSE(table.getPlugs(first + 'm', found));
            EXPECT_FALSE(table.getPlugs(first.substr(1), found));
            // The slots are local to this round, so the probe is let go before they are destroyed.
            table.unplugAll();
        }
    }
}

TEST_F(PlugTables, AHeldOnlySlotEmptiedByNameNeedsItsPlugOnlyWhenNoSlotIsNamed) {
    Held other(kiv::createComponent(std::string("kiv.testkit.Probe"), nullptr));
    ASSERT_NE(other.get(), nullptr);
    ASSERT_TRUE(owner.installPlugToSlot("Own", probe.get()));
    // The other probe is of the right kind but is not the plug held, and without a slot name that
    // is not enough.
    owner.uninstallPlugFromSlot(std::string(), other.get());
    EXPECT_EQ(owner.getPlug("Own"), probe.get());
    owner.uninstallPlugFromSlot(std::string(), probe.get());
    EXPECT_EQ(owner.getPlug("Own"), nullptr);
    ASSERT_TRUE(owner.installPlugToSlot("Own", probe.get()));
    // With the slot named, even a component of the wrong kind empties it: emptying by name
    // overrides the held-only rule.
    owner.uninstallPlugFromSlot("Own", watcher.get());
    EXPECT_EQ(owner.getPlug("Own"), nullptr);
}

TEST_F(PlugTables, TheClasssOwnOperationsRunOnlyForWhatReachesTheSlot) {
    EXPECT_FALSE(owner.installPlugToSlot("Own", watcher.get()));
    EXPECT_FALSE(owner.installPlugToSlot("Own", nullptr));
    // The table turns down a wrong kind and null before it calls the class's operation.
    EXPECT_TRUE(owner.operations.empty());
    ASSERT_TRUE(owner.installPlugToSlot("Own", probe.get()));
    EXPECT_EQ(owner.getPlug("Own"), probe.get());
    owner.uninstallPlugFromSlot(std::string(), watcher.get());
    // The nameless removal with the watcher did not reach the operation either, so the only entry
    // is from plugging.
    EXPECT_EQ(owner.operations, std::vector<std::string>{"own plugged"});
    owner.uninstallPlugFromSlot("Own", watcher.get());
    EXPECT_EQ(owner.getPlug("Own"), nullptr);
    EXPECT_EQ(owner.operations, (std::vector<std::string>{"own plugged", "own emptied"}));
}

TEST_F(PlugTables, AMultipleSlotListsInPlugOrderAndLetsGoOfTheNamedComponent) {
    Held other(kiv::createComponent(std::string("kiv.testkit.Probe"), nullptr));
    ASSERT_NE(other.get(), nullptr);
    EXPECT_FALSE(owner.installPlugToSlot("ProbeList", watcher.get()));
    ASSERT_TRUE(owner.installPlugToSlot("ProbeList", other.get()));
    ASSERT_TRUE(owner.installPlugToSlot("ProbeList", probe.get()));
    EXPECT_FALSE(owner.installPlugToSlot("ProbeList", probe.get())) << "each component once";
    std::vector<IComponent*> found;
    ASSERT_TRUE(owner.getPlugs("probelist", found));
    EXPECT_EQ(found, (std::vector<IComponent*>{other.get(), probe.get()}));
    // A multiple slot has no single plug to answer with, so the result is null although two are
    // held.
    EXPECT_EQ(owner.getPlug("ProbeList"), nullptr);
    owner.uninstallPlugFromSlot("ProbeList", other.get());
    found.clear();
    owner.getPlugs("ProbeList", found);
    EXPECT_EQ(found, std::vector<IComponent*>{probe.get()});
    // Naming no component empties the whole slot, not just one entry.
    owner.uninstallPlugFromSlot("ProbeList", nullptr);
    found.clear();
    owner.getPlugs("ProbeList", found);
    EXPECT_TRUE(found.empty());
}

TEST_F(PlugTables, AComponentAnsweringTheIdButOfAnotherTypeIsRefused) {
    EXPECT_FALSE(owner.installPlugToSlot("Typed", probe.get()));
    std::vector<IComponent*> found;
    ASSERT_TRUE(owner.getPlugs("Typed", found));
    // The one null entry confirms that the refused probe left nothing behind.
    EXPECT_EQ(found, std::vector<IComponent*>{nullptr});
    EXPECT_TRUE(owner.put("Typed", probe.get())) << "put empties the slot instead";
    EXPECT_EQ(owner.getPlug("Typed"), nullptr);
}

TEST_F(PlugTables, PuttingAPlugOfAnotherKindEmptiesTheSlot) {
    EXPECT_FALSE(owner.put("NoSuchSlot", probe.get()));
    ASSERT_TRUE(owner.put("Probe", probe.get()));
    EXPECT_EQ(owner.getPlug("Probe"), probe.get());
    // True means that the slot was found and dealt with, not that the watcher went in.
    EXPECT_TRUE(owner.put("Probe", watcher.get()));
    EXPECT_EQ(owner.getPlug("Probe"), nullptr);
    ASSERT_TRUE(owner.put("Probe", probe.get()));
    EXPECT_TRUE(owner.put("Probe", nullptr));
    EXPECT_EQ(owner.getPlug("Probe"), nullptr);
    // Each put of the probe gives one "probe in"; the watcher and the null each give only "probe
    // out", since nothing took the probe's place.
    EXPECT_EQ(owner.hooks,
              (std::vector<std::string>{"probe in", "probe out", "probe in", "probe out"}));
}

TEST_F(PlugTables, PuttingAPlugOfAnotherKindIntoAMultipleSlotKeepsWhatItHolds) {
    ASSERT_TRUE(owner.put("ProbeList", probe.get()));
    // A single slot would be emptied and answer true here; a multiple slot answers false and keeps
    // its list.
    EXPECT_FALSE(owner.put("ProbeList", watcher.get()));
    EXPECT_FALSE(owner.put("ProbeList", nullptr));
    std::vector<IComponent*> held;
    ASSERT_TRUE(owner.getPlugs("ProbeList", held));
    EXPECT_EQ(held, std::vector<IComponent*>{probe.get()});
}

TEST_F(PlugTables, HooksHearTheirOwnSlotOnly) {
    ASSERT_TRUE(owner.installPlugToSlot("Probe", probe.get()));
    ASSERT_TRUE(owner.installPlugToSlot("Journaled", watcher.get()));
    // Empties both slots, but Journaled has no hooks, so only Probe's two entries appear.
    owner.uninstallPlugFromSlot(std::string(), nullptr);
    EXPECT_EQ(owner.hooks, (std::vector<std::string>{"probe in", "probe out"}));
}

TEST_F(PlugTables, RoutingSaysWhetherAHookHeardTheNotice) {
    // Nothing is plugged at this point, so the hooks run from the routed notices alone.
    EXPECT_TRUE(owner.routed("Probe", probe.get()));
    EXPECT_FALSE(owner.routed("Journaled", watcher.get())) << "a slot without hooks";
    EXPECT_FALSE(owner.routed("probe", probe.get())) << "names are exact";
    EXPECT_FALSE(owner.routed("NoSuchSlot", probe.get()));
    EXPECT_EQ(owner.hooks, (std::vector<std::string>{"probe in", "probe out"}));
}

}  // namespace
