// The program's entry: sound output, the windowing, the main window and its message loop.
#include "app/unit1.h"
#include "platform/forms/application.h"
#include "platform/sound/sdl_sound_output.h"

int main() {
  // Before the form is created: its start-up already plays a cue.
  sound::SdlSoundOutput soundOutput("quadrillo");
  sound::SetSoundOutput(soundOutput);
  forms::Application.Initialize();
  // The loop starts a sound that waits for the audio device and closes the audio once the sounds
  // have gone quiet, so a waiting game never wakes.
  forms::Application.SetIdleTask({[&] { return soundOutput.MillisecondsUntilDue(); },
                                  [&] { soundOutput.RunDueWork(); }});
  forms::Application.CreateForm<TForm1>("TForm1", Form1);
  forms::Application.Run();
  return 0;
}
