// The record data source when an allocation fails. A program of its own: the operators new and
// delete are replaced here, for every test of the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv/data/record.h"
#include "kiv/store/btree.h"
#include "kivtest/failingallocation.h"
#include "recordsourcetest.h"

namespace {

using kiv::data::Record;
using RecordSourceOutOfMemory = grid3test::RecordSourceTest;

// The record shown before the load: of another shape, holding the one loaded, or of its shape
// with other values.
enum class Before { Other, HoldingIt, OfItsShape };

// A load that runs out of memory anywhere leaves shown the record before or the whole new one,
// never part of a copy; so too for a part of the shown record and over a record of its shape. It
// answers false, unless the failure was one the tree's id map recovers from (it is made again), and
// then every node shows as in a fresh load.
TEST_F(RecordSourceOutOfMemory, ALoadOutOfMemoryShowsNoPartOfACopy) {
    std::vector<std::string> freshNodes;
    for (const bool inOrder : {true, false}) {
        for (const Before kind : {Before::Other, Before::HoldingIt, Before::OfItsShape}) {
            const bool part = kind == Before::HoldingIt;
            Record given("root");
            for (int i = 0; i < 12; ++i) {
                const std::string keyword =
                    inOrder ? std::string(1, char('a' + i)) : "n" + std::to_string(i);
                fillNested(item(given, keyword, {{"a", i}}));
            }
            Record before("before");
            item(before, "x", {{"a", 7}});
            if (part) before.push(given);
            if (kind == Before::OfItsShape) {
                before.copyFrom(given);
                before.at(0u).setValueByName("a", 70);
            }
            {
                G3::DBObject freshObject;
                auto* fresh = dynamic_cast<G3::RecordDataSource*>(&freshObject.localSource());
                ASSERT_NE(fresh, nullptr);
                ASSERT_TRUE(fresh->setData(given, false));
                freshNodes = describeTree(*fresh);
            }
            bool failed = true;
            for (long allowed = 0; failed && allowed < 1000000; ++allowed) {
                ASSERT_TRUE(source->setData(before, false));
                const Record& from = part ? source->record().at(1) : given;
                kivtest::allocationsBeforeFailure = allowed;
                const bool loaded = source->setData(from, false);
                failed = kivtest::allocationFailed();
                const Record& shown = source->record();
                EXPECT_TRUE(Record::compare(shown, given) ||
                            (failed && !loaded && Record::compare(shown, before)))
                    << inOrder << int(kind) << allowed;
                // Only a failure the tree's id map recovers from in the load may answer true,
                // and then with every node shown.
                if (failed && loaded) {
                    EXPECT_TRUE(Record::compare(shown, given)) << inOrder << int(kind) << allowed;
                    EXPECT_EQ(describeTree(*source), freshNodes) << inOrder << int(kind) << allowed;
                    for (const std::string key : {"0", "11", "11.1.0.0"}) {
                        kiv::BTree node;
                        EXPECT_EQ(source->getRecord(key, node), kiv::RESULT_OK)
                            << key << inOrder << int(kind) << allowed;
                    }
                }
            }
            EXPECT_FALSE(failed);
            EXPECT_EQ(describeTree(*source).size(), 12u * 6u) << inOrder << int(kind);
        }
    }
}

}  // namespace
