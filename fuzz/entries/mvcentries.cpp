// Entry for the MVC meta definitions: a meta-define file loaded by the meta manager of the
// run tree's "kiv.mvc" bundle, then every class, member and member path it names looked up.

#include <cstdlib>
#include <string>
#include <vector>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "kiv.mvc/imodel.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/base/bytearray.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"

namespace kivfuzz {

namespace {

// The two files the meta manager is pointed at, under resource define names of their own: the
// record XML form and the binary form.
struct MetaDefineFiles {
    FuzzFolder folder;
    std::string xml = folder.path() + "/meta.xml";
    std::string binary = folder.path() + "/meta.data";

    MetaDefineFiles() {
        const std::string bundles = KIV_FUZZ_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(bundles.begin(), bundles.end()), L"bundles");
        kiv::addResourceDefine("kiv.fuzz.file.metaxml", std::wstring(xml.begin(), xml.end()),
                               kiv::DEFINE_FILE);
        kiv::addResourceDefine("kiv.fuzz.file.metadata", std::wstring(binary.begin(), binary.end()),
                               kiv::DEFINE_FILE);
    }
};

// The names of the children of a section ("enumdefines", "metaclassdefines") or of a class's
// members of one kind, 16 at most.
std::vector<std::string> namesOf(const kiv::data::Record& section, const char* keyword) {
    std::vector<std::string> names;
    for (unsigned i = 0; section.isValid() && i < section.count() && names.size() < 16; ++i) {
        const kiv::data::Record& child = section.const_at(i);
        std::string name;
        if ((keyword == nullptr || child.keyword() == keyword) &&
            child.getValueByName("name", name)) {
            names.push_back(name);
        }
    }
    return names;
}

// The file as the meta manager reads it: record XML with lower-cased names, or the binary form.
bool readDefine(const std::string& path, bool binary, kiv::data::Record& define) {
    const std::wstring widePath(path.begin(), path.end());
    if (!binary) return kiv::readXML(widePath, true, true, define) == kiv::RESULT_OK;
    kiv::ByteArray bytes(0, 512);
    if (!bytes.loadFromFile(widePath)) return false;
    bytes.setPosition(0);
    return define.read(bytes);
}

void lookUpEverything(kiv::mvc::IMetaManager& manager, const kiv::data::Record& define) {
    for (const std::string& name : namesOf(define.const_at("enumdefines"), nullptr)) {
        kiv::IComponent* meta = nullptr;
        manager.hasEnumMeta(name);
        manager.getEnumMeta(name, meta);
    }
    const kiv::data::Record& classes = define.const_at("metaclassdefines");
    std::vector<std::string> members;
    for (unsigned i = 0; classes.isValid() && i < classes.count() && i < 16; ++i) {
        for (const char* kind : {"attribute", "reference"}) {
            for (const std::string& name : namesOf(classes.const_at(i), kind)) {
                if (members.size() < 32) members.push_back(name);
            }
        }
    }
    for (const std::string& className : namesOf(classes, nullptr)) {
        kiv::IComponent* component = nullptr;
        if (manager.getBusinessObjectMeta(className, component) == kiv::RESULT_OK) {
            if (auto* meta = kiv::mvc::IBusinessObjectMeta::cast(component)) {
                kiv::mvc::ComponentList attributes;
                kiv::mvc::ComponentList references;
                meta->getPersistentAttributes(attributes);
                meta->getReferences(references);
            }
        }
        kiv::data::Record object;
        manager.initObjectRecord(className, object);
        for (const std::string& first : members) {
            for (const std::string& path : {first, first + "." + members.front()}) {
                int kind = 0;
                kiv::IComponent* info = nullptr;
                manager.getMemberType(className, path, kind);
                manager.getAttributeInfoByPath(className, path, info);
                manager.getReferenceInfoByPath(className, path, info);
            }
        }
    }
}

}  // namespace

// The first byte picks the form (bit 0: binary), the rest is the file.
int fuzzMvcMetaDefine(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static MetaDefineFiles files;
    const bool binary = (data[0] & 1) != 0;
    const std::string& path = binary ? files.binary : files.xml;
    {
        const std::string name = path.substr(files.folder.path().size() + 1);
        if (!files.folder.write(name, data + 1, size - 1)) return 0;
    }
    kiv::IComponent* component = kiv::createComponent(kiv::mvc::kMetaManagerClass, nullptr);
    if (component == nullptr) std::abort();  // the bundle is part of the run tree
    auto* manager = kiv::mvc::IMetaManager::cast(component);
    if (manager != nullptr &&
        manager->loadMetaDefine(binary ? "kiv.fuzz.file.metadata" : "kiv.fuzz.file.metaxml") ==
            kiv::RESULT_OK) {
        kiv::data::Record define;
        if (readDefine(path, binary, define)) lookUpEverything(*manager, define);
    }
    component->release();
    return 0;
}

}  // namespace kivfuzz
