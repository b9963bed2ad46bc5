// kivbundlegen <library> <bundle folder> [--merge <description addition>]
//
// Loads a bundle library made with the kit, checks its declaration and writes bundle.xml,
// design.xml and, when it publishes anything, resource/server.xml into the bundle folder; the
// events of the bundle's feature owner go to the feature definition file beside the bundle
// folders (featuredefines/<bundle>.feature.xml), which is removed again once the bundle defines
// none. A failed check names the bundle, the class or section and the entry, and exits with 1.

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/kit/declarationcheck.h"
#include "kiv/kit/description.h"

namespace {

using kiv::kit::BundleDeclaration;

int fail(const std::string& text) {
    std::fprintf(stderr, "kivbundlegen: %s\n", text.c_str());
    return 1;
}

// The library's file name without its folder and ".so".
std::string libraryBundleName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string suffix = ".so";
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

bool write(const kiv::data::Record& record, const std::string& path) {
    return kiv::writeXML(record, kiv::toWString(path)) == kiv::RESULT_OK;
}

// Removes the feature events file an earlier run wrote; a hand-written feature definition file
// of that name (another root) stays. False when the file stays for another reason.
bool removeWrittenFeatureEvents(const std::string& path) {
    kiv::data::Record written;
    if (kiv::readXML(kiv::toWString(path), false, false, written) != kiv::RESULT_OK ||
        written.keyword() != kiv::kit::kFeatureEventRoot) {
        return true;
    }
    std::error_code error;
    std::filesystem::remove(path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string merge;
    if (args.size() == 4 && args[2] == "--merge") {
        merge = args[3];
        args.resize(2);
    }
    if (args.size() != 2) {
        return fail("usage: kivbundlegen <library> <bundle folder> [--merge <addition.xml>]");
    }
    const std::string& library = args[0];
    const std::string& folder = args[1];

    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return fail("cannot load " + library + ": " + dlerror());
    using Accessor = const BundleDeclaration* (*)();
    auto accessor = reinterpret_cast<Accessor>(dlsym(handle, "kivBundleDeclaration"));
    if (accessor == nullptr) return fail(library + " has no kivBundleDeclaration (KIV_BUNDLE)");
    const BundleDeclaration& declaration = *accessor();

    std::vector<kiv::kit::Problem> problems = kiv::kit::checkDeclaration(declaration);
    if (declaration.name != libraryBundleName(library)) {
        problems.push_back({"bundle", "name", "the library is " + library});
    }
    for (const kiv::kit::Problem& problem : problems) fail(problem.text(declaration.name));
    if (!problems.empty()) return 1;

    kiv::data::Record bundle;
    kiv::kit::describeBundle(declaration, bundle);
    if (!merge.empty()) {
        kiv::data::Record addition;
        if (kiv::readXML(kiv::toWString(merge), false, false, addition) != kiv::RESULT_OK) {
            return fail(declaration.name + ": cannot read " + merge);
        }
        kiv::kit::mergeDescription(bundle, addition);
    }
    if (!write(bundle, folder + "/bundle.xml")) {
        return fail(declaration.name + ": cannot write " + folder + "/bundle.xml");
    }
    kiv::data::Record design;
    kiv::kit::describeDesign(declaration, design);
    if (!write(design, folder + "/design.xml")) {
        return fail(declaration.name + ": cannot write " + folder + "/design.xml");
    }
    kiv::data::Record featureEvents;
    const std::string featurePath = folder + "/" + kiv::kit::featureEventFile(declaration);
    if (kiv::kit::describeFeatureEvents(declaration, featureEvents)) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(featurePath).parent_path(),
                                            error);
        if (!write(featureEvents, featurePath)) {
            return fail(declaration.name + ": cannot write " + featurePath);
        }
    } else if (!removeWrittenFeatureEvents(featurePath)) {
        // The runtime would go on reading events the bundle no longer defines.
        return fail(declaration.name + ": cannot remove " + featurePath);
    }
    kiv::data::Record server;
    if (kiv::kit::describeServer(declaration, server)) {
        const std::string path = folder + "/resource/" + kiv::kit::kServerFile;
        std::error_code error;
        std::filesystem::create_directories(folder + "/resource", error);
        if (!write(server, path)) return fail(declaration.name + ": cannot write " + path);
    }
    return 0;
}
