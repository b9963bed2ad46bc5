// Adding parts to the function model: inner components and features, interface features,
// scene parts for the UI view's widgets, module-template groups and dropped UI nodes.

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <cstdio>

#include "kiv.gui/designersignals.h"
#include "kiv.gui/funcmodel/designproperties.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/variant.h"
#include "kiv/module/modulecreation.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

namespace {

// Puts new parts into the model's maps and keeps the records that describe them in step. Inner
// components and features pass through enterPart, which files, registers, places and announces
// them; scene parts skip it and take their entry from the node of the same path in sceneRecord. A
// template module becomes a group of feature parts and, when its scene has content, a nested UI
// view beside the design. Dropped widgets are first copied out of the live view, then renamed and
// added to it, and syncSceneParts turns the resulting nodes into parts. Names are checked before a
// part is built, and a null or false result means that it was refused.
const char kSubViewClass[] = "kiv.gui.UiView";
const QPoint kGroupStart(45, 10);
constexpr int kReadOnlyEmbedded = 2;

// A name that an inner part may take: not empty, not dotted, not in the UI view's namespace.
// A NUL byte would end the name in the module's record forms: such a part could not be read back.
bool acceptableName(const std::string& name) {
    // Dots separate the levels of a scene path, as treePath in addDroppedNode joins them, so a
    // dotted part name would read as a nested one.
    return !name.empty() && name.find('.') == std::string::npos &&
           name.find('\0') == std::string::npos && !isSceneName(name);
}

// "name-scene": the id of a sub-view inside the edited view.
std::string subViewId(const std::string& name) {
    // The suffix is six characters long, and addDroppedNode cuts exactly that many to get the stem
    // back, so the two must change together.
    return name + "-scene";
}

// Cuts trailing decimal digits: the base and their value (0 without digits).
std::string splitTrailingNumber(const std::string& name, unsigned long& number) {
    // "button12" gives "button" and 12, "button" gives itself and 0, and "42" gives an empty base
    // and 42.
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    number = 0;
    // A value of at most 100000000 still takes one more digit, so the largest result is
    // 1000000009, which fits a 32-bit unsigned long.
    const std::string digits = name.substr(end);
    // Long digit runs saturate instead of overflowing.
    for (char c : digits) number = number > 100000000UL ? number : number * 10 + unsigned(c - '0');
    return name.substr(0, end);
}

// The first "%s%d" candidate after the name's own number that is not in use.
std::string freshName(const std::string& name, const std::set<std::string>& used) {
    unsigned long n = 0;
    const std::string base = splitTrailingNumber(name, n);
    // Counting starts above the name's own number, so the name itself is not returned even when it
    // is free. With button3 and button4 in use, "button3" becomes "button5"; leading zeros are
    // lost, so "item007" starts at "item8". The caller must add the result to the set before
    // asking again.
    for (unsigned long k = n + 1;; ++k) {
        std::string candidate = base + std::to_string(k);
        if (used.count(candidate) == 0) return candidate;
    }
}

// The id is widened and stored as "_id" of ModuleId, the same key from which addDroppedNode later
// reads the template of a copied sub-view.
void setViewUrlAndId(kiv::IComponent* view, const std::wstring& url, const std::string& id) {
    Record urlValue("DefinitionUrl");
    urlValue.setValueByName("_url", url);
    view->setProperty("DefinitionUrl", urlValue, kiv::Order::nil());
    Record idValue("ModuleId");
    std::wstring wideId;
    kiv::ansiToUnicode(id, wideId);
    idValue.setValueByName("_id", wideId);
    view->setProperty("ModuleId", idValue, kiv::Order::nil());
    Record mode("Mode");
    mode.setValueByName("_mode", kReadOnlyEmbedded);
    view->setProperty("Mode", mode, kiv::Order::nil());
}

// A read-only embedded UI view of a template, inserted into the edited view at the path;
// released when the view refuses it.
void insertSubView(SceneView& view, const std::string& path, const Record& properties, int index,
                   const std::wstring& url, const std::string& moduleId) {
    // The nested view belongs to this function until adoptComponent returns RESULT_OK; a failed
    // creation leaves the edited view as it was.
    kiv::IComponent* nested = kiv::createComponent(std::string(kSubViewClass), nullptr);
    if (nested == nullptr) return;
    if (auto* widget = kiv::gui::IWidget::cast(nested)) widget->create(nullptr);
    setViewUrlAndId(nested, url, moduleId);
    if (view.adoptComponent(path, nested, properties, index) == kiv::RESULT_OK) {
        // Set again after the adoption, so that the nested view ends up with this URL, id and mode
        // whatever adopting it with the given properties did to them.
        setViewUrlAndId(nested, url, moduleId);
    } else {
        nested->release();
    }
}

}  // namespace

