//!type JI3
msgBox built
//= box built
createSpriteEx1 install 10 10 50 50 `` :install
END
//= click install
:install
installExtFromWeb <fromIniFile>/unit9.rar `` <fromIniFile>
//= box "No install location(s) specified in ini-file; cannot install."
//= box built
END
