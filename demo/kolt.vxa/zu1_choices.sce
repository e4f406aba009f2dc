//!type ZU1
dictResName=zu1_words.txt
levelDefs=0/1/5/30/240/1440/10080/43200
maxQuestionCount=5
progressText=Word %q of %Q
returnScene=tests.sce
sceneLayout=slCorvanics
