/*
 * Holds the designer's actions as a fixed table and decides from four flags which of them are
 * enabled. The decision depends on nothing but its arguments, so it has to be asked again whenever
 * a flag changes.
 */
#include "kiv.designer/application/applicationactions.h"

namespace kiv::designer {

// The id "atelix.file.save" is also the one kApplicationKeys ties to Ctrl+S, so both must change
// together. The array's size is fixed by kAppActionCount: a row too many does not compile, but a
// missing one leaves a zeroed row with null texts at the end.
const AppActionRow kAppActions[kAppActionCount] = {
    {AppAction::NewSolution, "atelix.file.new.newksln", L"新建解决方案",
     ":lib/atelix/icon/newksln.png"},
    {AppAction::NewAppSolution, "atelix.file.new.newappstartprj", L"新建C++应用解决方案",
     ":lib/atelix/icon/newksln.png"},
    {AppAction::OpenSolution, "atelix.file.open.openksln", L"打开解决方案",
     ":lib/atelix/icon/openksln.png"},
    {AppAction::NewProject, "atelix.file.open.openkprj", L"新建J+工程",
     ":lib/atelix/icon/openkprj.png"},
    {AppAction::AddProject, "atelix.file.open.addkprj", L"添加J+工程",
     ":lib/atelix/icon/addkprj.png"},
    {AppAction::OpenFile, "atelix.file.open.openfile", L"打开文件",
     ":lib/atelix/icon/openfile.png"},
    {AppAction::Close, "atelix.file.close", L"关闭", ":lib/atelix/icon/close.png"},
    {AppAction::CloseSolution, "atelix.file.closeksln", L"关闭解决方案",
     ":lib/atelix/icon/closeksln.png"},
    {AppAction::Save, "atelix.file.save", L"保存", ":lib/atelix/icon/save.png"},
    {AppAction::SaveAll, "atelix.file.saveall", L"全部保存", ":lib/atelix/icon/saveall.png"},
    {AppAction::Options, "atelix.file.option", L"选项", ""},
    {AppAction::Quit, "atelix.file.quit", L"退出", ""},
    {AppAction::About, "atelix.help.about", L"关于", ""},
    {AppAction::DeveloperGuide, "atelix.help.developerGuide", L"开发手册", ""},
};

bool isAppActionEnabled(AppAction action, const AppActionFlags& flags) {
    switch (action) {
        case AppAction::NewSolution:
        case AppAction::OpenSolution:
            return !flags.solutionOpen;
        case AppAction::NewProject:
        case AppAction::AddProject:
        case AppAction::CloseSolution:
            return flags.solutionOpen;
        case AppAction::Close:
            return flags.editorOpen;
        // An editor saves to its own document's file, with or without a solution.
        case AppAction::Save:
            return flags.currentEditorModified;
        case AppAction::SaveAll:
            return flags.anyEditorModified;
        // Takes in NewAppSolution, which unlike NewSolution stays enabled while a solution is
        // open. An action newly added to the enum also lands here, enabled, until it gets a case.
        default:
            return true;
    }
}

}  // namespace kiv::designer
