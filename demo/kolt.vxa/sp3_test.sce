//!type SP3
dictResName=sp3_dict.txt
testType=2
maxQuestionCount=4
returnScene=tests.sce
