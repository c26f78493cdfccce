#include "platform/memory.h"

namespace cw {

// A WebAssembly memory only ever grows: freed pages stay with the allocator for later use.
void returnFreedMemory() {}

}  // namespace cw
