#include <gtest/gtest.h>

#include "defs_testkit.h"
#include "kiv/component/signaldefine.h"
#include "kivtest/runname.h"

using kiv::EventDefine;
using kiv::EventTable;
using kivtest::ResourceFolder;

namespace {

std::string definitionXml(const std::string& group, const std::string& signal,
                          const std::string& notify) {
    return "<bundle>\n"
           " <signals>\n"
           "  <" +
           group +
           ">\n"
           "   <" +
           signal +
           " key..kiv_string=\"#l !C\" ps..kiv_string=\"value changed\""
           " response..kiv_bool=\"true\"/>\n"
           "  </" +
           group +
           ">\n"
           " </signals>\n"
           " <notifies>\n"
           "  <" +
           group +
           ">\n"
           "   <" +
           notify +
           " key..kiv_string=\"#C\" topic..kiv_string=\"plant/alarm\""
           " ps..kiv_string=\"alarm\"/>\n"
           "  </" +
           group +
           ">\n"
           " </notifies>\n"
           "</bundle>\n";
}

// The signal tables live for the whole process, so every run of a test uses owners of its own.
class DefsSignalTest : public ::testing::Test {
protected:
    // "<this run's stem>.<rest>"
    std::string name(const std::string& rest) const { return stem_ + "." + rest; }

private:
    const std::string stem_ = kivtest::nameOfThisRun("dsig");
};

}  // namespace

TEST_F(DefsSignalTest, ReadsBothSectionsWithTheirFields) {
    kiv::data::Record definition;
    ASSERT_TRUE(
        kivtest::readXmlText("<bundle>\n"
                             " <signals>\n"
                             "  <Button>\n"
                             "   <clicked key..kiv_string=\"#l\" ps..kiv_string=\"pressed\" "
                             "response..kiv_bool=\"true\"/>\n"
                             "   <wide key..kiv_wstring=\"#l\"/>\n"
                             "  </Button>\n"
                             " </signals>\n"
                             " <notifies>\n"
                             "  <Value>\n"
                             "   <changed key..kiv_string=\"#C\" topic..kiv_string=\"values\"/>\n"
                             "   <local key..kiv_string=\"\"/>\n"
                             "   <wideTopic topic..kiv_wstring=\"values\"/>\n"
                             "  </Value>\n"
                             " </notifies>\n"
                             " <other><x><y key..kiv_string=\"z\"/></x></other>\n"
                             "</bundle>\n",
                             definition));
    ASSERT_TRUE(kiv::readSignalDefines(name("fields"), definition));

    std::string key = "old";
    std::string ps = "old";
    std::string topic = "old";
    bool response = false;
    ASSERT_TRUE(kiv::findSignalDefine(name("fields.signal.Button.clicked"), key, ps, response));
    EXPECT_EQ(key, "#l");
    EXPECT_EQ(ps, "pressed");
    EXPECT_TRUE(response);

    // A key that is not a narrow text gives an empty key; the signal is still defined.
    ASSERT_TRUE(kiv::findSignalDefine(name("fields.signal.Button.wide"), key, ps, response));
    EXPECT_EQ(key, "");
    EXPECT_EQ(ps, "");
    EXPECT_FALSE(response);

    ASSERT_TRUE(kiv::findNotifyDefine(name("fields.notify.Value.changed"), key, ps, topic));
    EXPECT_EQ(key, "#C");
    EXPECT_EQ(topic, "values");
    EXPECT_TRUE(kiv::hasNotifyTopic(name("fields.notify.Value.changed")));
    EXPECT_FALSE(kiv::hasNotifyTopic(name("fields.notify.Value.local")));
    EXPECT_FALSE(kiv::hasNotifyTopic(name("fields.notify.Value.wideTopic")));

    // The tables are separate, and other sections are not read.
    EXPECT_FALSE(kiv::findNotifyDefine(name("fields.signal.Button.clicked"), key, ps, topic));
    EXPECT_FALSE(kiv::findSignalDefine(name("fields.notify.Value.changed"), key, ps, response));
    EXPECT_FALSE(kiv::findSignalDefine(name("fields.other.x.y"), key, ps, response));
    EXPECT_EQ(key, "#C");  // failed lookups leave the outputs alone
}

TEST_F(DefsSignalTest, AnOwnerIsReadOnceAndTheFirstDefinitionWins) {
    kiv::data::Record first;
    kiv::data::Record second;
    ASSERT_TRUE(kivtest::readXmlText(definitionXml("G", "a", "n"), first));
    ASSERT_TRUE(kivtest::readXmlText(definitionXml("G", "b", "n"), second));

    EXPECT_TRUE(kiv::readSignalDefines(name("once"), first));
    EXPECT_FALSE(kiv::readSignalDefines(name("once"), second));  // owner already read
    EventDefine define;
    EXPECT_FALSE(kiv::findEventDefine(EventTable::Signals, name("once.signal.G.b"), define));

    // A definition without sections adds nothing.
    EXPECT_FALSE(kiv::readSignalDefines(name("empty"), kiv::data::Record::nil()));
}

