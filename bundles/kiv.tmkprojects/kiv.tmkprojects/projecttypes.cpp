/*
 * Declares two application extensions that put this bundle's project types into the project tool,
 * one for each edition. When an application attaches, the extension template casts it to its
 * edition's interface, takes its project manager and passes that to its registrar, which casts the
 * manager and registers the type. A failed cast at either step ends in RESULT_NONE with nothing
 * registered. The extensions hold no data of their own, so the registered type lives in the
 * manager alone.
 */
#include "kiv.tmkprojects/projecttypes.h"

#include <string>

#include "kiv.tmk/interfaces.h"
#include "kiv.tmk2/iprojectmanager.h"
#include "kiv.workbench/applicationdefaults.h"
#include "projecttool/editions.h"
#include "projecttool/itmkapplication.h"

namespace kiv::tmkprojects {
namespace {

// An extension that hears the workbench's calls and does nothing with them; `Registrar`
// registers its type with the attached application's manager.
template <class E, class Registrar>
class ProjectTypeExtension
    : public workbench::ApplicationDefaults<projecttool::ITMKApplicationExtend<E>> {
public:
    // The base depends on E, so its members are found only through this->.
    ~ProjectTypeExtension() override { this->runtimeData().release(); }

    RESULT getId(std::string& out) override {
        // The id is read from the meta object, so one body serves both instantiations.
        out = this->metaObject().componentClass();
        return RESULT_OK;
    }
    RESULT createViews(IComponent*) override { return RESULT_OK; }
    RESULT createActions(IComponent*, IComponent*) override { return RESULT_OK; }
    RESULT onEditorCreated(const Feature&, const std::wstring&, const data::Record&) override {
        return RESULT_OK;
    }
    RESULT onEditorRemoved() override { return RESULT_OK; }
    RESULT layoutPerspective(const std::string&, const Feature&) override { return RESULT_OK; }
    RESULT reserved28(const std::string&, const Feature&) override { return RESULT_OK; }
    RESULT onEditorActivated(const Feature&) override { return RESULT_OK; }

    RESULT attachApplication(IComponent* application) override {
        auto* tool = projecttool::ITMKApplication<E>::cast(application);
        if (tool == nullptr) return RESULT_NONE;
        return Registrar::registerWith(tool->projectManager());
    }
    // A manager keeps its types; nothing to undo.
    RESULT detachApplication(IComponent*) override { return RESULT_OK; }
};

struct FolderProjectRegistrar {
    static RESULT registerWith(IComponent* component) {
        auto* manager = tmk::IProjectManager::cast(component);
        if (manager == nullptr) return RESULT_NONE;
        // The fields go by position: the third is the component made for a project and the last
        // its wizard, and the tests read both back.
        return manager->registerProjectType(tmk::ProjectTypeInfo{
            kFolderProjectType, "", "kiv.tmkprojects.FolderProject", L"通用", "", L"文件夹工程",
            L"一个文件夹及其中的文件", L"kiv.tmkprojects.FolderProjectWizard"});
    }
};

struct AppProjectRegistrar {
    static RESULT registerWith(IComponent* component) {
        auto* manager = tmk2::IProjectManager::cast(component);
        if (manager == nullptr) return RESULT_NONE;
        // This edition takes the type as separate wide texts instead of a struct, which is why
        // kAppProjectType is a wide constant and kFolderProjectType a narrow one.
        return manager->registerProjectType(kAppProjectType, L"kiv.tmkprojects.AppProject", L"通用",
                                            L"", L"应用工程", L"文件夹与文件组成的应用工程",
                                            L"kiv.tmk2.ProjectWizard");
    }
};

}  // namespace

void declareProjectTypes(kit::BundleBuilder& bundle) {
    using Edition1 = projecttool::Edition1;
    using Edition2 = projecttool::Edition2;
    bundle.known({Edition1::kITMKApplicationExtend, Edition2::kITMKApplicationExtend});
    bundle
        .component<ProjectTypeExtension<Edition1, FolderProjectRegistrar>>(
            "kiv.tmkprojects.FolderProjectType")
        .interface(Edition1::kITMKApplicationExtend);
    bundle
        .component<ProjectTypeExtension<Edition2, AppProjectRegistrar>>(
            "kiv.tmkprojects.AppProjectType")
        .interface(Edition2::kITMKApplicationExtend);
}

}  // namespace kiv::tmkprojects
