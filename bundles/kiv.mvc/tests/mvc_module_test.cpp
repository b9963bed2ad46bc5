// A module file wiring an MVC screen: the state-machine control, the recording view set and
// the meta, style and list managers made by id, configured by property names, plugged by slot
// names and started by the procedure "onComponentInit".

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;

// Each plug line puts the component named by "from" into the slot "slot" of the one named by "to",
// and the init line names the procedure that starts the screen. The plugs stand here as meta,
// styles, lists, views, while the journal expected in the test begins with datasetManager. The
// differing orders let the test tell the control's own order from the order of this text.
const char* const kScreen = R"(v0001t
screen{
  bool valid=true;
  content{
    components{
      control{ string component="kiv.mvc.MVCStateMachineControl"; }
      views{ string component="kiv.mvctest.RecordingViewSet"; }
      meta{ string component="kiv.mvc.MetaManager";
            properties{ MetaDefine{ string _metaDefineID="screen.meta"; } } }
      styles{ string component="kiv.mvc.StyleManager";
              properties{ StyleDefine{ string _styleDefine="screen.styles"; } } }
      lists{ string component="kiv.mvc.BusinessObjectListManager";
             properties{ DatasetDefineURL{ string _datasetDefineURL="screen.datasets"; } } }
    }
    assembles{
      plug{ string from="meta"; string to="control"; string slot="metaManager"; }
      plug{ string from="styles"; string to="control"; string slot="styleManager"; }
      plug{ string from="lists"; string to="control"; string slot="datasetManager"; }
      plug{ string from="views"; string to="control"; string slot="dbviewSet"; }
      init{ string from="control"; string to="views"; string slot="onComponentInit"; }
    }
  }
}
)";

class MvcModule : public mvctest::MvcTest {};

// Reads a property of a component into a record and returns one key of it as text. A failed read
// marks the test as failed with the property's name, but the caller goes on and compares the text.
std::string textOf(IComponent* component, const char* property, const char* key) {
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(component->getProperty(property, out, order), kiv::RESULT_OK) << property;
    std::string text;
    out.getValueByName(key, text);
    return text;
}

TEST_F(MvcModule, AModuleWiresAndStartsAScreenInTheOrderOfTheControl) {
    QTemporaryDir dir;
    {
        // The inner block ends the file's life before the module is made. The destructor of QFile
        // closes the file and writes out its buffer, and without that the loader could meet an
        // empty or partial screen.
        QFile file(QDir(dir.path()).filePath("screen.jm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kScreen);
    }
    // Ties the name "mvcmodule" to the temporary directory, so the path ":mvcmodule/screen.jm"
    // below can find the file. It has to come before make().
    ASSERT_TRUE(kiv::appendResourceAlias(L"mvcmodule", dir.path().toStdWString()));
    IComponent* module = make(":mvcmodule/screen.jm");
    ASSERT_NE(module, nullptr);
    IComponent* parts[3] = {nullptr, nullptr, nullptr};
    // The position here fixes the meaning of the index used below: parts[0] is the control,
    // parts[1] the view set and parts[2] the meta manager.
    const char* paths[3] = {"control", "views", "meta"};
    for (int i = 0; i < 3; ++i) {
        std::string path = paths[i];
        ASSERT_EQ(kivtest::call(module, "getComponentByPath", path, parts[i]), kiv::RESULT_OK);
        ASSERT_NE(parts[i], nullptr) << path;
    }
    EXPECT_EQ(textOf(parts[2], "MetaDefine", "_metaDefineID"), "screen.meta");
    // The first slot of an argument array carries the number of arguments, so a call without
    // arguments still needs this one entry.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(parts[0]->kpc("onComponentInit", none), kiv::RESULT_OK);
    // The view set records what the control does to it. The three plugs come between
    // "ComponentInit" and "loadUI", so the managers are in place when the UI is loaded.
    const std::vector<std::string> expected = {
        "ComponentInit", "plug datasetManager kiv.mvc.BusinessObjectListManager",
        "plug MetaManager kiv.mvc.MetaManager", "plug StyleManager kiv.mvc.StyleManager", "loadUI"};
    EXPECT_EQ(journalOf(parts[1]), expected);
    std::vector<IComponent*> styles;
    ASSERT_TRUE(parts[0]->getPlugs("styleManager", styles));
    ASSERT_EQ(styles.size(), 1u);
    ASSERT_NE(styles[0], nullptr);
    EXPECT_EQ(textOf(styles[0], "StyleDefine", "_styleDefine"), "screen.styles");
    std::vector<IComponent*> lists;
    ASSERT_TRUE(parts[0]->getPlugs("datasetManager", lists));
    ASSERT_NE(lists.front(), nullptr);
    EXPECT_EQ(textOf(lists.front(), "DatasetDefineURL", "_datasetDefineURL"), "screen.datasets");
}

}  // namespace
