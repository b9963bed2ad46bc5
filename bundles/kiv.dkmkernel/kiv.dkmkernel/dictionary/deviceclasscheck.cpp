#include "kiv.dkmkernel/dictionary/deviceclasscheck.h"

#include <map>
#include <set>

#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/bundlename.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"

namespace kiv::dkmkernel {

namespace {

std::string textOf(const data::Record& record, const char* name) {
    std::string text;
    record.getValueByName(name, text);
    return text;
}

// The interface a description gives the class, and its parents as the description relates
// them; false when the description does not describe the class.
bool describedInterfaceChain(const data::Record& description, const std::string& classId,
                             std::vector<std::string>& chain) {
    const data::Record& classes = description.const_at("componentdefines");
    std::string interfaceId;
    for (unsigned int i = 0; i < classes.count() && interfaceId.empty(); ++i) {
        if (textOf(classes.const_at(i), "class") == classId) {
            interfaceId = textOf(classes.const_at(i), "interface");
        }
    }
    if (interfaceId.empty()) return false;
    std::map<std::string, std::string> parents;
    const data::Record& types = description.const_at("componenttypes");
    for (unsigned int i = 0; i < types.count(); ++i) {
        parents.emplace(textOf(types.const_at(i), "child"), textOf(types.const_at(i), "parent"));
    }
    std::set<std::string> seen;
    for (std::string id = interfaceId; !id.empty() && seen.insert(id).second;) {
        chain.push_back(id);
        auto parent = parents.find(id);
        id = parent != parents.end() ? parent->second : std::string();
    }
    return true;
}

}  // namespace

bool describedAsDevice(const std::string& classId) {
    std::string bundle;
    if (!bundleOfClass(classId, bundle) || !isValidBundleName(bundle)) return false;
    BundleManager& manager = BundleManager::instance();
    if (IBundle* loaded = manager.loadedBundle(bundle)) {
        MetaObject* meta = loaded->metaObject(classId);
        return meta != nullptr && meta->as(kDeviceId);
    }
    std::string folder;
    std::string root;
    if (!manager.findBundleFolder(bundle, folder, root)) return false;
    data::Record description;
    if (readXML(toWString(folder + "/bundle.xml"), false, false, description) != RESULT_OK) {
        return false;
    }
    std::vector<std::string> chain;
    if (!describedInterfaceChain(description, classId, chain)) return false;
    for (const std::string& id : chain) {
        if (id == kDeviceId || isKindOfClass(kDeviceId, id)) return true;
    }
    return false;
}

}  // namespace kiv::dkmkernel
