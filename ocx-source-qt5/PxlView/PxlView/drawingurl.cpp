/*
 * Picks the string to load: a url starting with a colon unchanged, otherwise the resolved path's
 * alias, or the path itself.
 */
#include "PxlView/drawingurl.h"

#include "kx/base/resource.h"

namespace pxlview5 {

std::wstring loadableDrawingUrl(const std::wstring& url, const std::wstring& resolved) {
    if (!url.empty() && url.front() == L':') return url;
    std::wstring alias;
    return kx::getPathAlias(resolved, alias) ? alias : resolved;
}

}  // namespace pxlview5
