// The function model:
// - painting 300 parts and 600 connectors at zoom 1 and 0.3, against a bare QPainter drawing
//   the same rectangles, texts and lines into the same image (goal: within 1.5x, under 16 ms);
// - writing a 500-part model with 1,000 connectors into a module definition, against
//   Record::copyFrom of a record tree of the same size (goal: within 3x);
// - loading a 500-part module with 1,000 connectors from its file into the model, against
//   kiv::loadModuleFile of the same file alone (goal: within 4x);
// - the connector hit test of one pointer move over 2,000 connectors, against a bare loop of
//   kiv::geo::distancePtoSegment over the same segments (goal: within 1.2x); the pointer is
//   near no connector, so the hit test looks at every one.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - painting 300 parts and 600 connectors at zoom 1 / 0.3 (`ds::Model::paint`; against a bare
//   `QPainter` drawing the same rectangles, texts and lines): 20-27 / 17.5-31 ms against 16-28 /
//   16-21 ms on a loaded machine (1.0-1.3x / 1.1-1.5x; zoom 0.3 was 2.1x, 25.4 ms against 11.9
//   ms, while drawText laid out the captions and the clipped or right-aligned port names on
//   every paint; scaled texts now come from lines kept per text and font and placed as drawText
//   places them); goal 1.5x and 16 ms: ratio met at both zooms, 16 ms missed while the
//   reference alone takes about as long; left at zoom 0.3: glyph drawing of the kept lines
//   (which the reference does too) 27%, port symbols 12%, connectors 15%, the kept grid image 7%.
//   2026-12-30 again (pinned, load 10-20): 15.6-16.6 ms at zoom 0.3 against 11.1-13.1 ms
//   (1.2-1.5x), 17.7-19.2 ms at zoom 1 against 15.0-16.2 ms; one paint at 0.3 is 129M
//   instructions: the glyphs of the kept lines 32%, and inside them the clip each port name
//   needs (its line box is taller than its row) 22% of the paint, as the raster engine builds a
//   zeroed line table of the canvas's height for every clip a glyph is blitted through;
//   connectors 21%, port symbols 11%. Drawing the four shadow lines in one call gave the same
//   pixels and saved 0.2% of the instructions: not kept.
//   2026-12-30, parts, groups, connector lines and labels that cannot reach the shown pixels
//   (the device, the canvas's exposed rectangle, the painter's clip) are no longer drawn; at
//   zoom 1 the 1920x1080 canvas shows about 70 of the 300 parts (pinned, load 8-9, medians of
//   three alternating with the previous build): 14.5-14.7 -> 10.3-10.4 ms against 13.8-14.1 ms
//   (0.75x), about 100M -> 63M instructions a paint (glyphs of the shown parts 41%); 0.3 shows
//   every part and is unchanged, 14.4-14.6 ms against 11.7-11.9 ms (1.2-1.25x); goal met at
//   both zooms. Left at 0.3 as above: dropping the clip of a port name whose glyphs lie inside
//   its row by two device pixels never applies there (a row is 4 device pixels high), and with
//   a smaller margin the pixels are no longer sure to match drawText's
//   2026-12-31, unscaled part outlines and shadow lines filled as the rectangles of pixels the line
//   stroker gives them (a filled rectangle blends a run a row; the stroker stepped and blended
//   pixel by pixel: about 65K instructions an outline, 85K a part's shadow); pinned, load 8-11,
//   three runs alternating with the previous build: zoom 1 12.4-14.0 -> 8.1-10.2 ms against
//   14.1-15.6 / 14.2-15.1 ms (0.55-0.68x), callgrind roughly 45.7M -> 37.2M instructions a paint;
//   zoom 0.3 unchanged, 13.8-15.4 ms against 10.6-14.2 ms (scaled, the lines stay with the
//   stroker). Goal 1.5x and 16 ms at zoom 1: met with room. Left at zoom 1: glyphs 40% of the
//   instructions (port names clipped to their rows, each clip a zeroed line table of the canvas's
//   height, 12%), the interface column's gradient 9% (kept as an image, it saved those instructions
//   and no time: not kept), port and toggle symbols 9%, connectors 4%
// - module definition of 500 parts and 1,000 connectors (`ds::Model::writeModule`; against
//   `Record::copyFrom` of the written tree): 1.7x its time (3.3 ms); goal 3x: met
// - loading a module of 500 parts and 1,000 connectors from its file (`kiv::loadModuleFile` +
//   `ds::Model::load`; against `kiv::loadModuleFile` alone): 10.5-18.8 ms against 1.9-2.6 ms
//   (5.0-8.6x on a machine at load 8-12, alternating with the previous build at 14.1-25.7 ms;
//   43.1M instructions an iteration before, 36.7M after, the file alone 17.8M with its
//   record's deletion) since port map entries move without touching reference counts, stored
//   connectors are read in one pass and their joined ports kept in a flat table, a connector
//   end takes the anchor its check found and a type whose definition kept its port sections
//   takes the previous load's sections again; 36.9M since captions are built whole again
//   (12.7-14.3 ms against 2.3-3.5 ms at load 10-12); goal 4x: missed. Of the load's 18.9M
//   instructions: making the parts 7.5M (layout 2.0M, taking the kept sections 0.9M,
//   registering them 0.9M), joining the stored connectors 5.5M (making the connectors 3.2M,
//   finding the signal ports 0.9M), clearing the previous model 3.3M (handing the sections on
//   1.9M), deleting the replaced parts at the end 1.0M, layouts 1.0M; malloc and free a quarter
//   of the loop, and the load runs at about half the file's instructions per cycle (records,
//   maps and anchors spread over the heap).
//   2026-12-30 again: the load alone 18.8M -> 17.6M instructions (callgrind, steady reloads)
//   and its simulated misses of a 1 MB last-level cache 153K -> 129-136K, since a part starts
//   where its stored layout puts it and takes the kept sections of the part it replaces (so
//   that neither its making nor loadLayouts moves its anchors), stored connectors find parts
//   in a flat name table and signal ports at the place found in an earlier part of the same
//   sections, parts entered and layouts read in name order skip the map search; wall time
//   (pinned, load 7-20, alternating with the previous build): 7.0-17.7 ms against 1.7-3.2 ms
//   (3.7-6.4x; the previous build 6.8-19.8 ms, 3.6-7.6x), too noisy to show the gain; goal 4x:
//   missed. Left (wall samples of the loop): joining the stored connectors 19%, making the
//   parts 19% (port sections 10%, layout 7%), clearing the previous model 12.5% (handing the
//   sections and layouts on 6.6%), deleting the replaced parts 4.6%, against the file's 25%;
//   the load is bound by memory, about 130K cache lines it touches cold per reload (the
//   anchors of every part, the records of every port a connector names, the replaced parts
//   and connectors), and by malloc and free (about 21K allocations a reload).
//   2026-12-30, the kept port sections no longer reserved for every part per type: the loads
//   of one benchmark run 88,433,266 -> 88,424,838 instructions (callgrind, -0.01%), so the
//   reserve gained nothing; a module of 2,000 parts over 300 types no longer reserves about
//   600K kept sets on a reload.
//   2026-12-30, a reloaded part takes the kept sections of the part of its name (a file listing
//   parts out of name order handed each part another's sections and anchors): same work here,
//   as the written file lists them in name order (the model's part of a steady reload 11.90M ->
//   11.99M instructions without the stored layouts and connectors, for the names kept);
//   wall (pinned, load 8-9, alternating): 7.16-7.31 ms against 2.45-2.49 ms (2.9-3.0x; the
//   previous build 7.22-7.25 ms against 2.47-2.49 ms); goal 4x met at this load, missed at
//   load 10-20 before. Left as above; joining the 1,000 stored connectors is 3.2K instructions
//   each (making the connector record and its id 0.6K, checking either end 1.9K)
//   2026-12-31, the kept sets of each type keep their room for the next reload (they were grown
//   again on every reload, each growth above 1 KB making malloc consolidate its fast bins):
//   clearing the model 3.97M -> 3.56M instructions a load, the consolidations malloc starts in a
//   load 14 -> 9 (the others: the registry's child list growing twice, the file's read and parse,
//   one free in the clear); wall (pinned, load 8-11, three runs alternating with the previous
//   build): 6.9-9.2 ms against 1.77-1.88 ms (3.9-4.9x; the previous build 7.0-9.1 ms against
//   1.77-2.01 ms, 4.0-5.0x), within the noise. Goal 4x: missed at this load. Left (perf samples of
//   the loop): malloc and free about 22% (_int_malloc 7.6%, unlink_chunk 6.1%, consolidation 4.2%,
//   _int_free 2.4%), the file's parse 5% (the reference's own), property and child look-ups of
//   records 7% (findProperty 3.7%, const_at 3%), reference counts 3.7%, record deletion 5%,
//   loadConnections 2.7%, anchor maps 3.9%; bound by memory as above
// - connector hit test of one pointer move over 2,000 connectors (`ds::Model::hitTestConnector`;
//   against a bare loop of `kiv::geo::distancePtoSegment` over the same segments): 42.2 us against
//   40.8 us (1.03x); goal 1.2x: met; median of three, release build with the test bundles
//   2026-12-31, a line whose box lies more than the reach from the pointer on either axis is passed
//   over without measuring its distance (same connector found, see the input test); pinned, load
//   8-11, three runs alternating with the previous build: 23.3-27.0 -> 3.2-3.4 us against 20.7-24.8
//   / 20.7-21.6 us (1.08-1.30x -> 0.15-0.16x), 191K -> 34.5K instructions a move (callgrind). Goal
//   1.2x: met. Left: the walk over 2,000 connectors, a cache line each
// - loading a module of 500 parts, 2026-12-31, no change of its own (one core pinned, load 16-17):
//   8.59 ms against 1.88 ms (4.6x); goal 4x: missed. perf of the loop: the record text parse 8.8%
//   (the reference's own), malloc and free about 21% (_int_malloc 8.1%, unlink_chunk 4.3%,
//   malloc_consolidate 2.8%, _int_free 2.9%), memcmp 4.6%, findProperty 3.1%, loadConnections
//   2.7%: bound by memory and the allocator, as above
// - loading a module of 500 parts, 2026-12-31, later, no change of its own (core 7 pinned, three
//   loops spinning on cores 8-10, load 15-19, medians of three, three rounds): 12.0-19.5 ms
//   against 2.10-3.91 ms (4.8-8.3x); goal 4x: missed. perf (DWARF call graphs) of the loop: the
//   file's parse 17% and read 7.3% (the reference's own; 3% of the read is malloc consolidating
//   the fast bins the previous reload's frees left, as its buffer is the first large block after
//   them), making the parts 20% (port sections kept and taken 10.6%, layout 7%), joining the
//   stored connectors 18% (making them 7%), clearing the previous model 14%, deleting the
//   replaced parts at the end 3.9%; what is left is the parts and connectors made and freed
//   again on every reload (a part of the same name and kind kept whole would be the next step)
// - loading a module of 500 parts, 2026-12-31, a reload takes an inner component whose port
//   sections nobody changed over whole (the same Part, made again as a first load makes it: its
//   look, flags, group, bindings and connectors dropped, a fresh id, laid out again with its side
//   ports and anchors), and a connector between two such parts is made again of itself when the
//   module joins the same ports (fresh id, its ends checked again); a first load is unchanged
//   (72.6M instructions in ds::Model::load, callgrind). Steady reloads (callgrind, ds::Model::load
//   alone): 8.69M -> 6.47M instructions, its simulated 1 MB last-level misses 58K -> 57K. Wall
//   (core 3 pinned, load 4-8, the whole benchmark binary run as scripts/bench.sh runs it, medians
//   of three, nine rounds alternating with the previous build): 5.3-8.3 ms against 1.78-2.51 ms
//   (3.0-4.3x; the previous build 6.7-16.1 ms against 1.81-3.59 ms, 3.6-7.5x); goal 4x: met in
//   six rounds of nine (the previous build in one). Left (the load's phases timed inside a steady
//   reload, load 4): making the parts 2.0 ms (the kept ones 4 us each: relayout 1.0M instructions,
//   registering them again in the registry 0.5M, the class's look-up by name 0.2M, and the misses
//   of touching every part's records again), joining the 1,000 stored connectors 1.5 ms (their ends
//   checked as before, signal ports found by name and type), clearing the previous model 0.75 ms
//   (the registry's 500 entries freed and made again), layouts 0.3 ms; the file's parse runs
//   at 1.8-1.9 ms in the loop against 1.5-1.7 ms alone, and its record's deletion 0.4 against 0.3
//   ms (the heap the model leaves). A first load is still about 72.6M instructions, two thirds of
//   them copying the class's port sections into each part (Record::clone, in the runtime)
// - painting at zoom 0.3, 2026-12-31, no change of its own (same runs as above): 13.4-17.6 ms
//   against 10.6-13.6 ms (1.1-1.5x, one run of 25.5 ms; the previous build 14.3-23.6 ms
//   against 10.5-15.7 ms); goal 1.5x and 16 ms: ratio met, 16 ms met in about half the rounds,
//   no clear margin on this machine. Left as above: the clip of each port name (a zeroed line table
//   of the canvas's height a clip)
// - painting at zoom 0.3 and loading, 2026-12-31, later: the table's 2.20x (28 ms against 12.7 ms)
//   was the loaded machine, not the last round (which changed no paint code): the build at main's
//   head, core 3 pinned, load 7-7.6, medians of three, three rounds alternating with this branch:
//   zoom 0.3 15.5-16.4 ms against 11.3-12.3 ms (1.33-1.39x), this branch 15.2-16.6 ms against
//   11.1-11.5 ms (1.37-1.44x); zoom 1 9.4-13.3 ms against 15.1-18.0 ms. Goal 1.5x met, 16 ms met in
//   four runs of six (16.0 ms in two of them), no clear margin. A steady paint at 0.3 is 130.0M
//   instructions (callgrind, one paint dumped after the kept grid and lines exist): the port names'
//   glyphs through their clips 40% (half of it calloc and memset of each clip's line table, which
//   callgrind counts a byte an instruction for `rep stosb`; perf puts memset at 1.9% of the wall
//   time), connectors 21% (the reference draws the same lines), port and toggle symbols 11%, the
//   scaled shadow lines and outlines 15% (1,204 shadow lines 11.1M, 301 outlines 8.4M: the stroker,
//   fainter by the pen's scaled width, so a filled rectangle would need its coverage's rounding),
//   captions 13%; perf's wall profile is flat (72% inside Qt's raster engine, the kept grid image's
//   copy 6%). Load: the reload's clear takes the room for the parts and connectors it keeps before
//   it hands any on, and each part leaves the map as it is handed on (a failed allocation half way
//   freed a part or connector twice); steady reloads 12.51-12.53M -> 12.54M instructions in
//   ds::Model::load (callgrind); wall 6.6-8.5 ms against 1.9-2.3 ms (3.2-4.3x; this branch 6.0-8.0
//   ms against 1.8-1.9 ms, 3.1-4.2x). Goal 4x: met in two rounds of three, no clear margin. Left
//   for the load as above (parts made again, connectors' ends checked, the registry made again)
// - painting at zoom 0.3 and loading, 2026-12-31, last: scaled port names and captions are copied
//   from images kept per text, rectangle size, scale, pen colour and fraction of a device pixel:
//   the image keeps which pixels the glyphs cover and, per opaque colour found under all of them,
//   those pixels as the glyphs left them over it, so the copy gives drawText's pixels exactly (the
//   paint test sweeps texts over positions, colours and backgrounds against drawText: no pixel
//   differs); text over anything but one colour is drawn as before. A steady paint at 0.3 129.7M
//   -> 83.5M instructions (callgrind, one paint dumped after the kept images exist). And a part a
//   reload keeps whole whose record, expansion, size and fonts are those of its last layout is
//   only moved, not laid out again: steady reloads 12.57-12.63M -> 10.71-10.80M instructions in
//   ds::Model::load. Wall (core 10 pinned, load 9-13, medians of three, three rounds alternating
//   with the previous build): zoom 0.3 12.4-14.0 ms against 11.5-21.5 ms (0.6-1.2x; the previous
//   build 15.2-24.9 ms against 10.5-11.4 ms, 1.3-2.2x); zoom 1 10.1-11.6 ms against 16.4-16.7 ms;
//   load 5.9-9.0 ms against 1.90-2.06 ms (3.1-4.5x; the previous build 6.5-8.7 ms against
//   1.87-1.91 ms, 3.5-4.6x). Goal 1.5x and 16 ms at zoom 0.3: met with room; load 4x: met in two
//   rounds of three, still no clear margin on this machine.
//   Later the same day, the scaled shadow lines and part outlines are copied from images kept per
//   pen, scale and the ends' fractions of a device pixel (a thin line without antialiasing blends
//   each pixel it steps on once at one coverage, which a premultiplied copy blends alike over any
//   background; the paint test sweeps lines and outlines over a background of a colour a pixel
//   against drawLine and drawRect: no pixel differs; outlines under 3 device pixels, clipped or
//   near the edges are stroked as before): a steady paint at 0.3 83.5M -> 69.5M instructions
//   (129.7M before both). Wall (core 10 pinned, load 12-14, three rounds alternating with the
//   build before the kept texts): zoom 0.3 17.0-21.0 ms against 16.4-22.5 ms (0.86-1.04x; that
//   build 30.1-31.7 ms against 22.7-23.0 ms, 1.31-1.38x), i.e. at this load the reference alone
//   takes 16-23 ms; load 8.7-16.6 ms against 2.2-4.4 ms (3.8-3.9x; that build 13.1-14.8 ms
//   against 3.7-4.8 ms, 2.8-4.0x); again at load 20: zoom 0.3 18.7-20.3 ms against 17.9-21.6 ms
//   (0.94-1.09x; that build 16.5-28.0 ms against 13.7-22.1 ms), load 9.2-12.3 ms against
//   3.8-4.1 ms, 2.2-3.3x (that build 3.2-3.4x). Goal 1.5x: met with room at both loads; 16 ms: the
//   reference alone is over it at these loads, so only the instructions (-46% a paint) show the
//   margin, and at load 9-13 with the texts kept alone (83.5M) the paint was 12.4-14.0 ms. Left at
//   zoom 0.3 (callgrind of the 69.5M): connectors 38% (the reference draws the same lines), port
//   and toggle symbols 21% (the stroked and filled polygons), the copies of the kept images 15%
//   (3,005 drawImage calls a paint, about 3K instructions each, most of it the engine's state), the
//   texts' look-ups 11%, the shadows' and outlines' look-ups 11%. Left for the load (callgrind of
//   the 10.7M): joining the stored connectors 40% (making them 23%, checking their ends 7%), taking
//   the kept parts over 21% (registering them again 7.6%), the clear 11%, layouts 6%
// - the kept images of texts, shadows and outlines above were taken out again the same day (the
//   reload's kept part only moved stays): in a widget at an offset, and for captions further
//   than about 300 device pixels from the origin, the raster engine draws the same text or line
//   a pixel differently by position, so a kept copy differed from direct drawing (some 1,500
//   caption pixels and 2,200 outline pixels in a 6 x 4 grid of parts at zoom 0.7), and the copy's
//   reset transform dropped a painter's window and viewport. Zoom 0.3 is back at the figures
//   before them (1.3-1.4x, 15-17 ms). Left: as before them; a cache would have to key on the
//   device position's effect on the engine, or draw texts through glyph runs of our own
// - loading a module of 500 parts, 2026-12-31, last: the reload's clear marks the parts it keeps
//   whole on the parts themselves (a flag that goes when the part starts over) instead of a list
//   in the parts' order and a sorted copy of it searched for each connector's ends (holding the
//   sorted list alone and searching it for the parts too cost 0.1M instructions a reload), and
//   a clear that fails after the connectors went empties the connector lists of the parts still
//   in the model. Steady reloads (callgrind, ds::Model::load alone): 10.73M -> 10.50M
//   instructions (the sort and the 2,000 searches gone); a first load 75.4M either way. Wall
//   (core 11 pinned, load 5-9, medians of three): 2.13-2.16 ms against 0.85 ms for the file
//   alone (2.5x; the build before 3.70 ms against 0.96 ms at load 9, 3.9x); goal 4x: met. Left
//   (callgrind of the 10.50M): joining the stored connectors 41% (making them 23%, checking their
//   ends 7%), taking the kept parts over 22% (starting over 11%, entering them 11%, registering
//   them 8%), the clear 9% (handing the parts on 5% of it), layouts 6%
// - loading a module of 500 parts, 2027-01-01: steady reloads (callgrind, ds::Model::load alone,
//   ten reloads after two) 10.28M -> 8.21M instructions. Cut: the class of a run of parts of one
//   class looked up once (a bundle look-up a part, 0.35M), the kept part's port source compared
//   piece by piece instead of made as a text (0.2M), its built values, each stored part's values
//   (component, feature, fromslot) and each stored layout's (path, x, y, expand; read by the
//   parts' start places and by loadLayouts) read in one walk of their properties instead of a
//   look-up and a copy each, the type's sections asked last taken first (0.14M), a port's kind
//   told without a validity check per section, scene names without a library compare, a kept
//   connector's type assigned into its own room instead of a fresh text. Wall (core 9 pinned,
//   load 6-9, medians of three, ten rounds alternating with the build at a55039ba, the first four
//   before the stored places and scene names): 1.91-3.75 ms against 0.90-0.99 ms for the file
//   alone (2.1-3.8x; 2.1x in the three calmest rounds), the previous build 2.22-6.31 ms against
//   0.88-0.99 ms (2.3-6.8x; 2.3-2.4x in the calmest). Goal 4x: met in every round, the previous
//   build in six of ten. Paint unchanged (zoom 1 3.7-4.6 ms against 6.9-7.8 ms; zoom 0.3 9.0-11.1
//   ms against 7.4-8.4 ms, 1.2-1.35x; goal 1.5x met). Left (callgrind of the 8.21M): joining the
//   stored connectors 48% (connectNew 25%: either end checked 17%, the kept connector's fresh id
//   4%, its slot's "post" read 2.5%; signal ports found 9%, the texts' NUL checks 3%), taking the
//   kept parts over 31% (starting over 10%, entering them 12%, registering them in the registry
//   made again 7%), the clear 12% (the registry cleared 2.8%), layouts 4%. perf of the loop (DWARF
//   call graphs): memcmp 5% (keywords, types and sources of parts and ports the reload touches
//   cold: signal ports 1.7%, the kept parts' sections 1.2%), malloc and free about 10%, the file's
//   parse and its record's deletion as the reference's; bound by the memory of every kept part and
//   joined port it walks again

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "guibundles.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv/geometry/geofunctions.h"
#include "kiv/module/modulefile.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::data::Record;
using kiv::data::RecordRef;

