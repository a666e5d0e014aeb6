# e2e: no-tray-host
# Without a tray host a program set to start in the tray would be out of
# reach, so it shows its window, centred.

write_store <<'STORE'
[Options]
Startup=1
STORE
start_program
# The program may first wait some seconds for a tray host to come up.
win=$(wait_for_window "Default timer!" 15) || fail "no window although there is no tray to start in"
wait_centred "$win" || fail "the window is not centred"
