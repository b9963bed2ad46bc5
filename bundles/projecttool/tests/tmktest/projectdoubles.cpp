#include "tmktest/projectdoubles.h"

#include <string>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"
#include "tmktest/journal.h"

namespace tmktest {

namespace {

using kiv::Feature;
using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_OK;

std::string nameOf(const kiv::data::Record& node) {
    std::wstring name;
    node.getValueByName("name", name);
    return utf8Of(name);
}

// What the view's three procedures take: the project, a flag and a text out.
constexpr const char* kProjectArgs = "#ZCkiv.tmk2.feature.Project )7 )C";

// The action id its menu entry names, and the one it answers itself.
constexpr const char* kOwnAction = "kiv.tmktest.appproject.action";

class AppProjectDouble : public kiv::PassiveComponent {
public:
    AppProjectDouble() { plugs_.slot(project_, "kiv.IComponent"); }
    ~AppProjectDouble() override {
        journal().push_back("appProject released");
        plugs_.unplugAll();
        runtimeData().release();
    }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        const bool installed = plugs_.install(name, plug);
        if (installed) journal().push_back("appProject plugged " + name);
        return installed;
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        plugs_.uninstall(name, plug);
    }

    RESULT onCreate(kiv::data::Record& project) { return note("onCreate " + nameOf(project)); }
    RESULT onOpen(kiv::data::Record& project) { return note("onOpen " + nameOf(project)); }
    RESULT onCreateFile(const std::wstring&, const std::wstring& url, const std::wstring& name) {
        return note("onCreateFile " + utf8Of(url) + " " + utf8Of(name));
    }
    RESULT onCreateFolder(const std::wstring&, const std::wstring& url, const std::wstring& name) {
        return note("onCreateFolder " + utf8Of(url) + " " + utf8Of(name));
    }
    RESULT onGetProjectPopupMenu(kiv::data::Record&, kiv::data::Record& menu) {
        kiv::data::Record& entry = menu.push("menu");
        entry.setValueByName("fullpath", std::wstring(), true);
        entry.setValueByName("actionid", std::string(kOwnAction), true);
        return note("onGetProjectPopupMenu");
    }
    RESULT getActionById(const std::string& id, Feature& out) {
        if (id == kOwnAction) out.____attach(this);
        return note("getActionById " + id);
    }
    // The record the default project hands the action this component gave out.
    RESULT setRecord(const kiv::data::Record& node) { return note("setRecord " + nameOf(node)); }
    IComponent* defaultProject() const { return project_.component(); }

private:
    static RESULT note(const std::string& line) {
        journal().push_back("appProject " + line);
        return RESULT_OK;
    }

    kiv::PlugSlotS<IComponent> project_{"DefaultProject", this};
    kiv::kit::PlugTable plugs_;
};

// An application project whose menu entry is a real action under the sub-menu "扩展": the
// action "kiv.tmktest.appproject.menuaction" labelled "演示", made on first request.
class MenuAppProjectDouble : public AppProjectDouble {
public:
    static constexpr const char* kMenuAction = "kiv.tmktest.appproject.menuaction";

    ~MenuAppProjectDouble() override {
        if (action_ != nullptr) action_->release();
    }
    RESULT onGetProjectPopupMenu(kiv::data::Record&, kiv::data::Record& menu) {
        kiv::data::Record& entry = menu.push("menu");
        entry.setValueByName("fullpath", std::wstring(L"扩展"), true);
        entry.setValueByName("actionid", std::string(kMenuAction), true);
        return RESULT_OK;
    }
    RESULT getActionById(const std::string& id, Feature& out) {
        if (id != kMenuAction) return RESULT_OK;
        if (action_ == nullptr) {
            action_ = kiv::createComponent(std::string("kiv.common.Action"), nullptr);
            std::string actionId = kMenuAction;
            std::wstring label = L"演示";
            kiv::callProcedure(action_, "setId", actionId);
            kiv::callProcedure(action_, "setLabel", label);
        }
        out.____attach(action_);
        return RESULT_OK;
    }

private:
    IComponent* action_ = nullptr;
};

class ProjectViewDouble : public kiv::PassiveComponent {
public:
    RESULT openProject(const Feature& project, bool& ok, std::wstring&) {
        ok = accept_;
        return noteProject("openProject", project);
    }
    RESULT closeProject(const Feature& project, bool& ok, std::wstring&) {
        ok = true;
        return noteProject("closeProject", project);
    }
    RESULT updateProject(const Feature& project, bool& ok, std::wstring&) {
        ok = true;
        return noteProject("updateProject", project);
    }
    RESULT setAccepting(bool accept) {
        accept_ = accept;
        return RESULT_OK;
    }

private:
    static RESULT noteProject(const std::string& what, const Feature& project) {
        std::wstring name;
        kiv::callProcedure(project.component(), "getName", name);
        journal().push_back("view " + what + " " + utf8Of(name));
        return RESULT_OK;
    }

