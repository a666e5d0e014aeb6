# The tray menu's Copy with a clipboard that nobody owns, and with an owner
# that is stopped and answers nobody: Copy does not hang, the program takes
# the clipboard and keeps answering.

pattern='[0-9]+ days?,  [0-9]+ hours?,  [0-9]+ minutes?,  [0-9]+ seconds?!'
start_program
wait_for_window "Default timer!" >/dev/null || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"

# Nobody owns the clipboard in a fresh X session.
[[ -z $(timeout 2 xclip -o -selection clipboard 2>/dev/null) ]] || fail "the clipboard already has an owner"
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_COPY" || fail "could not choose Copy"
wait_clipboard "$pattern" >/dev/null || fail "Copy with no clipboard owner did not work"

# A stopped owner: xclip holds the clipboard and is frozen.
printf 'E2E stale owner' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
owner=$!
trap 'kill -CONT $owner 2>/dev/null; kill -TERM $owner 2>/dev/null; end_program' EXIT
wait_clipboard 'E2E stale owner' >/dev/null || fail "xclip did not take the clipboard"
kill -STOP "$owner" || fail "the clipboard owner is gone"
open_tray_menu || fail "no tray menu with a stopped owner"
menu_choose "$MENU_COPY" || fail "Copy with a stopped owner did not return"
wait_clipboard "$pattern" >/dev/null || fail "Copy did not take the clipboard from a stopped owner"
program_running || fail "the program ended"
open_tray_menu || fail "the program stopped answering after Copy"
menu_choose "$MENU_OPEN" || fail "could not choose the menu's first item"
