#include "tmktest/wizarddoubles.h"

#include <map>
#include <string>
#include <vector>

#include "kiv.tmk2/iwizards.h"
#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/plugtable.h"
#include "projecttool/editions.h"
#include "projecttool/project/projecttype.h"
#include "projecttool/support/nodekeyword.h"
#include "projecttool/wizard/declarewizards.h"
#include "tmktest/journal.h"

namespace tmktest {
namespace {

using kiv::Feature;
using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

std::string narrowText(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

// The name a wizard page double goes by in the journal, "-" for none.
std::string pageNameOf(IComponent* page) {
    std::string name;
    if (page == nullptr || kiv::callProcedure(page, "getName", name) != RESULT_OK) return "-";
    return name.empty() ? "-" : name;
}

// A tree node view: files a node under the node its id names before the last "."; notes every
// node added, refused and expanded. Its widget is a label.
class TreeNodeViewDouble : public kiv::PassiveComponent {
public:
    TreeNodeViewDouble() { lastTreeView() = this; }
    ~TreeNodeViewDouble() override {
        if (lastTreeView() == this) lastTreeView() = nullptr;
        runtimeData().release();
    }

    IComponent* getPlug(const std::string& name) override {
        if (name != "gridView") return nullptr;
        if (widget_ == nullptr) widget_ = kiv::createComponent(std::string("kiv.gui.Label"), this);
        return widget_;
    }
    RESULT addNode(const std::string& path, IComponent* handler) {
        const size_t dot = path.rfind('.');
        const std::string parent = dot == std::string::npos ? std::string() : path.substr(0, dot);
        if ((!parent.empty() && handlers_.count(parent) == 0) || handlers_.count(path) != 0) {
            journal().push_back("tree refused " + path);
            return RESULT_NONE;
        }
        handlers_[path] = handler;
        order_.push_back(path);
        journal().push_back("tree addNode " + path);
        return RESULT_OK;
    }
    RESULT expandPath(const std::string& path) {
        journal().push_back("tree expandPath " + path);
        return RESULT_OK;
    }
    RESULT nodes(std::vector<std::string>& out) {
        out = order_;
        return RESULT_OK;
    }
    RESULT handlerOf(const std::string& path, IComponent*& handler) {
        auto found = handlers_.find(path);
        handler = found != handlers_.end() ? found->second : nullptr;
        return RESULT_OK;
    }

private:
    std::map<std::string, IComponent*> handlers_;
    std::vector<std::string> order_;
    IComponent* widget_ = nullptr;
};

// A project manager of the edition: types registered in order, found by their wizard key;
// creating a project notes the type and the data record and answers what it was told.
template <class E>
class ProjectManagerDouble : public kiv::PassiveComponent {
public:
    using Info = kiv::projecttool::ProjectTypeInfo<E>;

    RESULT registerProjectType(const Info& type) {
        types_.push_back(type);
        return RESULT_OK;
    }
    RESULT projectTypes(kiv::projecttool::ProjectTypeList<E>& out) {
        out.assign(types_.begin(), types_.end());
        return RESULT_OK;
    }
    RESULT findProjectTypeByWizard(const std::string& key, Info& type) {
        for (const Info& candidate : types_) {
            if (kiv::projecttool::wizardKey(candidate.category, candidate.name) == key) {
                type = candidate;
                return RESULT_OK;
            }
        }
        return RESULT_NONE;
    }
    RESULT createProject(const Info& type, const kiv::data::Record& data, bool& ok,
                         std::wstring& error) {
        kiv::data::Record typeRecord;
        kiv::projecttool::projectTypeToRecord<E>(type, typeRecord);
        lastType_.copyFrom(typeRecord);
        lastData_.copyFrom(data);
        std::wstring name;
        data.getValueByName("projectName", name);
        journal().push_back("createProject " + narrowText(type.name) + " " + narrowText(name));
        ok = refusal_.empty();
        error = refusal_;
        return RESULT_OK;
    }
    RESULT application(IComponent*& out) {
        out = application_;
        return RESULT_OK;
    }
    RESULT setApplication(IComponent* application) {
        application_ = application;
        return RESULT_OK;
    }
    // The application plugs itself in as the real managers take it.
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        if (name != "Application") return false;
        application_ = plug;
        return true;
    }
    // Refuses with the refusal text when one is set.
    RESULT openProjectFile(const std::wstring& path, bool& ok, std::wstring& message) {
        journal().push_back("openProjectFile " + narrowText(path));
        ok = refusal_.empty();
        message = refusal_;
        return ok ? RESULT_OK : RESULT_NONE;
    }
    // The type and the data of the last creation.
    RESULT lastCreated(kiv::data::Record& type, kiv::data::Record& data) {
        type.copyFrom(lastType_);
        data.copyFrom(lastData_);
        return RESULT_OK;
    }
    // An empty reason accepts.
    RESULT refuseWith(const std::wstring& reason) {
        refusal_ = reason;
        return RESULT_OK;
    }

private:
    std::vector<Info> types_;
    kiv::data::Record lastType_;
    kiv::data::Record lastData_;
    IComponent* application_ = nullptr;
    std::wstring refusal_;
};

// A workbench application that hands out a project manager: as its plug "projectManager" (the
// first edition's project-application feature) and as its procedure "projectManager" (the
// second edition's interface). Which of them a wizard reaches depends on the class's rows.
class ApplicationDouble : public kiv::PassiveComponent {
public:
    IComponent* getPlug(const std::string& name) override {
        return name == "projectManager" ? manager_ : nullptr;
    }
    RESULT projectManager(IComponent*& out) {
        out = manager_;
        return RESULT_OK;
    }
    RESULT setProjectManager(IComponent* manager) {
        manager_ = manager;
        return RESULT_OK;
    }

private:
    IComponent* manager_ = nullptr;
};

// A wizard page that answers the page procedures by name and notes what the dialog asks:
// "<name> <procedure> [<argument>]". Its control is a label it makes on "createControl".
class WizardPageDouble : public kiv::PassiveComponent {
public:
    WizardPageDouble() { plugs_.slot(wizard_, "kiv.IComponent"); }
    ~WizardPageDouble() override {
        plugs_.unplugAll();
        runtimeData().release();
    }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return plugs_.install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        plugs_.uninstall(name, plug);
    }

