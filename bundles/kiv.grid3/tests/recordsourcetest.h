#pragma once
// What the tests of the record data source share: a DB object's own record source, records of
// nested children written in the test, and the nodes of a tree as texts.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btree.h"

namespace grid3test {

class RecordSourceTest : public Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        source = dynamic_cast<G3::RecordDataSource*>(&object.localSource());
        ASSERT_NE(source, nullptr);
    }

    // A child of the parent with the values.
    static kiv::data::Record& item(
        kiv::data::Record& parent, const std::string& keyword,
        std::initializer_list<std::pair<const char*, kiv::data::Variant>> values) {
        kiv::data::Record& record = parent.push(keyword);
        for (const auto& value : values) record.setValueByName(value.first, value.second);
        return record;
    }

    // "p" {a 1} and "q" {a 2} with "r" {a 3} (holding "t" {a 4}) and an empty "s"; "q" answered.
    static kiv::data::Record& fillNested(kiv::data::Record& record) {
        item(record, "p", {{"a", 1}});
        kiv::data::Record& q = item(record, "q", {{"a", 2}});
        item(item(q, "r", {{"a", 3}}), "t", {{"a", 4}});
        q.push("s");
        return q;
    }

    // Each node of the tree in preorder: "id keyword a", a the value of field "a" or "-".
    static std::vector<std::string> nodesOf(const kiv::BTree& node) {
        std::vector<std::string> out;
        for (unsigned i = 0; i < node.count(); ++i) {
            const kiv::BTree& child = node.at(i);
            kiv::BField keyword;
            kiv::BField a;
            const bool hasA = child.getValue(L"a", a) && a.isValid();
            child.getValue(L"_keyword_", keyword);
            out.push_back(child.id() + " " + keyword.toString() + " " +
                          (hasA ? std::to_string(a.toInt64()) : "-"));
            const std::vector<std::string> below = nodesOf(child);
            out.insert(out.end(), below.begin(), below.end());
        }
        return out;
    }

    G3::DBObject object;
    G3::RecordDataSource* source = nullptr;
};

}  // namespace grid3test
