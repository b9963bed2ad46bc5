#pragma once
// pxlt::IPXLObserver: a view that follows a component document hears of its loading, its
// selection and its changed objects. Views register with the document and unregister before
// they go; the document never owns them.

#include <vector>

namespace kx {
class DbObjectReader;
class View;
}  // namespace kx

namespace pxlt {

class IPXLObserver {
public:
    virtual void onLoadedChanged(bool loaded) = 0;
    virtual void onDocumentReset() = 0;
    virtual void onSelectionChanged(kx::View* view,
                                    const std::vector<kx::DbObjectReader>& objects) = 0;
    virtual void onObjectsChanged(kx::View* view,
                                  const std::vector<kx::DbObjectReader>& objects) = 0;
    virtual void onObjectRenamed(kx::View* view, const kx::DbObjectReader& object) = 0;
    virtual void onObjectRemoved(kx::View* view, const kx::DbObjectReader& object) = 0;

protected:
    ~IPXLObserver() = default;
};

}  // namespace pxlt
