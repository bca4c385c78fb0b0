# A game played through the real program: started straight at level 1, a player swiping from
# side to side until frame 1026, then the foods fall unsliced and the game ends.
grubbit_add_e2e(game_swipes
  CHECK "${CMAKE_CURRENT_LIST_DIR}/check_game.py"
  ARGS --seed 7 --start-level 1 --replay "${GRUBBIT_TEST_FIXTURES}/game/swipes.replay" --frames 1400)