void fillDefinition(Record& definition) {
    definition.setKeyword("bench.Box");
    for (const char* name : {"s0", "s1"}) {
        Record& entry = definition.get("signals").push(name);
        entry.setValueByName("signaltype", "T");
        entry.setValueByName("key", "k");
    }
    for (const char* name : {"t0", "t1"}) {
        Record& entry = definition.get("signalslots").push(name);
        entry.setValueByName("signaltype", "T");
        entry.setValueByName("key", "k");
    }
    definition.get("properties").push("Speed").setValueByName("get", "g");
}

// A model of `count` parts in rows, each part's two signals joined to the next parts' slots.
std::unique_ptr<ds::Model> makeModel(int count) {
    kivbench::guiReady();
    ds::modelStyle().setUpFonts();
    auto model = std::make_unique<ds::Model>(nullptr, nullptr);
    Record definition;
    fillDefinition(definition);
    std::vector<ds::Component*> parts;
    for (int i = 0; i < count; ++i) {
        const std::string name = "p" + std::to_string(i);
        auto* part =
            new ds::Component(model.get(), QRect(30 + (i % 20) * 25, 4 + (i / 20) * 12, 0, 0),
                              "bench.NoSuchPart", name);
        part->componentId = "bench.Box";
        part->buildPorts("component", "bench.Box", definition);
        model->parts[name] = part;
        parts.push_back(part);
    }
    auto portOf = [](ds::Part* part, const char* section, const char* name) {
        return RecordRef(part->record.at(std::string(section)).at(std::string(name)));
    };
    for (int i = 0; i < count; ++i) {
        model->connect(parts[i], portOf(parts[i], "signals", "s0"), parts[(i + 1) % count],
                       portOf(parts[(i + 1) % count], "signalslots", "t0"));
        model->connect(parts[i], portOf(parts[i], "signals", "s1"), parts[(i + 2) % count],
                       portOf(parts[(i + 2) % count], "signalslots", "t1"));
    }
    model->canvasSize = QSize(1920, 1080);
    return model;
}

