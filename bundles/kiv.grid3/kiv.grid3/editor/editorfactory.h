#pragma once
// GEditorFactory: the in-cell editors of a controller by editor type key. The built-in keys are
// registered at construction; a registered creator replaces the one of its key.

#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace kiv {
class BField;
}

namespace G3 {
class IController;
class IEditor;
}  // namespace G3

class GEditorFactory {
public:
    // Null for no editor. Widget editors become children of the parent, dialog pickers ignore
    // it.
    using Creator = std::function<G3::IEditor*(
        int startReason, G3::IController* controller, const std::wstring& fieldName,
        const std::string& recordId, const kiv::BField& cell, QWidget* parent)>;

    explicit GEditorFactory(G3::IController* controller);

    // Null for an unknown key or a declining creator.
    G3::IEditor* create(const std::wstring& key, int startReason, G3::IController* controller,
                        const std::wstring& fieldName, const std::string& recordId,
                        const kiv::BField& cell, QWidget* parent) const;
    void registerCreator(const std::wstring& key, Creator creator);

    std::vector<std::wstring> keys() const;

private:
    G3::IController* controller_;
    std::map<std::wstring, Creator> creators_;
};
