/*
 * Puts the shared tree counters on the log as one line of text; the four counts are loaded one
 * after another, so while trees are changing they need not belong to the same moment.
 */
#include "kiv/store/btreestatistics.h"

#include "kiv/base/textutils.h"
#include "kiv/log/log.h"
#include "kiv/store/btreeobjectimpl.h"
#include "kiv/support/format.h"

namespace kiv {

void logBTreeStatistics() {
    const BTreeCounters& counters = btreeCounters();
    const std::string text =
        formatString("[%s , %d] ", "bundles/kiv.runtime/table", 490) +
        formatString("BTreeImpl对象数量: 最多(%d), 剩余(%d), DataImpl:最多(%d), 剩余(%d)",
                     counters.objectsMade.load(), counters.objectsAlive.load(),
                     counters.dataMade.load(), counters.dataAlive.load());
    logWriteRecord(L"btree", toWString(text), 3.0f, false);
}

}  // namespace kiv
