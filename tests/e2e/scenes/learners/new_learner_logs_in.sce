//!type JI3
// The configuration asks for a login first: a learner not yet known types the name, confirms
// with Enter and agrees to be added; then this scene starts, in the learner's session.
//= answer yes
//= type ANNA
//= key Return
//= box "\"Anna\" was not found in the Demo user list.\r\n\r\nWould you like to add your name to Demo user list?"
setUserVar started yes
logMsg Greeted `first time`
msgBox `Hello %@appVar[_currentLoginName]`
//= box "Hello Anna"
//= scene main.sce
//= var appVar _currentLoginName Anna
//= var userVar started yes
//= log-row "" SessionStarted ""
//= log-row main.sce Greeted "first time"
//= file vexa.cfg
setLicenseType N
setProductName `Demo`
setLogging true
setLoginNameEditLeft 100
setLoginNameEditTop 50
setLoginNameEditWidth 120
setLoginOkBtnLeft 100
setLoginOkBtnTop 100
setLoginOkBtnWidth 60
setLoginOkBtnHeight 20
setLoginCancelBtnLeft 200
setLoginCancelBtnTop 100
setLoginCancelBtnWidth 60
setLoginCancelBtnHeight 20
