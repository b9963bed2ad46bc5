// The maintenance log's work orders on the platform's own road, as its main window reads and
// writes them (its data set definition and work-order meta from examples/maintenance):
// - the list of 100,000 orders opened to its first paint: the data set on the local provider
//   and "kiv.database.DatabaseServlet" reads the stored table, a table data view over it feeds
//   a "kiv.grid3.Grid" with a layout of the six fields, shown and painted; against a QTableView
//   over a QSqlQueryModel of the same rows in SQLite (goal: at most 1.5x);
// - a save of 1,000 edited orders (in a table of 1,000 and in one of 100,000) through the same
//   data set, against one SQLite transaction of the same 1,000 updates through SQLite's C API
//   (goal: at most 1.5x).
//
// Last measured (release build, medians of three, 2026-12-29; shared, loaded machine, so rough):
// - the list to its first paint, 2026-12-29 (a later round, pinned, medians of three, run
//   alternately with the build before it three times): 127-196 ms against 7.5-10.6 ms (15-20x;
//   goal 1.5x: missed); the build before 196-295 ms (25-31x; earlier rounds 152-256 ms, 23-25x,
//   and 330-444 ms). The reference fetches 256 rows (QSqlQueryModel fetches the rest as the view
//   scrolls); with every row fetched first it takes 110-210 ms. Ours, by phase (perf, share of
//   the timed paint): the table store's parse of the stored table 35% (about 44 ms; each text
//   cell still becomes a std::wstring of its own, a heap block and a UTF-8 decode, now straight
//   from the form; the ids' index about 5 ms, was about 17); the table data view's tree of
//   100,000 nodes 29% (about 36 ms, built on the first paint's cursor question,
//   DBViewImpl::applyPending); the servlet's read of the stored row 9%; the grid's lines, built
//   for the automatic header and again for the layout, 8%; the grid's table of lines by record
//   id to find the current line 3.5% (about 4 ms for its two builds; as a hash map of id copies
//   it took about 23 ms); the paint itself 4%. The rest of the gap needs a store that keeps text
//   cells as their stored bytes until they are read, and a list that shows rows without a tree
//   of every order. 2026-12-30 (a loaded machine: 106-199 ms against 5.8-9.0 ms from one run
//   to the next, before and after alike; the changes below are within that noise): the grid's
//   lines are built once in the timed paint (for the layout; the build at the plug-in sees no
//   data yet); the data view's first fill no longer walks every node to unfold it, and the
//   table's second copy of its ids on a read reuses the first one's strings. By share of the
//   timed paint: the parse 40%; the data view's tree 28% (its id index 14%: a probe into a
//   table of 100,000 slots per row, a cache miss each; its nodes 6%; the ids copied 2%); the
//   servlet's read 11%; the grid's lines 10%; the paint 6%; the table's shown ids 4%; the
//   grid's line index 3.6%. 2026-12-30, later: the view takes the table's flat list (no tree
//   node per order) and the title filter is plugged, empty, as the window plugs it (pinned,
//   medians of three, alternately twice): 36-45 ms; the same filter before it let the list
//   stand 73-112 ms; without the filter the list 40-42 ms.
// - a save of 1,000 edited orders in a table of 1,000: earlier 4.8 ms against 1.3 ms (3.8x); in
//   a table of 100,000: 254 ms against 41 ms (6.3x). 2026-12-29 (pinned to an idle core,
//   medians of three, before and after run alternately twice): before 5.23 / 8.13 ms against
//   2.38 / 1.71 ms (2.2x / 4.8x) and 687 / 332 ms against 49 / 44 ms (14x / 7.5x); after the
//   servlet stopped reading the stored table back (it keeps its copy while nothing else writes
//   the database) and replays the log by remembered rows: 5.35 / 3.61 ms against 2.47 / 1.80 ms
//   (2.2x / 2.0x; CPU 4.8 / 3.1 ms against 2.2 / 1.6) and 296 / 291 ms against 53 / 48 ms
//   (5.5x / 6.1x; CPU 214 / 237 ms against 25 / 23). Goal 1.5x: missed. Profile (perf, share
//   of the save): in the table of 1,000 the change log written 31%, read back 19%
//   and replayed 10%, the whole table written 16%, SQLite 9%; in the table of 100,000 the whole
//   table's binary form written (~20%) and stored by SQLite (~30%, plus the commit) where SQLite
//   updates 1,000 rows in place. The stored row is the table's whole binary form (other
//   programs, and the example's end-to-end test, read it so): a partial write needs another
//   layout, and rows of their own per object lose datasets_bench's save (10,000 updates by key
//   took 35 ms where one row of the table's bytes takes 1.4 ms).
// - 2026-12-30 (pinned, medians of three, three runs, loaded machine): the table store keeps
//   each well-formed text cell as its stored bytes until the cell is read, and writes the bytes
//   of cells still unread; the servlet copies a row's bytes straight into its answer, and a save
//   whose table form keeps its length overwrites only the 4 KiB blocks that differ in the row's
//   blob. The list: 99-107 ms against 6.5-9.5 ms (11-16x; before 188 ms against 9.3 ms, 20x;
//   goal missed). By share of the timed paint: the parse 34% (now bound by the first read of
//   the form's bytes: the text check 9%, the ids as strings 5%, the table's id index 5%), the
//   table data view's tree 30% (its id index 12%), the grid's layout 10%, the servlet's read
//   7-10% (SQLite's reads of the blob and one copy). The save of 1,000 edited orders: in a
//   table of 1,000 2.4-2.7 ms against 1.5-1.9 ms (1.5-1.6x; before 5.1 ms against 2.5 ms); in
//   a table of 100,000 33-62 ms against 42-47 ms (0.7-1.3x; before 301 ms against 58 ms: met
//   once the edited texts keep their length, as from the second round on). What is left in the
//   table of 1,000 (every order edited): the change log written 38% (the changed cells copied
//   into a table of changes by field name 27%), read back 18%, replayed 16%; the table's form
//   written 19%.
// - 2026-12-30, later (pinned, medians of three, seven runs alternating with the build before,
//   loaded machine): the servlet no longer keeps each row's bytes beside its copy and compares
//   the new form with the stored blob as it reads it (13 MB of 4 KiB blocks, 6.2-6.4 ms of the
//   save, 245 blocks written). The save in a table of 100,000: 41-71 ms (median of the runs
//   61 ms) against 44-67 ms before (54 ms); the reference 46-57 ms. In a table of 1,000:
//   2.5-3.7 ms against 2.4-4.4 ms before.
// - 2026-12-30, last (pinned, medians of three, five runs alternating with the build before,
//   loaded machine): the tree view of a list filled with every row in the table's order makes
//   its id map only when first needed (a look-up goes through the table's ids until then), and
//   the table store reads a column's runs of cells of the field's kind in one pass. The list:
//   76-81 ms against 6.0-6.7 ms (11-13x; the build before 101-124 ms; goal 1.5x: missed). By
//   share of the timed paint: the parse 40% (the column runs 19%, mostly the texts' UTF-8
//   check and copy; the ids read as heap strings 8%; the table's id index 6%), the data view's
//   tree 17% (its 100,000 nodes 10%), the grid's record lines 15% (a line for each of the
//   100,000 records, built in kiv.grid3's engine), the servlet's read 10% (SQLite's preads of
//   the 13 MB blob), the data table's two copies of the ids 8%. The save: unchanged.
// - 2026-12-30, after that (pinned, medians of three, three whole runs, machine at load 9-11):
//   held texts point into one copy of the rest of the form and their UTF-8 is checked once per
//   column at the first write; a read gives its objects their cells column by column; the data
//   table hands out the table's ids instead of keeping a copy, and a flat list of all of them
//   is made from the table's ids; the database connection maps its file. The list: 50-57 ms
//   against 5.8-7.4 ms, 62-78 ms against 8.6-10.4 ms in busier runs (7-9.4x; 74-80 ms
//   against 9.3 ms at the start of the same session; goal 1.5x: missed). By share of the timed
//   paint: the parse 35% (the id index 10.5%, the column runs 11%, mostly the stores of the
//   cells, the ids read as strings 9%), the data view's tree 25% (its nodes 14.5%), the grid's
//   layout 10%, the paint without the tree 15%, the servlet's read 6.7%, the data set's copy
//   of the stored bytes out of the answer 3%.
// - 2026-12-30, this session (pinned, medians of five, alternating, load 7-11): the list's first
//   paint hosts the run-later queue as the program does. Before, no notice was queued: no view
//   heard of the read, the grid laid out no order and painted an empty list (its figures above
//   measure that). With the notices delivered, the build before: 61-68 ms against 6.4-6.9 ms
//   (9.5-10x). Now the table data view lists every object of a read table without a tree node
//   per object (rows, ids and the cursor answered by the table, a node made for the rows
//   painted), the grid lays its lines out from that list in one step, and the data set reads
//   the answer's bytes in place: 37.5-38.1 ms against 7.5-11.7 ms (about 5x; goal 1.5x:
//   missed). By share of the timed paint: the table store's parse 48% (its column runs 18%,
//   the id index 13%, texts read as strings 9%), the grid's paints 26% (Qt's text drawing 11%,
//   grid lines and rulers 10%), the servlet's read 10% (SQLite's reads of the 13 MB blob and
//   its copy into the answer), the grid's line layout 6%.
// - 2026-12-30, later (pinned, medians of three, alternating with the build before three times,
//   load 3-12): the grid painted five times before the timed paint counted (the show, the data's
//   arrival twice: the whole grid, then the strip under the vertical bar as it appeared, the
//   layout, the paint itself). Now a paint draws only the cells its region reaches (the strip
//   costs its last column), the grid lines and the rulers' outlines are filled as the pixel runs
//   the painter's stroker sets one pixel at a time (that was half of each paint), the cells'
//   one-line texts are laid out once and kept in the grid's cache from paint to paint, a reload
//   lays the line sections out once, and the servlet reads each stored row through a blob
//   handle straight into its answer (one copy of the 13 MB instead of two). The list alone:
//   23.8-29.8 ms against 6.1-10.2 ms (the build before 29.8-39.2 ms); in whole runs, after the
//   saves: 29-43 ms against 8.9-10.1 ms (before 49.5-57 ms; goal 1.5x: missed). By share of the
//   timed paint: the table store's parse 56%, the grid's paints 19% (mostly Qt's text: the
//   elided titles are laid out anew), the grid's line layout 12% (100,000 rows built and their
//   starts summed, at the data's arrival and again for the layout), the servlet's read of the
//   blob 7.5% (SQLite's copy out of its pages and the fresh block's page faults).
// - 2026-12-30, a later round (pinned, medians of three and of five, alternating with the build
//   before eight times, load 7-12): a read's ids are placed in the id index block by block in
//   the order of their slots (a sweep instead of a probe anywhere per id), each block of slots
//   asked for while the one before is filled; a GUID id is checked and packed sixteen characters
//   at a time and its key written in place (a key returned whole, and each grid row and index
//   slot made on the stack, stalled on partly forwarded stores); a column's held texts take
//   their place in the form's copy inline; a list's grid rows are no longer stored but made
//   from their place. The list: 19.2-22.2 ms against 5.8-7.5 ms in the quieter runs (3.0-3.4x),
//   21-32 ms against 7.3-10.5 ms in busier ones (2.3-3.5x); the build before 22.2-39 ms against
//   5.7-10.5 ms (3.4-4.3x); goal 1.5x: missed. By share (perf, before -> after): the id index
//   22% -> 14.5% (the keys 7.6% -> 8.7% with the note, the placement 6%), the grid's line
//   layout 8% -> 3.5-4%, the column runs 11.6% -> 9.5-10%. What is left, by share of the timed
//   paint: the table store's parse 57% (the ids' heap strings 10%, behind the store's
//   `const std::string&` ids; the keys and index 14.5%; the column runs 10%; the columns'
//   cells zeroed and faulted in 6%; the copy of the form the held texts point into 4.5%), the
//   grid's five paints 17.5-19% (the first after the data's arrival costs two: its texts are
//   laid out for the first time; Qt's text shaping and glyph drawing), the servlet's read of the
//   13 MB blob 10-11% (its copy out of SQLite's pages).
// - 2026-12-30, the next round (pinned, medians of three, alternating with the build before three
//   times, load 8-9): a read keeps each GUID id as its 16 packed bytes in the id index (a
//   reader makes the id's string when first asking for it; the first paint makes 11 of
//   100,000), writes and id lists take the text from those bytes, the objects are read from the
//   form's bytes in one pass and its bytes asked for a kilobyte ahead. The list: 15.7-16.2 ms
//   against 5.45-5.55 ms (2.8-2.9x); the build before 19.5-20.3 ms (3.5-3.7x); goal 1.5x:
//   missed. The saves: 0.38-0.44 ms against 1.67-1.74 ms (0.23-0.26x; before 0.38-0.42 ms)
//   and 2.9-3.9 ms against 25-35 ms (0.1-0.14x), met. What is left, by share of the timed
//   paint (perf): the table store's parse 47% (the ids checked and packed 10%, their slots in
//   the index 8%, the column runs 10%, the columns' cells zeroed and faulted in 7.6%, the copy
//   of the form the held texts point into 5%), the grid's paints 29% (Qt's text layout and
//   drawing of the elided cells), the servlet's read of the blob 11%, the grid's line layout 4%.
//   Every part of the parse is still done for all 100,000 rows: the id index must be whole at
//   the read (a form with an id twice is refused, and the first paint looks ids up 52 times).
// - 2026-12-30, after the review of that round (pinned, medians of three, alternating with the
//   base build three times, load 5-9): the state bytes read atomically beside a reader making an
//   id, and the filter, sort, copy and log reads that drop the id no longer make it. The list:
//   15.6-16.1 ms (median 15.6) against 5.45-5.58 ms; the base build 19.2-20.7 ms (19.9). The
//   saves: 0.38-0.94 ms (median 0.39) and 3.4-4.6 ms, the base 0.40-0.41 ms and 3.5-3.9 ms.
// - 2026-12-31 (pinned, medians of three, three runs, load 18; of its path only the DB view's
//   notice walk changed, which it barely uses): the list 25.9-27.7 ms against 10.1-10.7 ms
//   (2.5-2.7x; goal 1.5x: missed). By share of the timed paint (perf): page faults 22% (the
//   table's fresh huge blocks, with direct reclaim and compaction on a machine short of
//   memory), the copy of the form the held texts point into 13% with its faults, the id index
//   10% (noting and placing the packed ids), the column runs 5%, the grid's line layout 2.6%.
//   What is left is the parse of every row, shown or not: a store reading rows when first asked
//   for, or keeping its blocks from one read to the next.
// - 2026-12-31, a later round (core 3 pinned, medians of three, six rounds alternating with the
//   base build, load 2-19): the huge blocks a table lets go are kept (up to 64 MiB) for the
//   next block of their size, so a read's columns and held texts fill memory already in place
//   (perf stat: 11 page faults of fresh 2 MiB pages an iteration before, which the kernel
//   zeroed, none now); and the local provider's query answer hands its bytes to the table it
//   fills, whose held texts are read from them instead of a copy of the form (when the texts
//   take at least half of it; the copy is made at the first change that needs it). The list:
//   14.4-16.7 ms against 5.9-10 ms (2.4-2.5x where the reference ran at 6 ms); the base build
//   15.7-17.7 ms (2.5-2.9x); goal 1.5x: missed. The saves, three rounds alternating: 0.41-0.47
//   ms and 5.5-7.2 ms, the base build 0.47-0.50 ms and 6.4-7.6 ms (the reference 1.5-2.4 ms and
//   50-64 ms in the runs before; met, as before). Tried and left out: a read that grows
//   each column in steps of 4,096 cells as it fills them, so each is zeroed just before it is
//   filled (no difference in five alternating rounds). What is left, by share of the timed paint
//   (perf): the table store's parse 49% (the ids packed, noted and placed in the index 25%, the
//   column runs 14%, the columns' cells zeroed 7%), the grid's paints 19% (Qt's text layout and
//   drawing of the elided cells), the servlet's read of the 13 MB blob 16% (SQLite's copy of it
//   into the answer), the grid's line layout 6%. Every row is still parsed: the form holds the
//   cells column by column without their lengths, so a column's first cell is found only past
//   every cell of the columns before it, and the id index must be whole at the read (a form
//   with an id twice is refused); reading rows when reached needs a form that says where each
//   column and each block of rows begins.
// - 2026-12-31, this round (core 3 pinned, medians of three, three rounds alternating with the
//   base build, load 16-19): a read no longer zeroes every column before it fills it (9.6 MB of
//   cells written twice): each column gets its cells once, row by row, as its run is read, and
//   the end of the read gives empty cells to the fields the form does not list; the ids of a
//   read are noted without calls between the store and its index, each object's entry made in
//   place. The list: 13.9-14.3 ms against 6.4-7.3 ms (1.96-2.18x), the base build 15.4-16.2 ms
//   against 6.7-8.3 ms (1.87-2.43x); a later, quieter set with the last change (medians of
//   five, three rounds): 14.4-15.5 ms against 5.7-6.4 ms (2.4-2.5x), the base build 15.7-16.7 ms
//   against 6.5-6.8 ms (2.3-2.6x); busier sets in between swung from 15 to 25 ms on both sides.
//   Callgrind of the table store's parse (two reads of the 100,000 orders): 124 M instructions
//   where the base build counted 147 M (the columns' zeroing with the index 30 M -> 11 M, the
//   ids 62 M -> 51 M, the runs 52 M -> 59 M as they now add their cells); goal 1.5x: missed.
//   Tried and left out: the ids' slots placed sixteen rows after their note, each asked for
//   ahead (instead of the sweep of the noted slots), with and without the slots in huge pages:
//   no difference beyond the noise, the prefetch itself stalling. What is left, by share of
//   the whole run (perf): the servlet's copy of the 13 MB blob out of SQLite's pages 11%, the
//   ids checked, packed and noted 8.5% and placed in the index 6.7% (every id, for a form with
//   an id twice must be refused; the GUID check, pack and note 185 instructions an id), the
//   text runs 7.9% and the fixed-width runs 4.8% (every cell of the six columns), the grid's
//   line layout of the 100,000 rows 3.1%, the grid's paints about a fifth (Qt's text layout and
//   drawing of the elided cells). The reference reads 256 rows; the gap is the read of every
//   row before the first paint.
// - 2026-12-31, the last round (core 3 pinned, medians of three, six rounds alternating with
//   the base build, load 16-17; this round changed only the data views' append relay and the
//   change log's item blocks, which the list does not reach): the list 13.8-20.3 ms against
//   5.5-7.9 ms (2.0-3.2x), the base build 13.9-21.7 ms against 6.1-10.8 ms (1.6-3.5x); goal
//   1.5x: missed on this machine (the reference swings by 2x from run to run). What is left,
//   by share of the whole run (perf): the copies of the stored form (the servlet's read of the
//   13 MB blob out of SQLite's pages) 11%, the ids checked, packed and noted 7.7% and placed in
//   the index 6.1%, the text runs 7.5% and the fixed-width runs 4.2%, the grid's line layout
//   3.2%; still the read of every row before the first paint.
// - 2026-12-31, a round on the store's read alone (core 1 pinned, medians of three, three whole
//   runs, load 7-12; no change kept): the list 14.2-15.5 ms against 6.0-8.9 ms (1.6-2.5x; goal
//   1.5x: missed); the saves 0.50-0.58 ms against 1.46-2.43 ms and 6.9-7.9 ms against 45.8-51.6
//   ms (met). Tried and left out: each noted id's slot written field by field in place (the
//   note stalled on a load of a slot made on the stack): the stall went, the note's share stayed
//   8.1%. One read of the stored table an iteration (no second query). What is left, by share
//   of the timed path (perf, dwarf call graphs): the table store's parse 40% (the ids checked,
//   packed and noted 11%, placed in the index 9%, its slot table made 1.7%, the column runs 17%,
//   memory-bound on the form's bytes: the status byte of each cell is the hot load), the
//   servlet's copy of the 13 MB blob 18% (memory-bound; its SQLite calls 1.3 M instructions of
//   3.9 M), the grid's paints and line layout 40%, which alone take about the reference's whole
//   time. The goal needs the parse nearly gone: a form that says where each column's blocks of
//   rows begin, cells made a block at a time when first read (every cell access of the store,
//   readers concurrent, goes through that), the id index made at the first look-up by id
//   (which the first paint makes 52 times, each from a row it already has: the data view's
//   list node, the tree node's row, the grid's current line), and a form with an id twice
//   refused then.
// - 2026-12-31, a round on the id index (core 4 pinned, medians of three, load 7-11; no change
//   kept): the list alone 14.7-15.2 ms against 6.2-6.8 ms (2.2-2.4x), in whole runs 14.8-22.1
//   ms against 5.7-9.1 ms (1.6-3.4x; goal 1.5x: missed); the saves 0.34-0.40 ms against
//   1.45-2.38 ms and 7.1-8.0 ms against 42-54 ms (met). Callgrind of the table store's parse:
//   62 M instructions a read of the 100,000 orders (the text runs 20 M, the ids checked, packed
//   and noted 18.5 M with their loop 7 M, their placement in the index 5.4 M and its slot table
//   1.3 M, the fixed-width runs 9.3 M). Tried and left out: the index placed at the first
//   look-up by id instead of at the read (14.6-23.3 ms against 14.7-15.2 ms, alternating): the
//   first paint still looks ids up 66 times, each with the row at hand (44 from the data view's
//   list node, ObjectList::nodeAt asking shows(id) for the id it took from the row; 22 from the
//   tree node's row, BTreeTableNode::rowIn, whose kept row a node made by
//   addNodeByTableObject does not have), so the index is placed inside the paint. With those
//   given their rows the placement leaves the paint, about 1-1.5 ms (placeNoted 5.7% and the
//   slot table 1.5% of the run), well short of the 5 ms the goal needs, and a form with an id
//   twice is then refused only at the first look-up. What is left, by share of the whole run
//   (perf): the ids checked, packed and noted 8.8%, placed 7.2%, the column runs 12.5%, the
//   servlet's copy of the 13 MB blob out of SQLite 8.5%, the grid's line layout 4.2%; the
//   rest the grid's paints. The goal still needs the rows not shown left unread: a form that
//   says where each column's blocks of rows begin, cells made a block at a time when first
//   read, and the ids placed when first looked up (with the look-ups above given their rows).
// - 2026-12-31, a round on the id index's placement (core 6 pinned, medians of three,
//   alternating with the base build, three whole runs at load 6-9, then three at 15-20): a node
//   the data view's list makes for a row (ObjectList::nodeAt) is made with that row and asks no
//   shows(id), and the tree node keeps it, so BTreeTableNode::rowIn has it; a read whose ids are
//   all GUIDs checks them for a repeat without the slot table (a bitmap of 2^21 bits of their
//   hashes; the few thousand rows whose bits meet are compared by hash and bytes in a small
//   table of their own), so a form with an id twice is still refused by the read, and the slots
//   are placed, and their table made, at the first look-up or change. Until then a look-up of
//   one of the last 16 ids made by objectId answers its row from its packed bytes: the first
//   paint's 8 look-ups (the cursor's id in the data view's applyPending, moveCursor and
//   findNode, the grid's lineForKey 4 times) are all of the first row's id, made just before,
//   so no slot is placed in the paint. A read GUID is packed inline and its two words stored one
//   by one, and its noted slot field by field: both went through the stack and stalled on
//   partly forwarded stores (each about 40% of the note's samples). The list, whole runs: at
//   load 6-9 8.39-8.63 ms against 2.29-2.45 ms (3.5-3.7x) with the index change alone, the base
//   build 8.92-9.18 ms (3.7-3.8x); the list alone, alternating each step with the one before:
//   the inline pack 7.30-7.74 ms against 7.94-8.04 ms, the slot stored field by field 7.31-8.05
//   ms against 7.75-8.12 ms; at load 15-20, all of it: 7.49-9.00 ms (median 8.37) against
//   2.36-2.87 ms (3.0-3.1x), the base build 9.19-10.2 ms (median 9.68) against 2.56-2.69 ms
//   (3.6-3.9x); goal 1.5x: missed. The reference is faster on a quiet machine than in the
//   rounds above (2.3-2.9 ms against 5.4-10 ms), so the ratio is worse than theirs at a lower
//   time of ours. The saves: 0.19-0.23 ms and 2.8-5.5 ms against 0.73-0.85 ms and 19-31 ms
//   (met); the base build 0.22-0.23 ms and 4.8-5.4 ms. Callgrind of the table store's parse:
//   59.9 M instructions a read of the 100,000 orders where the base build counted 63.7 M (the
//   slots placed at the read 5.4 M and their table 1.3 M -> the repeat check 4 M; the note
//   20 M -> 19 M); the time gained is mostly memory (the 2 MB slot table neither made nor
//   swept).
//   What is left, by share of the whole run (perf, the setup included): the servlet's copy of
//   the 13 MB blob out of SQLite's pages (sqlite3_blob_read) 10%, the column runs 12%
//   (readColumnRun 9%, the fixed-width runs 3.6%, memory-bound on each cell's status byte), the ids
//   packed and noted 7.8% with their loop 2.3%, the repeat check 3%, the grid's line layout 2.8%,
//   the rest the grid's paints (Qt's text layout and drawing). The goal still needs the rows not
//   shown left unread: a form that says where each column's blocks of rows begin, cells made a
//   block at a time when first read, and the ids read when first asked for, a repeat then found at
//   the first look-up (the refusal at the read needs every id read).
// - 2027-01-01 (core 4 pinned, medians of three, load 3-7; the base build measured first): the
//   database servlet stores the table's blocked form (after each column's name, where each of
//   its blocks of 1,024 rows begins and where it ends), and a table taking that form leaves the
//   cells of its text and fixed-width columns in it, reading a block of every such column when
//   a row of the block is first asked for (the first paint reads the first block alone). The
//   list: 6.95-7.79 ms against 2.44-2.80 ms (2.8-2.9x), the base build 7.71 ms against 2.35 ms
//   (3.3x); goal 1.5x: missed. The saves: 0.138-0.163 ms and 2.09-2.96 ms against 0.70-0.74 ms
//   and 18-19 ms (met; the base build 0.138 ms and 1.95 ms against 0.64 ms and 17.1 ms).
//   Callgrind of the table store's read of the 100,000 orders: about 31 M instructions where
//   the base build counted about 60 M (the column runs, 30 M, are gone from the read; left are
//   the ids checked, packed and noted 19 M, their loop 7 M, the repeat check 3.6 M). What is
//   left, by share of the whole run (perf): the servlet's copy of the 13 MB blob out of
//   SQLite's pages 11-12%, the ids noted 9.7% with their loop 3% and the repeat check 4.6%,
//   the grid's line layout 3.8%; the grid's paints take about a quarter of the timed path
//   (Qt's text layout and drawing of the elided cells), about the reference's whole time. The
//   goal still needs the ids read when first asked for (the objects with a directory of their
//   own, a repeat then found at the first look-up) and the blob read a block at a time.
// - 2027-01-01, later (core 4 pinned, medians of three, three whole runs, load 6-9): a taken
//   blocked form whose ids are all texts of 36 characters leaves them in the form too: the read
//   takes each object's information word alone, an id's string is made when first asked for
//   (the first paint makes a few), a look-up of one of the last 16 ids made answers its row,
//   and any other look-up or change indexes every id first (a repeat then logged, its first
//   row found; a whole read still refuses it). The list: 5.45-6.52 ms against 2.36-2.77 ms
//   (2.2-2.6x; the step before 6.91-7.79 ms, the base build 7.71 ms against 2.35 ms); goal
//   1.5x: missed. The saves: 0.142-0.160 ms and 2.21-2.48 ms against 0.66-0.87 ms and
//   16-18 ms (met). Callgrind of the table store's read of the 100,000 orders: about 3 M
//   instructions (the objects' information words), where the step before counted 31 M and the
//   base build 60 M. What is left, by share of the whole run (perf): the servlet's copy of the
//   13 MB blob out of SQLite's pages 13.5%, the objects' entries made 5%, the grid's line
//   layout of the 100,000 rows 4.3%; the grid's paints (Qt's text layout and drawing of the
//   elided cells) take about the reference's whole time. The goal needs the blob read in
//   blocks as they are asked for (or rows of their own per block) and a cheaper paint.
// - 2027-01-01, the taken form mended (core 4 pinned, medians of three, load 2-5, five runs
//   of this build alternating with two of the build before): a table whose taken form held an
//   id twice or had a block refused is not written, nor is a copy of it (a save fails, the
//   stored row stays); a look-up of a made id answers from the last 16 made for rows of the
//   first block alone, the rows before compared; a change lets the kept form go once all is
//   read; a table of 1,024 rows or fewer is stored in the plain form. The list: 6.02-7.61 ms
//   against 2.75-3.20 ms (2.1-2.4x; the build before 6.41-6.97 ms against 2.58-2.76 ms, 2.5x);
//   goal 1.5x: missed. The saves: 0.150-0.178 ms and 2.24-3.55 ms against 0.69-0.78 ms and
//   18-24 ms (met; the build before 0.160-0.162 ms and 2.94-3.02 ms against 0.73-0.76 ms and
//   20-22 ms). No cost seen from the checks: a write reads the blocks and ids first, as its
//   cells and a change's index did anyway. What is left is as the entry before says: the
//   blob's copy out of SQLite's pages, the objects' entries made, the grid's line layout and
//   its paints.
// - 2027-01-01, a round on the data path (core 4 pinned, medians of three, alternating with the
//   base build, load 4-7; the time of single calls by probes on their entry and return, 300-390
//   calls a run): a taken blocked form's objects are read without a prefetch per object (the
//   processor reads the fixed stride ahead of itself): the table store's take of the 100,000
//   orders 0.19-0.25 ms (medians of the calls) against 0.24-0.35 ms for the base build in the
//   run before each. The list, whole runs: 5.09-5.40 ms against 2.51-2.57 ms (2.0-2.1x), the
//   base build 5.07-5.71 ms against 2.40-2.59 ms (2.1-2.3x); in a busier pair 6.15 ms against
//   6.06 ms; goal 1.5x: missed. The saves: 0.141-0.150 ms and 1.76-2.40 ms against 0.68-0.72
//   ms and 17-18 ms (met; the base build 0.150-0.163 ms and 1.99-2.41 ms). Tried and left out:
//   the objects' entries made in one step and then given their information words (fewer
//   instructions, two passes over the 4 MB of entries: 0.32-0.38 ms against 0.29 ms); the
//   answer's block on huge pages (glibc's tunable): the servlet's read unchanged. What is left, by
//   time in a first paint of about 5 ms: the servlet's read of the 13 MB blob 1.0-1.1 ms (87% of it
//   the copy out of SQLite's mapped pages, memory-bound; SQLite's own work 7%), the take 0.2 ms,
//   the notices up to the first line layout 0.26 ms, the grid's paints and line layouts (about 3.3
//   ms, more than the reference's whole time). Leaving the blob unread needs the table store to ask
//   for each range of its kept form before reading it (the header, each column's name and
//   directory, the objects, each deferred block, the held texts' copy), with an answer only a
//   taking reader in the process gets, and a reader of the row's ranges in the servlet: a blob
//   handle kept open keeps the connection's read transaction open (no commit of another connection
//   seen, no checkpoint past it, a save after such a commit refused as busy), so each range is read
//   through a new handle, refused as a changed row once the connection's change stamp moved,
//   and a save of the servlet reads every range still unread first. The objects take a third
//   of the form (45 bytes each, their information words read at the take): left unread as well,
//   about 1 ms of the 5; the rest alone, about 0.65 ms.
// - 2027-01-01, the grid's share (core 5 pinned, medians of three, six rounds alternating with
//   the base build's grid bundle, load 3-7; the data path as the base): the grid paints five
//   times before the timed paint counts (the show, empty; the data's arrival under the
//   automatic header; the strip under the vertical bar; the layout; the paint itself), three of
//   them whole. A cell text too wide for one line was measured wrapped, elided and laid out
//   anew on each of them (three layouts of each title, about 250 K instructions a cell); now
//   the kept line of the text keeps, per rect size, its wrapped size and its elided text, whose
//   own line is kept and drawn where drawText draws it. The header labels and the rulers'
//   labels are drawn from kept lines too (each was laid out on every paint). A list's line
//   layout keeps the listed lines' starts while the lines before them, their count and their
//   area's sizes stay, also across a rebuild of the lines (the 100,000 starts were summed six
//   times an iteration; now under two). The list: 4.09-4.69 ms against 2.35-2.58 ms
//   (1.7-1.8x), the base build 4.49-5.90 ms against 2.40-2.70 ms (1.9-2.2x); goal 1.5x:
//   missed. Callgrind, an iteration of the list (the difference of a run of one iteration and
//   one of many): 32.7 M instructions where the base build counted 45.8 M, the grid's paints
//   21.5 M where they counted 29.4 M (the elided cells 18.4 M -> 12.7 M, the rulers 2.8 M ->
//   1.8 M), the line layout 8.4 M -> 2.2 M. What is left, by share of the whole run (perf): the
//   grid's paints 39% (the glyphs' drawing, QRasterPaintEngine::drawCachedGlyphs and
//   alphaPenBlt, 17% on its own, for three whole paints where the reference paints twice; each
//   text's first layout in a new grid 5.4%), the servlet's copy of the 13 MB blob 17%, the
//   lines' rebuilds and layout 2.4%. The data's arrival and the layout's paints differ only in
//   the header's fill, so a layout that repaints only the frames it changed would leave one
//   whole paint to the timed path.
// - 2027-01-01, fewer whole paints (core 5 pinned, medians of three and of five, seven rounds
//   alternating with the base build's grid bundle, load 1-9): a taken layout keeps what each
//   shown frame draws (its place, line background, selection, record, cell, bind, its parts
//   kept once per bind, and resolved style) and repaints only the frames drawn differently, the
//   whole view when the segments, the view's settings or the selection change. The layout's
//   paint is now the header's row (685 x 31 pixels where it was 685 x 277): before the timed
//   paint the grid paints the show (empty), the data's arrival (whole), the strip under the
//   vertical bar and the header's row; the reference paints the show and the timed paint. The
//   list, medians of five, four rounds: 3.31-3.98 ms against 2.22-2.48 ms (1.47-1.61x), the
//   base build 3.61-4.82 ms against 2.27-2.38 ms (1.59-2.03x), ours lower in each pair; in
//   busier rounds (load 9) 4.08-4.76 ms against 4.00-4.95 ms, within the noise; goal 1.5x:
//   missed (met in one round). Callgrind of the first iteration (the runs of several swing by
//   3 M instructions from run to run): the grid's paints 79.2 M -> 74.7 M instructions, the
//   layout taken 0.71 M -> 1.38 M (the two looks and their comparison 0.53 M). What is left, by
//   instructions an iteration (about 35-40 M): the grid's paints about 16 M (the frames 13.5 M;
//   the data's arrival paint shapes and lays out every shown text for the first time, about
//   7 M, where the timed paint, 5.4 M, draws them from kept lines; the glyphs' drawing,
//   drawCachedGlyphs, 5.8 M over both), the data set's query 9.9 M (the table taking the answer
//   5.9 M, the servlet's copy of the 13 MB blob out of SQLite 3.9 M), the grid's reload of the
//   100,000 lines 2.9 M.
// - 2027-01-01, the grid's reload and frames (core 5 pinned, medians of three, four rounds
//   alternating with the base build's grid bundle, load 4-7; the data path as the base): a
//   list's uniform line starts are computed, not stored, while their float sums are exact (each
//   start is then the first start plus the line's place times the area's extent, bit for bit
//   the sum), the section's line slots come in pages of 512 made when a line of theirs is (the
//   100,000 pending lines took an 800 KB slot table), a frame whose style has neither fill nor
//   borders sets no clip to draw nothing, and an elided draw finds its kept line and overflow
//   in one look-up. The list: 4.17-4.71 ms against 2.76-3.08 ms (1.48-1.71x), the base build
//   4.31-5.35 ms against 2.71-2.84 ms (1.59-1.97x), ours lower in each pair; goal 1.5x: missed
//   (met in one round). Callgrind, an iteration (the difference of a run of one iteration and
//   one of many): the grid's reload 2.88 M -> 0.70 M instructions (the starts summed 2.2 M and
//   the slot table's fill 0.41 M gone), the frames' clips about 0.8 M -> 0 (two clips and a
//   save and restore a frame). Totals are not compared across runs: Qt's raster fills swing
//   from one process to the next (the same grid lines cost 207 K and 245 K instructions a
//   paint in two runs of one build). Tried and left out: a translucent outline filled as runs
//   (the current line's, 162 K instructions each of its four draws an iteration): the
//   painter's own matches the runs only inside the device (a probe: 0 of 2,431 rectangles
//   inside differed, 875 of 1,569 reaching past an edge did), and the current line's band
//   ends past the right edge; the wrapped size of an elided text found from its kept line
//   without a wrapped layout: where the elided line is placed depends on that size's float
//   rounding, so the wrap is laid out. The reference's timed repaint draws no cell:
//   QTableView::repaint() leaves its viewport alone (a probe: the viewport painted once in
//   the settle, not again in the repaint; callgrind: QTableView::paintEvent once an iteration,
//   9.7 M instructions, the timed repaint 0.75 M), so it draws its cells once, at the settle,
//   268 glyphs an iteration, where the grid's repaint draws every cell again and the grid
//   blits about 800 (the show's, the data's arrival, the strip under the bar, the header's
//   row, the timed paint). What is left, by instructions an iteration (about 29 M): the grid's
//   paints 16-18 M (the glyphs' blending, QRasterPaintEngine::alphaPenBlt, 5.3-7 M at about
//   6.5 K a glyph; the shown texts' first layouts 2.9 M, 40 K each; the elided titles'
//   wrapped size 1.0 M and elision 0.95 M, 77 K and 70 K each; the current line's outline
//   0.65 M), the data set's query 5.1 M, the layout taken 1.2 M, the reload 0.7 M.
// - 2027-01-01, each side's timed path ends at its first paint (cores 12-13 pinned, medians of
//   three, three rounds alternating with the program before, load 5-6): the trailing repaint()
//   is gone from both sides. It painted every cell of the grid a second time but none of the
//   table view's (QTableView::repaint() leaves the viewport that holds its cells alone), so
//   ours was timed for two whole paints and the reference for one. Both now end once the
//   events that paint them have settled, and a run whose timed path painted nothing (the
//   grid's widget, the table's viewport) is refused. The list: 3.48-3.78 ms against 2.48-2.62
//   ms (1.36-1.52x), the program before 3.77-4.24 ms against 2.47-2.57 ms (1.53-1.65x); goal
//   1.5x: met in two rounds of three. What is left is as the entry before says, less the timed
//   paint's 5.4 M instructions.
// - 2027-01-01, the stored row read by ranges (core 4 pinned, medians of three, three rounds
//   alternating with the base build, load 2.6-3.3): the local provider queries through the
//   servlet's queryTaking, which leaves each stored row's bytes unread (kiv::FormRanges, pages
//   of 64 KiB) and the taking table asks for each range before reading it; each range is read
//   through a blob handle of its own, refused once the connection's change stamp moved, and a
//   statement through the connection reads the ranges still unread first. The first paint now reads
//   the header, the objects (4.4 MB: their information words are read at the take), the six
//   columns' names and directories and one block, about 4.9 MB of the 13 MB. The list:
//   3.76-4.22 ms against 2.42-2.43 ms (1.55-1.74x), the base build 4.33-5.56 ms against
//   2.39-2.69 ms (1.81-2.07x), ours lower by 0.5-1.3 ms in each pair; three more rounds at
//   load 6: 3.61-4.26 ms against 2.43-2.80 ms (1.46-1.62x), the base build 4.92-5.50 ms
//   against 2.64-2.85 ms (1.77-1.93x); the last build (statements through the connection read
//   the lent ranges first), three rounds at load 3-5: 3.57-3.90 ms against 2.30-2.60 ms
//   (1.50-1.59x), the base build 4.33-5.21 ms against 2.23-2.55 ms (1.94-2.04x); goal 1.5x:
//   missed (met in two rounds of nine). The saves: 0.140-0.164 ms and 1.72-2.40 ms against
//   0.64-0.79 ms and 13.6-19.3 ms (met; the base build 0.133-0.167 ms and 1.82-2.86 ms).
//   Tried and left out: a zeroed block for the form (calloc cleared the 13 MB heap block whole,
//   7% of the run) and fresh mapped pages (a fault per 4 KiB page read, 7.2 ms a paint).
//   Callgrind of the query (the setup's and one timed): 83.6 M instructions against 81.6 M for
//   the base build: the copy 2.6 M -> 1.0 M, but SQLite's walks of the row's overflow pages up
//   to each range, one walk per handle (sqlite3PagerGet and the page cache 0.7 M -> 3.7 M),
//   now cost more instructions than the copy saved; the time gained is memory (8 MB fewer
//   copied). What is left, by share of the whole run (perf): the servlet's range reads 12%
//   (half the walks of the overflow chain for the five directories past the objects, half the
//   copy of the objects), the objects' entries made at the take 3.4%, the grid's paints about
//   two fifths (Qt's glyph drawing). Leaving the objects unread as well (their information
//   words read when a row is first asked for) would leave the copy of 4.4 MB and its walk.
// - 2027-01-01, the stored row read through one handle (core 4 pinned, medians of three, four
//   rounds alternating with a build of the base, load 1.2-4.1): the ranges of a lent row are no
//   longer refused once the database moved; the connection keeps one read handle open on the
//   row (ConnectionImpl::lendBlob) and reads every range through it, so the table reads the row
//   as at its query whatever other connections commit; any statement through the connection,
//   the run-later timer 300 ms after the lend and the connection's end read the rest and close
//   it. The list: 3.86, 3.28, 3.66, 3.13 ms against 2.58, 2.32, 2.39, 2.24 ms (1.50x, 1.41x,
//   1.53x, 1.40x), the base build 4.49, 4.47, 4.59, 4.42 ms against 2.43, 2.39, 2.35, 2.27 ms
//   (1.85x, 1.87x, 1.95x, 1.95x); one round alone at load 6: 3.87 ms against 2.41 ms (1.61x);
//   goal 1.5x: met in three rounds of four. The saves: 0.149-0.157 ms and 1.82-2.15 ms against
//   0.63-0.69 ms and 13.8-18.4 ms (met; the base build 0.140-0.149 ms and 1.70-2.14 ms against
//   0.64-0.70 ms and 13.0-16.3 ms). Callgrind of the query (the setup's and one timed): 79.9 M
//   instructions against 81.6 M for the base build (the first round on the data path 83.6 M):
//   the one handle keeps its cursor's list of the row's overflow pages, so a range no longer
//   walks the chain up to it (SQLite's pager and page cache 3.7 M -> 0.5 M), and no range
//   takes the change stamp. What is left of the query: the frees of the table a query replaces
//   (60 M, the same in the base build), the objects' entries made at the take (deferObjects
//   5.6 M), the store's clearing (4.4 M), the copy of the objects' 4.4 MB (1.0 M); of the run,
//   the grid's paints (Qt's glyph drawing) as before.
// - 2027-01-01, all of the above together (cores 12-13 pinned, medians of three, three runs,
//   load 3-5): the list 2.40-3.08 ms against 2.34-2.53 ms (1.03-1.24x); in the table run of all
//   programs, four side by side, 3.16 ms against 2.70 ms (1.17x); goal 1.5x: met.
// - 2027-01-01, a re-read (core 3 pinned, medians of three, the base build's grid and data
//   bundles swapped in turn, two rounds, load 10-11): the list 3.17-4.16 ms base, 3.02-3.33 ms
//   new, against 2.83-5.16 ms (the reference swung with the load). The listed lines' starts are
//   computed whenever their float sums are exact (the kept ones stand only for inexact sums),
//   the exactness read from the floats' bits instead of frexp and ldexp: callgrind of the line
//   layout (`relayoutSection`) over one iteration 2,130 -> 1,924 instructions; a refused form
//   of another data set is reported through the load's one report (`deliverOwnedQuery`
//   79.045 M -> 79.045 M, the same). Left: as above.
// - 2027-01-01, mends (core 10 pinned, callgrind of the connection's queries over one
//   iteration of the list, the base build's database bundle and this one in turn): the journal
//   mode is asked once a query, not once for each row the query lends, and the connection's end
//   closes each lent row once: `ConnectionImpl::query` 37.881 M -> 37.876 M instructions (the
//   list lends one row a query). Left: as above.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "benchapplication.h"
#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kiv/store/btable.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"

