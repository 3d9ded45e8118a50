#!/bin/bash
# Brings up each desktop headless on its own X server (or a compositor's headless output) and its
# own session bus, sets the wallpaper through `sylvoseer-cli wallpaper`, takes a screenshot and
# compares every colour channel of every pixel with the canvas exported independently
# (`sylvoseer-cli export`) tiled from the screen's top-left corner; then grows the canvas, sets it
# again and checks that the update shows. Prints one line per desktop. Installs the desktops it
# needs with apt-get (large), so it is not part of .ci/run.
#
# Usage (as root): scripts/check-desktops.sh [--shots DIR] [DESKTOP...]
#   DESKTOP: x11 x11-two-monitors xfce xfce-two-monitors xfce-no-xfdesktop xfce-other-session
#            lxqt lxqt-colour-only lxqt-file-manager pcmanfm-qt-default lxde sway mate cinnamon
#            kde gnome gnome-two-monitors gnome-wayland gnome-wayland-xwayland
#            gnome-wayland-xwayland-only gnome-wayland-window (default: all),
#            gnome-wayland-xwayland-refused
#            xfce-other-session: xfdesktop runs in another session of the user (its own display
#            and bus), not in this one; lxqt-file-manager: pcmanfm-qt runs without its desktop;
#            pcmanfm-qt-default: `pcmanfm-qt --desktop` with its own default profile, no LXQt;
#            gnome-wayland-xwayland-only: the command gets only Xwayland's DISPLAY and cookie
#            and the session bus (as a cron job has them), then not even the bus;
#            gnome-wayland-window is the desktop program's window on GNOME under Wayland (Qt's
#            Wayland platform): its colour-key corners show the wallpaper, its face is the skin's
#   --shots DIR  keeps a small screenshot of each desktop as DIR/<desktop>.png
# Environment: BUILD (default: build) holds bin/sylvoseer-cli (and for the window row
# bin/sylvoseer), built when missing.
set -u

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
CLI=$BUILD/bin/sylvoseer-cli
PIXELS=(/usr/bin/python3 "$ROOT/scripts/desktop-pixels.py")
WIDTH=1600
HEIGHT=1000
SETTLE=3              # seconds a desktop gets to draw a new wallpaper
CHECK_USER=sylvoseer-check  # sway refuses to run as root
SHOTS=""
DESKTOPS=()
while [ $# -gt 0 ]; do
    case "$1" in
        --shots) SHOTS=$(realpath -m "$2"); shift 2 ;;
        -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
        *) DESKTOPS+=("$1"); shift ;;
    esac
done
[ ${#DESKTOPS[@]} -gt 0 ] || DESKTOPS=(x11 x11-two-monitors xfce xfce-two-monitors
                                       xfce-no-xfdesktop xfce-other-session lxqt lxqt-colour-only
                                       lxqt-file-manager pcmanfm-qt-default lxde sway mate
                                       cinnamon kde gnome gnome-two-monitors gnome-wayland
                                       gnome-wayland-xwayland gnome-wayland-xwayland-only
                                       gnome-wayland-window)

if [ "$(id -u)" != 0 ]; then
    echo "check-desktops.sh: run as root (it installs packages and starts desktops)" >&2
    exit 2
fi

# ---- packages -------------------------------------------------------------------------------

install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing ${missing[*]}" >&2
    # Another installer may hold the package database: wait for it, ten minutes at most.
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
        --no-install-recommends "${missing[@]}" >&2
}

packages_for() {
    case "$1" in
        x11*) ;;
        xfce*) echo xfdesktop4 xfwm4 xfconf ;;
        # Debian's LXQt brings the desktop profile a new user starts from (picture mode "zoom").
        lxqt*|pcmanfm-qt*) echo pcmanfm-qt lxqt-branding-debian ;;
        lxde) echo pcmanfm ;;
        sway) echo sway swaybg grim ;;
        gnome-wayland-xwayland*) echo gnome-shell dconf-service dconf-gsettings-backend xwayland ;;
        gnome-wayland-window) echo gnome-shell dconf-service dconf-gsettings-backend qt6-wayland ;;
        gnome*) echo gnome-shell dconf-service dconf-gsettings-backend ;;
        mate) echo caja dconf-service dconf-gsettings-backend ;;
        cinnamon) echo cinnamon dconf-service dconf-gsettings-backend ;;
        kde) echo plasma-desktop plasma-workspace ;;
    esac
}

