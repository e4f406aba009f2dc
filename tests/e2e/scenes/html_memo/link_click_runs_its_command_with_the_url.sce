//!type JI3
createHtmlViewer view
view.setBounds 0 0 400 200
view.load page.htm
view.setHotSpotClickCmd :clicked
END
//= click 30 20
:clicked
msgBox `clicked %@sceneVar[__viewUrl]`
//= box "clicked Next Page.htm?x-link-color=red"
END
//= file page.htm
<html><body><font size=7><a href="Next Page.htm?x-link-color=red">WWWWWWWWWW</a></font></body></html>
