#include "kiv/store/btreenode.h"

#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>

#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/metahitcache.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/treeblockpool.h"

namespace kiv {

using data::Variant;

namespace {

// The columns free nodes share, by meta id. An entry holds while a node keeps its columns
// and the meta definition it was loaded from is the one the id names, unchanged.
class SharedDefines {
public:
    std::shared_ptr<const BTableMetaDefine> get(const std::wstring& metaId) {
        BTableMetaManager& manager = getMetaManager();
        // The meta definition stays as it is read until the columns are loaded from it.
        std::lock_guard<std::recursive_mutex> metaLock(manager.mutex());
        const uint64_t generation = MetaHitGeneration::current();
        const BMetaDefine& source = manager.getMetaDefine(metaId);
        if (!source.isValid()) return nullptr;
        // Nodes are mostly made in runs of one definition: the thread's last answer first.
        thread_local LastHit last;
        if (last.entry.holds(source, generation) && last.id == metaId) {
            if (std::shared_ptr<const BTableMetaDefine> kept = last.entry.define.lock())
                return kept;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        Entry& entry = m_byId[metaId];
        if (entry.holds(source, generation)) {
            if (std::shared_ptr<const BTableMetaDefine> kept = entry.define.lock()) {
                last = LastHit{metaId, entry};
                return kept;
            }
        }
        auto define = std::make_shared<BTableMetaDefine>();
        if (!define->load(metaId)) return nullptr;
        entry = Entry{&source, source.revision(), generation, define};
        last = LastHit{metaId, entry};
        return define;
    }

private:
    struct Entry {
        const BMetaDefine* source = nullptr;
        uint64_t revision = 0;
        uint64_t generation = 0;
        std::weak_ptr<const BTableMetaDefine> define;

        bool holds(const BMetaDefine& now, uint64_t generationNow) const {
            return source == &now && revision == now.revision() && generation == generationNow;
        }
    };
    struct LastHit {
        std::wstring id;
        Entry entry;
    };

    std::mutex m_mutex;
    std::unordered_map<std::wstring, Entry> m_byId;
};

SharedDefines& sharedDefines() {
    // Outlives the nodes destroyed while the process ends.
    static SharedDefines* const instance = new SharedDefines;
    return *instance;
}

TreeBlockPool& tableNodePool() {
    // Never destroyed: nodes may be released while the process ends.
    static TreeBlockPool* const pool = new TreeBlockPool(sizeof(BTreeTableNode));
    return *pool;
}

}  // namespace

void* BTreeTableNode::operator new(std::size_t bytes) {
    return tableNodePool().take(bytes);
}

void BTreeTableNode::operator delete(void* block, std::size_t bytes) noexcept {
    tableNodePool().give(block, bytes);
}

int BTreeTableNode::rowIn(const BTable& table, const std::string& id) const {
    const int kept = m_row.load(std::memory_order_relaxed);
    if (kept >= 0 && kept < table.count() && table.objectId(kept) == id) return kept;
    const int row = table.objectIndex(id);
    m_row.store(row, std::memory_order_relaxed);
    return row;
}

BTreeNode* BTreeTableNode::clone() const {
    return new BTreeTableNode(*this);
}

void BTreeTableNode::release() {
    delete this;
}

static_assert(sizeof(BTreeFreeNode) % alignof(Variant) == 0, "values follow the node");

BTreeFreeNode::BTreeFreeNode(std::shared_ptr<const BTableMetaDefine> define)
    : BTreeNode(kKind), m_define(std::move(define)) {}

BTreeFreeNode::~BTreeFreeNode() {
    for (uint32_t i = 0; i < m_count; ++i) values()[i].~Variant();
}

namespace {

// Blocks for free nodes of up to this many columns come from a pool a column count.
constexpr uint32_t kPooledColumns = 16;

std::size_t freeNodeBytes(uint32_t columns) {
    return sizeof(BTreeFreeNode) + columns * sizeof(Variant);
}

// Never destroyed: nodes may be released while the process ends.
TreeBlockPool* freeNodePool(uint32_t columns) {
    static TreeBlockPool* const* const pools = [] {
        auto** made = new TreeBlockPool*[kPooledColumns + 1];
        for (uint32_t i = 0; i <= kPooledColumns; ++i)
            made[i] = new TreeBlockPool(freeNodeBytes(i));
        return made;
    }();
    return columns <= kPooledColumns ? pools[columns] : nullptr;
}

}  // namespace

BTreeFreeNode* BTreeFreeNode::make(std::shared_ptr<const BTableMetaDefine> define) {
    const uint32_t count = define ? static_cast<uint32_t>(define->count()) : 0;
    TreeBlockPool* pool = freeNodePool(count);
    void* block = pool != nullptr ? pool->take() : ::operator new(freeNodeBytes(count));
    auto* node = new (block) BTreeFreeNode(std::move(define));
    for (; node->m_count < count; ++node->m_count) new (node->values() + node->m_count) Variant;
    return node;
}

BTreeFreeNode* BTreeFreeNode::create(const std::wstring& metaId) {
    return withDefaults(make(sharedDefines().get(metaId)));
}

BTreeFreeNode* BTreeFreeNode::createLike(const BTreeFreeNode& model) {
    return withDefaults(make(model.m_define));
}

BTreeFreeNode* BTreeFreeNode::withDefaults(BTreeFreeNode* node) {
    if (node->m_define) {
        for (const auto& entry : *node->m_define) {
            // The values start unset: only a set default is copied.
            const Variant& initial = entry.second->defaultValue();
            if (initial.type() == type::TYPE_UNKNOW) continue;
            if (Variant* value = node->valueAt(entry.second->index())) *value = initial;
        }
    }
    return node;
}

const BTableMetaDefine& BTreeFreeNode::metaDefine() const {
    return m_define ? *m_define : BTableMetaDefine::nil();
}

BTreeNode* BTreeFreeNode::clone() const {
    if (!m_define) return nullptr;
    BTreeFreeNode* copy = make(m_define);
    for (uint32_t i = 0; i < m_count; ++i) copy->values()[i] = values()[i];
    return copy;
}

void BTreeFreeNode::release() {
    TreeBlockPool* pool = freeNodePool(m_count);
    this->~BTreeFreeNode();
    if (pool != nullptr) {
        pool->give(this);
    } else {
        ::operator delete(this);
    }
}

}  // namespace kiv
