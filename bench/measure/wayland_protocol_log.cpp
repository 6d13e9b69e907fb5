// Reads libwayland's protocol log: requests, their objects and their wall-clock stamps.
#include "wayland_protocol_log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace measure {
namespace {

// A stamp is the wall clock in microseconds, cut to what the log shows, and the span after which
// it starts again.
struct Stamp {
  uint64_t Microseconds = 0;
  uint64_t Period = 0;
};

constexpr uint64_t kMicrosecondsPerDay = 86400ull * 1000000;
constexpr uint64_t kThirtyTwoBits = 1ull << 32;

// "[4012345.678]": the wall clock's microseconds as a 32-bit number, printed in milliseconds.
// "[13:38:02.123456]": the time of the UTC day.
// A coloured log (on a terminal) opens with an escape sequence, which holds a '[' too.
std::optional<Stamp> StampOf(std::string_view line) {
  for (size_t open = line.find('['); open != std::string_view::npos; open = line.find('[', open + 1)) {
    const std::string text(line.substr(open + 1, 24));
    unsigned hours = 0, minutes = 0, seconds = 0, micro = 0;
    char close = 0;
    if (std::sscanf(text.c_str(), "%u:%u:%u.%u%c", &hours, &minutes, &seconds, &micro, &close) == 5 &&
        close == ']') {
      const uint64_t secondsOfDay = (hours * 60ull + minutes) * 60 + seconds;
      return Stamp{secondsOfDay * 1000000 + micro, kMicrosecondsPerDay};
    }
    unsigned milli = 0;
    if (std::sscanf(text.c_str(), "%u.%u%c", &milli, &micro, &close) == 3 && close == ']')
      return Stamp{milli * 1000ull + micro, kThirtyTwoBits};
  }
  return std::nullopt;
}

// A request the client sent: "-> wl_surface@3.attach(wl_buffer@12, 0, 0)", or with '#' for '@'.
struct Request {
  std::string_view Interface;
  unsigned long Id = 0;
  std::string_view Name;
  std::string_view Arguments;
};

// The id of the object named in the text as the interface's, such as "wl_surface#24".
std::optional<unsigned long> ObjectId(std::string_view text, std::string_view interface) {
  const size_t at = text.find(interface);
  if (at == std::string_view::npos) return std::nullopt;
  const size_t mark = at + interface.size();
  if (mark + 1 >= text.size() || (text[mark] != '@' && text[mark] != '#')) return std::nullopt;
  return std::strtoul(std::string(text.substr(mark + 1, 12)).c_str(), nullptr, 10);
}

std::optional<Request> RequestOf(std::string_view line) {
  constexpr std::string_view kSent = "-> ";
  const size_t sent = line.find(kSent);
  if (sent == std::string_view::npos) return std::nullopt;
  const std::string_view rest = line.substr(sent + kSent.size());
  const size_t mark = rest.find_first_of("@#");
  const size_t dot = rest.find('.', mark);
  const size_t open = rest.find('(', dot);
  const size_t close = rest.rfind(')');
  if (mark == std::string_view::npos || dot == std::string_view::npos ||
      open == std::string_view::npos || close == std::string_view::npos || close < open)
    return std::nullopt;
  const std::string_view interface = rest.substr(0, mark);
  const std::optional<unsigned long> id = ObjectId(rest, interface);
  if (!id) return std::nullopt;
  return Request{interface, *id, rest.substr(dot + 1, open - dot - 1),
                 rest.substr(open + 1, close - open - 1)};
}

}  // namespace

std::optional<double> FirstPictureAfter(const std::string& log, const timespec& start) {
  const uint64_t startMicroseconds =
      static_cast<uint64_t>(start.tv_sec) * 1000000 + static_cast<uint64_t>(start.tv_nsec) / 1000;
  std::istringstream lines(log);
  // The window is the surface given the toplevel's role: the pointer's surface takes pictures too.
  std::optional<unsigned long> window;
  bool attached = false;
  for (std::string line; std::getline(lines, line);) {
    const std::optional<Request> request = RequestOf(line);
    if (!request) continue;
    if (request->Interface == "xdg_wm_base" && request->Name == "get_xdg_surface")
      window = ObjectId(request->Arguments, "wl_surface");
    if (!window || request->Interface != "wl_surface" || request->Id != *window) continue;
    if (request->Name == "attach") attached = !request->Arguments.starts_with("nil");
    if (!attached || request->Name != "commit") continue;
    const std::optional<Stamp> stamp = StampOf(line);
    if (!stamp) return std::nullopt;
    const uint64_t from = startMicroseconds % stamp->Period;
    return static_cast<double>((stamp->Microseconds + stamp->Period - from) % stamp->Period);
  }
  return std::nullopt;
}

}  // namespace measure
