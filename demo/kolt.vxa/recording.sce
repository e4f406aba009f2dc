//!type REC1
// Say it after me: three model phrases to listen to and up to five takes of the learner's own.
// The marks of the room show the click areas: back to the menu (top right), the ticked clips
// (top left), each take's play area under its meter and the bar that plays every take.
backgroundImageResName recording_room.img
audioResList model_hello.aud|model_morning.aud|model_thanks.aud
hintTextList `Hello!|Good morning!|Thank you!|Record, then|play it back`
returnBtnClickCmd main.sce
END
