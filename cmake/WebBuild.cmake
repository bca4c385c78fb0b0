# Settings of every target in the browser build (emcmake). C++ exceptions are on: without them
# emscripten turns a `throw` into an abort even inside `try`, and std::filesystem reports
# through exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