# ---- processes: everything started is stopped by its id -------------------------------------

STARTED=()

# Stops a process and, first, the processes it started (a bus's services, a shell's helpers).
stop_tree() {
    local pid=$1
    for child in $(pgrep -P "$pid"); do
        stop_tree "$child"
    done
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
}

stop_started() {
    local i
    for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do
        stop_tree "${STARTED[i]}"
    done
    STARTED=()
}

# The user the checks that refuse root run as: added for this run, removed at its end.
ADDED_USER=""
add_check_user() {
    id "$CHECK_USER" >/dev/null 2>&1 && return 0
    useradd --system --no-create-home --shell /usr/sbin/nologin "$CHECK_USER" && ADDED_USER=1
}

finish() {
    stop_started
    [ -n "$ADDED_USER" ] && userdel "$CHECK_USER"
}
trap 'finish' EXIT

# Runs one check in this (sub)shell and stops what it started when it ends.
run_check() {
    trap 'stop_started' EXIT
    "$@"
}

# Starts an X server on a free display; sets DISPLAY.
start_x() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${WIDTH}x${HEIGHT}x24" -nolisten tcp 3>"$number_file" \
        >/dev/null 2>&1 &
    STARTED+=($!)
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done
    DISPLAY=":$(tr -d '\n' <"$number_file")"
    export DISPLAY
    rm -f "$number_file"
}

# Two side-by-side monitors on the one screen of the X server.
split_monitors() {
    local half=$((WIDTH / 2))
    xrandr --setmonitor left "${half}/260x${HEIGHT}/320+0+0" screen >/dev/null
    xrandr --setmonitor right "${half}/260x${HEIGHT}/320+${half}+0" none >/dev/null
}

# A session bus of the desktop's own; sets DBUS_SESSION_BUS_ADDRESS. The bus hands its services
# the environment it has now, so the desktop's variables are set first.
start_session_bus() {
    local address="unix:path=$1/session-bus"
    local pid
    pid=$(dbus-daemon --session --address="$address" --fork --print-pid | head -n1)
    STARTED+=("$pid")
    export DBUS_SESSION_BUS_ADDRESS=$address
}

# Waits up to SECONDS for a name on the session bus to get an owner.
wait_for_bus_name() {
    local name=$1 seconds=$2
    for _ in $(seq $((seconds * 2))); do
        dbus-send --session --dest=org.freedesktop.DBus --type=method_call --print-reply=literal \
            /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "string:$name" 2>/dev/null |
            grep -q true && return 0
        sleep 0.5
    done
    return 1
}

# Waits up to two minutes for a shell's name on the session bus; says why not when it does not
# come.
shell_started() {
    local name=$1 log=$2
    wait_for_bus_name "$name" 120 && return 0
    echo "the shell did not start (see $log)"
    return 1
}

# A private system bus for a shell that insists on one; sets DBUS_SYSTEM_BUS_ADDRESS. The
# machine's system bus configuration, listening in the desktop's folder and without the pid file
# the machine's own bus keeps. With "no-services" it starts none: asking for one fails at once
# instead of after the bus's 25-second limit (the services cannot run here anyway).
start_system_bus() {
    local folder=$1 pid no_services=()
    [ "${2:-}" = no-services ] && no_services=(-e '/<standard_system_servicedirs\/>/d')
    sed -e '/<pidfile>/d' "${no_services[@]}" \
        -e "s|<listen>.*</listen>|<listen>unix:path=$folder/system-bus</listen>|" \
        -e 's|<includedir>system.d</includedir>|<includedir>/usr/share/dbus-1/system.d</includedir>|' \
        /usr/share/dbus-1/system.conf >"$folder/system-bus.conf"
    pid=$(dbus-daemon --config-file="$folder/system-bus.conf" --fork --print-pid | head -n1)
    STARTED+=("$pid")
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$folder/system-bus
}

