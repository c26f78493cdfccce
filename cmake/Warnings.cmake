# Our own code builds clean with these warnings on.
function(coralwick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()
