These notes have no type line, so the player refuses to show them as a scene.
