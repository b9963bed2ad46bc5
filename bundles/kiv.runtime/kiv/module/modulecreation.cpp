#include "kiv/module/modulecreation.h"

#include <algorithm>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/data/record.h"
#include "kiv/module/moduleassembly.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/modulefile.h"
#include "kiv/module/moduleids.h"
#include "kiv/module/modulelog.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/runtime.h"

namespace kiv {

namespace {

// Modules nest at most this deep (a module inside a module inside ...).
constexpr std::size_t kMaxNesting = 32;

std::string narrowOf(const std::wstring& text) {
    std::string narrow;
    unicodeToAnsi(text, narrow);
    return narrow;
}

void logCreation(const std::string& text) {
    KIV_COMPONENT_LOG(L"nmodule", 1, text);
}

// The ids of the modules this thread is assembling, outermost first.
std::vector<std::string>& modulesInAssembly() {
    thread_local std::vector<std::string> ids;
    return ids;
}

// Marks a module as being assembled for the scope.
class AssemblyScope {
public:
    explicit AssemblyScope(const std::string& id) { modulesInAssembly().push_back(id); }
    ~AssemblyScope() { modulesInAssembly().pop_back(); }
    AssemblyScope(const AssemblyScope&) = delete;
    AssemblyScope& operator=(const AssemblyScope&) = delete;
};

// False, after a log line, when assembling the module would include it in itself or nest too
// deep.
bool mayAssemble(const std::string& id) {
    const std::vector<std::string>& ids = modulesInAssembly();
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        NMODULE_LOG("创建: 模块循环包含 : ", id, "", "");
        return false;
    }
    if (ids.size() >= kMaxNesting) {
        NMODULE_LOG("创建: 模块嵌套过深 : ", id, std::to_string(ids.size()), "");
        return false;
    }
    return true;
}

bool resolve(const std::wstring& name, std::wstring& found) {
    return ResourcePathSet::instance().resolve(name, found, true);
}

// The module of the file found for an id, named after the id; null, after the failure text and
// the path, when the file does not load.
IComponent* createFromFile(const std::wstring& found, const std::string& id, const char* failure,
                           IComponent* parent) {
    data::Record definition;
    if (!loadModuleFile(found, definition)) {
        logCreation(failure + narrowOf(found));
        return nullptr;
    }
    definition.setKeyword(id);
    return createModule(definition, parent);
}

// Installs the module entries of the component model when the library loads.
struct ModuleServicesInstaller {
    ModuleServicesInstaller() {
        componentServices().createModule = [](const std::string& url, IComponent* parent) {
            return createModule(url, parent);
        };
        componentServices().createModuleByUrl = [](const std::wstring& path, IComponent* parent) {
            return createModuleByUrl(path, parent);
        };
    }
} moduleServicesInstaller;

}  // namespace

IComponent* createModule(const data::Record& definition, IComponent* parent) {
    const std::string& id = definition.keyword();
    if (!mayAssemble(id)) return nullptr;
    AssemblyScope scope(id);
    auto* module = new newmodule::ModuleComponent(id);
    module->setModuleId(id);
    if (!newmodule::assemble(*module, definition)) {
        module->release();
        return nullptr;
    }
    if (parent != nullptr) {
        try {
            module->setParent(parent);
        } catch (...) {
            module->release();
            throw;
        }
    }
    return module;
}

IComponent* createModule(const std::string& id, IComponent* parent) {
    if (id.size() < 2) return nullptr;
    if (id[0] == ':') {
        std::wstring url;
        ansiToUnicode(id, url);
        return createModuleByUrl(url, parent);
    }
    // "m:" names a module class the factory has, else a dotted id whose segments are names,
    // never paths.
    const bool prefixed = id.compare(0, 2, "m:") == 0;
    if (prefixed && ComponentFactory::instance().isRegistered(id)) {
        return ComponentFactory::instance().createComponent(id, parent);
    }
    std::string relative = prefixed ? id.substr(2) : id;
    const bool separated = relative.find_first_of("/\\") != std::string::npos;
    std::replace(relative.begin(), relative.end(), '.', '/');
    if (relative.empty() || (prefixed && separated) || !newmodule::isContainedPath(relative)) {
        logCreation("kiv::createModule 非法的id : " + id);
        return nullptr;
    }
    std::wstring path;
    ansiToUnicode(relative, path);
    std::wstring found;
    if (!resolve(L"templates/" + path + L".jm", found) && !resolve(path + L".jm", found)) {
        return createModuleByUrl(L":lib/" + path + L".jm", parent);
    }
    return createFromFile(found, id, "kiv::createModule module 失败 : ", parent);
}

IComponent* createModule(const std::wstring& id, IComponent* parent) {
    return createModule(narrowOf(id), parent);
}

IComponent* createModuleByUrl(const std::wstring& url, IComponent* parent) {
    const std::string narrow = narrowOf(url);
    const bool isAliasUrl = !narrow.empty() && narrow[0] == ':';
    if (!newmodule::isContainedPath(isAliasUrl ? narrow.substr(1) : narrow)) {
        logCreation("kiv::createModuleByUrl 非法的路径 : " + narrow);
        return nullptr;
    }
    std::wstring found;
    if (!resolve(url, found)) {
        logCreation("kiv::createModuleByUrl id不正确, 文件不存在 : " + narrow);
        return nullptr;
    }
    return createFromFile(found, narrow, "kiv::createModuleByUrl 失败 : ", parent);
}

std::wstring translateIdToUrl(const std::string& id) {
    if (id.size() >= 3 && id[1] == ':') {
        std::string rest = id.substr(2);
        std::replace(rest.begin(), rest.end(), '.', '/');
        std::wstring wideRest;
        ansiToUnicode(rest, wideRest);
        const std::wstring folder = kiv_runtime_exepath_get();
        if (id[0] == 'b') return folder + L"business/" + wideRest;
        if (id[0] == 'm') return folder + L"templates/" + wideRest;
        return std::wstring();
    }
    std::wstring wide;
    ansiToUnicode(id, wide);
    std::wstring found;
    return resolve(wide, found) ? found : std::wstring();
}

std::wstring translateIdToUrl(const std::wstring& id) {
    return translateIdToUrl(narrowOf(id));
}

}  // namespace kiv
