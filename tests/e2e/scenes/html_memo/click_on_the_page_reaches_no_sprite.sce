//!type JI3
createSpriteEx1 under 10 130 60 60 g :under
createHtmlViewer view
view.setBounds 0 0 400 200
view.load page.htm
createSpriteEx1 s 500 300 40 40 g :sprite
END
//= click 30 150
//= click s
:under
msgBox `under`
END
:sprite
msgBox `sprite`
//= box "sprite"
END
//= file page.htm
<html><body><a href="x">link</a></body></html>
