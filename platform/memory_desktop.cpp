/*
 * Trims glibc's heap; 0 leaves no spare space at its top.
 */
#include "platform/memory.h"

#include <malloc.h>

namespace cw {

void returnFreedMemory() { malloc_trim(0); }

}  // namespace cw
