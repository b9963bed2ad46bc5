// Loading, reloading, saving and redefining drawings, and the registry of loaded drawings.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "kx/base/base64.h"
#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/resource.h"
#include "kx/base/services.h"
#include "kx/base/urlrecord.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/model/blockscript.h"
#include "kx/model/drawingfilecache.h"
#include "kx/model/drawingimage.h"
#include "kx/model/drawingmember.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/classurl.h"
#include "kx/object/objectlog.h"
#include "kx/object/viewcontext.h"
#include "kx/source/databinding.h"
#include "kx/value/ivalue.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

// Turns drawing trees into live drawings and back, and tracks the loaded drawings that inserts
// share. acquireBlock makes a drawing and runs load, which finds or makes the class, takes it and
// hands the tree to reload; loadForEdit joins the same path with a class of its own. reload works
// in a fixed order, because mapped properties, signal slots and bindings all need the drawing's
// objects to exist first. save writes the live state into a tree that reload can read, while
// updateDefine exchanges the class definition under objects that stay in place.
const char* const kInsertClass = "insert";
const char* const kLoadBlockProperty = "block";
const char* const kBindProperty = "bind";
const char* const kClassSections[] = {"define", "interface", "script"};
constexpr int kPreviewWidth = 120;
constexpr int kPreviewHeight = 80;
// Access bit of the properties whose text value readObjectProperties reports as a requested
// resource while recording is on.
constexpr uint16_t kAccessResourceUrl = 0x200;

using Property = ParameterTable::Property;

// Drawings loaded through acquireBlock: shared singletons by class name and the others. The
// registry lives until the process ends; at teardown it stops serving, and shared drawings stay
// where they are (they serve every insert until the end).
struct BlockRegistry {
    std::map<std::string, BlockRef*> shared;
    std::set<BlockRef*> others;
    // While this is false, acquireBlock and loadBlockForEdit answer the none drawing, and
    // unregisterBlock and reloadBlocks do nothing.
    bool alive = false;
};

// The function-local static is built on first use, so the registry exists even when another static
// object asks for it before registryLife is constructed.
BlockRegistry& registryData() {
    // Never freed: the shared drawings stay reachable through it.
    static BlockRegistry* data = new BlockRegistry;
    return *data;
}

// Opens the registry when the library loads and closes it at teardown.
struct RegistryLife {
    RegistryLife() {
        registryData().alive = true;
        // Published as a function pointer, so that code holding only the service table can start a
        // reload.
        libraryServices().reloadDrawingsOfClass = &reloadBlocks;
    }
    ~RegistryLife() {
        // Cleared first, so that a drawing destroyed later in teardown leaves the containers
        // alone. Emptying others only forgets the pointers; no drawing is deleted here.
        registryData().alive = false;
        registryData().others.clear();
    }
};

RegistryLife registryLife;

// Names whose drawings are being loaded, so that a drawing that shows itself through an insert
// fails instead of recursing without end.
std::set<std::string>& loadingNames() {
    static std::set<std::string> names;
    return names;
}

class LoadingGuard {
public:
    // entered_ is false when the name is already in the set. If drawing A holds an insert of A,
    // the outer load enters A, the inner one does not and fails for want of a tree.
    explicit LoadingGuard(const std::string& name)
        : name_(name), entered_(loadingNames().insert(name).second) {}
    ~LoadingGuard() {
        // Only the guard that entered the name removes it. Were the inner, refused guard to erase
        // it too, the next insert of the same drawing would recurse while the outer load still
        // runs.
        if (entered_) loadingNames().erase(name_);
    }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
    bool entered() const { return entered_; }

private:
    std::string name_;
    bool entered_;
};

// The line comes from the caller, since __LINE__ used in here would name this helper for every
// failure.
void logFailure(const wchar_t* channel, int line, const wchar_t* format, const std::string& arg) {
    logObjectFailure(channel, __FILE__, line, format, arg);
}

ClassDefine* registeredClass(const std::string& name) {
    const ClassDefine::Registry& classes = ClassDefine::classDefineMap();
    auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second;
}

