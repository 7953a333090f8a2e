// The reading side of picture files: the text-file reader both programs share, the "%d"
// number of the editor, and the game's header lines.
#include <algorithm>
#include <cerrno>
#include <climits>

#include "common/picture/picture.h"

namespace {

bool IsWhiteSpace(int b) { return b == ' ' || (b >= '\t' && b <= '\r'); }
bool IsDigit(int b) { return b >= '0' && b <= '9'; }
bool IsBlank(int b) { return b == ' ' || b == '\t'; }
// The reader gives a stored CR LF as one 10, so a 13 that reaches us is a lone CR; both end
// a header line.
bool IsLineEnd(int b) { return b == '\n' || b == '\r'; }
// A byte 26 is a byte like any other: only the file's real end ends its text.
bool IsTextEnd(int b) { return b == PictureReader::End; }

}  // namespace

#ifdef _WIN32
#define getc_unlocked _getc_nolock  // Windows' C library names it so
#endif

int PictureReader::Raw() {
  int b = getc_unlocked(file_);  // one thread reads a file: the lock fgetc takes costs most
  if (b != EOF) return b;
  if (std::ferror(file_) && !failed_) {
    failed_ = true;
    error_ = errno != 0 ? errno : EIO;
  }
  return End;
}

int PictureReader::Next() {
  if (pending_ != -2) {
    int b = pending_;
    pending_ = -2;
    return b;
  }
  int b = Raw();
  if (b != '\r') return b;
  int after = Raw();
  if (after == '\n') return '\n';
  // A lone CR is the pixel byte 13; what followed it is read again next time.
  if (after != End) std::ungetc(after, file_);
  return '\r';
}

std::size_t PictureReader::Read(std::uint8_t* bytes, std::size_t count) {
  std::size_t n = 0;
  if (count > 0 && pending_ != -2) {
    const int b = pending_;
    pending_ = -2;
    if (b == End) return 0;
    bytes[n++] = static_cast<std::uint8_t>(b);
  }
  while (n < count) {
    // The stored bytes land where the text bytes go; each CR LF is then folded into one 10.
    const std::size_t got = std::fread(bytes + n, 1, count - n, file_);
    if (got == 0) {
      Raw();  // notes a failure; the end of the file is none
      break;
    }
    std::size_t to = n;
    for (std::size_t from = n; from < n + got; ++from) {
      const std::uint8_t b = bytes[from];
      if (b == '\r' && from + 1 < n + got) {
        if (bytes[from + 1] == '\n') ++from;
        bytes[to++] = bytes[from];
      } else if (b == '\r') {
        // A CR that ends the block: the next stored byte says whether it ends a line.
        const int after = Raw();
        if (after == '\n') {
          bytes[to++] = '\n';
        } else {
          if (after != End) std::ungetc(after, file_);
          bytes[to++] = '\r';
        }
      } else {
        bytes[to++] = b;
      }
    }
    n = to;
  }
  return n;
}

int PictureReader::Peek() {
  if (pending_ == -2) pending_ = Next();
  return pending_;
}

bool ScanNumber(PictureReader& reader, int& value) {
  int b = reader.Peek();
  while (IsWhiteSpace(b)) {
    reader.Next();
    b = reader.Peek();
  }
  bool negative = false;
  if (b == '+' || b == '-') {
    negative = b == '-';
    reader.Next();
    b = reader.Peek();
  }
  if (!IsDigit(b)) return false;
  long long magnitude = 0;
  constexpr long long Cap = static_cast<long long>(INT_MAX) + 1;
  while (IsDigit(b)) {
    magnitude = magnitude * 10 + (b - '0');
    if (magnitude > Cap) magnitude = Cap;
    reader.Next();
    b = reader.Peek();
  }
  long long v = negative ? -magnitude : magnitude;
  if (v > INT_MAX) v = INT_MAX;
  value = static_cast<int>(v);
  return true;
}

bool ReadHeaderNumber(PictureReader& reader, std::int16_t& value) {
  int b = reader.Peek();
  while (IsBlank(b) || IsLineEnd(b)) {
    reader.Next();
    b = reader.Peek();
  }
  if (IsTextEnd(b)) {
    value = 0;
    return true;
  }
  bool negative = false;
  if (b == '+' || b == '-') {
    negative = b == '-';
    reader.Next();
    b = reader.Peek();
  }
  bool anyDigit = false;
  long magnitude = 0;
  while (!IsBlank(b) && !IsLineEnd(b) && !IsTextEnd(b)) {
    if (!IsDigit(b)) return false;
    magnitude = magnitude * 10 + (b - '0');
    if (magnitude > 100000) magnitude = 100000;  // already out of range; keeps it from growing
    anyDigit = true;
    reader.Next();
    b = reader.Peek();
  }
  if (!anyDigit) return false;
  long v = negative ? -magnitude : magnitude;
  if (v < INT16_MIN || v > INT16_MAX) return false;
  while (!IsLineEnd(b) && !IsTextEnd(b)) {
    reader.Next();
    b = reader.Peek();
  }
  if (IsLineEnd(b)) reader.Next();
  value = static_cast<std::int16_t>(v);
  return true;
}

std::size_t ReadPixelBytes(PictureReader& reader, std::uint8_t* bytes, std::size_t count,
                           void (*betweenBlocks)()) {
  // A block is read in well under a hundredth of a second.
  constexpr std::size_t Block = std::size_t{1} << 20;
  std::size_t read = 0;
  while (read < count) {
    const std::size_t wanted = std::min(Block, count - read);
    const std::size_t got = reader.Read(bytes + read, wanted);
    read += got;
    if (got < wanted) break;
    if (betweenBlocks != nullptr) betweenBlocks();
  }
  std::fill(bytes + read, bytes + count, read > 0 ? bytes[read - 1] : std::uint8_t{1});
  return read;
}