// The output is emptied first, so an empty id or one that cannot be translated leaves no old path
// behind. An id with a leading ":" is passed on with its colon, while "a.b" is translated as
// "m:a.b" and gets ".jm" appended.
bool resolveTemplateFile(const std::string& templateId, std::wstring& file) {
    file.clear();
    if (templateId.empty()) return false;
    if (templateId[0] == ':') {
        std::wstring url;
        kiv::ansiToUnicode(templateId, url);
        return kiv::getResourceUrl(url, file, true);
    }
    const std::wstring base = kiv::translateIdToUrl("m:" + templateId);
    if (base.empty()) return false;
    file = base + L".jm";
    return true;
}

bool Model::isNameFree(const std::string& partName) {
    // The registry is asked as well as the parts, because registerPart refuses a name that already
    // has an entry there and the part would then be left without one.
    return findPart(partName) == nullptr && !registry.const_at(partName).isValid();
}

// Ties a part to its registry record in both directions: the record carries the part's handle, and
// the part keeps the record as its entry. On a clash it returns the nil record and leaves the part
// untouched.
Record& Model::registerPart(const std::string& partName, Part* part) {
    if (registry.const_at(partName).isValid()) return Record::nil();
    Record& entry_ = registry.push(partName);
    static const std::string handleKey("parthandle");
    const unsigned long long id = part->handle();
    entry_.setValueByName(handleKey, id);
    const Record& partRecord = part->record;
    // A handle already present in the part's own record is kept; only a missing one is filled in.
    if (!partRecord.getValueByName(handleKey).isValid()) part->record.setValueByName(handleKey, id);
    part->entry = entry_;
    return entry_;
}

// Works only while the canvas sits directly in the viewport of a scroll area; otherwise it returns
// false and leaves the output unchanged, and callers keep the position they had.
bool Model::centreInView(const QRect& rect, QRect& out) const {
    if (canvas == nullptr) return false;
    QWidget* viewport = canvas->parentWidget();
    auto* scroll = viewport != nullptr
                       ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget())
                       : nullptr;
    if (scroll == nullptr || scroll->viewport() != viewport) return false;
    const double scale = modelStyle().unit * zoom;
    if (scale <= 0) return false;
    // Scroll values and sizes are pixels, and dividing by unit times zoom gives model units. At 8
    // pixels per unit, a scroll value of 160 and a width of 800 become 20 and 100, so a part 10
    // wide lands at 20 + 45 = 65. A part wider than the view starts left of its visible edge,
    // which is why callers limit the result afterwards.
    const int x = int(scroll->horizontalScrollBar()->value() / scale);
    const int y = int(scroll->verticalScrollBar()->value() / scale);
    const int width = int(scroll->width() / scale);
    const int height = int(scroll->height() / scale);
    out = QRect(int(x + (width - rect.width()) * 0.5), int(y + (height - rect.height()) * 0.5),
                rect.width(), rect.height());
    return true;
}

