// The application project's file operations: saving a 10,000-node project file (sort and
// write) against a stable sort of the names plus writing the same record unsorted (goal: within
// 1.2x); importing a tree of 10,000 small files against `cp -r` (within 1.2x); deleting it
// against std::filesystem::remove_all (within 1.1x).
//
// Last measured (release build, pinned to one core, median of three; shared, loaded machine, so
// rough):
// - a 10,000-node `.kprj` saved (the application project's keyed sort and write; against a
//   stable sort of the keys and the same record written unsorted): 26.5-42.2 ms against
//   22.2-35.8 ms (1.18-1.19x; goal 1.2x: met, narrowly). Profile: the writer the reference runs
//   too; the sort's keys read from the nodes' stores, a narrow name converted to wide.
// - 10,000 small files imported (`importFolderTree`; against `cp -r`): 437-482 ms against
//   424-429 ms (1.02-1.13x; goal 1.2x: met), from 553 ms against 428 ms; each file copied by the
//   kernel into a file made only where nothing is (no status call before).
// - the imported tree deleted (`deleteFolderTree`; against `std::filesystem::remove_all`):
//   189-206 ms against 188-199 ms (0.95-1.05x; goal 1.1x: met), from 253 ms against 212 ms;
//   each entry removed by its name inside its open folder.
// - 2026-12-31 (core 13 pinned, load 7-12, medians of three, three rounds; no change to the
//   sort or the writer): the save 18.0-18.9 ms against 8.94-9.93 ms (1.81-2.11x; goal 1.2x:
//   missed; 2.03x in the table's run). The reference got faster with the record writer (22-36 ms
//   when 1.19x was measured), the save less so. Split (temporary benchmarks, single runs):
//   `sortNodes` alone 3.6-4.0 ms (12.3 M instructions: the keys' map look-ups 30%, the name
//   compares 15%, the record sort's merge 17%); writing the sorted copy 15.2-16.3 ms, the same
//   copy written unsorted 11.2-14.0 ms, the reference's own record 9.3 ms. The write runs the
//   same 75.7 M instructions sorted or not (callgrind): what is left is memory, the sorted lists
//   visiting their records out of the order they were made in (a node is its record with its
//   store, and two heap blocks for each of its four wide texts), so even a free sort leaves
//   about 1.6x. What would move it lies outside the project code: wide texts held inline in the
//   record's block, or the record writer asking for the next sibling's memory ahead.
// - 2026-12-31, later (core 11 pinned, load 11-13, three runs, no change to either side): the
//   save 20.5-24.1 ms against 12.6-14.7 ms (1.63-1.71x; CPU 16.9-19.4 ms against 9.28-9.86 ms,
//   1.82-1.99x; goal 1.2x: missed). Callgrind, one save: `sortNodes` 12.3 M instructions (the
//   keys' two look-ups a child 4.5 M, the stable sort of the keys 3.2 M, the record sort's
//   merge with its compare per pair 3.1 M), the write 75.7 M on both sides. The sort's part
//   lies in the solution tree's order (solution/dircompare.cpp: both keys read in one walk of
//   the child's store, the ranked order put in place without the record sort's compares); the
//   rest, the memory of a copied tree visited in its sorted order, in the record.
//   2026-12-31, later (core 4 pinned, load 11-14, base and new alternately, three rounds,
//   medians of three): the save 22.9-23.8 ms against 12.0-13.2 ms (1.73-1.94x; goal 1.2x:
//   missed), base 23.0-27.1 ms against 14.4-18.8 ms (1.44-1.68x): the save itself a little
//   faster, the reference swinging more. Instructions (callgrind, one save): 88.0 M -> 86.1 M,
//   `sortNodes` 12.3 M -> 10.3 M (both keys read in one walk of each child's values, which
//   hold them in name order). Where the rest goes (temporary benchmarks, CPU medians of
//   three): the reference's record written 9.5-12.2 ms, the same record sorted and written
//   11.9-15.5 ms, a copy made into fresh memory 9.8-11.3 ms, a fresh build into the memory a
//   cleared document left 9.5-10.0 ms, but the copy this benchmark makes after clearing the
//   last one 16.1-21.3 ms unsorted and 17.0-21.6 ms sorted, for the same 75.7 M instructions:
//   the write waits on the memory of a record tree copied into the blocks its predecessor
//   freed, not on the order the sort leaves (1-2 ms) nor on the sort (3.0-4.1 ms). What
//   would move it lies in the runtime's copy and writer, or in making the
//   document as the designer does (loaded or built), not in the save.
//   2026-12-31, later (core 4 pinned, load 13-19, base and new alternately, five rounds,
//   medians of three): the save 22.2-27.4 ms against 17.8-24.2 ms (1.07-1.30x wall, CPU
//   1.08-1.32x; goal 1.2x: met in two rounds of five), base 24.4-42.6 ms against 15.8-27.8 ms
//   (1.32-1.88x wall, CPU 1.40-1.85x). Instructions (callgrind, one save): 85.9 M -> 89.3 M.
//   Cut: the record writer asks for the next siblings' memory ahead of their turn (the record
//   and its store three ahead, its text objects two ahead, their characters one ahead:
//   kiv/data/recordprefetch.h), so that its walk no longer waits for each node in turn. Found
//   on the way (temporary benchmarks, medians of three): writing a copy of the project costs
//   about what writing it sorted does (15.2 ms against 15.0 ms), against 12.0 ms for the
//   record it was copied from, for the same 75.7 M instructions: a copy's texts are shared
//   with its source, so its walk reads two heaps; the order the sort leaves is not the cause.
//   Tried and dropped: the same look-ahead in the sort's key reading (2.5-4.0 ms either way),
//   deeper look-ahead in the writer (eight, four and two siblings: no steady gain), the
//   children put in their places by taking each out and putting it back instead of the
//   record sort (`sortNodes` 10.2 M -> 10.7 M instructions: each move checks and renumbers).
//   What is left: the sort 2.5-4 ms against the reference's 0.5-1 ms for its keys (callgrind,
//   10.2 M instructions: the runtime's merge sort of the records with a call per compare
//   about 4.9 M, though the keys' stable sort, 3.2 M, has found every place already), and the
//   copy's walk over two heaps. A record sort that takes the places (a permutation) instead
//   of a compare would take most of the 4.9 M out; it is a change to the runtime's record
//   header.
//   2026-12-31, later (core 4 pinned, load 9-15 with a build running, base and new alternately,
//   seven rounds, medians of three): the save 21.3-32.3 ms against 20.2-24.6 ms (0.96-1.45x,
//   median 1.25x; goal 1.2x: met in three rounds of seven), base 22.7-32.4 ms against
//   19.5-24.9 ms (0.91-1.64x, median 1.34x): the machine's swing (several ms) hides most of the
//   cut, which callgrind shows: `sortNodes` 10.7 M -> 7.5 M instructions a save. Cut: the
//   ranked order put in place at once (`Record::reorderChildren`, a permutation checked and
//   applied in one pass) instead of the record sort's merge with a virtual compare per pair;
//   the record part is now 0.45 M. What is left in the sort: the stable sort of the keys
//   3.2 M (its name compares 2.4 M), reading the keys from each child's store 2.0 M; in the
//   save, the write's 75.7 M and the copy's walk over two heaps, as above.
//   2027-01-01 (core 10 pinned, load 3-12, base and new alternately in one process each,
//   eleven rounds, medians of three): the save 9.40-11.8 ms against 7.64-9.62 ms (1.19-1.39x
//   wall, median 1.24x; CPU 1.21-1.32x in the last six; goal 1.2x: met in one round of
//   eleven, missed at the median), base 10.2-12.3 ms against 7.50-9.41 ms (1.19-1.42x,
//   median 1.30x); the save itself faster in ten rounds of eleven (by 0.8 ms at the median). Cut:
//   the UTF-16 order compares in line up to the first character that differs (it was a call into
//   the runtime with a weight computed for every character pair); the key reading matches "name"
//   and "nodetype" without a library compare and reads a node type held as a 32-bit integer in
//   place; each key carries its folder flag and the weights of its name's first three characters in
//   one number, compared before the names (a name whose weights do not fit, beyond U+10FFFF, goes
//   by the names alone). `sortNodes` 7.53 M -> 4.94 M instructions a save. Split (temporary
//   benchmarks, medians of three, before the ranks): `sortNodes` alone 0.81-0.96 ms, writing the
//   sorted copy 9.3 ms against ~8.2 ms for the reference's write of the record it was copied from.
//   Left: reading the keys (the three values up to "nodetype", two tree steps each, with the
//   order check and the ranks ~2.2 M), the stable sort's merges 1.0 M, the children put in
//   place 0.34 M; the write's wait on a copy made into the blocks its predecessor freed, its
//   texts shared with the source (about 1 ms), in the runtime's copy, not the save
// - 10,000 small files imported, 2026-12-31 (core 4 pinned, load 12-19, alternately, three
//   rounds): 458-470 ms against `cp -r` at 443-472 ms (0.97-1.06x; goal 1.2x: met); base
//   491-570 ms against 454-480 ms (1.02-1.24x). Cut: each file is opened and made by its name
//   inside descriptors of its source and target folders (the kernel walks each folder's path
//   once instead of twice a file), and the source's status flags are set in one call instead
//   of read and set (one system call a file less). Left: the kernel's file creation and copy,
//   as for `cp -r`.
// - import and delete, 2026-12-31, last (core 11 pinned, load 7-12, medians of three): the file
//   copy and the folder listing on open folder handles moved from the deploy kit into the
//   runtime's platform layer (`platform/openfolder.h`), no change to what they do: import
//   267-314 ms against `cp -r` at 295-302 ms (0.90-1.04x; base 299 ms against 356 ms, 0.84x),
//   delete 145-146 ms against `remove_all` at 142-153 ms (0.95-1.03x; base 154 ms against 156
//   ms, 0.99x). Goals 1.2x and 1.1x: met, within the noise of the file system. Left as above.
// - 2027-01-01 (core 10 pinned, load 5-10, medians of three; no change to the save): the save
//   9.89-11.9 ms against 7.76-8.78 ms (1.19-1.36x; goal 1.2x: met at load 5, missed at load
//   9-10); import 286-290 ms against `cp -r` at 285-297 ms, delete 138-146 ms against
//   `remove_all` at 137-154 ms: met. Split (temporary benchmarks, medians of three, several
//   runs): `sortNodes` alone 0.50-1.05 ms for 4.94 M instructions, against 0.23-0.25 ms for the
//   reference's stable sort of the keys at 3.85 M (callgrind): the sort waits on the memory of
//   the 10,100 records, stores and shared texts it reads the keys from, not on its instructions;
//   the copy written after the sort 8.5-9.3 ms, unsorted 9.0-10.1 ms, the record it was copied
//   from 7.5-8.7 ms, for the same instructions. Tried and dropped: the writer's sibling look-ahead
//   (kiv/data/recordprefetch.h) in the key reading: `sortNodes` 0.80-1.11 -> 1.10-1.43 ms, the
//   save no better; a look-ahead of the keys' own memory (the record's block eight children
//   ahead, the name's text object four ahead, its characters two ahead: the three loads that miss
//   in the key reading, by perf annotate): `sortNodes` 0.54-1.91 -> 0.52-0.98 ms (faster in seven
//   of nine alternating rounds) for 4.94 M -> 6.30 M instructions, the save within the noise
//   (load 9-14). Left: the write of a copy whose texts live with its source (about 1 ms) and
//   the sort's memory (0.3-0.8 ms), both in the runtime's records rather than in the save.
// - 2027-01-01, later (core 8 pinned, load 4-7, base and new alternately, sixteen rounds,
//   medians of three): the save 8.93-10.4 ms against 7.17-8.91 ms (1.05-1.31x, median 1.17x;
//   goal 1.2x: met in eleven rounds of sixteen), base 8.96-12.3 ms against 7.21-10.2 ms
//   (1.06-1.39x, median 1.23x); the save itself about 1 ms faster at the median. Cut: the sort
//   reads a list's keys in passes, each asking for the memory the next one reads (the
//   children's blocks eight ahead while the keys are read, every name's text object as it is
//   found, then all their characters before the ranks), so that the children's misses overlap;
//   the ranked keys are sorted as (rank, place) pairs side by side instead of places compared
//   through the keys. `sortNodes` alone (temporary benchmark, medians of three) 0.71-1.00 ms ->
//   0.41-0.58 ms, instructions 4.96 M -> 5.01 M a save (callgrind). Tried and dropped: the
//   blocks four, sixteen or 32 ahead (no steady change), the characters asked for four keys
//   behind in the same pass instead of a pass of their own (0.43-0.50 -> 0.47-0.60 ms). Found
//   on the way (temporary benchmarks, one process, medians of three): the write of the same
//   tree swings with where its texts lie: the source written 10.3-10.5 ms, a copy of it
//   9.1-9.2 ms, the same copy once each of its texts is made its own (after the copy, in walk
//   order) 8.1-8.3 ms, and in another run the source fastest (7.8 ms against 10.1 ms for the
//   copy): the write waits on its texts' memory in the order the walk visits them, which the
//   heap's state decides, not the save. Left: the sort's instructions (5.0 M against the
//   reference's 3.85 M: the key reading's walk of each child's map to "nodetype" about 100 a
//   child, the out-of-line child and count calls, the children put in place 0.34 M) and the
//   write's wait on a copy's shared texts (about 1 ms, in the runtime's copy).
// - 2027-01-01, last (core 8 pinned, load 2-4, base and new alternately, ten rounds, medians
//   of three): the save 5.39-7.81 ms against 5.49-8.15 ms (0.86-1.25x, median 0.97x; goal
//   1.2x: met in nine rounds of ten), base 7.84-9.87 ms against 6.26-8.27 ms (1.08-1.55x,
//   median 1.24x); import 245 ms against `cp -r` at 259 ms (0.95x), delete 131 ms against
//   `remove_all` at 138 ms (0.95x): met. Found (a temporary benchmark counting minor faults
//   around each step): the save's write took 854 page faults a save, the reference's none: the
//   untimed clear of the last copy gives the heap's top back to the system, so the write's text,
//   grown by doubling to 2 MB, and its copy into a byte array for the file came from fresh pages
//   every time. Cut: a record file is written from one buffer (the mark, then the text, no copy
//   into a byte array), which the thread keeps with its room (up to 4 MB) for its next record
//   file: no fault in the save's write, and the reference's write loses the copy. Instructions
//   (callgrind, one save in a fresh process): sort and write 84.0 M -> 82.4 M, the reference's
//   write 79.0 M -> 77.4 M. Left: the sort (0.4-0.6 ms against 0.23 ms, as above), the
//   write's wait on a copy's shared texts, and the file's two fsyncs (about 1.2 ms of the wall
//   time on both sides).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "copytree.h"
#include "kiv.designer/project/projectdocument.h"
#include "kiv.designer/project/projectimport.h"
#include "kiv.designer/solution/dircompare.h"
#include "kiv/data/record.h"
#include "kivdeploy/filedeletion.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* name) {
    return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
}