# A fresh user folder layout for one desktop; sets HOME and the XDG folders.
desktop_home() {
    local folder=$1
    mkdir -p "$folder/home" "$folder/run" "$folder/program"
    chmod 700 "$folder/run"
    ln -sfn "$BUILD/bin/imga" "$folder/program/imga"
    export HOME=$folder/home XDG_CONFIG_HOME=$folder/home/.config XDG_DATA_HOME=$folder/home/.local/share
    export XDG_CACHE_HOME=$folder/home/.cache XDG_RUNTIME_DIR=$folder/run
    unset XDG_CURRENT_DESKTOP SWAYSOCK WAYLAND_DISPLAY XDG_SESSION_TYPE XAUTHORITY
}

# ---- the checks ------------------------------------------------------------------------------

# Runs the wallpaper command the way the desktop's user would (AS: a command prefix), then
# exports the same canvas independently as expected.bmp, what the screen must show tiled.
AS=()
set_wallpaper() {
    local folder=$1 status
    "${AS[@]}" "$CLI" wallpaper --program-folder "$folder/program" "$folder/garden.qob" \
        >>"$folder/cli.log" 2>&1
    status=$?
    "$CLI" export "$folder/garden.qob" "$folder/expected.bmp" >>"$folder/cli.log" 2>&1 || return 1
    return $status
}

grow() {
    local folder=$1
    "${AS[@]}" "$CLI" tick --seed 11 --ticks 3 "$folder/garden.qob" >>"$folder/cli.log" 2>&1
}

# GRAB: how the screen is taken; TOP, BOTTOM: rows a panel covers.
GRAB=()
TOP=0
BOTTOM=0
# Compares the screen with EXPECTED (default: the last independent export) tiled.
screen_matches() {
    local folder=$1 name=$2 expected=${3:-$1/expected.bmp}
    sleep "$SETTLE"
    "${GRAB[@]}" "$folder/$name.png" >>"$folder/grab.log" 2>&1 || {
        echo "no screenshot"
        return 1
    }
    "${PIXELS[@]}" compare "$folder/$name.png" "$expected" --top "$TOP" --bottom "$BOTTOM"
}

# set_and_update on the X server's screen, without BOTTOM rows (a panel) at its foot.
set_and_update_on_x_screen() {
    local folder=$1
    GRAB=("${PIXELS[@]}" grab-x "$DISPLAY")
    TOP=0
    BOTTOM=${2:-0}
    set_and_update "$folder"
}

# Sets, compares, grows, sets again and compares; prints "first | update".
set_and_update() {
    local folder=$1 first update
    if ! set_wallpaper "$folder"; then
        echo "wallpaper command failed: $(tail -n1 "$folder/cli.log") |"
        return
    fi
    first=$(screen_matches "$folder" first)
    cp "$folder/expected.bmp" "$folder/before-growth.bmp"
    grow "$folder" && set_wallpaper "$folder"
    if "${PIXELS[@]}" same "$folder/before-growth.bmp" "$folder/expected.bmp"; then
        update="the canvas did not change"
    else
        update=$(screen_matches "$folder" update)
    fi
    echo "$first | $update"
}

# The last wallpaper shot, or the window row's shot.
keep_shot() {
    local folder=$1 name=$2 shot
    for shot in "$folder/update.png" "$folder/window.png"; do
        if [ -n "$SHOTS" ] && [ -f "$shot" ]; then
            mkdir -p "$SHOTS"
            "${PIXELS[@]}" thumbnail "$shot" "$SHOTS/$name.png" 400
            return
        fi
    done
}

check_x11() {
    local folder=$1 monitors=$2
    start_x
    [ "$monitors" = 2 ] && split_monitors
    set_and_update_on_x_screen "$folder"
}

# MONITORS: 1, 2, or "none" for the window manager without xfdesktop (the X root then takes
# the wallpaper).
check_xfce() {
    local folder=$1 monitors=$2
    start_x
    [ "$monitors" = 2 ] && split_monitors
    export XDG_CURRENT_DESKTOP=XFCE
    start_session_bus "$folder"
    # No desktop icons over the wallpaper; the compositor off, so the X server's screen is what
    # shows.
    xfconf-query -c xfce4-desktop -p /desktop-icons/style -n -t int -s 0
    xfwm4 --compositor=off >"$folder/xfwm4.log" 2>&1 &
    STARTED+=($!)
    if [ "$monitors" = none ]; then
        sleep 2
        set_and_update_on_x_screen "$folder"
        return
    fi
    xfdesktop >"$folder/xfdesktop.log" 2>&1 &
    STARTED+=($!)
    # xfdesktop is ready once it has written its picture properties and shows its desktop window
    # (on a loaded machine the window comes seconds after the properties).
    for _ in $(seq 60); do
        xfconf-query -c xfce4-desktop -l 2>/dev/null | grep -q last-image &&
            xdotool search --onlyvisible --classname xfdesktop >/dev/null 2>&1 && break
        sleep 0.5
    done
    sleep 2
    set_and_update_on_x_screen "$folder"
}

