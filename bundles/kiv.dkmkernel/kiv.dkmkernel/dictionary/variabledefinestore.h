#pragma once
// The loaded variable definitions in load order: slots in one array sized before the load,
// found by full name through an open-addressed table of positions. A reload reuses the slots,
// and so the buffers of their texts.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kiv.dkmkernel/dictionary/variabledefine.h"

namespace kiv::dkmkernel {

class VariableDefineStore {
public:
    VariableDefineStore() = default;
    VariableDefineStore(const VariableDefineStore&) = delete;
    VariableDefineStore& operator=(const VariableDefineStore&) = delete;

    // Forgets every definition, with room for `expected` of the next load.
    void clear(std::size_t expected = 0);
    // A slot in its initial state after the stored definitions; `add` stores it, otherwise
    // the next call hands it out again.
    VariableDefine& next();
    // The full name of the slot `next` gave, final: hashed once for the look-up and the adds.
    // Called for every slot before those.
    void expect(const std::string& fullName);
    // find for the name `expect` was given, without hashing it again; none may be pending.
    const VariableDefine* findExpected(const std::string& fullName) const;
    // Stores the slot `next` gave under the full name `expect` was given unless a stored
    // definition has it, in one probe of the table: null when stored, else the definition that
    // has the name (the slot is not stored). None may be pending.
    const VariableDefine* addExpected();
    // Stores the slot `next` gave without asking whether its name is taken: its name enters
    // the table with the other pending ones at `indexPending`, until which find does not see
    // them. A probe of a large table each definition waits for memory; the pending ones are
    // probed in one run, their misses overlapping.
    void addPending();
    // Enters the pending definitions in the table in their order; false as soon as one's full
    // name is a definition's stored before it (the store is then to be cleared).
    bool indexPending();
    // Puts every slot that held an earlier load's definition back in its initial state.
    void releaseUnused();

    std::size_t size() const { return order_.size(); }
    const VariableDefine* at(std::size_t position) const {
        return position < order_.size() ? order_[position] : nullptr;
    }
    const VariableDefine* find(const std::string& fullName) const;
    // The stored definitions in full-name order.
    std::vector<const VariableDefine*> byFullName() const;

    // Puts a definition in its initial state, keeping the buffers of its texts.
    static void reset(VariableDefine& define);

private:
    VariableDefine* slot(std::size_t i);
    void grow();
    // Enters `define`, hashed `hash`, in the table at `position` unless its full name is
    // there: null when entered, else the definition there.
    const VariableDefine* index(std::size_t position, const VariableDefine* define,
                                std::size_t hash);
    void rehash(std::size_t buckets);
    const VariableDefine* find(const std::string& fullName, std::size_t hash) const;

    // Blocks of slots: the first sized for the expected count, more only when that was short.
    std::vector<std::unique_ptr<VariableDefine[]>> blocks_;
    std::vector<std::size_t> blockSizes_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;  // slots touched since they were last put back
    std::vector<VariableDefine*> order_;
    std::size_t indexed_ = 0;  // the definitions in the table, the first of order_
    // A stored definition's position + 1 (0: free) and the low half of its name's hash, so
    // that a probe reads one array.
    struct Bucket {
        uint32_t position = 0;
        uint32_t hash = 0;
    };
    std::vector<std::size_t> hashes_;  // of each stored full name
    std::vector<Bucket> buckets_;
    // The hash `expect` made for the slot `next` gave last.
    std::size_t expectedHash_ = 0;
};

}  // namespace kiv::dkmkernel