void BM_PaintModel(benchmark::State& state) {
    auto model = makeModel(300);
    model->zoom = state.range(0) / 10.0;
    QImage image(model->canvasSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        model->paint(painter);
    }
    state.counters["connectors"] = double(model->connectors.size());
}
BENCHMARK(BM_PaintModel)->Arg(10)->Arg(3)->Unit(benchmark::kMillisecond);

// The same rectangles, captions, port names and lines drawn directly.
void BM_PaintBare(benchmark::State& state) {
    auto model = makeModel(300);
    const double zoom = state.range(0) / 10.0;
    QImage image(model->canvasSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setTransform(QTransform::fromScale(zoom, zoom));
        painter.fillRect(image.rect(), QColor(240, 240, 240));
        painter.setFont(ds::modelStyle().partFont);
        for (const auto& entry : model->parts) {
            const ds::Part& part = *entry.second;
            const QRect r(part.rect.x() * 10, part.rect.y() * 10, part.rect.width() * 10,
                          part.rect.height() * 10);
            painter.fillRect(r, QColor(250, 250, 230));
            painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, part.caption);
            for (const auto* side : {&part.leftPorts, &part.rightPorts}) {
                for (const RecordRef& port : *side) {
                    if (port->isValid())
                        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                                         QString::fromStdString(port->keyword()));
                }
            }
            painter.drawRect(r);
        }
        QPen pen = ds::modelStyle().connectorPen;
        if (pen.widthF() * zoom < 1) pen.setWidth(0);
        painter.setPen(pen);
        for (const ds::Connector* connector : model->connectors)
            painter.drawLine(connector->from, connector->to);
    }
}
BENCHMARK(BM_PaintBare)->Arg(10)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_WriteModule(benchmark::State& state) {
    auto model = makeModel(500);
    for (auto _ : state) {
        Record module("module");
        model->writeModule(module);
        benchmark::DoNotOptimize(module.count());
    }
    state.counters["connectors"] = double(model->connectors.size());
}
BENCHMARK(BM_WriteModule)->Unit(benchmark::kMillisecond);

