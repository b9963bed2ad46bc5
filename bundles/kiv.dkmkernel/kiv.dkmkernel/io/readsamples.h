#pragma once
// One read cycle's samples as they leave the channels: every variable's samples side by side in
// typed arrays, with one entry per variable (in the order taken). Cleared and filled again, the
// arrays keep their capacity; two of them swap their storage in constant time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "kiv.dkmkernel/io/iochannel.h"

namespace kiv::dkmkernel {

class VariableQueue;

namespace io {

class ReadSamples {
public:
    // A variable's samples: `count` of them from `begin` in its type's array.
    struct Entry {
        VariableQueue* queue;
        int variableIndex;
        int type;  // the value type number (2 double ... 6 string)
        uint32_t begin;
        uint32_t count;
    };

    template <class T>
    std::vector<IoSample<T>>& samples() {
        return std::get<std::vector<IoSample<T>>>(parts_);
    }
    template <class T>
    const std::vector<IoSample<T>>& samples() const {
        return std::get<std::vector<IoSample<T>>>(parts_);
    }

    // Records the samples appended to samples<T>() since `begin` as one variable's; none
    // appended adds nothing.
    template <class T>
    void close(VariableQueue* queue, int variableIndex, int type, std::size_t begin) {
        const std::size_t end = samples<T>().size();
        if (end == begin) return;
        // Filled in place: an entry built aside and copied in stalls on its own stores.
        Entry& entry = entries_.emplace_back();
        entry.queue = queue;
        entry.variableIndex = variableIndex;
        entry.type = type;
        entry.begin = static_cast<uint32_t>(begin);
        entry.count = static_cast<uint32_t>(end - begin);
    }
    const std::vector<Entry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.empty(); }
    void clear() {
        std::apply([](auto&... part) { (part.clear(), ...); }, parts_);
        entries_.clear();
    }
    void swap(ReadSamples& other) noexcept {
        parts_.swap(other.parts_);
        entries_.swap(other.entries_);
    }

private:
    std::tuple<std::vector<IoSample<double>>, std::vector<IoSample<bool>>,
               std::vector<IoSample<int>>, std::vector<IoSample<unsigned int>>,
               std::vector<IoSample<std::string>>>
        parts_;
    std::vector<Entry> entries_;
};

}  // namespace io
}  // namespace kiv::dkmkernel
