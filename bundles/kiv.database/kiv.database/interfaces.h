#pragma once
// The interfaces of kiv.database: one connection to the process's SQLite database and the
// statement component it hands out.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/variant.h"

namespace kiv::database {

namespace feature {
inline constexpr char kStatement[] = "kiv.database.feature.Statement";
// Runs statements ("executeUpdate", executeupdate.h).
using Statement = TypedFeature<kStatement>;
}  // namespace feature

// "kiv.database.IConnection".
class IConnection : public PassiveComponent {
public:
    // The database file.
    virtual RESULT getDatabaseFile(std::wstring& path) = 0;
    // Why the database could not be opened; empty when it is open.
    virtual RESULT getOpenError(std::wstring& error) = 0;
    // Binds the feature to the connection's statement component: `ok` true, or false with the
    // reason in `error`.
    virtual RESULT openStatement(Feature& statement, bool& ok, std::wstring& error) = 0;
};

// "kiv.database.IStatement": one statement at a time with its values bound, never formatted
// into its text.
class IStatement : public PassiveComponent {
public:
    // Runs one statement with the values bound to its "?" in order (an invalid variant binds
    // NULL): `rows` the rows changed; `ok` stays true, or becomes false with the reason in
    // `error`. 3 when it ran.
    virtual RESULT executeUpdate(const std::string& statement, const data::Variant& first,
                                 const data::Variant& second, const data::Variant& third,
                                 const data::Variant& fourth, int& rows, bool& ok,
                                 std::wstring& error) = 0;
};

}  // namespace kiv::database
