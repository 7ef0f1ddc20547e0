# Sourced by the real-time test and by scripts/bench: a private system bus
# with polkitd and RealtimeKit (rtkit-daemon) on it, where polkit grants
# one user org.freedesktop.RealtimeKit1.acquire-real-time, and a way to run
# a program as an unprivileged user with a chosen rtprio limit. A desktop's
# active local session has that grant by default (the action's
# allow_active is "yes"); a process outside any session has not, hence the
# rule. Needs root; the machine's own bus and polkit rules are untouched.
#
#   private_realtimekit_start WORKDIR USER   sets DBUS_SYSTEM_BUS_ADDRESS; false if it failed
#   private_realtimekit_stop                 (the caller's exit trap calls it)
#   as_unprivileged UID RTPRIO BUS CMD...    runs CMD as UID, no capabilities

realtimekit_pids=()

# False, with a message, when it did not happen in time.
realtimekit_wait_for() { # what, seconds, command...
    local what=$1 seconds=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    echo "private RealtimeKit: $what did not happen within $seconds s" >&2
    return 1
}

realtimekit_names_on_bus() {
    dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames 2>/dev/null
}

# Not a pipe into grep -q: under pipefail its early exit would fail the listing.
realtimekit_has_name() { grep -q "$1" <<<"$(realtimekit_names_on_bus)"; }

# What is missing for it, or nothing.
private_realtimekit_missing() {
    [ "$(id -u)" -eq 0 ] || { echo "root (to start a system bus and become another user)"; return; }
    local tool
    for tool in dbus-daemon dbus-send /usr/libexec/rtkit-daemon /usr/lib/polkit-1/polkitd setpriv unshare prlimit; do
        command -v "$tool" >/dev/null || { echo "$tool (scripts/bootstrap installs it)"; return; }
    done
}

private_realtimekit_start() { # workdir, user granted real-time
    local work=$1 user=$2 bus=$1/system_bus_socket
    mkdir -p "$work/rules"
    chmod 755 "$work"
    cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <auth>EXTERNAL</auth>
  <listen>unix:path=$bus</listen>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Properties"/>
  </policy>
  <!-- RealtimeKit's and polkit's own bus policies, as installed. -->
  <includedir>/usr/share/dbus-1/system.d</includedir>
</busconfig>
CONF
    cat >"$work/rules/50-private-realtimekit.rules" <<RULE
polkit.addRule(function(action, subject) {
    if (action.id == "org.freedesktop.RealtimeKit1.acquire-real-time" && subject.user == "$user")
        return polkit.Result.YES;
});
RULE
    chmod -R a+rX "$work/rules"

    dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile 2>"$work/bus.log" &
    realtimekit_pids+=($!)
    realtimekit_wait_for "the private system bus" 30 test -S "$bus" || return 1
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$bus
    # polkitd reads its rules from /etc/polkit-1/rules.d: the rule is bound
    # there in a mount namespace of polkitd's own.
    unshare --mount sh -c "mount --bind '$work/rules' /etc/polkit-1/rules.d && exec /usr/lib/polkit-1/polkitd --no-debug" \
        >"$work/polkit.log" 2>&1 &
    realtimekit_pids+=($!)
    # RealtimeKit forbids itself to write files: its log goes through a pipe.
    (/usr/libexec/rtkit-daemon --stderr 2>&1 | cat >"$work/rtkit.log") &
    realtimekit_pids+=($!)
    realtimekit_wait_for "polkitd on the bus" 60 realtimekit_has_name org.freedesktop.PolicyKit1 || return 1
    realtimekit_wait_for "rtkit-daemon on the bus" 60 realtimekit_has_name org.freedesktop.RealtimeKit1 || return 1
}

private_realtimekit_stop() {
    local pid
    for pid in "${realtimekit_pids[@]}"; do
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    realtimekit_pids=()
}

# Runs a program as an unprivileged user, as a desktop user runs it: no
# capabilities, the given rtprio limit (0: none), the given system bus.
as_unprivileged() { # uid, rtprio, bus address, command...
    local uid=$1 rtprio=$2 address=$3
    shift 3
    DBUS_SYSTEM_BUS_ADDRESS="$address" prlimit --rtprio="$rtprio:$rtprio" \
        setpriv --reuid="$uid" --regid=65534 --clear-groups --inh-caps=-all "$@"
}
