# The portable core: every .cpp under src/ except the Win32 views and platform implementations,
# which live in folders named ui/ or win32/, and the skinned controls and the application shell's
# window code. New files are picked up without editing this list.
file(GLOB_RECURSE VENDREL_ALL_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
set(VENDREL_CORE_SOURCES ${VENDREL_ALL_SOURCES})
list(FILTER VENDREL_CORE_SOURCES EXCLUDE REGEX "/(ui|win32)/")
list(FILTER VENDREL_CORE_SOURCES EXCLUDE REGEX "/src/controls/")

set(VENDREL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# Unity builds: the core is compiled three times natively (plain, ASan, TSan) and again for each
# Windows architecture, and the unit suites twice; most of a file's compile is the standard and
# GoogleTest headers and the templates they instantiate, which a batch of files shares. Off, every
# file is its own translation unit again (quicker when one file changes over and over).
option(VENDREL_UNITY_BUILD "Compile the core and the unit suites in batches of files" ON)
set(VENDREL_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")

# Core files compiled alone. Each keeps in its anonymous namespace a name that another core file
# keeps or declares too (in brackets), which in one batch, one translation unit, would clash. One
# file of every such pair stays out, wherever the batches' borders fall today, since a new file
# moves them. A new clash shows as a redefinition or an ambiguous call in a
# Unity/unity_<n>_cxx.cxx: add one of the two files here.
set(VENDREL_CORE_UNITY_SKIP
  src/app/game_profiles/game_profile_rules.cpp    # FoldCase, Trim, Read, kValueCapacity
  src/app/history/history_texts.cpp              # AppendDigits
  src/app/key_dialog/macro_editor.cpp            # FoldCase
  src/app/key_dialog/macro_recorder.cpp          # IsMediaKey
  src/app/main_window/keyboard_view_logic.cpp    # BankOf
  src/app/profiles/profile_dialog_logic.cpp      # Decimal, kExtension, kFilter
  src/app/profiles/script_runner.cpp             # Filled
  src/control_logic/control_palette.cpp          # IsBlank, Trim
  src/keys/key_table.cpp                         # kNoText
  src/lighting/colour_file.cpp                   # Decimal, Read, kExtension
  src/lighting/per_key_colours.cpp               # ValidProfile
  src/platform/ini_profile_file.cpp              # ViewOf
  src/skin/placement.cpp)                        # IsBlank
list(TRANSFORM VENDREL_CORE_UNITY_SKIP PREPEND "${CMAKE_SOURCE_DIR}/")

# Compiles TARGET's sources in unity batches when VENDREL_UNITY_BUILD is on.
function(vendrel_unity target)
  if(VENDREL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VENDREL_UNITY_BATCH})
  endif()
endfunction()

# Adds a static library of the portable core with the given extra compile/link flags.
function(vendrel_core_library name)
  add_library(${name} STATIC ${VENDREL_CORE_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${VENDREL_WARNINGS} ${ARGN})
  target_link_options(${name} PUBLIC ${ARGN})
  find_package(Threads REQUIRED)
  target_link_libraries(${name} PUBLIC Threads::Threads)
  vendrel_unity(${name})
  set_source_files_properties(${VENDREL_CORE_UNITY_SKIP} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
