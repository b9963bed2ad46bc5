#pragma once
// Told by a tree view what changed since its last report; the view never deletes it.

#include <set>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

class KIV_API IBTreeViewEventHandler {
public:
    virtual void onUpdate(bool added, bool removed, bool flag2, bool flag3,
                          const std::set<std::wstring>& fields) = 0;

protected:
    ~IBTreeViewEventHandler() = default;
};

}  // namespace kiv
