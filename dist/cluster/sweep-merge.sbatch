#!/usr/bin/env bash
# The merge step of a sharded quelm sweep: the N parts put together in order
# into OUTDIR/sweep.csv, which then equals the output of the whole sweep run
# at once (only part 1 has the header):
#   sbatch --dependency=afterok:ARRAYJOB sweep-merge.sbatch OUTDIR N
#SBATCH --job-name=quelm-sweep-merge
#SBATCH --output=quelm-sweep-merge-%j.log
set -euo pipefail

outdir=${1:?usage: sweep-merge.sbatch OUTDIR N}
n=${2:?usage: sweep-merge.sbatch OUTDIR N}
parts=()
for ((k = 1; k <= n; ++k)); do
  if [ ! -f "$outdir/part-$k.csv" ]; then
    echo "sweep-merge: $outdir/part-$k.csv is missing" >&2
    exit 1
  fi
  parts+=("$outdir/part-$k.csv")
done
cat "${parts[@]}" >"$outdir/sweep.csv.partial"
mv -f "$outdir/sweep.csv.partial" "$outdir/sweep.csv"
