// The form designer's layer:
// - a module scene of 2,000 labels built through the UI view's "addNode" (the layer's nodes,
//   records and placement), against creating the same components with their widgets and
//   setting the same property alone, as the view did before it had a layer (goal: within 1.3x);
// - name generation for 2,000 "Button" creations against std::set<std::string> inserts
//   (goal: within 2x).
//
// Last measured (2026-12-31, release build, pinned to one core, medians of three repetitions,
// the whole program, base and new alternately three times; shared, loaded machine):
// - scene of 2,000 labels: 24.7-30.1 ms against 11.9-15.3 ms (1.97-2.22x, goal 1.3x: missed).
//   Base, the same harness: 33.1-37.5 ms against 11.9-12.7 ms (2.61-3.15x); as last tabled,
//   43.0-50.9 ms against 19.3-22.0 ms (2.22-2.64x). Until then the untimed send between scenes
//   re-posted every released widget's deferred delete (outside an event loop they are only sent
//   by their type), so the queue grew through the program and each later post, removal and
//   delete scanned it: both scene benchmarks and the name benchmark after them were slowed.
//   Cut: the layer, hidden outside design mode, is no longer raised after every add (each raise
//   scanned the surface's children and their regions: 8% of the run); the design kind is found
//   once a class instead of twice a widget (eight interface look-ups each); a label takes no tab
//   focus, so it gets no tab-order path. What is left (perf, timed part): the labels' creation
//   with their Qt widgets 24% (as in the reference), the nodes 19% (the definition record's
//   entry and values, the name held and the component's keyword, the node's QObject), the
//   widget shown (Qt's style polish, which the reference never pays: its labels are not shown)
//   8%, the widget moved from a window into the surface 8% (tried: made under its parent
//   component, the cost moved into the Qt widget's construction), the release 15% (Qt's
//   deferred deletes posted, as in the reference), the properties applied 5%, and the rest of
//   "addNode" 16% (the new path looked up twice among 2,000 siblings, the component's parent
//   set, the design helper called by name).
//   2026-12-31, later (core 11 pinned, load 11-13, base and new alternately, three rounds in a
//   quieter spell): 21.3-23.9 ms against 12.1-12.4 ms (1.76-1.94x; goal 1.3x: missed); base
//   25.4-28.6 ms against 12.4-12.5 ms (2.03-2.31x); in a louder round (load 12) 33.8-46.3 ms
//   against 16.9-25.9 ms (1.77-2.18x), base 56.4-62.0 ms against 15.8-24.6 ms (2.52-3.57x).
//   Instructions (callgrind, one scene): "addNode" 86.8 M -> 69.2 M, the timed part about 99.8 M ->
//   82.2 M against the reference's 44 M (2.27x -> 1.87x). Cut: a widget added under a surface not
//   shown yet is no longer shown (and polished by the style) at once: it is not hidden, so it shows
//   with its parent, and Qt's own polish request styles it, as it does the reference's labels (a
//   box layout polishes it first, so that its sizes are the styled ones); the design helper is made
//   once a node and copied (each one made anew looked its feature up by a heap-made name); the view
//   checks the new node's record against the path instead of looking the path up again, so the
//   parent's path stays the one looked up last; a node's property names sit in one flat block. What
//   is left (callgrind, per label): the label and its Qt widget made without a parent 9.9 k
//   instructions and moved into the surface 5.7 k (together about the reference's 14.4 k for a
//   label made under its parent), the node 10.0 k (its name: the component's keyword filed in the
//   view's named children 2.1 k, the record pushed and its values 3.5 k, the name held 0.4 k; the
//   node's QObject 1.3 k, the "added" signal and the live table 0.9 k, its property names 0.45 k),
//   the properties applied 2.4 k (the reference's 2.0 k), the release 3.6 k (2.9 k), the path and
//   class look-ups 1.3 k. Tried and dropped: the component named before it is filed under its
//   parent (the clash check it needs costs what the keyword change saved).
//   2026-12-31, later (core 4 pinned, load 20-22, base and new alternately, three rounds,
//   medians of three): 22.0-23.5 ms against 14.4-20.5 ms (1.53-1.61x in the rounds where the
//   reference held at 14.4-14.6 ms; goal 1.3x: missed); base 24.3-24.9 ms against 14.5-14.8 ms
//   (1.64-1.72x). Instructions (callgrind, one scene's timed part): 83.6 M -> 74.7 M against
//   the reference's 43.6 M (1.92x -> 1.71x); "addNode" 68.5 M -> 59.6 M. Cut: the component is
//   created under its parent component, so its label's Qt widget is built under the surface as
//   the reference's are, instead of as a window moved there (the move's parent change made
//   QFrame work out its frame again: 2.2 k a label); the design helper binds from one unbound
//   copy instead of looking its feature up by a heap-made name each time; the "added" signal's
//   id is made once; a node's record takes its values in name order, each after the last
//   without a search; a component's keyword is filed among its parent's named children with
//   one look-up instead of three. What is left (callgrind, per label, against the reference's
//   21.8 k): the label and its widget 14.4 k (the reference's 14.1 k), the node 8.3 k (its
//   name 3.9 k: the component's keyword filed in the view's map of 2,000 names 1.2 k, the
//   record pushed 0.9 k and its four values 2.0 k, the held name 0.4 k; the node's QObject
//   with its child event and object name 1.7 k), the properties applied 2.4 k (2.0 k), the
//   release 3.6 k (2.9 k), the path looked up twice among 2,000 siblings 1.4 k, the design
//   helper's call and binding 0.9 k. The goal needs the node itself near free: a node that is
//   not a QObject, and a record and keyword filed without their maps, are what would move it.
//   2026-12-31, later (core 4 pinned, load 11-16, base and new alternately, three rounds,
//   medians of three): 20.1-22.6 ms against 12.5-15.6 ms (1.45-1.68x; goal 1.3x: missed); base
//   21.0-28.7 ms against 12.4-14.2 ms (1.58-2.30x). Instructions (callgrind, one scene's timed
//   part): 74.4 M -> 73.9 M against the reference's 43.6 M; "addNode" 59.6 M -> 58.5 M. Cut: a
//   node's record is a copy of one the layer keeps for the class (one block, its four values
//   copied as they are: 1.6 k instead of 2.6 k made value by value); when the view goes, the
//   layer forgets its nodes in one step, so that each node's end, in the event loop's deferred
//   deletes, no longer takes its record out of 2,000 siblings and releases its name (6.4 M
//   there, outside the timed part; 0.4 M more inside it). What is left (callgrind, per label,
//   against the reference's 21.8 k): the label and its widget 14.6 k (as the reference), the
//   node 7.7 k (its record copied and filed 2.3 k, the component's keyword refiled among the
//   view's 2,000 named children 1.2 k, the clash check 0.5 k and the held name 0.4 k, the
//   node's QObject with its object name 1.5 k, the "added" signal 0.4 k), the properties
//   applied 2.4 k, the release 3.8 k, the path looked up twice 0.9 k, the design helper's
//   call 0.6 k. The goal needs about 4.7 k a label less: a node that is not a QObject and a
//   component named once, where it is made.
//   2026-12-31, later (core 4 pinned, load 13-19, base and new alternately, three rounds,
//   medians of three; no change to the layer, only the runtime's record text writer changed
//   beneath it): 22.3-31.0 ms against 13.8-16.9 ms (1.31-2.25x; goal 1.3x: missed), base
//   23.0-26.2 ms against 14.0-14.9 ms (1.54-1.83x): the swing is the machine's. Instructions
//   (callgrind, one scene): "addNode" 58.5 M, as before. What is left is as above: the node
//   itself (a QObject with its object name, its record copied and filed, the component's
//   keyword refiled among 2,000 named children) and the release's extra deferred deletes.
//   2026-12-31, later (core 4 pinned, load 9-12, base and new alternately, two sets of three
//   rounds, medians of three): 19.4-21.1 ms against 12.4-13.4 ms (1.54-1.65x in the rounds
//   where the reference held; goal 1.3x: missed); base 20.5-21.5 ms against 11.9-13.2 ms
//   (1.61-1.76x). Instructions (callgrind, one scene): "addNode" 58.5 M -> 56.8 M (29.2 k ->
//   28.4 k a label), the node's constructor 15.5 M -> 14.1 M; the timed part about 73.9 M ->
//   72.2 M against the reference's 43.6 M (1.69x -> 1.66x). Cut (the node's object name,
//   which a widget's children show to scripts, is kept: that cut was worth about 0.8 k a
//   label and was taken back); a named node's first property
//   names ("Geometry", "Label") are one shared set until another is set, not a set made per
//   node; "addNode" looks the new key up among its parent's children once instead of walking
//   the whole path. What is left (callgrind, per label, against the reference's 21.8 k): the
//   label and its widget 14.6 k (as the reference), the node 7.0 k (its record pushed 2.4 k:
//   the class's record copied, whose three text values each take a heap string, 1.7 k, and
//   filed in its parent's keyword index 0.7 k; the component's keyword filed among the view's
//   2,000 named children 1.3 k; the node's QObject with its child event 1.15 k; the clash
//   check 0.5 k, the held name 0.4 k, the live table and "added" signal 0.4 k), the
//   properties applied 2.4 k (2.0 k), the release 3.8 k (2.9 k: each label's keyword taken out
//   of the view's map), the new key looked up and the class's features 1.1 k. Most of what is
//   left sits in the runtime's structures (the record's values and child index, the
//   component's named children) and in Qt's QObject; the step that would move it most in the
//   layer is a node held by its widget's wrapper instead of being a QObject child of it.
//   2026-12-31, later (core 6 pinned, load 8-11, base and new alternately, six rounds, medians
//   of three): 19.7-24.1 ms against 12.7-16.8 ms (1.27-1.69x, median about 1.62x; goal 1.3x:
//   missed); base 19.9-28.3 ms against 12.7-15.4 ms (1.45-2.07x, median about 1.63x): the
//   rounds swing more than the change moves. Instructions (callgrind, one scene's timed part):
//   69.8 M -> 68.4 M against the reference's 43.7 M (1.60x -> 1.57x); "addNode" 57.0 M ->
//   55.6 M (28.5 k -> 27.8 k a label), with the view telling a class plain or designed once
//   for a run of adds of that class (0.6 k a label); that answer was then dropped again, as a
//   class's features may grow after it is registered and its bundle may go, so the figures
//   stand at the base's. Kept: the scene path compared before the two container class names. What
//   is left (callgrind, per label, against the reference's 21.9 k): the label and its widget 14.2 k
//   (13.9 k), the node 7.3 k (the class's record cloned 1.7 k, whose map of four values and three
//   heap texts are the runtime's, and filed 0.7 k; the component's keyword filed among the view's
//   2,000 named children 1.2 k; the node's QObject 1.15 k with its child event and object name 0.35
//   k; the clash check 0.4 k, the held name 0.4 k, the live table and "added" signal 0.4 k), the
//   properties applied 2.45 k (2.0 k), the release 3.8 k (2.95 k: each keyword taken out of the
//   view's map), the steps around them 3.5 k (the design helper's attach and call by name 0.8 k,
//   the free check among 2,000 siblings 0.4 k, the widget's first geometry 0.25 k, the path taken
//   apart and its parent looked up again 0.5 k). Left out: the helper's procedure resolved once a
//   class (it would keep a pointer into a bundle that may be unloaded). The goal needs about 6.5 k
//   a label less, more than all of the node's own work; what would move it is in the runtime (a
//   record's values without a map and heap texts, a component named without a second map) and in
//   Qt's QObject.
//   2027-01-01 (core 5 pinned, load 6-9, base and new alternately, two sets of three rounds,
//   medians of three): 8.69-9.12 ms against 5.62-6.15 ms (1.43-1.57x, median about 1.51x;
//   goal 1.3x: missed); base 9.52-9.75 ms against 5.90-6.20 ms (1.57-1.63x, median about
//   1.60x). Instructions (callgrind, one scene's timed part, two runs each): 70.6-70.7 M ->
//   66.9 M against the reference's 43.3 M -> 43.0-43.1 M (1.63x -> 1.55x); "addNode" 56.7 M
//   -> 53.75 M (28.3 k -> 26.9 k a label), the release 7.2-7.3 M -> 6.4 M. Cut: a
//   component's named children are a hash map in the runtime, so the label's keyword is filed
//   among the view's 2,000 named children (1.2 k -> 0.58 k) and taken out again at the
//   release (0.4 k less) without a walk of string compares; the component factory's classes
//   are a hash map too (the class check before the creation 0.46 k -> 0.28 k, and the
//   creation's own look-up, as in the reference); a keyword missed among a record's children
//   and asked for again answers from the place it was missed at (the clash check after the
//   view's free check: 0.37 k -> 0.24 k); a node's number goes into the class's record
//   template in place instead of being looked up by name in each copy (0.2 k). What is left
//   (callgrind, per label, against the reference's 21.5 k): the label and its widget 14.0 k
//   (as the reference), the node 6.6 k (the class's record cloned 1.65 k, its map of four
//   values with three heap texts, and filed 0.75 k, the index's insert among 2,000 keywords;
//   the node's QObject 1.15 k with its object name 0.33 k and the node's own block 0.19 k;
//   the held name 0.43 k and the live table 0.31 k, each a hash node; the component's keyword
//   0.58 k), the properties applied 2.45 k (2.0 k), the steps around 3.0 k (the free and clash
//   checks among 2,000 siblings 0.6 k, the helper's call by name 0.56 k and attach 0.28 k, the
//   class check 0.28 k, the first geometry 0.23 k, the path taken apart 0.3 k), the release
//   3.2 k (2.8 k). A heap block costs about 0.19 k here (the allocator sorts the blocks the
//   last scene's deletes left), and a label through "addNode" takes about ten the reference's
//   does not. Left out: the class's meta object kept from the class check to the creation (a
//   per-class answer held over a call that may load a bundle). Names (same runs): 186 us
//   against 187 us (1.0x, goal 2x: met), unchanged.
//   2027-01-01, later (core 6 pinned, load 7-12, base and new alternately, six rounds,
//   medians of three): 8.83-11.1 ms against 6.12-7.37 ms (1.41-1.57x, median 1.45x; goal
//   1.3x: missed); base 9.00-10.4 ms against 6.14-6.81 ms (1.42-1.62x, median 1.48x): the
//   rounds swing more than the change moves. Instructions (callgrind, one scene's timed part,
//   two runs each): 66.15-66.16 M -> 63.21-63.22 M against the reference's 42.7-42.9 M (1.54x
//   -> 1.47x); "addNode" 52.9 M -> 50.5 M (26.45 k -> 25.26 k a label), the release 3.14 k ->
//   2.94 k a label (the reference's 2.74 k). Cut: "addNode" looks the parent node up once and
//   hands it to the layer's add, which no longer takes the path apart and looks the parent up
//   again, nor looks it up a third time to check the new node (0.53 k); the layer's live-node
//   and held-name tables, and a component's named children in the runtime, take their entries
//   from a pool of the map's own instead of a heap block each (0.39 k and 0.37 k with the
//   release; the named children's pool was taken out again at the merge: a pool a parent
//   doubled the memory of a parent of one or two named children, so the 0.37 k stays); the
//   layer forgets its nodes at the release with one clear instead of an erase
//   each (0.16 k -> 0.04 k); a named node's start property names are answered without a set
//   search (0.22 k -> 0.05 k). What is left (callgrind, per label, against the reference's
//   21.5 k): the label and its widget 13.9 k (as the reference), the node 5.9 k (the class's
//   record cloned and filed 2.36 k: its map of four values 0.63 k and their three heap texts
//   0.56 k, the block 0.3 k, the keyword index's insert among 2,000 0.6 k; the node's QObject
//   1.15 k, of which its filing under the widget with the child event 0.8 k, with its object
//   name 0.33 k and its own block 0.19 k; the component's keyword filed among the view's named
//   children 0.40 k; the held name 0.27 k, the live table and "added" signal 0.26 k, the
//   record template's name and number 0.24 k, the clash check 0.13 k), the properties applied
//   2.27 k (2.0 k), the release 2.94 k (2.74 k), the steps around 2.5 k (the helper's call by
//   name 0.56 k and attach 0.27 k, the class check 0.28 k, the free check 0.15 k, the first
//   geometry 0.23 k). About 3.7 k a label less is still needed; most of what is left is the
//   runtime's (a record's values, texts and keyword index, each text a heap block) and Qt's
//   (the node's QObject and its child event). Left out: the texts shared between copies, as
//   wide texts are (a change to every raw use of a variant's narrow text). Names (same runs):
//   154-164 us against 194-207 us (0.78-0.82x, goal 2x: met; base 194-204 us against 194-211
//   us), the held names taken from the pool.
//   2027-01-01, later, tried and dropped (core 6 pinned, load 6-7, base and new alternately,
//   six rounds, medians of three): a variant's narrow text kept shared by its copies (the
//   counted block the wide texts use), the layer's class record keeping its three texts so, a
//   node's record copying none of them: 63.97 M -> 62.98 M instructions against the
//   reference's 42.23-42.54 M (1.51x -> 1.48x), wall 1.50x -> 1.43x median (ranges overlap).
//   Taken back: readers of a narrow text through toStringPtr() (Lua push, accessors, the
//   dictionary parse and more) would then change a shared text's variant, a race between two
//   readers on threads (a double free in a test), for 1.5%. What is left (callgrind, per label,
//   against the reference's 21.3 k): the label and its widget 14.0 k (as the reference), the
//   node 5.4 k (its record 1.70 k: the map of four values copied 0.6 k, the block 0.18 k, filed
//   among 2,000 keywords 0.71 k; the node's QObject 1.15 k and its object name 0.33 k; the
//   component's keyword refiled among the parent's named children 0.58 k; the held name and
//   live table 0.53 k), the properties applied 2.1 k (1.85 k), the release 3.13 k (2.75 k), the
//   steps around 3.1 k (the helper's call 0.56 k and attach 0.28 k, the first geometry
//   0.23 k, the class check, the path's look-ups). About 3.5 k a label less is needed, more
//   than the node's own work once its QObject is kept: most of it is the runtime's record map
//   and keyword index and Qt's
//   2027-01-01, later (core 6 pinned, load 4-5, base and new alternately, six rounds, medians
//   of three): 8.64-10.7 ms against 6.07-6.76 ms (1.38-1.65x, median about 1.43x; goal 1.3x:
//   missed); base 8.73-9.87 ms against 6.15-6.67 ms (1.38-1.49x, median about 1.47x): the
//   rounds swing more than the change moves. Instructions (callgrind, one warm scene's timed part:
//   two repetitions less one, the posted deletes taken out, QT_HASH_SEED=0, two runs
//   each): 63.27-63.30 M -> 62.44-62.54 M against the reference's 42.51-43.06 M (1.49x -> 1.47x);
//   "addNode" 50.10-50.11 M -> 49.24-49.28 M (25.05 k -> 24.63 k a label). Cut: a node joins its
//   widget with the widget's child events held for that one step (no handler or layout looks at a
//   non-widget child), so the child-added event no longer runs through the application's notify and
//   the label's event chain (the node's QObject 1.15 k -> 0.73 k: its own 0.32 k, the parent set
//   0.25 k and the attribute set and reset 0.16 k); the new name is looked up once among its
//   parent's children and its stem made only where one is generated or a clash renames (0.03 k).
//   What is left (callgrind, per label, against the reference's 21.4 k): the label and its
//   widget 13.9 k (as the reference), the node 5.5 k (its record pushed 2.42 k: the class's record
//   cloned 1.67 k, of which the map copy 1.3 k with three heap texts, and filed among 2,000
//   keywords 0.71 k; the component's keyword filed 0.58 k; the node's QObject 0.73 k and object
//   name 0.33 k; the held name 0.27 k, the live table and "added" signal 0.25 k, the record
//   template 0.24 k), the properties applied 2.14 k (1.85 k: the "____order" look-up 0.15 k), the
//   steps around 2.0 k (the helper's call by name 0.56 k, of which its resize 0.21 k, and attach
//   0.27 k, the class check 0.28 k, the first geometry 0.23 k, which repeats the helper's resize,
//   the free check 0.15 k), the release as the reference's (3.0 k each; the definition's records go
//   with the layer in the deferred deletes, outside the timed part). About 3.3 k a label less is
//   still needed; a heap block costs about 0.19 k and a label through "addNode" takes eight the
//   reference's does not (three texts and the block of its record, the keyword's hash node, the
//   node, its QObject's private and extra data). Left out: the first geometry skipped where the
//   helper's resize already gave it (0.15 k once Qt's "moved" mark is kept). Names (same runs):
//   152-170 us against 188-205 us (0.81-0.84x, goal 2x: met; base 155-170 us against 189-208 us).
//   2027-01-01, later (core 6 pinned, load 6-10, base and new alternately, ten rounds, medians of
//   three; three louder rounds, load 10, left out): 9.31-10.5 ms against 6.46-7.32 ms
//   (1.37-1.54x, median about 1.43x; goal 1.3x: missed) with both cuts below; base 9.13-11.5 ms
//   against 6.28-8.11 ms (1.42-1.47x, median about 1.45x): the rounds swing more than the change
//   moves. Instructions (callgrind, one warm scene: three repetitions less two, QT_HASH_SEED=0):
//   "addNode" 49.27-49.35 M -> 48.39 M (24.65 k -> 24.2 k a label) with both. Kept: a node's
//   record is the class's template pushed under the node's name, so the template's keyword is no
//   longer set for each node (0.24 k -> 0.11 k). Tried and dropped: the runtime's keyword index
//   keeping a gap where children are filed one next to the other (the label's filing among 2,000
//   keywords 0.71 k -> 0.36 k): a second layout of the index every record shares, whose review
//   found its slots growing without bound under a queue of appends and removals near the gap, for
//   1% of the scene with the goal still missed. What is left (callgrind, per label, against the
//   reference's 21.5 k): the label and its widget 13.9 k (as the reference), the node 5.3 k (its
//   record 2.4 k: the class's record cloned 1.67 k, of which its four values copied 0.77 k,
//   three of them heap texts, and filed 0.71 k; the component's keyword filed among the view's
//   named children 0.58 k; the node's QObject 0.56 k with its parent set, its object name
//   0.33 k; the held name 0.27 k and the live table 0.25 k, each a hash insert), the properties
//   applied 2.14 k (1.85 k), the steps around 2.0 k (the helper's call by name 0.56 k and attach
//   0.27 k, the class check 0.28 k, the first geometry 0.23 k). About 3.2 k a label less is still
//   needed: the heap texts of a record's values, the node's QObject with its object name and the
//   two hash inserts are what is left of the node's own, and each needs a change to the runtime's
//   values or to what looks a node up as a QObject. Names (same runs): 162-185 us against
//   201-226 us (0.77-0.84x, goal 2x: met; base 155-213 us against 202-288 us).
//   2027-01-01, later (core 5 pinned, load 5-10, base and new alternately, six rounds, medians
//   of three; six earlier rounds at load 5-8, where both swung to 2-3x, left out): 8.21-9.05 ms
//   against 5.80-6.28 ms (1.34-1.47x, median about 1.42x; goal 1.3x: missed); base 8.28-8.98 ms
//   against 5.83-6.25 ms (1.37-1.53x, median about 1.42x): the rounds swing more than the change
//   moves. Instructions (callgrind, one warm scene's timed part: three repetitions less two, the
//   posted deletes taken out, QT_HASH_SEED=0, two runs each): 62.68-63.38 M -> 61.04-61.50 M
//   against the reference's 42.58-42.87 M (1.47-1.49x -> 1.43x; the view's own making swings by
//   0.2 M a run); "addNode" 48.55-48.58 M -> 47.82-47.90 M (24.28 k -> 23.93 k a label). Cut: a
//   node keeps a dragged spacer's place in its layout as an optional number, not in a scratch
//   record every node made; "addNode" hands the parent node down to the creation and takes the
//   new node back, instead of finding each among a widget's children (0.11 k); without data the
//   design helper gets the layer's one empty record as its sample (made anew only if a helper
//   wrote to it), instead of a record made and dropped each time (0.13 k); the made helpers sit in
//   a deque, so that growing copies none (0.06 k); the given name goes to the node without a copy.
//   What is left (callgrind, per label): the label and its widget 13.9 k (as the reference), the
//   node 5.4 k (its record pushed 2.36 k; the component's keyword filed among the view's named
//   children 0.53 k, of which its hash node 0.19 k; the node's QObject 0.73 k: its private 0.32 k,
//   its filing under the label 0.25 k, the child events held and let go 0.16 k; its object name
//   0.33 k, of which the QObject's extra data 0.19 k; its own block 0.19 k; the held name 0.24 k
//   and the live table 0.16 k, each a hash insert; the clash check 0.13 k and the record template
//   0.11 k), the properties applied 2.0 k (the label's own 1.66 k, the order look-up 0.15 k), the
//   helper's call 0.56 k (0.11 k of it the look-up by name) and attach 0.27 k (the feature match
//   0.22 k), the class check 0.28 k, the first geometry 0.23 k, the free check 0.15 k. The object
//   name stays (taken back once already, as a widget's children show to scripts; a QObject's name
//   cannot be set lazily). About 3 k a label less is still needed: nearly all the node's own
//   cost left is its QObject (1.06 k with the name) and its record (the runtime's); a node that
//   is not a QObject is the one layer step left of that size, and needs every user of it as a
//   QObject (the container page slot, the child walks that find it, the name) changed. Names
//   (same runs): 147-162 us against 188-217 us (0.74-0.83x, goal 2x: met; base 147-158 us
//   against 185-195 us).
//   2027-01-01, the runtime's side tried and not kept (core 6, seven rounds alternating): a
//   variant holding a number or a narrow text copied without the general dispatch took 58
//   instructions a label off (the record pushed 2.36 k -> 2.30 k; the scene 1.47x by
//   instructions either way), while the record look-up of record_bench moved 10% slower on the
//   clock with the same instructions (code placement). Left in the runtime: the class's record
//   cloned 1.57 k (its map 1.22 k, of which three narrow texts 0.56 k, one heap block each: a
//   narrow text is an owned std::string that callers may write through, so it is neither held
//   in the slot nor shared), and filed among 2,000 keywords 0.70 k (moving the entries after it
//   0.41 k: past "w9" the names sort among the earlier ones, so they go into the middle of the
//   index; a name that sorts last is already appended without a search).
//   2027-01-01, later (core 7 pinned, load 3-6, base and new alternately, nine rounds, medians
//   of three): 7.57-9.30 ms against 5.43-6.64 ms (1.32-1.42x, median about 1.35x; goal 1.3x:
//   missed); base 7.63-9.95 ms against 5.60-6.80 ms (1.36-1.54x, median about 1.43x; one
//   preempted round, 13.0 ms against 8.50 ms, in the range by its CPU time); by CPU time, as
//   the table compares, 1.32-1.42x (median about 1.36x) against the base's 1.36-1.57x (about
//   1.40x). Instructions (callgrind, one warm scene's timed part: three repetitions less two,
//   the posted deletes taken out, QT_HASH_SEED=0, base and new alternately, two runs each):
//   62.53-62.60 M -> 60.85-61.12 M against the reference's 43.11-43.20 M (1.45x -> 1.41x);
//   "addNode" 48.02-48.05 M -> 46.38-46.47 M (24.0 k -> 23.2 k a label); the posted deletes,
//   outside the timed part, 35.2 M -> 33.0 M (the node's QObject end). Cut: the node is no QObject
//   (nothing connected to it, nothing but two tests found it by its object name, nothing parented
//   to it): it is held in its widget's user data, which Qt deletes at the widget's end, after the
//   children's nodes, and a page container's page switches reach it through a small watcher child
//   of the container, made for page containers only (the node's QObject 0.73 k and object name
//   0.33 k -> the user data 0.61 k: the QObject's extra data 0.19 k and Qt's slot vector
//   0.37 k); a widget the helper already sized at its place (marked resized) is only marked
//   moved, not given the same geometry again (0.23 k -> 0.07 k); one never resized still is,
//   or its show would adjust its size. What is left (callgrind, per label, against the
//   reference's 21.6 k): the label and its widget 13.9 k (as the reference), the node 4.6 k (its
//   record pushed 2.23 k: the class's record cloned 1.48 k, its three texts a heap block each,
//   and filed among 2,000 keywords 0.71 k; the component's keyword 0.58 k; the user data 0.61 k;
//   its own block 0.19 k; the held name 0.27 k, the live table and "added" signal 0.26 k, the
//   clash check 0.13 k, the record template 0.11 k), the properties applied 2.0 k (1.71 k), the
//   helper's call by name 0.56 k and attach 0.28 k, the class check 0.28 k, the free check
//   0.15 k, the release 3.3 k (3.14 k). About 2.4 k a label less is still needed by
//   instructions: the user data's vector is Qt's (the Wrapper every bound Qt class carries could
//   hold the node without a block, but that header change rebuilds every widget, and plain
//   surfaces and spacers carry none), and the rest of the node's own cost is the runtime's (the
//   record's texts and keyword index, the component's named children). Names (same runs):
//   144-155 us against 182-191 us (0.79-0.81x, goal 2x: met; base 146-152 us against
//   181-184 us).
//   2027-01-01, later (core 1 pinned, load 4.5-6.6, the base's build and this one alternately,
//   three rounds, medians of three; no change kept, so both are the base): 8.04-8.61 ms against
//   5.87-6.31 ms (1.28-1.39x, median about 1.37x; goal 1.3x: missed). Instructions (callgrind,
//   one warm scene's timed part: three repetitions less two, the posted deletes taken out,
//   QT_HASH_SEED=0): 60.64 M against the reference's 42.75 M (1.42x); "addNode" 46.1 M (23.06 k
//   a label). Tried and dropped, before any code: the node held in the Wrapper of its widget's
//   bound class instead of Qt's user data. Holding it there saves the user data's 0.61 k a label
//   (the QObject's extra data and Qt's slot vector, two heap blocks), but Node::of is asked with
//   a bare QObject (the layer's event filter on every event of a designed widget, the parent
//   walks, the band cache, the page watcher), and the only way from a QObject to its Wrapper is
//   a cross cast: 1,088 instructions where a label-like class has one, 392 on a plain QWidget
//   that has none, against 8.6 for the user-data read. Qt's cast by name is no way either:
//   most bound classes (the label's among them) declare no interface for it. The layer's own
//   steps left are each 0.3 k or less. What is left (callgrind, per label, against the
//   reference's 21.4 k): the label and its widget 13.8 k (13.7 k), the node 4.6 k (its record
//   pushed 2.23 k: the class's record cloned 1.48 k, of which the map copy 1.12 k with its three
//   narrow texts 0.43 k, a heap block each, and the record's block 0.19 k, then filed among
//   2,000 keywords 0.6 k, 0.39 k of it moving the entries after it; the user data 0.61 k; the
//   component's keyword 0.58 k, of which its hash node 0.19 k; the held name 0.27 k, the live
//   table and "added" signal 0.26 k, its own block 0.19 k, the clash check 0.13 k), the
//   properties applied 2.0 k (1.65 k), the helper's call by name 0.56 k and attach 0.28 k, the
//   class check 0.28 k, the free check 0.15 k, the release 3.4 k (3.14 k; 0.3 k of it each
//   keyword taken out of the view's named children). About 2.5 k a label less is needed by
//   instructions, 8 heap blocks a label are the layer's (about 0.19 k each here, the allocator
//   sorting what the last scene's deletes left): nearly all of it sits in the runtime's values
//   (narrow texts owned and writable through toStringPtr), its keyword index (whose order
//   scripts read through sortedAt) and components' named children, and in Qt's user data. Names
//   (same runs): 141-143 us against 177-180 us (0.79-0.80x, goal 2x: met).
//   2027-01-02 (core 14 pinned, load 13-20, the base's build and this one alternately, two sets
//   of five rounds, one led by each, medians of three): 15.6-16.0 ms against 11.3-12.2 ms
//   (1.28-1.40x, median about 1.36x; goal 1.3x: missed); base 15.2-16.2 ms against 11.1-11.9 ms
//   (1.29-1.39x, median about 1.37x); the scene alone, ten repetitions, three rounds each (core 7,
//   load 20): 15.6-16.1 ms against the base's 15.5-16.2 ms. The rounds swing more than the change
//   moves. Instructions (callgrind, the timed part of three warm scenes: the bundles' load, the
//   first view and the posted deletes taken out, QT_HASH_SEED=0): 60.35 M -> 59.65 M a scene
//   against the reference's 42.77 M -> 42.50 M (1.411x -> 1.404x; 30.18 k -> 29.83 k a label
//   against 21.39 k -> 21.25 k); "addNode" 46.1 M -> 45.6 M (23.05 k -> 22.82 k a label). Cut: a
//   class's features are also filed in a hash set of views of their names, so that asking for one
//   hashes the name once instead of comparing it again at each step of the ordered set (feature
//   names share a long prefix): 0.13 k -> 0.06 k a call, three a label here (the design helper's
//   attach, the creation's feature match and its translate check), two in the reference (0.40 k
//   -> 0.18 k a label against 0.25 k -> 0.12 k). Looked at and left: the class's record cloned
//   1.5 k (its map copy 1.05 k, of which the four values 0.64 k with the three narrow texts'
//   heap blocks 0.43 k; a text shared or held in the record's own block needs every writer
//   through toStringPtr() or a raw slot changed, and a record made value by value costs more);
//   the label filed among 2,000 keywords 0.6 k (0.4 k of it moving later entries); Qt's user data
//   0.61 k (its extra data 0.18 k and the slot vector's block 0.26 k); the live table's insert
//   0.16 k and the held name's 0.24 k (std's hash map: bucket search, link and rehash); the
//   helper's call by name 0.56 k, of which the look-up 0.11 k and the helper's resize 0.21 k;
//   the release 3.23 k against 2.90 k (each keyword taken out of the view's named children
//   0.19 k, and their table of 4,096 slots freed, a block large enough that the allocator merges
//   its small free blocks, 0.17 k). The largest share of what is left is the heap's: over the
//   whole run the allocator's own work is about 2.7 k a label more than the reference's (a block
//   made costs about 0.17 k here, and a label through "addNode" takes six the reference's does
//   not: its record's block, three texts, Qt's extra data and slot vector). Names (same build):
//   202 us against 342 us (0.59x, goal 2x: met).
//   2027-01-02, later (core 12 pinned, load 4.6-6.6, the base's build and this one alternately,
//   five rounds, medians of three): 15.7-16.6 ms against 11.5-12.3 ms (1.33-1.38x, median about
//   1.36x; goal 1.3x: missed); base 15.7-16.1 ms against 11.3-11.9 ms (1.32-1.41x, median about
//   1.39x): the rounds swing more than the change moves. Instructions (callgrind, the timed part
//   of three warm scenes: five repetitions less two, the posted deletes taken out,
//   QT_HASH_SEED=0): 59.11 M -> 57.24 M a scene against the reference's 42.27 M -> 42.10 M
//   (1.398x -> 1.360x; 29.56 k -> 28.62 k a label against 21.14 k -> 21.05 k); "addNode"
//   22.76 k -> 22.24 k a label, the release 3.18 k -> 2.76 k (the reference's 2.83 k), with both
//   changes below. Kept: a component being released drops its named children's table at once, so
//   the labels the view lets go in its destructor take no entry out of it (0.18 k) and the
//   table's 64 KB block is freed before the labels' small blocks join the allocator's fast lists
//   (its merge of them was 0.17 k a label); with it alone (core 12, three rounds at load 7-11,
//   medians of three) 16.2-16.6 ms against 11.7-12.3 ms (1.33-1.41x, median about 1.36x). Tried
//   and dropped at the merge: the blocks of the narrow texts a variant lets go kept on their
//   thread (up to 8,192, not under the address checker) for the texts made there next, so that
//   the class's record cloned for a node took its three texts without the allocator (1.51 k ->
//   1.11 k a label; about 0.7 k a label in one cold scene): correct, but a second hand-written
//   copy of the wide texts' thread shelf in the core value type, 384 KiB held by every thread
//   that once let a large form go, and a bad block silently reused where the allocator would
//   abort, for 2.7% of the scene's instructions with the goal still missed; record_bench's
//   keyword miss moved 11.5 -> 12.8 ns with the same instructions (code placement). What is left
//   (callgrind, per label, with both): the node 4.0 k (its record pushed 1.86 k: cloned 1.11 k,
//   0.4 k more without the kept text blocks, of which the record's block 0.23 k, and filed
//   among 2,000 keywords 0.71 k; Qt's user data 0.64 k, its extra data and slot vector each a
//   heap block at about 0.2 k; the held name 0.24 k and the live table 0.16 k; the component's
//   keyword 0.34 k), the properties applied 2.0 k (1.71 k), the helper's call 0.56 k and attach
//   0.18 k, the class check 0.28 k. About 1.6 k a label less is still needed; the heap blocks
//   left are the three texts, Qt's two and the record's own (a record's block size is not known
//   where it is freed, so a kept-block list for it needs a size mark in every heap record).
//   Names (same runs): 203-232 us against 344-368 us (0.57-0.64x, goal 2x: met;
//   base 206-212 us against 349-364 us).
// - names for 2,000 "Button" creations: 278-294 us against 347-391 us (0.74-0.85x, goal 2x:
//   met); base 1,372-1,523 us against 359-401 us (3.4-4.2x), of which the queue above made the
//   most (run alone, the base names took 470-579 us, 1.3-1.6x). Cut: the stem's hint is found
//   without a map node made each call, the candidate is written into one buffer, and holding
//   the name just generated moves its stem's hint past it, so the next name is found at the
//   first try. What is left: one hash look-up of the candidate and one insert of the held name.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "guibundles.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace {

constexpr int kWidgets = 2000;

void fillGeometry(kiv::data::Record& geometry, int i) {
    geometry.setValueByName("_left", (i % 40) * 30);
    geometry.setValueByName("_top", (i / 40) * 20);
    geometry.setValueByName("_width", 28);
    geometry.setValueByName("_height", 18);
}

// The events a scene left posted, untimed, as an event loop sends them between scenes: left
// queued, each delete scans the whole queue. Outside a loop the plain call re-posts the
// released widgets' deferred deletes, so they are sent by their type.
void deleteReleasedWidgets(benchmark::State& state) {
    state.PauseTiming();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
}

kiv::IComponent* runModeView() {
    kiv::IComponent* view = kiv::createComponent(std::string("kiv.gui.UiView"), nullptr);
    kiv::data::Record mode;
    mode.setValueByName("_mode", 0);
    view->setProperty("Mode", mode, kiv::Order::nil());
    return view;
}

void BM_SceneThroughAddNode(benchmark::State& state) {
    if (!kivbench::guiReady()) {
        state.SkipWithError("kiv.gui not loaded");
        return;
    }
    std::vector<std::string> paths;
    for (int i = 0; i < kWidgets; ++i) paths.push_back("scene.w" + std::to_string(i));
    std::string classId = "kiv.gui.Label";
    for (auto _ : state) {
        kiv::IComponent* view = runModeView();
        for (int i = 0; i < kWidgets; ++i) {
            kiv::data::Record properties;
            fillGeometry(properties.push("Geometry"), i);
            int index = -1;
            kiv::IComponent* node = nullptr;
            kiv::ProcArgs args;
            args.push(&paths[i]);
            args.push(&classId);
            args.push(&properties);
            args.push(&index);
            args.push(&node);
            benchmark::DoNotOptimize(view->kpc("addNode", args.data()));
        }
        view->release();
        deleteReleasedWidgets(state);
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_SceneThroughAddNode)->Unit(benchmark::kMillisecond);

void BM_SceneByCreateAndSetProperty(benchmark::State& state) {
    if (!kivbench::guiReady()) {
        state.SkipWithError("kiv.gui not loaded");
        return;
    }
    for (auto _ : state) {
        kiv::IComponent* view = runModeView();
        std::vector<kiv::IComponent*> made;
        for (int i = 0; i < kWidgets; ++i) {
            kiv::IComponent* label = kiv::createComponent(std::string("kiv.gui.Label"), view);
            kiv::gui::IWidget::cast(label)->create(view);
            kiv::data::Record geometry;
            fillGeometry(geometry, i);
            label->setProperty("Geometry", geometry, kiv::Order());
            made.push_back(label);
        }
        for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->release();
        view->release();
        deleteReleasedWidgets(state);
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_SceneByCreateAndSetProperty)->Unit(benchmark::kMillisecond);

void BM_NameGeneration(benchmark::State& state) {
    if (!kivbench::guiReady()) {
        state.SkipWithError("kiv.gui not loaded");
        return;
    }
    for (auto _ : state) {
        QWidget surface;
        kiv::gui::ui::DesignLayer layer(&surface, nullptr);
        for (int i = 0; i < kWidgets; ++i) layer.holdName(layer.generatedName("Button"));
        benchmark::DoNotOptimize(layer.nameInUse("Button2000"));
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_NameGeneration)->Unit(benchmark::kMicrosecond);

void BM_NameSetInserts(benchmark::State& state) {
    for (auto _ : state) {
        std::set<std::string> names;
        for (int i = 0; i < kWidgets; ++i) names.insert("Button" + std::to_string(i + 1));
        benchmark::DoNotOptimize(names.count("Button2000"));
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_NameSetInserts)->Unit(benchmark::kMicrosecond);

}  // namespace