# The desktop program FILE_MANAGER_DESKTOP names: LXQt's pcmanfm-qt, pcmanfm-qt with its own
# default profile, or LXDE's pcmanfm; sets DESKTOP_PID.
FILE_MANAGER_DESKTOP=""
start_file_manager_desktop() {
    local folder=$1
    case "$FILE_MANAGER_DESKTOP" in
        lxqt) pcmanfm-qt --desktop --profile=lxqt >>"$folder/desktop.log" 2>&1 & ;;
        pcmanfm-qt) pcmanfm-qt --desktop >>"$folder/desktop.log" 2>&1 & ;;
        *) pcmanfm --desktop --profile LXDE >>"$folder/desktop.log" 2>&1 & ;;
    esac
    DESKTOP_PID=$!
    STARTED+=("$DESKTOP_PID")
    sleep 4
}

# The process that owns a name on the session bus, or nothing.
bus_name_owner() {
    dbus-send --session --dest=org.freedesktop.DBus --type=method_call --print-reply=literal \
        /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" \
        2>/dev/null | awk '{print $2}'
}

# pcmanfm-qt restarted by the wallpaper command (to give a profile without a picture mode the
# picture) is the desktop now: DESKTOP_PID follows it, and it is stopped with the rest.
follow_restarted_desktop() {
    local owner
    [ "$FILE_MANAGER_DESKTOP" = lxde ] && return
    owner=$(bus_name_owner org.pcmanfm.PCManFM)
    if [ -n "$owner" ] && [ "$owner" != "$DESKTOP_PID" ]; then
        DESKTOP_PID=$owner
        STARTED+=("$owner")
    fi
}

# Sets, updates, restarts the desktop program (the next login) and checks the screen, then sets
# twice more with the desktop program stopped (the X root takes them) and starts it once more:
# it shows the picture its profile names, the last one it was given, which must still exist.
check_file_manager_desktop() {
    local folder=$1 result restart missing later
    start_x
    start_session_bus "$folder"
    start_file_manager_desktop "$folder"
    GRAB=("${PIXELS[@]}" grab-x "$DISPLAY")
    TOP=0
    result=$(set_and_update "$folder")
    follow_restarted_desktop
    cp "$folder/expected.bmp" "$folder/last-given.bmp"
    # The next login: the desktop program starts again from its profile.
    stop_tree "$DESKTOP_PID"
    start_file_manager_desktop "$folder"
    restart=$(screen_matches "$folder" restart)
    # Without the desktop program the root window takes the wallpaper.
    stop_tree "$DESKTOP_PID"
    grow "$folder"
    if set_wallpaper "$folder"; then
        missing=$(screen_matches "$folder" not-running)
    else
        missing="failure reported: $(tail -n1 "$folder/cli.log")"
    fi
    grow "$folder"
    set_wallpaper "$folder"
    start_file_manager_desktop "$folder"
    later=$(screen_matches "$folder" restart-after-stopped "$folder/last-given.bmp")
    follow_restarted_desktop
    echo "$result | after a restart: $restart; desktop not running: X root $missing;" \
        "started again after two runs without it: $later"
}

# MODE: the picture mode the user's profile holds before the first wallpaper ("" for the
# profile Debian's LXQt starts from).
check_lxqt() {
    local folder=$1 mode=$2
    export XDG_CURRENT_DESKTOP=LXQt QT_QPA_PLATFORM=xcb
    FILE_MANAGER_DESKTOP=lxqt
    if [ -n "$mode" ]; then
        mkdir -p "$XDG_CONFIG_HOME/pcmanfm-qt/lxqt"
        printf '[Desktop]\nWallpaperMode=%s\n' "$mode" \
            >"$XDG_CONFIG_HOME/pcmanfm-qt/lxqt/settings.conf"
    fi
    check_file_manager_desktop "$folder"
}

