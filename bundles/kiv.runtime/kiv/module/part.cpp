#include "kiv/module/part.h"

#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/data/variant.h"
#include "kiv/module/definitionfields.h"

namespace newmodule {

using kiv::data::Record;

namespace {

// A property child carries nothing to set: no properties, or a first property that is an empty
// record value.
bool isEmptyValue(const Record& child) {
    auto first = child.const_property_begin();
    if (first.atEnd()) return true;
    const kiv::data::Variant& value = first.value();
    if (value.type() != kiv::type::TYPE_RECORD) return false;
    const Record* inner = value.toRecord();
    return inner == nullptr || (inner->propertyCount() == 0 && inner->count() == 0);
}

}  // namespace

Part::Part(kiv::IComponent* component) : component_(component) {}

Part::~Part() {
    dispose();
}

void Part::addConnector(const std::string& connectorName, Connector* connector) {
    connectors_.emplace_back(connectorName, connector);
}

void Part::setComponent(kiv::IComponent* component) {
    if (component != nullptr && component == this->component()) return;
    clearComponent();
    component_.assign(component);
    if (component == nullptr) return;
    if (has(kCustomFeature) && stored_.count() > 0) applyProperties(stored_);
    // The list may not change while it is walked; connectors reach other parts only.
    for (const ConnectorEntry& entry : connectors_) entry.second->connect(*this);
}

void Part::clearComponent() {
    if (component() == nullptr) return;
    for (const ConnectorEntry& entry : connectors_) entry.second->disconnect(*this);
    component_.reset();
}

void Part::dispose() {
    connectors_.clear();
    kiv::IComponent* component = this->component();
    component_.reset();
    if (component != nullptr && !has(kNotOwned)) component->release();
}

bool Part::applyProperties(const Record& properties) {
    kiv::IComponent* component = this->component();
    if (component == nullptr) return stored_.copyFrom(properties, true);
    for (unsigned i = 0; i < properties.count(); ++i) {
        const Record& child = properties.const_at(i);
        if (isEmptyValue(child)) continue;
        const std::string* order = stringField(child, "____order");
        component->setProperty(child.keyword(), child, order ? kiv::Order(*order) : kiv::Order());
    }
    return true;
}

}  // namespace newmodule
