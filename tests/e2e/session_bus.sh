# Sourced by hosts.sh and gnome/gnome.sh: a private session bus that starts only the services
# the session's desktop brings. The machine may have desktops installed whose services the bus
# would otherwise start on demand: Plasma's notification server, say, where a test expects none,
# its own stand-in or another desktop's.

# session_bus_config FOLDER KEEP: FOLDER/session.conf, a session bus configuration whose
# services are the machine's that the command KEEP accepts, called with a service's bus name.
session_bus_config() {
    local folder=$1 keep=$2 file name
    mkdir -p "$folder/services"
    for file in /usr/share/dbus-1/services/*.service; do
        [[ -e $file ]] || continue
        name=$(sed -n 's/^Name=//p' "$file" | head -n 1)
        "$keep" "$name" && ln -s "$file" "$folder/services/"
    done
    cat >"$folder/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=${TMPDIR:-/tmp}</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$folder/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
}