# `pcmanfm-qt --desktop` started by hand (an openbox session, no LXQt): its own default profile,
# whose picture mode is none, and no XDG_CURRENT_DESKTOP: the desktop is found on the bus and the
# display.
check_pcmanfm_qt_default() {
    local folder=$1
    export QT_QPA_PLATFORM=xcb
    FILE_MANAGER_DESKTOP=pcmanfm-qt
    check_file_manager_desktop "$folder"
}

# pcmanfm-qt without its desktop owns the same bus name: the X root must take the wallpaper.
check_lxqt_file_manager() {
    local folder=$1
    start_x
    export XDG_CURRENT_DESKTOP=LXQt QT_QPA_PLATFORM=xcb
    start_session_bus "$folder"
    pcmanfm-qt --daemon-mode --profile=lxqt >"$folder/pcmanfm-qt.log" 2>&1 &
    STARTED+=($!)
    wait_for_bus_name org.pcmanfm.PCManFM 20 || {
        echo "pcmanfm-qt did not start (see $folder/pcmanfm-qt.log)"
        return
    }
    set_and_update_on_x_screen "$folder"
}

# xfdesktop runs in another session of the same user (its own X server and session bus); this
# session has only the window manager, so the X root must take the wallpaper.
check_xfce_other_session() {
    local folder=$1
    mkdir -p "$folder/other"
    start_x
    start_session_bus "$folder/other"
    xfdesktop >"$folder/other/xfdesktop.log" 2>&1 &
    STARTED+=($!)
    for _ in $(seq 60); do
        xfconf-query -c xfce4-desktop -l 2>/dev/null | grep -q last-image && break
        sleep 0.5
    done
    start_x
    start_session_bus "$folder"
    export XDG_CURRENT_DESKTOP=XFCE
    xfwm4 --compositor=off >"$folder/xfwm4.log" 2>&1 &
    STARTED+=($!)
    sleep 2
    set_and_update_on_x_screen "$folder"
}

check_lxde() {
    local folder=$1
    export XDG_CURRENT_DESKTOP=LXDE
    FILE_MANAGER_DESKTOP=lxde
    # No desktop icons over the wallpaper (the wastebasket shows where GVFS is installed).
    mkdir -p "$XDG_CONFIG_HOME/pcmanfm/LXDE"
    printf '[*]\nshow_trash=0\nshow_documents=0\nshow_mounts=0\n' \
        >"$XDG_CONFIG_HOME/pcmanfm/LXDE/desktop-items-0.conf"
    check_file_manager_desktop "$folder"
}

check_sway() {
    local folder=$1 uid gid socket
    uid=$(id -u "$CHECK_USER")
    gid=$(id -g "$CHECK_USER")
    chown -R "$CHECK_USER:" "$folder"
    chmod 755 "$(dirname "$folder")"
    printf 'output HEADLESS-1 resolution %sx%s\n' "$WIDTH" "$HEIGHT" >"$folder/sway.config"
    AS=(setpriv --reuid="$uid" --regid="$gid" --clear-groups --)
    "${AS[@]}" env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$folder/sway.config" >"$folder/sway.log" 2>&1 &
    STARTED+=($!)
    for _ in $(seq 100); do
        socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n1)
        [ -n "$socket" ] && [ -S "$XDG_RUNTIME_DIR/wayland-1" ] && break
        sleep 0.1
    done
    export SWAYSOCK=$socket WAYLAND_DISPLAY=wayland-1 XDG_CURRENT_DESKTOP=sway
    GRAB=("${AS[@]}" grim)
    TOP=0
    set_and_update "$folder"
    AS=()
}

check_mate() {
    local folder=$1
    start_x
    export XDG_CURRENT_DESKTOP=MATE
    start_session_bus "$folder"
    # No desktop icons over the wallpaper.
    for icon in computer-icon-visible home-icon-visible trash-icon-visible volumes-visible \
        network-icon-visible; do
        gsettings set org.mate.caja.desktop "$icon" false
    done
    caja --force-desktop --no-default-window >"$folder/caja.log" 2>&1 &
    STARTED+=($!)
    sleep 6
    set_and_update_on_x_screen "$folder"
}

