#pragma once
// One read cycle's samples as the read thread hands them to the merger: every variable's batch
// side by side in typed arrays, with one vector per variable over them. The merger gives a
// block back when it is done with all of its vectors; a block filled again keeps its capacity,
// so a steady cycle allocates nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kiv.dkmkernel/frame/variablevector.h"

namespace kiv::dkmkernel {

class VariableQueue;

// A variable's samples inside a read block.
template <class T, int N>
class BlockVector final : public SampleVector<T, N, BlockVector<T, N>> {
public:
    BlockVector(int variableIndex, const std::vector<io::IoSample<T>>& store, std::size_t begin,
                std::size_t count)
        : SampleVector<T, N, BlockVector>(variableIndex),
          store_(&store),
          begin_(static_cast<uint32_t>(begin)),
          count_(static_cast<uint32_t>(count)) {}

    std::size_t sampleCount() const { return count_; }
    const io::IoSample<T>& sample(std::size_t i) const { return (*store_)[begin_ + i]; }

private:
    const std::vector<io::IoSample<T>>* store_;
    uint32_t begin_;
    uint32_t count_;
};

class ReadBlock {
public:
    // Moves a variable's samples in for the variable's queue (`samples` keeps its capacity);
    // an empty batch adds nothing.
    template <class T, int N>
    void add(VariableQueue* queue, int variableIndex, std::vector<io::IoSample<T>>& samples) {
        if (samples.empty()) return;
        Part<T, N>& part = std::get<Part<T, N>>(parts_);
        const std::size_t begin = part.samples.size();
        for (io::IoSample<T>& sample : samples) part.samples.push_back(std::move(sample));
        order_.push_back({queue, N, static_cast<uint32_t>(part.vectors.size())});
        part.vectors.emplace_back(variableIndex, part.samples, begin, samples.size());
    }
    std::size_t vectorCount() const { return order_.size(); }
    bool isEmpty() const { return order_.empty(); }
    // Calls `f(vector, queue)` for every vector in the order added.
    template <class F>
    void forEachVector(F&& f) {
        for (const Added& added : order_) f(vectorAt(added), added.queue);
    }
    // Empties the block for the next cycle, keeping its storage.
    void clear() {
        std::apply([](auto&... part) { (part.clear(), ...); }, parts_);
        order_.clear();
        users_ = 0;
    }

    // The merger's count of the vectors it still uses or has yet to use.
    void setUsers(std::size_t count) { users_ = count; }
    void releaseUser() { --users_; }
    bool isUsed() const { return users_ > 0; }

private:
    template <class T, int N>
    struct Part {
        std::vector<io::IoSample<T>> samples;
        std::vector<BlockVector<T, N>> vectors;

        void clear() {
            samples.clear();
            vectors.clear();
        }
    };
    struct Added {
        VariableQueue* queue;
        int type;
        uint32_t index;  // in its type's vectors
    };

    IVariableVector& vectorAt(const Added& added) {
        switch (added.type) {
            case 2:
                return std::get<Part<double, 2>>(parts_).vectors[added.index];
            case 3:
                return std::get<Part<bool, 3>>(parts_).vectors[added.index];
            case 4:
                return std::get<Part<int, 4>>(parts_).vectors[added.index];
            case 5:
                return std::get<Part<unsigned int, 5>>(parts_).vectors[added.index];
            default:
                return std::get<Part<std::string, 6>>(parts_).vectors[added.index];
        }
    }

    std::tuple<Part<double, 2>, Part<bool, 3>, Part<int, 4>, Part<unsigned int, 5>,
               Part<std::string, 6>>
        parts_;
    std::vector<Added> order_;
    std::size_t users_ = 0;
};

}  // namespace kiv::dkmkernel
