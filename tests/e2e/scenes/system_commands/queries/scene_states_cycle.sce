//!type JI3
cycleSceneState main.sce a
cycleSceneState main.sce b
cycleSceneState main.sce c
msgBox `%@sceneVar[a] %@sceneVar[b] %@sceneVar[c]`
//= box "1 2 0"
// Scene states are kept in a directory part, which its marker shows.
//= file <DIRVXA_TEST>
