// Loads a one-off KWin script that prints the window's client area, runs it, reads the line back.
#include "kwin_windows.h"

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "process.h"

namespace e2e {

// The arguments are an object path, the interface's method, then typed values; at(1) names the
// method in the error, so at least two are needed. With --print-reply dbus-send waits for KWin's
// answer, so a refused call shows in its exit status.
bool KwinWindows::Call(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"dbus-send", "--bus=" + busAddress_, "--print-reply",
                                      "--dest=org.kde.KWin"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const CommandResult result = RunCommand(command, {}, Scaled(milliseconds(5000)));
  if (!result.Succeeded()) error_ = "dbus-send " + arguments.at(1) + ": " + result.Describe();
  return result.Succeeded();
}

std::optional<KwinWindow> KwinWindows::Find(const std::string& caption) {
  // The caption is pasted between double quotes in the script, where a quote or backslash would
  // change the code.
  if (caption.find_first_of("\"\\") != std::string::npos) {
    error_ = "a caption with quotes cannot go into the script";
    return std::nullopt;
  }
  // A name of its own for each query, so each line in the log answers one of them.
  const std::string name = "quadrillo-query-" + std::to_string(++queries_);
  const std::string script = scriptFolder_ + "/" + name + ".js";
  // The unnamed stream closes at the end of this statement, so the script is wholly on disk before
  // KWin loads it.
  std::ofstream(script) << "const found = workspace.windowList().filter(w => w.caption === \""
                        << caption << "\");\n"
                        << "const g = found.length === 1 ? found[0].clientGeometry : null;\n"
                        << "print(\"" << name
                        << "\", g ? [g.x, g.y, g.width, g.height].join(\" \") : \"none\");\n";
  if (!Call({"/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + script,
             "string:" + name}) ||
      !Call({"/Scripting", "org.kde.kwin.Scripting.start"})) {
    return std::nullopt;
  }
  const auto deadline = Clock::now() + Scaled(milliseconds(5000));
  std::optional<KwinWindow> window;
  for (;;) {
    const std::string log = ReadWholeFile(logFile_);
    // The space print puts after the name keeps query 1 from matching query 10.
    const auto line = log.find(name + " ");
    if (line != std::string::npos) {
      // For "quadrillo-query-1 10 20 520 420" at offset 0, the answer starts at 18 and runs 31 - 0
      // - 17 - 1 = 13 characters.
      std::istringstream answer(
          log.substr(line + name.size() + 1, log.find('\n', line) - line - name.size() - 1));
      KwinWindow frame;
      // The script's "none", for no match or several, fails to parse as a number.
      if (answer >> frame.X >> frame.Y >> frame.Width >> frame.Height) {
        window = frame;
      } else {
        error_ = "KWin manages no single window named " + caption;
      }
      break;
    }
    if (Clock::now() >= deadline) {
      error_ = "KWin's script printed nothing in time";
      break;
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
  // Runs after a timeout too, and its result does not change what is returned.
  Call({"/Scripting", "org.kde.kwin.Scripting.unloadScript", "string:" + name});
  return window;
}

}  // namespace e2e
