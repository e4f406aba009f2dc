//!type JI3
//= picture _commbg.bmp 236 248 $404040
//= picture _mbtns.bmp 10 30 $00FF00 $00FF00 $00FF00 $00FF00 $00FF00 $00FF00
doBuilderUrl `http://x/?id=1&type=comment&text=c1.htm`
//= box "Resource \"c1.htm\" not found"