// Takes ownership of the part: on a name clash it is deleted here, so a caller must not touch it
// after a null result. The announcement comes last, when the part is already filed, registered and
// placed.
template <class P>
P* Model::enterPart(P* part) {
    // With parts "a" and "c", entering "d" goes straight to the end, where no clash is possible
    // because the last key is smaller. Entering "b" finds "c", which serves both as the clash test
    // and as the exact insertion hint.
    const std::string partName = part->name();
    // A module lists its parts in name order: the end is tried first.
    const auto at = parts.empty() || parts.rbegin()->first < partName ? parts.end()
                                                                      : parts.lower_bound(partName);
    if (at != parts.end() && at->first == partName) {
        delete part;
        return nullptr;
    }
    parts.emplace_hint(at, partName, part);
    registerPart(partName, part);
    QRect centred;
    if (centreInView(part->rect, centred))
        part->setGeometry(centred.x(), centred.y(), centred.width(), centred.height());
    clampPartPosition(part);
    kiv::gui::emitUiDesignerAdded(ownerComponent, ownerComponent, partName);
    return part;
}

Component* Model::addComponent(const QRect& rect, const std::string& componentId,
                               const std::string& partName) {
    // Both tests are needed before entering: enterPart looks only in the parts map and checks
    // neither the form of the name nor the registry.
    if (!acceptableName(partName) || !isNameFree(partName)) return nullptr;
    // A part kept from a reload goes through enterPart like a new one, so it is registered,
    // centred, clamped and announced again.
    if (!keptWhole_.empty()) {
        if (Component* kept = takeKeptWhole(rect, componentId, partName)) return enterPart(kept);
    }
    return enterPart(new Component(this, rect, componentId, partName));
}

// The part is taken out of the store and held by a unique_ptr, so each early return deletes it and
// a name gets only one chance per kept part.
Component* Model::takeKeptWhole(const QRect& rect, const std::string& componentId,
                                const std::string& partName) {
    // A kept part that does not fit goes at once; the new part builds its own sections.
    std::unique_ptr<Component> part = keptWhole_.take(partName);
    if (part == nullptr || part->componentId != componentId || !portSections.isOpen())
        return nullptr;
    const kiv::MetaObject* meta = keptClass(componentId);
    if (meta == nullptr) return nullptr;
    static const std::string key("component");
    const Record& definition = meta->define();
    const std::string& source = part->portSource;
    // The port source must still be the one this class and definition would give; otherwise the
    // sections looked up below would not be those the part was built from.
    if (!PortSectionCache::isSourceOf(source, key, componentId, definition)) return nullptr;
    const Record& sections = portSections.sectionsOf(source, definition);
    const Record& own = part->record;
    // Beyond the source being unchanged, the part must still hold the same sections in the same
    // order. With "in, out" in the class, a part holding "out, in" or just "in" is refused and
    // built anew. The loop compares keywords only, so it does not notice a change inside a
    // section.
    if (!portSections.sameAsBefore(source) || own.count() != sections.count()) return nullptr;
    for (unsigned i = 0; i < own.count(); ++i) {
        if (own.const_at(i).keyword() != sections.const_at(i).keyword()) return nullptr;
    }
    // The kept part gets the new rectangle before ownership passes to the caller, which hands it
    // to enterPart.
    part->startOver(rect, key, componentId, definition);
    return part.release();
}

const kiv::MetaObject* Model::keptClass(const std::string& componentId) {
    // A lookup that found no class leaves lastClass_ null, so the same id is looked up again next
    // time instead of the failure being remembered.
    if (lastClass_ == nullptr || componentId != lastClassId_) {
        lastClass_ = nullptr;  // the id and the class always agree, also when a copy throws
        lastClassId_ = componentId;
        lastClass_ = kiv::getMetaObject(componentId);
    }
    return lastClass_;
}

Feature* Model::addFeature(const QRect& rect, const std::string& featureId,
                           const std::string& componentId, const std::string& partName) {
    if (!acceptableName(partName) || !isNameFree(partName)) return nullptr;
    // The model feature is stored under the module feature's id, so the part never carries
    // kModelFeatureId. buildTemplateGroup relies on this for its first member.
    const std::string id = featureId == kModelFeatureId ? kModuleFeatureId : featureId;
    return enterPart(new Feature(this, rect, id, componentId, partName, false));
}

