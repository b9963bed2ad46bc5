#pragma once
// The remote form of the model server's history query: a small component whose procedure
// "onQueryData" takes (query id, field names, from, to) and answers the calling session with
// (query id, rows), which the model client receives in "onQueryResult".

#include <functional>
#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"

namespace kiv {
class MetaObject;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::dkmkernel {

class RemoteQueryService : public BasicComponent {
public:
    using Query = std::function<void(const std::vector<std::string>& fields, long long from,
                                     long long to, data::Record& rows)>;

    static constexpr const char* kProcedure = "onQueryData";
    static constexpr const char* kKey = "!0 *B !n !n )0 )x";

    explicit RemoteQueryService(Query query);
    ~RemoteQueryService() override;
    RemoteQueryService(const RemoteQueryService&) = delete;
    RemoteQueryService& operator=(const RemoteQueryService&) = delete;

private:
    static RESULT onQueryData(IComponent* component, void** args);

    MetaObject* meta_;
    Query query_;
};

}  // namespace kiv::dkmkernel
