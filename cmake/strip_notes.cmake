# Run by cpack in the staging folder, after its strip: the programs lose the
# compiler's .comment and .note sections as well, which a package does not ship.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program ${programs})
  execute_process(COMMAND "${CPACK_SW_OBJCOPY}" --remove-section=.comment --remove-section=.note "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