namespace {

constexpr int kListed = 100000;
constexpr int kEdited = 1000;
constexpr int kWidth = 760;  // the main window's order grid
constexpr int kHeight = 300;
const wchar_t* const kOrders = L"工单";
const char* const kDataSetFile = KIV_EXAMPLES_DIR "/maintenance/维护日志/数据集.rec";

// The benchmark's own data folder (configuration and databases), removed at exit.
const std::filesystem::path& dataFolder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/kiv-maintlog-bench-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        std::filesystem::path path = made != nullptr ? made : "/tmp";
        ::setenv("KIV_DATA_DIR", path.c_str(), 1);
        return path;
    }();
    return folder;
}

void prepare() {
    static const bool done = [] {
        dataFolder();
        // Registered once the folder is made, so that it runs before the folder's destructor.
        std::atexit([] { std::filesystem::remove_all(dataFolder()); });
        kivbench::application();
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(kiv::toWString(root), L"bench bundles");
        kiv::appendResourceAlias(L"prj", kiv::toWString(std::string(KIV_EXAMPLES_DIR)));
        return true;
    }();
    (void)done;
}

// Counts a widget's paints, so that a run whose timed path painted nothing is refused rather
// than measured.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) : watched_(watched) {
        watched_->installEventFilter(this);
    }
    ~PaintCounter() override {
        if (watched_ != nullptr) watched_->removeEventFilter(this);
    }
    int paints() const { return paints_; }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_;
        return false;
    }

