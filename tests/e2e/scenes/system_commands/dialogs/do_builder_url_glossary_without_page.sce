//!type JI3
//= picture _glosbg.bmp 236 226 $404040
doBuilderUrl `http://x/?id=1&type=glossary&target=verb`
//= box "Resource \"glossary.htm\" not found"
