#pragma once
// What the tests of kiv.mvc share: the run tree's bundles and the test bundle root (with the
// view grid's doubles and the recording view set) on the resource path, the declaration of the
// loaded library, and the journals of the doubles.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.mvc/mvcids.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/data/record.h"
#include "kiv/kit/declaration.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/kpccall.h"

namespace mvctest {

inline void useMvcBundles() {
    static const bool added = [] {
        // The test bundles first: the view grid's doubles stand in for the run tree's kiv.grid.
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(test.begin(), test.end()), L"test bundles");
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        // The property view's definitions as the application designer ships them, without
        // loading that bundle.
        const std::string shipped = std::string(KIV_SOURCE_DIR) + "/bundles/kiv.designer/resource/";
        const std::pair<const char*, const char*> designerFiles[] = {
            {"kiv.designer.file.styledefine", "propertystyles.xml"},
            {"kiv.designer.file.mappingdefine", "propertymapping.xml"},
            {"kiv.designer.file.entitydefine", "propertyentities.xml"}};
        for (const auto& [name, file] : designerFiles) {
            const std::string path = shipped + file;
            kiv::addResourceDefine(name, std::wstring(path.begin(), path.end()), kiv::DEFINE_FILE);
        }
        return true;
    }();
    (void)added;
}

// A record from its text form.
inline std::unique_ptr<kiv::data::Record> parsedRecord(const char* text) {
    auto record = std::make_unique<kiv::data::Record>();
    EXPECT_TRUE(record->loadFromString(text)) << text;
    return record;
}

// The texts a log listener heard added on a channel, without their time stamp.
template <class Listener>
std::vector<std::wstring> loggedOn(const Listener& listener, const std::wstring& channel) {
    std::vector<std::wstring> texts;
    for (const auto& event : listener.events) {
        if (event.kind != "add" || event.channel != channel) continue;
        const std::size_t end = event.text.find(L"] ");
        texts.push_back(event.text.compare(0, 1, L"[") == 0 && end != std::wstring::npos
                            ? event.text.substr(end + 2)
                            : event.text);
    }
    return texts;
}

class MvcTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override { useMvcBundles(); }

    // The declaration of the loaded library (null until a component of it was made).
    static const kiv::kit::BundleDeclaration* declaration() {
        const std::string path = std::string(KIV_BUNDLE_ROOT) + kiv::mvc::kBundleName + "/" +
                                 kiv::mvc::kBundleName + ".so";
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr) return nullptr;
        using Accessor = const kiv::kit::BundleDeclaration* (*)();
        auto accessor = reinterpret_cast<Accessor>(dlsym(library, "kivBundleDeclaration"));
        dlclose(library);
        return accessor != nullptr ? accessor() : nullptr;
    }

    // What a double wrote to its journal.
    static std::vector<std::string> journalOf(kiv::IComponent* component) {
        std::vector<std::string> entries;
        EXPECT_EQ(kivtest::call(component, "journal", entries), kiv::RESULT_OK);
        return entries;
    }
};

}  // namespace mvctest
