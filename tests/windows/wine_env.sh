# Sourced by the Wine tests: a Wine prefix of the test's own in $work/prefix
# (a home folder of its own too, since Wine links the user's folders into
# it), UTF-8 for the names Wine passes on, and the prefix's server stopped
# at exit. Defines
#   winpath PATH      the Windows name of an absolute path (drive Z: is /)
#   appdata           the prefix's %APPDATA% as a path here
#   stop_wine         ends every program of the prefix (the exit trap does)
command -v wine >/dev/null && command -v wineserver >/dev/null || { echo "wine missing"; exit 77; }
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all LC_ALL=C.UTF-8
# No offer to install .NET or a browser engine into the new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
stop_wine() { wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; }
trap stop_wine EXIT
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; echo "FAIL: no Wine prefix"; exit 1; }
wineserver -w

winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
appdata() { echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming"; }
