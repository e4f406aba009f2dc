//!type JI3
executeCmd other.sce
msgBox after
//= box after
//= file other.sce
//!type JI3
msgBox `other scene`
//= box "other scene"
//= scene other.sce
