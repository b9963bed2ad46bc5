#pragma once
// The arguments of the statement procedure "executeUpdate" (IStatement::executeUpdate), as the
// log sink and other callers by name pass them.

#include <array>
#include <string>

#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"

namespace kiv::database {

struct ExecuteUpdateCall {
    static constexpr const char* kProcedure = "executeUpdate";
    static constexpr int kValues = 4;

    std::string statement;          // one statement, a "?" for each value
    data::Variant values[kValues];  // bound in order; an invalid variant binds NULL
    int rows = 0;                   // out: rows changed
    bool ok = true;                 // out: false when the statement failed
    std::wstring error;             // out: why it failed

    // The argument array: the count, then the statement, the values, rows, ok and error.
    std::array<void*, 1 + 1 + kValues + 3> arguments() {
        return {ProcArgs::countSlot(1 + kValues + 3),
                &statement,
                &values[0],
                &values[1],
                &values[2],
                &values[3],
                &rows,
                &ok,
                &error};
    }
};

}  // namespace kiv::database
