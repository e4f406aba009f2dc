//!type ZU1
testType=3
dictResName=zu1_verbs.txt
levelDefs=0/1/5/30/240/1440/10080/43200
progressText=Sentence %q of %Q
nothingToDoMsg=Well done: nothing is due now.
returnScene=tests.sce
sceneLayout=slLusk
