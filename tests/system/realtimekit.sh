#!/usr/bin/env bash
# Real-time scheduling as an unprivileged desktop user gets it: the program
# runs as "nobody" or another user (no capabilities), and its run threads
# must hold what the system grants, as the kernel reports it from outside:
#   - RealtimeKit over a private system bus, polkit granting "nobody":
#     SCHED_RR at RealtimeKit's bounded priority;
#   - a user RealtimeKit refuses (polkit has no grant for it): normal
#     scheduling, and the log says timing may suffer;
#   - an rtprio limit of 10 (limits.conf style), no RealtimeKit: SCHED_FIFO
#     at 10, not more;
#   - nothing at all: normal scheduling, said in the log.
# Skipped (77) without root.
set -euo pipefail

app=${1:?usage: realtimekit.sh PATH-TO-CALYXOR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/private-realtimekit.sh
source "$here/../../scripts/lib/private-realtimekit.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
missing=$(private_realtimekit_missing)
[ -z "$missing" ] || { echo "SKIP: needs $missing"; exit 77; }
command -v chrt >/dev/null || { echo "SKIP: needs chrt"; exit 77; }

work=$(mktemp -d /tmp/calyxor-rtkit.XXXXXX)
app_pid=
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    private_realtimekit_stop
    rm -rf "$work"
}
trap cleanup EXIT

private_realtimekit_start "$work" nobody || fail "the private system bus, polkitd and RealtimeKit did not start"
granted_bus=$DBUS_SYSTEM_BUS_ADDRESS
no_bus=unix:path=$work/no_such_bus
# The program as a user can run it: its build folder may be closed to others.
install -m 755 "$app" "$work/calyxor"

# Starts the program as uid with the rtprio limit and bus given, waits until
# its run threads said what they got, and prints "POLICY PRIORITY" of each as
# the kernel reports it; the program's log is left in $work/app.log.
run_threads() { # uid, rtprio, bus address
    local uid=$1 home
    home=$(mktemp -d "$work/home.XXXXXX")
    chown "$uid" "$home"
    : >"$work/app.log"
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen CALYXOR_VIRTUAL_BOARD=1 \
        CALYXOR_INSTANCE_NAME="calyxor-rtkit-test-$$-$uid-$2" \
        QT_LOGGING_RULES="calyxor.run.info=true" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" TSAN_OPTIONS="${TSAN_OPTIONS:-}" \
        bash -c "source '$here/../../scripts/lib/private-realtimekit.sh'; as_unprivileged $uid $2 '$3' '$work/calyxor'" \
        >>"$work/app.log" 2>&1 &
    app_pid=$!
    if ! (realtimekit_wait_for "the run thread's report" 60 grep -q "run thread scheduling:" "$work/app.log"); then
        cat "$work/app.log" >&2
        fail "the program did not say what its run thread got"
    fi
    # Consoles are built one after another: every run thread has said what
    # it got once as many have said it as there are.
    local threads=() task pid said=0
    pid=$(pgrep -f "^$work/calyxor" | head -1)
    for _ in $(seq 100); do
        sleep 0.2
        threads=()
        for task in /proc/"$pid"/task/*; do
            [ "$(cat "$task/comm" 2>/dev/null)" = calyxor-run ] && threads+=("${task##*/}")
        done
        said=$(grep -c "run thread scheduling:" "$work/app.log")
        [ "${#threads[@]}" -gt 0 ] && [ "$said" -eq "${#threads[@]}" ] && break
    done
    [ "${#threads[@]}" -gt 0 ] || fail "no thread named calyxor-run in the program"
    [ "$said" -eq "${#threads[@]}" ] || fail "not every run thread said what it got"
    for task in "${threads[@]}"; do
        chrt -p "$task" | awk -F': ' '/policy/ {p=$2; sub(/\|SCHED_RESET_ON_FORK/, "", p)} /priority/ {print p, $2}'
    done
    kill "$pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}

expect() { # case, uid, rtprio, bus, policy, priority, log text
    local name=$1 got policy priority
    got=$(run_threads "$2" "$3" "$4")
    echo "$name: $(echo "$got" | sort -u | tr '\n' ' ')"
    while read -r policy priority; do
        [ "$policy" = "$5" ] || fail "$name: a run thread holds $policy, not $5"
        [ "$priority" = "$6" ] || fail "$name: a run thread holds priority $priority, not $6"
    done <<<"$got"
    grep -q -- "$7" "$work/app.log" || { cat "$work/app.log"; fail "$name: the log does not say \"$7\""; }
}

expect "RealtimeKit grants nobody" 65534 0 "$granted_bus" \
    SCHED_RR 20 "run thread scheduling: SCHED_RR priority 20 through RealtimeKit"
expect "RealtimeKit refuses a user without the grant" 54321 0 "$granted_bus" \
    SCHED_OTHER 0 "not real-time"
# Raising the limit needs CAP_SYS_RESOURCE, which some containers withhold from root.
if prlimit --rtprio=10:10 true 2>/dev/null; then
    expect "rtprio limit of 10, no RealtimeKit" 65534 10 "$no_bus" \
        SCHED_FIFO 10 "run thread scheduling: SCHED_FIFO priority 10"
else
    echo "rtprio limit of 10: not tried, this machine cannot raise RLIMIT_RTPRIO"
fi
expect "nothing granted" 65534 0 "$no_bus" \
    SCHED_OTHER 0 "not real-time: on a busy machine steps may be late"
grep -q "owned by '65534' RT at priority 20" "$work/rtkit.log" ||
    fail "RealtimeKit did not report its grant"
echo PASS
