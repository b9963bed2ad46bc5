/*
 * Creates the disk files that belong to a default project's file nodes and has that project saved
 * after each change. A file request is resolved below the given location, the file is made empty
 * when absent, and only then is the project that is plugged into the "DefaultProject" slot told to
 * save; a folder request goes straight to the save. The other procedures accept the call and
 * change nothing.
 */
#include "kiv.tmkprojects/appproject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include "kiv.tmk2/idefaultproject.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"
#include "projecttool/support/projectpath.h"

namespace kiv::tmkprojects {
namespace {

class AppProject : public kit::PlugsByTable<PassiveComponent> {
public:
    AppProject() { plugs_.slot(project_, "kiv.IComponent"); }
    ~AppProject() override {
        plugs_.unplugAll();
        runtimeData().release();
    }

    RESULT onCreate(data::Record&) { return RESULT_OK; }
    RESULT onOpen(data::Record&) { return RESULT_OK; }
    // `url` is the file's place below the working location; a place outside it is refused.
    // The project file keeps the new node at once.
    RESULT onCreateFile(const std::wstring& location, const std::wstring& url,
                        const std::wstring&) {
        const QString path = projecttool::projectPath(QString::fromStdWString(location),
                                                      QString::fromStdWString(url));
        // An empty path means the place was refused; neither the disk nor the project has been
        // touched yet.
        if (path.isEmpty()) return RESULT_NONE;
        if (!QFileInfo::exists(path)) {
            // mkpath also succeeds when the folders are already there, so for "a/b/c.txt" it makes
            // whichever of a and a/b are absent.
            if (!QDir().mkpath(QFileInfo(path).absolutePath())) return RESULT_NONE;
            QFile file(path);
            // NewOnly fails if the file has appeared since the check above, so content written by
            // someone else is not truncated. The file closes, empty, at the end of this block.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return RESULT_NONE;
        }
        return saveProject();
    }
    // The default project makes the folder itself.
    RESULT onCreateFolder(const std::wstring&, const std::wstring&, const std::wstring&) {
        return saveProject();
    }
    // No actions of its own.
    RESULT getActionById(const std::string&, Feature&) { return RESULT_OK; }
    RESULT onGetProjectPopupMenu(data::Record&, data::Record&) { return RESULT_OK; }

private:
    // Gives RESULT_NONE when the slot holds no default project, otherwise the result of the save
    // itself. A file that onCreateFile has just made stays on disk either way.
    RESULT saveProject() {
        auto* project = tmk2::IDefaultProject::cast(project_.component());
        return project != nullptr ? project->save() : RESULT_NONE;
    }

    PlugSlotS<IComponent> project_{"DefaultProject", this};
};

}  // namespace

void declareAppProject(kit::BundleBuilder& bundle) {
    bundle.known({"kiv.tmk2.IProject", "kiv.tmk2.feature.AppProject", "kiv.common.feature.Action"});
    bundle.component<AppProject>("kiv.tmkprojects.AppProject")
        .interface("kiv.tmk2.IProject")
        .feature("kiv.tmk2.feature.AppProject")
        .procedure<&AppProject::onCreate>("onCreate")
        .procedure<&AppProject::onOpen>("onOpen")
        .procedure<&AppProject::onCreateFile>("onCreateFile")
        .procedure<&AppProject::onCreateFolder>("onCreateFolder")
        .procedure<&AppProject::onGetProjectPopupMenu>("onGetProjectPopupMenu")
        .procedure<&AppProject::getActionById>("getActionById", "#B )ZCkiv.common.feature.Action");
}

}  // namespace kiv::tmkprojects
