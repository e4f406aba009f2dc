//!type JI3
//= box "Unknown sceneLayout value: 'slWide'"
//= box "LevelDefs must contain between 1 and 10 definitions"
executeCmd zu1.sce
END
//= file zu1.sce
//!type ZU1
dictResName=words.txt
sceneLayout=slWide
//= file words.txt
The <house> is big	house	mouse
