// Quiets what the sound libraries under SDL print on their own.
#pragma once

namespace sound {

// libasound prints several lines for every attempt to open a device that is not there; the program
// says once itself that it plays silently. Harmless where libasound is missing.
void SilenceAudioLibraryMessages();

}  // namespace sound
