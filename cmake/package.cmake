# The .deb: what cpack -G DEB builds from the install rules. Included before
# the folders, so that the package build's flags reach every target.
set(SW_MAINTAINER "Spritewerk developers <spritewerk@example.org>")

# The package build compiles and links as a Debian package does, with the
# flags dpkg-buildflags gives (all hardening: fortify, stack protector,
# relro and bindnow; PIE is the compiler's default). CMake reads no
# CPPFLAGS, so the preprocessor's flags go with the compiler's.
option(SW_DEBIAN_FLAGS "Compile and link with dpkg-buildflags' flags, for the .deb" OFF)
if(SW_DEBIAN_FLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE SW_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${SW_CPPFLAGS} ${SW_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${SW_LDFLAGS}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spritewerk)
set(CPACK_PACKAGE_CONTACT "${SW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven editor for small 256-colour sprites")
set(CPACK_PACKAGE_DESCRIPTION "Spritewerk edits pictures of up to 48 x 48 pixels in the 256 colours of the
standard VGA palette, and short sequences of them, entirely from the
keyboard, in an 800 x 600 window with sharp, integer-scaled pixels. It
holds ten pictures at once, edits them pixel by pixel in a tenfold
magnified view and plays a sequence as an animation.
.
It saves and loads its own picture files, reads an older picture format
and 256-colour BMP files, and opens picture files from the desktop.
spritewerk-convert turns the pictures into PNG and GIF files and back;
spritewerk-replay runs the editor without a window, driven by a script.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The dependencies are those dpkg-shlibdeps finds in the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Stripped as Debian strips: the symbols, and the compiler's notes too.
set(CPACK_STRIP_FILES ON)
set(CPACK_SW_OBJCOPY "${CMAKE_OBJCOPY}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_notes.cmake)
include(CPack)
