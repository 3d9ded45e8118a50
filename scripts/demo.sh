#!/usr/bin/env bash
# Shows the headless tool at work on a machine without a display: grows a new tree on a canvas,
# lets it grow through a few scheduled updates and exports the picture. SEED=N repeats a run.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/bin/sylvoseer-cli
[ -x "$cli" ] || scripts/build.sh sylvoseer-cli
out=build/demo
mkdir -p "$out"
seed=${SEED:-$(date +%s)}

echo "Growing a new tree (seed $seed)..."
"$cli" new-tree --seed "$seed" --out "$out/canvas.qob"
echo "Ten growth updates..."
"$cli" tick --seed "$seed" --ticks 10 "$out/canvas.qob" --out "$out/canvas.qob"
"$cli" export "$out/canvas.qob" "$out/canvas.png"

echo
echo "The picture:  $(pwd)/$out/canvas.png"
echo "The canvas:   $(pwd)/$out/canvas.qob  (grow it further: $cli tick $out/canvas.qob)"
echo "Same picture again: SEED=$seed scripts/demo.sh.  All commands: $cli --help"