    bool accept_ = true;
};

// What a project management module's inner component does in the tests: a title, dock area 3,
// not closeable, notes of the projects it is shown, and the two slots the view fills.
class ProjectViewInnerDouble : public kiv::PassiveComponent {
public:
    ProjectViewInnerDouble() {
        plugs_.slot(manager_, "kiv.IComponent").slot(application_, "kiv.IComponent");
    }
    ~ProjectViewInnerDouble() override {
        plugs_.unplugAll();
        runtimeData().release();
    }
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        const bool installed = plugs_.install(name, plug);
        if (installed) journal().push_back("inner plugged " + name);
        return installed;
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        journal().push_back("inner unplugged " + name);
        plugs_.uninstall(name, plug);
    }

    RESULT getTitle(std::wstring& out) {
        out = title_;
        return RESULT_OK;
    }
    RESULT setTitle(const std::wstring& title) {
        title_ = title;
        return RESULT_OK;
    }
    RESULT getDockArea(int& out) {
        out = 3;
        return RESULT_OK;
    }
    RESULT getCloseable(bool& out) {
        out = false;
        return RESULT_OK;
    }
    RESULT openProject(const Feature& project, bool& ok, std::wstring&) {
        ok = true;
        std::wstring name;
        kiv::callProcedure(project.component(), "getName", name);
        journal().push_back("inner openProject " + utf8Of(name));
        return RESULT_OK;
    }
    RESULT createView() {
        journal().push_back("inner createView");
        return RESULT_OK;
    }

private:
    kiv::PlugSlotS<IComponent> manager_{"ProjectManager", this};
    kiv::PlugSlotS<IComponent> application_{"Application", this};
    kiv::kit::PlugTable plugs_;
    std::wstring title_ = L"项目导航";
};

}  // namespace

void declareProjectDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.known({"kiv.tmk2.IProject", "kiv.tmk2.IProjectView", "kiv.tmk2.feature.AppProject",
                  "kiv.tmk2.feature.Project", "kiv.common.feature.Action",
                  "kiv.workbench.feature.View"});
    using A = AppProjectDouble;
    bundle.component<A>("kiv.tmktest.AppProject2")
        .interface("kiv.tmk2.IProject")
        .feature("kiv.tmk2.feature.AppProject")
        .feature("kiv.common.feature.Action")
        .plugSlot("DefaultProject", kiv::kit::componentType("kiv.IComponent"), true)
        .procedure<&A::onCreate>("onCreate")
        .procedure<&A::onOpen>("onOpen")
        .procedure<&A::onCreateFile>("onCreateFile")
        .procedure<&A::onCreateFolder>("onCreateFolder")
        .procedure<&A::onGetProjectPopupMenu>("onGetProjectPopupMenu")
        .procedure<&A::getActionById>("getActionById", "#B )ZCkiv.common.feature.Action")
        .procedure<&A::setRecord>("setRecord");
    using M = MenuAppProjectDouble;
    bundle.component<M>("kiv.tmktest.MenuAppProject2")
        .interface("kiv.tmk2.IProject")
        .feature("kiv.tmk2.feature.AppProject")
        .plugSlot("DefaultProject", kiv::kit::componentType("kiv.IComponent"), true)
        .procedure<&M::onCreate>("onCreate")
        .procedure<&M::onOpen>("onOpen")
        .procedure<&M::onCreateFile>("onCreateFile")
        .procedure<&M::onCreateFolder>("onCreateFolder")
        .procedure<&M::onGetProjectPopupMenu>("onGetProjectPopupMenu")
        .procedure<&M::getActionById>("getActionById", "#B )ZCkiv.common.feature.Action");
    // Carries the feature, but answers no application-project interface.
    bundle.component<A>("kiv.tmktest.NotAnAppProject2")
        .interface("kiv.IComponent")
        .feature("kiv.tmk2.feature.AppProject");
    using V = ProjectViewDouble;
    bundle.component<V>("kiv.tmktest.ProjectView2")
        .interface("kiv.tmk2.IProjectView")
        .feature("kiv.workbench.feature.View")
        .procedure<&V::openProject>("openProject", kProjectArgs)
        .procedure<&V::closeProject>("closeProject", kProjectArgs)
        .procedure<&V::updateProject>("updateProject", kProjectArgs)
        .procedure<&V::setAccepting>("setAccepting");
    using N = ProjectViewInnerDouble;
    bundle.component<N>("kiv.tmktest.ProjectViewInner")
        .interface("kiv.IComponent")
        .plugSlot("ProjectManager", kiv::kit::componentType("kiv.IComponent"), true)
        .plugSlot("Application", kiv::kit::componentType("kiv.IComponent"), true)
        .procedure<&N::getTitle>("getTitle")
        .procedure<&N::setTitle>("setTitle")
        .procedure<&N::getDockArea>("getDockArea")
        .procedure<&N::getCloseable>("getCloseable")
        .procedure<&N::openProject>("openProject", kProjectArgs)
        .procedure<&N::createView>("createView");
}

}  // namespace tmktest
