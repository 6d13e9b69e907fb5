// The program's entry: sound output, the windowing, the main window and its message loop.
#include <malloc.h>

#include "app/unit1.h"
#include "platform/forms/application.h"
#include "platform/sound/sdl_sound_output.h"

int main() {
  // Pictures and sound buffers are large: each gets its own mapping, given back when freed. glibc
  // would raise this limit after the first such free and keep later ones in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Before the form is created: its start-up already plays a cue.
  sound::SdlSoundOutput soundOutput;
  sound::SetSoundOutput(soundOutput);
  // Opening the device takes a while: begin at the press, while the button is held.
  forms::Application.OnLeftButtonDown = [&soundOutput] { soundOutput.ExpectCue(); };
  forms::Application.Initialize();
  forms::Application.CreateForm<TForm1>("TForm1", Form1);
  // Never returns: when the window closes the process ends inside Run, so nothing here or in
  // the static objects is torn down; the system takes it all back.
  forms::Application.Run();
}