TEST_F(DefsSignalTest, LoadsTheOwnersBundleDescriptionOnDemandOnce) {
    ResourceFolder folder;
    folder.write(name("demand/bundle.xml"), definitionXml("Pump", "started", "failed"));

    std::string key;
    std::string ps;
    bool response = false;
    ASSERT_TRUE(kiv::findSignalDefine(name("demand.signal.Pump.started"), key, ps, response));
    EXPECT_EQ(key, "#l !C");
    EXPECT_TRUE(response);

    // Later answers come from the table: the file is not needed any more, and an owner once
    // read is never read again.
    folder.remove(name("demand/bundle.xml"));
    EXPECT_TRUE(kiv::findSignalDefine(name("demand.signal.Pump.started"), key, ps, response));
    std::string topic;
    EXPECT_TRUE(kiv::findNotifyDefine(name("demand.notify.Pump.failed"), key, ps, topic));
    folder.write(name("demand/bundle.xml"), definitionXml("Pump", "stopped", "failed"));
    EXPECT_FALSE(kiv::findSignalDefine(name("demand.signal.Pump.stopped"), key, ps, response));
}

TEST_F(DefsSignalTest, AMissingDescriptionIsLookedForAgain) {
    ResourceFolder folder;
    std::string key;
    std::string ps;
    bool response = false;
    EXPECT_FALSE(kiv::findSignalDefine(name("later.signal.Pump.started"), key, ps, response));
    folder.write(name("later/bundle.xml"), definitionXml("Pump", "started", "failed"));
    EXPECT_TRUE(kiv::findSignalDefine(name("later.signal.Pump.started"), key, ps, response));
}

TEST_F(DefsSignalTest, FeatureSignalsComeFromTheFeatureFileAfterTheBundle) {
    ResourceFolder folder;
    folder.write(name("gui/bundle.xml"), definitionXml("Button", "clicked", "shown"));
    folder.write("featuredefines/" + name("gui.feature.xml"),
                 "<features>\n"
                 " <signals><Input><edited key..kiv_string=\"#C\"/></Input></signals>\n"
                 "</features>\n");

    std::string key;
    std::string ps;
    bool response = true;
    ASSERT_TRUE(kiv::findSignalDefine(name("gui.feature.signal.Input.edited"), key, ps, response));
    EXPECT_EQ(key, "#C");
    EXPECT_FALSE(response);
    // Both files were read on the way.
    EXPECT_TRUE(kiv::findSignalDefine(name("gui.signal.Button.clicked"), key, ps, response));
}

TEST_F(DefsSignalTest, IdsWhoseOwnerIsNoBundleNameReadNothing) {
    ResourceFolder folder;
    // A description outside the resource folders, reachable by an absolute path.
    folder.write(name("evil/bundle.xml"), definitionXml("G", "s", "n"));
    folder.write("bundle.xml", definitionXml("G", "s", "n"));
    const std::string outside = folder.path() + "/" + name("evil");

    for (const std::string& id : {
             outside + ".signal.G.s",
             std::string("single.dot"),
             std::string("nodots"),
             std::string(".signal.G.s"),
             std::string("a..signal.G.s"),
         }) {
        EventDefine define;
        EXPECT_FALSE(kiv::findEventDefine(EventTable::Signals, id, define)) << id;
    }
    // The same file under a plain bundle name is found.
    EventDefine define;
    EXPECT_TRUE(kiv::findEventDefine(EventTable::Signals, name("evil.signal.G.s"), define));
}

TEST_F(DefsSignalTest, ABundleNamedInItsManifestDefinesItsEventsUnderThatNameToo) {
    ResourceFolder folder;
    // As a started bundle's events are named: after the manifest's bundle, here its feature.
    std::string description = definitionXml("debug", "stepped", "start");
    description.insert(
        std::string("<bundle>\n").size(),
        " <manifest><bundle bundle..kiv_string=\"" + name("script.feature") + "\"/></manifest>\n");
    folder.write(name("script/bundle.xml"), description);

    std::string key;
    std::string ps;
    std::string topic;
    ASSERT_TRUE(kiv::findNotifyDefine(name("script.feature.notify.debug.start"), key, ps, topic));
    EXPECT_EQ(key, "#C");
    bool response = false;
    EXPECT_TRUE(
        kiv::findSignalDefine(name("script.feature.signal.debug.stepped"), key, ps, response));
    // Under the folder's name as well, as before.
    EXPECT_TRUE(kiv::findNotifyDefine(name("script.notify.debug.start"), key, ps, topic));
}
