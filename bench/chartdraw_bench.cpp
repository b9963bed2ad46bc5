// The chart component's drawing: ten fields of a day at 1 s (86,400 points each) against ten
// of a minute, drawn and painted into an image; and 10,000 points painted by the chart against
// a bare QPainter::drawPolyline of them.
//
// And live append at the example's rate (frames every 200 ms, ten fields, ten minutes shown)
// through a simple chart view into the chart component, against ten bare Qt Charts line series.
//
// And the live chart's time window changed (5 minutes, then all 10), against the chart reading
// its view again.
//
// 2027-01-02, last, tried and dropped at the merge: the plot written whole (release build, core 13
// pinned, medians of three, five rounds of the base and of that build in turn, load 2-6): what the
// chart's background, Qt's grids and the time scale's grid paint inside the plot's rectangle is
// kept once their look holds (the items, their places, the rectangles' fills, the axes' pens,
// ticks and shades, the device's hole and format), with the plot's image over it; from then on the
// background leaves that rectangle unpainted (an effect of ours on it: its corners' rows painted
// by it under a clip of each band, the rest of it filled), the time scale its grid lines, and the
// plot writes the rectangle whole, row by row (memcpy), from the kept image: the same work
// whatever the lines cover. Ten fields of a day / of a minute 0.314-0.318 / 0.310-0.313 ms,
// 1.013-1.023x, 1.013x the median round (base 0.364-0.372 / 0.357-0.360 ms, 1.011-1.036x, 1.028x
// the median); in instructions (callgrind dumped before each entry of ChartWidget::draw, a steady
// draw) 2.144 / 2.159 M, 0.993x (base 2.433 / 2.374 M, 1.025x); 10,000 points 0.257 -> 0.206 ms;
// live append 2.05 ms of CPU a second. Goal 1x: missed by 1.3% in time, met in instructions: both
// draws now do the same work in the plot, and the day's rest stays dearer by its process's memory,
// as below. Dropped for its price with the goal still missed: some 480 lines, two more images of
// the plot's size a chart, and a list that must name everything that can paint under the plot (a
// look it misses would leave stale pixels on a live screen) for 1.5% of the ratio. Also tried: the
// background's paint clipped to the region around the plot (0.41 ms: the raster engine fills under
// a region span by span), or to each of its four rectangles (0.41-0.42 ms: a clipped fill of its
// rounded rectangle costs some 150 ns a row, the two bands beside the plot 45 us each, against 30
// us for the whole fill); streaming stores for the rows, aligned (0.56 ms against memcpy's 0.31
// ms).
//
// 2027-01-02, later, the day against the minute split, no change kept (release build, core 13
// pinned, medians of three, five rounds of the base and of the build tried below in turn, load
// 7-9): ten fields of a day / of a minute 0.360-0.367 / 0.352-0.357 ms, 1.014-1.034x, 1.028x the
// median round (the build tried 0.362-0.367 / 0.352-0.356 ms, 1.023-1.031x, 1.028x). A steady
// draw timed in its parts (the draws after the tenth): ChartWidget::draw 1.3-1.5 us both, the
// render 350-352 / 358-360 us; with the kept image's copy left out (wrong pixels, to measure)
// 322-326 / 322-327 us. So the copy takes the minute 27 us and the day 34 us, and it is the
// whole of the day's extra in a steady draw: its envelopes reach 85% of the plot's groups, each
// a partial write of a target line that is no longer in the core's L2 (512 KB here; the target
// is 1.5 MB, filled whole by the background before), so read first; a minute's thin lines reach
// 7%. perf (cpu-clock) agrees: the day less the minute a draw is the copy alone, the rest alike
// symbol by symbol (the background's fill, the texts). Ten windows of a day held beside a
// minute's, undrawn: the minute 0.356 / 0.351 -> 0.357 / 0.352 ms, no memory effect here. The
// first two drawings of a widget (a benchmark run's first iterations): a day 4.57-4.68 and
// 1.74-1.82 ms, a minute 2.55-3.10 and 1.46-1.77 ms; in the first, the day's decimation of its
// ten windows 0.8-1.5 ms (after Qt's first layout, 1.2-1.5 ms, between the windows' build and
// it), its straight paint 0.90 against 0.66 ms; over a run of 1,919 iterations about 1 us a
// draw (0.3%). Tried and dropped: the decimation fetching each column's end three columns ahead
// (the point at the even guess and the block holding it on each level the column spans) and
// taking the picked points after every column's extremes were found (each fetched as found):
// ten day windows just built 1.00-1.20 -> 0.72-0.90 ms, after 64 MB touched 1.12-1.38 ->
// 0.84-1.16 ms, in the cache 0.41 ms unchanged, but inside a widget's first drawing 0.83-1.52
// -> 0.76-1.44 ms over 36 drawings, nothing told apart (live append 2.11-2.14 ms of CPU a
// second either way). Goal 1.0x: missed, 1.03x. The day draws the minute's work and its
// copy's writes (7-8 us), plus its first drawings (1 us); the texts cost both alike. A ratio
// under 1x needs the day to skip work the minute does, and what it could skip is what lies
// under its envelopes (the background and the grids, painted before the plot by items below
// it); a kept image of the plot with them in it, written whole, would make both copies the same
// work (the minute then writing the whole plot too): 1x at best, no margin.
//
// 2027-01-02, the day against the minute again, no change kept (release build, core 12 pinned,
// medians of three, five rounds of the builds below in turn, load 7-8; callgrind dumped before each
// entry of ChartWidget::draw, a steady draw): ten fields of a day / of a minute 0.359-0.363 /
// 0.358-0.362 ms, 1.008x, 1.003x, 1.000x, 1.003x and 1.014x (1.003x the median round); in
// instructions 2.433 / 2.371 M (1.026x: the copy 234 K / 177 K, malloc +13 K, the legend's wider
// values +6 K, the labels' glyph blits -16 K). Goal 1x: 0.3% over at the median, in the noise. The
// day's draw is the minute's work and its ink: the same items, texts alike but for their digits,
// and the same kept image read whole by the copy, which then blends and writes the target's groups
// the day's lines reach (85% of the plot, 6% of a minute's). With the copy left out (wrong pixels,
// to measure): 0.326-0.328 / 0.321-0.324 ms, 1.009-1.022x, 1.012x the median: the copy takes the
// minute 35-37 us and the day 33-35 us (the minute's clear groups tested one by one cost what the
// day's blends do), and the rest of the day's draw is about 1% dearer, by nothing callgrind counts
// (its instructions 3 K more, no more cache misses). Each of the chart's own items left out in turn
// (the same way): the legend takes the minute 17 us and the day 12 us, the time scale 33 / 28 us
// (its grid lines bring the target's rows in just before the copy, whose blends then find them),
// all three 72-75 / 73-76 us; what Qt's items alone take is 1.004-1.018x, and 0.993-1.007x with ten
// windows of a day held, undrawn, beside a minute's too: the day's rest is its process's memory,
// not its drawing. Tried and dropped: four groups tested at once and skipped when all are clear,
// else each blended and written: the minute 0.343-0.347 ms (14 us faster), the day 0.356-0.362 ms
// (unchanged: nearly every four of its groups hold a line), 1.026-1.050x, 1.041x the median (in
// instructions 2.372 / 2.310 M, both 61 K fewer: the day's time is its writes); the target
// prefetched ahead of the copy; the windows' first and newest points kept by the trace between
// draws of the same revision (a day's lie far apart in a large store); the painter states kept in
// the thread's cache (glibc's tcache_max 4096) and the allocator's mmap threshold fixed, to see
// whether the day's heap is its extra: each alike in time within the rounds' 1%. What the minute
// pays more for (its legend and time scale, 5 us each: their texts, and the target's rows the grid
// lines leave for the copy) holds the ratio near 1x against the day's writes and memory; a faster
// copy of the clear groups, or of fewer of them (a plot's dirty extent), cuts the minute's draw and
// not the day's, and a cut of what both do alike leaves the ratio where it is: a margin under 1x is
// not to be had but by the minute paying more.
//
// 2027-01-01, the time window and reloads (release build, core 9 pinned, medians of three, the
// bench and bundle of the build before and of this one in turn, four rounds; callgrind dumped
// before each entry of ChartImpl::setWindowSeconds and onDatachanged, and of
// ChartWidget::draw, the median of the steady ones): a new time window draws the windows held
// again where it read every point of the view again (the windows keep their points whatever
// time is shown); a reload reads 20 points more a field, before the window's first ones, so
// that their gaps are decided as they were point by point, and where the view holds none
// before them (as here: 3,000 points in a window of 3,000) takes the first points' decisions
// from the first 21 of the window as it was. The time window, base / this build: 1.39-1.47 /
// 0.560-0.598 ms an iteration (two changes) against a reload's 1.21-1.23 / 1.19-1.28 ms
// (1.13-1.21x -> 0.46-0.47x); in instructions 9.72 -> 2.47 M a change, the reload 10.747 ->
// 10.752 M. Tried and dropped: the window as it was kept whole while the new one is read
// (10.875 M: its store and blocks grown anew each reload), then a window of its first 21
// points (10.793 M: their blocks built and freed each reload); the lead is now points and
// decisions alone, kept by the trace with its room. The rows before, alike: ten fields of a
// day 0.175-0.191 / 0.175-0.186 ms, of a minute 0.171-0.187 / 0.171-0.184 ms; a steady draw
// 2.365 / 2.378 M (a minute), 2.380 / 2.383 M (a day) instructions, the difference malloc's
// (_int_malloc +10 K of +13 K: the heap, as below; the draw's code is the same); 10,000
// points 0.120-0.128 / 0.117-0.129 ms against 0.257-0.277 ms; live append 1.23-1.30 /
// 1.23-1.32 ms of CPU a second (ten bare series 113-125 ms). Goal: no row slower, met (within
// the noise; instructions alike); the time window 0.46-0.47x its reference. Left in a change of
// the time window (2.47 M): Qt's value axes laid out again for their new ranges 1.74 M (their
// labels set as rich text and laid out, 1.06 M), the decimation over the new range 0.52 M.
//
// 2027-01-01, gaps (release build, cores 11-14 pinned, the bench of the build before and of
// this one; callgrind dumped before each entry of ChartWidget::draw, the median of each trial
// run's steady draws): a point more than ten typical spacings after the one before starts a new
// line (PointWindow decides it as the point comes; the plot item strokes one line per run). A
// steady draw runs the same code as before (no point comes, no gap): a minute 2.362-2.375 ->
// 2.373-2.376 M, a day 2.377-2.378 -> 2.370-2.381 M instructions, the runs of either build
// swinging as much (the heap, as below); the images of four traces (dense, sparse, jittered) at
// three widths byte for byte the same. In time, base / this build in turn: ten fields of a day
// 0.203 / 0.190, 0.186 / 0.188 ms, of a minute 0.201 / 0.191, 0.184 / 0.185 ms; 10,000 points
// 0.132 / 0.128, 0.129 / 0.129 ms against 0.27-0.28 ms (0.47x). An append costs more: 864,000
// of them (the day's ten windows built) 308.6 -> 357.8 M instructions with the sines, some 57
// a point, 38 of them the gap's test (three spacings before settle it when they are at least a
// tenth of the step; the median of five only otherwise): about 0.6 K a live frame of ten
// fields. Goal 1x: met, the steady draw unchanged. Tried and dropped: the median of the five
// spacings for every point through nth_element (154 instructions a point), then a count of the
// five without the three-spacing test (90).
// 2027-01-01, later: the copy's change of the sixth round below taken back (clear groups are
// skipped again, one group a step): it saved instructions, not time. Callgrind counts a masked
// store as one instruction, but on some processors (per published instruction tables, 256-bit
// masked stores of 40-odd micro-ops, one every 12 cycles) it costs far more than the test it
// replaced, and every group of the plot then takes one; here, a 700x330 copy of an all-clear
// image measured 14.0-14.8 us with the skip against 17.4-17.8 us without (thin and dense lines
// alike either way). The hidden series stay. By instructions the day over the minute is again
// about 1.007x (the copy's 162 K / 180 K).
// 2027-01-01, a sixth round (release build, core 6 pinned, medians of three, the bench of the
// build before and of this one in turn, twelve rounds each, load 4-9; six more rounds against
// this one without the copy's change): the kept image's copy stores every group of eight pixels
// through the mask of its opaque ones, four groups a step, with no test for a clear one (its
// empty mask stores nothing), so that the copy is the same work whatever the lines cover; Qt's
// line series, for which the plot item paints, are hidden (their items painted nothing but
// saved and restored the painter's state: ten items and twenty painter states a draw fewer; the
// chart's images over the tests' changes compared byte for byte before and after). A steady
// draw (callgrind, each draw from one entry of ChartWidget::draw to the next, the median of the
// last trial run's, runs of four lengths a side): a minute 2.429-2.445 -> 2.292-2.297 M, a day
// 2.452-2.459 -> 2.291-2.295 M instructions (1.003-1.012x, 1.007x the median run, -> 0.998x,
// 0.999x, 1.001x and 1.001x); the copy 162 K / 180 K -> 93 K / 93 K. In time: ten fields of a
// day / of a minute 0.168-0.204 / 0.167-0.203 ms, 1.017x the median round, 0.994-1.092x (the
// build before 0.176-0.208 / 0.175-0.213 ms, 1.003x the median, 0.957-1.039x); in the six
// rounds in turn with the series hidden alone, 1.010x this build and 1.020x that one: the
// rounds swing 2-3% either way and no build is told apart. 10,000 points 0.115-0.140 ms (before
// 0.108-0.130 ms: the clear groups' empty masked stores, which the test skipped, some 5 us)
// against 0.251-0.293 ms (0.46x); live append 1.21-1.40 ms of CPU a second (ten bare series
// 115-126 ms). Goal 1x: met in instructions at the median, by no margin; in time within the
// noise. Tried and dropped: each group of the target read, blended with the image's (each
// pixel's sign selects) and written back, so that the minute writes the whole plot as the day
// does: the two alike in instructions (2.448 / 2.442 M, the series still shown) and in time
// within the noise, 10,000 points slower (0.124-0.141 ms); sixteen pixels a step through an
// AVX-512 masked store: alike in time (callgrind has no AVX-512 and counts the AVX2 path). Left
// (the day less the minute): Qt's glyph blits of the labels -15.6 K and the legend images' blend
// +2.8 K, as before; malloc +7 to +13 K from the same requests in both: of the 188 a draw that
// reach the heap's bins, 82 painter states of 1,040 bytes (just over the largest size the
// thread's cache keeps) and 88 blocks of 49 bytes that the axis line items' strokes grow into
// (realloc); each state costs the day's heap about 125 instructions more (the save 54 K / 65 K),
// a minute's from nothing to as much from run to run. Left, both alike: Qt's value axes' line
// items stroked for their bounds 0.50 M (88 strokes: a line item whose pen is wider than 0
// strokes its shape for its bounding rectangle; a pen of width 0 would draw one device pixel on a
// screen of two), their paint 0.33 M, Qt's value axis labels 0.47 M (13 rich-text items, 39
// painter states), the time scale 0.31 M, the background 0.17 M, the plot item 0.11 M, the
// legend 0.09 M: value axis labels of the chart's own would cut both and take 39 of the 82
// states out of the heap's swing.
//
// 2027-01-01, a fifth round (release build, core 8 pinned, medians of three, the bench of the
// build before and of this one in turn, four rounds each, load 14-19): a legend text painted alike
// twice is blended from then on from an image of its glyphs' pixels (textimage.h), kept only once
// its blend gave the very pixels the glyphs painted (Qt's raster engine blends each glyph's
// coverage pixel by pixel along the clip's spans, some 3.2 K instructions a glyph); a legend value
// shown already is not formatted again. A steady draw (callgrind, the draws of one of the
// benchmark's trial runs less those of the run before it, seven to ten pairs a side, the median):
// a minute 2.913 -> 2.431 M, a day 2.943 -> 2.451 M instructions (1.010x -> 1.008x; the pairs
// 2.877-2.931 / 2.926-2.944 M before, 2.400-2.450 / 2.434-2.457 M now); the legend's paint 0.54 M
// -> 0.09 M (ten blends of 7-8 K), the drawing's own work 23 K -> 2 K (the values' formatting). In
// time: ten fields of a day / of a minute 0.218-0.264 / 0.223-0.261 ms, 0.98x, 0.96x, 0.97x and
// 1.11x the rounds (the build before 0.259-0.305 / 0.256-0.424 ms, 1.01x, 1.08x, 0.72x and
// 0.93x); 10,000 points 0.137-0.156 ms against 0.325-0.404 ms (0.42-0.45x; before 0.144-0.170
// ms); live append 1.55-1.83 ms of CPU a second (before 1.62-2.42 ms; ten bare series 149-237
// ms). Goal 1x: missed by 0.8% in instructions, in time within the noise. Left (the day less the
// minute, a steady draw, from a pair whose allocator costs matched: 4 K): the kept image's copy
// +17.8 K (a store for each group the minute leaves clear), Qt's glyph blits of the time scale's
// and the value axes' labels -15.6 K (the day's texts take fewer or narrower glyphs), the legend
// images' blend +2.8 K (the day's values eight characters wider); malloc 0-18 K more from one
// run's heap to another's, which sets the median. Left, both alike: Qt's value axes' line items
// stroked for their bounds (0.49 M), Qt's value axis labels shaped and drawn as rich text each
// paint (0.39 M), the time scale's labels blitted glyph by glyph (0.31 M with its lines): an image
// of those would cut both draws alike, the ratio no lower.
//
// 2027-01-01, a fourth round, tried and not kept (release build, core 7 pinned, medians of three,
// the bench of the build before and of this one in turn, 24 rounds each, load 4-10): the kept
// image's copy stores every group of eight pixels through the mask of its opaque pixels, four
// groups a step, with no test of its own (a clear group's mask stores nothing), and a row's last
// pixels through a masked load and store instead of a loop a pixel. A steady draw (callgrind, the
// draws of one of the benchmark's trial runs less those of the run before it, five or six pairs a
// side, the median): a minute 2.908 -> 2.824 M, a day 2.940 -> 2.838 M instructions (1.011x
// -> 1.005x; the pairs 2.897-2.916 / 2.933-2.944 M before, 2.817-2.839 / 2.832-2.853 M now); the
// copy 162 K / 180 K -> 77 K / 77 K, the same for both. In time the two builds are alike: ten
// fields of a day / of a minute 0.218-0.255 / 0.215-0.257 ms, 1.013x, 1.015x and 1.013x the median
// round of three sets (the build before 1.013x, 1.015x and 1.010x); 10,000 points 0.144 -> 0.149 ms
// the median of six rounds at load 9 (its plot mostly clear: each clear group now stored through an
// empty mask), 0.46x -> 0.48x; live append 1.35-1.41 ms of CPU a second (ten bare series 124-131
// ms). Goal 1x: missed by 0.5% in instructions, 1-2% in time. Tried and dropped: four groups tested
// at once and skipped when all are clear, else stored each through its mask (the copy 86 K / 104 K,
// a steady draw 2.835 / 2.870 M, 1.012x): in time the minute some 5 us faster and the day
// not, 1.04-1.05x the median round of three sets against the build before's 1.01-1.02x, twenty
// rounds; the view told not to save the painter's state: QGraphicsView::render still saves it for
// each item (the flag acts in the view's paint event), so the scene walk's 60 saves a draw stay.
// Left (the day less the minute, a steady draw): the legend's value texts 16 K (the day's last
// values take 77 characters, the minute's 69; Qt's alpha blit of a glyph about 2-3 K), the time
// labels -9 K and Qt's value axis labels -5 K (their texts), malloc some 15 K either way from one
// run's heap to another's. Left, both alike: Qt's value axes' line items stroke their lines for
// their bounds, which render asks every item for its style option (82 strokes a draw, 0.45 M), the
// glyphs' alpha blits 0.4 M, 102 painter states a draw. Not kept: no gain in time, and the 10,000
// points slower in six rounds of six; the copy stays as the third round left it.
//
// 2027-01-01, a third round (release build, core 7 pinned, medians of three, the bench of the
// build before and of this one in turn, 22 rounds each, load 6-11): the kept image's copy
// stores each group of eight pixels with any opaque one through the mask of its opaque pixels
// (no read of the target, one path for opaque and mixed groups) where it stored an opaque group
// and blended a mixed one. Of a copy's 22,648 groups a day's image has 19,147 mixed, 155 opaque
// and 3,346 clear, a minute's 1,272, 280 and 21,096: the day's own work is its mixed groups. A
// steady draw (callgrind, the draws of two runs of different lengths subtracted): a minute
// 2.907 -> 2.895 M, a day 3.001 -> 2.940 M instructions (1.032x -> 1.016x); the copy 166 K /
// 238 K -> 162 K / 180 K. In time the two builds are alike: ten fields of a day / of a minute
// 0.226-0.268 / 0.225-0.257 ms, 0.95-1.10x, 1.03x the median round (the build before
// 0.230-0.267 / 0.223-0.255 ms, 0.97-1.07x, 1.03x), the rounds swinging 5% either way; 10,000
// points 0.133-0.139 / 0.293-0.309 ms (0.45-0.46x); live append 1.40-1.46 ms of CPU a second
// (ten bare series 128-135 ms). Goal 1x: missed by 1.6% in instructions, 3% in time. Tried and
// dropped: the point window's store and blocks given the capacity's room at once (no chain of
// outgrown blocks left free in the heap): the day's malloc, 21.6 K instructions a draw more than
// a minute's, came to 5 K more in one build and 18 K in another, as the allocator's cost follows
// the heap's history (each of the benchmark's runs frees its windows into it) more than any one
// change; the rows copied bottom up, so that the target's rows painted last, still cached, are
// written first: the same instructions and nothing the rounds could tell apart. Left (the day less
// the minute, a steady draw): malloc 15-24 K (Qt's paint engine states, 102 a draw, each about 125
// instructions more among the day's free blocks; the clip data, 24 a draw), the copy 18 K (the
// day's groups stored where the minute's are skipped as clear), the legend's longer value texts 4
// K; in time the copy's writes over 85% of the plot, which the minute leaves as the background
// painted it.
//
// 2027-01-01, a second round (release build, core 9 pinned, medians of three, base and new in
// turn, seven rounds each, load 5-6): a paint's look of the plot goes into a kept one whose
// lists keep their room (two allocations a paint fewer). Tried and dropped: the kept image
// copied into a target repainted whole as kept over the pixels under it (per row, the target's
// pixels under the plot and the result kept; an unchanged row written with one memcpy whatever
// the lines cover), which makes the two copies the same work (220 K / 220 K instructions, a
// steady draw 2.966 M / 2.984 M, 1.006x; 0.99-1.03x, 1.013x the median round) but makes both
// draws about 10 us slower and keeps two more images of the plot's size a chart: a ratio bought
// with time. What is left is as the entry below says, and the allocator's share (965 against
// 978 allocations a draw, nearly all Qt's: the raster engine's state saved for each item, 102 a
// draw; the scene walk's paths and regions; the background's rounded rectangle filled as a
// path), each costing the day more in its larger heap, about 24 K a draw.
//
// 2027-01-01, a first round, after the chart's background, its theme's gradient of white to white,
// is painted as plain white (the same pixels; Qt's raster engine worked the gradient out pixel by
// pixel, 13 instructions a pixel, 4.7 M of a draw's 7.8 M): release build, core 9 pinned, medians
// of three, the bench of the build before and of this one in turn (fourteen rounds of this one,
// ten of the one before), load 2-5: ten fields of a day / of a minute 0.224-0.290 / 0.217-0.242
// ms (1.02-1.20x, 1.03x the median round; the build before 0.412-0.489 / 0.404-0.469 ms,
// 0.93-1.12x, 1.02x the median round); 10,000 points 0.134-0.168 / 0.287-0.306 ms (0.47-0.55x;
// before 0.338-0.365 ms, 1.14-1.19x); live append 1.29-1.33 ms of CPU a second in three rounds in
// turn with the bundle before (1.33-1.38 ms; ten bare series 120-126 ms).
// Goal 1x: missed by 2-3%, as before. A steady draw (callgrind zeroed and dumped inside one
// run, 864 and 1,960 draws): a minute 2.93 M, a day 3.00 M instructions (1.026x; before 7.75 M /
// 7.85 M): the kept image's copy 166 K / 238 K, malloc 20 K more (the day's heap), the legend's
// longer value texts 16 K; the rest is the same work. In time (perf) the copy is 24 us of a
// minute's draw and 30 us of a day's: reading the kept image (0.7 MB) costs both alike, the day
// writes its pixels (44% of the plot) where the minute's thin lines leave groups clear; a masked
// store of the mixed groups (AVX-512, no read of the target) changed neither within the noise.
// The day draws ten times the minute's pixels in the plot and nothing else more, so its draw
// cannot fall below the minute's but by skipping what lies under them: the chart's background,
// now a fill of some 30 us a draw (0.240 -> 0.209 ms left out), painted with a hole over the
// whole plot (wrong pixels, three rounds) made both draws 1-15 us faster alike (1.01-1.06x), so
// what lies under the day's pixels alone, most of them in mixed groups, is a few us at most. Each
// shared cut raises the ratio: the day's writes are a larger part of a smaller draw. Left (a
// minute's draw, inclusive, so overlapping): the texts' glyphs 0.86 M (the legend's items 0.54 M,
// Qt's value axis labels 0.47 M), the scene's walk asking Qt's axis line items for their shapes
// (each strokes its line anew) 0.50 M and bounds 0.49 M, the lines drawn 0.44 M, the time scale
// 0.32 M, the plot item 0.19 M (a day's 0.25 M), the background 0.17 M.
//
// 2027-01-01, latest, no change to the drawing (release build, core 9 pinned, medians of three,
// five rounds, load 2-5): ten fields of a day / of a minute 0.383-0.419 / 0.379-0.427 ms
// (0.98-1.01x); 10,000 points 0.289-0.310 / 0.251-0.270 ms (1.14-1.20x, goal 2x met); live append
// 1.20-1.36 ms of CPU a second (ten bare series 112-121 ms; goal met). Goal 1x: met within the
// noise, no margin. Tried and dropped: the chart's background (Qt's item, under an effect of ours
// that drew it) clipped to the chart less the kept image's opaque parts. The day's kept image (614
// x 298) has 81,517 opaque pixels (44%; 23% of the background's 782 x 462), a minute's 7,936, but
// the day's are its envelopes' one-pixel columns, not areas: in bands of 16 rows no run of 32
// columns is opaque, in 8 x 8 cells 1,304 pixels, in 4 x 4 cells 20,712, in single rows runs of
// four or more 29,339 pixels in 5,840 rectangles (8% of the background). What a clip could skip is
// at most some 1.1 M instructions of a draw (their share of the 5.0 M), in runs of one to three
// pixels: under a clip of every opaque pixel (the region kept between draws) a day's draw went
// 0.387 -> 1.12 ms (a minute's, under no clip, 0.383 -> 0.386 ms). Left: as below; painting the
// background once into an image and copying it where the kept image is clear would make both draws
// faster alike (a minute's plot is as much copied as a day's clear part), likely the ratio no lower
// (not tried).
//
// 2027-01-01, last, after the decimation gives the points alone (the range is valueRange's, and
// the two share one search for the points inside; only a first drawing runs them): release
// build, core 9 pinned, medians of three, the build before and this one in turn, seven rounds,
// load 4-8: ten fields of a day / of a minute 0.432-0.468 / 0.424-0.478 ms (0.98-1.04x, 1.02x
// the median round; the build before 0.426-0.467 / 0.424-0.463 ms, 1.00-1.02x, 1.01x the
// median): the steady draws run the same code in both builds, so this is the noise. A first
// drawing (one iteration, medians of seven): a day 3.77-3.87 ms, a minute 2.19-2.21 ms, as
// before. Goal 1x: met within the noise, no margin. A steady draw (callgrind zeroed and dumped
// inside one run, 1,031 and 1,022 draws): a minute 7.790 M, a day 7.856 M instructions
// (1.008x): the kept image's copy 166 K / 237 K, malloc 16 K more (the day's heap, after its
// 21 MB of windows), the legend's longer value texts; the rest is the same work. The copy costs
// both the same time: left out (wrong pixels, three rounds) both draws went 21-39 us faster, a
// minute 29 us and a day 30 us at the median, as it waits on reading the kept image (1.1 MB)
// more than on the day's writes; a kept image of a byte a pixel would cut that read for both
// (not tried: the day's mixed groups would then cost more instructions than the minute's clear
// ones). The first two drawings paint the envelopes twice (straight, then into the kept image),
// a day's 7.8 M instructions a paint against a minute's 2.6 M: some 0.1% of a run of 1,624
// iterations. Left: what would take the day below the minute is work it could skip under its
// opaque pixels, the chart's gradient background (5.0 M of either draw) painted under the plot
// by an item of Qt's; the day's covered pixels are scattered, so no clip of them was tried.
//
// 2027-01-01, later, after a drawing takes each window's value range from its blocks and sets
// the value axes to it before decimating, once, for the plot area the axes' labels leave (the
// first drawing decimated every window two or three times: the axes' new ranges moved the
// plot area's edges inside the drawing, which drew again for the new columns), and with the
// point window's prefetch taken out (release build, core 12 pinned, medians of three, the
// build before and this one in turn, three rounds, load 6-7): ten fields of a day / of a minute
// 0.428-0.444 / 0.421-0.434 ms (1.017-1.030x; the build before 0.428-0.445 / 0.416-0.435 ms,
// 1.023-1.029x). Goal 1x: missed by 2-3% in this session's rounds, before as after. A first
// drawing (one iteration, medians of seven): a day 6.00 -> 3.78 ms, a minute 2.18 -> 2.08 ms,
// which over a run of some 1,300 iterations is 1.3 us of a day's draw less (0.3%). The prefetch
// of the columns ahead was never in the built code: the helper holding it has no effect the
// compiler sees, so its call was dropped; inlined, it cost the live append a fifth (1.48 ->
// 1.76-1.79 ms of CPU a second) and gave a day's first drawing nothing (6.75 -> 6.64 ms).
// Tried and dropped: the kept image's copy sixteen pixels at a time through a masked store (no
// test; AVX-512): the same instructions whatever the pixels, the minute 0.445 -> 0.430 ms, the
// day unchanged, 1.03x, as the day's copy waits on its writes. Left (callgrind, a steady draw):
// the copy 247 K instructions a day against 176 K a minute (the day's opaque groups stored,
// about 0.75 MB of the target written a draw, against a minute's thin lines), the legend's
// longer value texts 15 K; the two draws are otherwise the same work, the chart's gradient
// background a third of either; the first drawings' decimation (130 us a window) and the two
// paints of the day's envelopes spread over the run.
//
// 2027-01-01, after the plot's kept image, when every pixel of it is opaque or clear (opaque
// pens without antialiasing), went straight into the painter's raster image (eight pixels at
// a time: a clear group skipped, an opaque one stored, a mixed one selected; opaquecopy.h)
// instead of being blended by QPainter (release build, core 13 pinned, medians of three, the
// bench of the build before and of this one in turn, three rounds, load 9-13): ten fields of a
// day / of a minute 0.416-0.422 / 0.407-0.413 ms (1.02-1.03x; the build before 0.421-0.433 /
// 0.395-0.403 ms, 1.06-1.07x); five more rounds at load 2: 0.446-0.478 / 0.442-0.471 ms
// (1.00-1.04x; the build before 0.460-0.491 / 0.430-0.532 ms, 1.03-1.08x but for one round of
// 0.92x against a slow minute); rounds in the machine's slow band (0.45-1.7 ms) showed nothing.
// Instructions of the kept image's copy a draw (callgrind): a day 548 K -> 246 K, a minute 198 K ->
// 176 K. A draw in the steady state (callgrind zeroed and dumped inside the last run, 239 and 183
// draws): a minute 7.77 M, a day some 78 K more (1.01x): the copy 70 K (a day's plot is mostly
// covered, so most groups are written), the legend's longer value texts 17 K. Goal 1x: missed by a
// hair, within the noise. Left: the day's pixels themselves, written where a minute's thin lines
// leave groups clear; a kept image of a byte a pixel would cut the reads of both alike, not the
// day's writes.
//
// 2026-12-31, last, no change to the drawing (release build, core 8 pinned, medians of three,
// three runs, load about 13): ten fields of a day / of a minute 0.677 / 1.16, 1.22 / 0.669 and
// 0.737 / 0.653 ms (0.58x, 1.82x, 1.13x): the slow band of about 1.2 ms caught the minute in
// one run and the day in another, each time all three repetitions of one side. Left as below:
// the blend of the plot's kept image, the only work the day has more of (its pixels are all
// opaque or clear, as the pens are opaque and not antialiased; a copy of only the opaque ones
// would need its own blit into the painter's device and clip).
//
// 2026-12-31, last of the day, no change to the drawing (release build, core 7 pinned, medians
// of three, four runs, load 7-10): ten fields of a day / of a minute 0.694-0.896 / 0.662-0.690
// ms (1.02-1.33x; one run in the machine's slow band). Instructions (callgrind, per draw, the
// first draws of each run spread over it): the blend of the plot's kept image 548 K for a day
// against 186 K for a minute, everything else the same work. A copy of only the opaque pixels
// would cost what the blend does: a day's envelopes leave more runs of opaque pixels in each
// row, and each run's ends are where the blend spends. Goal 1x: within the noise, no margin.
// 2026-12-31, latest, no change to the drawing (release build, core 7 pinned, three loops
// spinning on cores 8-10, load 15-19, medians of three, six runs): ten fields of a day / of a
// minute 0.846-1.37 / 0.762-1.33 ms (0.79-1.15x). Goal 1x: the two cost the same within the
// noise; left as below (the blend of the plot's kept image, the only work the day has more of).
//
// 2026-12-31, last, no change to the drawing (release build, core 6 pinned, load 10-12, medians
// of three, three runs): ten fields of a day / of a minute 0.789 / 0.643, 0.657 / 0.648 and
// 0.688 / 0.719 ms (0.96-1.23x). Instructions of a draw in the steady state (callgrind, some 950
// draws each): 8.30 M against 7.84 M (1.06x). Of the 0.46 M more, the blend of the plot's kept
// image is 0.35 M (0.55 M against 0.20 M: a day's envelopes leave more groups of pixels partly
// covered), the rest the first draws' decimation and axis ranges spread over the run; the two
// are otherwise the same work, so no margin below 1x is there to find while the blend stays: a
// copy of an opaque image would need the chart's background, grid and ticks under the plot kept
// in it and known unchanged. What both spend most on is the chart's own background, Qt's
// rounded rectangle filled with the theme's gradient, 5.0 M of a draw (64%), then the texts of
// the legend and the axes (their glyphs 0.86 M) and the scene's walk; a cached background
// would make both faster and the ratio larger (the blend's 0.35 M over a smaller whole).
//
// 2026-12-31, later, no change to the drawing (release build, core 14 pinned, load 14-18,
// medians of three, four runs): ten fields of a day / of a minute 0.754 / 0.752, 0.761 / 0.992,
// 0.839 / 0.958 and 1.20 / 0.689 ms (0.77-1.74x): the machine's noise is far beyond what is
// left between the two. Left (perf, the day less the minute): the blend of the plot's kept
// image, some 2% of a draw (the day's envelopes leave more groups of pixels partly covered);
// a copy instead of a blend would need the chart's background under the plot in the image,
// which the items below it can change without the plot knowing.
//
// 2026-12-31, no change to the drawing (release build, core 3 pinned, load 9 on 15 cores,
// medians of three, three rounds alternating with the build before): ten fields of a day / of
// a minute 0.632-0.704 / 0.608-0.766 ms over six runs (0.84-1.12x), the build before
// 0.649-0.671 / 0.618-0.647 ms (1.02-1.09x); goal 1x met in some runs: the two cost the same
// within the noise. Left (perf, the day less the minute): blending the plot's kept image over
// the chart, some 25 us a draw (4%): a day's envelopes leave more groups of eight pixels partly
// covered, which the raster engine blends instead of skipping or copying them; the rest is
// the same for both (the chart's gradient background a third of either).
//
// Last measured (2026-12-30, release build, pinned to one core, medians of three repetitions,
// before and after alternately, machine at load 6-14 on 15 cores): the hidden Qt time axis gets
// no range and the hidden Qt legend no layout; a legend value of the same width repaints its
// entry alone; the time axis keeps its height and bounds; the kept texts are laid out for the
// painter's transform.
// - live append: 2.5-3.7 ms of CPU a second of frames (0.25-0.37%; goal 2% met; before, in the
//   same session, 3.0-3.8 ms: within the noise). What is left (perf): the decimation of the ten
//   windows and the points' way into them 54%, laying out the legend's ten new value texts and
//   the changed time labels (shaping) 15-20%, painting 10%.
// - ten fields of a day / of a minute drawn and painted: 0.84-0.85 / 0.73-0.76 ms, one run of
//   the minute 1.34 ms in the noise (before 0.81-1.15 / 0.79-0.87 ms); goal 1x met.
//
// Before (2026-12-30, release build, pinned to one core, medians of three repetitions,
// machine at load 8-11 on 15 cores): the legend (a swatch, the label and the live value a
// trace) and the time axis (line, ticks, grid, labels) are the chart's own items, each text kept
// laid out until it changes; Qt's legend and time axis laid the whole chart out again for each
// new value and each range the data moved the axis to.
// - live append: 2.8-6.0 ms of CPU a second of frames (0.28-0.6%; goal 2% met; before, in the
//   same session, 37.8 ms). What is left (perf): the decimation of the ten windows 56%, the
//   layout of the legend's new value texts 23%, local times for the time labels and the hidden
//   Qt time axis' range 10%; the paint itself is small. The runner on the trend screen: 3.4% of a
//   core over ten minutes (before 6.9-7.7%); left there: the paint 48% (stroking the two-pixel
//   lines of the traces 34%, Qt's value axis labels 4%), the frames' way through the module's
//   script and the chart view 10%, the model's thread 6%, the timers 7%.
// - ten fields of a day / of a minute drawn and painted: 0.69-0.72 / 0.71-0.79 ms (0.91-0.97x,
//   one run of three 1.67x in the noise); goal 1x met.
// - 10,000 points painted by the chart against a bare polyline: 0.52-0.55 / 0.99-1.01 ms
//   (0.53x; goal 2x met).
//
// Before (2026-12-30, release build, pinned to one core, medians of three repetitions,
// machine at load 11-17 on 15 cores): the chart's items are clipped to the chart's rectangle
// (Qt's raster engine strokes a one-pixel line some 25 times faster under a rectangular clip
// than under none or a region: the grid and tick lines had cost 24% of the runner on the trend
// screen), the view repaints one rectangle around what changed, and a drawing lays out the
// legend's and the axes' new texts at once, so that it is painted once, not again after the
// layout (the runner on the trend screen painted the chart 15 times a second for 10 frames).
// - ten fields of a day / of a minute drawn and painted: 0.92-0.95 / 0.89-0.90 ms (1.02-1.06x;
//   before 1.08-1.57 / 1.31 ms); goal 1x met within the noise.
// - 10,000 points painted by the chart against a bare polyline: 0.66 / 1.05 ms (0.63x).
// - live append: 27-43 ms of CPU a second of frames (2.7-4.3%; goal 2% missed). Before, 4.6 ms:
//   the benchmark paints without running the event loop, so the layout that the legend's new
//   values ask for was never done there (the runner did it after each paint, and painted again);
//   now each drawing does it. Profile (perf): the chart's layout 76% (Qt Charts measuring and
//   eliding the legend's ten texts, a rich-text document for each width it tries, 58%; the axes
//   and their labels 29%), the drawing's own work 15%.
//
// Before (2026-12-30, release build, pinned to one core, medians of five to seven
// repetitions interleaved at random between the day and the minute, machine at load 10-19 on 15
// cores, so rough): a redraw of windows that did not change keeps their decimation (a window's
// revision, the range and the pixel columns unchanged), and a paint alike the one before copies
// the plot's image painted then instead of stroking the lines again.
// - ten fields of a day / of a minute drawn and painted: 0.86-1.30 ms / 0.86-1.16 ms, 0.91-1.2x
//   in a run, most runs 0.93-1.06x (before, in the same session, 4.17 / 1.75 ms, 2.4x); goal 1x
//   met within the noise, not reliably below it. Profile of the day's draw (perf): the chart's
//   own items 78% (texts of the legend and the axes 32%, the grid's and ticks' line items
//   computing their shapes 15%, the rest of the scene's walk), the copy of the plot's image 11%
//   (a minute's copies as many pixels, a day's blends more of them), the redraw 8% (the legend's
//   value texts, the axes' ranges). Without the plot item's paint the day costs 0.96-0.98x of the
//   minute: what is left over the minute is the copy blending a denser image.
// - 10,000 points painted by the chart against a bare polyline: 0.64-0.97 ms / 0.95-1.27 ms
//   (0.67-1.0x; goal 2x met).
// - live append: 4.3 ms of CPU a second of frames (0.43%; goal 2% met; each frame changes the
//   points, so it paints as before); ten bare Qt Charts line series 185-292 ms.
//
// Before (2026-12-29, release build, pinned to one core, medians of three repetitions,
// machine at load 10-13 on 15 cores with every core busy, so rough): the draws now show their
// widget first, so that the chart is laid out to 800 x 480; before, a widget never shown kept
// the chart at its default 195 x 143 (a plot of 59 x 12 pixels, 59 columns a day) scaled up
// into the image, which is what the figures below "Earlier" measured.
// - ten fields of a day / of a minute drawn and painted: 2.8-5.8 ms / 1.6-2.2 ms (1.75-2.6x;
//   goal 1x missed). Profile of the day's draw (perf, the draw alone): decimation 42% (the
//   extremes at each column's edge blocks 29%, waiting for memory: ten fields hold 14 MB of
//   points and 7 MB of blocks; the edge search 6%), the envelopes' painting 32% (Qt's raster
//   engine stroking 10 x ~1,300 one-pixel segments, each pixel column's span from its lowest
//   to its highest pixel: a day's lines cover some 20 times the pixels of a minute's), the
//   rest (axes, labels, grid, legend) 26%, what a minute costs too. Prefetching the lowest and
//   highest point of a column one column ahead and only the levels a column's edges take gave
//   nothing measurable.
// - 10,000 points painted by the chart against a bare polyline: 0.77-0.86 ms / 1.11-1.18 ms
//   (0.7x; goal 2x met).
// - live append: 5.9-6.4 ms of CPU a second of frames (0.6%; goal 2% met); ten bare Qt Charts
//   line series 209-303 ms.
//
// Earlier (release build, 2026-12-29, pinned to one core with taskset, medians of three
// repetitions over several runs, shared machine at load 30-40 on 15 cores, so rough; the chart
// not laid out, see above):
// - ten fields of a day / of a minute drawn and painted: 0.79-1.29 ms / 0.66-1.02 ms (1.2-1.55x
//   within each run; goal 1x missed). The same runs with the earlier code: 2.5-3.0 / 0.47-0.54
//   ms (about 5x). Now a drawing is decimated into the plot area's pixel columns (not the
//   widget's width), the point window keeps a pyramid of extremes (blocks of 4 points, then of
//   4 blocks, ten levels, each block with its two values), so a column's extremes come from a
//   few blocks of each level without touching the points; the blocks and edges a few columns
//   ahead are prefetched; and a line denser than the pixel columns is painted as one span per
//   pixel column (integer points) instead of every decimated point. What is left (perf): the
//   decimation about 40% of a day's draw, most of it waiting for memory (each column's blocks
//   at its right edge on each level; a field holds 14 MB of points and 7 MB of blocks),
//   and the envelope's painting about 10%; the rest (axes, legend, grid) is what a minute
//   costs too.
// Before (2026-12-29): 1.7-2.6 ms / 0.44 ms (4-6x); earlier 19.9 / 0.94 ms (21x), when each
//   draw handed ~3,000 points a field to a Qt Charts line series.
// - 10,000 points painted by the chart (axes, grid and legend included) against a bare
//   polyline: 0.26-0.58 ms / 0.97-1.32 ms, 0.2-0.6x (goal 2x met; earlier 0.30 / 0.91 ms;
//   before the plot item 1.59 / 0.90 ms, 1.8x)
// - live append, CPU time per second of frames: 4.4-8.2 ms, 0.44-0.82% of one core on the
//   loaded machine, the earlier code alternately 4.7-5.2 ms (goal 2% met; earlier 3.9 ms, 0.39%;
//   before the plot item 106 ms, 10.6%); ten bare Qt Charts line series of the same points:
//   199-306 ms, 20-30%

