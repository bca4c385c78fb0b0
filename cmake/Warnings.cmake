# One set of warnings for every target of our own; warnings are errors.
#
# GCC 12 reports "may be used uninitialized" inside std::variant and std::string when it inlines
# them at -O2 (our engine::Value is a variant), so that one warning is kept for the unoptimised
# build, where it has no such false alarms, and left out of optimised builds.
function(grubbit_set_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-maybe-uninitialized>
    -Werror)
endfunction()