Feature* Model::addInterfaceFeature(const std::string& featureId) {
    // The module's own feature is held in moduleFeature and cannot also be an interface feature;
    // an empty id and one already present are refused too.
    if (featureId.empty() || featureId == kModuleFeatureId ||
        interfaceFeatureFor(featureId) != nullptr)
        return nullptr;
    auto* feature = new Feature(this, QRect(0, 0, 0, 0), featureId, std::string(), featureId, true);
    if (!interfaceFeaturesById.emplace(featureId, feature).second) {
        delete feature;
        return nullptr;
    }
    // The map finds a feature by id, while the vector keeps the order of adding; a feature must be
    // in both or in neither. The id also serves as the feature's name.
    interfaceFeatures.push_back(feature);
    updateInterfaceArea();
    kiv::gui::emitUiDesignerAdded(ownerComponent, nullptr, featureId);
    setModified(true);
    return feature;
}

Component* Model::addScenePart(const QRect& rect, const std::string& componentId,
                               const std::string& partName) {
    // The name is a scene path such as "scene.panel", so the rules for inner part names do not
    // apply and the registry is not involved.
    if (partName.empty() || findPart(partName) != nullptr) return nullptr;
    auto* part = new Component(this, rect, componentId, partName);
    part->isScenePart = true;
    if (!parts.emplace(partName, part).second) {
        delete part;
        return nullptr;
    }
    // The scene node plays the role that the registry record has for inner parts. Without a node
    // the part is still added but has no entry, and syncSceneParts then cannot follow it when it
    // moves.
    Record& node = sceneRecord->isValid() ? sceneRecord->atPath(partName, false) : Record::nil();
    if (node.isValid()) {
        node.setValueByName("parthandle", static_cast<unsigned long long>(part->handle()));
        if (!part->record.getValueByName("parthandle").isValid())
            part->record.setValueByName("parthandle",
                                        static_cast<unsigned long long>(part->handle()));
        part->entry = node;
    }
    clampPartPosition(part);
    return part;
}

bool Model::syncSceneParts(SceneView* view) {
    // Scene parts follow their nodes when the UI view moved them.
    std::vector<std::pair<std::string, std::string>> moves;
    // Moves are only collected here, since renaming erases and inserts keys in the map being
    // walked. A part keyed "scene.a.b" whose node now lies at "scene.c.b" is noted; one whose node
    // has left the scene is passed over and not removed.
    for (const auto& named : parts) {
        Part* part = named.second;
        if (!part->isScenePart || !part->entry->isValid() || !sceneRecord->isValid()) continue;
        std::string path;
        if (!sceneRecord->pathTo(part->entry.record(), path)) continue;
        if (path != named.first && parts.count(path) == 0) moves.emplace_back(named.first, path);
    }
    for (const auto& move : moves) {
        // Checked again because an earlier move in this pass may have taken the path.
        if (parts.count(move.second) != 0) continue;
        Part* part = parts[move.first];
        parts.erase(move.first);
        // The map key and the record's keyword must change together, since parts are looked up by
        // the one and carry the other.
        part->record.setKeyword(move.second);
        parts[move.second] = part;
        part->relayout();
    }
    // The root part is made here because addSceneParts visits only the nodes below "scene".
    if (findPart("scene") == nullptr) addScenePart(QRect(30, 80, 0, 0), kSubViewClass, "scene");
    unsigned counter = 31;
    if (sceneRecord->isValid()) {
        addSceneParts(sceneRecord->at(std::string("scene")), view, counter);
    }
    // The names mark parts as external during this one pass; left in place, they would mark later
    // parts of the same path too.
    externalNames.clear();
    updateCanvasSize();
    if (canvas != nullptr) canvas->update();
    return true;
}