#include <benchmark/benchmark.h>

#include <time.h>

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "benchapplication.h"
#include "kiv.chart/chartwidget.h"
#include "kiv.chart/ichart.h"
#include "kiv.chart/pointwindow.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

using kiv::chart::ChartWidget;
using kiv::chart::PointWindow;

constexpr double kStart = 1.8e12;  // milliseconds since the epoch
const QSize kSize(800, 480);

std::vector<std::unique_ptr<PointWindow>> windowsOf(int fields, int points) {
    std::vector<std::unique_ptr<PointWindow>> out;
    for (int f = 0; f < fields; ++f) {
        auto window = std::make_unique<PointWindow>(static_cast<std::size_t>(points));
        for (int i = 0; i < points; ++i) {
            window->append(kStart + i * 1000.0, std::sin(i / (300.0 + 40 * f)) * (10 + f));
        }
        out.push_back(std::move(window));
    }
    return out;
}

void drawInto(ChartWidget& widget, const std::vector<std::unique_ptr<PointWindow>>& windows,
              QImage& image) {
    std::vector<const PointWindow*> drawn;
    for (const auto& window : windows) drawn.push_back(window.get());
    widget.draw(drawn);
    QPainter painter(&image);
    widget.render(&painter);
}

std::vector<kiv::chart::TraceLook> looks(int fields) {
    std::vector<kiv::chart::TraceLook> out;
    for (int f = 0; f < fields; ++f) {
        out.push_back({QStringLiteral("field %1").arg(f), f % 2 ? QStringLiteral("m") : QString()});
    }
    return out;
}

