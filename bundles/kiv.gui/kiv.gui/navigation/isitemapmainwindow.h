#pragma once
// kiv::gui::ISiteMapMainWindow ("kiv.gui.ISiteMapMainWindow"): a main window laid out from a
// site-map record: navigation bars, embedded, client and pop-up modules, and commands handed to
// the component plugged into "SitemapEventCallback". Operations answer 0 while the Qt window
// does not exist, unless said.

#include <string>
#include <vector>

#include "kiv.gui/widget/iwidget.h"

namespace kiv {
class Feature;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::gui {

class ISiteMapMainWindow : public IWidget {
public:
    KIV_INTERFACE(ISiteMapMainWindow, "kiv.gui.ISiteMapMainWindow")

    virtual RESULT setSupportStatusBar(bool support) = 0;
    virtual RESULT supportStatusBar(bool& out) = 0;
    // 3 when the window took the site map (no shown module refused to close).
    virtual RESULT setSiteMap(const data::Record& siteMap) = 0;
    virtual RESULT siteMap(data::Record& out) = 0;
    virtual bool setWidgetEventHandler(IComponent* handler) = 0;
    virtual bool setSitemapEventCallback(IComponent* callback) = 0;
    virtual bool setSitemapCustom(IComponent* custom) = 0;
    virtual bool removeWidgetEventHandler() = 0;
    virtual bool removeSitemapEventCallback() = 0;
    virtual bool removeSitemapCustom() = 0;
    // 3 even without the Qt window.
    virtual RESULT setWindowIcon(IComponent* icon) = 0;
    virtual RESULT close() = 0;
    virtual RESULT saveState(const std::string& organization, const std::string& application,
                             const std::string& group, const std::string& key) = 0;
    virtual RESULT restoreState(const std::string& organization, const std::string& application,
                                const std::string& group, const std::string& key) = 0;
    virtual RESULT saveGeometry(const std::string& organization,
                                const std::string& application) = 0;
    virtual RESULT restoreGeometry(const std::string& organization,
                                   const std::string& application) = 0;
    // Only with the status bar: the text followed by two blanks; 3.
    virtual RESULT showStatusMessage(const std::wstring& text) = 0;
    // 3 even without the Qt window.
    virtual RESULT flash() = 0;
    // "onCommand" of the event callback with the command and the item's "param".
    virtual RESULT executeCommand(const std::string& command, const data::Record& item) = 0;
    virtual RESULT openClientModule(const std::string& id, const std::wstring& module, bool cached,
                                    const data::Record& params) = 0;
    // 3 when a bar item or a module definition of that id was found.
    virtual RESULT activateItem(const std::string& id) = 0;
    // 0 with the window, 3 without.
    virtual RESULT reservedQuery() = 0;
    // The record read by the bars when they paint the item; the nil record removes it. 3
    // without the window.
    virtual RESULT storeModuleRecord(const std::string& id, const data::Record& record) = 0;
    virtual RESULT currentModule(std::string& id, Feature& out) = 0;
    // Loads the client navigator from the tool-bar block of the client module of that id.
    virtual RESULT selectModule(const std::string& id) = 0;
    virtual RESULT listModules(std::vector<std::string>& out) = 0;
    virtual RESULT findModule(const std::string& id, Feature& out) = 0;
    virtual RESULT closeModule(const std::string& id) = 0;
    // Passed on unchanged; 3.
    virtual RESULT relay(int a, int b, int c) = 0;
};

}  // namespace kiv::gui