// Walks the scene depth first and adds a part for each node that the view knows and that has none
// yet. Without a view it adds nothing.
bool Model::addSceneParts(const Record& node, SceneView* view, unsigned& counter) {
    for (unsigned i = 0; i < node.count(); ++i) {
        const Record& child = node.const_at(i);
        if (child.keyword() == "properties") continue;
        std::string path;
        sceneRecord->pathTo(child, path);
        PartType type;
        if (view != nullptr && view->itemInfo(path, type) == kiv::RESULT_OK) {
            // Parts are staggered by one unit: the first node gives (31, 81), the second (32, 82).
            // The counter also advances for nodes that get no part, so a place depends on the
            // node's position in the walk.
            const int c = static_cast<int>(counter);
            const QRect at(c, c + 50, 0, 0);
            // Null for a path that already has a part, so a repeated sync leaves existing parts,
            // their group membership and their look alone.
            if (Component* part = addScenePart(at, type.classId, path)) {
                if (PartGroup* group = groupAt(path)) group->addMember(part);
                if (externalNames.count(path) != 0) {
                    if (!part->isInterface) part->applyLook(true);
                    part->isExternal = true;
                }
            }
        }
        ++counter;
        addSceneParts(child, view, counter);
    }
    return true;
}

// On false the group stays with the caller, which has to delete it; a null group and a name in use
// are both refused.
bool Model::addGroup(PartGroup* group) {
    if (group == nullptr || !groups.emplace(group->name(), group).second) return false;
    updateCanvasSize();
    return true;
}

PartGroup* Model::buildTemplateGroup(const std::string& groupName, const Record& module,
                                     const std::string& moduleId) {
    std::wstring moduleName;
    module.getValueByName("name", moduleName);
    auto* group = new PartGroup(0, this, kGroupStart, groupName, moduleName);
    const QRect start(kGroupStart.x(), kGroupStart.y(), 0, 0);
    // Member 0 stands for the module's own feature; the listed features are numbered from 1.
    if (Feature* own = addFeature(start, kModelFeatureId, std::string(), groupName + "-0"))
        group->addMember(own);
    const Record& features =
        module.const_at(std::string("moduledefine")).const_at(std::string("features"));
    for (unsigned i = 0; i < features.count(); ++i) {
        std::string featureId;
        features.const_at(i).getValueByName("name", featureId);
        // The number follows the position in the feature list, not the count of members made. For
        // group "m" with three features, a refused "m-2" leaves "m-1" and "m-3".
        const std::string member = groupName + "-" + std::to_string(i + 1);
        if (Feature* part = addFeature(start, featureId, std::string(), member))
            group->addMember(part);
    }
    group->moduleId = moduleId;
    group->updateCaption();
    // Laid out before centring, because centreInView works from the size of the group's rectangle.
    group->layout();
    QRect centred;
    // The start point is also the lower limit: a centred corner at (80, 4) becomes (80, 10), and
    // one at (30, 4) becomes (45, 10).
    if (centreInView(group->rect, centred))
        group->moveTo(std::max(centred.left(), kGroupStart.x()),
                      std::max(centred.top(), kGroupStart.y()));
    if (!addGroup(group)) {
        delete group;
        return nullptr;
    }
    return group;
}

bool Model::addTemplateModule(const std::string& groupName, const std::string& templateId) {
    // The checks and the loading of the file come before the first part is made, so failing them
    // leaves the model unchanged.
    if (templateId.empty() || !acceptableName(groupName) || groups.count(groupName) != 0)
        return false;
    std::wstring file;
    Record module;
    if (!resolveTemplateFile(templateId, file) || !kiv::loadModuleFile(file, module)) return false;
    if (buildTemplateGroup(groupName, module, templateId) == nullptr) return false;
    SceneView* view = liveView();
    const Record& scene = module.const_at(std::string("content"))
                              .const_at(std::string("components"))
                              .const_at(std::string("scene"));
    // The "properties" record counts as a child, so a scene holding nothing else gets no sub-view.
    // The result stays true without one.
    if (view != nullptr && scene.count() > 1) {
        QSize size;
        view->designSize(size);
        Record properties("properties");
        properties.copyFrom(scene.const_at(std::string("properties")), false);
        int width = 0;
        int height = 0;
        const Record& sceneSize = properties.const_at(std::string("SceneSize"));
        sceneSize.getValueByName("_width", width);
        sceneSize.getValueByName("_height", height);
        Record& geometry = properties.get("Geometry");
        // The sub-view goes 5 to the right of the design: a design 800 wide gives a left of 805.
        // Width and height come from the template's SceneSize and stay 0 when it has none.
        geometry.setValueByName("_left", size.width() + 5);
        geometry.setValueByName("_top", 10);
        geometry.setValueByName("_width", width);
        geometry.setValueByName("_height", height);
        properties.setValueByName("id", subViewId(groupName));
        insertSubView(*view, "scene." + subViewId(groupName), properties, -1, file, templateId);
    }
    return true;
}

