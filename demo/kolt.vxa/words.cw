// Across: CAT; down: COW and TOP.
[grid]
cat
o.o
w.p
[cues]
CAT=A pet that purrs
COW=It gives milk
TOP=The highest point
