#include "kiv.gui/funcmodel/designproperties.h"

#include "kiv/bundle/definelookup.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"

namespace ds {

namespace {

std::vector<std::string> namesOf(const kiv::data::Record& designDefines,
                                 const kiv::data::Record& declared) {
    std::vector<std::string> names;
    const kiv::data::Record& listed = designDefines.const_at(std::string("properties"));
    for (unsigned i = 0; i < listed.count(); ++i) {
        std::string name;
        if (listed.const_at(i).getValueByName("name", name)) names.push_back(name);
    }
    if (!names.empty()) return names;
    for (unsigned i = 0; i < declared.count(); ++i) names.push_back(declared.const_at(i).keyword());
    return names;
}

}  // namespace

std::vector<std::string> designPropertyNames(const kiv::gui::ItemInfo& type) {
    if (!type.featureId.empty()) {
        const kiv::FeatureDefine* define = kiv::findFeatureDefine(type.featureId, true);
        return define != nullptr ? namesOf(define->designDefines(), define->allPropertyDefines())
                                 : std::vector<std::string>();
    }
    const kiv::MetaObject* meta = kiv::getMetaObject(type.classId);
    return meta != nullptr ? namesOf(meta->designDefines(), meta->allPropertyDefines())
                           : std::vector<std::string>();
}

}  // namespace ds
