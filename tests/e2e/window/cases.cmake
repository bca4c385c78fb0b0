# The window: every shape shows the whole game, the back key, pausing, fullscreen.
set(window_dir "${CMAKE_CURRENT_LIST_DIR}")
set(window_check "${window_dir}/check_window.py")

# Each shape: the title and the level dialog; outside 4:3 to 20:9 with plain bars, and the
# level dialog's button reached through the narrower or wider view.
foreach(shape 1080x1920 1440x1080 1920x1080 2400x1080 2560x800)
  string(REPLACE "x" ";" sides "${shape}")
  list(GET sides 0 w)
  list(GET sides 1 h)
  math(EXPR right "${w} - 3")
  math(EXPR bottom "${h} - 3")
  math(EXPR mid_x "${w} / 2")
  math(EXPR mid_y "${h} / 2")
  set(view 1920)
  set(pixel_checks --lit=title.png=2,2 --lit=title.png=${right},${bottom})
  if(shape STREQUAL "1080x1920")
    set(view 1440)
    set(pixel_checks --bar=title.png=${mid_x},100 --bar=title.png=${mid_x},1850 --lit=title.png=${mid_x},${mid_y}
                     --bar=level-dialog.png=${mid_x},100)
  elseif(shape STREQUAL "1440x1080")
    set(view 1440)
  elseif(shape STREQUAL "2400x1080")
    set(view 2400)
  elseif(shape STREQUAL "2560x800")
    set(view 2400)
    set(pixel_checks --bar=title.png=100,${mid_y} --bar=title.png=2500,${mid_y} --lit=title.png=${mid_x},${mid_y}
                     --bar=level-dialog.png=100,${mid_y})
  endif()
  grubbit_add_e2e(window-shape-${shape}
    CHECK "${window_check}"
    CHECK_ARGS --line "Button SELECT LEVEL was pressed" --size=title.png=${shape} --size=level-dialog.png=${shape}
               ${pixel_checks}
    ARGS --size ${shape} --frames 121 --seed 5 --replay "${window_dir}/shape-${view}.replay")
endforeach()

# The score board on the two shapes with bars: Escape is its Back button and the title comes.
# The title's pictures load for a share of each frame and its layers compose a frame each, so
# the run leaves it 40 frames (about 25 of them in a loaded sanitizer build).
foreach(shape 1080x1920 2560x800)
  grubbit_add_e2e(window-board-escape-${shape}
    CHECK "${window_check}"
    CHECK_ARGS --size=board.png=${shape} --count "Title scene shown=1" --absent "Game paused"
    ARGS --size ${shape} --frames 1500 --seed 7 --start-level 1 --replay "${window_dir}/board-escape.replay")
endforeach()

# Every dialog of the title closes on the back key, as its close button would; with no dialog
# the title ignores the key (no second title, no level started).
grubbit_add_e2e(window-escape-closes-dialogs
  CHECK "${window_check}"
  CHECK_ARGS --line "Button OTHER GAMES was pressed" --line "Button SELECT LEVEL was pressed"
             --line "Button BOARD was pressed" --line "Button LANGUAGE was pressed" --line "Button RATE ME was pressed"
             --count "Back key closes the dialog=5" --count "Title scene shown=1" --absent "A level was chosen"
             --size=title-after.png=1920x1080
  ARGS --size 1920x1080 --frames 610 --seed 5 --replay "${window_dir}/escape-closes-dialogs.replay")

# Pausing: the same game without the pause, whose frame 140 the paused game must show at its
# frame 240 (it stood still for 100 frames and went on exactly where it stopped).
grubbit_add_e2e(window-pause-reference
  CHECK "${window_check}"
  CHECK_ARGS --size=unpaused.png=1920x1080 --absent "Game paused"
  ARGS --size 1920x1080 --frames 141 --seed 7 --start-level 1 --replay "${window_dir}/pause-short.replay")
grubbit_add_e2e(window-pause
  CHECK "${window_check}"
  CHECK_ARGS --count "Game paused=2" --count "Game resumed=2" --same=paused.png=paused-later.png
             --differ=playing.png=paused.png --same=resumed.png=${CMAKE_CURRENT_BINARY_DIR}/window-pause-reference/unpaused.png
             --same=focus-paused.png=still-paused.png --differ=still-paused.png=resumed-again.png
  ARGS --size 1920x1080 --frames 421 --seed 7 --start-level 1 --replay "${window_dir}/pause.replay")
set_tests_properties(e2e.window-pause-reference PROPERTIES FIXTURES_SETUP window-pause-reference)
set_tests_properties(e2e.window-pause PROPERTIES FIXTURES_REQUIRED window-pause-reference)

# Fullscreen and back in a real X window (a virtual display), with a window manager and without:
# the game draws at the screen's size, then at the window's again.
foreach(manager wm none)
  add_test(NAME e2e.window-fullscreen-${manager}
    COMMAND "${Python3_EXECUTABLE}" "${window_dir}/run_under_x.py"
      --program "$<TARGET_FILE:grubbit>" --resources "${GRUBBIT_RESOURCE_DIR}"
      --work "${CMAKE_CURRENT_BINARY_DIR}/window-fullscreen-${manager}" --manager ${manager} --check "${window_check}"
      "--check-arg=--count=Drawing at 1600x1200 pixels (fullscreen)=1" "--check-arg=--count=Drawing at 1280x720 pixels=2"
      --check-arg=--size=windowed.png=1280x720 --check-arg=--size=fullscreen.png=1600x1200
      --check-arg=--size=windowed-again.png=1280x720 --check-arg=--lit=fullscreen.png=800,600
      -- --size 1280x720 --frames 140 --seed 5 --replay "${window_dir}/fullscreen.replay")
  set_tests_properties(e2e.window-fullscreen-${manager} PROPERTIES
    LABELS e2e
    TIMEOUT 300
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;ASAN_OPTIONS=detect_leaks=0")
endforeach()

# A link that cannot be opened (xdg-open finds no browser: a stand-in comes first on the PATH)
# is told on screen, not only in the log.
grubbit_add_e2e(window-link-failed
  CHECK "${window_check}"
  CHECK_ARGS --line "openWebURL: xdg-open could not show the page" --count "Notice: The page could not be opened.=1"
             --size=link-failed.png=1920x1080
  ARGS --size 1920x1080 --frames 241 --seed 5 --replay "${window_dir}/link-failed.replay")
set_property(TEST e2e.window-link-failed APPEND PROPERTY ENVIRONMENT "PATH=${window_dir}/no-browser:$ENV{PATH}")