// A new drawing class of the design tree, registered under the name; null when its interface
// does not read.
ClassDefine* makeDrawingClass(const std::string& name, const Data& tree, bool withIcon) {
    const Data& define = tree.const_at("define");
    std::wstring icon;
    std::wstring label;
    if (withIcon) define.getValue("icon", icon);
    define.getValue("label", label);
    auto* definition = new ClassDefine(name, kInsertClass, label, define.getBool("autoname", false),
                                       icon, nullptr, L"", L"", "", false);
    if (!definition->readInterface(tree)) {
        delete definition;
        return nullptr;
    }
    return definition;
}

// Called just for newly made classes; a class that was already registered keeps the prefix it has.
void applyPrefix(ClassDefine& definition, const Data& tree) {
    std::string prefix;
    if (tree.const_at("define").getValue("prefix", prefix)) definition.setPrefix(prefix);
}

// One section is enough. Callers replace classSections_ only when this holds, so a tree with
// nothing but content does not put an empty set in its place.
bool hasClassSection(const Data& tree) {
    for (const char* section : kClassSections)
        if (tree.const_at(section).isValid()) return true;
    return false;
}

// The 120 x 80 preview: the class icon centred on white, else a rendering of the drawing
// without its design-time entities.
QImage makePreview(const ClassDefine& definition, Model& model) {
    QImage picture(kPreviewWidth, kPreviewHeight, QImage::Format_RGB888);
    // A new QImage has undefined pixels, so the fill is needed for the margins beside an icon and
    // for the early return without a model.
    picture.fill(QColor(255, 255, 255, 255));
    QImage icon;
    if (!definition.iconUrl().empty()) {
        std::wstring path;
        // An icon that cannot be resolved or loaded stays null, and the preview falls through to
        // rendering the drawing.
        if (getResourceUrl(definition.iconUrl(), path)) icon.load(QString::fromStdWString(path));
    }
    if (!icon.isNull()) {
        const double sx = double(kPreviewWidth) / icon.width();
        const double sy = double(kPreviewHeight) / icon.height();
        // The smaller factor makes the whole icon fit. For a 64 x 64 icon sx is 1.875 and sy 1.25,
        // so it is drawn 80 x 80 with left 20 and top 0; a 240 x 80 icon is drawn 120 x 40 with
        // left 0 and top 20.
        const double scale = sx > sy ? sy : sx;
        const double left = sx > sy ? (kPreviewWidth - icon.width() * sy) * 0.5 : 0.0;
        const double top = sx > sy ? 0.0 : (kPreviewHeight - icon.height() * sx) * 0.5;
        QPainter painter(&picture);
        painter.drawImage(QRectF(left, top, int(icon.width() * scale), int(icon.height() * scale)),
                          icon);
        return picture;
    }
    if (!model.isValid()) return picture;
    // The flag belongs to the live model, so it is remembered, switched off for the rendering and
    // put back afterwards.
    const bool designShown = model.showDesignEntity();
    model.setShowDesignEntity(false);
    renderDrawingImage(model, picture, DrawingImageStyle::Preview);
    model.setShowDesignEntity(designShown);
    return picture;
}

void writePreview(const QImage& picture, Data& root) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A failed encoding leaves the tree without a new preview and is not reported; save still
    // answers SaveDone.
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) return;
    std::string text;
    if (!Base64Encode(bytes.constData(), static_cast<uint32_t>(bytes.size()), text)) return;
    DataVar& thumbnail = root("_thumbnail", true);
    // The value must hold a data node before toDataPtr can give one to write the bits into.
    thumbnail.set(Data());
    if (Data* node = thumbnail.toDataPtr()) node->setValue("bits", text);
}

}  // namespace

// ---- registry

BlockRef& acquireBlock(const std::string& name, DbObject* insert, View* view) {
    BlockRegistry& registry = registryData();
    if (!registry.alive) return BlockRef::none();
    auto shared = registry.shared.find(name);
    // The class is asked again because readObjects can take the singleton flag away after the
    // drawing was shared. From then on each call loads a drawing of its own.
    if (shared != registry.shared.end() && shared->second->isSingleton()) return *shared->second;
    // The drawing enters the registry only once it has loaded, so a failed one can be deleted with
    // no entry left behind.
    auto* block = new BlockRef();
    if (!block->load(toWString(name), insert, view)) {
        delete block;
        return BlockRef::none();
    }
    // Decided after loading, not before, since reading the objects may have changed the class from
    // singleton to ordinary.
    if (block->isSingleton())
        registry.shared[block->classDefine()->name()] = block;
    else
        registry.others.insert(block);
    return *block;
}