private:
    QPointer<QWidget> watched_;  // the grid's widget goes with its component's release
    int paints_ = 0;
};

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        kiv_runlater_run();
    }
}

// Order n: its number, a text, an equipment code, one of the three states, a due day, hours.
std::wstring titleOf(int n) {
    return L"检修第" + std::to_wstring(n) + L"号泵站的阀门";
}
std::wstring equipmentOf(int n) {
    return L"EQ-" + std::to_wstring(n % 500);
}
const wchar_t* stateOf(int n) {
    static const wchar_t* const states[] = {L"open", L"doing", L"done"};
    return states[n % 3];
}
kiv::Date dueOf(int n) {
    return kiv::Date(2026, 1 + n % 12, 1 + n % 28);
}
double hoursOf(int n) {
    return 0.5 * (n % 17);
}

// The main window's data set on the local provider and the database servlet; released at the
// end. The process keeps one database connection, so every benchmark shares the one file and
// sets the stored order count it needs (ensureStored).
struct OrderSet {
    OrderSet() {
        prepare();
        kiv::data::Record settings("kiv.database");
        settings.setValueByName("file", std::string("maintlog-bench.db"));
        kiv::writeConfig("kiv.database", settings);
        kiv::data::Record definition;
        definition.loadFromRecordFile(kiv::toWString(std::string(kDataSetFile)));
        servlet = kiv::createComponent("kiv.database.DatabaseServlet", nullptr);
        provider = kiv::createComponent("kiv.mvc3.LocalDataProvider", nullptr);
        component = kiv::createComponent("kiv.mvc3.DataSet", nullptr);
        dataSet = kiv::mvc3::IDataSet::cast(component);
        if (servlet == nullptr || provider == nullptr || dataSet == nullptr) return;
        dataSet->setConfigure(definition);
        provider->installPlugToSlot("DatabaseServlet", servlet);
        component->installPlugToSlot("DataProvider", provider);
        dataSet->loadConfigure();
        dataSet->getDataTable(kOrders, tableComponent);
        table = kiv::mvc3::IDataTable::cast(tableComponent);
    }
    ~OrderSet() {
        for (kiv::IComponent* made : {component, provider, servlet}) {
            if (made != nullptr) made->release();
        }
    }
    bool valid() const { return table != nullptr; }

