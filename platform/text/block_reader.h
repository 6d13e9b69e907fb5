// Positioned reads of an open file through a few cached blocks, for readers of many small pieces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace text {

class BlockReader {
 public:
  // Takes over the descriptor and closes it.
  explicit BlockReader(int descriptor) : descriptor_(descriptor) {}
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // Copies up to count bytes from offset; fewer only at the end of the file or on an error.
  size_t Read(uint64_t offset, uint8_t* buffer, size_t count);

 private:
  static constexpr size_t kBlockSize = 4096;
  static constexpr size_t kBlocks = 16;
  static constexpr uint64_t kNoBlock = std::numeric_limits<uint64_t>::max();

  struct Block {
    uint64_t Number = kNoBlock;
    size_t Length = 0;
    std::array<uint8_t, kBlockSize> Bytes;
  };

  size_t ReadFile(uint64_t offset, uint8_t* buffer, size_t count) const;

  int descriptor_;
  std::array<Block, kBlocks> blocks_;
};

}  // namespace text
