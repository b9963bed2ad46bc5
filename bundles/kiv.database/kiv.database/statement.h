#pragma once
// "kiv.database.Statement": the statement component of the connection that made it (its
// parent), carrying the feature "kiv.database.feature.Statement".

#include "kiv.database/interfaces.h"

namespace kiv::database {

class StatementImpl : public IStatement {
public:
    StatementImpl(MetaObject* meta, IComponent* parent);
    ~StatementImpl() override;

    RESULT executeUpdate(const std::string& statement, const data::Variant& first,
                         const data::Variant& second, const data::Variant& third,
                         const data::Variant& fourth, int& rows, bool& ok,
                         std::wstring& error) override;
};

}  // namespace kiv::database
