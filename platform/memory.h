#pragma once
// The process's memory as the system it runs on handles it.
namespace cw {

// Hands the free pages of the allocator's arenas back to the system (after a burst of scratch
// allocations, such as making the game's assets on every core).
void returnFreedMemory();

}  // namespace cw
