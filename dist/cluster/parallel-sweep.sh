#!/usr/bin/env bash
# Runs a quelm sweep as N shards with GNU parallel, on this machine or on
# the hosts of --sshlogin, and writes the whole sweep's CSV to standard
# output (the shards' outputs in order, which equal the sweep run at once):
#   parallel-sweep.sh N SSHLOGINS [quelm sweep options] > sweep.csv
# SSHLOGINS is what GNU parallel's --sshlogin takes: ":" for this machine,
# "node1,user@node2" for two hosts, or "..": the hosts in
# ~/.parallel/sshloginfile. Each host runs one shard at a time with all its
# cores (unless the options give --threads), so N a few times the number of
# hosts keeps them all busy to the end. QUELM names the
# quelm to run there (default: quelm on the host's PATH). A problem file
# given with --problem must be at the same path on every host (GNU
# parallel's --basefile can copy it: PARALLEL="--basefile FILE").
# Exit status: 0 when every shard succeeded, else that of GNU parallel
# (the number of failed shards), after stopping the others.
set -euo pipefail

usage="usage: parallel-sweep.sh N SSHLOGINS [quelm sweep options]"
n=${1:?$usage}
logins=${2:?$usage}
shift 2
case $n in '' | *[!0-9]* | 0) echo "parallel-sweep: N must be a whole number from 1: $n" >&2; exit 2 ;; esac
quelm=${QUELM:-quelm}
# -k keeps the shards' outputs in the order of the shards, -q passes the
# options through ssh and the remote shell unchanged, -j 1 runs one shard
# at a time on each host, and the first failed shard stops the rest.
seq 1 "$n" | parallel --no-notice -k -q -j 1 --sshlogin "$logins" --halt now,fail=1 \
  "$quelm" sweep "$@" --shard "{}/$n"
