# The windows under qt6ct with a 16-point font; see desktop_looks.sh.

source "$E2E_LIB_DIR/desktop_looks.sh"
run_look qt6ct-16pt
