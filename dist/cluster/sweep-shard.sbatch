#!/usr/bin/env bash
# One shard of a quelm sweep, as one task of a Slurm job array:
#   sbatch --array=1-N sweep-shard.sbatch OUTDIR [quelm sweep options]
# Task K of the array computes shard K/N into OUTDIR/part-K.csv (written
# under another name first and renamed when complete, so the merge step never
# reads half a part). submit-sweep.sh submits the array and its merge step.
#SBATCH --job-name=quelm-sweep
#SBATCH --output=quelm-sweep-%A_%a.log
set -euo pipefail

outdir=${1:?usage: sbatch --array=1-N sweep-shard.sbatch OUTDIR [quelm sweep options]}
shift
: "${SLURM_ARRAY_TASK_ID:?run this script as a Slurm job array: sbatch --array=1-N}"
k=$SLURM_ARRAY_TASK_ID
n=${SLURM_ARRAY_TASK_COUNT:?}
if [ "${SLURM_ARRAY_TASK_MIN:-1}" != 1 ] || [ "$k" -gt "$n" ]; then
  echo "sweep-shard: the array must run from 1 to N without gaps (--array=1-N)" >&2
  exit 2
fi
quelm=${QUELM:-quelm}
# quelm sweep runs a thread for each CPU this task may use.
part=$outdir/part-$k.csv
"$quelm" sweep "$@" --shard "$k/$n" >"$part.partial"
mv -f "$part.partial" "$part"
