//!type JI3
createHtmlViewer view
view.setBounds 0 0 400 200
view.load page.htm
view.setHotSpotClickCmd next.sce
END
//= click 30 20
//= scene next.sce
//= file page.htm
<html><body><font size=7><a href="next.htm">WWWWWWWWWW</a></font></body></html>
//= file next.sce
//!type JI3
msgBox `next after %@sceneVar[_lastSceResName]`
//= box "next after main.sce"