void Model::addDroppedNode(const std::string& prefix, std::set<std::string>& used, Record& node,
                           int index) {
    SceneView* view = liveView();
    // Children are passed -1, so the layout index of a drop applies only to the topmost copies.
    const auto visitChildren = [&]() {
        for (unsigned i = 0; i < node.count(); ++i) {
            Record& child = node.at(i);
            if (child.keyword() != "properties") addDroppedNode(prefix, used, child, -1);
        }
    };
    // A step that atPath created on the way to a deeper copy carries no values. Such a node, or
    // one whose name is not in use, is neither renamed nor added; only its children are visited.
    if (node.propertyCount() == 0 || used.count(node.keyword()) == 0) {
        visitChildren();
        return;
    }
    PartType type;
    if (!node.getValueByName("feature", type.featureId))
        node.getValueByName("component", type.classId);
    Record& properties = node.get("properties");
    // Joins the keywords from below the root down to this node: "dropped" over "panel3" over
    // "button5" gives "panel3.button5". It must be called after the node is renamed, as it reads
    // the current keywords.
    const auto treePath = [&node]() {
        std::string path = node.keyword();
        for (const Record* up = &node.const_parent(); up->isValid() && up->const_parent().isValid();
             up = &up->const_parent())
            path = up->keyword() + "." + path;
        return path;
    };
    if (type.featureId.empty() && type.classId == kSubViewClass) {
        const std::string& name_ = node.keyword();
        // "login2-scene" gives the stem "login2", then for example the fresh name "login3" and the
        // id "login3-scene". The node keeps the name without the suffix, so it is appended again
        // to the path below.
        const std::string stem = name_.size() > 6 ? name_.substr(0, name_.size() - 6) : name_;
        const std::string fresh = freshName(stem, used);
        node.setKeyword(fresh);
        properties.setValueByName("id", subViewId(fresh));
        used.insert(fresh);
        std::wstring moduleUrl;
        // Without a module id there is no template to build from; the node's children are then not
        // visited either.
        if (!properties.const_at(std::string("ModuleId")).getValueByName("_id", moduleUrl)) return;
        Record module;
        const std::string moduleText = kiv::toString(moduleUrl);
        std::wstring file;
        if (resolveTemplateFile(moduleText, file) && kiv::loadModuleFile(file, module)) {
            buildTemplateGroup(fresh, module, moduleText);
            if (view != nullptr)
                insertSubView(*view, prefix + treePath() + "-scene", properties, index, file,
                              moduleText);
        }
    } else {
        const std::string fresh = freshName(node.keyword(), used);
        node.setKeyword(fresh);
        properties.setValueByName("id", fresh);
        used.insert(fresh);
        if (view != nullptr) {
            kiv::IComponent* created = nullptr;
            view->addComponent(prefix + treePath(), type, properties, index, created);
        }
    }
    // Children come after their parent, because their paths contain its fresh name and the view
    // has by then been asked to add it.
    visitChildren();
}

