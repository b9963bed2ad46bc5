/*
 * Turns the argument strings into a ModuleRunArguments. The first must be the module URL; the
 * others are told apart by their form, so their order is free. What is neither "-debug" nor
 * "path=" must be a folder list, which readParts splits and takeFolders assigns. Text stays UTF-8
 * until a value is stored, when wide() converts it.
 */
#include "runner/modulerunarguments.h"

#include <map>

#include "kiv/base/codepage.h"

namespace kiv::modulerunner {

namespace {

std::wstring wide(const std::string& text) {
    std::wstring out;
    utf8ToUnicode(text.data(), static_cast<int>(text.size()), out);
    return out;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isModuleUrl(const std::string& url) {
    // More than four characters means something must stand between the colon and the ending:
    // ":.jm" is refused, ":a.jm" passes.
    return url.size() > 4 && url[0] == ':' && endsWith(url, ".jm");
}

// "a=x;b=y;" as its parts; false for a part without "=".
bool readParts(const std::string& text, std::map<std::string, std::string>& parts) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        // Steps over the semicolon; after a last part without one, start is size + 1, which ends
        // the loop too.
        start = end + 1;
        if (part.empty()) continue;
        const std::size_t equals = part.find('=');
        if (equals == std::string::npos || equals == 0) return false;
        // A repeated key keeps its last value, and an empty value is stored: "lib=;" gives lib as
        // "".
        parts[part.substr(0, equals)] = part.substr(equals + 1);
    }
    return true;
}

bool takeFolders(const std::string& argument, ModuleRunArguments& out) {
    std::map<std::string, std::string> parts;
    // An empty argument or a lone ";" has no parts and is refused.
    if (!readParts(argument, parts) || parts.empty()) return false;
    // The key "lib" occurs in both lists, so "atelix" decides: "lib=/k;atelix=/s;" sets
    // runtimeLib, "lib=/g/l;sys=/g/s" sets graphicsLib. A list with both "atelix" and "sys" is
    // refused.
    const bool runtime = parts.count("atelix") != 0;
    for (const auto& [key, value] : parts) {
        if (runtime && key == "lib") {
            out.runtimeLib = wide(value);
        } else if (runtime && key == "atelix") {
            out.runtimeAtelix = wide(value);
        } else if (!runtime && key == "lib") {
            out.graphicsLib = wide(value);
        } else if (!runtime && key == "sys") {
            out.graphicsSys = wide(value);
        } else if (!runtime && key == "prj") {
            out.graphicsPrj = wide(value);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool parseModuleRunArguments(const std::vector<std::string>& arguments, ModuleRunArguments& out) {
    // Clears what an earlier call left; after a false answer out may be partly filled.
    out = ModuleRunArguments();
    if (arguments.empty() || !isModuleUrl(arguments[0])) return false;
    out.moduleUrl = wide(arguments[0]);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-debug") {
            out.debug = true;
        } else if (argument.rfind("path=", 0) == 0) {
            out.bundleFolder = wide(argument.substr(5));
        } else if (!takeFolders(argument, out)) {
            return false;
        }
    }
    return true;
}

std::string moduleRunnerUsage() {
    return "用法: runner <模块URL, 如 :lib/工程/ui/main.jm> [-debug] "
           "[lib=<文件夹>;atelix=<文件夹>;] "
           "[lib=<文件夹>;sys=<文件夹>;prj=<文件夹>] [path=<组件文件夹>]";
}

}  // namespace kiv::modulerunner
