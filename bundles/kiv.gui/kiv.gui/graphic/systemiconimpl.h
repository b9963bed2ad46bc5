#pragma once
// SystemIconImpl ("kiv.gui.SystemIcon", singleton): icons by name, handed out through one
// shared icon component whose icon each lookup replaces; a caller that needs two at once copies
// the first before asking for the second.

#include <QIcon>
#include <map>
#include <string>

#include "kiv.gui/graphic/isystemicon.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class SystemIconImpl : public ISystemIcon {
public:
    ~SystemIconImpl() override;
    uint64_t owner() const override { return 0; }

    RESULT icon(const std::wstring& name, IComponent*& out) override;
    RESULT clear() override;

    // Enters or replaces the icon of a name.
    void insert(const std::wstring& name, const QIcon& icon) { icons_[name] = icon; }

    // Without effect.
    RESULT reserved1294(data::Record&) override { return RESULT_OK; }

private:
    void releaseShared();

    std::map<std::wstring, QIcon> icons_;
    ComponentWeakHandle shared_;
};

}  // namespace kiv::gui
