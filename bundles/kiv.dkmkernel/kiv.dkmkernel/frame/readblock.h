#pragma once
// One read cycle's samples as the read thread hands them to the merger: every variable's samples
// side by side in typed arrays, with one vector per variable over them. The merger gives a
// block back when it is done with all of its vectors; a block filled again keeps its capacity,
// so a steady cycle allocates nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv.dkmkernel/frame/variablevector.h"
#include "kiv.dkmkernel/io/readsamples.h"

namespace kiv::dkmkernel {

class VariableQueue;

class ReadBlock;

// A variable's samples inside a read block.
class BlockVector final : public IVariableVector {
public:
    template <class T>
    BlockVector(ReadBlock* block, int variableIndex, int type,
                const std::vector<io::IoSample<T>>& store, std::size_t begin, std::size_t count)
        : IVariableVector(variableIndex, type, store.data() + begin, count), block_(block) {}
    ReadBlock* block() const { return block_; }

private:
    ReadBlock* block_;
};

class ReadBlock {
public:
    // Takes a read cycle's samples into the block's own storage; `samples` is left empty, with
    // its storage, for the next cycle. Only while the block is empty.
    void take(io::ReadSamples& samples) { samples.moveInto(samples_); }
    std::size_t vectorCount() const { return samples_.entries().size(); }
    bool isEmpty() const { return samples_.isEmpty(); }
    // Calls `f(vector, queue)` for every vector in the order taken (the vectors are made on
    // the first call, by the merger).
    template <class F>
    void forEachVector(F&& f) {
        const std::vector<io::ReadSamples::Entry>& entries = samples_.entries();
        const bool make = vectors_.empty();
        // Made in place, where they stay while the block is used.
        if (make) vectors_.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (make) build(entries[i]);
            f(vectors_[i], entries[i].queue);
        }
    }
    // Empties the block for the next cycle, keeping its storage.
    void clear() {
        samples_.clear();
        vectors_.clear();
        users_ = 0;
    }

    // The merger's count of the vectors it still uses or has yet to use.
    void setUsers(std::size_t count) { users_ = count; }
    void releaseUser() { --users_; }
    bool isUsed() const { return users_ > 0; }

private:
    template <class T>
    void build(const io::ReadSamples::Entry& entry, int type) {
        vectors_.emplace_back(this, entry.variableIndex, type, samples_.samples<T>(), entry.begin,
                              entry.count);
    }
    void build(const io::ReadSamples::Entry& entry) {
        switch (entry.type) {
            case 2:
                build<double>(entry, 2);
                break;
            case 3:
                build<bool>(entry, 3);
                break;
            case 4:
                build<int>(entry, 4);
                break;
            case 5:
                build<unsigned int>(entry, 5);
                break;
            default:  // an unknown type number is text, as the variables' own
                build<std::string>(entry, 6);
        }
    }

    io::ReadSamples samples_;
    std::vector<BlockVector> vectors_;
    std::size_t users_ = 0;
};

}  // namespace kiv::dkmkernel
