//!type JI3
msgBox built
//= box built
createSpriteEx1 install 10 10 50 50 `` :install
END
//= answer no
//= click install
:install
installExtFromWeb http://127.0.0.1:1/unit9.rar `` ``
//= box "This part of Kolt is currently NOT installed.\r\n\r\nWould you like to install it now (requires Internet connection)?"
//= box built
END
//= file vexa.cfg
setProductName Kolt