    RESULT setName(const std::string& name) {
        name_ = name;
        return RESULT_OK;
    }
    RESULT getName(std::string& name) {
        name = name_;
        return RESULT_OK;
    }
    RESULT setTitleAndMessage(const std::wstring& title, const std::wstring& message) {
        title_ = title;
        message_ = message;
        return RESULT_OK;
    }
    RESULT getTitleAndMessage(std::wstring& title, std::wstring& message) {
        note("getTitleAndMessage");
        title = title_;
        message = message_;
        return RESULT_OK;
    }
    // The page next answers; an unattached one ends the way.
    RESULT setNextPage(const Feature& next) {
        next_ = next;
        return RESULT_OK;
    }
    RESULT getNextPage(Feature& next) {
        note("getNextPage");
        if (next_.isValid()) next = next_;
        return RESULT_OK;
    }
    RESULT setPreviousPage(const Feature& previous) {
        note("setPreviousPage " + pageNameOf(previous.component()));
        previous_ = previous;
        return RESULT_OK;
    }
    RESULT getPreviousPage(Feature& previous) {
        if (previous_.isValid()) previous = previous_;
        return RESULT_OK;
    }
    RESULT getControl(IComponent*& control) {
        control = control_;
        return RESULT_OK;
    }
    RESULT createControl(IComponent* parent) {
        note("createControl");
        (void)parent;
        control_ = kiv::createComponent(std::string("kiv.gui.Label"), this);
        return RESULT_OK;
    }
    RESULT getWizard(IComponent*& wizard) {
        wizard = wizard_.component();
        return RESULT_OK;
    }
    RESULT setWizard(IComponent* wizard) {
        plugs_.install("Wizard", wizard);
        return RESULT_OK;
    }
    RESULT isPageComplete(bool& complete) {
        note("isPageComplete");
        complete = complete_;
        return RESULT_OK;
    }
    RESULT markPageComplete(bool complete) {
        complete_ = complete;
        return RESULT_OK;
    }
    RESULT canFlipToNextPage(bool& canFlip) {
        canFlip = canFlip_;
        return RESULT_OK;
    }
    RESULT setCanFlip(bool canFlip) {
        canFlip_ = canFlip;
        return RESULT_OK;
    }

protected:
    void note(const std::string& what) const { journal().push_back(name_ + " " + what); }
    IComponent* wizard() const { return wizard_.component(); }
    void setComplete(bool complete) { complete_ = complete; }

private:
    kiv::PlugSlotS<IComponent> wizard_{"Wizard", this};
    kiv::kit::PlugTable plugs_;
    std::string name_;
    std::wstring title_;
    std::wstring message_;
    Feature next_;
    Feature previous_;
    IComponent* control_ = nullptr;
    bool complete_ = false;
    bool canFlip_ = false;
};

// A page built like the application designer's: it takes the project wizard through the shared
// header, writes the entered name into the wizard's data record and refreshes the dialog's
// buttons through the dialog's interface.
class DesignerPageDouble : public WizardPageDouble {
public:
    RESULT enterName(const std::wstring& name) {
        auto* wizard = kiv::tmk2::IProjectWizard::cast(this->wizard());
        if (wizard == nullptr) return RESULT_NONE;
        kiv::data::RecordRef data;
        wizard->getData(data);
        data->setValueByName("projectName", name);
        setComplete(!name.empty());
        IComponent* dialog = nullptr;
        kiv::callProcedure(this->wizard(), "getWizardDialog", dialog);
        if (auto* shown = kiv::tmk2::IWizardDialog::cast(dialog)) {
            Feature current;
            shown->currentPage(current);
            note(current.component() == this ? "current" : "not current");
            shown->refreshButtons();
        }
        return RESULT_OK;
    }
};

class SilentPageDouble : public kiv::PassiveComponent {};

// A content component of a database page: its view is itself, the view's widget a label.
class PageContentDouble : public kiv::PassiveComponent {
public:
    ~PageContentDouble() override { runtimeData().release(); }

