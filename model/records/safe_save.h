// Saving a file without ever losing the one it replaces: the data go to a new
// temporary file in the same folder, which is renamed over the target only
// once every byte is written and flushed. A failed save leaves the old file
// as it was and no temporary file behind.
#pragma once

#include <functional>
#include <string>

class TextWriter;

// Runs `write` on a writer over the temporary file; true when it returned
// true, every write succeeded and the file took the target's place. A target
// that exists but may not be written is refused, as opening it would be.
bool SaveFileSafely(const std::string& path, const std::function<bool(TextWriter&)>& write);
