#!/usr/bin/env bash
# Takes docs/window.png: the window after a batch with problems, as a player
# meets it on their own machine: a home folder /home/anna whose desktop holds
# a "Bridge club" folder (the examples and one damaged file), converted into
# the default output folder. The home is a scratch one in a private mount
# namespace, so no real home is touched and no build or scratch path shows.
#   scripts/window-picture.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
test_gui=$repo/${1:-build/release}/src/app/gui/test_gui
if [ ! -x "$test_gui" ]; then
  echo "no $test_gui: build first (./test.sh, or cmake --build ${1:-build/release})" >&2
  exit 1
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)

exec unshare --mount "${as_root[@]}" --propagation private env REPO="$repo" TEST_GUI="$test_gui" \
  bash -euo pipefail -c '
mount -t tmpfs tmpfs /home
export HOME=/home/anna
unset XDG_CONFIG_HOME XDG_DATA_HOME
club="$HOME/Desktop/Bridge club"
mkdir -p "$club/Lessons"
cp "$REPO/examples/club/Tuesday Pairs.pbn" "$REPO/examples/teams/Friday Teams.pbn" "$club/"
cp "$REPO/examples/club/lessons/Monday Lesson.pbn" "$club/Lessons/"
# A copy of Tuesday with what club files really bring: a results line that
# lost its tag, a board without its deal, a hand one card short.
sed -e "s/Tuesday Pairs/Wednesday Pairs/" -e "20a\\ 5  9 3D    E  7  -110" -e "67d" \
  -e "121s/AQ85\\.QT5/AQ8.QT5/" "$REPO/examples/club/Tuesday Pairs.pbn" >"$club/Wednesday Pairs.pbn"
cd "$HOME"
QT_QPA_PLATFORM=offscreen PBN_WINDOW_PNG="$REPO/docs/window.png" PBN_WINDOW_FOLDER="$club" \
  "$TEST_GUI" grabWindow
'
