/*
 * Hands a statement on to the connection that is this component's parent, which does the binding
 * and the running, and turns its answer into a result code.
 */
#include "kiv.database/statement.h"

#include "kiv.database/connection.h"

namespace kiv::database {

StatementImpl::StatementImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

StatementImpl::~StatementImpl() {
    runtimeData().release();
}

RESULT StatementImpl::executeUpdate(const std::string& statement, const data::Variant& first,
                                    const data::Variant& second, const data::Variant& third,
                                    const data::Variant& fourth, int& rows, bool& ok,
                                    std::wstring& error) {
    // Without a ConnectionImpl as parent, rows is left as the caller set it.
    auto* connection = dynamic_cast<ConnectionImpl*>(parent());
    if (connection == nullptr) {
        ok = false;
        error = L"语句组件没有连接";
        return RESULT_NONE;
    }
    // The array order decides which "?" gets which value.
    const data::Variant* values[] = {&first, &second, &third, &fourth};
    ok = connection->execute(statement, values, 4, rows, error);
    return ok ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::database
