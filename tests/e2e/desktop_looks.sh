# What the desktop-look tests (test_look_*.sh) share: the settings of each look, reading the
# windows' controls through AT-SPI and measuring the contrast of their texts on screenshots.
# Each look: what the desktop sets must reach the program (the windows grow for a larger font);
# every control of the About box and the Options dialog lies inside its window and apart from the
# others; and the texts of the three windows read at 4.5:1 or more against what is behind them,
# measured on the screenshot. Screenshots: build/e2e/looks-<look>-<window>.png.

# The client areas as written, in pixels at 96 dpi.
WRITTEN_MAIN_WIDTH=353
WRITTEN_ABOUT_WIDTH=401

# look_config LOOK: the desktop's settings for one look, in a config folder of its own.
look_config() {
    local dir=$E2E_ROOT/look-$1
    mkdir -p "$dir/gtk-3.0" "$dir/qt6ct"
    case $1 in
        gtk3-16pt)
            printf '[Settings]\ngtk-font-name=DejaVu Sans 16\n' >"$dir/gtk-3.0/settings.ini"
            ;;
        qt6ct-16pt)
            printf '[Appearance]\nstyle=Fusion\ncustom_palette=false\n[Fonts]\ngeneral="Noto Sans,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\nfixed="DejaVu Sans Mono,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n' \
                >"$dir/qt6ct/qt6ct.conf"
            ;;
        qt6ct-dark)
            printf '[Appearance]\nstyle=Fusion\ncustom_palette=true\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n' \
                >"$dir/qt6ct/qt6ct.conf"
            ;;
    esac
    echo "$dir"
}

# contrast_of WINDOW_ID IMAGE NAME-REGEX...: every label matched reads at 4.5:1 or more on
# the screenshot IMAGE of the window.
check_contrast() {
    local win=$1 image=$2 title=$3
    shift 3
    local wx wy ww wh regions=() pattern x y w h
    read -r wx wy ww wh < <(inner_geometry "$win") || fail "no geometry of '$title'"
    for pattern in "$@"; do
        read -r x y w h < <(atspi find --name-re "$pattern" --window "$title" --showing --extents) \
            || { atspi dump >&2; fail "no text '$pattern' in '$title'"; }
        regions+=("${pattern// /_}" $((x - wx)) $((y - wy)) "$w" "$h")
    done
    local name ratio
    while read -r name ratio; do
        log "contrast in '$title' of '$name': $ratio:1"
        awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' \
            || fail "'$name' in '$title' reads at $ratio:1 only ($image)"
    done < <(/usr/bin/python3 "$E2E_LIB_DIR/text_contrast.py" "$image" "${regions[@]}")
}

# check_layout WINDOW_ID TITLE: every control lies inside the window and none overlaps another.
check_layout() {
    local win=$1 title=$2 wx wy ww wh
    read -r wx wy ww wh < <(inner_geometry "$win") || fail "no geometry of '$title'"
    atspi dump-extents --window "$title" >"$E2E_OUT/$E2E_NAME-$title.extents" \
        || fail "no controls read in '$title'"
    # An empty reading (the controls not published yet) would pass every check below.
    (($(wc -l <"$E2E_OUT/$E2E_NAME-$title.extents") >= 5)) \
        || fail "only $(wc -l <"$E2E_OUT/$E2E_NAME-$title.extents") controls read in '$title'"
    awk -v wx="$wx" -v wy="$wy" -v ww="$ww" -v wh="$wh" -v title="$title" '
        { n++; name[n] = $1; x[n] = $2; y[n] = $3; w[n] = $4; h[n] = $5
          if ($2 < wx || $3 < wy || $2 + $4 > wx + ww || $3 + $5 > wy + wh) {
              print name[n] " lies outside " title; bad = 1 } }
        END { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
                  if (x[i] < x[j] + w[j] && x[j] < x[i] + w[i] && y[i] < y[j] + h[j] && y[j] < y[i] + h[i]) {
                      print name[i] " overlaps " name[j] " in " title; bad = 1 }
              exit bad }' "$E2E_OUT/$E2E_NAME-$title.extents" >&2 \
        || fail "the controls of '$title' do not lie apart inside it"
}

# run_look LOOK: the three windows under one look.
run_look() {
    local look=$1 config main about options width
    config=$(look_config "$look")
    case $look in
        # GTK, loaded by the theme, brings its own accessibility bridge; the program keeps it
        # off itself, so the process is one application to the reader here as anywhere.
        gtk3-*) export QT_QPA_PLATFORMTHEME=gtk3 ;;
        qt6ct-*) export QT_QPA_PLATFORMTHEME=qt6ct ;;
    esac
    # The desktop's settings come from the config folder; the program's own store with them.
    rm -rf "$E2E_CONFIG"
    cp -r "$config" "$E2E_CONFIG"
    start_program --a11y
    main=$(wait_for_window "Default timer!") || fail "no main window ($look)"
    wait_tray_icon >/dev/null || fail "no tray icon ($look)"
    # The first reading through AT-SPI takes its time.
    poll 20 atspi find --name "Time until default timer expires!" --window "Default timer!" \
        >/dev/null 2>&1 || { atspi dump >&2; fail "the title is not read ($look)"; }
    read -r _ _ width _ < <(inner_geometry "$main")
    log "$look: main window $(inner_geometry "$main")"
    if [[ $look == *16pt ]]; then
        # The desktop's 16-point font reached the program: the buttons need more room.
        ((width > WRITTEN_MAIN_WIDTH)) || fail "$look: the main window kept its written width ($width)"
    fi
    screenshot "$main" "$E2E_OUT/looks-$look-main.png" || fail "no screenshot"
    check_contrast "$main" "$E2E_OUT/looks-$look-main.png" "Default timer!" \
        'Time until default timer expires!' '[0-9]+ seconds!'

    open_tray_menu || fail "no tray menu ($look)"
    menu_choose "$MENU_ABOUT" || fail "could not choose About... ($look)"
    about=$(wait_for_window "About...") || fail "no About box ($look)"
    wait_atspi --role label --name "Version 1.5.7" --window "About..." >/dev/null \
        || fail "the About box's texts are not read ($look)"
    read -r _ _ width _ < <(inner_geometry "$about")
    if [[ $look == *16pt ]]; then
        ((width > WRITTEN_ABOUT_WIDTH)) || fail "$look: the About box kept its written width ($width)"
    fi
    screenshot "$about" "$E2E_OUT/looks-$look-about.png" || fail "no screenshot"
    check_layout "$about" "About..."
    check_contrast "$about" "$E2E_OUT/looks-$look-about.png" "About..." \
        'Kestrova' 'Version 1\.5\.7' 'Written to answer.*' 'Tick, the alarm clock.*' \
        'https://.*' '.*@example\.org'
    keys_to "$about" Escape
    wait_gone "About..." || fail "the About box stayed ($look)"

    open_tray_menu || fail "no tray menu ($look)"
    menu_choose "$MENU_CONFIGURE" || fail "could not choose Configure... ($look)"
    options=$(wait_for_window "Options") || fail "no Options dialog ($look)"
    wait_atspi --role label --name "Custom Date:" --window "Options" >/dev/null \
        || fail "the Options dialog's texts are not read ($look)"
    screenshot "$options" "$E2E_OUT/looks-$look-options.png" || fail "no screenshot"
    check_layout "$options" "Options"
    check_contrast "$options" "$E2E_OUT/looks-$look-options.png" "Options" \
        'Options:' 'Custom Date:' 'Update Interval \(s\):'
    end_program
}
