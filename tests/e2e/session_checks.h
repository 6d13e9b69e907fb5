// What tests of the game on a desktop session check beside its pictures: what it said, and which
// SDL it runs on.
#pragma once

#include <string>

namespace e2e {

// What the game wrote to stderr less the lines of the suite's disk audio driver, which announces itself there.
std::string WithoutDiskAudioNotice(const std::string& text);

// Whether SDL2's interface is sdl2-compat over SDL3, which picks the video driver by SDL3's rules.
bool SdlIsSdl3Underneath();

}  // namespace e2e
