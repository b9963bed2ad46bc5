#pragma once
// "kiv.docclient.PreviewDialog": opens library documents (resource urls) with the desktop's
// document opener. Executables are never handed over.

#include <functional>
#include <string>

#include "kiv.docclient/ipreviewdialog.h"
#include "kiv/kit/accessors.h"

class QUrl;

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::docclient {

class PreviewDialogImpl : public kit::PropertiesByName<IPreviewDialog> {
public:
    // What opening a file and telling the user reach; tests replace them (null: the desktop's).
    using Opener = std::function<bool(const QUrl& file)>;
    using Messenger = std::function<void(const std::wstring& caption, const std::wstring& text)>;
    static void setDesktop(Opener opener, Messenger messenger);

    PreviewDialogImpl(MetaObject* meta, IComponent* parent);
    ~PreviewDialogImpl() override;

    RESULT openDocument(const std::wstring& url) override;

    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
};

}  // namespace kiv::docclient
