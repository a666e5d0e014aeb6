# The windows under the GTK platform theme (how XFCE and GNOME hand their settings to Qt programs)
# with a 16-point desktop font; see desktop_looks.sh.

source "$E2E_LIB_DIR/desktop_looks.sh"
run_look gtk3-16pt
