#pragma once
// kiv::pxlt::IPXLFile ("kiv.pxlt.IPXLFile"): the component document beside each open drawing:
// its path and change flag, its class definition ("kind": 1 enumerations, 2 defined signals,
// 3 defined notifications, 4 interface properties, 5 services, 6 interface signals, 7 interface
// notifications), its script sections and the trees its views show. Drawing objects travel as
// ids issued by the open drawing, never as addresses.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

class IPXLFile : public BasicComponent {
public:
    KIV_INTERFACE(IPXLFile, "kiv.pxlt.IPXLFile")

    virtual RESULT fileUrl(std::wstring& out) = 0;
    virtual RESULT setFileUrl(const std::wstring& path) = 0;
    virtual RESULT isChanged(bool& out) = 0;
    virtual RESULT setProjectPath(const std::wstring& path) = 0;
    virtual RESULT isDefineLoaded(bool& out) = 0;
    virtual RESULT resourceUrl(const std::wstring& url, std::wstring& path) = 0;
    virtual RESULT libRootPath(std::wstring& out) = 0;
    virtual RESULT sysRootPath(std::wstring& out) = 0;
    virtual RESULT save() = 0;
    virtual RESULT saveAs() = 0;
    virtual RESULT isSingleton(bool& out) = 0;
    virtual RESULT setSingleton(int singleton) = 0;
    virtual RESULT isAutoName(bool& out) = 0;
    virtual RESULT setAutoName(bool autoName) = 0;
    virtual RESULT prefix(std::wstring& out) = 0;
    virtual RESULT setPrefix(const std::wstring& prefix) = 0;
    virtual RESULT label(std::wstring& out) = 0;
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT icon(std::wstring& out) = 0;
    virtual RESULT setIcon(const std::wstring& path) = 0;
    virtual RESULT fillScriptTree(int mode, data::Record& out) = 0;
    virtual RESULT buildObjectTree(const data::Record& options, data::Record& out) = 0;
    // The object is an id of the open drawing's table of live objects.
    virtual RESULT objectProperties(unsigned long long object, data::Record& out) = 0;
    virtual RESULT propertyDetail(const data::Record& property, std::wstring& out) = 0;
    virtual RESULT listDefinitions(int kind, std::vector<std::wstring>& names) = 0;
    virtual RESULT describeDefinition(int kind, const std::string& name, data::Record& out) = 0;
    virtual RESULT setDefinition(int kind, const std::string& name, const data::Record& entry) = 0;
    virtual RESULT moveDefinition(int kind, const std::string& name, int index) = 0;
    virtual RESULT renameDefinition(int kind, const std::string& name,
                                    const std::string& newName) = 0;
    virtual RESULT removeDefinition(int kind, const std::string& name) = 0;
    virtual RESULT propertyOrder(std::string& out) = 0;
    virtual RESULT setPropertyOrder(const std::string& order) = 0;
    // The editor is looked up among the live components.
    virtual RESULT setOwner(IComponent* editor) = 0;
    virtual RESULT hasScript(int kind, const std::string& name, bool& out) = 0;
    virtual RESULT openScriptSection(int kind, const std::string& name, bool create,
                                     bool& created) = 0;
    virtual RESULT openEventSlotSection(int kind, const std::string& object,
                                        const std::string& event) = 0;
    virtual RESULT removeScriptSection(int kind, const std::string& name) = 0;
    virtual RESULT listEventSources(const std::string& path, int kind, data::Record& out) = 0;
    virtual RESULT undoHistory(data::Record& out) = 0;
    virtual RESULT gotoAction(int action) = 0;
};

}  // namespace kiv::pxlt