// 100 folders of 100 module nodes each, every list in reverse order.
void buildUnsortedProject(kiv::data::Record& document) {
    kiv::designer::initProjectTree(document, L"P");
    kiv::data::Record& project = document.at(0u);
    for (int f = 99; f >= 0; --f) {
        const std::wstring folder = L"d" + std::to_wstring(f);
        kiv::data::Record& node = kiv::designer::appendFolderNode(project, L"P", folder);
        for (int i = 99; i >= 0; --i) {
            kiv::designer::appendFileNode(node, L"P/" + folder, L"f" + std::to_wstring(i) + L".jm");
        }
    }
}

void BM_SaveProjectFile(benchmark::State& state) {
    kiv::data::Record unsorted;
    buildUnsortedProject(unsorted);
    const fs::path folder = scratch("projectsave_bench");
    fs::create_directories(folder);
    const std::wstring file = (folder / "P.kprj").wstring();
    kiv::data::Record document;  // freed outside the timed part
    for (auto _ : state) {
        state.PauseTiming();
        document.clear();
        document.copyFrom(unsorted, true);
        state.ResumeTiming();
        kiv::designer::sortNodes(document);
        if (!document.writeToRecordFile(file)) state.SkipWithError("write failed");
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveProjectFile)->Unit(benchmark::kMillisecond);

void BM_StableSortKeysAndWrite(benchmark::State& state) {
    kiv::data::Record unsorted;
    buildUnsortedProject(unsorted);
    std::vector<std::vector<std::wstring>> lists;
    const kiv::data::Record& project = unsorted.const_at(0u);
    std::vector<std::wstring> top;
    for (unsigned int f = 0; f < project.count(); ++f) {
        const kiv::data::Record& node = project.const_at(f);
        top.push_back(kiv::designer::nodeText(node, "name"));
        std::vector<std::wstring> names;
        for (unsigned int i = 0; i < node.count(); ++i) {
            names.push_back(kiv::designer::nodeText(node.const_at(i), "name"));
        }
        lists.push_back(names);
    }
    lists.push_back(top);
    const fs::path folder = scratch("projectsort_bench");
    fs::create_directories(folder);
    const std::wstring file = (folder / "P.kprj").wstring();
    std::vector<std::vector<std::wstring>> keys;
    for (auto _ : state) {
        state.PauseTiming();
        keys = lists;
        state.ResumeTiming();
        for (auto& names : keys) std::stable_sort(names.begin(), names.end());
        if (!unsorted.writeToRecordFile(file)) state.SkipWithError("write failed");
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_StableSortKeysAndWrite)->Unit(benchmark::kMillisecond);

// 100 folders of 100 small files.
void writeSmallTree(const fs::path& root) {
    for (int f = 0; f < 100; ++f) {
        const fs::path at = root / ("d" + std::to_string(f));
        fs::create_directories(at);
        for (int i = 0; i < 100; ++i)
            std::ofstream(at / ("f" + std::to_string(i) + ".jm")) << "m\n";
    }
}

void BM_ImportFolderTree(benchmark::State& state) {
    const fs::path root = scratch("projectimport_bench");
    writeSmallTree(root / "src");
    const std::wstring work = (root / "work").wstring();
    int round = 0;
    for (auto _ : state) {
        const std::wstring project = L"P" + std::to_wstring(round++);
        kiv::data::Record document;
        kiv::designer::initProjectTree(document, project);
        if (!kiv::designer::importFolderTree(work, project, document.at(0u),
                                             (root / "src").wstring(), nullptr)) {
            state.SkipWithError("import failed");
        }
    }
    fs::remove_all(root);
}
BENCHMARK(BM_ImportFolderTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CpRecursiveTree(benchmark::State& state) {
    const fs::path root = scratch("projectcp_bench");
    writeSmallTree(root / "src");
    const std::string from = (root / "src").string();
    int round = 0;
    for (auto _ : state) {
        const fs::path to = root / "work" / ("P" + std::to_string(round++));
        fs::create_directories(to);
        if (!benchsupport::copyTreeWithCp(from, (to / "src").string())) {
            state.SkipWithError("cp not started");
            break;
        }
    }
    fs::remove_all(root);
}
BENCHMARK(BM_CpRecursiveTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteFolderTree(benchmark::State& state) {
    const fs::path root = scratch("projectdelete_bench");
    for (auto _ : state) {
        state.PauseTiming();
        writeSmallTree(root / "tree");
        state.ResumeTiming();
        if (!kiv::deploy::deleteFolderTree((root / "tree").wstring(), false, nullptr,
                                           kiv::deploy::HiddenEntries::Remove)) {
            state.SkipWithError("delete failed");
        }
    }
    fs::remove_all(root);
}
BENCHMARK(BM_DeleteFolderTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RemoveAll(benchmark::State& state) {
    const fs::path root = scratch("projectremoveall_bench");
    for (auto _ : state) {
        state.PauseTiming();
        writeSmallTree(root / "tree");
        state.ResumeTiming();
        fs::remove_all(root / "tree");
    }
    fs::remove_all(root);
}
BENCHMARK(BM_RemoveAll)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
