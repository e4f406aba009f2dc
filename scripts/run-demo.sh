#!/usr/bin/env bash
# Builds the player and plays the demo course: the build lays out build/default/kolt.img (the
# program, its Ogg audio library and kolt.ini) beside the course's directory parts
# build/default/kolt.vxa and kolt.x01. With --scene-list it plays the second demo course, which
# has no main scene, with its own program build/default/scene-list.img/scene-list. Other
# arguments go to the player ("/version"). Without a display the player runs on a virtual one.
#
# The player keeps its single-instance lock in XDG_RUNTIME_DIR, or in its state directory when
# that is unset; a runtime directory made afresh for each run would let two players of one
# course run at once on the same learners.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default --target demo_courses --parallel "$(nproc)"

player=build/default/kolt.img/kolt
if [ "${1:-}" = "--scene-list" ]; then
  player=build/default/scene-list.img/scene-list
  shift
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$player" "$@"
fi
echo "run-demo: no display; the player runs on a virtual X display (end it with Ctrl+C)" >&2
exec xvfb-run --auto-servernum "$player" "$@"