    // Reads the stored orders and stores orders added or removed at the end until `count`
    // are stored; whether they are.
    bool ensureStored(int count) {
        query();
        const int have = this->count();
        if (have == count) return true;
        std::vector<std::string> ids;
        table->getIdArray(ids);
        if (have > count) {
            table->removeObjects(std::vector<std::string>(ids.rbegin(), ids.rend() - count));
        } else {
            table->resize(count, ids);
            kiv::BTable objects;
            table->getTable(objects);
            for (int n = have; n < count; ++n) {
                objects.setValue(n, L"no", n + 1);
                objects.setValue(n, L"title", titleOf(n + 1));
                objects.setValue(n, L"equipment", equipmentOf(n + 1));
                objects.setValue(n, L"state", std::wstring(stateOf(n + 1)));
                objects.setValue(n, L"due", dueOf(n + 1));
                objects.setValue(n, L"hours", hoursOf(n + 1));
            }
        }
        if (dataSet->save() != kiv::RESULT_OK) return false;
        query();
        return this->count() == count;
    }
    void query() {
        kiv::data::Record request;
        kiv::ProcArgs args;
        args.push(&request);
        provider->kpc("query", args.data());
    }
    std::wstring metaId() {
        std::wstring out;
        table->getMetaID(out);
        return out;
    }
    int count() {
        int out = 0;
        table->count(out);
        return out;
    }

