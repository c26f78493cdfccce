// libFuzzer target: see fuzz_entries.h.
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cw::fuzz::fuzzPlayerOptions({data, size});
    return 0;
}
