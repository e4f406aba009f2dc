//!type JI3
msgBox built
//= box built
createSpriteEx1 install 10 10 50 50 `` :install
END
//= click install
:install
installExtFromWeb `` `` ``
//= box "No install URL(s) specified in the script; cannot install."
//= box built
END
