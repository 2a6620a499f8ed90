# Sourced inside the Xvfb session by the window-opening scripts: with WM set (e.g. openbox),
# starts that window manager, stops it on exit, and returns once it owns the screen.
if [ -n "${WM:-}" ]; then
  "$WM" >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null' EXIT
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
fi