void BM_CopyRecordOfTheSameSize(benchmark::State& state) {
    auto model = makeModel(500);
    Record written("module");
    model->writeModule(written);
    for (auto _ : state) {
        Record copy;
        copy.copyFrom(written, true);
        benchmark::DoNotOptimize(copy.count());
    }
}
BENCHMARK(BM_CopyRecordOfTheSameSize)->Unit(benchmark::kMillisecond);

// A module file of `count` buttons in rows, each button's first two signals joined to the
// test spies' slots, written once.
const std::wstring& moduleFileOf(int count) {
    static kivtest::TempDir folder;
    static std::wstring path;
    if (!path.empty()) return path;
    kivbench::guiReady();
    ds::modelStyle().setUpFonts();
    ds::Model model(nullptr, nullptr);
    // The spy's first signal slot that takes the signal's arguments.
    auto slotFor = [](ds::Part* spy, const kiv::data::Record& signal) {
        std::string key;
        signal.getValueByName("key", key);
        const kiv::data::Record& slots = spy->record.const_at(std::string("signalslots"));
        for (unsigned i = 0; i < slots.count(); ++i) {
            std::string slotKey;
            if (slots.const_at(i).getValueByName("key", slotKey) && slotKey == key)
                return RecordRef(slots.const_at(i));
        }
        return RecordRef();
    };
    std::vector<ds::Component*> buttons;
    std::vector<ds::Component*> spies;
    for (int i = 0; i < count / 2; ++i) {
        const QRect at(30 + (i % 20) * 25, 4 + (i / 20) * 24, 0, 0);
        buttons.push_back(model.addComponent(at, "kiv.gui.Button", "b" + std::to_string(i)));
        spies.push_back(
            model.addComponent(at.translated(0, 12), "kiv.guitest.Spy", "s" + std::to_string(i)));
    }
    const int half = count / 2;
    for (int i = 0; i < half; ++i) {
        const kiv::data::Record& signals = buttons[i]->record.const_at(std::string("signals"));
        for (unsigned k = 0, joined = 0; k < 4 * signals.count() && joined < 4; ++k) {
            const kiv::data::Record& signal = signals.const_at(k % signals.count());
            ds::Component* spy = spies[(i + int(joined)) % half];
            const RecordRef slot = slotFor(spy, signal);
            if (slot->isValid() &&
                model.connect(buttons[i], RecordRef(signal), spy, slot) != nullptr)
                ++joined;
        }
    }
    Record module("module");
    model.writeModule(module);
    path = folder.wfile("bench.jm");
    kiv::saveModuleFile(path, module, true);
    return path;
}