    kiv::IComponent* servlet = nullptr;
    kiv::IComponent* provider = nullptr;
    kiv::IComponent* component = nullptr;
    kiv::mvc3::IDataSet* dataSet = nullptr;
    kiv::IComponent* tableComponent = nullptr;
    kiv::mvc3::IDataTable* table = nullptr;
};

// The SQLite reference: a table of `count` orders with the same values, one row an order.
bool storeReference(const std::string& file, int count) {
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE orders (no INTEGER PRIMARY KEY, title TEXT, equipment TEXT,"
                 " state TEXT, due TEXT, hours REAL); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO orders VALUES (?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    for (int n = 1; n <= count; ++n) {
        const kiv::Date due = dueOf(n);
        const std::string texts[] = {kiv::toString(titleOf(n)), kiv::toString(equipmentOf(n)),
                                     kiv::toString(std::wstring(stateOf(n))),
                                     std::to_string(due.year()) + "-" +
                                         std::to_string(due.month()) + "-" +
                                         std::to_string(due.day())};
        sqlite3_bind_int(insert, 1, n);
        for (int i = 0; i < 4; ++i) {
            sqlite3_bind_text(insert, 2 + i, texts[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        sqlite3_bind_double(insert, 6, hoursOf(n));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

std::string databasePath(const char* name) {
    return (dataFolder() / name).string();
}

// ---- the list opened to its first paint ----

bool listStored() {
    OrderSet set;
    return set.valid() && set.ensureStored(kListed);
}

// The grid's layout: a header of the six fields' labels over one line of their values.
void columnsLayout(const std::wstring& metaId, kiv::data::Record& define) {
    static const wchar_t* const fields[] = {L"no",    L"title", L"equipment",
                                            L"state", L"due",   L"hours"};
    kiv::data::Record& header = define.push("header").push(kiv::toString(metaId));
    kiv::data::Record& repeat = define.push("repeat").push(kiv::toString(metaId));
    for (int x = 0; x < 6; ++x) {
        for (auto [area, prefix] : {std::pair{&header, L"*"}, std::pair{&repeat, L"#"}}) {
            const std::wstring field = prefix + std::wstring(fields[x]);
            kiv::data::Record& cell = area->push("cell");
            cell.push("position").setValueByName("x", x);
            cell.setValueByName("majorfield", field);
            cell.push("parts").push("part").setValueByName("field", field);
        }
    }
}

// The order grid shown and painted once its data set has read the stored orders: the grid,
// its table data view with the title filter (empty, as the window opens) and the data set are
// made and plugged as the main window plugs them, and
// the layout (the six fields' header over their values) is applied once the data is there (a
// layout applied before the data arrives leaves the grid without record lines). The timed path
// ends with the events that paint it settled, as the reference's does: a repaint() after them
// would paint the grid's cells a second time but not the table view's, whose cells are its
// viewport's.
void BM_PlatformOrderListFirstPaint(benchmark::State& state) {
    prepare();
    // Hosted as the program's event loop hosts it: without a host nothing is queued, so no view
    // hears of the read and the grid never lays out its rows.
    kivtest::RunLaterHost host;
    if (!listStored()) {
        state.SkipWithError("the data set could not store the orders");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        auto owned = std::make_unique<OrderSet>();
        OrderSet& set = *owned;
        kiv::IComponent* view = kiv::createComponent("kiv.mvc3.TableDataView", nullptr);
        kiv::IComponent* grid = kiv::createComponent("kiv.grid3.Grid", nullptr);
        kiv::IComponent* filter = kiv::createComponent("kiv.mvc3.StringFilter", nullptr);
        if (!set.valid() || view == nullptr || grid == nullptr || filter == nullptr) {
            state.SkipWithError("the platform's components are not available");
            for (kiv::IComponent* made : {view, grid, filter}) {
                if (made != nullptr) made->release();
            }
            break;
        }
        kiv::data::Record autoHeader;
        autoHeader.setValueByName("_autoheader", true);
        grid->setProperty("AutoHeader", autoHeader, kiv::Order());
        view->installPlugToSlot("DataTable", set.tableComponent);
        view->installPlugToSlot("DataViewFilter", filter);
        grid->installPlugToSlot("DataView", view);
        auto* widget = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(grid->owner()));
        widget->resize(kWidth, kHeight);
        const PaintCounter painted(widget);
        widget->show();
        set.query();
        settle();
        kiv::data::Record layout("define");
        columnsLayout(set.metaId(), layout);
        kiv::ProcArgs layoutArgs;
        layoutArgs.push(&layout);
        grid->kpc("applyLayout", layoutArgs.data());
        settle();
        state.PauseTiming();
        if (painted.paints() == 0) {
            state.SkipWithError("the grid was not painted");
            grid->release();
            view->release();
            filter->release();
            state.ResumeTiming();
            break;
        }
        rows = set.count();
        if (std::getenv("MAINTLOG_BENCH_SHOT") != nullptr) {
            widget->grab().save(QString::fromLocal8Bit(std::getenv("MAINTLOG_BENCH_SHOT")));
        }
        grid->release();
        view->release();
        filter->release();
        owned.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// The reference as Qt gives it: QSqlQueryModel fetches the first 256 rows and the rest as the
// view scrolls; with `allRows` every row is fetched before the view is shown (for the reader
// of the figures: how much of the gap is the lazy fetch). The cells are painted by the
// viewport in the settle.
void qtSqlOrderList(benchmark::State& state, bool allRows) {
    prepare();
    const std::string file = databasePath("reference-list.db");
    if (!storeReference(file, kListed)) {
        state.SkipWithError("the reference table could not be stored");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench");
        db.setDatabaseName(QString::fromStdString(file));
        db.open();
        auto model = std::make_unique<QSqlQueryModel>();
        model->setQuery("SELECT no, title, equipment, state, due, hours FROM orders", db);
        while (allRows && model->canFetchMore()) model->fetchMore();
        auto table = std::make_unique<QTableView>();
        table->setModel(model.get());
        table->resize(kWidth, kHeight);
        const PaintCounter painted(table->viewport());
        table->show();
        settle();
        state.PauseTiming();
        if (painted.paints() == 0) {
            state.SkipWithError("the table's cells were not painted");
            state.ResumeTiming();
            break;
        }
        rows = model->rowCount();
        if (std::getenv("MAINTLOG_BENCH_SHOT") != nullptr) {
            table->grab().save(QString::fromLocal8Bit(std::getenv("MAINTLOG_BENCH_SHOT")) +
                               ".qt.png");
        }
        table.reset();
        model.reset();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("bench");
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
void BM_QtSqlOrderListFirstPaint(benchmark::State& state) {
    qtSqlOrderList(state, false);
}

void BM_QtSqlOrderListAllRowsFetchedFirstPaint(benchmark::State& state) {
    qtSqlOrderList(state, true);
}

// ---- a save of 1,000 edited orders ----

void BM_PlatformSaveEditedOrders(benchmark::State& state) {
    prepare();
    const int stored = static_cast<int>(state.range(0));
    OrderSet set;
    if (!set.valid() || !set.ensureStored(stored)) {
        state.SkipWithError("the data set could not store the orders");
        return;
    }
    std::vector<std::string> ids;
    set.table->getIdArray(ids);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < kEdited; ++i) {
            const std::string& id = ids[static_cast<std::size_t>(i) * ids.size() / kEdited];
            set.table->setWString(id, L"state", L"done");
            set.table->setDouble(id, L"hours", hoursOf(i) + round);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(set.dataSet->save());
    }
}
BENCHMARK(BM_PlatformSaveEditedOrders)->Arg(kEdited)->Arg(kListed)->Unit(benchmark::kMillisecond);

void BM_SqliteTransactionEditedOrders(benchmark::State& state) {
    prepare();
    const int stored = static_cast<int>(state.range(0));
    const std::string file = databasePath("reference-save.db");
    if (!storeReference(file, stored)) {
        state.SkipWithError("the reference table could not be stored");
        return;
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE orders SET state = ?, hours = ? WHERE no = ?", -1, &update,
                       nullptr);
    int round = 0;
    for (auto _ : state) {
        ++round;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kEdited; ++i) {
            const int no = 1 + static_cast<int>(static_cast<long long>(i) * stored / kEdited);
            sqlite3_bind_text(update, 1, "done", -1, SQLITE_STATIC);
            sqlite3_bind_double(update, 2, hoursOf(i) + round);
            sqlite3_bind_int(update, 3, no);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteTransactionEditedOrders)
    ->Arg(kEdited)
    ->Arg(kListed)
    ->Unit(benchmark::kMillisecond);

// The list last: the saves before it grow the stored table from 1,000 orders to 100,000, so
// that no run has to remove orders first.
BENCHMARK(BM_PlatformOrderListFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSqlOrderListFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtSqlOrderListAllRowsFetchedFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
