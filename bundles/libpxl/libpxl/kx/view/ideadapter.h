#pragma once
// The design tool's side of a view: what the view tells the document that edits the drawing.

#include <map>
#include <string>
#include <vector>

#include "kx/value/objectref.h"
#include "kx/view/uiview.h"

namespace kx {

// Implemented by the design tool; a view holds it without owning it. `view` is the calling view.
class IIdeAdapter {
public:
    virtual ~IIdeAdapter() = default;

    // Whether the tool binds objects to data.
    virtual bool supportBind() = 0;
    // Loading the drawing ended.
    virtual void onLoaded(bool ok) = 0;
    // The document changed as a whole; the view never calls it.
    virtual void documentChanged() = 0;
    virtual void selectionChanged(View* view, const std::vector<DbObjectReader>& objects) = 0;
    virtual void objectsChanged(View* view, const std::vector<DbObjectReader>& objects) = 0;
    // Objects to show again in the tool's lists; the view never calls it.
    virtual void objectsRefreshed(View* view, const std::vector<DbObjectReader>& objects) = 0;
    virtual void objectsAdded(View* view, const std::vector<DbObjectReader>& objects) = 0;
    // False vetoes the deletion.
    virtual bool requestDeleteObject(View* view, const DbObjectReader& object) = 0;
    virtual void objectsDeleted(View* view, const std::vector<std::string>& ids) = 0;
    virtual bool objectBindData(View* view, const DbObjectReader& object) = 0;
    virtual void actionStatusChanged(View* view, ViewActionType type) = 0;
    // A set was exploded: its id, the map from old member ids to new ids, the new objects.
    virtual void DbSetExploded(View* view, const std::string& setId,
                               const std::map<std::string, std::string>& idMap,
                               const std::vector<DbObjectReader>& objects) = 0;
    // A set was made of the members; the tool may answer false to refuse it.
    virtual bool DbSetMade(View* view, const std::vector<std::string>& memberIds,
                           const DbObjectReader& set) = 0;
};

}  // namespace kx
