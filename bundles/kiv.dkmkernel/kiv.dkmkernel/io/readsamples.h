#pragma once
// One read cycle's samples as they leave the channels: every variable's samples side by side in
// typed arrays, with one entry per variable (in the order taken). Cleared and filled again, the
// arrays keep their capacity.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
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
    std::size_t sampleCount() const {
        return std::apply([](const auto&... part) { return (part.size() + ...); }, parts_);
    }
    void clear() {
        std::apply([](auto&... part) { (part.clear(), ...); }, parts_);
        entries_.clear();
    }
    // Moves the samples and entries into `into`'s arrays, replacing what they held, and empties
    // these: each side keeps its own storage (the read cycle writes on into lines its own core
    // holds, instead of lines the merge thread read last, whose stores the next channel's claim
    // would wait for).
    void moveInto(ReadSamples& into) {
        moveParts(into, std::make_index_sequence<std::tuple_size_v<decltype(parts_)>>{});
        into.entries_ = entries_;
        clear();
    }

private:
    template <std::size_t... I>
    void moveParts(ReadSamples& into, std::index_sequence<I...>) {
        (movePart(std::get<I>(parts_), std::get<I>(into.parts_)), ...);
    }
    // Moved one by one; for a plain value type the library makes that one block copy.
    template <class Sample>
    static void movePart(std::vector<Sample>& from, std::vector<Sample>& into) {
        into.assign(std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }

    std::tuple<std::vector<IoSample<double>>, std::vector<IoSample<bool>>,
               std::vector<IoSample<int>>, std::vector<IoSample<unsigned int>>,
               std::vector<IoSample<std::string>>>
        parts_;
    std::vector<Entry> entries_;
};

}  // namespace io
}  // namespace kiv::dkmkernel
