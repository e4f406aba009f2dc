//!type JI3
//= error "Parameter number 1 is invalid. Correct usage: \r\nexecuteSp3 testType=1/2/3/4 dictResName questionIdList maxQuestionCount returnCmd"
executeSp3 5 dict.txt `` 10 main.sce