check_cinnamon() {
    local folder=$1
    start_x
    export XDG_CURRENT_DESKTOP=X-Cinnamon XDG_SESSION_TYPE=x11 XDG_SESSION_DESKTOP=cinnamon
    start_system_bus "$folder" no-services
    start_session_bus "$folder"
    # The whole session: the shell shows the root window's pixmap, which the settings daemon's
    # background part (csd-background) draws from the picture settings once the session runs.
    # (nemo-desktop refuses to run as root; it draws only the icons.) Without logind, as GNOME.
    unshare --mount sh -c \
        'mount -t tmpfs none /run/systemd && exec cinnamon-session --session cinnamon' \
        >"$folder/cinnamon.log" 2>&1 &
    STARTED+=($!)
    shell_started org.Cinnamon "$folder/cinnamon.log" || return
    for _ in $(seq 60); do
        dbus-send --session --dest=org.gnome.SessionManager --type=method_call \
            --print-reply=literal /org/gnome/SessionManager \
            org.gnome.SessionManager.IsSessionRunning 2>/dev/null | grep -q true && break
        sleep 1
    done
    sleep 5
    set_and_update_on_x_screen "$folder" 40  # the panel
}

check_kde() {
    local folder=$1
    start_x
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true XDG_SESSION_TYPE=x11 QT_QPA_PLATFORM=xcb
    # plasmashell asks the system bus for devices while it loads its desktop; with services that
    # cannot start here each question would wait for the bus's limit.
    start_system_bus "$folder" no-services
    start_session_bus "$folder"
    plasmashell --no-respawn >"$folder/plasmashell.log" 2>&1 &
    STARTED+=($!)
    shell_started org.kde.plasmashell "$folder/plasmashell.log" || return
    sleep 10
    set_and_update_on_x_screen "$folder" 44  # the panel
}

check_gnome() {
    local folder=$1 monitors=$2 result dark
    start_x
    [ "$monitors" = 2 ] && split_monitors
    export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=x11
    start_system_bus "$folder"
    start_session_bus "$folder"
    # No notification banner over the wallpaper (the shell says the screen lock is off).
    gsettings set org.gnome.desktop.notifications show-banners false
    # The shell asks systemd's login manager when /run/systemd/seats exists; a container has the
    # folder but no login manager, so the shell gets a mount of its own without it.
    unshare --mount sh -c 'mount -t tmpfs none /run/systemd && exec gnome-shell --x11 --replace' \
        >"$folder/gnome-shell.log" 2>&1 &
    STARTED+=($!)
    shell_started org.gnome.Shell.Screenshot "$folder/gnome-shell.log" || return
    # The shell starts in the overview; Escape leaves it once the opening animation is over.
    for _ in 1 2 3; do
        sleep 5
        xdotool key Escape
    done
    sleep 2
    GRAB=("${PIXELS[@]}" grab-gnome)
    TOP=40  # the top bar
    result=$(set_and_update "$folder")
    gsettings set org.gnome.desktop.interface color-scheme prefer-dark
    dark=$(screen_matches "$folder" dark)
    echo "$result | dark style: $dark"
}

# GNOME Shell on Wayland, headless with one virtual monitor. XWAYLAND "reachable": DISPLAY and
# XAUTHORITY name the shell's X server; "refused": DISPLAY only (Xlib: "Authorization required");
# "none": no DISPLAY. The size must come from mutter whatever the X server does.
# GNOME Shell on Wayland, headless with one virtual monitor, out of its overview; sets
# WAYLAND_DISPLAY, GRAB, TOP and BOTTOM.
start_gnome_wayland() {
    local folder=$1
    export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
    unset DISPLAY
    start_system_bus "$folder"
    start_session_bus "$folder"
    gsettings set org.gnome.desktop.notifications show-banners false
    unshare --mount sh -c 'mount -t tmpfs none /run/systemd && exec gnome-shell --headless \
        --wayland --virtual-monitor '"${WIDTH}x${HEIGHT}" >"$folder/gnome-shell.log" 2>&1 &
    STARTED+=($!)
    shell_started org.gnome.Shell.Screenshot "$folder/gnome-shell.log" || return
    export WAYLAND_DISPLAY=wayland-0
    sleep 5
    # The shell starts in the overview; its own property leaves it (no X keyboard here).
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive \
        "<false>" >/dev/null
    sleep 2
    GRAB=("${PIXELS[@]}" grab-gnome)
    TOP=40  # the top bar
    BOTTOM=0
}

