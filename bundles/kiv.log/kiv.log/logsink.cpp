/*
 * Stores a log row by creating a database connection for the call, opening a statement on it and
 * running one update through that statement. The values and the outcome travel in a single
 * ExecuteUpdateCall. The executed text is then logged at level 4 and failures at level 3, both
 * through note().
 */
#include "kiv.log/logsink.h"

#include "kiv.database/executeupdate.h"
#include "kiv.database/interfaces.h"
#include "kiv/base/codepage.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/component.h"
#include "kiv/component/icomponent.h"
#include "kiv/log/log.h"

namespace kiv::log {

namespace {

// Holds a component that answers to "kiv.database.IConnection"; releases it when done.
class Connection : public Component {
protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as("kiv.database.IConnection") != nullptr;
    }
};

// Marks the thread as writing a row for the scope.
thread_local bool writing = false;

// Scopes never nest, because AddLog returns before making one while the flag is set. Resetting to
// false is therefore enough.
class WritingScope {
public:
    WritingScope() { writing = true; }
    ~WritingScope() { writing = false; }
};

data::Variant textOrNull(const std::wstring& text) {
    return text.empty() ? data::Variant() : data::Variant(text);
}

void note(const std::wstring& text, float level) {
    logWriteRecord(LogImpl::kChannel, text, level, false);
}

}  // namespace

LogImpl::~LogImpl() {
    runtimeData().release();
}

RESULT LogImpl::AddLog(DateTime time, const std::wstring& first, const std::wstring& second,
                       const std::wstring& third) {
    if (writing || first == kChannel || second == kChannel || third == kChannel) {
        return RESULT_NONE;
    }
    WritingScope scope;
    Connection connection;
    connection.____attach(kiv_component_create("kiv.database.Connection", nullptr));
    // Declared after the connection, so it is destroyed first.
    database::feature::Statement statement;
    if (!connection.isReady()) return RESULT_NONE;

    database::ExecuteUpdateCall call;
    call.statement = kStatement;
    call.values[0] = data::Variant(static_cast<long long>(time.value()));
    call.values[1] = textOrNull(first);
    call.values[2] = textOrNull(second);
    call.values[3] = textOrNull(third);

    bool opened = false;
    std::wstring error;
    auto* source = dynamic_cast<database::IConnection*>(connection.component());
    // If the cast gave null, opened stays false and the failure is noted with an empty text.
    if (source != nullptr) source->openStatement(statement, opened, error);
    if (!opened) {
        note(error, 3);
        return RESULT_NONE;
    }
    if (!statement.isValid()) return RESULT_NONE;  // nothing written
    auto arguments = call.arguments();
    // The outcome is read from call.ok and call.error, which is why call has to outlive this line.
    statement.kpc(database::ExecuteUpdateCall::kProcedure, arguments.data());
    std::wstring text;
    ansiToUnicode(call.statement, text);
    note(text, 4);
    if (!call.ok) {
        note(call.error, 3);
        return RESULT_NONE;
    }
    return RESULT_OK;
}

}  // namespace kiv::log
