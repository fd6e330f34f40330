#pragma once
// What every fuzz target defines. Built with SB_FUZZ, libFuzzer drives it; otherwise replay_main.cpp
// runs it over the target's corpus as a test, so a crash found once stays caught.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
