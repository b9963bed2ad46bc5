#pragma once
// kiv::pxlt::IPxlUtil ("kiv.pxlt.IPxlUtil"): the designer utility both designers share: the
// host mode, dictionary and colour-list files, the script configuration and the per-user
// settings "PxlSystem". Every operation answers 3 unless it says otherwise.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
class RecordRef;
}  // namespace kiv::data

namespace kiv::pxlt {

class IPxlUtil : public BasicComponent {
public:
    KIV_INTERFACE(IPxlUtil, "kiv.pxlt.IPxlUtil")

    virtual RESULT getAppType(int& kind) = 0;
    virtual RESULT setAppType(int kind) = 0;
    // Whether the key names a member of a compound drawing property ("pxlproperty.PEN_COLOR").
    virtual RESULT isSubPropertyKey(const std::wstring& key, bool& result) = 0;
    // One child per "*.dic" / "*.tdic" file of the folder; out is not cleared.
    virtual RESULT listDictionaries(const std::wstring& folder, data::Record& out) = 0;
    // The variables of one dictionary file; 0 for an empty path or an unreadable file.
    virtual RESULT loadDictionary(const std::wstring& path, data::Record& out) = 0;
    // The "system" and "user" colour lists of a file; 3 even when it cannot be read.
    virtual RESULT loadColorLists(const std::wstring& path, data::Record& out) = 0;
    // Refers out to the utility's own script configuration record.
    virtual RESULT scriptConfig(data::RecordRef& out) = 0;
    virtual RESULT setLibraryPaths(const std::wstring& library, const std::wstring& system) = 0;
    virtual RESULT getLibraryPaths(std::wstring& library, std::wstring& system) = 0;
    virtual RESULT setLastProject(const std::wstring& folder) = 0;
    virtual RESULT getLastProject(std::wstring& folder) = 0;
};

}  // namespace kiv::pxlt
