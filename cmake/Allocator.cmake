# The programs allocate through tcmalloc (Debian's libgoogle-perftools-dev): the sheet builders make
# hundreds of thousands of mid-sized rows per rebuild, and glibc's allocator hands that memory back
# after every rebuild and maps it afresh on the next (a large document spent a fifth of its rebuild
# in page faults and as much again in free-list upkeep). Sanitizer and fuzzing builds keep their
# own allocator, which they need to see every allocation.
function(velor_fast_allocator target)
  if(VELOR_SANITIZE OR VELOR_FUZZ)
    return()
  endif()
  find_library(VELOR_TCMALLOC NAMES tcmalloc_minimal libtcmalloc_minimal.so.4 REQUIRED)
  target_link_libraries(${target} PRIVATE ${VELOR_TCMALLOC})
endfunction()