BlockRef& loadBlockForEdit(const std::string& name, const Data& tree, View* view) {
    BlockRegistry& registry = registryData();
    if (!registry.alive) return BlockRef::none();
    // This drawing enters neither registry container, so reloadBlocks passes it by and a second
    // call with the same name builds another one.
    auto* block = new BlockRef();
    if (!block->loadForEdit(name, tree, view)) {
        delete block;
        return BlockRef::none();
    }
    return *block;
}

void unregisterBlock(BlockRef& block) {
    BlockRegistry& registry = registryData();
    if (!registry.alive) return;
    if (registry.others.erase(&block)) return;
    // Searched by address instead of by key, because a drawing being destroyed may already have
    // let go of the class that gave it its name.
    for (auto it = registry.shared.begin(); it != registry.shared.end(); ++it) {
        if (it->second == &block) {
            registry.shared.erase(it);
            return;
        }
    }
}

bool reloadBlocks(ClassDefine* classDefine, const Data& tree) {
    BlockRegistry& registry = registryData();
    if (!registry.alive || !classDefine) return false;
    // Only drawings of that class: the tree is the file of that class.
    std::vector<BlockRef*> drawings(registry.others.begin(), registry.others.end());
    // The loop below runs over this copy, since a reload can add or remove registry entries and
    // would invalidate iterators into the containers.
    for (const auto& entry : registry.shared) drawings.push_back(entry.second);
    bool reloaded = false;
    for (BlockRef* block : drawings) {
        // A reload erases inserts, which may release other drawings of the list.
        const bool registered = registry.others.count(block) != 0 ||
                                std::any_of(registry.shared.begin(), registry.shared.end(),
                                            [block](const auto& e) { return e.second == block; });
        // The registered test has to come first: a drawing released by an earlier reload is a
        // dangling pointer in the copy, and asking it for its class would touch freed memory.
        if (!registered || block->classDefine() != classDefine) continue;
        if (block->reload(Model::none(), tree, true)) reloaded = true;
    }
    return reloaded;
}

BlockRef* openBlock(const std::string& name, DbObject* insert, View* view) {
    return &acquireBlock(name, insert && insert->isInsert() ? insert : nullptr, view);
}

BlockRef* openBlockForEdit(const std::string& name, Data& tree, View* view) {
    return &loadBlockForEdit(name, tree, view);
}

// ---- loading

bool BlockRef::load(const std::wstring& path, DbObject* insert, View* view) {
    if (!isValid()) return false;
    const std::string name = toString(path);
    // A kept drawing class lists its URL with its type classes.
    if (ClassDefine* kept = registeredClass(name)) kept->recordKept();
    // Recorded before anything can fail, so a drawing that does not load appears among the
    // requested URLs as well as the failed ones.
    addRequestedResourceUrl(path);
    // Held until the function returns, so it also covers reload, where the inserts inside this
    // drawing load theirs.
    LoadingGuard guard(name);
    // Only alias URLs inside their folders are read.
    std::wstring file;
    const Data* tree = &Data::none();
    // A name already being loaded and a name that resolves to no file both leave the none tree,
    // and so share the failure path below.
    if (guard.entered() && resolveClassUrl(name, file)) tree = &cachedDrawingFile(file);
    // Runs before the tree is checked, so a failed load leaves an empty drawing, not the previous
    // content.
    clear();
    if (!tree->isValid()) {
        logFailure(L"BLOCK", __LINE__, L"加载 %s, 失败", name);
        addFailedResourceUrl(path);
        return false;
    }
    // A registered class is used as it stands. Only the first load of a name reads the interface,
    // icon and prefix from the file.
    ClassDefine* definition = registeredClass(name);
    if (!definition) {
        definition = makeDrawingClass(name, *tree, true);
        if (!definition) {
            addFailedResourceUrl(path);
            return false;
        }
        applyPrefix(*definition, *tree);
    }
    takeClass(definition);
    // Set before reload, so that anything run while the objects are read can already find the
    // insert. A singleton serves many inserts and records none.
    if (insert) insert_ = isSingleton() ? nullptr : insert;
    reload(view ? ViewContext(*view).model() : Model::none(), *tree, false);
    return true;
}

