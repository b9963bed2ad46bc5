#pragma once
// What the tests of the business-object list share: lists made by id and set up as main or
// child lists, objects with guids, recording message boxes, and node comparison without the
// stored cursors.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "kiv.mvc/model/businessobjectlist.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "mvctesting.h"

namespace mvctest {

// Message boxes answered by the test: what was shown, and the answer to confirmations.
class RecordingPrompts : public kiv::mvc::ListPrompts {
public:
    void showMessage(const std::wstring& title, const std::wstring& text) override {
        shown.emplace_back(title, text);
    }
    bool confirm(const std::wstring& title, const std::wstring& text) override {
        asked.emplace_back(title, text);
        return answer;
    }

    std::vector<std::pair<std::wstring, std::wstring>> shown;
    std::vector<std::pair<std::wstring, std::wstring>> asked;
    bool answer = false;
};

// An object of the class with a guid, a wide-text name and a number.
inline void fillObject(kiv::data::Record& object, const std::string& guid, const std::wstring& name,
                       int qty) {
    object.setValueByName("____guid", guid);
    object.setValueByName("name", name);
    object.setValueByName("qty", qty);
}

// A copy of the record without the "____Cursor" values the lists store in their nodes.
inline void stripCursors(kiv::data::Record& record) {
    record.removeProperty("____Cursor");
    for (unsigned int i = 0; i < record.count(); ++i) stripCursors(record.at(i));
}

inline bool sameData(const kiv::data::Record& a, const kiv::data::Record& b) {
    kiv::data::Record left;
    kiv::data::Record right;
    left.copyFrom(a, true);
    right.copyFrom(b, true);
    stripCursors(left);
    stripCursors(right);
    return kiv::data::Record::compare(left, right, true);
}

class MvcListTest : public MvcTest {
protected:
    kiv::mvc::BusinessObjectListImpl* newList(const std::string& id, const std::string& className,
                                              const std::string& reference = std::string()) {
        auto* list = dynamic_cast<kiv::mvc::BusinessObjectListImpl*>(
            make(kiv::mvc::kBusinessObjectListClass));
        EXPECT_NE(list, nullptr);
        if (list == nullptr) return nullptr;
        list->setPrompts(&prompts_);
        EXPECT_EQ(list->init(id, className, reference, reference.empty() ? 0 : 1, 1),
                  kiv::RESULT_OK);
        return list;
    }

    // A main list whose root holds `count` objects "g0", "g1", ... named "n0", "n1", ...;
    // loaded, cursor on the first object.
    kiv::mvc::BusinessObjectListImpl* filledList(int count) {
        kiv::mvc::BusinessObjectListImpl* list = newList("orders", "Order");
        kiv::data::RecordRef root;
        list->getCurrentNode(root);
        for (int i = 0; i < count; ++i) {
            fillObject(root->push("Order"), "g" + std::to_string(i), L"n" + std::to_wstring(i), i);
        }
        EXPECT_EQ(list->rebuildIndex(false), kiv::RESULT_OK);
        if (count > 0) {
            EXPECT_EQ(list->moveTo(0, false), kiv::RESULT_OK);
        }
        return list;
    }

    // The condition of a prefix filter on the attribute.
    static std::unique_ptr<kiv::data::Record> prefixFilter(const char* attribute,
                                                           const wchar_t* prefix) {
        auto condition = std::make_unique<kiv::data::Record>();
        condition->setValueByName("enablefilter", true);
        condition->setValueByName("attributename", std::string(attribute));
        condition->setValueByName("value", std::wstring(prefix));
        return condition;
    }

    static kiv::data::Record& rootOf(kiv::mvc::IBusinessObjectList* list) {
        kiv::data::RecordRef root;
        list->getCurrentNode(root);
        return root.record();
    }

    RecordingPrompts prompts_;
};

}  // namespace mvctest
