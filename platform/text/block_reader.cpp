// A direct-mapped cache of file blocks in front of pread.
#include "platform/text/block_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace text {

BlockReader::~BlockReader() { close(descriptor_); }

size_t BlockReader::Read(uint64_t offset, uint8_t* buffer, size_t count) {
  if (count == 0) return 0;
  const uint64_t number = offset / kBlockSize;
  // A piece across a block edge is rare and read as it is.
  if ((offset + count - 1) / kBlockSize != number) return ReadFile(offset, buffer, count);
  Block& block = blocks_[number % kBlocks];
  if (block.Number != number) {
    block.Length = ReadFile(number * kBlockSize, block.Bytes.data(), kBlockSize);
    block.Number = block.Length > 0 ? number : kNoBlock;
  }
  const size_t start = offset - number * kBlockSize;
  const size_t copied = block.Length > start ? std::min(count, block.Length - start) : 0;
  std::memcpy(buffer, block.Bytes.data() + start, copied);
  return copied;
}

size_t BlockReader::ReadFile(uint64_t offset, uint8_t* buffer, size_t count) const {
  size_t done = 0;
  while (done < count) {
    const ssize_t got =
        pread(descriptor_, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

}  // namespace text
