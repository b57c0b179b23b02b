// The numbered wave files: where a file's samples are and in what format.
// A wave file is a RIFF file with "WAVE", a "fmt " chunk first, then chunks up
// to the "data" chunk (chunks are walked by their sizes alone, so every chunk
// must be of even size: the program's own files are).
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "platform/audio_output.h"

struct WaveFileInfo {
  AudioFormat format;
  uint32_t data_offset = 0;  // from the start of the file
  uint32_t data_size = 0;
};

// The file's format and samples; nullopt when the tags are wrong, there is no
// data chunk, or the data chunk does not lie within the file.
std::optional<WaveFileInfo> read_wave_file_info(std::istream& file);

// "wave/00012.wav" and the like: the file of wave `number` in `wave_folder`.
std::string wave_file_name(const std::string& wave_folder, int number);
