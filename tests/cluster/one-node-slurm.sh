#!/usr/bin/env bash
# A one-node Slurm cluster in a folder of its own, for the cluster test:
# munged, slurmctld and slurmd started with their configuration, sockets,
# state and logs in DIR, then dist/cluster/submit-sweep.sh run on it, then
# every daemon stopped again (also when something fails on the way).
#   one-node-slurm.sh DIR CTLDPORT SLURMDPORT N [quelm sweep options]
# The merged sweep ends up in DIR/out/sweep.csv. Exit status 0 when the
# array and its merge step ran; 77 when Slurm cannot run here, with the
# reason (which daemon, and what it said) in DIR/skip-reason; 1 otherwise,
# with the daemons' logs on standard error. QUELM names the quelm to run.
set -uo pipefail

dir=${1:?}
ctldport=${2:?}
slurmdport=${3:?}
n=${4:?}
shift 4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cluster=$here/../../dist/cluster
host=$(hostname -s)
export SLURM_CONF=$dir/slurm.conf

skip() {
  printf '%s\n' "$*" >"$dir/skip-reason"
  exit 77
}

# The last line of a log that says what went wrong.
complaint() {
  grep -E 'fatal|error|Error|Fatal' "$1" 2>/dev/null | grep -v 'state file\|Trying backup' | tail -n 1
}

# Waits up to $2 tenths of a second for process $1 to end; false if it did not.
ended() {
  for _ in $(seq 1 "$2"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$1" 2>/dev/null
}

stop_daemons() {
  if [ -f "$dir/slurmctld.pid" ]; then
    scontrol shutdown >/dev/null 2>&1 || true
  fi
  # The Slurm daemons end on their own after the shutdown; munged, and
  # whatever did not end, go by the ids the daemons wrote.
  for daemon in slurmd slurmctld munged; do
    pidfile=$dir/$daemon.pid
    [ -f "$pidfile" ] || continue
    pid=$(cat "$pidfile")
    if [ "$daemon" != munged ] && ended "$pid" 100; then continue; fi
    kill "$pid" 2>/dev/null || true
    ended "$pid" 50 || kill -KILL "$pid" 2>/dev/null || true
    ended "$pid" 50 || true
  done
}

failed() {
  echo "one-node-slurm: $*" >&2
  for log in slurmctld.log slurmd.log munged.log; do
    [ -f "$dir/$log" ] && { echo "--- $log" >&2; tail -n 30 "$dir/$log" >&2; }
  done
  exit 1
}

trap stop_daemons EXIT

for program in munged slurmctld slurmd sbatch scontrol sinfo; do
  command -v "$program" >/dev/null || skip "$program is not installed (Debian packages slurm-wlm and munge)"
done
[ "$(id -u)" = 0 ] || skip "slurmd must run as root to start jobs; this test runs as $(id -un)"

# munged wants its socket's folder open to everyone and its key private.
chmod 711 "$dir"
mkdir -p "$dir/state" "$dir/spool" "$dir/out"
head -c 1024 /dev/urandom >"$dir/munge.key"
chmod 600 "$dir/munge.key"
munged --socket="$dir/munge.socket" --key-file="$dir/munge.key" --pid-file="$dir/munged.pid" \
  --log-file="$dir/munged.log" --seed-file="$dir/munged.seed" </dev/null >"$dir/munged.out" 2>&1 ||
  skip "munged did not start: $(complaint "$dir/munged.out")"

cat >"$SLURM_CONF" <<CONF
ClusterName=wquelmtest
SlurmctldHost=$host(127.0.0.1)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
SlurmctldPort=$ctldport
SlurmdPort=$slurmdport
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
# No cgroups: processes are tracked by their parents, tasks are not bound.
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
MpiDefault=none
ReturnToService=2
NodeName=$host NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF
# An empty plug-in stack: the system's must not reach this cluster.
: >"$dir/plugstack.conf"

slurmctld -f "$SLURM_CONF" </dev/null >"$dir/slurmctld.out" 2>&1 ||
  skip "slurmctld did not start: $(complaint "$dir/slurmctld.out")"
for _ in $(seq 1 100); do
  scontrol ping 2>/dev/null | grep -q UP && break
  sleep 0.1
done
scontrol ping 2>/dev/null | grep -q UP ||
  skip "slurmctld does not answer: $(complaint "$dir/slurmctld.log")"

slurmd -f "$SLURM_CONF" </dev/null >"$dir/slurmd.out" 2>&1 ||
  skip "slurmd did not start: $(complaint "$dir/slurmd.out")"
state=
for _ in $(seq 1 300); do
  state=$(sinfo -h -N -o %T 2>/dev/null)
  [ "$state" = idle ] && break
  sleep 0.1
done
[ "$state" = idle ] ||
  skip "slurmd did not register its node (state '$state'): $(complaint "$dir/slurmd.log")"

timeout 300 "$cluster/submit-sweep.sh" --wait "$n" "$dir/out" "$@" >"$dir/submit.out" 2>&1 ||
  failed "the sweep's jobs failed: $(cat "$dir/submit.out")"
[ -f "$dir/out/sweep.csv" ] || failed "the merge step left no sweep.csv"
exit 0
