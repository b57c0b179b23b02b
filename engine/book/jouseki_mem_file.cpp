/*
 * Loads a file into one heap block and hands out its bytes through a cursor. Each reader asks
 * mem_file_left how much remains before touching data, then moves position past what it took. A
 * word or dword that does not fit returns all ones and leaves the cursor in place, so a stored
 * all-ones value looks the same as the end.
 */
#include "engine/book/jouseki_mem_file.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

mem_file* mem_file_open(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return nullptr;
  mem_file* mf = nullptr;
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  // A failed ftell leaves -1 and is refused; sizes above INT_MAX are refused because size and
  // position are ints.
  if (size >= 0 && size <= INT_MAX && std::fseek(f, 0, SEEK_SET) == 0) {
    mf = new (std::nothrow) mem_file{0, static_cast<int>(size), nullptr};
    if (mf) {
      mf->data = new (std::nothrow) std::uint8_t[size > 0 ? size : 1];
      // A short read discards the block; mem_file_close copes with null data, since delete[]
      // ignores null.
      if (!mf->data || std::fread(mf->data, 1, static_cast<std::size_t>(size), f) != static_cast<std::size_t>(size)) {
        mem_file_close(mf);
        mf = nullptr;
      }
    }
  }
  std::fclose(f);
  return mf;
}

void mem_file_close(mem_file* mf) {
  if (!mf) return;
  delete[] mf->data;
  delete mf;
}

// The copy may stop inside an element: size 4, count 3 with 10 bytes left copies 10.
std::size_t mem_file_read(void* dst, std::size_t size, std::size_t count, mem_file* mf) {
  std::size_t left = static_cast<std::size_t>(mem_file_left(mf));
  std::size_t want = size * count;
  if (count != 0 && want / count != size) want = left;  // overflow: at most what is left anyway
  std::size_t n = want < left ? want : left;
  std::memcpy(dst, mf->data + mf->position, n);
  mf->position += static_cast<int>(n);
  return n;
}

int mem_file_getc(mem_file* mf) {
  if (mem_file_left(mf) < 1) return 0xFF;
  return mf->data[mf->position++];
}

std::uint32_t mem_file_get_word(mem_file* mf) {
  if (mem_file_left(mf) < 2) return 0xFFFF;
  const std::uint8_t* p = mf->data + mf->position;
  mf->position += 2;
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}

std::uint32_t mem_file_get_dword(mem_file* mf) {
  if (mem_file_left(mf) < 4) return 0xFFFFFFFFu;
  const std::uint8_t* p = mf->data + mf->position;
  mf->position += 4;
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
