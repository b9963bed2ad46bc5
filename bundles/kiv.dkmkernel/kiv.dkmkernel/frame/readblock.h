#pragma once
// One read cycle's samples as the read thread hands them to the merger: every variable's samples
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
#include "kiv.dkmkernel/io/readsamples.h"

namespace kiv::dkmkernel {

class VariableQueue;

// A variable's samples inside a read block.
template <class T, int N>
class BlockVector final : public SampleVector<T, N, BlockVector<T, N>> {
public:
    BlockVector(int variableIndex, const std::vector<io::IoSample<T>>& store, std::size_t begin,
                std::size_t count)
        : SampleVector<T, N, BlockVector>(variableIndex, store.data() + begin, count),
          store_(&store),
          begin_(static_cast<uint32_t>(begin)) {}

    const io::IoSample<T>& sample(std::size_t i) const { return (*store_)[begin_ + i]; }

private:
    const std::vector<io::IoSample<T>>* store_;
    uint32_t begin_;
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
        build();
        uint32_t next[kParts] = {};
        for (const io::ReadSamples::Entry& entry : samples_.entries()) {
            const int part = partOf(entry.type);
            f(vectorAt(part, next[part]++), entry.queue);
        }
    }
    // Empties the block for the next cycle, keeping its storage.
    void clear() {
        samples_.clear();
        std::apply([](auto&... part) { (part.vectors.clear(), ...); }, parts_);
        built_ = 0;
        users_ = 0;
    }

    // The merger's count of the vectors it still uses or has yet to use.
    void setUsers(std::size_t count) { users_ = count; }
    void releaseUser() { --users_; }
    bool isUsed() const { return users_ > 0; }

private:
    static constexpr int kParts = 5;
    template <class T, int N>
    struct Part {
        std::vector<BlockVector<T, N>> vectors;
    };

    // The part of a value type number (an unknown one is the text part, as the variables').
    static int partOf(int type) { return type >= 2 && type <= 5 ? type - 2 : 4; }

    template <class T, int N>
    void build(const io::ReadSamples::Entry& entry) {
        std::get<Part<T, N>>(parts_).vectors.emplace_back(
            entry.variableIndex, samples_.samples<T>(), entry.begin, entry.count);
    }
    void build() {
        const std::vector<io::ReadSamples::Entry>& entries = samples_.entries();
        for (; built_ < entries.size(); ++built_) {
            const io::ReadSamples::Entry& entry = entries[built_];
            switch (partOf(entry.type)) {
                case 0:
                    build<double, 2>(entry);
                    break;
                case 1:
                    build<bool, 3>(entry);
                    break;
                case 2:
                    build<int, 4>(entry);
                    break;
                case 3:
                    build<unsigned int, 5>(entry);
                    break;
                default:
                    build<std::string, 6>(entry);
            }
        }
    }

    IVariableVector& vectorAt(int part, uint32_t index) {
        switch (part) {
            case 0:
                return std::get<Part<double, 2>>(parts_).vectors[index];
            case 1:
                return std::get<Part<bool, 3>>(parts_).vectors[index];
            case 2:
                return std::get<Part<int, 4>>(parts_).vectors[index];
            case 3:
                return std::get<Part<unsigned int, 5>>(parts_).vectors[index];
            default:
                return std::get<Part<std::string, 6>>(parts_).vectors[index];
        }
    }

    io::ReadSamples samples_;
    std::tuple<Part<double, 2>, Part<bool, 3>, Part<int, 4>, Part<unsigned int, 5>,
               Part<std::string, 6>>
        parts_;
    std::size_t built_ = 0;  // entries with their vector made
    std::size_t users_ = 0;
};

}  // namespace kiv::dkmkernel
