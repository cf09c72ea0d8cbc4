# Copies the built Windows programs into the program directory.
file(MAKE_DIRECTORY ${TO})
foreach(program ZELW.EXE ZELWEDIT.EXE)
  if(EXISTS ${FROM}/${program})
    file(COPY_FILE ${FROM}/${program} ${TO}/${program} ONLY_IF_DIFFERENT)
  endif()
endforeach()
