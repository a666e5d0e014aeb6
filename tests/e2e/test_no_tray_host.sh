# e2e: no-tray-host
# Without a tray host a program set to start in the tray would be out of
# reach. It waits hidden for a while, since a panel started by the same login
# may still come, and then shows its window, centred.

write_store <<'STORE'
[Options]
Startup=1
STORE
start_program
_window_shown() { [[ -n $(windows_titled "Default timer!") ]]; }
poll 4 _window_shown && fail "the window was shown before the wait for a tray host was over"
program_running || fail "the program ended while waiting for a tray host"
win=$(wait_for_window "Default timer!" 12) || fail "no window although no tray host came"
wait_centred "$win" || fail "the window is not centred"
