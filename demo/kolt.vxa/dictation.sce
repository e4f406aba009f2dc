//!type DICTOR1
// A dictation: listen, write what you hear, compare it with the original, and click the green
// button of the header when you are done.
setTopImageResName dictation_header.img
setInstrTextResName dictation_instructions.txt
setSeedTextResName dictation_seed.txt
setAnswerAudioResName dictation.wav
setAnswerTextResName dictation_text.txt
