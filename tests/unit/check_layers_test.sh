#!/usr/bin/env bash
# The layer checker itself: it must pass a tree that follows its layers.txt and the window layer's
# rooms.txt, and fail each kind of fault (an include upward, between two folders or rooms of one
# line, of a view, of a Windows header, past a room's door, a file outside every room).
set -euo pipefail
checker="$(dirname "$0")/../../scripts/check-layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src/low" "$work/src/mid" "$work/src/side" "$work/src/high/win32"
  printf 'low\nmid side\nhigh\n' >"$work/src/layers.txt"
  echo '#pragma once' >"$work/src/low/a.h"
  printf '#include "low/a.h"\n' >"$work/src/mid/b.h"
  echo '#pragma once' >"$work/src/side/c.h"
  printf '#include "mid/b.h"\n#include "side/c.h"\n#include <vector>\n' >"$work/src/high/d.h"
  printf '#include <windows.h>\n#include "high/d.h"\n' >"$work/src/high/win32/e.cpp"
  # The window layer: base below two independent rooms below top; left's view opens by its door.
  echo 'app' >>"$work/src/layers.txt"
  local a="$work/src/app"
  mkdir -p "$a/base/win32" "$a/left/win32" "$a/right" "$a/top/win32" "$a/win32"
  printf 'base\nleft right\ntop\nopen: base\ndoors: left/win32/door.h\n' >"$a/rooms.txt"
  echo '#pragma once' >"$a/base/p.h"
  echo '#pragma once' >"$a/base/win32/q.h"
  printf '#include "app/base/p.h"\n#include "high/d.h"\n' >"$a/left/l.h"
  printf '#include "app/left/l.h"\n#include "app/left/win32/inner.h"\n' >"$a/left/win32/door.h"
  echo '#pragma once' >"$a/left/win32/inner.h"
  printf '#include "app/base/p.h"\n' >"$a/right/r.h"
  printf '#include "app/left/l.h"\n#include "app/right/r.h"\n' >"$a/top/t.h"
  printf '#include "app/top/t.h"\n#include "app/left/win32/door.h"\n#include "app/base/win32/q.h"\n' \
    >"$a/top/win32/v.cpp"
  printf '#include "app/top/win32/v.cpp"\n#include "app/left/win32/inner.h"\n' >"$a/win32/main.cpp"
}

make_tree
python3 "$checker" "$work/src" >/dev/null || { echo "a sound tree was refused"; exit 1; }

faults=(
  'low/a.h|#include "mid/b.h"|includes a higher layer'
  'mid/b.h|#include "side/c.h"|a folder of its own layer'
  'low/a.h|#include "high/win32/e.cpp"|includes the Win32 view'
  'mid/b.h|#include <windows.h>|includes <windows.h>'
  'app/base/p.h|#include "app/left/l.h"|includes a higher room'
  'app/left/l.h|#include "app/right/r.h"|a room of its own line'
  'app/top/win32/v.cpp|#include "app/left/win32/inner.h"|past its door'
  'app/right/r.h|#include "app/base/win32/q.h"|includes the Win32 view'
  'app/top/t.h|#include "app/win32/main.cpp"|the program'"'"'s entry folder'
  'app/loose.h|#pragma once|outside any room'
)
for row in "${faults[@]}"; do
  IFS='|' read -r file line expected <<<"$row"
  make_tree
  echo "$line" >>"$work/src/$file"
  if out=$(python3 "$checker" "$work/src"); then
    echo "not caught: $line in $file"; exit 1
  fi
  grep -q "$expected" <<<"$out" || { echo "wrong report for $line in $file: $out"; exit 1; }
done
echo "layer checker: sound tree passes, ${#faults[@]} faults caught"