bool BlockRef::loadForEdit(const std::string& name, const Data& tree, View* view) {
    if (!isValid()) return false;
    clear();
    if (!tree.isValid()) {
        logFailure(L"BLOCK", __LINE__, L"加载 %s, 失败", name);
        return false;
    }
    // Makes a new class even when one is registered under the name, so edits do not go into a
    // class that running drawings use.
    ClassDefine* definition = makeDrawingClass(name, tree, false);
    if (!definition) return false;
    takeClass(definition);
    // Edit mode is on before reload, so the objects and script are created under a class that
    // already has it.
    definition->setEditMode(true);
    applyPrefix(*definition, tree);
    reload(view ? ViewContext(*view).model() : Model::none(), tree, false);
    return true;
}

std::unique_ptr<BlockRef::OwnProperty> BlockRef::makeEntry(const Property& property) {
    auto entry = std::make_unique<OwnProperty>();
    entry->define = &property;
    // A null value is how the other methods recognise a mapped entry; they then go through onGet
    // and onSet to reach the member that holds the value.
    if (property.isMapped()) {
        entry->mappedObject = property.mappedEntity();
        entry->mappedProperty = property.mappedProperty();
        return entry;
    }
    entry->value = std::make_unique<Variable>();
    if (!entry->value->init(property.type(), false)) return nullptr;
    return entry;
}

void BlockRef::buildOwnProperties() {
    // The qualified call goes past BlockRef's own override of classDefine. The class must be set,
    // which reload checks before it gets here.
    for (const auto& [name, property] : DbObject::classDefine()->propertyDefine()) {
        if (auto entry = makeEntry(*property)) ownProperties_[name] = std::move(entry);
    }
}

void BlockRef::readRootValues(const Data& tree, bool mappedToo) {
    // Walks the tree and not the entries: a stored name without an entry is skipped, and an entry
    // the tree does not mention keeps its initial value.
    for (auto it = tree.const_property_begin(); it != tree.const_property_end(); ++it) {
        auto found = ownProperties_.find(it->first);
        if (found == ownProperties_.end()) continue;
        OwnProperty& entry = *found->second;
        if (!entry.define || !entry.define->hasAccess(Property::AccessStored)) continue;
        bool read = false;
        if (entry.value) {
            IValue* value = entry.value->value();
            read = value && value->read(it->second) != Variable::ReadFailed;
        } else if (mappedToo) {
            Variable value;
            value.init(entry.define->type(), false);
            read = value.value() && value.value()->read(it->second) != Variable::ReadFailed;
            // Setting a mapped property needs its target object. That is why reload, which calls
            // this before any object exists, passes false and sets these values later, while
            // updateDefine passes true.
            if (read) onSet(it->first, value, PWR_NORMAL);
        } else {
            // Leaves before the failure message, because a mapped value put off until later is not
            // a read error.
            continue;
        }
        if (!read) logFailure(L"BlockRef", __LINE__, L"读取pxl属性 %s 失败", it->first);
    }
}