check_gnome_wayland() {
    local folder=$1 xwayland=$2 display auth x_state="no DISPLAY"
    start_gnome_wayland "$folder" || return
    if [ "$xwayland" != none ]; then
        # mutter names the display it listens on for its X server in its log.
        display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' \
            "$folder/gnome-shell.log" | head -n1)
        [ -n "$display" ] || { echo "the shell opened no X display"; return; }
        export DISPLAY=$display
        auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n1)
        if [ "$xwayland" = reachable ] && [ -n "$auth" ]; then
            export XAUTHORITY=$auth
        else
            export XAUTHORITY=$folder/no-cookies
        fi
        # Connecting starts the shell's X server where it waits for its first client.
        if timeout 20 xprop -root >/dev/null 2>&1; then
            x_state="Xwayland $DISPLAY reachable"
        else
            x_state="Xwayland $DISPLAY refuses"
        fi
    fi
    echo "$(set_and_update "$folder") | $x_state"
}

# GNOME Shell on Wayland, the command given only Xwayland's DISPLAY and cookie and the session bus,
# as a cron job has them: the shell's way must be taken, never Xwayland's root. Then without the
# bus too: nothing can set the picture, so the command must fail and say so.
check_gnome_wayland_xwayland_only() {
    local folder=$1 display auth result without
    start_gnome_wayland "$folder" || return
    display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' \
        "$folder/gnome-shell.log" | head -n1)
    auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n1)
    [ -n "$display" ] && [ -n "$auth" ] || { echo "the shell opened no X display"; return; }
    timeout 20 env DISPLAY="$display" XAUTHORITY="$auth" xprop -root >/dev/null 2>&1
    AS=(env -u XDG_CURRENT_DESKTOP -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR
        DISPLAY="$display" XAUTHORITY="$auth")
    result=$(set_and_update "$folder")
    AS=(env -u XDG_CURRENT_DESKTOP -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR
        -u DBUS_SESSION_BUS_ADDRESS DISPLAY="$display" XAUTHORITY="$auth")
    if set_wallpaper "$folder"; then
        without="without the bus: exit 0 (a false success)"
    else
        without="without the bus: exit 1, $(tail -n1 "$folder/cli.log")"
    fi
    AS=()
    echo "$result | Xwayland $display only; $without"
}

# The desktop program's own window on GNOME Shell under Wayland, on Qt's Wayland platform, over
# the wallpaper: the skin's colour-key pixels (the four rounded corners) must show exactly what
# the screen showed there before the window came, never the key colour, and every other face
# pixel away from the child windows must be the skin's.
check_gnome_wayland_window() {
    local folder=$1 program=$1/program result
    start_gnome_wayland "$folder" || return
    # The first-start garden: trees over a light background, so that no corner pixel can pass
    # for the dark face by chance.
    "$CLI" new-canvas --garden --program-folder "$BUILD/bin" --seed 7 --width "$WIDTH" \
        --height "$HEIGHT" --out "$folder/garden.qob" >>"$folder/cli.log" 2>&1 || {
        echo "no garden: $(tail -n1 "$folder/cli.log")"
        return
    }
    if ! set_wallpaper "$folder"; then
        echo "wallpaper command failed: $(tail -n1 "$folder/cli.log")"
        return
    fi
    sleep "$SETTLE"
    "${GRAB[@]}" "$folder/behind.png" >>"$folder/grab.log" 2>&1 || {
        echo "no screenshot"
        return
    }
    # A portable program folder (the program keeps its settings beside itself), started with a
    # tree file so that no first-start question covers the screen.
    cp "$BUILD/bin/sylvoseer" "$program/sylvoseer"
    ln -sfn "$BUILD/bin/skin" "$program/skin"
    QT_QPA_PLATFORM=wayland "$program/sylvoseer" "$BUILD/bin/trees/okinawamatsubabotan.ki" \
        >"$folder/sylvoseer.log" 2>&1 &
    STARTED+=($!)
    for _ in $(seq 20); do
        sleep 1
        "${GRAB[@]}" "$folder/window.png" >>"$folder/grab.log" 2>&1 || continue
        result=$("${PIXELS[@]}" window-corners "$folder/window.png" "$folder/behind.png" \
            "$BUILD/bin/skin/back.bmp" "$BUILD/bin/skin/skin.txt" --top "$TOP") && break
    done
    echo "${result:-no screenshot}"
}

