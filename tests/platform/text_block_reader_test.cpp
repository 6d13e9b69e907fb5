// Reading a file through cached blocks: the bytes asked for, wherever they lie, and no more.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/block_reader.h"

namespace text {
namespace {

constexpr size_t kBlock = 4096;
// Blocks 0 and 16 share a cache slot; the last block is partial.
constexpr size_t kFileSize = 17 * kBlock + 100;

uint8_t ByteAt(uint64_t offset) { return static_cast<uint8_t>(offset * 7 + offset / kBlock); }

class BlockReading : public testing::Test {
 protected:
  BlockReading() {
    std::string name = testing::TempDir() + "block_reader_XXXXXX";
    const int descriptor = mkstemp(name.data());
    std::vector<uint8_t> bytes(kFileSize);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = ByteAt(i);
    EXPECT_EQ(write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(descriptor);
    path_ = name;
  }
  ~BlockReading() override { std::remove(path_.c_str()); }

  int Open() const { return open(path_.c_str(), O_RDONLY); }

 private:
  std::string path_;
};

struct Piece {
  uint64_t Offset;
  size_t Count;
  size_t Expected;
};

void ExpectPiece(BlockReader& reader, const Piece& piece) {
  std::vector<uint8_t> buffer(piece.Count + 1, 0xEE);
  EXPECT_EQ(reader.Read(piece.Offset, buffer.data(), piece.Count), piece.Expected) << piece.Offset;
  for (size_t i = 0; i < piece.Expected; ++i) {
    ASSERT_EQ(buffer[i], ByteAt(piece.Offset + i)) << piece.Offset << " + " << i;
  }
  // Nothing is written past what was read.
  EXPECT_EQ(buffer[piece.Expected], 0xEE) << piece.Offset;
}

TEST_F(BlockReading, EveryPieceReadsTheFilesOwnBytes) {
  BlockReader reader(Open());
  const Piece pieces[] = {
      {0, 4, 4},                           // the start
      {2, 2, 2},                           // again from the cached block
      {kBlock - 6, 12, 12},                // across a block edge
      {kBlock - 2, 2, 2},                  // the last bytes of a block
      {16 * kBlock + 10, 8, 8},            // a block in the slot of block 0
      {20, 30, 30},                        // block 0 again, read afresh
      {kBlock, 3 * kBlock, 3 * kBlock},    // several whole blocks
      {17 * kBlock + 50, 100, 50},         // the partial last block, to the end
      {17 * kBlock + 90, 10, 10},          // its last bytes
      {kFileSize, 4, 0},                   // the end of the file
      {kFileSize + kBlock, 4, 0},          // beyond it
      {5, 0, 0},                           // nothing asked
      {16 * kBlock + kBlock - 1, 50, 50},  // from a full block into the partial one
  };
  for (const Piece& piece : pieces) ExpectPiece(reader, piece);
}

TEST_F(BlockReading, AClosedDescriptorReadsNothing) {
  BlockReader reader(-1);
  ExpectPiece(reader, {0, 4, 0});
  ExpectPiece(reader, {kBlock - 2, 4, 0});
}

}  // namespace
}  // namespace text