void BlockRef::readObjectProperties(DbObject* object, const Data& child, bool recording) {
    const ClassDefine* definition = object->classDefine();
    if (!definition) return;
    const Property* block = nullptr;
    // An insert needs its block value first, since that decides which class defines the remaining
    // properties. Without a stored one the method returns, and neither the other properties nor
    // the binding are read.
    if (object->isInsert()) {
        const Property& blockDefine = definition->findPropertyDefine(kLoadBlockProperty);
        const DataVar& blockValue = child.getValue(kLoadBlockProperty);
        if (!blockValue.isValid() || !blockDefine.hasAccess(Property::AccessStored)) return;
        Variable value;
        if (value.read(blockDefine.type(), blockValue,
                       blockDefine.hasAccess(Property::AccessArray)))
            object->set(kLoadBlockProperty, value, PWR_NORMAL);
        block = &blockDefine;
        // From here on the insert answers its drawing's class.
        definition = object->classDefine();
    }
    const auto readProperty = [&](const std::string& name, const DataVar& stored) {
        const Property& property = definition->findPropertyDefine(name);
        // The drawing's class may define a property of the same name at another address, so both
        // address and name are compared. For objects that are not inserts block is null and the
        // property is read like the others.
        if (&property == block || (block && name == kLoadBlockProperty)) return;
        if (!property.isValid()) {
            // Classes outside the chain of "object" keep the id beside their properties.
            std::string id;
            // An id the object already has is not overwritten.
            if (name == "id" && stored.get(id) && object->id().empty()) object->setId(id);
            return;
        }
        if (!property.hasAccess(Property::AccessStored)) return;
        Variable value;
        if (!value.read(property.type(), stored, property.hasAccess(Property::AccessArray))) return;
        // The URL is noted before the set, so it is listed even when the object rejects the value.
        if (recording && property.hasAccess(kAccessResourceUrl)) {
            std::string url;
            if (value.get(url)) addRequestedResourceUrl(toWString(url));
        }
        if (object->set(name, value, PWR_NORMAL) == RES_ERROR) {
            // Names from the file are text, never part of a format.
            logWrite(L"BlockRef",
                     logOrigin(__FILE__, __LINE__) + L"设置" + toWString(child.keyword()) +
                         L"属性 " + toWString(name) + L" 失败",
                     3, true);
        }
    };
    // The binding comes last, for the scripts it starts to see the stored values.
    {
        // Lives only for this loop; it has ended by the time the binding is set below.
        const StoredValuesReading reading;
        for (auto it = child.const_property_begin(); it != child.const_property_end(); ++it) {
            if (it->first != kBindProperty) readProperty(it->first, it->second);
        }
    }
    const DataVar& binding = child.getValue(kBindProperty);
    if (binding.isValid()) readProperty(kBindProperty, binding);
}

void BlockRef::readObjects(const Data& content, bool recording) {
    ClassDefine* drawingClass = DbObject::classDefine();
    // Objects are created in the order of the tree, which is the order save wrote them in and thus
    // the drawing order.
    for (int i = 0; i < content.count(); ++i) {
        const Data& child = content.const_at(i);
        ClassDefine* definition = registeredClass(child.keyword());
        DbObject* object = definition ? definition->create(this) : nullptr;
        // An unknown class name costs just this one object; the rest of the drawing still loads.
        if (!object) {
            logFailure(L"BlockRef", __LINE__, L"create object %s failed", child.keyword());
            continue;
        }
        // A factory that ignores the container leaves the object outside.
        if (object->container() != this) append(object, false);
        if (object->isInsert()) {
            // Looks at the class the insert has on creation, before its block property is read.
            // One ordinary insert is enough to make the whole drawing class ordinary.
            const ClassDefine* insertClass = object->classDefine();
            if (drawingClass->isSingleton() && insertClass && !insertClass->isSingleton())
                drawingClass->setSingleton(false);
        }
        readObjectProperties(object, child, recording);
        // Comes after the properties, giving the member its whole node for whatever it stored
        // there itself; writeNode in save is the counterpart.
        if (auto* member = object->toDrawingMember()) member->onNodeRead(child);
    }
}

bool BlockRef::generateScript() {
    return blockscript::available(*this) && DbObject::classDefine()->generateCode(this);
}

void BlockRef::connectSignalSlots(bool logFailures) {
    for (const auto& [slotName, slot] : DbObject::classDefine()->signalSlots()) {
        // Looks senders up by id, so the objects must have been read and named. A slot whose
        // sender is absent is skipped without a message.
        auto sender = ids_.find(slot.sender);
        if (sender == ids_.end()) continue;
        if (!sender->second->connect(slot.signal, this, slotName) && logFailures)
            logFailure(L"Block", __LINE__, L"链接信号 %s 失败", slot.signal);
    }
}

