/*
 * Maps type names to functions that build renders, and serves the cache's look-up on top of that
 * map. A look-up tries the shared renders, then the part's own, and only on a miss in both asks
 * the controller's factories for a new one. The flags of the new render decide which of the two
 * stores keeps and owns it.
 */
#include "kiv.grid3/cells/renderfactory.h"

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/cells/irender.h"
#include "kiv.grid3/cells/textrenders.h"
#include "kiv.grid3/cells/valuerenders.h"
#include "kiv.grid3/data/icontroller.h"

namespace {

// Serves render classes with a default constructor; the controller and the parameters are ignored.
template <typename Render>
GRenderFactories::Creator plainCreator() {
    return [](G3::IController*, const kiv::data::Record&) -> G3::IRender* { return new Render; };
}

}  // namespace

GRenderFactories::GRenderFactories() {
    creators_ = {{L"text", plainCreator<GTextRender>()},
                 {L"richtext", plainCreator<GRichTextRender>()},
                 {L"richtextline", plainCreator<GRichTextLineRender>()},
                 {L"float", plainCreator<GFloatText>()},
                 {L"hinttext", plainCreator<GHintTextRender>()},
                 {L"designpart", plainCreator<GDesignPartRender>()},
                 {L"image", plainCreator<GImage>()},
                 {L"imagegroup",
                  [](G3::IController*, const kiv::data::Record& params) -> G3::IRender* {
                      // The image group is the one built-in render constructed from the part's
                      // parameters.
                      return new GImageGroup(params);
                  }},
                 {L"checkbox", plainCreator<GCheckBoxRender>()},
                 {L"color", plainCreator<GColorRender>()},
                 {L"font", plainCreator<GFontRender>()},
                 {L"pen", plainCreator<GPenRender>()},
                 {L"brush", plainCreator<GBrushRender>()}};
}

// The caller takes ownership of the returned render; getRender puts it straight into a unique_ptr.
G3::IRender* GRenderFactories::create(const std::wstring& typeName, G3::IController* controller,
                                      const kiv::data::Record& params) const {
    const auto found = creators_.find(typeName);
    return found == creators_.end() ? nullptr : found->second(controller, params);
}

// Replaces a creator of the same name, built-in ones included. Renders already cached stay in use
// until the cache is cleared.
void GRenderFactories::registerCreator(const std::wstring& typeName, Creator creator) {
    creators_[typeName] = std::move(creator);
}

std::vector<std::wstring> GRenderFactories::names() const {
    std::vector<std::wstring> out;
    // The map is ordered, so the names come out sorted.
    for (const auto& entry : creators_) out.push_back(entry.first);
    return out;
}

// The cache's look-up, here beside the factories it makes renders through.
G3::IRender* GCache::getRender(const std::wstring& typeName, const std::wstring& partKey,
                               const kiv::data::Record& params) {
    // On a hit here partKey and params play no part: a shared render keeps the parameters it was
    // first made with.
    const auto shared = sharedRenders_.find(typeName);
    if (shared != sharedRenders_.end()) return shared->second.get();
    const auto own = partRenders_.find(partKey);
    if (own != partRenders_.end()) return own->second.get();
    std::unique_ptr<G3::IRender> made(
        controller_->renderFactories().create(typeName, controller_, params));
    // A miss is not stored, so a creator registered later under this name is found by the next
    // call.
    if (!made) return nullptr;
    // Fetched before the move below, which leaves the unique_ptr empty.
    G3::IRender* render = made.get();
    // Flags 5 (Shared and ClickEditOnly) store the render under the type name; flags 4 store it
    // under the part key.
    auto& store = (render->flags & G3::IRender::Shared) ? sharedRenders_ : partRenders_;
    store[(render->flags & G3::IRender::Shared) ? typeName : partKey] = std::move(made);
    return render;
}
