//!type JI3
doBuilderUrl `http://x/?id=1&type=comment&text=c1.htm`
//= box "Error loading image \"_commbg.img\".\r\n(Image \"_commbg.jpg\" or \"_commbg.bmp\" not found.)"
