#pragma once
// The option manager's and the options dialog's interfaces, one operation order in both
// editions. The designer bundles call the second edition's manager through its virtual slots,
// so the manager's order is binding for them.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::projecttool {

template <class E>
class IOptionManager : public PassiveComponent {
public:
    KIV_INTERFACE(IOptionManager, E::kIOptionManager)

    virtual RESULT setContentModule(const std::wstring& url) = 0;
    virtual RESULT getContentModule(std::wstring& url) = 0;
    virtual RESULT hasOptionPages(bool& any) = 0;
    virtual RESULT addOptionPage(const std::wstring& path, const std::wstring& pageModule) = 0;
    // 3 only when the user accepted the dialog; 0 for a cancel, a closed window or no dialog.
    // The first edition sets neither title nor icon.
    virtual RESULT showOptionDialog(const std::wstring& title, const std::wstring& iconUrl) = 0;
    // Builds the content module without a dialog and hands it over through `handle`.
    virtual RESULT attachOptionModule(Feature& handle) = 0;
};

template <class E>
class IOptionManagerInner : public PassiveComponent {
public:
    KIV_INTERFACE(IOptionManagerInner, E::kIOptionManagerInner)

    virtual bool setStackedWidget(IComponent* stack) = 0;
    virtual bool setNavigatorView(IComponent* navigator) = 0;
    virtual bool setDialogWidget(IComponent* dialog) = 0;
    virtual bool setModuleFeature(IComponent* module) = 0;
    virtual bool clearStackedWidget() = 0;
    virtual bool clearNavigatorView() = 0;
    virtual bool clearDialogWidget() = 0;
    virtual bool clearModuleFeature() = 0;
    virtual RESULT registerOptionPage(const std::wstring& path, const std::wstring& pageModule) = 0;
    virtual RESULT showSelectedPage(IComponent* sender, const std::string& path,
                                    data::Record& node) = 0;
    virtual RESULT acceptOptions(bool& ok) = 0;
    virtual RESULT rejectOptions(bool& ok) = 0;
    virtual RESULT refreshNavigator() = 0;
};

}  // namespace kiv::projecttool
