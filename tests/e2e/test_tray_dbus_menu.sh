# e2e: hosts xfce lxqt kde
# What a StatusNotifierItem host sees on the bus: the item's menu is the
# program's own tray menu, published over DBusMenu, so that the host draws
# it (with no menu, hosts never ask the program for one).

start_program
wait_for_window "Default timer!" >/dev/null || fail "no main window"
item=$(poll "$E2E_DEADLINE" sni_item) || fail "the program registered no item with the host"
log "item: $item"

layout=$(/usr/bin/python3 "$E2E_LIB_DIR/sni.py" menu "$PROGRAM_PID") || fail "no DBusMenu layout"
log "menu layout:"$'\n'"$layout"
# Access keys come as "_" before the letter (Qt turns "&" into "_"); a
# literal underscore as "__".
plain=$(awk -F'\t' '$1 == "separator" {print "-"; next}
    { label = $2; gsub(/__/, "\001", label); gsub(/_/, "", label); gsub(/\001/, "_", label); print label }' <<<"$layout")
expected=$'Open...\nTimers\nCopy\n-\nConfigure...\n-\nAbout...\nExit'
[[ $plain == "$expected" ]] \
    || fail "the published menu is"$'\n'"$plain"$'\n'"instead of"$'\n'"$expected"
awk -F'\t' '$1 == "item" && $3 != "true" {exit 1}' <<<"$layout" || fail "a menu item is disabled"
