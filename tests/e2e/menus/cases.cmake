# The loading screen, the title and its dialogs, run through the real program.
set(menus_dir "${CMAKE_CURRENT_LIST_DIR}")
set(menus_check "${menus_dir}/check_menus.py")

# Launch, the bar fills, the title opens; the level dialog starts level 1; the player swipes
# (cutting what the swipes cross), loses, closes the rating dialog the new best score brings, and
# "Back" on the score board brings the title back (entered twice: the rating reminder's date
# lines appear twice).
grubbit_add_e2e(menus-play-and-back
  CHECK "${menus_check}"
  CHECK_ARGS --line "LOADING IS COMPLETE!" --count "LOADING IS COMPLETE!=1"
             --line "Button SELECT LEVEL was pressed" --line "A level was chosen: '1'"
             --count-prefix "year->=2"
             --screenshot loading-start.png --screenshot loading-half.png --screenshot loading-full.png
             --bar-full loading-full.png --screenshot level-dialog.png --screenshot playing.png --screenshot game-over.png
             --screenshot title-again.png
  ARGS --frames 4060 --seed 5 --replay "${menus_dir}/play-and-back.replay")

# Every dialog of the title, in English and with a stored language of Japanese and of Arabic
# (system fonts; Arabic joined and right to left). The language dialog's panel is folded out
# with the desktop's settings key (F1, code 19) instead of a tap.
foreach(language en ja ar)
  set(settings "")
  if(NOT language STREQUAL "en")
    set(settings SETTINGS "${menus_dir}/settings-${language}.xml")
  endif()
  grubbit_add_e2e(menus-panel-and-rate-${language}
    CHECK "${menus_check}"
    CHECK_ARGS --line "Button SETTINGS was pressed" --line "Button RATE ME was pressed"
               --screenshot title-panel.png --screenshot rate-dialog.png
    ${settings}
    ARGS --frames 170 --seed 5 --replay "${menus_dir}/panel-and-rate.replay")
  grubbit_add_e2e(menus-language-dialog-${language}
    CHECK "${menus_check}"
    CHECK_ARGS --line "Button LANGUAGE was pressed" --count "Button SETTINGS was pressed=2"
               --screenshot language-dialog.png
    ${settings}
    ARGS --frames 170 --seed 5 --replay "${menus_dir}/language-dialog.replay")
  grubbit_add_e2e(menus-level-dialog-${language}
    CHECK "${menus_check}"
    CHECK_ARGS --line "Button SELECT LEVEL was pressed" --screenshot level-dialog.png
    ${settings}
    ARGS --frames 130 --seed 5 --replay "${menus_dir}/level-dialog.replay")
  grubbit_add_e2e(menus-other-games-dialog-${language}
    CHECK "${menus_check}"
    CHECK_ARGS --line "Button OTHER GAMES was pressed" --screenshot other-games-dialog.png
    ${settings}
    ARGS --frames 120 --seed 5 --replay "${menus_dir}/other-games-dialog.replay")
endforeach()