    RESULT view(IComponent*& out) {
        out = this;
        return RESULT_OK;
    }
    RESULT widget(IComponent*& out) {
        if (widget_ == nullptr) widget_ = kiv::createComponent(std::string("kiv.gui.Label"), this);
        out = widget_;
        return RESULT_OK;
    }

private:
    IComponent* widget_ = nullptr;
};

// A project wizard that plugs its own page, "fixture", at construction: what assembles a wizard
// with its pages outside the project tool.
template <class E>
class FixtureWizard : public kiv::projecttool::ProjectWizardImpl<E> {
public:
    FixtureWizard(kiv::MetaObject* meta, IComponent* parent) {
        this->runtimeData().create(meta, this, parent, true);
        IComponent* page = kiv::createComponent(std::string("kiv.tmktest.WizardPage"), this);
        std::string name = "fixture";
        std::wstring title = L"夹具页";
        std::wstring message;
        kiv::callProcedure(page, "setName", name);
        kiv::callProcedure(page, "setTitleAndMessage", title, message);
        bool complete = true;
        kiv::callProcedure(page, "markPageComplete", complete);
        this->installPlugToSlot("WizardPages", page);
    }

    // Notes the keys of the record it is handed, in order.
    RESULT setData(const kiv::data::Record& record) override {
        std::vector<std::string> names;
        record.propertyNameArray(names);
        std::string line = "setData";
        for (const std::string& name : names) line += " " + name;
        journal().push_back(line);
        return kiv::projecttool::ProjectWizardImpl<E>::setData(record);
    }
};

template <class E>
void declareFixtureWizard(kiv::kit::BundleBuilder& bundle, const char* id) {
    namespace rows = kiv::projecttool::declaration;
    using W = kiv::projecttool::IWizard<E>;
    using P = kiv::projecttool::IProjectWizard<E>;
    rows::declareWizardRows<E>(bundle.foreignInterface<W>(E::kIWizard));
    rows::declareProjectWizardRows<E>(bundle.foreignInterface<P>(E::kIProjectWizard, E::kIWizard));
    auto wizard = bundle.component<FixtureWizard<E>>(id);
    rows::declareWizardSlots<E>(wizard.template implements<P>());
}

template <class E>
void declareManager(kiv::kit::BundleBuilder& bundle, const char* id) {
    using M = ProjectManagerDouble<E>;
    bundle.component<M>(id)
        .interface("kiv.IComponent")
        .template procedure<&M::registerProjectType>("registerProjectType")
        .template procedure<&M::projectTypes>("projectTypes")
        .template procedure<&M::findProjectTypeByWizard>("findProjectTypeByWizard")
        .template procedure<&M::createProject>("createProject")
        .template procedure<&M::application>("application")
        .template procedure<&M::setApplication>("setApplication")
        .template procedure<&M::refuseWith>("refuseWith")
        .template procedure<&M::openProjectFile>("openProjectFile")
        .template procedure<&M::lastCreated>("lastCreated");
}

// Pages travel under the first edition's page feature in the doubles' keys.
constexpr const char* kPageIn = "#ZCkiv.tmk.feature.WizardPage";
constexpr const char* kPageOut = ")ZCkiv.tmk.feature.WizardPage";

template <class Page, class Builder>
Builder& declarePageRows(Builder& page) {
    return page.feature("kiv.tmk.feature.WizardPage")
        .feature("kiv.tmk2.feature.WizardPage")
        .plugSlot("Wizard", kiv::kit::componentType("kiv.IComponent"), true)
        .template procedure<&Page::setName>("setName")
        .template procedure<&Page::getName>("getName")
        .template procedure<&Page::setTitleAndMessage>("setTitleAndMessage")
        .template procedure<&Page::getTitleAndMessage>("getTitleAndMessage")
        .template procedure<&Page::setNextPage>("setNextPage", kPageIn)
        .template procedure<&Page::getNextPage>("getNextPage", kPageOut)
        .template procedure<&Page::setPreviousPage>("setPreviousPage", kPageIn)
        .template procedure<&Page::getPreviousPage>("getPreviousPage", kPageOut)
        .template procedure<&Page::getControl>("getControl")
        .template procedure<&Page::createControl>("createControl")
        .template procedure<&Page::getWizard>("getWizard")
        .template procedure<&Page::setWizard>("setWizard")
        .template procedure<&Page::isPageComplete>("isPageComplete")
        .template procedure<&Page::markPageComplete>("markPageComplete")
        .template procedure<&Page::canFlipToNextPage>("canFlipToNextPage")
        .template procedure<&Page::setCanFlip>("setCanFlip");
}

}  // namespace

void declareWizardDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.known({"kiv.workbench.IApplication", "kiv.tmk2.IProjectApplication",
                  "kiv.tmk.feature.ProjectApplication", "kiv.tmk.feature.WizardPage",
                  "kiv.tmk2.feature.WizardPage", "kiv.tmk.feature.Wizard",
                  "kiv.tmk2.feature.Wizard", "kiv.tmk.IWizardDialog", "kiv.tmk2.IWizardDialog"});
    declareFixtureWizard<kiv::projecttool::Edition1>(bundle, "kiv.tmktest.FixtureWizard1");
    declareFixtureWizard<kiv::projecttool::Edition2>(bundle, "kiv.tmktest.FixtureWizard2");
    using T = TreeNodeViewDouble;
    bundle.component<T>("kiv.tmktest.TreeNodeView")
        .interface("kiv.IComponent")
        .procedure<&T::addNode>("addNode")
        .procedure<&T::expandPath>("expandPath")
        .procedure<&T::nodes>("nodes")
        .procedure<&T::handlerOf>("handlerOf");
    declareManager<kiv::projecttool::Edition1>(bundle, "kiv.tmktest.ProjectManager1");
    declareManager<kiv::projecttool::Edition2>(bundle, "kiv.tmktest.ProjectManager2");
    using A = ApplicationDouble;
    bundle.component<A>("kiv.tmktest.ProjectApplication1")
        .interface("kiv.workbench.IApplication")
        .feature("kiv.tmk.feature.ProjectApplication")
        .plug("projectManager", kiv::kit::componentType("kiv.IComponent"))
        .procedure<&A::setProjectManager>("setProjectManager");
    bundle.component<A>("kiv.tmktest.ProjectApplication2")
        .interface("kiv.tmk2.IProjectApplication")
        .procedure<&A::projectManager>("projectManager")
        .procedure<&A::setProjectManager>("setProjectManager");
    bundle.component<A>("kiv.tmktest.PlainApplication")
        .interface("kiv.workbench.IApplication")
        .procedure<&A::setProjectManager>("setProjectManager");
    auto page = bundle.component<WizardPageDouble>("kiv.tmktest.WizardPage");
    declarePageRows<WizardPageDouble>(page.interface("kiv.IComponent"));
    using D = DesignerPageDouble;
    auto designer = bundle.component<D>("kiv.tmktest.DesignerPage");
    declarePageRows<D>(designer.interface("kiv.IComponent")).procedure<&D::enterName>("enterName");
    using C = PageContentDouble;
    // A page that answers no page procedure.
    bundle.component<SilentPageDouble>("kiv.tmktest.SilentPage")
        .interface("kiv.IComponent")
        .feature("kiv.tmk.feature.WizardPage")
        .feature("kiv.tmk2.feature.WizardPage");
    bundle.component<C>("kiv.tmktest.PageContent")
        .interface("kiv.IComponent")
        .procedure<&C::view>("view")
        .procedure<&C::widget>("widget");
}

}  // namespace tmktest
