/*
 * Runs one drawing from command line to exit in three steps: start() checks the switches and
 * brings up the runtime, showScreen() runs the module for the type, and finish() takes everything
 * down. Switch checks alternate with start-up work, so what is already up can serve the later
 * steps, and the resource aliases are in place before anything is looked up through them. For the
 * project types the drawing's path is confined to the project folder before the module gets it.
 * The runner object holds the arguments, tray, run log and module that these steps share.
 */
#include "ksui_runner/screenrunner.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <exception>

#include "kiv.common/features.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/resources/resourcepathguard.h"
#include "ksui_runner/historysettings.h"
#include "ksui_runner/runnerarguments.h"
#include "kx/base/resource.h"
#include "launcher/commandline.h"
#include "launcher/graphicsstart.h"
#include "launcher/interfaceproxy.h"
#include "launcher/messagebox.h"
#include "launcher/platform/quitsignals.h"
#include "launcher/qttranslations.h"
#include "launcher/runtimeconfig.h"
#include "launcher/trayicon.h"

namespace kiv::runner {

namespace {

const wchar_t kChannel[] = L"ksui_runner";
const wchar_t kFileChannel[] = L"pxl";
const char kTrayImage[] = ":/MainWindow/Resources/run.png";
const wchar_t kTrayToolTip[] = L"pxl文件预览";

void log(const wchar_t* channel, const std::wstring& text) {
    logWriteRecord(channel, text, 3);
}

// Shows a usage text; the run ends.
bool usage(const std::string& text) {
    launcher::showInformation(text);
    // start() returns this value directly, which keeps showScreen() from being called.
    return false;
}

}  // namespace

// A type not listed gives an empty address, which showModule() takes as nothing to run.
std::wstring moduleUrlOf(const std::string& type) {
    if (type == "qel") return L":lib/qel/qel工程管理/画面运行.jm";
    if (type == "pxl") return L":lib/pxl/pxl工程管理/画面运行.jm";
    if (type == "pxlt") return L":lib/pxlt/设计器/文件预览.jm";
    return std::wstring();
}

// Gives the drawing's path only if it lies inside the project's folder under the root. The request
// is checked first as text, then again as a resolved path; each refusal is an empty string.
std::wstring resolveDrawingFile(const std::wstring& projectRoot, const std::wstring& projectName,
                                const std::wstring& file) {
    // The name has to be a single folder name. With ".." or "a/b" the folder used for the final
    // check would itself move away from a direct child of the root.
    if (projectName.empty() || projectName == L"." || projectName == L".." ||
        projectName.find_first_of(L"/\\") != std::wstring::npos) {
        return std::wstring();
    }
    // Leading separators are dropped for this check only, so "/main.pxl" is judged as "main.pxl".
    // A file made of separators alone leaves nothing and is refused.
    const std::size_t start = file.find_first_not_of(L"/\\");
    const std::wstring relative = start == std::wstring::npos ? std::wstring() : file.substr(start);
    if (relative.empty() || !staysInsideFolder(relative)) return std::wstring();
    const bool leadingSeparator = !file.empty() && (file[0] == L'/' || file[0] == L'\\');
    std::wstring path;
    // For project "plant", both "main.pxl" and "/main.pxl" become ":prj/plant/main.pxl", with no
    // doubled separator.
    const std::wstring url = L":prj/" + projectName + (leadingSeparator ? L"" : L"/") + file;
    if (!getResourceUrl(url, path)) return std::wstring();
    std::wstring folder = projectRoot;
    if (!folder.empty() && folder.back() != L'/') folder += L'/';
    folder += projectName;
    // This check looks at where the alias actually led, which the text of the argument can't show.
    if (!resolvesInsideFolder(folder, path)) return std::wstring();
    return path;
}

// The property names depend on the type: "qel" and "pxl" pass a confined path as "uiFile", while
// "pxlt" passes "-f" unchanged as "url". For Other the record is left as it came.
void buildModuleValue(const RunnerArguments& arguments, data::Record& value) {
    const bool antialias = arguments.antialias();
    switch (arguments.type()) {
        case AppType::Qel: {
            const std::wstring project = arguments.wide("-p");
            data::Record dictionary;
            std::wstring path;
            // The dictionary is optional: if it can't be found or loaded, "dicData" stays unset
            // and the rest goes on. The address needs the "prj" alias that start() adds.
            if (getResourceUrl(L":prj/" + project + L"/数据模型/Dictionary.rec", path) &&
                dictionary.loadFromRecordFile(path)) {
                value.setValueByName("dicData", dictionary);
            }
            std::wstring folder = arguments.wide("-r");
            if (!folder.empty() && folder.back() != L'/') folder += L'/';
            data::Record storage("storage");
            // Root "/work" and project "plant" give the folder "/work/plant", where the project's
            // own storage file is looked for.
            buildHistorySettings(folder + project, project, storage);
            value.setValueByName("storage", storage);
            const std::wstring file =
                resolveDrawingFile(arguments.wide("-r"), project, arguments.wide("-f"));
            log(kFileChannel, L"main: qel file path:" + file);
            value.setValueByName("uiFile", file);
            value.setValueByName("antialias", antialias);
            break;
        }
        case AppType::Pxl: {
            const std::wstring file = resolveDrawingFile(arguments.wide("-r"), arguments.wide("-p"),
                                                         arguments.wide("-f"));
            log(kFileChannel, L"main: pxl file path:" + file);
            value.setValueByName("uiFile", file);
            value.setValueByName("prjectName", arguments.wide("-p"));
            value.setValueByName("antialias", antialias);
            break;
        }
        case AppType::Pxlt:
            log(kFileChannel, L"main: pxlt file path:" + arguments.wide("-f"));
            value.setValueByName("url", arguments.wide("-f"));
            value.setValueByName("antialias", antialias);
            break;
        case AppType::Other:
            break;
    }
}

ScreenRunner::ScreenRunner() = default;

ScreenRunner::~ScreenRunner() {
    runLog_.____detach(false);
}

bool ScreenRunner::start(int argc, char** argv) {
    if (argv == nullptr || argv[0] == nullptr) return false;
    arguments_ = std::make_unique<RunnerArguments>(launcher::CommandLine(argc, argv));
    const RunnerArguments& arguments = *arguments_;

    launcher::startProgramRuntime("ksui_runner", argv[0]);
    // Set before the first usage check, so finish() also cleans up after a run that stops at a
    // missing switch. With a null program name start() has already returned and finish() does
    // nothing.
    runtimeStarted_ = true;

    application_.____attach(kiv_component_create("kiv.gui.Application", nullptr));
    if (!application_.isValid()) {
        std::fprintf(stderr, "ksui_runner: the GUI bundle kiv.gui cannot be loaded.\n");
        log(kChannel, L"the GUI bundle kiv.gui cannot be loaded.");
    }
    // The buttons Qt labels itself (the boxes' 确定) in Chinese like the rest.
    launcher::installQtTranslations();
    launcher::platform::installQuitSignals();

    if (auto text = arguments.missing(ArgumentStage::Framework)) return usage(*text);
    // The module addresses begin with ":lib/", so this alias has to be there before showModule()
    // creates one.
    appendResourceAlias(L"lib", arguments.wide("-kivlib"));
    if (auto text = arguments.missing(ArgumentStage::Graphics)) return usage(*text);

    launcher::showRunnerTrayIcon(tray_, runLog_, kTrayImage, kTrayToolTip, kChannel);

    if (auto text = arguments.missing(ArgumentStage::Type)) return usage(*text);
    log(kChannel, L"应用类型appType: " + arguments.wide("-t"));
    if (auto text = arguments.missing(ArgumentStage::Antialias)) return usage(*text);
    log(kChannel, L"反走样标识: " + arguments.wide("-a"));
    if (auto text = arguments.missing(ArgumentStage::Project)) return usage(*text);
    const AppType type = arguments.type();
    if (type == AppType::Pxl || type == AppType::Qel) {
        const std::wstring root = arguments.wide("-r");
        // resolveDrawingFile() and the dictionary lookup go through ":prj/", so the root is
        // registered before the module's values are built.
        appendResourceAlias(L"prj", root);
        kx::appendResourceAlias(L"prj", root);
        log(kChannel,
            (type == AppType::Qel ? L"qel组态工程路径prjectRoot: " : L"pxl工程路径prjectRoot: ") +
                root);
    }
    if (auto text = arguments.missing(ArgumentStage::File)) return usage(*text);

    // Comes after the last check, so a run that ends with a usage text never starts the graphics
    // library.
    launcher::startGraphicsLibrary(arguments.wide("-pxllib"), arguments.wide("-pxlsys"), kChannel);
    return true;
}

// Any exception from the module ends as a log line, so control still reaches finish(). The module
// is dropped on both paths, before the runtime shuts down.
void ScreenRunner::showScreen() {
    if (!arguments_) return;
    try {
        showModule();
    } catch (...) {
        log(kChannel, L"the screen module ended with an exception.");
    }
    module_.reset();
}

void ScreenRunner::showModule() {
    const RunnerArguments& arguments = *arguments_;
    const std::string file = arguments.value("-f");
    const QString suffix = QFileInfo(QString::fromStdString(file)).suffix();
    // The suffix is compared case-sensitively: "a.pxl" goes on, while "a.PXL" or a name without a
    // suffix ends the run with no dialog.
    if (suffix != QLatin1String("pxl") && suffix != QLatin1String("pxlp")) return;
    const std::wstring url = moduleUrlOf(arguments.value("-t"));
    if (url.empty()) return;
    module_ = std::make_unique<common::feature::Module>();
    common::feature::Module& module = *module_;
    module.bindTo(createComponent(url, nullptr));
    if (!module.isValid()) {
        log(kChannel, L"cannot make the module " + url);
        return;
    }
    common::feature::Input input(module.component());

    data::Record value;
    buildModuleValue(arguments, value);
    ProcArgs valueArgs;
    valueArgs.push(&value);
    // The values go in before the module is activated and run, so it already has its drawing when
    // it starts.
    input.kpc("setModuleValue", valueArgs.data());
    ProcArgs none;
    module.kpc("activeModule", none.data());
    module.kpc("runModule", none.data());

    IComponent* scene = module.component()->getPlug("scene");
    IComponent* view = scene != nullptr ? scene->as("kiv.gui.IUiView") : nullptr;
    // A module without a "scene" plug, or whose scene offers no such view, ends here without a
    // dialog.
    if (view == nullptr) return;
    int style = 0;
    ProcArgs showArgs;
    showArgs.push(&style);
    view->kpc("execDialog", showArgs.data());
    module.release();
}

void ScreenRunner::finish() {
    // The flag is cleared at once, so a second call does nothing.
    if (!runtimeStarted_) return;
    runtimeStarted_ = false;
    // The tray (and the run log under it) is the runner's own: it goes while Qt is still there.
    runLog_.____detach(false);
    tray_.____detach(true);
    // Also after a usage message: the GUI bundle's singletons must go before Qt's statics do.
    kiv_runtime_exit();
    launcher::stopGraphicsLibrary();
    runLog_.____detach(false);
}

// finish() is called whether or not start() succeeded, and the exit code is 0 even after a usage
// text.
int runScreenRunner(int argc, char** argv) {
    ScreenRunner runner;
    if (runner.start(argc, argv)) runner.showScreen();
    runner.finish();
    return 0;
}

}  // namespace kiv::runner
