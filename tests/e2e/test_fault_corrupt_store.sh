# A damaged settings store at start-up: binary junk, a line cut short, a key
# without "=", a value of a megabyte and numbers and a date that do not
# convert. The program starts on what it can read (the caption stored in
# Timer_0) and on defaults for the rest, keeps counting, and leaves the file
# exactly as it was, also after it has exited.

mkdir -p "$(dirname "$STORE")"
{
    printf '\x00\x01\xfe\xff junk \x80\x81\r\n'
    printf '[Options]\n'
    printf 'Startup=not a number\n'
    printf 'Timer=Timer_0\n'
    printf '[Timer_0]\n'
    printf 'TitlebarText=E2E damaged store\n'
    printf 'UpdateTime=99999999999999999999\n'
    printf 'DateThen=13/45/20x8\n'
    printf 'TitleText='
    head -c 1048576 /dev/zero | tr '\0' 'x'
    printf '\n'
    printf 'a line with no equals sign\n'
    head -c 4096 /dev/urandom | tr -d '\n[' ; printf '\n'
    printf 'AlarmText="cut off here'
} >"$STORE"
before=$(sha256sum <"$STORE")

start_program
win=$(wait_for_window "E2E damaged store") || fail "the program did not start on the readable caption"
wait_tray_icon >/dev/null || fail "no tray icon"

# Counting on the defaults: 1 January 2038, refreshed every second.
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_COPY" || fail "could not choose Copy"
wait_clipboard '[0-9]+ days?,  [0-9]+ hours?,  [0-9]+ minutes?,  [0-9]+ seconds?!' >/dev/null \
    || fail "the program does not count down to the default target"

[[ $(sha256sum <"$STORE") == "$before" ]] || fail "the store was rewritten while running"
open_tray_menu || fail "no tray menu for Exit"
menu_choose "$MENU_EXIT" || fail "could not choose Exit"
wait_program_end || fail "Exit did not end the program"
[[ $PROGRAM_STATUS == 0 ]] || fail "the program ended with status $PROGRAM_STATUS"
[[ $(sha256sum <"$STORE") == "$before" ]] || fail "the store was rewritten at exit"
[[ -z $(find "$(dirname "$STORE")" -newer "$STORE" ! -path "$(dirname "$STORE")") ]] \
    || fail "files appeared beside the store: $(ls -A "$(dirname "$STORE")")"
log "the damaged store is unchanged"
