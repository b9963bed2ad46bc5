#include <gtest/gtest.h>

#include "defs_testkit.h"
#include "kiv/component/interfacedefine.h"
#include "kivtest/runname.h"

using kivtest::ResourceFolder;

namespace {

// The design cache lives for the whole process, so every test uses bundles of its own (a test
// whose first lookup must miss, one of each run).
std::string designXml(const std::string& body) {
    return "<design>\n <interfacedefines>\n" + body + " </interfacedefines>\n</design>\n";
}

std::string interfaceXml(const std::string& id, const std::string& marker) {
    return "  <i interface..kiv_string=\"" + id + "\" marker..kiv_string=\"" + marker +
           "\"><features><f name..kiv_string=\"x.y.feature.Z\"/></features></i>\n";
}

std::string markerOf(const kiv::data::Record& define) {
    std::string marker;
    define.getValueByName("marker", marker);
    return marker;
}

}  // namespace

TEST(DefsInterfaceTest, ReadsABundlesDesignOnceAndTheLaterDefinitionWins) {
    ResourceFolder folder;
    folder.write("dif.gui/design.xml", designXml(interfaceXml("dif.gui.IWidget", "first") +
                                                 interfaceXml("dif.gui.IButton", "button") +
                                                 "  <noid marker..kiv_string=\"none\"/>\n" +
                                                 interfaceXml("dif.gui.IWidget", "second")));

    const kiv::data::Record& widget = kiv::findInterfaceDefine("dif.gui.IWidget");
    ASSERT_TRUE(widget.isValid());
    EXPECT_EQ(markerOf(widget), "second");
    EXPECT_EQ(widget.const_at("features").count(), 1u);

    // The file is cached: a second id of the bundle needs no file.
    folder.remove("dif.gui/design.xml");
    EXPECT_EQ(markerOf(kiv::findInterfaceDefine("dif.gui.IButton")), "button");
    EXPECT_FALSE(kiv::findInterfaceDefine("dif.gui.IMissing").isValid());
}

TEST(DefsInterfaceTest, ADesignWithoutInterfacesIsReadAgainLater) {
    ResourceFolder folder;
    const std::string bundle = kivtest::nameOfThisRun("dif.empty");
    folder.write(bundle + "/design.xml", designXml(""));
    EXPECT_FALSE(kiv::findInterfaceDefine(bundle + ".IPanel").isValid());
    folder.write(bundle + "/design.xml", designXml(interfaceXml(bundle + ".IPanel", "panel")));
    EXPECT_EQ(markerOf(kiv::findInterfaceDefine(bundle + ".IPanel")), "panel");
}

TEST(DefsInterfaceTest, IdsWhoseBundleIsNoBundleNameReadNothing) {
    ResourceFolder folder;
    // A design reachable only by the folder's absolute path.
    folder.write("dif.evil/design.xml", designXml(interfaceXml("dif.evil.IX", "evil")));
    for (const std::string& id : {folder.path() + "/dif.evil.IX", std::string("nodot"),
                                  std::string(".IX"), std::string("dif..IX")}) {
        EXPECT_FALSE(kiv::findInterfaceDefine(id).isValid()) << id;
    }
    EXPECT_TRUE(kiv::findInterfaceDefine("dif.evil.IX").isValid());
}
