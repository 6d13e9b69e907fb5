// Lays out a wave image chunk by chunk, little-endian, every odd chunk padded to an even size.
#include "wave_image.h"

#include <string_view>

namespace waves {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint32_t kSamplesPerSecond = 8000;
constexpr uint16_t kBitsPerSample = 8;
constexpr uint32_t kClipboardText = 1;  // the display chunk's data type: plain text
constexpr std::string_view kGenre = "Sound effect for a sliding puzzle";
constexpr std::string_view kEmptyInfoEntries[] = {"INAM", "IART", "ICOP", "ICMT"};

void Append16(Bytes& bytes, uint16_t value) {
  bytes.push_back(value & 0xFF);
  bytes.push_back(value >> 8);
}

void Append32(Bytes& bytes, uint32_t value) {
  Append16(bytes, value & 0xFFFF);
  Append16(bytes, value >> 16);
}

void AppendText(Bytes& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

void AppendChunk(Bytes& bytes, std::string_view tag, const Bytes& payload) {
  AppendText(bytes, tag);
  Append32(bytes, static_cast<uint32_t>(payload.size()));
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  if (payload.size() % 2 == 1) bytes.push_back(0);
}

Bytes ZeroTerminated(std::string_view text) {
  Bytes bytes;
  AppendText(bytes, text);
  bytes.push_back(0);
  return bytes;
}

Bytes FormatChunk() {
  Bytes format;
  Append16(format, kFormatPcm);
  Append16(format, kChannels);
  Append32(format, kSamplesPerSecond);
  Append32(format, kSamplesPerSecond * kChannels * kBitsPerSample / 8);
  Append16(format, kChannels * kBitsPerSample / 8);
  Append16(format, kBitsPerSample);
  Append16(format, 0);  // no extra format bytes, but the count is written: an 18-byte chunk
  return format;
}

Bytes InfoList() {
  Bytes list;
  AppendText(list, "INFO");
  AppendChunk(list, "IGNR", ZeroTerminated(kGenre));
  for (std::string_view entry : kEmptyInfoEntries) AppendChunk(list, entry, ZeroTerminated(""));
  return list;
}

Bytes EmptyDisplay() {
  Bytes display;
  Append32(display, kClipboardText);
  display.push_back(0);
  return display;
}

}  // namespace

std::vector<uint8_t> BuildWaveImage(const std::vector<uint8_t>& samples, WaveLayout layout) {
  Bytes body;
  AppendText(body, "WAVE");
  AppendChunk(body, "fmt ", FormatChunk());
  if (layout.Fact == FactChunk::kPresent) {
    Bytes count;
    Append32(count, static_cast<uint32_t>(samples.size()));
    AppendChunk(body, "fact", count);
  }
  AppendChunk(body, "data", samples);

  // The images with trailing chunks declare their data without its pad byte, as the old files did.
  const bool padded = samples.size() % 2 == 1;
  const size_t declared = body.size() - (padded && layout.After != Trailer::kNone ? 1 : 0);

  Bytes image;
  AppendText(image, "RIFF");
  Append32(image, static_cast<uint32_t>(declared));
  image.insert(image.end(), body.begin(), body.end());
  if (layout.After == Trailer::kInfoListAndDisplay) AppendChunk(image, "LIST", InfoList());
  if (layout.After != Trailer::kNone) AppendChunk(image, "DISP", EmptyDisplay());
  return image;
}

}  // namespace waves