bool BlockRef::reload(Model&, const Data& tree, bool keep) {
    if (!isValid() || !DbObject::classDefine()) return false;
    ClassDefine* definition = DbObject::classDefine();
    const bool recording = supportRecordResourceUrl();
    OwnProperties taken;
    if (keep) {
        // Mapped entries hold no value, so the current one is fetched through onGet while the
        // objects still exist; clearContent erases them a few lines on.
        for (auto& [name, entry] : ownProperties_) {
            if (entry->value) continue;
            auto current = std::make_unique<Variable>();
            onGet(name, *current, PRR_NORMAL);
            entry->value = std::move(current);
        }
        // The swap moves the entries out of the member, so clearContent cannot drop the values
        // that are to be kept.
        taken.swap(ownProperties_);
    }
    clearContent();
    // save leaves a zero offset out of the tree, so a missing one has to mean zero and not the
    // offset from before.
    offset_ = QPointF();
    if (hasClassSection(tree)) {
        classSections_ = std::make_unique<Data>();
        for (const char* section : kClassSections) {
            const Data& node = tree.const_at(section);
            if (node.isValid()) classSections_->push(node);
        }
    }

    buildOwnProperties();
    readRootValues(tree, false);

    const Data& content = tree.const_at("content");
    const DataVar& offset = content.getValue("offset");
    if (offset.type() == DT_DATA) {
        if (const Data* point = offset.toDataPtr()) {
            double value = 0;
            // Each coordinate is optional: a node with only x = 10 gives the offset (10, 0).
            if (point->getValue("x", value)) offset_.setX(value);
            if (point->getValue("y", value)) offset_.setY(value);
        }
    }
    readObjects(content, recording);

    // Slots are connected only when a script was generated for them to call, and only after the
    // objects were read.
    if (generateScript()) connectSignalSlots(true);
    definition->initMappedProperty(*this);
    blockscript::create(*this);

    if (keep) {
        // The block property is not among the values carried over.
        taken.erase(kLoadBlockProperty);
        // Runs after the mapping is set up, so mapped values reach the newly read objects. The
        // kept values overwrite what readRootValues took from the tree.
        for (auto& [name, entry] : taken)
            if (entry->value) onSet(name, *entry->value, PWR_NORMAL);
        taken.clear();
    } else {
        const StoredValuesReading mapped;
        // Catches up on the mapped root values that readRootValues passed over, now that their
        // target objects exist.
        for (const auto& [name, property] : definition->propertyDefine()) {
            if (!property->isMapped()) continue;
            const DataVar& stored = tree.getValue(name);
            if (!stored.isValid()) continue;
            Variable value(property->type(), &stored);
            if (value.value()) onSet(name, value, PWR_NORMAL);
        }
    }

    const Data& bindings = tree.const_at("bind");
    // Each keyword is an id path to an object. These bindings are set last, when objects, script
    // and property values are in place.
    for (int i = 0; i < bindings.count(); ++i) {
        const Data& binding = bindings.const_at(i);
        if (DbObject* object = find(binding.keyword())) {
            object->set(kBindProperty, Variable(binding), PWR_NORMAL);
        } else {
            logWrite(L"Bind", logOrigin(__FILE__, __LINE__) + L"无效对象id", 3, true);
        }
    }
    boundsValid_ = false;
    // True means the rebuild ran to its end; single objects or properties that failed were logged
    // or skipped.
    return true;
}

// ---- saving

