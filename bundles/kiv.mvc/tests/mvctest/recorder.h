#pragma once
// What the MVC test doubles share: a component whose calls are written to a journal, read by
// the procedure "journal", and the texts of components and values in its entries.

#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/variant.h"

namespace kiv::mvctest {

class Journal {
public:
    void add(const std::string& entry) { entries_.push_back(entry); }
    RESULT read(std::vector<std::string>& out) const {
        out = entries_;
        return RESULT_OK;
    }

private:
    std::vector<std::string> entries_;
};

// The class id of a component, "null" for none.
std::string describeComponent(IComponent* component);
// "none" for an invalid value, numbers in decimal, texts as UTF-8, a record as "{keyword}".
std::string valueText(const data::Variant& value);

}  // namespace kiv::mvctest
