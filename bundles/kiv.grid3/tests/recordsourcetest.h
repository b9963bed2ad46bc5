#pragma once
// What the tests of the record data source share: a DB object's own record source, records of
// nested children written in the test, and the nodes of a tree as texts.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btablemetadefine.h"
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

    // Each node below `from` (the root when not given) in preorder: "id field=value ... [+ when
    // folded]" over its definition's fields, each found again through the id map.
    static std::vector<std::string> describeTree(G3::RecordDataSource& source) {
        return describeTree(source, source.root());
    }
    static std::vector<std::string> describeTree(G3::RecordDataSource& source,
                                                 const kiv::BTree& from) {
        std::vector<std::string> out;
        std::function<void(const kiv::BTree&)> walk = [&](const kiv::BTree& node) {
            for (unsigned i = 0; i < node.count(); ++i) {
                const kiv::BTree& child = node.at(i);
                // A whole record's top has an id of its own making.
                const bool top =
                    &node == &source.root() && child.id().find('-') != std::string::npos;
                std::string line = top ? std::string("top") : child.id();
                std::vector<std::wstring> fields;
                child.metaDefine().fields(fields);
                for (const std::wstring& name : fields) {
                    kiv::BField value;
                    line += ' ' + kiv::toString(name) + '=';
                    if (child.getValue(name, value) && value.isValid()) line += value.toString();
                }
                if (!child.isExpand()) line += " +";
                kiv::BTree found;
                if (!top &&
                    (source.getRecord(child.id(), found) != kiv::RESULT_OK || !found.is(child))) {
                    line += " (not in the id map)";
                }
                out.push_back(line);
                walk(child);
            }
        };
        walk(from);
        return out;
    }

    G3::DBObject object;
    G3::RecordDataSource* source = nullptr;
};

}  // namespace grid3test