# ---- main -----------------------------------------------------------------------------------

if [ ! -x "$CLI" ]; then
    cmake --build "$BUILD" -j2 --target sylvoseer-cli >&2 || exit 1
fi
if [[ " ${DESKTOPS[*]} " == *" gnome-wayland-window "* ]] && [ ! -x "$BUILD/bin/sylvoseer" ]; then
    cmake --build "$BUILD" -j2 --target sylvoseer >&2 || exit 1
fi
install_packages xvfb x11-xserver-utils xdotool dbus-daemon python3-pil python3-gi
[[ " ${DESKTOPS[*]} " == *" sway "* ]] && add_check_user
for desktop in "${DESKTOPS[@]}"; do
    # shellcheck disable=SC2046
    install_packages $(packages_for "$desktop") || exit 1
done

WORK=$(mktemp -d /tmp/sylvoseer-desktops.XXXXXX)
chmod 755 "$WORK"
mkdir -p "$WORK/seed/program"
ln -s "$BUILD/bin/imga" "$WORK/seed/program/imga"
"$CLI" new-tree --program-folder "$WORK/seed/program" --seed 7 --out "$WORK/seed/garden.qob" \
    >/dev/null || exit 1

printf '%-20s | %s\n' "desktop" "first wallpaper | after growth and a new set | more"
for desktop in "${DESKTOPS[@]}"; do
    folder=$WORK/$desktop
    desktop_home "$folder"
    cp "$WORK/seed/garden.qob" "$folder/garden.qob"
    case "$desktop" in
        x11) line=$(run_check check_x11 "$folder" 1) ;;
        x11-two-monitors) line=$(run_check check_x11 "$folder" 2) ;;
        xfce) line=$(run_check check_xfce "$folder" 1) ;;
        xfce-two-monitors) line=$(run_check check_xfce "$folder" 2) ;;
        xfce-no-xfdesktop) line=$(run_check check_xfce "$folder" none) ;;
        xfce-other-session) line=$(run_check check_xfce_other_session "$folder") ;;
        lxqt) line=$(run_check check_lxqt "$folder" "") ;;
        lxqt-colour-only) line=$(run_check check_lxqt "$folder" none) ;;
        lxqt-file-manager) line=$(run_check check_lxqt_file_manager "$folder") ;;
        pcmanfm-qt-default) line=$(run_check check_pcmanfm_qt_default "$folder") ;;
        lxde) line=$(run_check check_lxde "$folder") ;;
        sway) line=$(run_check check_sway "$folder") ;;
        mate) line=$(run_check check_mate "$folder") ;;
        cinnamon) line=$(run_check check_cinnamon "$folder") ;;
        kde) line=$(run_check check_kde "$folder") ;;
        gnome) line=$(run_check check_gnome "$folder" 1) ;;
        gnome-two-monitors) line=$(run_check check_gnome "$folder" 2) ;;
        gnome-wayland) line=$(run_check check_gnome_wayland "$folder" none) ;;
        gnome-wayland-xwayland) line=$(run_check check_gnome_wayland "$folder" reachable) ;;
        gnome-wayland-xwayland-refused)
            line=$(run_check check_gnome_wayland "$folder" refused) ;;
        gnome-wayland-xwayland-only)
            line=$(run_check check_gnome_wayland_xwayland_only "$folder") ;;
        gnome-wayland-window) line=$(run_check check_gnome_wayland_window "$folder") ;;
        *) line="unknown desktop" ;;
    esac
    printf '%-20s | %s\n' "$desktop" "$line"
    keep_shot "$folder" "$desktop"
done
echo "work folder (logs, screenshots): $WORK"
