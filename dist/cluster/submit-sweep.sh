#!/usr/bin/env bash
# Submits a quelm sweep to Slurm as a job array of N shards and a merge step
# that runs once every shard has succeeded:
#   submit-sweep.sh [--wait] N OUTDIR [quelm sweep options]
# The result is OUTDIR/sweep.csv. sbatch reads its usual SBATCH_* variables
# (SBATCH_PARTITION, SBATCH_ACCOUNT, ...); QUELM names the quelm to run on
# the nodes (default: quelm on their PATH). OUTDIR must be on a file system
# every node sees. Prints the two job ids. With --wait it returns when the
# merge step has ended, with its status.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wait=()
if [ "${1:-}" = --wait ]; then
  wait=(--wait)
  shift
fi
usage="usage: submit-sweep.sh [--wait] N OUTDIR [quelm sweep options]"
n=${1:?$usage}
outdir=${2:?$usage}
shift 2
case $n in '' | *[!0-9]* | 0) echo "submit-sweep: N must be a whole number from 1: $n" >&2; exit 2 ;; esac
mkdir -p "$outdir"
outdir=$(cd "$outdir" && pwd)
array=$(sbatch --parsable --array="1-$n" --chdir="$outdir" \
  "$here/sweep-shard.sbatch" "$outdir" "$@")
array=${array%%;*}
echo "shards: job $array"
merge=$(sbatch --parsable ${wait[@]+"${wait[@]}"} --dependency="afterok:$array" \
  --kill-on-invalid-dep=yes --chdir="$outdir" "$here/sweep-merge.sbatch" "$outdir" "$n")
echo "merge: job ${merge%%;*}"
