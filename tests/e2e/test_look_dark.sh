# The windows under qt6ct's dark palette ("darker", Fusion); see desktop_looks.sh.

source "$E2E_LIB_DIR/desktop_looks.sh"
run_look qt6ct-dark