bool Model::dropComponents(const Record& dropped) {
    SceneView* view = liveView();
    if (view == nullptr) return false;
    int offsetX = 0;
    int offsetY = 0;
    if (!dropped.getValueByName("offset.x").isValid() ||
        !dropped.getValueByName("offset.y").isValid() ||
        !dropped.getValueByName("offset.x", offsetX) ||
        !dropped.getValueByName("offset.y", offsetY))
        return false;
    std::string prefix;
    dropped.getValueByName("path", prefix);
    prefix += ".";
    // The values are gathered in a separate tree, so everything is read from the view before the
    // first copy is added to it.
    Record copies("dropped");
    for (unsigned i = 0; i < dropped.count(); ++i) {
        const Record& child = dropped.const_at(i);
        PartType type;
        if (view->itemInfo(child.keyword(), type) != kiv::RESULT_OK) continue;
        std::string relative;
        child.getValueByName("relative", relative);
        // The relative path rebuilds the nesting of the dragged widgets, creating missing steps;
        // without one the copy is placed by its own keyword.
        Record& node = copies.atPath(relative.empty() ? child.keyword() : relative, true);
        if (!type.featureId.empty()) {
            // A node carries either a feature or a component; addDroppedNode looks for the feature
            // first and reads the component only when there is none.
            node.setValueByName("feature", type.featureId);
        } else {
            node.setValueByName("component", type.classId);
        }
        Record& properties = node.push("properties");
        properties.setValueByName("id", node.keyword());
        for (const std::string& property : designPropertyNames(type)) {
            // The id would repeat that of the source widget; addDroppedNode writes the fresh one.
            if (property == "Id") continue;
            Record value(property);
            bool has = false;
            if (view->getItemProperty(child.keyword(), value, has) == kiv::RESULT_OK && has) {
                Record& stored = properties.push(property);
                stored.swap(value);
                // Set after the swap, so the record is found under the property's name whatever
                // keyword came with the value.
                stored.setKeyword(property);
            }
        }
        // Only roots are shifted by the offset: node.x of 20 with offset.x of 15 gives a left of
        // 35. Their size stays as the view reported it.
        if (child.getValueByName("root").isValid()) {
            Record geometry("Geometry");
            bool has = false;
            if (view->getItemProperty(child.keyword(), geometry, has) == kiv::RESULT_OK && has) {
                int x = 0;
                int y = 0;
                child.getValueByName("node.x", x);
                child.getValueByName("node.y", y);
                geometry.setValueByName("_left", x + offsetX);
                geometry.setValueByName("_top", y + offsetY);
                // The design properties copied above may already include a Geometry; it is removed
                // so that only the shifted one remains.
                const int at = properties.indexOf("Geometry");
                if (at >= 0) properties.remove(unsigned(at));
                Record& stored = properties.push("Geometry");
                stored.swap(geometry);
                stored.setKeyword("Geometry");
            }
        }
    }
    if (copies.count() == 0) return false;
    // Starts with the names in the scene and grows with each fresh name, so copies clash neither
    // with existing widgets nor with each other.
    std::set<std::string> used;
    if (sceneRecord->isValid()) collectKeywords(sceneRecord.record(), used);
    int index = -1;
    dropped.getValueByName("layout_index", index);
    for (unsigned i = 0; i < copies.count(); ++i) {
        Record& node = copies.at(i);
        if (node.keyword() == "properties") continue;
        addDroppedNode(prefix, used, node, index);
        // A given index advances per topmost copy to keep their order: three nodes dropped at 2 go
        // to 2, 3 and 4. Without an index it stays -1.
        if (index >= 0) ++index;
    }
    syncSceneParts(view);
    if (SceneView* alive = liveView()) {
        // Switched off first, so that setModified below finds the action off and turns it on
        // again, unless suppressModified holds it back.
        if (saveAction.enabled()) saveAction.setEnabled(false);
        alive->setModifiedState(false);
    }
    setModified(true);
    return true;
}

void Model::setModified(bool on) {
    // The save action's enabled state is the modified mark itself and is touched only when it
    // changes. suppressModified blocks setting the mark but not clearing it.
    if (on) {
        if (!suppressModified && !saveAction.enabled()) saveAction.setEnabled(true);
    } else if (saveAction.enabled()) {
        saveAction.setEnabled(false);
    }
}

}  // namespace ds
