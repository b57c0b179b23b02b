// A whole file held in memory, read with one read and parsed from there by
// little-endian readers that never run past its end (the opening book is
// read this way).
#pragma once

#include <cstddef>
#include <cstdint>

struct mem_file {
  int position;
  int size;
  std::uint8_t* data;  // owned, size bytes
};

// The whole file, or null when it cannot be opened, read or held.
mem_file* mem_file_open(const char* path);
void mem_file_close(mem_file* mf);

// Copies at most size * count bytes and at most what is left; returns the bytes copied.
std::size_t mem_file_read(void* dst, std::size_t size, std::size_t count, mem_file* mf);
// The next byte, 0xFF at the end.
int mem_file_getc(mem_file* mf);
// The next little-endian u16, 0xFFFF when fewer than 2 bytes are left.
std::uint32_t mem_file_get_word(mem_file* mf);
// The next little-endian u32, all bits set when fewer than 4 bytes are left.
std::uint32_t mem_file_get_dword(mem_file* mf);
// Bytes not yet read.
inline int mem_file_left(const mem_file* mf) { return mf->size - mf->position; }
