# Copies the built Windows programs into the program directory; with STRIP,
# without their debug sections (the build's own copies keep them): Wine
# reads every section of a program's image as it starts it.
file(MAKE_DIRECTORY ${TO})
foreach(program ZELW.EXE ZELWEDIT.EXE)
  if(EXISTS ${FROM}/${program})
    if(STRIP)
      if(NOT EXISTS ${TO}/${program} OR ${FROM}/${program} IS_NEWER_THAN ${TO}/${program})
        execute_process(COMMAND ${STRIP} --strip-debug -o ${TO}/${program} ${FROM}/${program} RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR "${STRIP} could not copy ${program} into ${TO}")
        endif()
      endif()
    else()
      file(COPY_FILE ${FROM}/${program} ${TO}/${program} ONLY_IF_DIFFERENT)
    endif()
  endif()
endforeach()