// `fields` fields of `points` points each, drawn and painted.
void drawFields(benchmark::State& state, int fields, int points) {
    kivbench::application();
    const auto windows = windowsOf(fields, points);
    ChartWidget widget;
    widget.resize(kSize);
    widget.setTraces(looks(fields));
    // Shown, the chart is laid out to the widget's size (a widget never shown keeps the chart
    // at its default size of a few pixels' plot, drawn scaled up into the image).
    widget.show();
    QApplication::processEvents();
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        drawInto(widget, windows, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Ten fields of `range(0)` points each.
void BM_ChartDrawTenFields(benchmark::State& state) {
    drawFields(state, 10, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ChartDrawTenFields)->Arg(60)->Arg(86400)->Unit(benchmark::kMillisecond);

// One field of 10,000 points.
void BM_ChartPaint10000(benchmark::State& state) {
    drawFields(state, 1, 10000);
}
BENCHMARK(BM_ChartPaint10000)->Unit(benchmark::kMillisecond);

// The same 10,000 points as one bare polyline across the image.
void BM_BarePolyline10000(benchmark::State& state) {
    kivbench::application();
    QPolygonF line;
    for (int i = 0; i < 10000; ++i) {
        line << QPointF(i * kSize.width() / 10000.0,
                        kSize.height() / 2.0 * (1 + std::sin(i / 300.0) * 0.9));
    }
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPolyline(line);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BarePolyline10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Live append at the example's rate: frames every 200 ms with 10 double fields, 10 minutes shown
// (3,000 points a field), the chart 1248 x 664 as the trend screen shows it. One iteration is
// one second of frames (five), each drawn and painted at once; "core" is the CPU time of the
// iteration over that second.
constexpr int kLiveFields = 10;
constexpr int kFramesASecond = 5;
constexpr int kShownFrames = 10 * 60 * kFramesASecond;
const QSize kTrendSize(1248, 664);

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double liveValue(int field, long long frame) {
    return 50 + (10 + field) * std::sin(static_cast<double>(frame) / (40.0 + 7 * field));
}

void reportCoreShare(benchmark::State& state, double cpuSeconds) {
    state.counters["core"] = benchmark::Counter(
        cpuSeconds / static_cast<double>(state.iterations()), benchmark::Counter::kDefaults);
}

// The chart component over a simple chart view, as the runner plugs it.
struct LiveChart {
    LiveChart() {
        kivbench::application();
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        namespace dc = kiv::dkmcommon;
        definition = dc::IDataDefine::cast(kiv::createComponent(dc::kDataDefineClass, nullptr));
        kiv::data::Record record("define");
        for (int f = 0; f < kLiveFields; ++f) {
            kiv::data::Record& field = record.push("f" + std::to_string(f));
            field.setValueByName("type", std::string("double"));
            field.setValueByName("label", std::wstring(L"量 ") + std::to_wstring(f) +
                                              (f % 2 ? L" (m)" : L" (m³/h)"));
        }
        definition->loadDefine(record);
        writer = dc::IFrameWriter::cast(kiv::createComponent(dc::kFrameWriterClass, nullptr));
        writer->setDefine(definition);
        view = dc::ISimpleChartView::cast(kiv::createComponent(dc::kSimpleChartViewClass, nullptr));
        view->setDefine(definition);
        chartComponent = kiv::createComponent(kiv::chart::kChartClass, nullptr);
        chart = kiv::chart::IChart::cast(chartComponent);
        chart->setWindowSize(kShownFrames);
        view->setTracing(false);
        view->setChart(chartComponent);
        for (int i = 0; i < kShownFrames; ++i) append();
        view->setTracing(true);
        chart->onDatachanged();
        chart->widget()->resize(kTrendSize);
        chart->widget()->show();
        QApplication::processEvents();
    }
    void append() {
        writer->reset();
        writer->setTimeStamp(start.add(frame * 1000 / kFramesASecond).value());
        for (int f = 0; f < kLiveFields; ++f) writer->setDouble(f, liveValue(f, frame), 1, 0);
        view->addFrame(writer);
        ++frame;
    }

    kiv::DateTime start{2026, 12, 29, 8, 0, 0, 0};
    long long frame = 0;
    kiv::dkmcommon::IDataDefine* definition = nullptr;
    kiv::dkmcommon::IFrameWriter* writer = nullptr;
    kiv::dkmcommon::ISimpleChartView* view = nullptr;
    kiv::IComponent* chartComponent = nullptr;
    kiv::chart::IChart* chart = nullptr;
};

void BM_ChartLiveAppendTenFields(benchmark::State& state) {
    static LiveChart live;
    QWidget* widget = live.chart->widget();
    const double before = processSeconds();
    for (auto _ : state) {
        for (int i = 0; i < kFramesASecond; ++i) {
            live.append();
            widget->repaint();
        }
    }
    reportCoreShare(state, processSeconds() - before);
}
BENCHMARK(BM_ChartLiveAppendTenFields)->Unit(benchmark::kMillisecond);

// The live chart's time window changed, 5 minutes then all 10 (one iteration: both, each
// drawn and painted), against the reference of the chart reading its view again (twice).
void BM_ChartWindowSecondsTenFields(benchmark::State& state) {
    static LiveChart live;
    QWidget* widget = live.chart->widget();
    for (auto _ : state) {
        for (const int seconds : {300, 600}) {
            live.chart->setWindowSeconds(seconds);
            widget->repaint();
        }
    }
}
BENCHMARK(BM_ChartWindowSecondsTenFields)->Unit(benchmark::kMillisecond);

void BM_ChartReloadTenFields(benchmark::State& state) {
    static LiveChart live;
    QWidget* widget = live.chart->widget();
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            live.chart->onDatachanged();
            widget->repaint();
        }
    }
}
BENCHMARK(BM_ChartReloadTenFields)->Unit(benchmark::kMillisecond);

// The same frames into ten bare Qt Charts line series of 3,000 points each (the oldest point
// removed as one is appended), the time axis following, painted after each frame.
void BM_BareSeriesLiveAppendTenFields(benchmark::State& state) {
    kivbench::application();
    using namespace QtCharts;
    auto* chart = new QChart();
    QChartView view(chart);
    auto* time = new QDateTimeAxis();
    time->setFormat(QStringLiteral("HH:mm:ss"));
    chart->addAxis(time, Qt::AlignBottom);
    auto* values = new QValueAxis();
    values->setRange(30, 70);
    chart->addAxis(values, Qt::AlignLeft);
    const qint64 start = QDateTime(QDate(2026, 12, 29), QTime(8, 0)).toMSecsSinceEpoch();
    std::vector<QLineSeries*> series;
    long long frame = 0;
    for (int f = 0; f < kLiveFields; ++f) {
        auto* line = new QLineSeries();
        QVector<QPointF> points;
        for (long long i = 0; i < kShownFrames; ++i) {
            points.append(
                QPointF(static_cast<double>(start + i * 1000 / kFramesASecond), liveValue(f, i)));
        }
        line->replace(points);
        chart->addSeries(line);
        line->attachAxis(time);
        line->attachAxis(values);
        series.push_back(line);
    }
    frame = kShownFrames;
    view.resize(kTrendSize);
    view.show();
    QApplication::processEvents();
    const double before = processSeconds();
    for (auto _ : state) {
        for (int i = 0; i < kFramesASecond; ++i) {
            const double x = static_cast<double>(start + frame * 1000 / kFramesASecond);
            for (int f = 0; f < kLiveFields; ++f) {
                series[static_cast<std::size_t>(f)]->remove(0);
                series[static_cast<std::size_t>(f)]->append(x, liveValue(f, frame));
            }
            time->setRange(
                QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(series[0]->at(0).x())),
                QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(x)));
            ++frame;
            view.repaint();
        }
    }
    reportCoreShare(state, processSeconds() - before);
}
BENCHMARK(BM_BareSeriesLiveAppendTenFields)->Unit(benchmark::kMillisecond);

}  // namespace