// The model's debug traces of removed parts are not what is measured.
void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void BM_LoadModuleIntoTheModel(benchmark::State& state) {
    const std::wstring& path = moduleFileOf(500);
    const QtMessageHandler previous = qInstallMessageHandler(quietMessages);
    ds::Model model(nullptr, nullptr);
    for (auto _ : state) {
        Record module;
        kiv::loadModuleFile(path, module);
        model.load(module);
    }
    state.counters["parts"] = double(model.parts.size());
    state.counters["connectors"] = double(model.connectors.size());
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_LoadModuleIntoTheModel)->Unit(benchmark::kMillisecond);

void BM_LoadModuleFileAlone(benchmark::State& state) {
    const std::wstring& path = moduleFileOf(500);
    for (auto _ : state) {
        Record module;
        kiv::loadModuleFile(path, module);
        benchmark::DoNotOptimize(module.count());
    }
}
BENCHMARK(BM_LoadModuleFileAlone)->Unit(benchmark::kMillisecond);

// 2,000 connectors laid out by one paint; the pointer stays where no connector is near, so
// every move tests them all.
std::unique_ptr<ds::Model> laidOutModel() {
    auto model = makeModel(1000);
    QImage image(model->canvasSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    model->paint(painter);
    return model;
}

const QPoint kAwayFromEveryConnector(-500, -500);

void BM_HoverConnectorHitTest(benchmark::State& state) {
    auto model = laidOutModel();
    for (auto _ : state) benchmark::DoNotOptimize(model->hitTestConnector(kAwayFromEveryConnector));
    state.counters["connectors"] = double(model->connectors.size());
}
BENCHMARK(BM_HoverConnectorHitTest)->Unit(benchmark::kMicrosecond);

void BM_HoverBareDistanceLoop(benchmark::State& state) {
    auto model = laidOutModel();
    std::vector<std::pair<kiv::geo::Point, kiv::geo::Point>> segments;
    for (const ds::Connector* connector : model->connectors)
        segments.emplace_back(kiv::geo::Point(connector->from.x(), connector->from.y()),
                              kiv::geo::Point(connector->to.x(), connector->to.y()));
    const kiv::geo::Point p(kAwayFromEveryConnector.x(), kAwayFromEveryConnector.y());
    for (auto _ : state) {
        int near = 0;
        for (const auto& segment : segments)
            near += int(kiv::geo::distancePtoSegment(p, segment.first, segment.second)) < 3;
        benchmark::DoNotOptimize(near);
    }
}
BENCHMARK(BM_HoverBareDistanceLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