SaveResult BlockRef::save(Model& model, Data& tree, bool withInterface) {
    if (!isValid() || !DbObject::classDefine()) return SaveNothing;
    const ClassDefine& definition = *DbObject::classDefine();
    if (withInterface) {
        definition.writeInterface(tree);
        // The class travels with the drawing: its sections as they were read.
        if (classSections_) {
            for (int i = 0; i < classSections_->count(); ++i) {
                const Data& section = classSections_->const_at(i);
                // Removes every section of that keyword before the push, including one
                // writeInterface may just have written, so the tree ends up with exactly one, as
                // it was read.
                for (int at = tree.indexOf(section.keyword()); at >= 0;
                     at = tree.indexOf(section.keyword()))
                    tree.remove(at);
                tree.push(section);
            }
        }
    }
    definition.writeObject(this, tree, false);

    Data& content = tree.get("content");
    // The caller may pass a tree that was filled before; without emptying it the objects would be
    // stored twice.
    content.clearProperty();
    content.clearChildren();
    if (offset_.x() != 0 || offset_.y() != 0 || std::isnan(offset_.x()) ||
        std::isnan(offset_.y())) {
        DataVar& offset = content("offset", true);
        offset.set(Data());
        if (Data* point = offset.toDataPtr()) {
            point->setValue("x", offset_.x());
            point->setValue("y", offset_.y());
        }
    }
    for (const DbObject* object : objects_) {
        const ClassDefine* objectClass = object->classDefine();
        // An object without a valid class is left out, as reload would have no class name to
        // create it from.
        if (!objectClass || !objectClass->isValid()) continue;
        Data& node = content.push(objectClass->entityName());
        objectClass->writeObject(object, node, false);
        // Adds the id only when writeObject did not store it as a property; readObjectProperties
        // takes it back through its branch for undefined names.
        if (!object->id().empty() && !node.getValue("id").isValid())
            node("id", true).set(object->id());
        if (const auto* member = object->toDrawingMember()) member->writeNode(node);
    }

    // Drops child nodes of this name; the new preview goes into a property called "_thumbnail"
    // instead.
    for (int at = tree.indexOf("thumbnail"); at >= 0; at = tree.indexOf("thumbnail"))
        tree.remove(at);
    writePreview(makePreview(definition, model), tree);
    return SaveDone;
}

SaveResult BlockRef::saveAs(Model& model, const std::string& newName, Data& tree,
                            bool withInterface) {
    // The tree is written before the rename, so when the rename is refused the result is
    // SaveNothing although the tree is already filled.
    const SaveResult result = save(model, tree, withInterface);
    if (result != SaveDone) return result;
    return DbObject::classDefine()->rename(newName) ? SaveDone : SaveNothing;
}

// ---- redefining

bool BlockRef::updateDefine(const Data& tree) {
    if (!isValid() || !DbObject::classDefine()) return false;
    ClassDefine* definition = DbObject::classDefine();
    // The entries refer to definitions that regeneration deletes: take them out first.
    OwnProperties previous;
    previous.swap(ownProperties_);
    // After a failed read the old definitions cannot be relied on, so the drawing is emptied and
    // lets go of the class.
    if (!definition->readInterface(tree)) {
        clear();
        return false;
    }
    if (hasClassSection(tree)) {
        classSections_ = std::make_unique<Data>();
        for (const char* section : kClassSections) {
            const Data& node = tree.const_at(section);
            if (node.isValid()) classSections_->push(node);
        }
    }
    definition->initMappedProperty(*this);
    // Entries of the new definitions; values carry over by name where they still convert.
    for (const auto& [name, property] : definition->propertyDefine()) {
        std::unique_ptr<OwnProperty> entry = makeEntry(*property);
        if (!entry) continue;
        auto old = previous.find(name);
        // Both must be scalars or both arrays, besides compatible types. A scalar that became an
        // array starts from its initial value, as does a property that was mapped before and so
        // has no old value.
        if (entry->value && old != previous.end() && old->second->value &&
            ParameterTable::isTypeCompatible(old->second->value->type(), property->type()) &&
            old->second->value->isArray() == entry->value->isArray()) {
            entry->value->set(*old->second->value, true);
        }
        ownProperties_[name] = std::move(entry);
    }
    previous.clear();
    // The objects stayed in place, so mapped values can be set straight away. Values stored in the
    // tree win over those carried over above.
    readRootValues(tree, true);

    disconnect(std::string(), nullptr);
    // The old links go before connectSignalSlots makes new ones, since the regenerated class may
    // have other slots or senders.
    for (DbObject* object : objects_) object->disconnect(std::string(), this);
    if (generateScript()) {
        // Failures are not logged here, unlike on a reload.
        connectSignalSlots(false);
        blockscript::init(*this);
    }
    return true;
}

}  // namespace kx
